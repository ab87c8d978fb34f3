#pragma once

#include <QVariant>
#include <functional>
#include <optional>

#include "OrderRules.h"
#include "kit/forms/TFormSablon02.h"
#include "kit/report/PreparedDocument.h"

class QPushButton;
class QRadioButton;

namespace core {
class TDM;
}

namespace kit::forms {
class EditPanel;
class FloatingList;
class PageSwitcher;
class PrintChoicePanel;
}  // namespace kit::forms

namespace equipment {

// The orders of the working site that let a dangerous machine be used: the commissioning orders
// (`TFormGep_Uzemeltetes`, "Gép/eszköz üzemeltetésének elrendelése") and the restart orders
// (`TFormGep_Inditas`, "Gép/eszköz újraindításának elrendelése"), one window class for the two
// registers. Each order is tied to a machine of the site, whose identity and the site address
// are copied in; its four pages (F9) hold the order's own data, the thirteen supporting
// documents, the recipients and the Defence Forces data. F5 prints it.
class TFormGep_Uzemeltetes : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  TFormGep_Uzemeltetes(core::TDM& dm, OrderVariant variant, QWidget* parent = nullptr);
  // The commissioning orders, as the main window opens them.
  explicit TFormGep_Uzemeltetes(core::TDM& dm, QWidget* parent = nullptr)
      : TFormGep_Uzemeltetes(dm, OrderVariant::Commissioning, parent) {}
  ~TFormGep_Uzemeltetes() override;

  OrderVariant variant() const { return variant_; }

  enum Page { BasicData, Documents, MoreData, Military };
  kit::forms::PageSwitcher* PageControl = nullptr;
  kit::forms::EditPanel* fields(Page page) const;
  kit::forms::EditPanel* RecipientFields = nullptr;  // " A dokumentációt kapják "
  QPushButton* ButtonRefreshData = nullptr;          // "Adatok frissítése"
  kit::forms::FloatingList* TownList = nullptr;      // the towns under "Kelt helye:"

  // The commissioning window's print panel ("Nyomtatás vezérlő").
  kit::forms::PrintChoicePanel* PanelPrint = nullptr;
  QRadioButton* RadioOrder = nullptr;       // "Üzembehelyezés elrendelése <F5>"
  QRadioButton* RadioPermission = nullptr;  // "Használatbavételi engedély   <F6>"
  QPushButton* ButtonPrintStart = nullptr;  // "Nyomtatás indítása"
  QPushButton* ButtonPrintClose = nullptr;  // closes the panel

  // Commands; false when nothing was done.
  bool newOrder();
  bool refreshData();
  bool print(OrderPrint document);

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString column(const char* suffix) const;  // "gep_inditas_kod" …
  void buildPages();
  void buildPrintPanel();
  void copyMachineAndSite(kit::data::Dataset& order, const QVariant& machine);
  QString leaderName();
  void fieldChanged(const QString& field);

  core::TDM& dm_;
  OrderVariant variant_;
  std::vector<kit::forms::EditPanel*> pages_;
  bool copying_ = false;  // the window itself is writing the row
};

// The restart orders.
class TFormGep_Inditas : public TFormGep_Uzemeltetes {
 public:
  explicit TFormGep_Inditas(core::TDM& dm, QWidget* parent = nullptr)
      : TFormGep_Uzemeltetes(dm, OrderVariant::Restart, parent) {}
};

}  // namespace equipment
