/*
 * Drives the psychosocial template window and the examination window against a live test database,
 * pressing keys and clicking buttons as a user would and checking the results with SQL. Each test
 * starts from empty template and examination tables and a fresh copy of the general-text RTF in a
 * temporary program folder. Templates and their points are inserted directly with SQL and then
 * renumbered. The windows then build examinations from them, grade findings, copy, delete and
 * print. Pickers are replaced by lambdas that return fixed keys, and messages and print previews
 * are recorded instead of shown, so every test runs without a person.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "risk/PickerWindows.h"
#include "risk/Pickers.h"
#include "risk/PsychosocialRules.h"
#include "risk/TFormKockazat_PszMinta.h"
#include "risk/TFormKockazat_PszVizsgalat.h"
#include "support/PagePictures.h"
#include "support/PartnerSite.h"
#include "support/PreparedPages.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::ui::ScopedPicker;
using risk::TFormKockazat_PszMinta;
using risk::TFormKockazat_PszVizsgalat;

// The psychosocial templates and examinations on a real database, driven as a user would: a
// template's points and its blank survey form, a new examination from it, findings graded by
// harm, the bulk commands, copying and deleting, and the printed examination with and without
// its general text.
class TestKockazatPsz : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase from the started module, so none of the helpers may run before it.
  core::TDM* dm_ = nullptr;
  // Keys of the partner and site created in initTestCase; the user is signed in at them, and every
  // new examination records them (see the comparison in newExaminationFromATemplate).
  int partner_ = 0, site_ = 0;
  // Made the program folder in initTestCase, so the general text is looked up under its minta
  // subfolder; the directory is removed when the test object is destroyed.
  QTemporaryDir home_;

  // Returns the single value as text, so booleans compare as "t" and "f" and counts as digit
  // strings.
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  // A template with points given by their numbers; texts "Kérdés <number>".
  int addTemplate(const QString& name, const QStringList& numbers) {
    // The new template's key comes back from the insert's returning clause and becomes the foreign
    // key of every point below.
    const int key =
        one("insert into kockazat_pszminta (nev) values ($1) returning kockazat_pszminta_kod", {name})
            .toInt();
    for (const QString& number : numbers) {
      // The parent is the number without its last segment: "1.1.1" gives "1.1", while a top-level
      // "2" gives an empty string, which the insert's nullif stores as null.
      const QString parent = number.contains('.') ? number.section('.', 0, -2) : QString();
      // Depth is the number of dots plus one, and the order number is the last segment, so "1.1.1"
      // is stored at depth 3 with order 1 and the text "Kérdés 1.1.1".
      module_.sql(
          "insert into kockazat_pszmintapont (kockazat_pszmintapont_tkod, szulo, ertek, melyseg, sorszam, "
          "szoveg) values ($1, nullif($2::text, ''), $3::text, $4, $5, 'Kérdés ' || $3::text)",
          {key, parent, number, int(number.count('.')) + 1, number.section('.', -1).toInt()});
    }
    // Runs once, after all points are inserted, so it sees the template's whole tree.
    core::renumberPoints(dm_->ZConnection, core::PointTable::psychosocialTemplate(), key);
    return key;
  }
  // Returns an owning pointer, so a window closes when it leaves scope; the tests use inner braces
  // to close one window before opening another.
  template <class Window>
  std::unique_ptr<Window> open() {
    return shown(std::make_unique<Window>(*dm_));
  }
  // A new examination made through the window from the template.
  int newExamination(TFormKockazat_PszVizsgalat& w, int templateKey) {
    // For this scope the template picker answers with the given key; Insert on the master grid
    // then builds the examination, and the key is read from the current master row, which is the
    // new one.
    ScopedPicker picker(risk::pickers::PsychosocialTemplate,
                        [templateKey](core::TDM&) { return std::optional<QVariant>(templateKey); });
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    return w.master().query().value("kockazat_pszelemzes_kod").toInt();
  }
  // Page 1 holds the points; the grid gets focus so that later key clicks reach it. A failed
  // QVERIFY here only returns from this helper, but the test is still marked failed.
  static void toPoint(TFormKockazat_PszVizsgalat& w, const QString& number) {
    w.showPage(1);
    w.DBGridPont->setFocus();
    QVERIFY(w.points().query().locate("ertek", number));
  }
  static QWidget* pointControl(TFormKockazat_PszVizsgalat& w, const char* column) {
    return w.points().PanelAlap->control(column);
  }
  // Grades the current point as a user would: Enter, tick "Megállapítás", choose the harm, F2.
  static void grade(TFormKockazat_PszVizsgalat& w, const QString& number, const QString& harm) {
    toPoint(w, number);
    QTest::keyClick(w.DBGridPont, Qt::Key_Return);
    auto* finding = qobject_cast<QCheckBox*>(pointControl(w, "megallapitas"));
    QVERIFY(finding && finding->isVisible());
    if (!finding->isChecked()) QTest::keyClick(finding, Qt::Key_Space);
    auto* harms = qobject_cast<QComboBox*>(pointControl(w, "artalom"));
    QVERIFY(harms->isVisible());
    const int index = harms->findText(harm);
    QVERIFY(index >= 0);
    harms->setCurrentIndex(index);
    emit harms->activated(index);
    QTest::keyClick(harms, Qt::Key_F2);
    QVERIFY(!w.points().query().isEditing());
  }
  // Joins finding, harm and level with "|"; concat_ws skips nulls, so a point without a harm
  // yields a shorter string.
  QString pointRow(int examination, const QString& number) {
    return one(
        "select concat_ws('|', megallapitas, artalom, kockazat) from kockazat_pszelemzespont where "
        "kockazat_pszelemzespont_tkod = $1 and ertek = $2",
        {examination, number});
  }
  // Puts each page's texts on their own lines, so the checks can search for a phrase without
  // caring which page it landed on.
  static QString allTexts(const kit::report::PreparedDocument& doc) {
    QString all;
    for (const auto& page : doc.pages) all += page.texts().join('\n') + '\n';
    return all;
  }
  // The old copy is removed first because QFile::copy does not overwrite an existing file; the
  // printing test deletes this file, and init restores it for the next test.
  void deliverGeneralText() {
    QDir(home_.path()).mkpath("minta");
    QFile::remove(home_.filePath("minta/psz.rtf"));
    QVERIFY(QFile::copy(QStringLiteral(VAREKO_DIST_DIR "/minta/psz.rtf"), home_.filePath("minta/psz.rtf")));
  }

 private slots:
  // The picker windows are installed and the module started before the delivered scripts run in
  // the listed order; the catalogue is read only after every table exists.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    risk::installPickerWindows();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "fixdata_helyseg.sql", "kockazat_pszminta.sql",
          "kockazat_pszmintapont.sql", "kockazat_pszelemzes.sql", "kockazat_pszelemzespont.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    const PartnerSite keys =
        addPartnerWithSite(module_.dm->ZConnection, "Irodaház Kft.", {}, "Központ",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő tér 1."}});
    partner_ = keys.partner;
    site_ = keys.site;
    QVERIFY(module_.signInAt(partner_, site_));
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
    // Points the program folder at the temporary directory; cleanupTestCase resets it.
    kit::sys::setProgramFolder(home_.path());
  }
  void init() {
    // Children are deleted before their parents: examination points, examinations, template
    // points, then templates.
    dm_->ZConnection.execScript(
        "delete from kockazat_pszelemzespont; delete from kockazat_pszelemzes; delete from "
        "kockazat_pszmintapont; "
        "delete from kockazat_pszminta");
    deliverGeneralText();
  }
  void cleanupTestCase() { kit::sys::setProgramFolder({}); }

  void templatePointsAndTheirCounter();
  void blankSurveyFormFromATemplate();
  void newExaminationFromATemplate();
  void newExaminationCostsTheSameForAnyTemplate();
  void gradingFindings();
  void copyAndDelete();
  void failedSaveKeepsTheRow();
  void printingTheExamination();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// The point tree to four levels, the counter of the text, the template's stamp at a point's
// save, and the duplicate with every point.
void TestKockazatPsz::templatePointsAndTheirCounter() {
  RecordingMessages messages;
  const int tmpl = addTemplate("Irodai munka", {"1", "1.1", "1.1.1", "1.1.1.1", "2"});
  auto w = open<TFormKockazat_PszMinta>();
  QCOMPARE(w->master().query().recordCount(), 1);
  w->showPage(1);
  w->DBGridPont->setFocus();
  Dataset& p = w->points().query();
  QCOMPARE(p.recordCount(), 5);
  QCOMPARE(p.text("vegpont"), QString());  // "1" has sub-points
  // No fifth level.
  QVERIFY(p.locate("ertek", "1.1.1.1"));
  QCOMPARE(p.text("vegpont"), QString("X"));
  // Insert on a depth-4 point is refused with one message and starts no edit.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QCOMPARE(messages.texts(), QStringList{"Csak 4-es mélységig vehet fel pontot!"});
  QVERIFY(!p.isEditing());
  // A fourth level under the third; the counter shows what is left of 255.
  QVERIFY(p.locate("ertek", "1.1.1"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QVERIFY(p.isEditing());
  auto* text = qobject_cast<QPlainTextEdit*>(w->points().PanelAlap->control("szoveg"));
  // The counter starts at 255; "Határidők" has 9 characters, so it drops to 255 - 9 = 246.
  QCOMPARE(w->LabelCounter->text(), QString("255"));
  typeText(text, "Határidők");
  QCOMPARE(w->LabelCounter->text(), QString("246"));
  QCOMPARE(kit::ui::spokenValue(w->LabelCounter), QString("246"));
  QTest::keyClick(text, Qt::Key_F2);
  QVERIFY(!p.isEditing());
  QCOMPARE(one("select ertek || '|' || melyseg || '|' || engedely from kockazat_pszmintapont where szoveg = "
               "'Határidők'"),
           QString("1.1.1.2|4|1"));
  // Saving a point stamps its template with the signed-in user.
  QCOMPARE(one("select m_userid from kockazat_pszminta where kockazat_pszminta_kod = $1", {tmpl}),
           dm_->currentUser);
  // Backspace goes to the parent point.
  QTest::keyClick(w->DBGridPont, Qt::Key_Backspace);
  QCOMPARE(p.text("ertek"), QString("1.1.1"));

  // The duplicate: every point, the name suffixed.
  w->showPage(0);
  w->DBGridTorzs->setFocus();
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F4);
  QVERIFY(w->PanelDuplicate->isVisible());
  w->ButtonDuplicateStart->click();
  // Six points are expected: the five inserted plus the one added above.
  QCOMPARE(
      one("select count(*) from kockazat_pszmintapont p join kockazat_pszminta t on "
          "t.kockazat_pszminta_kod = p.kockazat_pszmintapont_tkod where t.nev = 'Irodai munka - Duplikálva'"),
      QString("6"));
  // After duplicating, the original template stays current, and the depth refusal remains the only
  // message.
  QCOMPARE(w->master().query().value("kockazat_pszminta_kod").toInt(), tmpl);
  QVERIFY2(messages.texts().size() == 1, qPrintable(messages.texts().join('\n')));
}

// F5 prints the blank form of the current template; refused while a point is edited.
void TestKockazatPsz::blankSurveyFormFromATemplate() {
  RecordingMessages messages;
  RecordingPreviews previews;
  {
    auto w = open<TFormKockazat_PszMinta>();
    QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
    QVERIFY2(previews.empty(), "no template, no form");
  }
  addTemplate("Irodai munka", {"1", "1.1", "1.2", "2"});
  auto w = open<TFormKockazat_PszMinta>();
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  const QString texts = allTexts(previews.last());
  for (const char* expected : {"Felmérő adatlap", "Vizsgált cég neve:", "1.  Kérdés 1", "1.1.  Kérdés 1.1",
                               "2.  Kérdés 2", "(10) Maradandó hatás", "Súlyosság"})
    QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
  // A top-level point's text is printed in bold.
  QVERIFY(previews.last().pages.front().find("1.  Kérdés 1")->font.bold);
  // While a point is edited nothing is printed.
  w->showPage(1);
  w->DBGridPont->setFocus();
  // Return on the point grid starts an edit, and F5 during the edit is refused with a message
  // while the preview count stays at 1.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QVERIFY(w->points().query().isEditing());
  QTest::keyClick(w->DBGridPont, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
}

void TestKockazatPsz::newExaminationFromATemplate() {
  RecordingMessages messages;
  {
    // On an empty database both Insert and the copy button are refused with a message each; those
    // are the two messages counted at the end.
    auto w = open<TFormKockazat_PszVizsgalat>();
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
    QCOMPARE(messages.texts(), QStringList{"Nincsen felvéve mintajegyzőkönyv!"});
    w->ButtonCopyExamination->click();
    QCOMPARE(messages.texts().last(), QString("Nincsen másolható jegyzőkönyv"));
  }
  // A name of the template's full 100 characters, cut to the examination's 80.
  const QString longName =
      QString("Ügyfélszolgálati munkakör és annak minden pszichés terhelése ").repeated(2).left(100);
  const int tmpl = addTemplate(longName, {"1", "1.1", "1.2", "2", "2.1"});
  auto w = open<TFormKockazat_PszVizsgalat>();
  {
    // A picker that returns no value acts as a cancelled choice: no examination row is written.
    ScopedPicker left(risk::pickers::PsychosocialTemplate,
                      [](core::TDM&) { return std::optional<QVariant>(); });
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  }
  QCOMPARE(one("select count(*) from kockazat_pszelemzes"), QString("0"));
  const int examination = newExamination(*w, tmpl);
  QVERIFY(examination > 0);
  QVERIFY(!w->master().query().isEditing());
  const QString name = longName.left(80);
  // Expected: the cut name, order 1, the signed-in partner and site, and all three flags false.
  QCOMPARE(one("select concat_ws('|', nev, sorszam, kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod, "
               "printdolgozo, "
               "printszoveg, jeloles) from kockazat_pszelemzes"),
           QString("%1|1|%2|%3|f|f|f").arg(name).arg(partner_).arg(site_));
  QCOMPARE(w->PanelTorzsNev->text(), name);
  QCOMPARE(w->master().query().text("nev"), name);
  // The employee is typed, not picked.
  QVERIFY(!w->ButtonEmployee->isEnabled());
  // The data typed and saved; the number stays.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Return);
  typeText(w->master().PanelAlap->control("munkakor"), "ügyintéző");
  QTest::keyClick(w->master().PanelAlap->control("munkakor"), Qt::Key_F2);
  QVERIFY(!w->master().query().isEditing());
  QCOMPARE(one("select munkakor || '|' || sorszam from kockazat_pszelemzes"), QString("ügyintéző|1"));

  // Page two: the template's points; the finding only on endpoints, the harm only with a finding.
  toPoint(*w, "1");
  QCOMPARE(w->points().query().recordCount(), 5);
  QCOMPARE(w->LabelHeading->text(), QString("Kérdés 1"));
  QVERIFY(!pointControl(*w, "megallapitas")->isVisible());
  QVERIFY(!pointControl(*w, "artalom")->isVisible());
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QVERIFY2(!w->points().query().isEditing(), "a group point is not assessed");
  // On endpoint "1.1" only the finding box shows; harm and level appear only once it is ticked.
  toPoint(*w, "1.1");
  QCOMPARE(w->LabelHeading->text(), QString("Kérdés 1.1"));
  QVERIFY(pointControl(*w, "megallapitas")->isVisible());
  QVERIFY(!pointControl(*w, "artalom")->isVisible());
  QVERIFY(!pointControl(*w, "kockazat")->isVisible());
  QVERIFY2(messages.texts().size() == 2, qPrintable(messages.texts().join('\n')));
}

// The round trips of a new examination do not grow with the template's points.
void TestKockazatPsz::newExaminationCostsTheSameForAnyTemplate() {
  // Twenty main points with 24 sub-points each, 20 × 25 = 500 points in all.
  QStringList large;
  for (int m = 1; m <= 20; ++m) {
    large << QString::number(m);
    for (int i = 1; i <= 24; ++i) large << QString("%1.%2").arg(m).arg(i);
  }
  const int small = addTemplate("Kicsi", {"1", "1.1"});
  const int big = addTemplate("Nagy", large);
  auto w = open<TFormKockazat_PszVizsgalat>();
  QList<qint64> trips;
  // The round-trip counter is reset before each examination and read right after it, so both
  // numbers cover exactly one creation.
  for (const int tmpl : {small, big}) {
    dm_->ZConnection.resetRoundTrips();
    newExamination(*w, tmpl);
    trips << dm_->ZConnection.roundTrips();
  }
  QCOMPARE(trips.at(1), trips.at(0));
  // Both examinations copy their template's points: 2 from the small one plus 500 from the big
  // one.
  QCOMPARE(one("select count(*) from kockazat_pszelemzespont"), QString::number(2 + large.size()));
}

// A finding graded by harm gets its level at once; untick keeps harm and level; the bulk
// commands tick and untick every point, group points too.
void TestKockazatPsz::gradingFindings() {
  RecordingMessages messages;
  const int tmpl = addTemplate("Stressz", {"1", "1.1", "1.2", "2"});
  auto w = open<TFormKockazat_PszVizsgalat>();
  const int examination = newExamination(*w, tmpl);
  toPoint(*w, "1.1");
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  auto* finding = qobject_cast<QCheckBox*>(pointControl(*w, "megallapitas"));
  // Ticking the finding shows both the harm and the level controls.
  QTest::keyClick(finding, Qt::Key_Space);
  QVERIFY(pointControl(*w, "artalom")->isVisible());
  QVERIFY(pointControl(*w, "kockazat")->isVisible());
  auto* harms = qobject_cast<QComboBox*>(pointControl(*w, "artalom"));
  // Each harm sets its level before saving; the last choice wins, so the saved row holds "nincs
  // ártalom" and its level.
  for (const auto& [harm, level] :
       {std::pair{"gyakori behatás", "Lényeges"}, {"nincs ártalom", "Kis (triviális)"}}) {
    const int index = harms->findText(QString::fromUtf8(harm));
    harms->setCurrentIndex(index);
    emit harms->activated(index);
    QCOMPARE(w->points().query().text("kockazat"), QString::fromUtf8(level));
  }
  QTest::keyClick(harms, Qt::Key_F2);
  QCOMPARE(pointRow(examination, "1.1"), QString("t|nincs ártalom|Kis (triviális)"));

  grade(*w, "1.2", "bizonytalan hatás");
  QCOMPARE(pointRow(examination, "1.2"), QString("t|bizonytalan hatás|Mérsékelt"));
  // Unticking hides the harm, keeps what was chosen.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QTest::keyClick(finding, Qt::Key_Space);
  QVERIFY(!pointControl(*w, "artalom")->isVisible());
  QTest::keyClick(finding, Qt::Key_F2);
  QCOMPARE(pointRow(examination, "1.2"), QString("f|bizonytalan hatás|Mérsékelt"));

  // The bulk tick covers all four points, group points included, and leaves the first point
  // current.
  w->ButtonAllFindings->click();
  QCOMPARE(one("select count(*) from kockazat_pszelemzespont where megallapitas"), QString("4"));
  QCOMPARE(w->points().query().text("ertek"), QString("1"));  // back on the first point
  w->ButtonNoFindings->click();
  QCOMPARE(one("select count(*) from kockazat_pszelemzespont where megallapitas"), QString("0"));
  // While a point is edited the bulk commands are refused.
  toPoint(*w, "1.1");
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  w->ButtonAllFindings->click();
  QCOMPARE(messages.texts().last(), QString("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
  QCOMPARE(one("select count(*) from kockazat_pszelemzespont where megallapitas"), QString("0"));

  // The level table opens read only.
  w->points().commandCancel();
  w->ButtonLevels->click();
  QVERIFY(w->LevelsWindow && w->LevelsWindow->isVisible());
  QCOMPARE(w->LevelsWindow->windowTitle(),
           QString("Kockázati szintek meghatározása és a hozzájuk tartozó értékelés"));
  // Five levels; row 3, column 1 is "Lényeges", and the table has no edit triggers.
  auto* table = w->LevelsWindow->findChild<QTableWidget*>();
  QCOMPARE(table->rowCount(), 5);
  QCOMPARE(table->item(3, 1)->text(), QString("Lényeges"));
  QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
  // The help button toggles the help panel on and off.
  w->ButtonHelp->click();
  QVERIFY(w->PanelHelp->isVisible());
  w->ButtonHelp->click();
  QVERIFY(!w->PanelHelp->isVisible());
}

// A copy of "Stressz" with its findings becomes current; deleting renumbers the rest.
void TestKockazatPsz::copyAndDelete() {
  RecordingMessages messages;
  // Questions are answered yes, so the delete confirmation goes through.
  messages.answer(true);
  const int tmpl = addTemplate("Stressz", {"1", "1.1"});
  auto w = open<TFormKockazat_PszVizsgalat>();
  const int first = newExamination(*w, tmpl);
  grade(*w, "1.1", "súlyos ártalom");
  // Back on page 0, so the next Insert reaches the master grid.
  w->showPage(0);
  const int second = newExamination(*w, tmpl);
  {
    // The copy picker answers with the first, graded examination; the copy becomes current, gets
    // order 3 after the two existing ones, and carries the finding.
    ScopedPicker copied(risk::pickers::PsychosocialExaminationToCopy,
                        [first](core::TDM&) { return std::optional<QVariant>(first); });
    w->ButtonCopyExamination->click();
  }
  const int copy = w->master().query().value("kockazat_pszelemzes_kod").toInt();
  QVERIFY(copy != first && copy != second);
  QCOMPARE(
      one("select nev || '|' || sorszam from kockazat_pszelemzes where kockazat_pszelemzes_kod = $1", {copy}),
      QString("Stressz - Duplikálva|3"));
  QCOMPARE(pointRow(copy, "1.1"), QString("t|súlyos ártalom|Elfogadhatatlan"));

  // Deleting the second examination renumbers the rest by key: the first keeps 1 and the copy
  // becomes 2, and the second's points go with it.
  QVERIFY(w->master().query().locate("kockazat_pszelemzes_kod", second));
  w->DBGridTorzs->setFocus();
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(messages.shown().last().text, QString("Végrehajtható a törlés?"));
  QCOMPARE(one("select string_agg(kockazat_pszelemzes_kod || ':' || sorszam, ',' order by "
               "kockazat_pszelemzes_kod) "
               "from kockazat_pszelemzes"),
           QString("%1:1,%2:2").arg(first).arg(copy));
  QCOMPARE(
      one("select count(*) from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = $1", {second}),
      QString("0"));
}

// A save the server refuses: its message, the row still in editing with what was typed, and
// nothing renumbered or reloaded over it.
void TestKockazatPsz::failedSaveKeepsTheRow() {
  RecordingMessages messages;
  const int tmpl = addTemplate("Stressz", {"1"});
  auto w = open<TFormKockazat_PszVizsgalat>();
  const int examination = newExamination(*w, tmpl);
  // The order number is set to 7 so that a later renumbering is visible as a change back to 1.
  module_.sql("update kockazat_pszelemzes set sorszam = 7 where kockazat_pszelemzes_kod = $1", {examination});
  // The trigger makes every update of an examination fail with the given text.
  dm_->ZConnection.execScript(
      "create function refuse_psz() returns trigger language plpgsql as $$ begin raise exception "
      "'A vizsgálat most nem menthető'; end $$; create trigger refuse_psz before update on "
      "kockazat_pszelemzes for each row execute function refuse_psz()");
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Return);
  typeText(w->master().PanelAlap->control("munkakor"), "raktáros");
  QTest::keyClick(w->master().PanelAlap->control("munkakor"), Qt::Key_F2);
  // The trigger is dropped before any check, so a failed check cannot leave it in place for later
  // tests.
  dm_->ZConnection.execScript("drop trigger refuse_psz on kockazat_pszelemzes; drop function refuse_psz()");
  // The server's exception text is shown, the row stays in editing with what was typed, and the
  // database still holds 7 and a null job, shown as "-".
  QCOMPARE(messages.texts(), QStringList{"A vizsgálat most nem menthető"});
  QVERIFY(w->master().query().isEditing());
  QCOMPARE(w->master().query().text("munkakor"), QString("raktáros"));
  QCOMPARE(one("select sorszam || '|' || coalesce(munkakor, '-') from kockazat_pszelemzes"), QString("7|-"));
  // Saved again once the server takes it: then renumbered.
  QTest::keyClick(w->master().PanelAlap->control("munkakor"), Qt::Key_F2);
  QVERIFY(!w->master().query().isEditing());
  QCOMPARE(one("select sorszam || '|' || munkakor from kockazat_pszelemzes"), QString("1|raktáros"));
}

// F5 from either page; the general text and the level table only when not left out; without
// the general text's file a message and no preview.
void TestKockazatPsz::printingTheExamination() {
  RecordingMessages messages;
  RecordingPreviews previews;
  const int tmpl = addTemplate("Stressz", {"1", "1.1", "1.2", "2", "2.1"});
  auto w = open<TFormKockazat_PszVizsgalat>();
  const int examination = newExamination(*w, tmpl);
  // One finding under each main point, so both main points and both findings are printed.
  grade(*w, "1.1", "gyakori behatás");
  grade(*w, "2.1", "kisebb ártalom");
  QTest::keyClick(w->DBGridPont, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  QVERIFY(previews.shown().back().composite);
  QString texts = allTexts(previews.last());
  for (const char* expected : {"Központ", "6720, Szeged, Fő tér 1.", "Pszichoszociális kockázatok értékelése",
                               "Kockázati szintek meghatározása", "1.  Kérdés 1", "1.1.  Kérdés 1.1",
                               "2.1.  Kérdés 2.1", "gyakori behatás", "-Kérdés 1.1", "-Kérdés 2.1", "P. H."})
    QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
  // A point without a finding is left out of the print.
  QVERIFY2(!texts.contains("1.2.  Kérdés 1.2"), "an endpoint without finding is not printed");
  QVERIFY(texts.contains(risk::psychosocial::sectionTitle(3)));
  QVERIFY(!texts.contains(risk::psychosocial::sectionTitle(0)));
  // The page count with the general text, compared after it is left out.
  const int withText = int(previews.last().pages.size());

  // Left out: fewer pages, no level table.
  module_.sql("update kockazat_pszelemzes set printszoveg = true where kockazat_pszelemzes_kod = $1",
              {examination});
  w->master().query().refresh();
  w->showPage(0);
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  texts = allTexts(previews.last());
  QVERIFY(!texts.contains("Kockázati szintek meghatározása"));
  QVERIFY(int(previews.last().pages.size()) < withText);

  // Without the file: said, nothing shown.
  QVERIFY(QFile::remove(home_.filePath("minta/psz.rtf")));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  QCOMPARE(messages.texts(), QStringList{"A(z) psz.rtf állomány nem nyitható meg."});
  // Found in another letter case.
  QVERIFY(QFile::copy(QStringLiteral(VAREKO_DIST_DIR "/minta/psz.rtf"), home_.filePath("minta/PSZ.RTF")));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QCOMPARE(previews.count(), 3);
  QFile::remove(home_.filePath("minta/PSZ.RTF"));
}

#ifdef VAREKO_PICTURES
// Writes the two windows and the pages of both documents (for the documentation).
void TestKockazatPsz::screenshots() {
  const QString folder = screensFolder();
  RecordingPreviews previews;
  // Eight points, with one at depth 3, whose texts are replaced below by a single update joined to
  // a values list.
  const int tmpl = addTemplate("Irodai munka", {"1", "1.1", "1.2", "1.2.1", "2", "2.1", "2.2", "3"});
  module_.sql(
      "update kockazat_pszmintapont set szoveg = v.t from (values ('1', 'Munkaszervezés'), ('1.1', "
      "'Túlóra, rendszeres hétvégi munka'), ('1.2', 'Munkaidő-beosztás'), ('1.2.1', 'Éjszakai műszak'), "
      "('2', "
      "'Munkahelyi kapcsolatok'), ('2.1', 'Konfliktus a vezetővel'), ('2.2', 'Elszigeteltség, magányos "
      "munkavégzés'), ('3', 'Ügyfelekkel való érintkezés')) as v(e, t) where ertek = v.e");
  {
    auto w = open<TFormKockazat_PszMinta>();
    w->resize(1000, 700);
    QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
    writePagePictures(previews.last(), folder, "pszichoszocialis-felmero-adatlap");
    w->showPage(1);
    QVERIFY(w->points().query().locate("ertek", "1.2.1"));
    // The short wait lets the window paint before it is grabbed.
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKockazat_PszMinta.png"));
  }
  auto w = open<TFormKockazat_PszVizsgalat>();
  w->resize(1000, 720);
  const int examination = newExamination(*w, tmpl);
  // Fills the examination's fields directly; refresh loads them into the window before the
  // findings are graded.
  module_.sql(
      "update kockazat_pszelemzes set kelthely = 'Szeged', datum_kelt = '2026-12-10', datum_ujvizsg = "
      "'2027-12-10', vegezte = 'Dr. Orvos Olga', beosztas = 'foglalkozás-egészségügyi orvos', vegeztemv = "
      "'Mérő Márton', beosztasmv = 'munkavédelmi szakember', munkakor = 'ügyfélszolgálati munkatárs', "
      "letszam = '14', javaslat = 'A túlórák csökkentése, havi csoportmegbeszélés.' where "
      "kockazat_pszelemzes_kod = $1",
      {examination});
  w->master().query().refresh();
  grade(*w, "1.1", "jelentős ártalom");
  grade(*w, "1.2.1", "bizonytalan hatás");
  grade(*w, "2.2", "kisebb ártalom");
  toPoint(*w, "1.1");
  // The picture of the points page is taken with "1.1" open for editing, and the edit is cancelled
  // before switching to page 0.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_PszVizsgalat_pontok.png"));
  w->points().commandCancel();
  w->showPage(0);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_PszVizsgalat.png"));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  writePagePictures(previews.last(), folder, "pszichoszocialis-vizsgalat");
}
#endif

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestKockazatPsz)
#include "test_kockazat_psz.moc"
