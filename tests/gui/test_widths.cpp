#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include "app/BuiltWindows.h"
#include "core/SchemaSteps.h"
#include "equipment/OrderRules.h"
#include "equipment/TFormGep_Uzemeltetes.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/widgets/ComboPopup.h"
#include "kit/widgets/DBGrid.h"
#include "session/TFormFomenu.h"
#include "support/RecordingMessages.h"
#include "support/TestDataModule.h"
#include "support/WindowOfAction.h"

using equipment::TFormGep_Uzemeltetes;

namespace {

QString pathOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The width the list of a drop-down needs to show an item whole: the text and the item's
// margins on both sides.
int itemWidth(const QAbstractItemView& view, const QString& text) {
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return view.fontMetrics().horizontalAdvance(text) + 2 * margin;
}

// The width a column title needs: drawn bold (the searched or sorted column's title is) with
// the header's margins on both sides.
int titleWidth(const QHeaderView& header, const QString& title) {
  QFont bold = header.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) +
         2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

// The drop-downs whose open list cuts an item, and the grid titles cut by their column.
QStringList cutTexts(QWidget* window) {
  QStringList found;
  for (QComboBox* combo : window->findChildren<QComboBox*>()) {
    if (!combo->isVisible() || combo->count() == 0) continue;
    combo->showPopup();
    const QAbstractItemView* view = combo->view();
    const int shown = std::max(view->viewport()->width(), combo->width());
    // No list is wider than the screen: an item wider than that is cut whatever the list does.
    const int screen = combo->screen()->availableGeometry().width() - 40;
    for (int i = 0; i < combo->count(); ++i)
      if (std::min(itemWidth(*view, combo->itemText(i)), screen) > shown)
        found << QStringLiteral("%1: \"%2\" in %3 px").arg(pathOf(combo), combo->itemText(i)).arg(shown);
    combo->hidePopup();
  }
  for (kit::ui::DBGrid* grid : window->findChildren<kit::ui::DBGrid*>()) {
    if (!grid->isVisible()) continue;
    const QHeaderView* header = grid->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section)) continue;
      const QString title = grid->model()->headerData(section, Qt::Horizontal).toString();
      if (header->sectionSize(section) < titleWidth(*header, title))
        found << QStringLiteral("%1: \"%2\" in %3 px")
                     .arg(pathOf(grid), title)
                     .arg(header->sectionSize(section));
    }
  }
  return found;
}

}  // namespace

// Texts read whole in every window the main window opens: each item of a drop-down in its open
// list, each grid title in its column; and the lines of the orders' documents and recipients,
// whose box and its verdict, date or name stand on one line down to the last one.
class TestWidths : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  QTemporaryDir home_;

 private slots:
  void initTestCase();
  void textsReadWhole_data();
  void textsReadWhole();
  void orderLinesStayTogether_data();
  void orderLinesStayTogether();
  void listFollowsItsItems_data();
  void listFollowsItsItems();
};

void TestWidths::initTestCase() {
  REQUIRE_TEST_SERVER();
  // The Windows look, as the program is used: its drop-down lists keep the box's width unless
  // made wider.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  module_.start();
  dm_ = module_.dm.get();
  kit::sys::setProgramFolder(VAREKO_DIST_DIR);
  {
    RecordingMessages messages;
    core::SchemaSteps(*dm_).runCreation();
  }
  kit::sys::setProgramFolder(home_.path());
  dm_->readCatalogue();
  // One order of each kind, so that the order windows page through their documents.
  dm_->ZConnection.execScript(R"(
    insert into kaq_user (felhasznalo, jelszo, nev, superuser, login) values ('admin', 'x', 'Admin', true, true);
    insert into tulajdonos (nev, adoszam) values ('Biztonság Kft.', '12345678-2-13');
    insert into partner (nev, isz, telepules, cim) values ('Alfa Kft.', '6720', 'Szeged', 'Fő u. 1.');
    insert into telephely (telephely_pkod, nev, isz, telepules, cim)
      select partner_kod, nev, isz, telepules, cim from partner;
    insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport)
      select telephely_pkod, telephely_kod, 'Híddaru', 'Emelőgépek' from telephely;
    insert into gep_uzemeltetes (gep_uzemeltetes_pkod, gep_uzemeltetes_tkod, gepnev)
      select telephely_pkod, telephely_kod, 'Híddaru' from telephely;
    insert into gep_inditas (gep_inditas_pkod, gep_inditas_tkod, gepnev)
      select telephely_pkod, telephely_kod, 'Híddaru' from telephely;
    update kaq_user set partner_kod = (select min(partner_kod) from partner),
      telephely_kod = (select min(telephely_kod) from telephely);
  )");
  dm_->currentUser = "admin";
  dm_->settings.limitNum = 50;
}

void TestWidths::textsReadWhole_data() {
  QTest::addColumn<QString>("action");
  QStringList actions = app::builtWindows().keys();
  actions.sort();
  for (const QString& action : actions) QTest::newRow(qPrintable(action)) << action;
}

void TestWidths::textsReadWhole() {
  QFETCH(QString, action);
  QStringList found;
  QVERIFY2(inspectWindowOf(*dm_, action, [&](QDialog* window) { found = cutTexts(window); }),
           "no window opened");
  QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join('\n')));
}

void TestWidths::orderLinesStayTogether_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<int>("page");
  QTest::addColumn<QList<QStringList>>("lines");
  QList<QStringList> first, more, recipients;
  const auto& documents = equipment::orderDocuments();
  for (size_t i = 0; i < documents.size(); ++i)
    (i < 10 ? first : more) << QStringList{documents[i].presentColumn(), documents[i].verdictColumn(),
                                           documents[i].dateColumn()};
  for (const equipment::OrderRecipient& r : equipment::orderRecipients())
    recipients << QStringList{r.flagColumn(), r.nameColumn()};
  for (const char* action : {"ActionGep_Uzembehelyezes", "ActionGep_Inditas"}) {
    const QString name = QString::fromLatin1(action);
    QTest::newRow(qPrintable(name + ", documents 1-10"))
        << name << int(TFormGep_Uzemeltetes::Documents) << first;
    QTest::newRow(qPrintable(name + ", documents 11-13"))
        << name << int(TFormGep_Uzemeltetes::MoreData) << more;
    QTest::newRow(qPrintable(name + ", recipients"))
        << name << int(TFormGep_Uzemeltetes::MoreData) << recipients;
  }
}

// Each line's controls share their vertical centre, within 2 px.
void TestWidths::orderLinesStayTogether() {
  QFETCH(QString, action);
  QFETCH(int, page);
  QFETCH(QList<QStringList>, lines);
  QStringList found;
  QVERIFY2(inspectWindowOf(
               *dm_, action,
               [&](QDialog* window) {
                 auto* order = qobject_cast<TFormGep_Uzemeltetes*>(window);
                 if (!order) return;
                 order->PageControl->setCurrentPage(page);
                 QApplication::processEvents();
                 for (const QStringList& line : lines) {
                   int centre = -1;
                   for (const QString& column : line) {
                     auto* control = window->findChild<QWidget*>(column);
                     if (!control || !control->isVisible()) {
                       found << column + ": not shown";
                       continue;
                     }
                     const int y = control->mapTo(window, control->rect().center()).y();
                     if (centre < 0)
                       centre = y;
                     else if (std::abs(y - centre) > 2)
                       found << QStringLiteral("%1 at %2, its line at %3").arg(column).arg(y).arg(centre);
                   }
                 }
               }),
           "no window opened");
  QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join('\n')));
}

void TestWidths::listFollowsItsItems_data() {
  QTest::addColumn<QStringList>("first");
  QTest::addColumn<QStringList>("replaced");
  const QString longest =
      "Enyhe maradandó egészségkárosodás (legfeljebb 20%-os munkaképesség csökkenéssel jár)";
  QTest::newRow("the longest item from the start") << QStringList{"Nincs", longest} << QStringList{};
  QTest::newRow("short items replaced by a long one")
      << QStringList{"Igen", "Nem"} << QStringList{"Nem", longest};
  QStringList many;
  for (int i = 1; i <= 30; ++i) many << QStringLiteral("%1. hosszú választható tétel a listában").arg(i);
  QTest::newRow("more items than lines: beside the scroll bar") << many << QStringList{};
}

// A narrow drop-down in the Windows look, its items replaced as a list read from the database replaces them:
// the open list shows each item whole.
void TestWidths::listFollowsItsItems() {
  QFETCH(QStringList, first);
  QFETCH(QStringList, replaced);
  // The Windows look, whose open list keeps the box's width unless told otherwise.
  std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
  QVERIFY(style);
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->setStyle(style.get());
  combo->setFixedWidth(120);
  combo->addItems(first);
  kit::ui::fitPopupToItems(combo);
  if (!replaced.isEmpty()) {
    combo->clear();
    combo->addItems(replaced);
  }
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  combo->showPopup();
  const QAbstractItemView* view = combo->view();
  for (int i = 0; i < combo->count(); ++i)
    QVERIFY2(itemWidth(*view, combo->itemText(i)) <= view->viewport()->width(),
             qPrintable(combo->itemText(i)));
  combo->hidePopup();
}

QTEST_MAIN(TestWidths)
#include "test_widths.moc"
