/*
 * Builds the widgets and commands the chemical windows share over a kit::data::Dataset. These are
 * the hazard-mark panels, the command bar of a sheet, copying the current row, and right-click
 * menus that append phrases or statement codes. Each edit first calls kit::forms::editForCommand
 * and does nothing when the dataset cannot be put into editing. Column widths come from the
 * field's maxLength. A width of zero or less counts as unlimited (1 << 20), and a text cut to its
 * width is followed by a warning.
 */
#include "ChemicalWindowPieces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/RowValues.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/TFormSablon02.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBGrid.h"

namespace chemical {

using kit::data::Dataset;

MarkPanel::MarkPanel(const QString& name, const QString& hint, const std::vector<MarkEntry>& entries,
                     QWidget* parent)
    : QFrame(parent) {
  setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(hint, this);
  label->setWordWrap(true);
  list_ = new QListWidget(this);
  list_->setAccessibleName(name);
  list_->setMouseTracking(true);
  list_->setStyleSheet(QStringLiteral("QListWidget::item:hover { background: rgb(242, 176, 104); }"));
  label->setBuddy(list_);
  // Each item shows the text, or the text, a tab and the name. Only the text is stored under
  // Qt::UserRole, so chosen receives the text to append without the name.
  for (const MarkEntry& e : entries) {
    auto* item =
        new QListWidgetItem(e.name.isEmpty() ? e.text : e.text + QStringLiteral("\t") + e.name, list_);
    item->setData(Qt::UserRole, e.text);
  }
  layout->addWidget(label);
  layout->addWidget(list_, 1);
  // Activating an item calls the chosen callback. It does nothing while the owner has not set one.
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (chosen) chosen(item->data(Qt::UserRole).toString());
  });
}

SheetCommands addSheetCommands(kit::forms::TFormSablon02& window, const MarkPanelSpec& symbols,
                               const MarkPanelSpec& natures) {
  // The Symbols and Natures buttons are only created and returned here. Showing their panels is
  // left to whoever wires these buttons.
  SheetCommands c;
  auto* bar = new QHBoxLayout;
  const auto add = [&window, bar](const QString& caption, const char* name) {
    QPushButton* b = kit::forms::commandButton(&window, caption, name, kit::forms::ButtonFocus::None);
    bar->addWidget(b);
    return b;
  };
  c.copy = add(QStringLiteral("Vegyianyag másolása"), "ButtonCopy");
  c.symbols = add(symbols.caption, "ButtonSymbols");
  c.natures = add(natures.caption, "ButtonNatures");
  for (QPushButton* info : {c.symbols, c.natures})
    info->setToolTip(QStringLiteral("Az információs gombra kattintva megjeleníthető a veszélyjel tábla!"));
  bar->addStretch(1);
  c.hideEditing = add(QStringLiteral("Szerkesztő mező elrejtése"), "ButtonHideEditing");
  c.showEditing = add(QStringLiteral("Szerkesztő mező felfedése"), "ButtonShowEditing");
  QVBoxLayout* content = window.list().contentLayout();
  // The command bar goes above everything else in the list's content.
  content->insertLayout(0, bar);

  c.symbolPanel = new MarkPanel(
      symbols.caption,
      QStringLiteral("A veszélyjelre a bal egér gombbal kettőt kattintva felvehető az adott jelölés!"),
      symbols.entries, &window);
  c.naturePanel = new MarkPanel(
      natures.caption,
      QStringLiteral("Megnevezésre a bal egér gombbal kettőt kattintva felvehető az adott szöveg!"),
      natures.entries, &window);
  auto* panels = new QHBoxLayout;
  for (MarkPanel* panel : {c.symbolPanel, c.naturePanel}) {
    panel->hide();
    panel->setMaximumHeight(220);
    panels->addWidget(panel);
  }
  // The hidden panels go directly below the grid. If the grid is not in this layout, indexOf gives
  // -1 and the panels land at the top.
  content->insertLayout(content->indexOf(window.DBGrid) + 1, panels);
  Dataset& rows = window.query();
  // The callbacks hold a reference to the window's dataset, which therefore has to outlive both
  // panels.
  c.symbolPanel->chosen = [&rows](const QString& text) {
    appendMarkTo(rows, QStringLiteral("veszely"), QStringLiteral("Veszély jelőlése"), text);
  };
  c.naturePanel->chosen = [&rows](const QString& text) {
    appendMarkTo(rows, QStringLiteral("veszely_jelleg"), QStringLiteral("Veszély jellege"), text);
  };
  QObject::connect(c.copy, &QPushButton::clicked, &window, [&window] { duplicateCurrentRow(window.list()); });
  // The right name passed to showEditingFor when editing is hidden or shown.
  const QString right = QStringLiteral("u_kockazat");
  QObject::connect(c.hideEditing, &QPushButton::clicked, &window,
                   [&window, right] { window.showEditingFor(right, false); });
  QObject::connect(c.showEditing, &QPushButton::clicked, &window,
                   [&window, right] { window.showEditingFor(right, true); });
  return c;
}

std::vector<Statement> statementsFor(kit::data::Connection& connection, PhraseScheme scheme, bool second) {
  std::vector<Statement> wanted;
  // readStatements returns the whole list before the loop starts. A read that throws therefore
  // leaves the result empty rather than partial.
  kit::ui::runCommand([&] {
    for (const Statement& s : readStatements(connection, scheme)) {
      // S, P and combined phrases belong to the s_mondat field. H, EUH, R and any other type
      // belong to the first field.
      const bool isSecond = s.tipus == QLatin1String("S") || s.tipus == QLatin1String("P") ||
                            s.tipus == QLatin1String("kombinalt");
      if (isSecond == second) wanted.push_back(s);
    }
  });
  return wanted;
}

bool appendMarkTo(Dataset& dataset, const QString& column, const QString& caption, const QString& entry) {
  if (!kit::forms::editForCommand(dataset)) return false;
  const int width = dataset.field(dataset.fieldIndex(column)).maxLength;
  bool cut = false;
  // For example, with the current text "F, ", the entry "Xi" and a width of 10, the result is "F,
  // Xi, ". That is seven characters, so nothing is cut.
  dataset.setValue(column, appendedMark(dataset.text(column), entry, width > 0 ? width : 1 << 20, &cut));
  if (cut) kit::ui::warn(cutToColumnMessage(caption, width));
  return true;
}

bool duplicateCurrentRow(kit::forms::ListPanel& list) {
  Dataset& d = list.query();
  // Nothing is copied while a row is being edited or when the list is empty.
  if (list.refuseIfEditing() || d.isEmpty()) return false;
  if (!kit::ui::ask(QStringLiteral("Végrehajtható a másolás?"))) return false;
  QVariantHash values = kit::data::rowValues(d);
  // The key is dropped so that the appended row gets its own key.
  values.remove(d.keyField());
  const int width = d.field(d.fieldIndex(QStringLiteral("nev"))).maxLength;
  bool cut = false;
  // For example, "Aceton" with a width of 20 becomes "Aceton - Duplikálva". That is 19 characters,
  // so cut stays false.
  const QString name = duplicatedName(d.text(QStringLiteral("nev")), width > 0 ? width : 1 << 20, &cut);
  QStringList columns = values.keys();
  // NULL and empty values are left out, so those columns keep whatever the freshly appended row
  // holds.
  const QVariantHash copied = nonEmptyValues(values, columns);
  try {
    d.append();
    for (auto it = copied.begin(); it != copied.end(); ++it) d.setValue(it.key(), it.value());
    d.setValue(QStringLiteral("nev"), name);
  } catch (const kit::data::DbError& e) {
    // The half-filled new row is cancelled before the error is shown, so the dataset is not left
    // in insert state.
    d.cancel();
    kit::ui::showError(e);
    return false;
  }
  if (cut) kit::ui::warn(cutToColumnMessage(QStringLiteral("Megnevezés"), width));
  // The cut warning comes before the post, and the post's outcome is the result.
  return list.commandPost();
}

namespace {

void editAndSet(Dataset& dataset, const QString& column, const QVariant& value) {
  if (!kit::forms::editForCommand(dataset)) return;
  dataset.setValue(column, value);
}

}  // namespace

void addPhraseMenu(QWidget* control, Dataset& dataset, const PhraseMenu& menu) {
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(control, &QWidget::customContextMenuRequested, control,
                   [control, &dataset, menu](const QPoint& at) {
                     QMenu popup(control);
                     for (const QString& phrase : menu.phrases)
                       popup.addAction(phrase, control, [&dataset, &menu, phrase] {
                         editAndSet(dataset, menu.column, appendedLine(dataset.text(menu.column), phrase));
                       });
                     popup.addSeparator();
                     popup.addAction(clearAllCaption(), control, [&dataset, &menu] {
                       if (!kit::forms::editForCommand(dataset)) return;
                       // "Mindent töröl" sets the column and each alsoEmptied column to NULL, not
                       // to an empty string.
                       dataset.setValue(menu.column, QVariant());
                       for (const QString& other : menu.alsoEmptied) dataset.setValue(other, QVariant());
                     });
                     popup.exec(control->mapToGlobal(at));
                   });
}

void addStatementMenu(QWidget* control, Dataset& dataset, const QString& column, const QString& caption,
                      std::function<std::vector<Statement>()> statements) {
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  // The statements are read anew each time the menu opens.
  QObject::connect(control, &QWidget::customContextMenuRequested, control, [=, &dataset](const QPoint& at) {
    QMenu popup(control);
    QMap<QString, QMenu*> kinds;
    for (const Statement& s : statements()) {
      // The first statement of each type creates its submenu, so the submenus appear in the order
      // the types first occur. The map only serves to look them up.
      QMenu*& sub = kinds[s.tipus];
      if (!sub)
        sub = popup.addMenu(s.tipus == QLatin1String("kombinalt") ? QStringLiteral("Kombinált") : s.tipus);
      // The code is copied because s belongs to the temporary list. The action appends only the
      // code, for example "H225, ", and not the text.
      const QString code = s.kod;
      sub->addAction(s.kod + QStringLiteral(" – ") + s.szoveg, control,
                     [&dataset, column, caption, code] { appendMarkTo(dataset, column, caption, code); });
    }
    popup.exec(control->mapToGlobal(at));
  });
}

}  // namespace chemical
