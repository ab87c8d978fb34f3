#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/MultiListDialog.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TFormSablon02.h"
#include "kit/forms/TFormSablon05.h"
#include "kit/widgets/DBGrid.h"
#include "support/RecordingMessages.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;

// The list-with-pages template (05) and the spreadsheet exchange template (06), and the parts
// of the templates that windows with pages and code lists use: page buttons that ask the window,
// search columns chosen by their title, detail lists deleted without the question and refused
// without a master, and the floating list under a place field.
class TestPageTemplates : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;

  std::unique_ptr<Dataset> query() {
    auto q = std::make_unique<Dataset>(dm_->ZConnection);
    q->setSql("select *\nfrom felmero\norder by nev");
    return q;
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    dm_->settings.limitNum = 2;
    dm_->ZConnection.execScript(
        "create table felmero (felmero_kod serial primary key, nev varchar(60));"
        "insert into felmero (nev) values ('A'), ('B'), ('C');"
        "create table kodlista (kodlista_kod serial primary key, szam varchar(10), szoveg varchar(100));"
        "insert into kodlista (szam, szoveg) values ('1', 'Vezetők'), ('11', 'Törvényhozók'), "
        "('2', 'Mérnöki foglalkozások'), ('2111', 'fizikus'), ('3', 'Ügyintézők');");
  }

  void listWithFurtherPages();
  void pageButtonsAskTheWindow();
  void pageButtonsThroughTheAccessibilityBus_data();
  void pageButtonsThroughTheAccessibilityBus();
  void exchangeListIsNotPaged();
  void searchColumnChosenByItsTitle_data();
  void searchColumnChosenByItsTitle();
  void detailListOptions();
  void floatingList();
  void f9TakenByThePages();
  void listBoundToWorkingContext();
  void printPanelKeys();
  void severalListsOneEdit();
  void printPanelOptionsAndDialog();
};

void TestPageTemplates::listWithFurtherPages() {
  RecordingMessages messages;
  kit::forms::TFormSablon05 w;
  w.setup(query(), {{"nev", "Név", 0}}, {{.caption = "Név:", .column = "nev"}}, "nev");
  auto* extra = new QLabel("Értékelés");
  QCOMPARE(w.addPage("Értékelés <F9>", extra), 1);
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(w.query().recordCount(), 2);  // paged like every list
  QCOMPARE(w.list().Panel_SzuresSav != nullptr, true);
  QTest::keyClick(w.list().DBGrid, Qt::Key_F9);
  QCOMPARE(w.PageControl->currentPage(), 1);
  QVERIFY(w.DBNavPanel->isHidden());
  QTest::keyClick(&w, Qt::Key_F9);
  QCOMPARE(w.PageControl->currentPage(), 0);
  w.query().edit();
  w.query().setValue("nev", "AA");
  QTest::keyClick(w.list().DBGrid, Qt::Key_F9);
  QCOMPARE(w.PageControl->currentPage(), 0);  // refused while the row is edited
  QCOMPARE(messages.texts().size(), 1);
}

// A page button clicked while the list's row is edited is refused as F9 is; the button of the
// page in front stays pressed.
void TestPageTemplates::pageButtonsAskTheWindow() {
  RecordingMessages messages;
  kit::forms::TFormSablon05 w;
  w.setup(query(), {{"nev", "Név", 0}}, {{.caption = "Név:", .column = "nev"}}, "nev");
  w.addPage("Értékelés <F9>", new QLabel("Értékelés"));
  w.show();
  auto* second = w.PageControl->findChild<QToolButton*>("PageButton1");
  auto* first = w.PageControl->findChild<QToolButton*>("PageButton0");
  w.query().edit();
  w.query().setValue("nev", "AA");
  second->click();
  QCOMPARE(w.PageControl->currentPage(), 0);
  QVERIFY(first->isChecked());
  QVERIFY(!second->isChecked());
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w.query().cancel();
  second->click();
  QCOMPARE(w.PageControl->currentPage(), 1);
  // A window's own decision is not asked.
  kit::forms::PageSwitcher pages;
  pages.addPage("Első", new QLabel("1"));
  pages.addPage("Második", new QLabel("2"));
  int asked = 0;
  pages.mayChange = [&](int) {
    ++asked;
    return false;
  };
  QVERIFY(!pages.requestPage(1));
  pages.setCurrentPage(1);
  QCOMPARE(pages.currentPage(), 1);
  QCOMPARE(asked, 1);
}

// A page button works however it is pressed: a click, or a press or toggle through the
// accessibility bus (a screen reader offers a checkable button's toggle); a refused change keeps
// the first page pressed.
void TestPageTemplates::pageButtonsThroughTheAccessibilityBus_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("click") << "click" << true;
  QTest::newRow("click, refused") << "click" << false;
  QTest::newRow("press") << QAccessibleActionInterface::pressAction() << true;
  QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction() << true;
  QTest::newRow("toggle, refused") << QAccessibleActionInterface::toggleAction() << false;
}

void TestPageTemplates::pageButtonsThroughTheAccessibilityBus() {
  QFETCH(QString, action);
  QFETCH(bool, allowed);
  kit::forms::PageSwitcher pages;
  pages.addPage("Adatok", new QLabel("1"));
  pages.addPage("Jegyzőkönyvi pontok <F9>", new QLabel("2"));
  pages.mayChange = [&](int) { return allowed; };
  pages.show();
  auto* first = pages.findChild<QToolButton*>("PageButton0");
  auto* second = pages.findChild<QToolButton*>("PageButton1");
  if (action == "click") {
    second->click();
  } else {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(second);
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(action);
  }
  const int expected = allowed ? 1 : 0;
  QTRY_COMPARE(pages.currentPage(), expected);
  QTest::qWait(150);  // a press is an animated click: nothing more follows it
  QCOMPARE(pages.currentPage(), expected);
  QCOMPARE(first->isChecked(), !allowed);
  QCOMPARE(second->isChecked(), allowed);
}

void TestPageTemplates::exchangeListIsNotPaged() {
  kit::forms::TFormSablon06 w;
  w.setup(query(), {{"nev", "Név", 0}});
  int exports = 0;
  w.startExport = [&] { ++exports; };
  w.show();
  QCOMPARE(w.query().recordCount(), 3);
  QVERIFY(w.list().Panel_SzuresSav == nullptr);
  QCOMPARE(w.ButtonExport->text(), QString("Exportálás indítása"));
  QVERIFY(w.ButtonImport->isHidden());
  w.ButtonExport->click();
  QCOMPARE(exports, 1);
}

void TestPageTemplates::searchColumnChosenByItsTitle_data() {
  QTest::addColumn<int>("title");  // the grid column clicked; -1: none
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("found");  // szam of the row found
  QTest::newRow("code, first column searched at first") << -1 << "21"
                                                        << "Keresés számra:"
                                                        << "2111";
  QTest::newRow("text, in any letter case") << 1 << "mérn"
                                            << "Keresés szövegre:"
                                            << "2";
  QTest::newRow("text, not capitalised as a name") << 1 << "fizikus"
                                                   << "Keresés szövegre:"
                                                   << "2111";
  QTest::newRow("back to the code") << 0 << "3"
                                    << "Keresés számra:"
                                    << "3";
  QTest::newRow("no hit stays") << 1 << "xyz"
                                << "Keresés szövegre:"
                                << "1";
}

// A code list searched by the column whose title was clicked: the search field's caption and
// name follow it, its title is the one drawn bold, and codes and titles are searched as typed.
void TestPageTemplates::searchColumnChosenByItsTitle() {
  QFETCH(int, title);
  QFETCH(QString, typed);
  QFETCH(QString, caption);
  QFETCH(QString, found);
  auto q = std::make_unique<Dataset>(dm_->ZConnection);
  q->setSql("select *\nfrom kodlista\norder by szam");
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* list =
      new kit::forms::ListPanel(std::move(q), {{"szam", "Szám", 80}, {"szoveg", "Megnevezés", 0}}, {}, "szam",
                                {.paged = false, .buttons = {}, .searchNames = false}, nullptr, &window);
  layout->addWidget(list);
  list->setSearchColumns({{"szam", "Keresés számra:"}, {"szoveg", "Keresés szövegre:"}});
  window.show();
  list->openList();
  if (title >= 0) emit list->DBGrid->horizontalHeader()->sectionClicked(title);
  QCOMPARE(list->searchColumn(), title == 1 ? QString("szoveg") : QString("szam"));
  list->openSearch(typed.left(1));
  typeText(list->EditFind, typed.mid(1));
  QCOMPARE(list->LabelFind->text(), caption);
  QCOMPARE(list->EditFind->accessibleName(), caption.chopped(1));
  QCOMPARE(list->EditFind->text(), typed);  // as typed, not capitalised
  QCOMPARE(list->query().text("szam"), found);
}

// A detail list whose rows go without the deletion question, and which starts no row while its
// master has none.
void TestPageTemplates::detailListOptions() {
  RecordingMessages messages;
  auto q = std::make_unique<Dataset>(dm_->ZConnection);
  q->setSql("select *\nfrom felmero\norder by nev");
  using C = kit::forms::ListPanel::Command;
  kit::forms::ListPanel list(
      std::move(q), {{"nev", "Név", 0}}, {{.caption = "Név:", .column = "nev"}}, "nev",
      {.paged = false,
       .buttons = {{C::New, "Új tétel", "ButtonNew"}, {C::Delete, "Törlés", "ButtonDelete"}},
       .askBeforeDelete = false},
      nullptr);
  list.openList();
  bool master = false;
  list.mayAdd = [&](Dataset&) {
    if (!master) kit::ui::warn("Nincs fő sor!");
    return master;
  };
  list.commandNew();
  QCOMPARE(list.query().state(), Dataset::State::Browse);
  QCOMPARE(messages.texts(), QStringList{"Nincs fő sor!"});
  master = true;
  list.commandNew();
  QCOMPARE(list.query().state(), Dataset::State::Insert);
  list.query().setValue("nev", "D");
  QVERIFY(list.commandPost());
  messages.clear();
  QVERIFY(list.query().locate("nev", "D"));
  list.commandDelete();
  QVERIFY(messages.texts().isEmpty());  // not asked
  QCOMPARE(dm_->ZConnection.exec("select count(*) from felmero where nev = 'D'").value(0, 0).toInt(), 0);
}

// The floating list under a place field: typing positions it on the first item that begins with
// the text, Enter or a double click copies the item into the field, and leaving the field, Esc or
// emptying it hides the list. The items are read once, when first needed.
void TestPageTemplates::floatingList() {
  QWidget window;
  window.resize(400, 400);
  auto* layout = new QVBoxLayout(&window);
  auto* place = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  layout->addWidget(place);
  layout->addWidget(other);
  layout->addStretch(1);
  int reads = 0;
  QStringList chosen;
  auto* floating = new kit::forms::FloatingList(
      place,
      [&] {
        ++reads;
        return QStringList{"Baja", "Budapest", "Szeged", "Székesfehérvár", "Szentes"};
      },
      "Települések");
  floating->chosen = [&](const QString& item) { chosen << item; };
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  place->setFocus();
  QCOMPARE(reads, 0);
  typeText(place, "szé");
  QVERIFY(floating->isShown());
  QCOMPARE(floating->list()->parentWidget(), &window);
  QCOMPARE(floating->currentItem(), QString("Székesfehérvár"));
  QCOMPARE(floating->list()->accessibleName(), QString("Települések"));
  QTest::keyClick(place, Qt::Key_Down);
  QCOMPARE(floating->currentItem(), QString("Szentes"));
  QTest::keyClick(place, Qt::Key_Return);
  QVERIFY(!floating->isShown());
  QCOMPARE(place->text(), QString("Szentes"));
  QCOMPARE(chosen, QStringList{"Szentes"});
  // A text no item begins with leaves it where it was; emptying the field hides it.
  place->clear();
  typeText(place, "B");
  QCOMPARE(floating->currentItem(), QString("Baja"));
  typeText(place, "x");
  QCOMPARE(floating->currentItem(), QString("Baja"));
  place->selectAll();
  QTest::keyClick(place, Qt::Key_Backspace);
  QVERIFY(!floating->isShown());
  // A double click copies; Esc and leaving the field hide without copying.
  typeText(place, "bu");
  QListWidget* list = floating->list();
  const QRect at = list->visualItemRect(list->currentItem());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    at.center());  // a view's double click needs a press first
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
  QCOMPARE(place->text(), QString("Budapest"));
  QVERIFY(!floating->isShown());
  typeText(place, "x");
  place->selectAll();
  typeText(place, "sz");
  QVERIFY(floating->isShown());
  QTest::keyClick(place, Qt::Key_Escape);
  QVERIFY(!floating->isShown());
  typeText(place, "e");
  QVERIFY(floating->isShown());
  other->setFocus();
  QVERIFY(!floating->isShown());
  QCOMPARE(chosen, (QStringList{"Szentes", "Budapest"}));
  QCOMPARE(reads, 1);
}

namespace {

// A window that records the keys its own handling sees.
class KeyWindow : public QDialog {
 public:
  QList<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    keys << event->key();
    QDialog::keyPressEvent(event);
  }
};

}  // namespace

// F9 anywhere in a window whose pages take it: the next page shown (a hidden one skipped, after
// the last the first), asked of the window first; the window's own key handling never sees it,
// and a dialog the window opens keeps its own F9.
void TestPageTemplates::f9TakenByThePages() {
  KeyWindow w;
  auto* layout = new QVBoxLayout(&w);
  auto* field = new QLineEdit(&w);
  layout->addWidget(field);
  auto* pages = new kit::forms::PageSwitcher(&w);
  layout->addWidget(pages);
  for (const char* caption : {"Első <F9>", "Második", "Harmadik"})
    pages->addPage(caption, new QLabel(caption));
  pages->setPageShown(1, false);
  QList<int> asked;
  bool allowed = true;
  pages->mayChange = [&](int index) {
    asked << index;
    return allowed;
  };
  pages->switchWithF9(&w);
  w.show();
  field->setFocus();

  QTest::keyClick(field, Qt::Key_F9);
  QCOMPARE(pages->currentPage(), 2);  // the hidden second page is skipped
  QTest::keyClick(field, Qt::Key_F9);
  QCOMPARE(pages->currentPage(), 0);  // after the last the first
  allowed = false;
  QTest::keyClick(&w, Qt::Key_F9);
  QCOMPARE(pages->currentPage(), 0);  // refused by the window
  QCOMPARE(asked, (QList<int>{2, 0, 2}));
  QTest::keyClick(field, Qt::Key_F5);
  QCOMPARE(w.keys, QList<int>{Qt::Key_F5});  // F9 never reached the window's own handling

  KeyWindow dialog;
  dialog.setParent(&w, Qt::Dialog);
  dialog.show();
  allowed = true;
  QTest::keyClick(&dialog, Qt::Key_F9);
  QCOMPARE(dialog.keys, QList<int>{Qt::Key_F9});
  QCOMPARE(pages->currentPage(), 0);
}

// A list bound to the working context shows the rows of the current user's partner and site,
// read again each time the window shows, and a new row belongs to them. A user without a row has
// no working context: the list shows nothing.
void TestPageTemplates::listBoundToWorkingContext() {
  module_.runDeliveredScript("kaq_user.sql");
  dm_->ZConnection.execScript(
      "create table gep (gep_kod serial primary key, gep_pkod integer, gep_tkod integer, nev varchar(60));"
      "insert into gep (gep_pkod, gep_tkod, nev) values (1, 10, 'Daru'), (1, 11, 'Emelő'), (2, 10, "
      "'Targonca');");
  QVERIFY(module_.signInAt(1, 10));
  auto q = std::make_unique<Dataset>(dm_->ZConnection);
  q->setSql("select *\nfrom gep\nwhere (gep_pkod=:pkod) and (gep_tkod=:tkod)\norder by nev");
  kit::forms::TFormSablon02 w;
  w.setup(std::move(q), {{"nev", "Név", 0}}, {{.caption = "Név:", .column = "nev"}}, "nev");
  w.list().bindToWorkingContext("pkod", "tkod", "gep_pkod", "gep_tkod");
  const auto shownNames = [&] {
    w.hide();
    w.show();
    QStringList names;
    for (int row = 0; row < w.query().recordCount(); ++row)
      names << w.query().valueAt(row, w.query().fieldIndex("nev")).toString();
    return names;
  };
  QCOMPARE(shownNames(), QStringList{"Daru"});

  w.commandNew();
  w.query().setValue("nev", "Villás");
  QVERIFY(w.commandPost());
  QCOMPARE(module_.one("select gep_pkod || '/' || gep_tkod from gep where nev = 'Villás'"), QString("1/10"));

  module_.sql("update kaq_user set telephely_kod = 11 where felhasznalo = 'Teszt'");
  dm_->ZQueryUser().close();  // read again when the window shows
  QCOMPARE(shownNames(), QStringList{"Emelő"});

  dm_->currentUser = "nincs";
  QCOMPARE(shownNames(), QStringList{});
  QVERIFY(w.query().param("pkod").isNull() && w.query().param("tkod").isNull());
  dm_->currentUser = "teszt";
}

// The print panel: a choice's key chooses and prints it while the panel is shown (or always, for
// windows that print by key), Esc closes the panel, and a panel that closes on printing is gone
// before the document is built.
void TestPageTemplates::printPanelKeys() {
  using kit::forms::PrintChoice;
  using kit::forms::PrintChoicePanel;
  struct Case {
    PrintChoicePanel::Keys keys;
    bool hideOnPrint;
    bool shown;  // whether the panel is open when F6 is pressed
    QStringList printed;
    bool shownAfter;
  };
  const Case cases[] = {
      {PrintChoicePanel::Keys::WhilePanelShown, false, false, {}, false},
      {PrintChoicePanel::Keys::WhilePanelShown, false, true, {"lista:panel"}, true},
      {PrintChoicePanel::Keys::Always, true, false, {"lista:nincs panel"}, false},
      {PrintChoicePanel::Keys::Always, true, true, {"lista:nincs panel"}, false},
  };
  for (const Case& c : cases) {
    QWidget window;
    window.resize(600, 400);
    QStringList printed;
    PrintChoicePanel* panel = nullptr;
    const auto record = [&](const char* what) {
      printed << QString::fromUtf8(what) + (panel->isVisible() ? ":panel" : ":nincs panel");
      return true;
    };
    PrintChoicePanel::Look look;
    look.keys = c.keys;
    look.hideOnPrint = c.hideOnPrint;
    panel = new PrintChoicePanel(&window, look,
                                 {PrintChoice{"Adatlap <F5>", Qt::Key_F5, [&] { return record("adatlap"); }},
                                  PrintChoice{"Lista <F6>", Qt::Key_F6, [&] { return record("lista"); }}});
    window.show();
    if (c.shown) panel->open();
    QCOMPARE(panel->handleKey(Qt::Key_F6), !c.printed.isEmpty());
    QCOMPARE(printed, c.printed);
    QCOMPARE(panel->isVisible(), c.shownAfter);
    if (!c.printed.isEmpty()) QVERIFY(panel->choiceButton(1)->isChecked());
    panel->open();
    QVERIFY(panel->handleKey(Qt::Key_Escape));
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->handleKey(Qt::Key_Escape));  // a closed panel leaves Esc to the window
  }
}

// A window's own options sit under their choice; a choice not available now is greyed out as the
// panel opens, and the dialog form chooses the first available one.
void TestPageTemplates::printPanelOptionsAndDialog() {
  using kit::forms::PrintChoice;
  QWidget window;
  bool chemical = false;
  QString printed;
  const std::vector<PrintChoice> choices{
      {"Elemzés <F5>", Qt::Key_F5, [&] { return printed = "elemzés", true; }, [] { return true; }},
      {"Vegyi <F7>", Qt::Key_F7, [&] { return printed = "vegyi", true; }, [&] { return chemical; }},
      {"Törött\nfelirat", 0, [] { return false; }, {}, "Törött felirat"}};
  auto* panel = new kit::forms::PrintChoicePanel(&window, {}, choices);
  auto* option = new QLabel("FEOR szám:", panel);
  panel->addBelow(1, option);
  auto* layout = static_cast<QVBoxLayout*>(panel->layout());
  const auto rowOf = [&](QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
      QLayoutItem* item = layout->itemAt(i);
      if (item->widget() == w || (item->layout() && item->layout()->indexOf(w) >= 0)) return i;
    }
    return -1;
  };
  QCOMPARE(rowOf(option), rowOf(panel->choiceButton(1)) + 1);
  QCOMPARE(panel->choiceButton(2)->accessibleName(), QString("Törött felirat"));
  window.show();
  panel->open();
  QVERIFY(!panel->choiceButton(1)->isEnabled());
  chemical = true;
  panel->open();
  QVERIFY(panel->choiceButton(1)->isEnabled());
  QCOMPARE(kit::forms::choiceForKey(choices, Qt::Key_F7)->caption, QString("Vegyi <F7>"));
  QVERIFY(!kit::forms::choiceForKey(choices, Qt::Key_F6));

  // The dialog: the unavailable first choice is skipped, the start button prints the chosen one.
  const std::vector<PrintChoice> dialogChoices{
      {"Elemzés <F5>", Qt::Key_F5, [&] { return printed = "elemzés", true; }, [] { return false; }},
      {"Vegyi <F7>", Qt::Key_F7, [&] { return printed = "vegyi", true; }}};
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    QVERIFY(dialog && dialog->objectName() == "PanelPrint");
    const auto buttons = dialog->findChildren<QRadioButton*>();
    QVERIFY(!buttons.at(0)->isEnabled() && buttons.at(1)->isChecked());
    dialog->findChild<QPushButton*>("ButtonStart")->click();
  });
  QVERIFY(kit::forms::choosePrintInDialog(&window, "Nyomtatás előkészítése", dialogChoices));
  QCOMPARE(printed, QString("vegyi"));
}

namespace {

// A window of two lists over the same table, as the partner window has its partner and site lists.
class TwoLists : public kit::forms::MultiListDialog {
 public:
  TwoLists(std::unique_ptr<Dataset> first, std::unique_ptr<Dataset> second)
      : MultiListDialog(nullptr, {"TwoLists", "Felmérők", {300, 200}, {400, 300}}) {
    auto* layout = new QVBoxLayout(this);
    for (auto* query : {&first, &second}) {
      auto* list = new kit::forms::ListPanel(std::move(*query), {{"nev", "Név", 0}},
                                             {{.caption = "Név:", .column = "nev"}}, "nev", {.paged = false},
                                             nullptr, this);
      layout->addWidget(list);
      lists.push_back(list);
    }
    setLists(lists);
  }
  std::vector<kit::forms::ListPanel*> lists;
};

}  // namespace

// One row in editing across the lists: the other list refuses its commands and its edits, the
// main list does not move; Esc in the second list goes back to the main one, in the main list it
// closes the window, whose lists' queries close with it.
void TestPageTemplates::severalListsOneEdit() {
  RecordingMessages messages;
  TwoLists w(query(), query());
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  kit::forms::ListPanel& main = *w.lists[0];
  kit::forms::ListPanel& second = *w.lists[1];
  main.openList();
  second.openList();
  second.query().edit();
  QVERIFY(w.anyEditing());
  QVERIFY(main.refuseIfEditing());
  const auto refused = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const kit::data::DbError& e) {
      return e.message() == kit::data::pendingEditMessage();
    }
    return false;
  };
  QVERIFY(refused([&] { main.query().edit(); }));
  QVERIFY(refused([&] { main.query().next(); }));
  QCOMPARE(main.query().currentRow(), 0);
  second.query().cancel();
  QVERIFY(!w.anyEditing() && !main.refuseIfEditing());
  main.query().next();
  QCOMPARE(main.query().currentRow(), 1);

  second.DBGrid->setFocus();
  QTest::keyClick(second.DBGrid, Qt::Key_Escape);
  QVERIFY(w.isVisible());
  QVERIFY(main.DBGrid->hasFocus());
  QTest::keyClick(main.DBGrid, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  QVERIFY(!main.query().isOpen() && !second.query().isOpen());
}

QTEST_MAIN(TestPageTemplates)
#include "test_page_templates.moc"
