#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace kit::data {
class Dataset;
}

namespace kit::ui {

// The colours every window takes from the settings.
struct FormColors {
  QColor form;       // window background
  QColor panel;      // panels
  QColor grid;       // grid background
  QColor gridTitle;  // grid title row
  QColor dbNav;      // command bar
};

// The partner and the site the current user works at: the keys of the working context.
struct WorkingContextKeys {
  QVariant partner;  // partner_kod
  QVariant site;     // telephely_kod
};

// What the window templates need from the running program: the settings' colours and page
// size, the process-wide paging-off flag, the data module's row count, page clause and audit
// stamp, the current user's rights and working context. The data module installs it at
// start-up.
class FormEnvironment {
 public:
  virtual ~FormEnvironment() = default;
  virtual FormColors colors() const = 0;
  virtual int rowsPerPage() const = 0;
  virtual bool pagingOff() const = 0;
  virtual void setPagingOff(bool off) = 0;
  virtual int rowCount(const kit::data::Dataset& dataset) = 0;
  virtual void pageClause(kit::data::Dataset& dataset, int pageIndex, bool pagingOff) = 0;
  virtual void auditStamp(kit::data::Dataset& dataset) = 0;
  // Whether the current user has the right (a u_ column of the user row); superusers have all.
  virtual bool hasRight(const QString& right) = 0;
  // The working context of the current user, from the user's row; both keys null when the user
  // has no row. Throws kit::data::DbError when the row cannot be read.
  virtual WorkingContextKeys workingContext() = 0;
};

// The installed environment; throws std::logic_error when there is none.
FormEnvironment& formEnvironment();
FormEnvironment* installedFormEnvironment();
void setFormEnvironment(FormEnvironment* environment);

}  // namespace kit::ui
