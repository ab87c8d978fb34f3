/*
 * Drives the chemical substance catalogue, the chemical templates and the chemical risk estimates
 * through QtTest against a live database. initTestCase() loads the delivered scripts, creates one
 * partner and one site, signs in there and keeps their keys in partner_ and site_. init() empties
 * the estimate, substance and template tables before every test and turns the row limit off. Each
 * test seeds its own rows with addSubstance(), addTemplate() or module_.sql(), then drives a
 * window by keys, clicks or its commands. It reads the stored rows back with one(), reads messages
 * and previews through RecordingMessages and RecordingPreviews, and replaces the template picker
 * with ScopedPicker.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include "chemical/ChemicalWindowPieces.h"
#include "chemical/Pickers.h"
#include "chemical/TFormVegyi_Minta.h"
#include "chemical/TFormVegyianyag.h"
#include "chemical/TFormVegyianyag_Kockazat.h"
#include "core/DM.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using chemical::TFormVegyi_Minta;
using chemical::TFormVegyianyag;
using chemical::TFormVegyianyag_Kockazat;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

// The chemical catalogue, the chemical templates and the risk estimates on a real database: the
// R/S or H/P captions and tint by the row's dates, the hazard marks, the copy of a row, the phrase
// menus, picking, and the estimates with their substances taken from templates, refreshed,
// copied, deleted and printed.
class TestVegyianyag : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Null until initTestCase() sets it, so no helper may run before that.
  core::TDM* dm_ = nullptr;
  // Created once for the whole run. Estimate rows are inserted with these keys as their partner
  // (pkod) and site (tkod) columns, and signInAt makes this site the current one.
  int partner_ = 0, site_ = 0;

  // Inserts a substance with a fixed CAS, EU number, marks, R/S phrases and maker, and returns its
  // key. An empty date string is passed as a null QVariant, so that date stays unset; the others
  // are cast with ::date.
  int addSubstance(const QString& name, const QString& created, const QString& modified) {
    return module_
        .one(
            "insert into fixdata_vegyianyag (nev, cas, euszam, veszely, r_mondat, s_mondat, gyarto, c_date, "
            "m_date) values ($1, '67-64-1', '200-662-2', 'F, Xi, ', 'R11', 'S9', 'Vegyszer Kft.', $2::date, "
            "$3::date) returning vegyianyag_kod",
            {name, created.isEmpty() ? QVariant() : created, modified.isEmpty() ? QVariant() : modified})
        .toInt();
  }
  // Inserts a template with fixed content: the state, H225, a fire class, cimkezes_2 and
  // tevekenyseg_4 ticked, int_tarol null and erintkezes_fix "Belélegezve". Only the name and maker
  // vary, and the new key is returned.
  int addTemplate(const QString& name, const QString& maker = "Gyártó Zrt.") {
    return module_
        .one(
            "insert into fixdata_vegyianyag_minta (nev, gyarto, halmazallapot, h_mondat, tuzosztaly, "
            "cimkezes_2, "
            "tevekenyseg_4, int_tarol, erintkezes_fix) values ($1, $2, 'Folyadék', 'H225', 'Tűzveszélyes', "
            "true, "
            "true, null, 'Belélegezve') returning fixdata_vegyianyag_minta_kod",
            {name, maker})
        .toInt();
  }
  // Returns the first value as text, so counts compare as strings such as "2".
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  // Runs `action`, which opens a context menu, and triggers the menu's entry `entry` (a path of
  // captions through submenus).
  static void chooseFromMenu(const std::function<void()>& action, QStringList entry) {
    // The timer is armed before action() because, while a popup runs its own event loop, action()
    // does not return until the menu closes. A zero timer fires inside that loop.
    QTimer::singleShot(0, [entry]() mutable {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        qWarning("no menu shown");
        return;
      }
      const QString last = entry.takeLast();
      // Each leading step descends into the submenu with that caption. The last step matches an
      // exact caption or one continued by " – ". So {"H", "H319"} opens the H submenu and triggers
      // the entry starting "H319 – ".
      for (const QString& step : entry)
        for (QAction* a : menu->actions())
          if (a->text() == step && a->menu()) menu = a->menu();
      for (QAction* a : menu->actions())
        if (a->text() == last || a->text().startsWith(last + " – ")) {
          a->trigger();
          break;
        }
      // The popup is closed after the trigger so that the loop started by action() ends and
      // action() returns.
      QApplication::activePopupWidget()->close();
    });
    action();
  }

 private slots:
  // The scripts run before readCatalogue() so that it sees their tables. The partner's manager,
  // position and doctor are what new estimates copy later, and signing in must succeed before any
  // window is opened.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "fixdata_helyseg.sql", "fixdata_vegyianyag.sql",
          "fixdata_vegyianyag_minta.sql", "vegyianyag_kockazat.sql", "vegyianyag_kockazat_pont.sql",
          "fixdata_hp_mondat.sql", "fixdata_rs_mondat.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    partner_ =
        module_
            .one(
                "insert into partner (nev, isz, telepules, cim, vezeto, vezetomegsz, orvos_nev, telefon) "
                "values ('Festő Kft.', '6720', 'Szeged', 'Tisza u. 2.', 'Kiss Ádám', 'ügyvezető', "
                "'Dr. Orvos Olga', '(62)123-45-67') returning partner_kod")
            .toInt();
    site_ =
        module_
            .one(
                "insert into telephely (telephely_pkod, nev, isz, telepules, cim) values ($1, 'Festőüzem', "
                "'6720', 'Szeged', 'Gyár u. 1.') returning telephely_kod",
                {partner_})
            .toInt();
    QVERIFY(module_.signInAt(partner_, site_));
    // Set once here. init() switches settings.limit off before each test.
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  void init() {
    // Estimate points are deleted before the estimates that own them.
    dm_->ZConnection.execScript(
        "delete from vegyianyag_kockazat_pont; delete from vegyianyag_kockazat; delete from "
        "fixdata_vegyianyag; "
        "delete from fixdata_vegyianyag_minta");
    dm_->settings.limit = false;
  }

  void phraseCaptionsAndTintFollowTheDates();
  void hazardMarksAreAppended();
  void copyingARow();
  void pickingASubstance();
  void printingASubstance();
  void templatePagesPhrasesAndPicking();
  void newEstimateNeedsATemplate();
  void substancesFromTemplates();
  void copyingAndDeletingEstimates();
  void printingAnEstimate();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// Aceton, last changed in 2018, shows H/P captions and the tint. Benzin, whose dates are both in
// 2016, shows R/S and no background. The tint is read from column 1 of the grid model's
// BackgroundRole.
void TestVegyianyag::phraseCaptionsAndTintFollowTheDates() {
  addSubstance("Aceton", "2015-03-01", "2018-05-02");
  addSubstance("Benzin", "2016-01-10", "2016-12-31");
  auto w = shown(std::make_unique<TFormVegyianyag>(*dm_));
  QCOMPARE(w->windowTitle(), QString("Vegyianyagok"));
  const auto caption = [&w](const char* column) { return w->editPanel()->control(column)->accessibleName(); };
  const auto tint = [&w](int row) {
    return w->DBGrid->model()->data(w->DBGrid->model()->index(row, 1), Qt::BackgroundRole);
  };
  QCOMPARE(w->query().text("nev"), QString("Aceton"));
  QCOMPARE(caption("r_mondat"), QString("H mondat"));
  QCOMPARE(caption("s_mondat"), QString("P mondat"));
  // This colour is expected because useDefaultColors() was applied in initTestCase().
  QCOMPARE(tint(0).value<QColor>(), QColor(159, 253, 208));
  QTest::keyClick(w->DBGrid, Qt::Key_Down);
  QCOMPARE(caption("r_mondat"), QString("R mondat"));
  QVERIFY(!tint(1).isValid());
  // A new row has no dates yet: R and S.
  QTest::keyClick(w->DBGrid, Qt::Key_Up);
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  QCOMPARE(caption("s_mondat"), QString("S mondat"));
  w->commandCancel();
  // The list ordered by key with a click on "Sorszám", by name again on "Megnevezés".
  QVERIFY(w->list().sortBy("vegyianyag_kod"));
  QCOMPARE(w->list().sortColumn(), QString("vegyianyag_kod"));
}

void TestVegyianyag::hazardMarksAreAppended() {
  RecordingMessages messages;
  module_.sql("insert into fixdata_vegyianyag (nev) values ('Sósav')");
  auto w = shown(std::make_unique<TFormVegyianyag>(*dm_));
  // One panel at a time.
  w->ButtonSymbols->click();
  QVERIFY(w->PanelSymbols->isVisible());
  // While the symbols panel is open, the natures button leaves its panel closed; the symbols must
  // be closed first, as at 721–722.
  w->ButtonNatures->click();
  QVERIFY(!w->PanelNatures->isVisible());
  // Finds the list item whose UserRole data equals the mark and emits its activation, as a
  // double-click would.
  const auto activate = [](chemical::MarkPanel* panel, const QString& text) {
    QListWidget* list = panel->list();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == text) emit list->itemActivated(list->item(i));
  };
  activate(w->PanelSymbols, "C");
  QCOMPARE(w->query().state(), Dataset::State::Edit);  // put into editing, not saved
  activate(w->PanelSymbols, "Xi");
  // Each mark is appended followed by ", ", so "C" then "Xi" gives "C, Xi, ".
  QCOMPARE(w->query().text("veszely"), QString("C, Xi, "));
  w->ButtonSymbols->click();
  w->ButtonNatures->click();
  activate(w->PanelNatures, "Maró");
  QCOMPARE(w->query().text("veszely_jelleg"), QString("Maró, "));
  QVERIFY(w->commandPost());
  QCOMPARE(one("select veszely || '|' || veszely_jelleg from fixdata_vegyianyag"), QString("C, Xi, |Maró, "));
  // A mark that does not fit the column is cut, and the user is told.
  module_.sql("update fixdata_vegyianyag set veszely = repeat('X', 97)");
  w->commandRefresh();
  activate(w->PanelNatures, "Maró");  // the nature panel is open: the symbols are not
  w->ButtonNatures->click();
  w->ButtonSymbols->click();
  // 97 X's plus "F+, " would make 101 characters. The value is cut to the column's 100, and
  // exactly one message is shown.
  activate(w->PanelSymbols, "F+");
  QCOMPARE(w->query().text("veszely").size(), 100);
  QCOMPARE(messages.texts().size(), 1);
  w->commandCancel();
}

void TestVegyianyag::copyingARow() {
  RecordingMessages messages;
  messages.answer(true);
  // The copy keeps every column shown and appends " - Duplikálva" to the name. string_agg orders
  // by name, so the original comes first.
  addSubstance("Aceton", "2015-03-01", "2018-05-02");
  auto w = shown(std::make_unique<TFormVegyianyag>(*dm_));
  w->ButtonCopy->click();
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a másolás?"});
  QCOMPARE(
      one("select string_agg(nev || '|' || cas || '|' || r_mondat || '|' || veszely, ',' order by nev) from "
          "fixdata_vegyianyag"),
      QString("Aceton|67-64-1|R11|F, Xi, ,Aceton - Duplikálva|67-64-1|R11|F, Xi, "));
  // Answered no: nothing copied.
  w->ButtonCopy->click();
  QCOMPARE(one("select count(*) from fixdata_vegyianyag"), QString("2"));
}

void TestVegyianyag::pickingASubstance() {
  addSubstance("Aceton", "2015-03-01", "");
  // Picking mode is set before the window is shown. shown() takes ownership and its result is
  // swapped back into w.
  auto w = std::make_unique<TFormVegyianyag>(*dm_);
  w->setPickingMode(true);
  shown(std::move(w)).swap(w);
  QVERIFY(!w->editPanel()->isVisible());
  // Return on the grid picks the current row. The choice carries the named fields and the whole
  // row, which is how gyarto is read.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QVERIFY(!w->cancelled());
  QCOMPARE(w->choice().nev, QString("Aceton"));
  QCOMPARE(w->choice().cas, QString("67-64-1"));
  QCOMPARE(w->choice().euszam, QString("200-662-2"));
  QCOMPARE(w->choice().veszely, QString("F, Xi, "));
  QCOMPARE(w->choice().r_mondat + w->choice().s_mondat, QString("R11S9"));
  QCOMPARE(w->choice().row.value("gyarto").toString(), QString("Vegyszer Kft."));
}

void TestVegyianyag::printingASubstance() {
  RecordingMessages messages;
  addSubstance("Aceton", "2015-03-01", "2018-05-02");
  auto w = shown(std::make_unique<TFormVegyianyag>(*dm_));
  RecordingPreviews previews;
  // Aceton has the 2018 date, so the printout uses the H caption as the grid does.
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QVERIFY(!previews.empty());
  const QString all = previews.last().pages.front().texts().join('\n');
  QVERIFY(all.contains("Aceton"));
  QVERIFY(all.contains("H mondat száma:"));
  // Not over an edit.
  previews.clear();
  // Return puts the row into editing, and F5 then prints nothing.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QVERIFY(previews.empty());
  w->commandCancel();
}

void TestVegyianyag::templatePagesPhrasesAndPicking() {
  RecordingMessages messages;
  const int key = addTemplate("Festékhígító");
  module_.sql("update fixdata_vegyianyag_minta set erintkezes_szov = 'régi'");
  auto w = shown(std::make_unique<TFormVegyi_Minta>(*dm_));
  QCOMPARE(w->windowTitle(), QString("Vegyi minták"));
  // The template form has 7 field pages, and the contact field is searched for across all of them.
  QCOMPARE(w->list().FieldPages->pageCount(), 7);
  // A phrase is appended as a new last line; "Mindent töröl" empties the text and its one-liner.
  QWidget* contact = nullptr;
  for (auto* panel : w->list().fieldPanels())
    if (panel->control("erintkezes_fix")) contact = panel->control("erintkezes_fix");
  QVERIFY(contact);
  // "Lenyelve" goes on a new line after the existing "Belélegezve".
  chooseFromMenu([contact] { emit contact->customContextMenuRequested(QPoint(5, 5)); }, {"Lenyelve"});
  QCOMPARE(w->query().text("erintkezes_fix"), QString("Belélegezve\nLenyelve"));
  // "Mindent töröl" clears erintkezes_fix and also the 'régi' set in erintkezes_szov. Both are
  // stored null, so coalesce gives "--".
  chooseFromMenu([contact] { emit contact->customContextMenuRequested(QPoint(5, 5)); }, {"Mindent töröl"});
  QVERIFY(w->commandPost());
  QCOMPARE(one("select coalesce(erintkezes_fix, '-') || coalesce(erintkezes_szov, '-') from "
               "fixdata_vegyianyag_minta"),
           QString("--"));
  // The H statements offered on the H field, appended as marks.
  QWidget* h = w->editPanel()->control("h_mondat");
  // An H statement is appended to the existing "H225" as a mark followed by ", ".
  chooseFromMenu([h] { emit h->customContextMenuRequested(QPoint(5, 5)); }, {"H", "H319"});
  QCOMPARE(w->query().text("h_mondat"), QString("H225H319, "));
  w->commandCancel();
  // Picking returns the key.
  auto picker = std::make_unique<TFormVegyi_Minta>(*dm_);
  picker->setPickingMode(true);
  shown(std::move(picker)).swap(picker);
  QTest::keyClick(picker->DBGrid, Qt::Key_Return);
  QCOMPARE(picker->chosenKey().toInt(), key);
}

void TestVegyianyag::newEstimateNeedsATemplate() {
  RecordingMessages messages;
  {
    auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
    QCOMPARE(messages.texts(), QStringList{TFormVegyianyag_Kockazat::noTemplateMessage()});
    QCOMPARE(w->master().query().state(), Dataset::State::Browse);
    // Nothing to copy at this site: said so.
    messages.clear();
    QTest::keyClick(w->DBGridTorzs, Qt::Key_F4);
    QCOMPARE(messages.texts(), QStringList{TFormVegyianyag_Kockazat::nothingToCopyMessage()});
  }
  addTemplate("Festékhígító");
  messages.clear();
  auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  Dataset& e = w->master().query();
  QCOMPARE(e.state(), Dataset::State::Insert);
  // The new estimate copies the partner's manager, position and doctor, and it is dated today.
  QCOMPARE(e.text("vezeto") + "|" + e.text("vezetomegsz") + "|" + e.text("vegezte"),
           QString("Kiss Ádám|ügyvezető|Dr. Orvos Olga"));
  QCOMPARE(e.value("datum_keltido").toDate(), kit::sys::Clock::today());
  typeText(w->master().PanelAlap->control("kelthely"), "Szeged");
  QVERIFY(w->master().commandPost());
  // Posting stores the signed-in partner and site as the estimate's owners.
  QCOMPARE(one("select vegyianyag_kockazat_pkod || '/' || vegyianyag_kockazat_tkod || '/' || kelthely from "
               "vegyianyag_kockazat"),
           QString("%1/%2/Szeged").arg(partner_).arg(site_));
  // The partner's changed manager taken again.
  module_.sql("update partner set vezeto = 'Nagy Éva'");
  QVERIFY(w->refreshPartnerData());
  QCOMPARE(one("select vezeto from vegyianyag_kockazat"), QString("Nagy Éva"));
}

void TestVegyianyag::substancesFromTemplates() {
  RecordingMessages messages;
  const int tmpl = addTemplate("Festékhígító");
  // The estimate is inserted directly, so the points page has a master row to add to.
  const int estimate = one("insert into vegyianyag_kockazat (vegyianyag_kockazat_pkod, "
                           "vegyianyag_kockazat_tkod, datum_keltido) "
                           "values ($1, $2, '2024-05-01') returning vegyianyag_kockazat_kod",
                           {partner_, site_})
                           .toInt();
  auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
  w->showPage(1);
  Dataset& p = w->points().query();
  // Left without a template: the new row stays empty in the editor.
  {
    // A picker returning no value stands for leaving without a choice. The inserted row stays
    // empty and is cancelled.
    ScopedPicker left(chemical::pickers::ChemicalTemplate,
                      [](core::TDM&) { return std::optional<QVariant>(); });
    QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
    QCOMPARE(p.state(), Dataset::State::Insert);
    QVERIFY(p.text("nev").isEmpty());
    w->points().commandCancel();
  }
  // Chosen: the template's non-empty columns, its key, unticked levels; the exposure typed.
  ScopedPicker chosen(chemical::pickers::ChemicalTemplate,
                      [tmpl](core::TDM&) { return std::optional<QVariant>(tmpl); });
  // With the template chosen, the row takes its columns and key (mkod), and focus jumps to
  // exp_mennyiseg.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QCOMPARE(p.text("nev"), QString("Festékhígító"));
  QCOMPARE(QApplication::focusWidget(), w->points().PanelAlap->control("exp_mennyiseg"));
  typeText(w->points().PanelAlap->control("exp_kozvetlen"), "4");
  typeText(w->points().PanelAlap->control("exp_kozvetve"), "2");
  auto* time = qobject_cast<QComboBox*>(w->points().PanelAlap->control("exp_ido"));
  // Setting the index alone does not emit activated(), so the signal is emitted by hand to mimic
  // the user's choice.
  time->setCurrentIndex(2);
  emit time->activated(2);
  QVERIFY(w->points().commandPost());
  QCOMPARE(
      one("select nev || '|' || gyarto || '|' || h_mondat || '|' || cimkezes_2 || '|' || tevekenyseg_4 || "
          "'|' "
          "|| coalesce(int_tarol, '-') || '|' || vegyianyag_kockazat_pont_mkod || '|' || exp_kozvetlen || "
          "'|' || "
          "exp_kozvetve || '|' || kb1_valoszinuseg || '|' || exp_ido from vegyianyag_kockazat_pont where "
          "vegyianyag_kockazat_pont_tkod = $1",
          {estimate}),
      QString("Festékhígító|Gyártó Zrt.|H225|true|true|-|%1|4|2|false|1 >2 óra/műszak/hét").arg(tmpl));
  // Refreshed from its changed template: the new maker, the exposure kept; an emptied template
  // column leaves the substance's value.
  module_.sql("update fixdata_vegyianyag_minta set gyarto = 'Új Gyártó Kft.', h_mondat = null");
  QVERIFY(w->refreshSubstance());
  QCOMPARE(
      one("select gyarto || '|' || h_mondat || '|' || exp_ido || '|' || vegyianyag_kockazat_pont_mkod from "
          "vegyianyag_kockazat_pont"),
      QString("Új Gyártó Kft.|H225|1 >2 óra/műszak/hét|%1").arg(tmpl));
  // The template gone: nothing changes.
  module_.sql("delete from fixdata_vegyianyag_minta");
  // Once the template is gone, refreshSubstance returns false and leaves the points in Browse.
  QVERIFY(!w->refreshSubstance());
  QCOMPARE(p.state(), Dataset::State::Browse);
}

void TestVegyianyag::copyingAndDeletingEstimates() {
  RecordingMessages messages;
  messages.answer(true);
  // The source estimate has a dated header and two points, one with exposure and risk values and
  // one mostly null, so the copy is checked for nulls too.
  const int source = one("insert into vegyianyag_kockazat (vegyianyag_kockazat_pkod, "
                         "vegyianyag_kockazat_tkod, datum_keltido, "
                         "kelthely, vegezte, adatszolg, vezeto, munkavedelmis) values ($1, $2, '2019-03-01', "
                         "'Szeged', 'Dr. O', "
                         "'Kis Pál', 'Kiss Ádám', 'Tanácsadó Tibor') returning vegyianyag_kockazat_kod",
                         {partner_, site_})
                         .toInt();
  module_.sql(
      "insert into vegyianyag_kockazat_pont (vegyianyag_kockazat_pont_tkod, nev, exp_kozvetlen, "
      "kb3_valoszinuseg, "
      "kb3_kovetkezmeny) values ($1, 'Aceton', '3', true, 'B. Lehetséges'), ($1, 'Benzin', null, false, "
      "null)",
      {source});
  auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F4);
  QVERIFY(w->PanelDuplicate->isVisible());
  // The copy becomes the current master row. It gets today's date but the source's text fields and
  // points.
  w->ButtonDuplicateStart->click();
  const int copy = w->master().query().value("vegyianyag_kockazat_kod").toInt();
  QVERIFY(copy != source);
  QCOMPARE(w->master().query().value("datum_keltido").toDate(), kit::sys::Clock::today());
  QCOMPARE(
      one("select kelthely || vegezte || adatszolg || vezeto || munkavedelmis from vegyianyag_kockazat where "
          "vegyianyag_kockazat_kod = $1",
          {copy}),
      QString("SzegedDr. OKis PálKiss ÁdámTanácsadó Tibor"));
  const QString substances =
      "select string_agg(nev || '|' || coalesce(exp_kozvetlen, '') || '|' || kb3_valoszinuseg "
      "|| '|' || coalesce(kb3_kovetkezmeny, ''), ',' order by nev) from vegyianyag_kockazat_pont "
      "where vegyianyag_kockazat_pont_tkod = $1";
  QCOMPARE(one(substances, {copy}), one(substances, {source}));
  QCOMPARE(w->points().query().recordCount(), 2);
  // Deleting the copy takes its substances; the source keeps its own.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(
      one("select count(*) from vegyianyag_kockazat_pont where vegyianyag_kockazat_pont_tkod = $1", {copy}),
      QString("0"));
  QCOMPARE(
      one("select count(*) from vegyianyag_kockazat_pont where vegyianyag_kockazat_pont_tkod = $1", {source}),
      QString("2"));
}

void TestVegyianyag::printingAnEstimate() {
  RecordingMessages messages;
  RecordingPreviews previews;
  {
    // With no estimate at the site, F5 produces no preview.
    auto empty = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
    QTest::keyClick(empty->DBGridTorzs, Qt::Key_F5);  // no estimate at this site: nothing
    QVERIFY(previews.empty());
  }
  const int estimate =
      one("insert into vegyianyag_kockazat (vegyianyag_kockazat_pkod, vegyianyag_kockazat_tkod, "
          "datum_keltido, "
          "munkavedelmis) values ($1, $2, '2024-05-01', 'Tanácsadó Tibor') returning vegyianyag_kockazat_kod",
          {partner_, site_})
          .toInt();
  module_.sql(
      "insert into vegyianyag_kockazat_pont (vegyianyag_kockazat_pont_tkod, nev, exp_kozvetlen, "
      "exp_kozvetve) "
      "values ($1, 'Aceton', '4', '2')",
      {estimate});
  auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
  w->showPage(1);
  QTest::keyClick(w->DBGridPont, Qt::Key_F5);
  // On failure, the recorded messages are printed to show why nothing was previewed.
  QVERIFY2(!previews.empty(), qPrintable(messages.texts().join('\n')));
  QString all;
  // Texts from every page are joined, since the summary may fall on another page.
  for (const auto& page : previews.last().pages) all += page.texts().join('\n') + '\n';
  for (const char* text : {"Festő Kft.", "Festőüzem", "Veszélyes anyagok kockázatbecslése", "Aceton",
                           "Veszélyes anyagok és készítmények összesítése", "H225", "Tanácsadó Tibor"})
    QVERIFY2(all.contains(QString::fromUtf8(text)), text);
}

#ifdef VAREKO_PICTURES
// Writes the windows' pictures (for the documentation).
void TestVegyianyag::screenshots() {
  // Seeds a substance list, a template and an estimate with one point, then saves pictures of each
  // window and of a second page of the template and estimate windows.
  const QString folder = screensFolder();
  addSubstance("Aceton", "2015-03-01", "2018-05-02");
  addSubstance("Benzin", "2016-01-10", "2016-12-31");
  const int tmpl = addTemplate("Festékhígító");
  const int estimate =
      one("insert into vegyianyag_kockazat (vegyianyag_kockazat_pkod, vegyianyag_kockazat_tkod, "
          "datum_keltido, "
          "kelthely) values ($1, $2, '2024-05-01', 'Szeged') returning vegyianyag_kockazat_kod",
          {partner_, site_})
          .toInt();
  module_.sql(
      "insert into vegyianyag_kockazat_pont (vegyianyag_kockazat_pont_tkod, vegyianyag_kockazat_pont_mkod, "
      "nev, exp_kozvetlen, kb2_valoszinuseg, kb2_kovetkezmeny) values ($1, $2, 'Festékhígító', '4', true, "
      "'C. Nem valószínű, de előfordulhat')",
      {estimate, tmpl});
  {
    auto w = shown(std::make_unique<TFormVegyianyag>(*dm_));
    w->ButtonSymbols->click();
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormVegyianyag.png"));
  }
  {
    auto w = shown(std::make_unique<TFormVegyi_Minta>(*dm_));
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormVegyi_Minta.png"));
    w->list().FieldPages->setCurrentPage(2);
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormVegyi_Minta_cimkezes.png"));
  }
  auto w = shown(std::make_unique<TFormVegyianyag_Kockazat>(*dm_));
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormVegyianyag_Kockazat.png"));
  w->showPage(1);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormVegyianyag_Kockazat_anyagok.png"));
}
#endif

// Generates main(), which creates the application and runs the slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestVegyianyag)
#include "test_vegyianyag.moc"
