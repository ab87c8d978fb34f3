#pragma once

#include <QVariant>
#include <memory>

#include "MaintenanceStore.h"
#include "kit/forms/TFormSablon02.h"
#include "kit/report/PreparedDocument.h"

namespace core {
class TDM;
}

namespace maintenance {

// "Karbantartási napló": the machines of the working site above, the maintenance events of the
// selected machine below, the newest first. An entry is dated today when it is started; the
// operator and the fault found belong to an entry "meghibásodás utáni" only. Each entry prints
// as "Gép / munkaeszköz karbantartási jegyzőkönyv".
class TFormKarbantartas_KNaplo : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormKarbantartas_KNaplo(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormKarbantartas_KNaplo() override;

  kit::ui::DBGrid* DBGridGep = nullptr;  // the machines of the site
  kit::data::Dataset& machines() const { return *machines_; }

  bool print();

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SiteContext context() const;
  void followMachine();
  void followEntry();
  kit::report::PreparedDocument entryPages();

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> machines_;
};

}  // namespace maintenance
