/*
 * Builds the employee register's printed documents from a small seeded register and checks them
 * through the prepared pages the report engine returns. A text is found by exact match, a value by
 * sitting on its caption's line to the right of it, and layout faults by measuring each text with
 * 300 dpi font metrics against its box. initTestCase creates one partner with three sites: one
 * with employees of mixed status and jobs, one whose only employee has left, and one empty. Only
 * kiss_ gets personal data, so nagy_ serves as the employee with empty fields. Tests that fix the
 * clock rely on cleanup to release it.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

#include "kit/report/ReportEngine.h"
#include "kit/sys/Clock.h"
#include "masterdata/EmployeeDocuments.h"
#include "support/PartnerSite.h"
#include "support/ScreensFolder.h"
#include "support/TestDataModule.h"

using namespace kit::report;
using namespace masterdata;

// The printed documents of the employee register, read from a small register: the data sheet,
// the two job lists and the two-page referral.
class TestEmployeeDocuments : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // The header owner passed to the data sheet and lists. dataSheet expects its first five fields
  // joined into the header line.
  const session::OwnerData owner_{"Munkavédelmi Iroda Kft.", "6720", "Szeged", "Kárász u. 5.",
                                  "(62)123-45-67",           ""};
  EmployeeKeys site_;        // the site of the register below
  EmployeeKeys idleSite_;    // a site whose employees have all left
  EmployeeKeys emptySite_;   // a site without employees
  int nagy_ = 0, kiss_ = 0;  // employees
  int nagyTechnician_ = 0;   // Nagy Béla's job "Bányászati technikus"
  int kissJob_ = 0;          // Kiss Anna's job

  kit::data::Connection& conn() { return module_.dm->ZConnection; }
  // Runs one statement and returns the first column of its first row as an int; used with the
  // "returning" inserts to collect keys.
  int key(const QString& sql, const QVariantList& params = {}) {
    return conn().exec(sql, params).value(0, 0).toInt();
  }

  // Texts of every page, page after page, for checks that don't care where a text stands.
  static QStringList allTexts(const PreparedDocument& doc) {
    QStringList texts;
    for (const PreparedPage& p : doc.pages) texts += p.texts();
    return texts;
  }
  // The item holding exactly `text`.
  static const PreparedItem* exact(const PreparedPage& page, const QString& text) {
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Text && item.text == text) return &item;
    return nullptr;
  }
  // The text printed on the caption's line, right of it.
  static QString beside(const PreparedPage& page, const QString& caption) {
    const PreparedItem* c = exact(page, caption);
    if (!c) return "<no caption " + caption + ">";
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Text && qAbs(item.rect.top() - c->rect.top()) < 0.01 &&
          item.rect.left() >= c->rect.right() - 0.01)
        return item.text;
    return QString();
  }
  // The values beside every `caption`, page by page, top to bottom.
  static QStringList valuesBeside(const PreparedDocument& doc, const QString& caption) {
    QStringList values;
    for (const PreparedPage& page : doc.pages) {
      std::vector<const PreparedItem*> captions;
      for (const PreparedItem& item : page.items)
        if (item.kind == PreparedItem::Kind::Text && item.text == caption) captions.push_back(&item);
      std::sort(captions.begin(), captions.end(),
                [](const PreparedItem* a, const PreparedItem* b) { return a->rect.top() < b->rect.top(); });
      for (const PreparedItem* c : captions)
        for (const PreparedItem& item : page.items)
          if (item.kind == PreparedItem::Kind::Text && qAbs(item.rect.top() - c->rect.top()) < 0.01 &&
              item.rect.left() >= c->rect.right() - 0.01)
            values.append(item.text);
    }
    return values;
  }
  // The width of a printed text (millimetres), measured at 300 dpi as the engine measures its lines.
  static double widthOf(const PreparedItem& item) {
    static QImage device = [] {
      QImage image(1, 1, QImage::Format_RGB32);
      image.setDotsPerMeterX(int(300 / 0.0254));
      image.setDotsPerMeterY(int(300 / 0.0254));
      return image;
    }();
    QFont font(item.font.family);
    font.setPointSizeF(item.font.pointSize);
    font.setBold(item.font.bold);
    return QFontMetricsF(font, &device).horizontalAdvance(item.text) / (300 / 25.4);
  }
  // Printed text that runs out of its box, or boxes of text that overlap.
  static QStringList layoutFaults(const PreparedPage& page) {
    QStringList faults;
    std::vector<const PreparedItem*> texts;
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Text && !item.text.trimmed().isEmpty()) texts.push_back(&item);
    for (const PreparedItem* t : texts) {
      if (widthOf(*t) > t->rect.width() + 0.01) faults << "too wide: " + t->text;
      if (t->rect.bottom() > page.size.height() - 5) faults << "below the margin: " + t->text;
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const QRectF both = texts[i]->rect.intersected(texts[j]->rect);
        if (both.width() * both.height() > 0.05)
          faults << "overlap: " + texts[i]->text + " / " + texts[j]->text;
      }
    return faults;
  }

 private slots:
  void initTestCase();
  void cleanup() { kit::sys::Clock::setFixed(std::nullopt); }

  void dataSheet_data();
  void dataSheet();
  void dataSheetOfAMissingEmployee();
  void listByCodeThenName();
  void listOfOneCode();
  void emptyResultsPrintNothing_data();
  void emptyResultsPrintNothing();
  void codesInUse();
  void referral_data();
  void referral();
  void referralRiskTable();
  void referralLayout_data();
  void referralLayout();
#ifdef VAREKO_PICTURES
  void referralPictures();
#endif
};

void TestEmployeeDocuments::initTestCase() {
  REQUIRE_TEST_SERVER();
  module_.start();
  for (const char* script : {"partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_feor.sql"})
    module_.runDeliveredScript(script);
  // All three sites share this address, so the site line on the data sheet is known in advance:
  // name, then this address.
  const QVariantMap kecskemet{{"isz", "6000"}, {"telepules", "Kecskemét"}, {"cim", "Ipar u. 3."}};
  const PartnerSite keys = addPartnerWithSite(
      module_.dm->ZConnection, "Árvíztűrő Kft.",
      {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Tisza Lajos krt. 1."}}, "Üzem", kecskemet);
  site_ = {keys.partner, keys.site, 0, 0};
  idleSite_ = {keys.partner, addSite(module_.dm->ZConnection, keys.partner, "Raktár", kecskemet), 0, 0};
  emptySite_ = {keys.partner, addSite(module_.dm->ZConnection, keys.partner, "Iroda", kecskemet), 0, 0};
  // Returns the new employee's key; status may be a null QVariant to leave it unset.
  const auto employee = [&](const EmployeeKeys& at, const char* name, const QVariant& status) {
    return key(
        "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, statusz) values ($1, $2, $3, $4) "
        "returning dolgozo_kod",
        {at.partner, at.site, name, status});
  };
  // A null code leaves the job without a FEOR code, which codesInUse expects to contribute
  // nothing.
  const auto job = [&](int who, const QVariant& code, const char* title) {
    return key(
        "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, $2, $3) "
        "returning dolgozo_feor_kod",
        {who, code, title});
  };
  // Inserted out of order, so that only the sort puts them right.
  nagy_ = employee(site_, "Nagy Béla", "Munkában");
  job(nagy_, "9111", "Takarító");
  nagyTechnician_ = job(nagy_, "3111", "Bányászati technikus");
  kiss_ = employee(site_, "Kiss Anna", "Munkában");
  kissJob_ = job(kiss_, "3111", "Vezető technikus");
  // An employee who has left, holding one job with code 3111 and one without a code. The lists
  // must drop both jobs, while codesInUse still counts the 3111.
  const int left = employee(site_, "Horváth Ede", "Kilépett");
  job(left, "3111", "Kilépett technikus");
  job(left, QVariant(), "Kód nélküli munka");
  // A job with code 5111 whose holder has no status, so 5111 is in use but has nobody in work.
  job(employee(site_, "Tóth Gáspár", QVariant()), "5111", "Állapot nélküli eladó");
  employee(site_, "Bíró Ádám", "Munkában");  // in work, without a job
  // The idle site's only employee has left, so its lists are empty while its codes are not.
  job(employee(idleSite_, "Szabó Éva", "Kilépett"), "3111", "Raktáros technikus");
  // Only kiss_ is filled in, body measurements included, so the data sheet can check every caption
  // against it.
  conn().exec(
      "update dolgozo set szuletesinev = 'Kovács Anna', anyjaneve = 'Fekete Mária', szuletes_hely = "
      "'Szentes', "
      "datum_szuletes = date '1980-04-09', isz = '6600', telepules = 'Szentes', cim = 'Kossuth u. 12.', "
      "telefon = '(63)123-45-67', datum_orvvdat = date '2025-11-03', datum_belepdat = date '2010-09-01', "
      "datum_moktdat = date '2026-01-15', taj = '123-456-789', allampolgar = '1 - Magyar állampolgár "
      "(belföldi)', "
      "testmag = '168', testmell = '92', testderek = '74', testcsipo = '98', testlab = '38' where "
      "dolgozo_kod = $1",
      {kiss_});
}

// ---------------------------------------------------------------- data sheet

void TestEmployeeDocuments::dataSheet_data() {
  // One row per caption, named after the caption. Stored dates are expected in "yyyy. MM. dd."
  // form, e.g. 1980-04-09 prints as 1980. 04. 09.
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("value");
  const std::pair<const char*, const char*> lines[] = {
      {"Dolgozó neve:", "Kiss Anna"},
      {"Leánykori neve:", "Kovács Anna"},
      {"Anyja neve:", "Fekete Mária"},
      {"Születés helye:", "Szentes"},
      {"Születés ideje:", "1980. 04. 09."},
      {"Lakcíme:", "6600, Szentes, Kossuth u. 12."},
      {"Telefon:", "(63)123-45-67"},
      {"Foglalkozásegészségügyi orvosi vizsgálat időpontja:", "2025. 11. 03."},
      {"Belépés időpontja:", "2010. 09. 01."},
      {"Munkavédelmi oktatás időpontja:", "2026. 01. 15."},
      {"TAJ szám:", "123-456-789"},
      {"Állampolgársága:", "1 - Magyar állampolgár (belföldi)"},
      {"Magasság:", "168"},
      {"Mellkas:", "92"},
      {"Derék:", "74"},
      {"Csípő:", "98"},
      {"Lábméret:", "38"},
  };
  for (const auto& [caption, value] : lines)
    QTest::newRow(caption) << QString::fromUtf8(caption) << QString::fromUtf8(value);
}

void TestEmployeeDocuments::dataSheet() {
  QFETCH(QString, caption);
  QFETCH(QString, value);
  // Only the employee key is set, yet the page must show the partner and the site, so these come
  // from the employee's own row.
  const auto doc = employeeDataSheet(conn(), owner_, {0, 0, kiss_, 0});
  QVERIFY(doc);
  QCOMPARE(doc->pageCount(), 1);
  const PreparedPage& page = doc->pages[0];
  QCOMPARE(beside(page, caption), value);
  QVERIFY(exact(page, "Dolgozói adatok"));
  QVERIFY(page.find("Munkavédelmi Iroda Kft.,  Cím: 6720, Szeged, Kárász u. 5.,  Tel.: (62)123-45-67"));
  QCOMPARE(beside(page, "Partner neve:"), QString("Árvíztűrő Kft."));
  QCOMPARE(beside(page, "Telephely:"), QString("Üzem, 6000, Kecskemét, Ipar u. 3."));
  // The body measurements stand under their heading.
  const PreparedItem* heading = exact(page, "Testméret adatai");
  QVERIFY(heading);
  // Comparing two bools checks both directions: the five body captions stand below the heading,
  // and every other caption stands above it.
  QCOMPARE(exact(page, caption)->rect.top() > heading->rect.top(),
           QStringList({"Magasság:", "Mellkas:", "Derék:", "Csípő:", "Lábméret:"}).contains(caption));
  QVERIFY2(layoutFaults(page).isEmpty(), qPrintable(layoutFaults(page).join("\n")));
}

void TestEmployeeDocuments::dataSheetOfAMissingEmployee() {
  // An employee key with no row yields no document at all, not an empty page.
  QVERIFY(!employeeDataSheet(conn(), owner_, {0, 0, 999999, 0}));
  // An employee with nothing filled in: captions with empty values, no stray commas.
  const auto doc = employeeDataSheet(conn(), owner_, {0, 0, nagy_, 0});
  QVERIFY(doc);
  QCOMPARE(beside(doc->pages[0], "Lakcíme:"), QString());
  QCOMPARE(beside(doc->pages[0], "Születés ideje:"), QString());
}

// ---------------------------------------------------------------- lists

void TestEmployeeDocuments::listByCodeThenName() {
  // The counter is reset so the single round trip counted next belongs to this list alone.
  conn().resetRoundTrips();
  const auto doc = employeesByFeorList(conn(), owner_, site_);
  QCOMPARE(conn().roundTrips(), 1);  // workstations often reach the server over a slow link
  QVERIFY(doc);
  const QStringList texts = allTexts(*doc);
  QVERIFY(texts.contains("Dolgozók listázása"));
  QVERIFY(texts.contains("FEOR szerinti sorbarendezés"));
  // One detail per job of those in work, by code, then name; those left, without status, at
  // another site or without a job are not listed.
  QCOMPARE(valuesBeside(*doc, "Dolgozó neve:"), QStringList({"Kiss Anna", "Nagy Béla", "Nagy Béla"}));
  QCOMPARE(valuesBeside(*doc, "FEOR szám:"), QStringList({"3111", "3111", "9111"}));
  QCOMPARE(valuesBeside(*doc, "Beosztás:"),
           QStringList({"Vezető technikus", "Bányászati technikus", "Takarító"}));
  // The employee who left, the one without status, the one without a job and the one at the idle
  // site must not appear.
  for (const char* absent : {"Horváth Ede", "Tóth Gáspár", "Bíró Ádám", "Szabó Éva"})
    QVERIFY2(!texts.contains(QString::fromUtf8(absent)), absent);
  QVERIFY(layoutFaults(doc->pages[0]).isEmpty());
}

void TestEmployeeDocuments::listOfOneCode() {
  // Only jobs coded 3111 of those in work: kiss_'s and nagy_'s, while nagy_'s 9111 job is left
  // out.
  const auto doc = employeesOfFeorList(conn(), owner_, site_, "3111");
  QVERIFY(doc);
  QCOMPARE(valuesBeside(*doc, "Dolgozó neve:"), QStringList({"Kiss Anna", "Nagy Béla"}));
  QCOMPARE(valuesBeside(*doc, "FEOR szám:"), QStringList({"3111", "3111"}));
  QVERIFY(!allTexts(*doc).contains("Takarító"));
  QVERIFY(allTexts(*doc).contains("Dolgozók listázása"));
  // No code chosen: no document; the window shows the message instead.
  QVERIFY(!employeesOfFeorList(conn(), owner_, site_, ""));
  QVERIFY(!employeesOfFeorList(conn(), owner_, site_, "  "));
  QCOMPARE(noFeorChosenMessage(), QString("Nincsen FEOR szám kiválasztva"));
}

// Every row must give no document. An empty feor selects the whole list; otherwise the list of
// that one code.
void TestEmployeeDocuments::emptyResultsPrintNothing_data() {
  QTest::addColumn<QString>("which");  // the site
  QTest::addColumn<QString>("feor");   // empty: the whole list
  QTest::newRow("nobody in work") << "idle"
                                  << "";
  QTest::newRow("no employee") << "empty"
                               << "";
  QTest::newRow("a code nobody in work has") << "site"
                                             << "5111";
  QTest::newRow("a code nobody has") << "site"
                                     << "8888";
  QTest::newRow("a code of those left") << "idle"
                                        << "3111";
}

void TestEmployeeDocuments::emptyResultsPrintNothing() {
  QFETCH(QString, which);
  QFETCH(QString, feor);
  // Maps the row's word to one of the three seeded sites.
  const EmployeeKeys keys = which == "idle" ? idleSite_ : which == "empty" ? emptySite_ : site_;
  if (feor.isEmpty())
    QVERIFY(!employeesByFeorList(conn(), owner_, keys));
  else
    QVERIFY(!employeesOfFeorList(conn(), owner_, keys, feor));
}

void TestEmployeeDocuments::codesInUse() {
  // Every code of the site's jobs once, whatever the status; a job without code gives none.
  QCOMPARE(feorCodesInUse(conn(), site_), QStringList({"3111", "5111", "9111"}));
  // The idle site still reports 3111 although nobody there is in work, unlike the lists above.
  QCOMPARE(feorCodesInUse(conn(), idleSite_), QStringList({"3111"}));
  QCOMPARE(feorCodesInUse(conn(), emptySite_), QStringList());
}

// ---------------------------------------------------------------- referral

void TestEmployeeDocuments::referral_data() {
  // The date comes from the fixed clock. With no place, kelt is the date alone, without a leading
  // comma.
  QTest::addColumn<QString>("reason");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("place");
  QTest::addColumn<QString>("kelt");
  QTest::newRow("defaults") << ""
                            << ""
                            << "Szeged"
                            << "Szeged, 2026. 03. 04.";
  QTest::newRow("chosen") << "záróvizsgálat"
                          << "előzetes vizsgálat"
                          << "Hódmezővásárhely"
                          << "Hódmezővásárhely, 2026. 03. 04.";
  QTest::newRow("no place") << "soron kívüli"
                            << "előzetes vizsgálat"
                            << ""
                            << "2026. 03. 04.";
}

void TestEmployeeDocuments::referral() {
  QFETCH(QString, reason);
  QFETCH(QString, type);
  QFETCH(QString, place);
  QFETCH(QString, kelt);
  kit::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(23, 50)));
  ReferralOptions options;
  // Options left unset keep their defaults. shownReason and shownType mirror the first entries of
  // referralReasons and referralTypes, which the next two lines confirm.
  if (!reason.isEmpty()) options.reason = reason;
  if (!type.isEmpty()) options.type = type;
  options.place = place;
  const QString shownReason = reason.isEmpty() ? "munkába lépés előtti" : reason;
  const QString shownType = type.isEmpty() ? "időszakos vizsgálat" : type;
  QCOMPARE(referralReasons().first(), QString("munkába lépés előtti"));
  QCOMPARE(referralTypes().first(), QString("időszakos vizsgálat"));

  conn().resetRoundTrips();
  const auto doc = referralDocument(conn(), {site_.partner, site_.site, kiss_, kissJob_}, options);
  // Both pages, including partner, employee and job, come from one query.
  QCOMPARE(conn().roundTrips(), 1);
  QVERIFY(doc);
  QCOMPARE(doc->pageCount(), 2);
  const PreparedPage& front = doc->pages[0];
  const PreparedPage& back = doc->pages[1];
  // Page 1.
  for (const char* fixed : {"A munkáltató megnevezése,", "cégszerű bélyegzője",
                            "Beutalás munkaköri orvosi alkalmassági vizsgálatra*", "(A munkáltató tölti ki)",
                            "A munkakör (munkahely) főbb egészségkárosító kockázatai**",
                            "munkáltató aláírása, hiteles bélyegzője",
                            "* Időszakos alkalmassági vizsgálathoz e nyomtatvány hátoldalán lévő beutaló "
                            "használható."})
    QVERIFY2(exact(front, QString::fromUtf8(fixed)), fixed);
  QVERIFY(
      front.texts().join(" ").contains("** A megnevezett munkakörben fennálló kockázatok megfelelő rovatába "
                                       "X-et kell írni, ahol több tényező van "
                                       "felsorolva, a megfelelőt is alá kell húzni."));
  // The employee block is repeated on both pages, with the same values.
  for (const PreparedPage* page : {&front, &back}) {
    QCOMPARE(beside(*page, "Neve:"), QString("Kiss Anna"));
    QCOMPARE(beside(*page, "Születési helye:"), QString("Szentes"));
    QCOMPARE(beside(*page, "Ideje:"), QString("1980. 04. 09."));
    QCOMPARE(beside(*page, "TAJ száma:"), QString("123-456-789"));
    QCOMPARE(beside(*page, "Munkaköre:"), QString("Vezető technikus"));
    QCOMPARE(beside(*page, "Kelt:"), kelt);
  }
  // valuesBeside reads page by page and top down, so page 2 gives the employer's address, which
  // stands above the employee's there.
  QCOMPARE(valuesBeside(*doc, "Címe:"), QStringList({"6600, Szentes, Kossuth u. 12.",      // page 1: employee
                                                     "6720, Szeged, Tisza Lajos krt. 1.",  // page 2: employer
                                                     "6600, Szentes, Kossuth u. 12."}));
  QCOMPARE(beside(front, "A vizsgálat oka:"), shownReason);
  // The type is not printed on page 1. On page 2 it appears only joined into one text after "A
  // vizsgálat oka: ".
  QVERIFY(!front.find(shownType));
  // Page 2.
  QCOMPARE(beside(back, "Munkáltató neve:"), QString("Árvíztűrő Kft."));
  QVERIFY(exact(back, "Kérem nevezett munkaköri alkalmasságára vonatkozó vélemény közlését."));
  QVERIFY(exact(back, "A vizsgálat oka: " + shownType));
  QVERIFY(exact(back, "munkáltató aláírása"));
  QVERIFY(exact(back, "P.H."));
  // The risk table belongs to page 1 alone.
  QVERIFY(!back.find("Kockázat"));
}

void TestEmployeeDocuments::referralRiskTable() {
  // Uses nagy_'s technician job with default options, so the front page names that job.
  const auto doc = referralDocument(conn(), {site_.partner, site_.site, nagy_, nagyTechnician_}, {});
  QVERIFY(doc);
  const PreparedPage& front = doc->pages[0];
  QCOMPARE(beside(front, "Munkaköre:"), QString("Bányászati technikus"));
  // Each risk by its mark, its name line by line as the form breaks it.
  const std::vector<std::pair<QString, QStringList>> risks = {
      {"1.", {"Kézi anyagmozgatás"}},
      {"1.1.", {"5 kp-20 kp"}},
      {"1.2.", {">20 kp-50 kp"}},
      {"1.3.", {">50 kp"}},
      {"2.",
       {"Fokozott baleseti veszély (magas-", "ban végzett, villamos üzemi, ", "feszültség alatti munka), ",
        "egyéb: ...........................................",
        "......................................................."}},
      {"3.", {"Kényszertesthelyzet (görnyedés, ", "guggolás)"}},
      {"4.", {"Ülés"}},
      {"5.", {"Állás"}},
      {"6.", {"Járás"}},
      {"7.", {"Terhelő munkahelyi klíma (meleg, ", "hideg, nedves, változó)"}},
      {"8.", {"Zaj"}},
      {"9.", {"Ionizáló sugárzás"}},
      {"10.", {"Nem-ionizáló sugárzás"}},
      {"11.", {"Helyileg ható vibráció"}},
      {"12.", {"Egésztest vibráció"}},
      {"13.", {"Ergonómiai tényezők"}},
      {"14.", {"Porok, megnevezve:"}},
      {"15.", {"Vegyi anyagok, megnevezve: "}},
      {"16.", {"Járványügyi érdekből kiemelt ", "munkakör"}},
      {"17.", {"Fertőzésveszély"}},
      {"18.", {"Fokozott pszichés terhelés"}},
      {"19.", {"Képernyő előtt végzett munka"}},
      {"20.", {"Éjszakai műszakban végzett munka"}},
      {"21.", {"Pszichoszociális tényezők"}},
      {"22.", {"Egyéni védőeszk. általi terhelés"}},
      {"23.", {"Egyéb:"}},
  };
  // leftEdge grows to the widest right edge of any left-half name, and rightEdge shrinks to the
  // leftmost right-half mark. The halves are side by side exactly when leftEdge stays below
  // rightEdge.
  double leftEdge = 0, rightEdge = 1e9;  // the right end of the left half, the left end of the right
  double previousTop = -1;
  for (const auto& [mark, lines] : risks) {
    const PreparedItem* m = exact(front, mark);
    QVERIFY2(m, qPrintable(mark));
    // The number before the first dot decides the half: "1.1." gives 1 (left), "13." gives 13
    // (left), "14." gives 14 (right).
    const bool left = mark.section('.', 0, 0).toInt() <= 13;
    // The right half starts again from the top, so the downward order is checked afresh from row
    // 14.
    if (mark == "14.") previousTop = -1;
    QVERIFY2(m->rect.top() > previousTop, qPrintable(mark));  // the rows follow each other down
    previousTop = m->rect.top();
    // The name's lines: beside the mark, one under the other, in the same column.
    const PreparedItem* above = nullptr;
    for (const QString& text : lines) {
      const PreparedItem* l = exact(front, text);
      QVERIFY2(l, qPrintable(text));
      QVERIFY2(l->rect.left() > m->rect.right(), qPrintable(text));
      // The first line of a name is level with its mark. Each further line keeps the first line's
      // left edge and starts within 0.5 mm of the previous line's bottom.
      if (!above) {
        QCOMPARE(l->rect.top(), m->rect.top());
      } else {
        QCOMPARE(l->rect.left(), above->rect.left());
        QVERIFY2(qAbs(l->rect.top() - above->rect.bottom()) < 0.5, qPrintable(text));
      }
      above = l;
      if (left)
        leftEdge = std::max(leftEdge, l->rect.right());
      else
        rightEdge = std::min(rightEdge, m->rect.left());
    }
  }
  // The two halves side by side: rows 1 and 14 start level, the left half wholly left.
  QVERIFY(leftEdge < rightEdge);
  QCOMPARE(exact(front, "14.")->rect.top(), exact(front, "1.")->rect.top());
  // The column heads over each half.
  const double rightHalf = exact(front, "14.")->rect.left() - 1.5;
  for (const char* head : {"Kockázat", "jelzése", "Megnevezése", "A munkaidő", "Egé-", "Egyré-"}) {
    std::vector<double> xs;
    for (const PreparedItem& item : front.items)
      if (item.kind == PreparedItem::Kind::Text && item.text == QString::fromUtf8(head))
        xs.push_back(item.rect.left());
    QCOMPARE(int(xs.size()), 2);
    QVERIFY2(std::min(xs[0], xs[1]) < rightHalf && std::max(xs[0], xs[1]) >= rightHalf, head);
  }
  QCOMPARE(front.texts().count("szében"), 4);
  // The tick columns are left blank: nothing is printed right of the names.
  const PreparedItem* head = exact(front, "Egé-");
  for (const PreparedItem& item : front.items)
    if (item.kind == PreparedItem::Kind::Text && item.rect.top() > head->rect.bottom() + 5 &&
        item.rect.top() < exact(front, "Kelt:")->rect.top() && item.rect.left() >= head->rect.left() - 0.01 &&
        item.rect.left() < leftEdge + 10)
      QFAIL(qPrintable("printed in a tick column: " + item.text));
}

void TestEmployeeDocuments::referralLayout_data() {
  QTest::addColumn<bool>("longest");
  QTest::newRow("ordinary values") << false;
  QTest::newRow("values as long as their columns") << true;
}

void TestEmployeeDocuments::referralLayout() {
  // In the longest row a new employee and job are inserted with the longest values, built by
  // repeat and left in the SQL.
  QFETCH(bool, longest);
  ReferralOptions options;
  options.place = "Hódmezővásárhely";
  options.reason = "munkahely változás előtti";
  EmployeeKeys keys{site_.partner, site_.site, kiss_, kissJob_};
  // The phrase repeated four times and cut to 150 characters. Its trailing space is trimmed before
  // it is searched for in the joined page text.
  const QString position = QString("Munkahelyi egészségügyi és biztonsági szakember ").repeated(4).left(150);
  if (longest) {
    keys.employee =
        key("insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, szuletes_hely, isz, telepules, cim, taj) "
            "values ($1, $2, repeat('Wé', 25), repeat('Szentgotthárd ', 4), '9970', repeat('Jászárokszállás "
            "', 3), "
            "left(repeat('Árpád fejedelem útja ', 4), 80), '123-456-789') returning dolgozo_kod",
            {site_.partner, site_.site});
    keys.job =
        key("insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '2161', $2) "
            "returning dolgozo_feor_kod",
            {keys.employee, position});
  }
  const auto doc = referralDocument(conn(), keys, options);
  QVERIFY(doc);
  QCOMPARE(doc->pageCount(), 2);
  for (const PreparedPage& page : doc->pages) {
    QCOMPARE(page.size, QSizeF(210, 297));  // A4 portrait
    QVERIFY2(layoutFaults(page).isEmpty(), qPrintable(layoutFaults(page).join("\n")));
    // A long value continues on the next line, whole.
    if (longest) QVERIFY(page.texts().join(" ").contains(position.trimmed()));
  }
  // The checks below don't depend on the row, so they run once, in the ordinary row.
  if (longest) return;
  // A job of someone else is not this employee's; an employee that is gone prints nothing.
  const auto other = referralDocument(conn(), {site_.partner, site_.site, kiss_, nagyTechnician_}, {});
  QVERIFY(other);
  QCOMPARE(beside(other->pages[0], "Munkaköre:"), QString());
  // An employee key with no row gives no document.
  QVERIFY(!referralDocument(conn(), {site_.partner, site_.site, 999999, 0}, {}));
}

#ifdef VAREKO_PICTURES
// The two pages as pictures for the documentation.
void TestEmployeeDocuments::referralPictures() {
  const QString folder = screensFolder();
  kit::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
  ReferralOptions options;
  options.place = "Szeged";
  const auto doc = referralDocument(conn(), {site_.partner, site_.site, kiss_, kissJob_}, options);
  QVERIFY(doc);
  // A4 at 4 dots per mm gives an 840 × 1188 picture per page. The image is filled white first,
  // because a new Format_RGB32 image holds undefined pixels.
  constexpr double dotsPerMm = 4;  // about 100 dpi
  for (int i = 0; i < doc->pageCount(); ++i) {
    const PreparedPage& page = doc->pages[i];
    QImage image(QSize(int(page.size.width() * dotsPerMm), int(page.size.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerMm);
    painter.end();
    // Pages are saved as Beutalas-1.png and Beutalas-2.png, numbered from 1.
    QVERIFY(image.save(QStringLiteral("%1/Beutalas-%2.png").arg(folder).arg(i + 1)));
  }
}
#endif

QTEST_MAIN(TestEmployeeDocuments)
#include "test_employee_documents.moc"
