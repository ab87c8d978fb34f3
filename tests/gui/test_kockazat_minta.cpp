/*
 * Drives the risk-type window, the risk template editor, the machine-template converter and the
 * survey-sheet window on a live test database. initTestCase loads the delivered scripts, signs a
 * test user in and installs the real picker windows. init clears templates, points and unprotected
 * types and makes the point picker forget where it was left, so each test builds its own data with
 * addTemplate, addMachineTemplate and addPoints and reads the point tree back with tree(). A
 * picker is answered either by PointPickers, which replaces both point pickers while it lives, or
 * by driving the real modal window through whileOpen. Messages and print previews are recorded for
 * comparison.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "core/TemplatePointCommands.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/TemplatePointPicker.h"
#include "kit/widgets/DBGrid.h"
#include "risk/PickerWindows.h"
#include "risk/Pickers.h"
#include "risk/TFormKockazat_Felmero.h"
#include "risk/TFormKockazat_GepKonvert.h"
#include "risk/TFormKockazat_JKMinta_Pont.h"
#include "risk/TFormKockazat_Minta.h"
#include "risk/TFormKockazat_Tipus.h"
#include "support/ListedValues.h"
#include "support/PagePictures.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::forms::TemplatePointPicker;
using risk::TFormKockazat_Minta;
using risk::TFormKockazat_Tipus;
using Source = TFormKockazat_Minta::CopySource;
using kit::ui::PointChoice;
using kit::ui::ScopedPicker;

namespace {
// Answers both point pickers of the risk template editor while it lives, told which was asked.
class PointPickers {
 public:
  // Both lambdas copy `answer`, so a temporary may be passed; whatever it captures by reference,
  // as `asked` in copyOnlyWhileEditing, must outlive this object.
  explicit PointPickers(const std::function<std::optional<PointChoice>(Source)>& answer)
      : risk_(risk::pickers::RiskTemplatePoint,
              [answer](core::TDM&) { return answer(Source::RiskTemplate); }),
        machine_(risk::pickers::MachineTemplatePoint,
                 [answer](core::TDM&) { return answer(Source::MachineTemplate); }) {}

 private:
  // Held only for their lifetime; they are never read.
  ScopedPicker<PointChoice, core::TDM&> risk_, machine_;
};
}  // namespace

// The risk types and the risk template editor on a real database: protected types, the template
// list, the point tree by keyboard, copying points from risk and machine templates (with and
// without their sub-points) through the real pickers, duplicating, deleting, and converting a
// machine template through the converter window.
class TestKockazatMinta : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase; null until then.
  core::TDM* dm_ = nullptr;

  // Inserts a risk template of the given type, "Gép" by default, and returns its key.
  int addTemplate(const QString& name, const QString& type = "Gép") {
    return module_
        .one("insert into kockazat_minta (nev, tipus) values ($1, $2) returning kockazat_minta_kod",
             {name, type})
        .toInt();
  }
  // Inserts a machine template in the group Emelőgépek and returns its key.
  int addMachineTemplate(const QString& name) {
    return module_
        .one("insert into gep_minta (nev, csoport) values ($1, 'Emelőgépek') returning gep_minta_kod", {name})
        .toInt();
  }
  // Points given by their numbers; the texts are "Pont <number>" (and "É <number>", "J <number>"
  // for risk points); the tree columns are filled by the renumbering.
  void addPoints(const core::PointTable& table, int owner, const QStringList& numbers) {
    // Only risk points have remark and proposal columns, filled with "É <number>" and "J
    // <number>"; machine points get the point text alone.
    const bool risk = table.table == "kockazat_mintapont";
    for (const QString& number : numbers) {
      // The parent is the number without its last part: "2.2.1" gives "2.2"; a main point such as
      // "1" gives an empty parent, stored as NULL through nullif.
      const QString parent = number.contains('.') ? number.section('.', 0, -2) : QString();
      // Depth is the count of dots plus one and sorszam the last part, e.g. "2.2.1" gives depth 3
      // and sorszam 1.
      module_.sql(QString("insert into %1 (%2, szulo, ertek, melyseg, sorszam, szoveg%3) values ($1, "
                          "nullif($2::text, ''), "
                          "$3::text, $4, $5, 'Pont ' || $3::text%4)")
                      .arg(table.table, table.ownerColumn, risk ? ", eszrevetel, javaslat" : "",
                           risk ? ", 'É ' || $3::text, 'J ' || $3::text" : ""),
                  {owner, parent, number, int(number.count('.')) + 1, number.section('.', -1).toInt()});
    }
    // Run once after all rows exist, so each parent is in place when the tree columns are filled.
    core::renumberPoints(dm_->ZConnection, table, owner);
  }
  // The template's points as "number:endpoint:heading" in list order.
  QStringList tree(int owner) {
    // The "C" collation sorts sorszamszov byte by byte, so the order does not hang on the server's
    // locale: "01.02." comes before "01.02.01.".
    const auto rows = module_.sql(
        "select ertek, engedely, coalesce(szoveg, '') from kockazat_mintapont where kockazat_mintapont_tkod "
        "= $1 "
        "order by sorszamszov collate \"C\"",
        {owner});
    QStringList list;
    // The middle field is the engedely column, 0 or 1 in the expected lists.
    for (int row = 0; row < rows.rowCount(); ++row)
      list << QStringLiteral("%1:%2:%3")
                  .arg(rows.value(row, 0).toString(), rows.value(row, 1).toString(),
                       rows.value(row, 2).toString());
    return list;
  }
  template <class Window>
  std::unique_ptr<Window> open() {
    return shown(std::make_unique<Window>(*dm_));
  }
  // Page 1 holds the points; the grid gets the focus so key clicks reach it.
  static void toPoints(TFormKockazat_Minta& w) {
    w.showPage(1);
    w.DBGridPont->setFocus();
  }
  static QPlainTextEdit* memo(TFormKockazat_Minta& w, const char* column) {
    // Null when the control for `column` is not a plain-text edit.
    return qobject_cast<QPlainTextEdit*>(w.points().PanelAlap->control(column));
  }
  // Drives the modal window that `action` opens, then returns.
  template <class Modal>
  static void whileOpen(const std::function<void()>& action, std::function<void(Modal&)> drive) {
    // Queued before `action` runs; the modal window's event loop then runs it, so `drive` acts on
    // the window that `action` opened.
    QTimer::singleShot(0, [drive] {
      auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
      if (!modal) {
        qWarning("no modal window shown");
        return;
      }
      drive(*modal);
      // A window that `drive` left open is rejected, so `action` can return.
      if (modal->isVisible()) modal->reject();
    });
    // Last, because it blocks until the modal window closes.
    action();
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    // The real point pickers and converter, driven where a test does not answer for them.
    risk::installPickerWindows();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "kockazat_tipus.sql", "kockazat_minta.sql", "kockazat_mintapont.sql",
          "gep_minta.sql", "gep_mintapont.sql", "tulajdonos.sql", "partner.sql", "telephely.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    // The user savingAPointStampsItsTemplate expects in the template's m_userid.
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  void init() {
    // The picker reopens where it was last left, as copyFromPickers checks; forgetting that keeps
    // each test from starting where another stopped.
    kit::forms::TemplatePointPicker::forgetPositions();
    // Types with torles true are kept: those are the protected types of the delivered script, such
    // as Munkakör.
    dm_->ZConnection.execScript(
        "delete from kockazat_mintapont; delete from kockazat_minta; delete from gep_mintapont; delete from "
        "gep_minta; delete from kockazat_tipus where not torles");
    dm_->settings.limit = false;
  }

  void protectedTypes();
  void typeRequiredAndTemplateType();
  void pointTreeByKeyboard();
  void savingAPointStampsItsTemplate();
  void copyOnlyWhileEditing();
  void copyFromPickers_data();
  void copyFromPickers();
  void copyStopsAtTheDepthLimit();
  void duplicateAndDelete();
  void convertThroughTheConverter();
  void surveySheetsOfTheTemplates();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// Yes is answered to every confirmation, so the new type's delete goes through.
void TestKockazatMinta::protectedTypes() {
  RecordingMessages messages;
  messages.answer(true);
  auto w = open<TFormKockazat_Tipus>();
  QCOMPARE(w->windowTitle(), QString("Kockázatértékelési dokumentum tipusok"));
  Dataset& t = w->query();
  // A new type: not protected, and deletable.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  typeText(w->editPanel()->control("tipusnev"), "Irodai munkahely");
  // F2 saves, here and in every test below.
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QCOMPARE(module_.one("select torles from kockazat_tipus where tipusnev = 'Irodai munkahely'"),
           QString("false"));
  QCOMPARE(t.text("tipusnev"), QString("Irodai munkahely"));
  const QModelIndex row = w->DBGrid->model()->index(t.currentRow(), 0);
  // An unprotected row has no background; a protected one is cyan.
  QVERIFY(!w->DBGrid->model()->data(row, Qt::BackgroundRole).isValid());
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(module_.one("select count(*) from kockazat_tipus where tipusnev = 'Irodai munkahely'"),
           QString("0"));

  // A protected type: cyan, neither renamed nor deleted, and said so.
  QVERIFY(t.locate("tipusnev", "Munkakör"));
  const QModelIndex protectedRow = w->DBGrid->model()->index(t.currentRow(), 0);
  QCOMPARE(w->DBGrid->model()->data(protectedRow, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
  messages.clear();
  // Return would start editing; on a protected row the query stays in browse and only the message
  // is shown.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QCOMPARE(t.state(), Dataset::State::Browse);
  QCOMPARE(messages.texts(), QStringList{risk::protectedTypeRenameMessage()});
  messages.clear();
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{risk::protectedTypeDeleteMessage()});
  QCOMPARE(module_.one("select count(*) from kockazat_tipus where tipusnev = 'Munkakör'"), QString("1"));
}

void TestKockazatMinta::typeRequiredAndTemplateType() {
  RecordingMessages messages;
  {
    auto types = open<TFormKockazat_Tipus>();
    // Saving an empty type name is refused and the row stays in insert; cancel drops it before the
    // window closes.
    QTest::keyClick(types->DBGrid, Qt::Key_Insert);
    QTest::keyClick(types->DBGrid, Qt::Key_F2);
    QCOMPARE(messages.texts(), QStringList{"A(z) Tipusnév nem maradhat üresen!"});
    QCOMPARE(types->query().state(), Dataset::State::Insert);
    types->query().cancel();
  }
  module_.sql("insert into kockazat_tipus (tipusnev, torles) values ('Irodai munkahely', false)");
  addTemplate("Targonca", "Gép");
  addTemplate("Adminisztrátor", "Munkakör");
  auto w = open<TFormKockazat_Minta>();
  QCOMPARE(w->windowTitle(), QString("Kockázati minta jegyzőkönyvek"));
  // The list opens with Adminisztrátor before Targonca; sorted by type, Gép comes first.
  QCOMPARE(w->master().query().text("nev"), QString("Adminisztrátor"));
  QVERIFY(w->master().sortBy("tipus"));
  QCOMPARE(w->master().query().text("tipus"), QString("Gép"));
  auto* type = qobject_cast<QComboBox*>(w->master().PanelAlap->control("tipus"));
  QStringList choices;
  // Blank entries are skipped; the choices are the type names in order, the new unprotected type
  // among them.
  for (int i = 0; i < type->count(); ++i)
    if (!type->itemText(i).isEmpty()) choices << type->itemText(i);
  QCOMPARE(choices, (QStringList{"Gép", "Irodai munkahely", "Munkakör", "Veszélyes kémiai anyagok"}));
  // A template without a type is not saved.
  messages.clear();
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  typeText(w->master().PanelAlap->control("nev"), "Új minta");
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(messages.texts(), QStringList{"A(z) Tipusa nem maradhat üresen!"});
  QCOMPARE(w->master().query().state(), Dataset::State::Insert);
  const int irodai = type->findText("Irodai munkahely");
  // setCurrentIndex does not emit activated, so it is emitted by hand, as a user's pick would.
  type->setCurrentIndex(irodai);
  emit type->activated(irodai);
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(module_.one("select tipus from kockazat_minta where nev = 'Új minta'"),
           QString("Irodai munkahely"));
}

void TestKockazatMinta::pointTreeByKeyboard() {
  RecordingMessages messages;
  messages.answer(true);
  const int owner = addTemplate("Raktár");
  auto w = open<TFormKockazat_Minta>();
  toPoints(*w);
  // The first point of an empty template is a main point; the next a sub-point of it.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  typeText(memo(*w, "szoveg"), "Közlekedési utak");
  typeText(memo(*w, "eszrevetel"), "Szűk folyosók");
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  // The next insert becomes a sub-point of the current point; "Fő pont" is enabled while a point
  // is being entered.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QVERIFY(w->ButtonMainPoint->isEnabled());
  typeText(memo(*w, "szoveg"), "Polcok");
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QCOMPARE(w->points().query().text("ertek"), QString("1.1"));
  // Once saved, "Fő pont" is disabled again.
  QVERIFY(!w->ButtonMainPoint->isEnabled());
  // "Fő pont" makes the next one a main point; Esc on a new point switches "Fő pont" off again.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  w->ButtonMainPoint->click();
  typeText(memo(*w, "szoveg"), "Világítás");
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  // Cancelling the new point after a main point switches "Fő pont" off.
  w->points().commandCancel();
  QVERIFY(!w->ButtonMainPoint->isEnabled());
  QCOMPARE(tree(owner), (QStringList{"1:0:Közlekedési utak", "1.1:1:Polcok", "2:1:Világítás"}));
  // "Végpont" marks the points without sub-points.
  const auto* model = w->DBGridPont->model();
  QStringList marks;
  // Column 1 of the grid shows X for each point without sub-points and nothing for 1, which has
  // 1.1.
  for (int r = 0; r < model->rowCount(); ++r) marks << model->data(model->index(r, 1)).toString();
  QCOMPARE(marks, (QStringList{"", "X", "X"}));
  // Backspace to the parent; a parent is not deleted; deleting renumbers with the descendants.
  QVERIFY(w->points().query().locate("ertek", "1.1"));
  // Backspace moves to the parent point.
  QTest::keyClick(w->DBGridPont, Qt::Key_Backspace);
  QCOMPARE(w->points().query().text("ertek"), QString("1"));
  messages.clear();
  QTest::keyClick(w->DBGridPont, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!"});
  // The tree is rebuilt by SQL; commandRefresh reads it into the window.
  module_.sql("delete from kockazat_mintapont");
  addPoints(core::PointTable::riskTemplate(), owner, {"1", "1.1", "1.2", "1.3", "1.3.1", "1.3.2"});
  w->points().commandRefresh();
  QVERIFY(w->points().query().locate("ertek", "1.2"));
  messages.answer(true);
  // Deleting 1.2 moves 1.3 up to 1.2 and its children to 1.2.1 and 1.2.2, while the texts keep
  // their old numbers.
  QTest::keyClick(w->DBGridPont, Qt::Key_Delete);
  QCOMPARE(tree(owner), (QStringList{"1:0:Pont 1", "1.1:1:Pont 1.1", "1.2:0:Pont 1.3", "1.2.1:1:Pont 1.3.1",
                                     "1.2.2:1:Pont 1.3.2"}));
  // Each part of sorszamszov has two digits and ends in a dot: "1.2.1" is "01.02.01.".
  QCOMPARE(module_.one("select string_agg(sorszamszov, ' ' order by sorszamszov collate \"C\") from "
                       "kockazat_mintapont where szulo = '1.2'"),
           QString("01.02.01. 01.02.02."));
  // The list shows the new numbers at once, on the point that followed the deleted one.
  QCOMPARE(listedValues(w->points().query(), "ertek"), (QStringList{"1", "1.1", "1.2", "1.2.1", "1.2.2"}));
  // The cursor is on the point that followed the deleted one.
  QCOMPARE(w->points().query().text("szoveg"), QString("Pont 1.3"));
}

void TestKockazatMinta::savingAPointStampsItsTemplate() {
  const int owner = addTemplate("Iroda");
  addPoints(core::PointTable::riskTemplate(), owner, {"1"});
  auto w = open<TFormKockazat_Minta>();
  toPoints(*w);
  // Return starts editing the current point.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QCOMPARE(w->points().query().state(), Dataset::State::Edit);
  // The cursor moves to the end so the typed text is appended to "J 1".
  memo(*w, "javaslat")->moveCursor(QTextCursor::End);
  typeText(memo(*w, "javaslat"), " pótolva");
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QCOMPARE(module_.one("select javaslat from kockazat_mintapont"), QString("J 1 pótolva"));
  // Saving a point writes the signed-in user into its template's m_userid.
  QCOMPARE(module_.one("select m_userid from kockazat_minta where kockazat_minta_kod = $1", {owner}),
           QString("teszt"));
}

void TestKockazatMinta::copyOnlyWhileEditing() {
  RecordingMessages messages;
  const int owner = addTemplate("Célminta");
  addPoints(core::PointTable::riskTemplate(), owner, {"1"});
  auto w = open<TFormKockazat_Minta>();
  toPoints(*w);
  int asked = 0;
  // Counts each time either picker is asked and always answers with no choice.
  PointPickers pickers([&asked](Source) {
    ++asked;
    return std::optional<PointChoice>();
  });
  // In browse state both copy buttons refuse with the message and never ask the picker.
  for (QPushButton* button : {w->ButtonCopyPoint, w->ButtonMachinePoint}) {
    messages.clear();
    button->click();
    QCOMPARE(messages.texts(), QStringList{"Csak szerkesztési állapotban lehet pontot másolni!"});
  }
  QCOMPARE(asked, 0);
  // Left without a choice: the point keeps its texts and stays in editing.
  QVERIFY(w->points().editCurrentRow());
  QVERIFY(!w->copyPoint(Source::RiskTemplate));
  QCOMPARE(asked, 1);
  QCOMPARE(w->points().query().state(), Dataset::State::Edit);
  QCOMPARE(w->points().query().text("szoveg"), QString("Pont 1"));
}

// Copying through the real pickers: the chosen point's texts go into the point being edited;
// with "Az alpontokat is másolja" the point is saved and the chosen point's sub-points are copied
// under it, keeping their shape; a machine point gives its wording only.
void TestKockazatMinta::copyFromPickers_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<bool>("withSubPoints");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QString>("deepestTexts");  // remark and proposal of the copy of 2.2.1
  const QStringList copied{"1:0:Cél 1",        "1.1:1:Cél 1.1",    "1.2:0:Pont 2",
                           "1.2.1:1:Pont 2.1", "1.2.2:0:Pont 2.2", "1.2.2.1:1:Pont 2.2.1"};
  // Without sub-points only 1.2 is made, and it has no sub-points, hence engedely 1.
  QTest::newRow("risk point alone") << int(Source::RiskTemplate) << false
                                    << QStringList{"1:0:Cél 1", "1.1:1:Cél 1.1", "1.2:1:Pont 2"} << "";
  QTest::newRow("risk point with its sub-points")
      << int(Source::RiskTemplate) << true << copied << "É 2.2.1|J 2.2.1";
  // Machine points carry no remark or proposal, so the deepest copy has both empty: "|".
  QTest::newRow("machine point with its sub-points") << int(Source::MachineTemplate) << true << copied << "|";
}

void TestKockazatMinta::copyFromPickers() {
  QFETCH(int, source);
  QFETCH(bool, withSubPoints);
  QFETCH(QStringList, expected);
  QFETCH(QString, deepestTexts);
  RecordingMessages messages;
  // Picks the source tables and the button for the row's source.
  const bool machine = source == int(Source::MachineTemplate);
  const core::PointTable sourceTable =
      machine ? core::PointTable::machineTemplate() : core::PointTable::riskTemplate();
  const int from = machine ? addMachineTemplate("Forrás") : addTemplate("Forrás");
  addPoints(sourceTable, from, {"1", "2", "2.1", "2.2", "2.2.1", "3"});
  const int owner = addTemplate("Célminta");
  addPoints(core::PointTable::riskTemplate(), owner, {"1", "1.1"});
  // The target's texts become "Cél <number>", to tell them from the copied "Pont" texts.
  module_.sql("update kockazat_mintapont set szoveg = 'Cél ' || ertek where kockazat_mintapont_tkod = $1",
              {owner});
  auto w = open<TFormKockazat_Minta>();
  QVERIFY(w->master().query().locate("nev", "Célminta"));
  toPoints(*w);
  // A new sub-point of 1: it becomes 1.2 when saved.
  QVERIFY(w->points().query().locate("ertek", "1"));
  // A new sub-point of 1, which the copy fills.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  // The real picker is driven: template Forrás, point 2, and the sub-point box, which opens
  // unchecked, set as the row asks.
  whileOpen<TemplatePointPicker>([&] { (machine ? w->ButtonMachinePoint : w->ButtonCopyPoint)->click(); },
                                 [withSubPoints](TemplatePointPicker& picker) {
                                   QVERIFY(picker.templates().locate("nev", "Forrás"));
                                   QVERIFY(picker.points().locate("ertek", "2"));
                                   QVERIFY(!picker.CheckSubPoints->isChecked());
                                   picker.CheckSubPoints->setChecked(withSubPoints);
                                   picker.ButtonPick->click();
                                 });
  QVERIFY(messages.texts().isEmpty());
  Dataset& p = w->points().query();
  // Without sub-points the copy only fills the texts; saving is left to the user, done here with
  // F2. With sub-points the copy saves the point itself.
  if (!withSubPoints) {
    // Still being entered, with the copied texts, for the user to save.
    QCOMPARE(p.state(), Dataset::State::Insert);
    QCOMPARE(p.text("eszrevetel"), QString("É 2"));
    QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  }
  QCOMPARE(tree(owner), expected);
  QCOMPARE(p.text("ertek"), QString("1.2"));  // the cursor on the copied point
  if (withSubPoints)
    QCOMPARE(module_.one(
                 "select coalesce(eszrevetel, '') || '|' || coalesce(javaslat, '') from kockazat_mintapont "
                 "where kockazat_mintapont_tkod = $1 and ertek = '1.2.2.1'",
                 {owner}),
             deepestTexts);
  // The next picking opens where this one was left.
  whileOpen<TemplatePointPicker>([&] { p.edit(), w->copyPoint(Source(source)); },
                                 [](TemplatePointPicker& picker) {
                                   QCOMPARE(picker.templates().text("nev"), QString("Forrás"));
                                   QCOMPARE(picker.points().text("ertek"), QString("2"));
                                 });
  // Drops the edit started for the second picking.
  p.cancel();
}

void TestKockazatMinta::copyStopsAtTheDepthLimit() {
  RecordingMessages messages;
  const int from = addTemplate("Mély forrás");
  addPoints(core::PointTable::riskTemplate(), from, {"1", "1.1", "1.1.1", "1.2"});
  const int owner = addTemplate("Mély cél");
  addPoints(core::PointTable::riskTemplate(), owner, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.1.1"});
  auto w = open<TFormKockazat_Minta>();
  QVERIFY(w->master().query().locate("nev", "Mély cél"));
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "1.1.1.1.1"));
  // The target's 1.1.1.1.1 has depth 5, so the new point has depth 6.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);  // depth 6: its sub-points may take depth 7 only
  const QVariant fromKey = from;
  const QVariant pointKey = module_.one(
      "select kockazat_mintapont_kod from kockazat_mintapont where kockazat_mintapont_tkod = $1 and ertek = "
      "'1'",
      {from});
  // The same choice for either picker: source point 1 with its sub-points and "Forrás 1" as the
  // new point's text.
  PointPickers pickers([&](Source) {
    return std::optional(PointChoice{.templateKey = fromKey,
                                     .pointKey = pointKey,
                                     .values = {{"szoveg", "Forrás 1"}},
                                     .withSubPoints = true});
  });
  QVERIFY(w->copyPoint(Source::RiskTemplate));  // the point and what fitted were copied
  QCOMPARE(messages.texts(), QStringList{"Csak 7-es mélységig vehet fel pontot!"});
  // The point itself and the first sub-point (depth 7) stay; the deeper one stopped the copy.
  QCOMPARE(tree(owner).mid(5), (QStringList{"1.1.1.1.1.1:0:Forrás 1", "1.1.1.1.1.1.1:1:Pont 1.1"}));
}

void TestKockazatMinta::duplicateAndDelete() {
  RecordingMessages messages;
  messages.answer(true);
  // 95 characters: the copy's name is cut to 87 so that, with the 13 characters of " -
  // Duplikálva", it holds 100.
  const int owner = addTemplate(QString(95, QChar(u'ő')), "Munkakör");
  addPoints(core::PointTable::riskTemplate(), owner, {"1", "1.1", "2"});
  const int empty = addTemplate("Üres minta");
  auto w = open<TFormKockazat_Minta>();
  QVERIFY(w->master().query().locate("kockazat_minta_kod", owner));
  // F4 opens the duplicate panel; its start button makes the copy while the list stays on the
  // source.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F4);
  QVERIFY(w->PanelDuplicate->isVisible());
  w->ButtonDuplicateStart->click();
  QCOMPARE(w->master().query().value("kockazat_minta_kod").toInt(), owner);  // back on the source
  // The copy is the only template that is neither the source nor the empty one.
  const int copy =
      module_
          .one("select kockazat_minta_kod from kockazat_minta where kockazat_minta_kod not in ($1, $2)",
               {owner, empty})
          .toInt();
  QCOMPARE(
      module_.one("select nev || '|' || tipus from kockazat_minta where kockazat_minta_kod = $1", {copy}),
      QString(87, QChar(u'ő')) + " - Duplikálva|Munkakör");
  QCOMPARE(tree(copy), tree(owner));
  // An empty template gives the template row alone.
  QVERIFY(w->master().query().locate("kockazat_minta_kod", empty));
  // A template without points can be duplicated too; it gives the template row alone.
  QVERIFY(w->duplicateTemplate());
  QCOMPARE(module_.one("select count(*) from kockazat_minta where nev = 'Üres minta - Duplikálva'"),
           QString("1"));
  // Deleting takes the points with it; the other templates keep theirs.
  QVERIFY(w->master().query().locate("kockazat_minta_kod", owner));
  // Yes is answered, so the template goes with its points.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(module_.one("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1", {owner}),
           QString("0"));
  QCOMPARE(tree(copy).size(), 3);
}

void TestKockazatMinta::convertThroughTheConverter() {
  RecordingMessages messages;
  const int machine = addMachineTemplate("Híddaru");
  // Point 1 has two sub-points without sub-points of their own (1.1 and 1.2) and one with a
  // sub-point (1.3); point 2 has one sub-point.
  addPoints(core::PointTable::machineTemplate(), machine, {"1", "1.1", "1.2", "1.3", "1.3.1", "2", "2.1"});
  // Another template, so the list must move from it to the converted one.
  addTemplate("Meglévő");
  auto w = open<TFormKockazat_Minta>();
  whileOpen<risk::TFormKockazat_GepKonvert>([&] { w->ButtonConvert->click(); },
                                            [](risk::TFormKockazat_GepKonvert& converter) {
                                              // The converter's template list is set to Híddaru
                                              // before its convert button is pressed.
                                              QVERIFY(converter.PanelMinta->query().locate("nev", "Híddaru"));
                                              converter.ButtonConvert->click();
                                            });
  QCOMPARE(messages.texts(), QStringList{"A gép minta jegyzőkönyv konvertálása befejeződött!"});
  // The list is on the new template, whose groups of check items became its points.
  QCOMPARE(w->master().query().text("nev"), QString("Híddaru (Konvertálva!)"));
  QCOMPARE(w->master().query().text("tipus"), QString("Gép"));
  const int made = w->master().query().value("kockazat_minta_kod").toInt();
  // From point 1 only 1.3 stays a point, as 1.1; 1.1 and 1.2 become lines of point 1's proposal,
  // each ending in CR LF.
  QCOMPARE(tree(made), (QStringList{"1:0:Pont 1", "1.1:1:Pont 1.3", "2:1:Pont 2"}));
  QCOMPARE(module_.one(
               "select javaslat from kockazat_mintapont where kockazat_mintapont_tkod = $1 and ertek = '1'",
               {made}),
           QString("Pont 1.1\r\nPont 1.2\r\n"));
}

// "Felmérőlapok nyomtatása": the templates read only, sorted by either title; F5 prints the
// current one's sheet with its points and the owner, and nothing from an empty list.
void TestKockazatMinta::surveySheetsOfTheTemplates() {
  RecordingPreviews previews;
  {
    auto w = open<risk::TFormKockazat_Felmero>();
    // From an empty list F5 prints nothing.
    QTest::keyClick(w->DBGrid, Qt::Key_F5);
    QVERIFY(previews.empty());
  }
  // The owner row printed in the sheet's footer.
  dm_->ZConnection.execScript(
      "delete from tulajdonos; insert into tulajdonos (nev, isz, telepules, cim, telefon, adoszam) values "
      "('Biztonság Kft.', '6720', 'Szeged', 'Fő u. 1.', '(62)123-45-67', '12345678-2-13')");
  const int owner = addTemplate("Raktári munkakörök", "Munkakör");
  addTemplate("Alapanyag", "Gép");
  addPoints(core::PointTable::riskTemplate(), owner, {"1", "1.1", "2"});
  auto w = open<risk::TFormKockazat_Felmero>();
  QVERIFY(!w->PanelAlap->isVisible());
  // The window is read only: no edit panel is shown and the three buttons are null.
  QVERIFY(!w->ButtonNew && !w->ButtonPost && !w->ButtonDelete);
  QCOMPARE(w->query().text("nev"), QString("Alapanyag"));
  QVERIFY(w->list().sortBy("tipus"));
  // Sorted by name or by type, Alapanyag comes first.
  QCOMPARE(w->query().text("nev"), QString("Alapanyag"));  // "Gép" before "Munkakör"
  QVERIFY(w->query().locate("kockazat_minta_kod", owner));
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  QStringList texts;
  // Unlike a substring check, QStringList::contains needs a page text equal to the whole expected
  // line.
  for (const auto& page : previews.last().pages) texts += page.texts();
  for (const char* expected :
       {"Kockázatelemzési felmérőlap", "Raktári munkakörök", "1.  Pont 1", "1.1.  Pont 1.1", "2.  Pont 2",
        "Biztonság Kft.,  Cím: 6720, Szeged, Fő u. 1.,  Tel.: (62)123-45-67"})
    QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
  // Printing adds no templates.
  QCOMPARE(module_.one("select count(*) from kockazat_minta"), QString("2"));
}

#ifdef VAREKO_PICTURES
// Writes the windows' pictures (for the documentation).
void TestKockazatMinta::screenshots() {
  const QString folder = screensFolder();
  const int owner = addTemplate("Raktári munkakörök", "Munkakör");
  addTemplate("Targonca kockázatai", "Gép");
  // A tree with a point at depth 4 and main points with and without sub-points, for the pictures.
  addPoints(core::PointTable::riskTemplate(), owner,
            {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "2.1.1.1", "3"});
  const int machine = addMachineTemplate("Villamos targonca időszakos vizsgálata");
  addPoints(core::PointTable::machineTemplate(), machine, {"1", "1.1", "1.2", "2", "2.1"});
  {
    auto types = open<TFormKockazat_Tipus>();
    QTest::qWait(50);
    QVERIFY(types->grab().save(folder + "/TFormKockazat_Tipus.png"));
  }
  auto w = open<TFormKockazat_Minta>();
  w->resize(1100, 760);
  QVERIFY(w->master().query().locate("kockazat_minta_kod", owner));
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Minta.png"));
  {
    RecordingPreviews previews;
    dm_->ZConnection.execScript(
        "delete from tulajdonos; insert into tulajdonos (nev, isz, telepules, cim, telefon, adoszam) values "
        "('Biztonság Kft.', '6720', 'Szeged', 'Fő u. 1.', '(62)123-45-67', '12345678-2-13')");
    auto sheets = open<risk::TFormKockazat_Felmero>();
    QVERIFY(sheets->query().locate("kockazat_minta_kod", owner));
    QTest::qWait(50);
    QVERIFY(sheets->grab().save(folder + "/TFormKockazat_Felmero.png"));
    // Switched on only for this print and back off right after.
    dm_->settings.felmerolap = true;
    QTest::keyClick(sheets->DBGrid, Qt::Key_F5);
    dm_->settings.felmerolap = false;
    writePagePictures(previews.last(), folder, "kockazatelemzesi-felmerolap");
  }
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "2.1"));
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Minta_pontok.png"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  whileOpen<TemplatePointPicker>([&] { w->ButtonCopyPoint->click(); },
                                 [folder](TemplatePointPicker& picker) {
                                   QTest::qWait(50);
                                   QVERIFY(picker.grab().save(folder + "/TFormKockazat_JKMinta_Pont.png"));
                                 });
  whileOpen<TemplatePointPicker>([&] { w->ButtonMachinePoint->click(); },
                                 [folder](TemplatePointPicker& picker) {
                                   QTest::qWait(50);
                                   QVERIFY(picker.grab().save(folder + "/TFormKockazat_JKMinta_GepPont.png"));
                                 });
  // The new point is dropped before the converter is opened.
  w->points().commandCancel();
  whileOpen<risk::TFormKockazat_GepKonvert>(
      [&] { w->ButtonConvert->click(); },
      [folder](risk::TFormKockazat_GepKonvert& converter) {
        QTest::qWait(50);
        QVERIFY(converter.grab().save(folder + "/TFormKockazat_GepKonvert.png"));
      });
}
#endif

// The moc output is included here because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKockazatMinta)
#include "test_kockazat_minta.moc"
