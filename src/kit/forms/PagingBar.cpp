/*
 * Pages a dataset-backed list. Before each open, the form environment writes the paging clause
 * from the one-based page_ and the paging-off flag. After each open, recount reads the total and
 * refreshes the labels and the enabled state of the buttons. The page buttons and the limit
 * buttons change page_ or the environment's flag, then reopenKeepingRow reopens the list inside
 * runCommand, relocates the previous key and emits reopened. Each change is refused while the list
 * has a row in editing. resetForShowing returns the bar to page 1 and the current limit state.
 */
#include "PagingBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/ValueLabel.h"

namespace kit::forms {

using kit::data::Dataset;

// list_ is held by reference, and the hooks registered below capture this.
PagingBar::PagingBar(Dataset& list, QWidget* parent) : QWidget(parent), list_(list) {
  setObjectName(QStringLiteral("Panel_SzuresSav"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 6, 2);
  // Both limit buttons are built; showPagingState keeps exactly one of them visible.
  ButtonLimitOff = new QPushButton(QStringLiteral("Limit felügyelés kikapcsolása"), this);
  ButtonLimitOn = new QPushButton(QStringLiteral("Limit felügyelés bekapcsolása"), this);
  for (QPushButton* b : {ButtonLimitOff, ButtonLimitOn}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
  }
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Összes sor:"), this));
  Label_maxlines = new kit::ui::ValueLabel(this);
  Label_maxlines->setText(QStringLiteral("0"));
  Label_maxlines->setAccessibleName(QStringLiteral("Összes sor"));
  Label_maxlines->setObjectName(QStringLiteral("Label_maxlines"));
  row->addWidget(Label_maxlines);
  row->addStretch(1);

  Panel_offset = new QWidget(this);
  Panel_offset->setObjectName(QStringLiteral("Panel_offset"));
  auto* pages = new QHBoxLayout(Panel_offset);
  pages->setContentsMargins(0, 0, 0, 0);
  // Builds a page tool button whose text and accessible name come from UTF-8 literals and which
  // never takes the keyboard focus.
  const auto button = [&](const char* name, const char* glyph, const char* hint) {
    auto* b = new QToolButton(Panel_offset);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(glyph));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAccessibleName(QString::fromUtf8(hint));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
  };
  SpeedButton_Of_First = button("SpeedButton_Of_First", "|◀", "Első lap");
  SpeedButton_Of_Prior = button("SpeedButton_Of_Prior", "◀", "Előző lap");
  Label_Of_No = new kit::ui::ValueLabel(Panel_offset);
  Label_Of_No->setText(QStringLiteral("1"));
  Label_Of_No->setAccessibleName(QStringLiteral("Lap"));
  Label_Of_No->setObjectName(QStringLiteral("Label_Of_No"));
  Label_Of_Max = new kit::ui::ValueLabel(Panel_offset);
  Label_Of_Max->setText(QStringLiteral("/ 1"));
  Label_Of_Max->setAccessibleName(QStringLiteral("Lapok száma"));
  Label_Of_Max->setObjectName(QStringLiteral("Label_Of_Max"));
  SpeedButton_Of_Next = button("SpeedButton_Of_Next", "▶", "Következő lap");
  SpeedButton_Of_Last = button("SpeedButton_Of_Last", "▶|", "Utolsó lap");
  pages->addWidget(SpeedButton_Of_First);
  pages->addWidget(SpeedButton_Of_Prior);
  pages->addWidget(Label_Of_No);
  pages->addWidget(Label_Of_Max);
  pages->addWidget(SpeedButton_Of_Next);
  pages->addWidget(SpeedButton_Of_Last);
  row->addWidget(Panel_offset);
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Limit:"), this));
  Label_limit = new kit::ui::ValueLabel(this);
  Label_limit->setObjectName(QStringLiteral("Label_limit"));
  Label_limit->setAccessibleName(QStringLiteral("Limit"));
  row->addWidget(Label_limit);

  connect(SpeedButton_Of_First, &QToolButton::clicked, this, [this] { goToPage(1); });
  // Only Prior guards its lower bound here. Next and Last depend on recount disabling them on the
  // last page.
  connect(SpeedButton_Of_Prior, &QToolButton::clicked, this, [this] {
    if (page_ > 1) goToPage(page_ - 1);
  });
  connect(SpeedButton_Of_Next, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
  connect(SpeedButton_Of_Last, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
  connect(ButtonLimitOff, &QPushButton::clicked, this, [this] { switchPagingOff(); });
  connect(ButtonLimitOn, &QPushButton::clicked, this, [this] { switchPagingOn(); });

  // page_ is one-based while the clause gets a zero-based page, so page 3 passes 2.
  list_.beforeOpen.add([this](Dataset& d) {
    kit::ui::formEnvironment().pageClause(d, page_ - 1, kit::ui::formEnvironment().pagingOff());
  });
  // Recount runs after every open, whoever opens the list, so the labels follow the data.
  list_.afterOpen.add([this](Dataset&) { recount(); });
}

int PagingBar::pageCount() const {
  const int size = kit::ui::formEnvironment().rowsPerPage();
  // This is a ceiling division: 45 rows at 20 per page gives (45+19)/20 = 3. Zero rows gives 0,
  // and a non-positive page size counts as a single page.
  return size > 0 ? (total_ + size - 1) / size : 1;
}

void PagingBar::resetForShowing() {
  page_ = 1;
  Label_Of_No->setText(QStringLiteral("1"));
  Label_limit->setText(QString::number(kit::ui::formEnvironment().rowsPerPage()));
  showPagingState(kit::ui::formEnvironment().pagingOff());
}

void PagingBar::showPagingState(bool off) {
  // When paging is off, only the "on" button shows and the page navigation is hidden.
  ButtonLimitOn->setVisible(off);
  ButtonLimitOff->setVisible(!off);
  Panel_offset->setVisible(!off);
}

void PagingBar::recount() {
  total_ = kit::ui::formEnvironment().rowCount(list_);
  Label_maxlines->setText(QString::number(total_));
  Label_Of_No->setText(QString::number(page_));
  Label_Of_Max->setText(QStringLiteral("/ ") + QString::number(pageCount()));
  // First and Prior are disabled on page 1. Next and Last are disabled once page_ reaches
  // pageCount, including when there are zero rows and pageCount is 0.
  SpeedButton_Of_First->setEnabled(page_ != 1);
  SpeedButton_Of_Prior->setEnabled(page_ != 1);
  SpeedButton_Of_Next->setEnabled(page_ < pageCount());
  SpeedButton_Of_Last->setEnabled(page_ < pageCount());
}

void PagingBar::reopenKeepingRow() {
  // An unset mayReopen always allows. A refusal returns without reopening and without emitting
  // reopened, even though the callers have already set page_.
  if (mayReopen && !mayReopen()) return;
  QVariant key;
  // A key is captured only from an open list with a current row and an existing key field;
  // otherwise key stays null and no locate follows.
  if (list_.isOpen() && list_.currentRow() >= 0 && list_.hasField(list_.keyField()))
    key = list_.value(list_.keyField());
  kit::ui::runCommand([&] {
    // Opening fires beforeOpen, which writes the page clause, and afterOpen, which recounts.
    list_.open();
    // The row may not be on the new page; the result of locate is not checked.
    if (!key.isNull()) list_.locate(list_.keyField(), key);
  });
  emit reopened();
}

void PagingBar::goToPage(int page) {
  // A pending edit refuses the page change before page_ is touched.
  if (list_.isEditing()) {
    kit::ui::refusePendingEdit();
    return;
  }
  // The page is clamped only from below, so goToPage(0) shows page 1.
  page_ = std::max(1, page);
  reopenKeepingRow();
}

void PagingBar::switchPagingOff() {
  if (list_.isEditing()) {
    kit::ui::refusePendingEdit();
    return;
  }
  // Turning the limit off needs confirmation; answering no leaves both the flag and the page
  // unchanged.
  const bool yes = kit::ui::ask(
      QStringLiteral("A sorlimit kikapcsolása a teljes tétellista megjelenítését eredményezi.\n"
                     "Ennek a funkciónak a bekapcsolása internetes elérés esetén több 10 másodpercig is "
                     "eltarthat.\nVégrehajtásra kerülhet a sorlimit kikapcsolása?"),
      QStringLiteral("Limit felügyelés"));
  if (!yes) return;
  // The flag lives in the form environment, where the beforeOpen hook reads it on the next open.
  kit::ui::formEnvironment().setPagingOff(true);
  showPagingState(true);
  page_ = 1;
  reopenKeepingRow();
}

void PagingBar::switchPagingOn() {
  if (list_.isEditing()) {
    kit::ui::refusePendingEdit();
    return;
  }
  // Turning the limit back on asks nothing and starts again from page 1.
  kit::ui::formEnvironment().setPagingOff(false);
  showPagingState(false);
  page_ = 1;
  reopenKeepingRow();
}

}  // namespace kit::forms
