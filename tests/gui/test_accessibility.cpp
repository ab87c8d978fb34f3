/*
 * Checks that each control a screen reader presents gets a speakable name and that read-only
 * values can be read. initTestCase creates the whole delivered schema, collects every column name
 * into columns_ and seeds one user, owner, signatory, partner, site and machine for the windows to
 * show. faults() is the core check: it walks a window's controls, its value labels and its
 * on-screen captions through nameFault(), and walkFindsWhatAReaderCannotSpeak proves it on a
 * handmade window first. The data-driven tests then open windows either through the main window's
 * actions (inspectWindowOf) or through windowFactories(), while the field, partner and owner tests
 * compare single names and validation messages directly.
 */
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <map>

#include "app/BuiltWindows.h"
#include "core/SchemaSteps.h"
#include "core/TFormLoad.h"
#include "equipment/TFormGepFocsoport.h"
#include "equipment/TFormGep_JKMinta_Pont.h"
#include "equipment/TFormGepek.h"
#include "kit/forms/EditPanel.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/forms/TFormSablon03.h"
#include "kit/forms/TFormSablon05.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBDateEdit.h"
#include "kit/widgets/DataControls.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/TFormAlairas.h"
#include "masterdata/TFormFeor.h"
#include "masterdata/TFormPartner.h"
#include "masterdata/TFormSzabvany.h"
#include "masterdata/TFormTeaor.h"
#include "risk/TFormKockazat_GepKonvert.h"
#include "risk/TFormKockazat_JKMinta_Pont.h"
#include "session/ConnectionWatchdog.h"
#include "session/InfoWindows.h"
#include "session/TFormConnect.h"
#include "session/TFormCsere.h"
#include "session/TFormFomenu.h"
#include "session/TFormTulajdonos.h"
#include "support/RecordingMessages.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"
#include "support/WindowOfAction.h"

using kit::data::Dataset;
using kit::forms::FieldSpec;

// Registered so that FieldSpec can be a column of fieldNames_data and be read back with QFETCH.
Q_DECLARE_METATYPE(kit::forms::FieldSpec)

namespace {

// The controls a screen reader presents as controls of their own.
bool isControl(const QWidget* w) {
  // A header view is itself an item view, so without this early return every list's header would
  // be reported as a control of its own.
  if (qobject_cast<const QHeaderView*>(w)) return false;  // read as part of its list
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QProgressBar*>(w);
}

// The line of a drop-down or spin box, a list's corner button or a drop-down's list are parts
// of their control, which speaks for them.
bool isPartOfAControl(const QWidget* w, const QWidget* window) {
  // Walks up the ancestors but stops before the window, so a control directly on the window, or
  // the window itself, is never counted as a part.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return true;
  return false;
}

// The name a screen reader speaks for a control. A drop-down that is not editable reports its
// chosen item as its name on this platform (the field's name goes to the reader with its label),
// so its own name is read from the widget.
QString spokenName(QWidget* w) {
  // Editable drop-downs fall through to the accessible interface, like every other control.
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
    return combo->accessibleName();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  // Empty when Qt offers no accessible interface for the widget, which nameFault then reports as
  // "no name".
  return a ? a->text(QAccessible::Name) : QString();
}

QString pathOf(const QWidget* w, const QWidget* window) {
  QStringList parts;
  // Each level contributes its object name, or its class name when unnamed, so the path is always
  // readable, for example "Ablak/EditNev".
  for (const QWidget* p = w; p && p != window; p = p->parentWidget())
    parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                            : p->objectName());
  return window->objectName() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

}  // namespace

// Every control of every window built so far has a name a screen reader can speak: the caption
// a person reads beside it, without its colon. Never empty, never a column name of the database,
// never an object name, never only punctuation ("..." is read "dot dot dot").
class TestAccessibility : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Owned by module_ and set once in initTestCase.
  core::TDM* dm_ = nullptr;
  // The program folder for the rest of the run, after the schema scripts have been read from the
  // delivered folder.
  QTemporaryDir home_;
  QSet<QString> columns_;  // every column name of the schema
  // Kept as members because the "pick from list" window refers to them by pointer after its
  // factory has returned; each call replaces the dataset.
  kit::forms::TDBSelectData selector_;
  std::unique_ptr<Dataset> selectList_;

  // What is wrong with the name a reader speaks for a control; empty when it is right.
  QString nameFault(const QString& name, const QWidget* w) const {
    // The first check that matches wins: "telepules" set as both object and accessible name is
    // reported as a column name, and "..." passes the colon check before failing the word check.
    if (name.isEmpty()) return "no name";
    if (columns_.contains(name)) return "a column name";
    if (name == w->objectName()) return "its object name";
    if (name.endsWith(QLatin1Char(':'))) return "the caption with its colon";
    // Only punctuation and spaces, as in "...", leaves a reader nothing to say.
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
      return "no word in it";
    if (brokenAccents(name)) return "broken accents";
    return {};
  }

  // One line for each control of the window whose name is wrong.
  QStringList faults(QWidget* window) const {
    QStringList found;
    // Recursive, so controls inside panels, pages and group boxes are all reached.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!isControl(w) || isPartOfAControl(w, window)) continue;
      // Trimmed so the spaces around titles and captions do not make a name look different from
      // its caption.
      const QString name = spokenName(w).trimmed();
      QString why = nameFault(name, w);
      // The typing field of an editable drop-down is where the reader stands while one types.
      if (auto* combo = qobject_cast<QComboBox*>(w);
          why.isEmpty() && combo && combo->lineEdit() && spokenName(combo->lineEdit()).trimmed() != name)
        why = "its typing field is not named so";
      // Each fault line reads "path (class) "name": why", the form walkFindsWhatAReaderCannotSpeak
      // compares against.
      if (!why.isEmpty())
        found << QStringLiteral("%1 (%2) \"%3\": %4")
                     .arg(pathOf(w, window), w->metaObject()->className(), name, why);
    }
    // Values shown as text beside a caption (a date, a count): the reader speaks the caption as
    // the name and must be able to read the value shown.
    for (QLabel* label : valueLabels(window)) {
      const QString name = spokenName(label).trimmed();
      QString why = nameFault(name, label);
      // Run only when the name itself is right: a label named by its caption must still let the
      // reader speak the date or count it shows, which the label's spoken value has to equal.
      if (why.isEmpty() && kit::ui::spokenValue(label) != shownText(label)) why = "its value cannot be read";
      if (!why.isEmpty())
        found << QStringLiteral("%1 (%2) \"%3\": %4")
                     .arg(pathOf(label, window), label->metaObject()->className(), name, why);
    }
    // Captions on screen: UTF-8 text read as Latin-1 shows "Ã¡" for "á" and "Å±" for "ű".
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Widgets other than labels, buttons and group boxes keep an empty text, which never counts
      // as broken.
      QString text;
      if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
      else if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
      else if (auto* group = qobject_cast<QGroupBox*>(w))
        text = group->title();
      // This loop does not skip controls, so a check box with broken accents is reported twice:
      // once for its spoken name and once here for its text on screen.
      if (brokenAccents(text))
        found << QStringLiteral("%1 (%2) \"%3\": broken accents on screen")
                     .arg(pathOf(w, window), w->metaObject()->className(), text);
    }
    return found;
  }
  // The labels that show a value beside their caption: a caption label's buddy, or a label
  // named otherwise than the text it shows (a picture is not a value).
  static QList<QLabel*> valueLabels(QWidget* window) {
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // The widgets that a caption label points at; a label among them shows a value rather than a
    // caption.
    QSet<QWidget*> captioned;
    for (QLabel* label : labels)
      if (label->buddy()) captioned.insert(label->buddy());
    QList<QLabel*> values;
    for (QLabel* label : labels) {
      // A label showing a picture is skipped even when it is some caption's buddy.
      if (!label->pixmap().isNull()) continue;
      const QString name = label->accessibleName();
      // A label whose accessible name differs from its own text is taken as a value shown under a
      // caption's name.
      if (captioned.contains(label) || (!name.isEmpty() && name != shownText(label))) values << label;
    }
    return values;
  }
  static QString shownText(const QLabel* label) {
    // Any format other than plain text goes through the HTML parser, so tags and entities do not
    // count as shown text.
    return label->textFormat() == Qt::PlainText
               ? label->text()
               : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
  }
  static bool brokenAccents(const QString& text) {
    // These two characters are where UTF-8 accented letters such as "á" and "ű" turn up when the
    // bytes are read as Latin-1.
    return text.contains(QChar(0x00C3)) || text.contains(QChar(0x00C5));
  }
  int controlCount(QWidget* window) const {
    const auto all = window->findChildren<QWidget*>();
    // Counts the same controls the first loop of faults() walks; the tests require more than zero,
    // so a window that built nothing cannot pass with no faults.
    return int(std::count_if(all.cbegin(), all.cend(),
                             [window](QWidget* w) { return isControl(w) && !isPartOfAControl(w, window); }));
  }

  // The windows the main window does not open through builtWindows(): itself, its own windows,
  // and the templates' pickers and windows that domain windows will be built on.
  std::map<QString, std::function<std::unique_ptr<QWidget>()>> windowFactories();

 private slots:
  void initTestCase();

  void walkFindsWhatAReaderCannotSpeak();
  void builtWindows_data();
  void builtWindows();
  void groupCaptions_data();
  void groupCaptions();
  void otherWindows_data();
  void otherWindows();
  void fieldNames_data();
  void fieldNames();
  void partnerAddressAndButtons_data();
  void partnerAddressAndButtons();
  void requiredAddressPartIsNamedInItsMessage();
  void ownerWindowSpeaksItsCaptions();
  void readOnlyFieldsCanBeRead_data();
  void readOnlyFieldsCanBeRead();
};

void TestAccessibility::initTestCase() {
  // Skips the whole test case when no test database server is reachable.
  REQUIRE_TEST_SERVER();
  module_.start();
  dm_ = module_.dm.get();
  // The whole delivered schema, so that every column name of the program is known.
  kit::sys::setProgramFolder(VAREKO_DIST_DIR);
  {
    // Collects the messages the schema steps raise, only for the length of the block.
    RecordingMessages messages;
    core::SchemaSteps(*dm_).runCreation();
  }
  kit::sys::setProgramFolder(home_.path());
  // Read after creation, so the catalogue holds the tables just made.
  dm_->readCatalogue();
  const kit::data::Result names = dm_->ZConnection.exec(
      "select distinct column_name from information_schema.columns where table_schema = 'public'");
  for (int row = 0; row < names.rowCount(); ++row) columns_.insert(names.value(row, 0).toString());
  // Three names the checks rely on (telepules in the handmade window, isz and adoszam in the
  // partner and owner windows) must be among the columns.
  QVERIFY(columns_.contains("telepules") && columns_.contains("isz") && columns_.contains("adoszam"));

  // One superuser, the owner, a signatory, a partner, a site copied from the partner and a machine
  // on it; the user is then set to the smallest partner and site keys, which are the rows just
  // inserted.
  dm_->ZConnection.execScript(R"(
    insert into kaq_user (felhasznalo, jelszo, nev, superuser, login) values ('admin', 'x', 'Admin', true, true);
    insert into tulajdonos (nev, adoszam) values ('Biztonság Kft.', '12345678-2-13');
    insert into alairas (nev, beosztas) values ('Kiss Anna', 'MV-12');
    insert into partner (nev, isz, telepules, cim) values ('Alfa Kft.', '6720', 'Szeged', 'Fő u. 1.');
    insert into telephely (telephely_pkod, nev, isz, telepules, cim)
      select partner_kod, nev, isz, telepules, cim from partner;
    insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport)
      select telephely_pkod, telephely_kod, 'Híddaru', 'Emelőgépek' from telephely;
    update kaq_user set partner_kod = (select min(partner_kod) from partner),
      telephely_kod = (select min(telephely_kod) from telephely);
  )");
  // The same login as the inserted user.
  dm_->currentUser = "admin";
  dm_->settings.limitNum = 50;
}

// The check itself, on a window with one control of each fault and controls that are right.
void TestAccessibility::walkFindsWhatAReaderCannotSpeak() {
  QWidget window;
  window.setObjectName("Ablak");
  auto* layout = new QVBoxLayout(&window);
  // The caption names the line edit through its buddy, so Qt reads the caption with its colon.
  auto* caption = new QLabel("Név:", &window);
  auto* byBuddyOnly = new QLineEdit(&window);  // Qt reads the caption, colon and all
  byBuddyOnly->setObjectName("EditNev");
  caption->setBuddy(byBuddyOnly);
  auto* byColumn = new QLineEdit(&window);
  byColumn->setObjectName("telepules");
  byColumn->setAccessibleName("telepules");
  auto* byObjectName = new QLineEdit(&window);
  byObjectName->setObjectName("EditKeres");
  byObjectName->setAccessibleName("EditKeres");
  // A button showing only dots, which a reader would speak as punctuation.
  auto* dots = new QPushButton("...", &window);
  dots->setObjectName("ButtonDots");
  auto* choice = new QComboBox(&window);  // speaks its chosen item, not what it is
  choice->setObjectName("ComboChoice");
  choice->addItems({"Kft.", "Bt."});
  auto* list = new QListWidget(&window);
  list->setObjectName("ListNoName");
  auto* named = new QLineEdit(&window);
  // Named and with no object name, so it passes every check.
  named->setAccessibleName("Település");
  auto* editable = new QComboBox(&window);  // its line is named with it
  editable->setEditable(true);
  // setControlName names the drop-down and its typing field alike, so it passes.
  kit::ui::setControlName(editable, "Besorolás");
  auto* editableLineUnnamed = new QComboBox(&window);
  editableLineUnnamed->setObjectName("ComboBesorolas");
  editableLineUnnamed->setEditable(true);
  // Only the drop-down is named; its typing field is not, which gives the fault expected below.
  editableLineUnnamed->setAccessibleName("Besorolás");
  // The key hint in brackets does not make a name wrong.
  auto* button = new QPushButton("Rögzítés <F2>", &window);
  auto* latin1 = new QCheckBox(QString::fromLatin1("Műszaki"), &window);  // UTF-8 bytes read as Latin-1
  latin1->setObjectName("CheckMuszaki");
  auto* form = new QFormLayout;
  auto* dateHidden = new QLabel("2027.03.01.", &window);  // named by its caption: the date is never read
  dateHidden->setObjectName("LabelStructural");
  // addCaptionedLine names the label after the caption, without the colon, but the date it shows
  // is not spoken.
  kit::forms::addCaptionedLine(form, "Szerkezeti vizsgálat:", dateHidden);
  // A ValueLabel under the same kind of caption does speak its value, so it passes.
  auto* dateRead = new kit::ui::ValueLabel(&window);
  dateRead->setText("2027.09.01.");
  kit::forms::addCaptionedLine(form, "Fővizsgálat:", dateRead);
  auto* countUnnamed = new kit::ui::ValueLabel(&window);  // its caption not given as its name
  countUnnamed->setObjectName("LabelFound");
  auto* captionElsewhere = new QLabel("Találatok:", &window);
  captionElsewhere->setBuddy(countUnnamed);
  // The two labels placed through the form layout are missing here because addCaptionedLine has
  // already put them into form.
  for (QWidget* w : std::initializer_list<QWidget*>{caption, byBuddyOnly, byColumn, byObjectName, dots,
                                                    choice, list, named, editable, editableLineUnnamed,
                                                    button, latin1, captionElsewhere, countUnnamed})
    layout->addWidget(w);
  layout->addLayout(form);
  const QStringList found = faults(&window);
  // Grouped by the loops of faults() in turn (controls, then value labels, then captions on
  // screen), each group in the order the widgets were made.
  const QStringList expected{
      "Ablak/EditNev (QLineEdit) \"Név:\": the caption with its colon",
      "Ablak/telepules (QLineEdit) \"telepules\": a column name",
      "Ablak/EditKeres (QLineEdit) \"EditKeres\": its object name",
      "Ablak/ButtonDots (QPushButton) \"...\": no word in it",
      "Ablak/ComboChoice (QComboBox) \"\": no name",
      "Ablak/ListNoName (QListWidget) \"\": no name",
      "Ablak/ComboBesorolas (QComboBox) \"Besorolás\": its typing field is not named so",
      "Ablak/CheckMuszaki (QCheckBox) \"M\u00C5\u00B1szaki\": broken accents",
      "Ablak/LabelStructural (QLabel) \"Szerkezeti vizsgálat\": its value cannot be read",
      "Ablak/LabelFound (kit::ui::ValueLabel) \"Találatok:\": the caption with its colon",
      "Ablak/CheckMuszaki (QCheckBox) \"M\u00C5\u00B1szaki\": broken accents on screen",
  };
  QCOMPARE(found, expected);
}

// Every window of builtWindows(), opened through the main window's action as the user opens it.
void TestAccessibility::builtWindows_data() {
  QTest::addColumn<QString>("action");
  // Sorted so the rows keep the same order from run to run.
  QStringList actions = app::builtWindows().keys();
  actions.sort();
  QVERIFY(!actions.isEmpty());
  for (const QString& action : actions) QTest::newRow(qPrintable(action)) << action;
}

void TestAccessibility::builtWindows() {
  QFETCH(QString, action);
  QStringList found;
  int controls = 0;
  // inspectWindowOf opens the window through its action and runs the lambda on it; false means the
  // action opened no window.
  QVERIFY2(inspectWindowOf(*dm_, action,
                           [&](QDialog* window) {
                             found = faults(window);
                             controls = controlCount(window);
                           }),
           "no window opened");
  QVERIFY(controls > 0);
  QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join('\n')));
}

// The titled boxes that give their fields a meaning ("Név:" says whose name only under " A
// vizsgálatot végezte … "): each window has them, around the controls they title.
void TestAccessibility::groupCaptions_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("controls");
  // The examiner box has the same title, with its leading and trailing spaces, in two windows.
  const QString examiner = " A vizsgálatot végezte (A jogosultságot igazoló bizonyítvány számmal együtt) ";
  QTest::newRow("users, security") << "ActionUser"
                                   << " Biztonsági elemek elérése "
                                   << QStringList{"Adatok importálása", "KAQ2004 adatbázis importálása",
                                                  "Biztonsági mentés végzése"};
  QTest::newRow("users, fixed lists")
      << "ActionUser"
      << " Fix adatok "
      << QStringList{"Szabvány felvétele",     "Jogszabály felvétele", "FEOR számok felvétele",
                     "TEAOR számok felvétele", "Aláírások felvétele",  "Vegyi anyagok felvétele"};
  QTest::newRow("partner, waste") << "ActionPartner"
                                  << " Hulladék kezeléshez kapcsolodó adatok " << QStringList{"KÜJ", "KTJ"};
  // An empty control list only requires the titled box to exist.
  QTest::newRow("machine, picture") << "ActionGepek"
                                    << " A gép, munkaeszköz fényképe (a kép mérete maximum 600x300 lehet) "
                                    << QStringList{};
  QTest::newRow("machine list, criteria") << "ActionGep_Lista"
                                          << " Lekérdezési szempontok " << QStringList{};
  QTest::newRow("protocol, examiner")
      << "ActionGep_Jegyzokonyv" << examiner << QStringList{"Név", "Bizonyítvány szám"};
  QTest::newRow("commissioning, remarks") << "ActionGep_Uzembehelyezes"
                                          << " Megjegyzések " << QStringList{};
  QTest::newRow("commissioning, recipients") << "ActionGep_Uzembehelyezes"
                                             << " A dokumentációt kapják " << QStringList{};
  QTest::newRow("point change, filter") << "ActionGep_SZJCsere"
                                        << " Szűrési feltételek " << QStringList{};
  QTest::newRow("risk analysis, examiner")
      << "ActionKockazat_Elemzes" << examiner << QStringList{"Név", "Bizonyítvány szám"};
  QTest::newRow("chemical catalogue, activities")
      << "ActionVegyianyag"
      << " Tevékenység, mely során érintkezhetnek az anyaggal "
      << QStringList{"1. tevékenység", "4. tevékenység", "7. tevékenység"};
  QTest::newRow("chemical template, activities")
      << "ActionVegyiMinta"
      << " Milyen tevékenység során érintkezhet az anyaggal? "
      << QStringList{"Szállítás",    "Anyagmozgatás",           "Tárolás, raktározás",
                     "Felhasználás", "Csomagolóanyag tárolása", "Egyéb veszély"};
  QTest::newRow("chemical template, risks") << "ActionVegyiMinta"
                                            << " Kockázatok szöveges meghatározása " << QStringList{};
  QTest::newRow("chemical estimate, exposed")
      << "ActionVegyiKockazat"
      << " Expozíciónak kitett munkavállalók száma " << QStringList{"Közvetlenül", "Közvetve"};
}

void TestAccessibility::groupCaptions() {
  QFETCH(QString, action);
  QFETCH(QString, title);
  QFETCH(QStringList, controls);
  QStringList titles, inside;
  QVERIFY2(inspectWindowOf(*dm_, action,
                           [&](QDialog* window) {
                             for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
                               // Every title is kept for the failure message, so a renamed box
                               // shows what the window has instead.
                               titles << group->title();
                               if (group->title() != title) continue;
                               // All descendants of the box are taken, nested ones included; only
                               // presence is tested, so the list may hold more names than
                               // expected.
                               for (QWidget* w : group->findChildren<QWidget*>())
                                 if (isControl(w)) inside << spokenName(w).trimmed();
                             }
                           }),
           "no window opened");
  QVERIFY2(titles.contains(title), qPrintable("titles: " + titles.join(" | ")));
  for (const QString& control : controls)
    QVERIFY2(inside.contains(control),
             qPrintable(control + " is not in the box; there: " + inside.join(", ")));
}

std::map<QString, std::function<std::unique_ptr<QWidget>()>> TestAccessibility::windowFactories() {
  core::TDM& dm = *dm_;
  // Builds a master-and-points form on partners with their sites as points; the points query takes
  // the master key as :pkod and filters telephely_pkod by it.
  const auto masterPoints = [&dm](kit::forms::MasterPointsForm::Variant variant) {
    auto w = std::make_unique<kit::forms::MasterPointsForm>(variant);
    w->setObjectName("MasterPointsForm");
    auto master = std::make_unique<Dataset>(dm.ZConnection);
    master->setSql("select *\nfrom partner\norder by nev");
    auto points = std::make_unique<Dataset>(dm.ZConnection);
    points->setSql("select *\nfrom telephely\nwhere telephely_pkod = :pkod\norder by nev");
    w->setup(
        {std::move(master), {{"nev", "Név", 300}}, {{.caption = "Név:", .column = "nev"}}, "nev", "nev", {}},
        {std::move(points),
         {{"nev", "Telephely", 0}},
         {{.caption = "Telephely:", .column = "nev"}},
         "nev",
         "pkod",
         "telephely_pkod",
         {}});
    // Converted to the base-class pointer every factory of the map returns.
    return std::unique_ptr<QWidget>(std::move(w));
  };
  using V = kit::forms::MasterPointsForm::Variant;
  // Ordered by name, so otherWindows_data lists the rows alphabetically.
  return {
      {"main window",
       [&dm] {
         // The main window gets every built window as its hooks, and a quit hook that does
         // nothing.
         return std::make_unique<session::TFormFomenu>(
             dm, session::TFormFomenu::Hooks{.windows = app::builtWindows(), .quit = [](int) {}});
       }},
      {"login",
       [&dm] { return std::make_unique<session::TFormConnect>(dm, session::Login::Mode::FirstLogin); }},
      {"switcher", [&dm] { return std::make_unique<session::TFormCsere>(dm); }},
      {"server failure", [] { return std::make_unique<session::TFormServerDown>(); }},
      {"read-me", [] { return std::unique_ptr<QWidget>(session::createReadMe()); }},
      {"about", [] { return std::unique_ptr<QWidget>(session::createAbout()); }},
      {"help", [] { return std::unique_ptr<QWidget>(session::createHelp(session::HelpTopic::program)); }},
      {"splash", [] { return std::make_unique<core::TFormLoad>(); }},
      {"preview",
       [] {
         // A one-page document: a report whose title band is 8 high and holds a single text
         // element, prepared before the preview gets it.
         kit::report::Document doc;
         doc.title = "Próba";
         kit::report::Report report;
         kit::report::Band title;
         title.height = 8;
         title.elements = {kit::report::make::text("Első oldal", {0, 0, 50, 6})};
         report.title = title;
         doc.reports.push_back(report);
         auto w = std::make_unique<kit::report::TfrmNetScapePreview>();
         w->setDocument(kit::report::prepare(doc), false);
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"activity picker", [&dm] { return std::make_unique<masterdata::TFormTeaor>(dm.ZConnection); }},
      {"occupation picker", [&dm] { return std::make_unique<masterdata::TFormFeor>(dm.ZConnection); }},
      {"signatory picker",
       [&dm] {
         auto w = std::make_unique<maintenance::TFormAlairas>(dm);
         // Each of these lists is opened in picking mode, the mode the domain windows open them
         // in.
         w->setPickingMode(true);
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"standards picker",
       [&dm] {
         auto w = std::make_unique<masterdata::TFormSzabvany>(dm);
         w->setPickingMode(true);
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"legislation picker",
       [&dm] {
         auto w = std::make_unique<masterdata::TFormJogszabaly>(dm);
         w->setPickingMode(true);
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"machine picker",
       [&dm] {
         auto w = std::make_unique<equipment::TFormGepek>(dm);
         w->setPickingMode(true);
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"main group picker",
       [&dm] {
         auto w = std::make_unique<equipment::TFormGepFocsoport>(dm);
         w->rollDown();  // the edit fields and commands of both lists too
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"template point picker", [&dm] { return std::make_unique<equipment::TFormGep_JKMinta_Pont>(dm); }},
      {"risk template point picker",
       [&dm] { return std::make_unique<risk::TFormKockazat_JKMinta_Pont>(dm); }},
      {"machine point picker of the risk templates",
       [&dm] { return std::make_unique<risk::TFormKockazat_JKMinta_GepPont>(dm); }},
      {"machine template converter", [&dm] { return std::make_unique<risk::TFormKockazat_GepKonvert>(dm); }},
      {"pick from list",
       [this, &dm] {
         // The dataset is made and opened before the window is built on it, and selector_ outlives
         // this lambda; both list and key field are nev.
         selectList_ = std::make_unique<Dataset>(dm.ZConnection);
         selectList_->setSql("select * from partner order by nev");
         selectList_->open();
         selector_.DialogCaption = "Partner választása";
         selector_.ListSource = selectList_.get();
         selector_.ListField = "nev";
         selector_.KeyField = "nev";
         return std::make_unique<kit::forms::TFormSelectData>(selector_);
       }},
      {"master and points 03", [=] { return masterPoints(V::Sablon03); }},
      {"master and points 04", [=] { return masterPoints(V::Sablon04); }},
      {"master and points 07", [=] { return masterPoints(V::Sablon7); }},
      {"list with pages 05",
       [&dm] {
         auto w = std::make_unique<kit::forms::TFormSablon05>();
         w->setObjectName("TFormSablon05");
         auto list = std::make_unique<Dataset>(dm.ZConnection);
         list->setSql("select *\nfrom partner\norder by nev");
         w->setup(std::move(list), {{"nev", "Név", 0}}, {{.caption = "Név:", .column = "nev"}}, "nev");
         w->addPage("Értékelés <F9>", new QListWidget);  // a list on a later page: named by its page
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"exchange 06",
       [&dm] {
         auto w = std::make_unique<kit::forms::TFormSablon06>();
         w->setObjectName("TFormSablon06");
         auto list = std::make_unique<Dataset>(dm.ZConnection);
         list->setSql("select *\nfrom partner\norder by nev");
         w->setup(std::move(list), {{"nev", "Név", 0}});
         w->setWindowTitle("Partnerek exportálása");  // the list follows a title set afterwards
         return std::unique_ptr<QWidget>(std::move(w));
       }},
  };
}

void TestAccessibility::otherWindows_data() {
  QTest::addColumn<QString>("window");
  // Only the names are used here; no window is built until otherWindows calls the factory.
  for (const auto& window : windowFactories()) QTest::newRow(qPrintable(window.first)) << window.first;
}

void TestAccessibility::otherWindows() {
  QFETCH(QString, window);
  RecordingMessages messages;
  // The map is built again and the factory of this row's name is called; the name comes from the
  // same map, so at() finds it.
  std::unique_ptr<QWidget> w = windowFactories().at(window)();
  // The main window's first showing runs the login, and closing it ends the session: it is
  // walked as built.
  const bool mainWindow = qobject_cast<session::TFormFomenu*>(w.get());
  if (!mainWindow) w->show();
  // The count must be positive, so a window that failed to build its controls cannot pass with no
  // faults.
  QVERIFY(controlCount(w.get()) > 0);
  const QStringList found = faults(w.get());
  // Closed before the assertion, so a failing row still closes its window.
  if (!mainWindow) w->close();
  QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join('\n')));
}

// The names the field template gives, and the names in its messages.
void TestAccessibility::fieldNames_data() {
  QTest::addColumn<FieldSpec>("field");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("buttonName");
  QTest::addColumn<QString>("formatHint");
  using P = FieldSpec::AddressPart;
  // The leading space and the colon are dropped from the name, and the picker button is named
  // after it.
  QTest::newRow("caption") << FieldSpec{.caption = " Felvétel dátuma:", .column = "nyilvantartas_datum"}
                           << "Felvétel dátuma"
                           << "Felvétel dátuma"
                           << "Felvétel dátuma kiválasztása"
                           << "";
  // displayLabel changes only the name used in messages; the spoken name still comes from the
  // caption.
  QTest::newRow("message label of its own")
      << FieldSpec{.caption = "Név:", .column = "nev", .displayLabel = "tulajdonos neve"} << "Név"
      << "tulajdonos neve"
      << "Név kiválasztása"
      << "";
  // The bracketed pattern leaves the name and becomes the format hint.
  QTest::newRow("format hint") << FieldSpec{.caption = "Telefon (xx)xxx-xx-xx:", .column = "telefon"}
                               << "Telefon"
                               << "Telefon"
                               << "Telefon kiválasztása"
                               << "(xx)xxx-xx-xx";
  // A number in square brackets stays part of the name.
  QTest::newRow("a number is no format hint")
      << FieldSpec{.caption = "Létszám kategória [3]:", .column = "letszamkategoria"}
      << "Létszám kategória [3]"
      << "Létszám kategória [3]"
      << "Létszám kategória [3] kiválasztása"
      << "";
  // An address part has a fixed name of its own, whatever the caption beside it ("Címe:").
  QTest::newRow("postal code under the address caption")
      << FieldSpec{.caption = "Címe:", .column = "isz", .address = P::PostalCode} << "Irányítószám"
      << "Irányítószám"
      << "Irányítószám kiválasztása"
      << "";
  QTest::newRow("town") << FieldSpec{.caption = "", .column = "telepules", .address = P::Town} << "Település"
                        << "Település"
                        << "Település kiválasztása"
                        << "";
  QTest::newRow("street") << FieldSpec{.caption = "", .column = "cim", .address = P::Street}
                          << "Utca, házszám"
                          << "Utca, házszám"
                          << "Utca, házszám kiválasztása"
                          << "";
  // addressOf puts the owner in front, with the part in its possessive form.
  QTest::newRow("doctor's postal code") << FieldSpec{.caption = "Címe:",
                                                     .column = "orvos_isz",
                                                     .address = P::PostalCode,
                                                     .addressOf = "Üzemorvos"}
                                        << "Üzemorvos irányítószáma"
                                        << "Üzemorvos irányítószáma"
                                        << "Üzemorvos irányítószáma kiválasztása"
                                        << "";
  QTest::newRow("doctor's street") << FieldSpec{.caption = "",
                                                .column = "orvos_cim",
                                                .address = P::Street,
                                                .addressOf = "Üzemorvos"}
                                   << "Üzemorvos utcája, házszáma"
                                   << "Üzemorvos utcája, házszáma"
                                   << "Üzemorvos utcája, házszáma kiválasztása"
                                   << "";
  // A button with a caption of its own is named "field: caption" instead of "field kiválasztása".
  QTest::newRow("captioned button")
      << FieldSpec{.caption = "Munkv. okt.:", .column = "datum_moktdat", .buttonCaption = "Módosítás"}
      << "Munkv. okt."
      << "Munkv. okt."
      << "Munkv. okt.: Módosítás"
      << "";
}

void TestAccessibility::fieldNames() {
  QFETCH(FieldSpec, field);
  QFETCH(QString, name);
  QFETCH(QString, label);
  QFETCH(QString, buttonName);
  QFETCH(QString, formatHint);
  QCOMPARE(field.name(), name);
  QCOMPARE(field.label(), label);
  QCOMPARE(field.buttonName(), buttonName);
  QCOMPARE(field.formatHint(), formatHint);
  // The key hint at the end of a caption is dropped; this check does not depend on the row.
  QCOMPARE(kit::forms::captionName("Telephely adatai <F9>"), QString("Telephely adatai"));
}

// The unlabelled parts of the addresses and the buttons beside fields in the partner window.
void TestAccessibility::partnerAddressAndButtons_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("buttonName");
  QTest::addColumn<QString>("description");
  // The three address parts of the partner, site and contact lists: nine rows, none with a button.
  for (const char* list : {"partner", "site", "contact"}) {
    QTest::addRow("%s postal code", list) << list << "isz"
                                          << "Irányítószám"
                                          << ""
                                          << "";
    QTest::addRow("%s town", list) << list << "telepules"
                                   << "Település"
                                   << ""
                                   << "";
    QTest::addRow("%s street", list) << list << "cim"
                                     << "Utca, házszám"
                                     << ""
                                     << "";
  }
  // Only the partner and site lists carry the doctor's address: six rows more.
  for (const char* list : {"partner", "site"}) {
    QTest::addRow("%s doctor's postal code", list) << list << "orvos_isz"
                                                   << "Üzemorvos irányítószáma"
                                                   << ""
                                                   << "";
    QTest::addRow("%s doctor's town", list) << list << "orvos_telepules"
                                            << "Üzemorvos települése"
                                            << ""
                                            << "";
    QTest::addRow("%s doctor's street", list) << list << "orvos_cim"
                                              << "Üzemorvos utcája, házszáma"
                                              << ""
                                              << "";
  }
  QTest::newRow("partner activity") << "partner"
                                    << "teaor"
                                    << "Fő TEAOR"
                                    << "Fő TEAOR kiválasztása"
                                    << "";
  QTest::newRow("site activity") << "site"
                                 << "teaor"
                                 << "Helyi TEAOR"
                                 << "Helyi TEAOR kiválasztása"
                                 << "";
  QTest::newRow("site training date") << "site"
                                      << "datum_moktdat"
                                      << "Munkv. okt."
                                      << "Munkv. okt.: Módosítás"
                                      << "";
  // The phone's format is given to the reader as its description, not in its name.
  QTest::newRow("partner phone") << "partner"
                                 << "telefon"
                                 << "Telefon"
                                 << ""
                                 << "Formátum: (xx)xxx-xx-xx";
}

void TestAccessibility::partnerAddressAndButtons() {
  QFETCH(QString, list);
  QFETCH(QString, column);
  QFETCH(QString, name);
  QFETCH(QString, buttonName);
  QFETCH(QString, description);
  RecordingMessages messages;
  // Built but not shown; the names are set when the panels are made.
  masterdata::TFormPartner w(*dm_);
  kit::forms::ListPanel& panel = list == "partner" ? w.partners() : list == "site" ? w.sites() : w.contacts();
  QWidget* control = panel.PanelAlap->control(column);
  QVERIFY(control);
  QCOMPARE(spokenName(control), name);
  QCOMPARE(control->accessibleDescription(), description);
  QPushButton* button = panel.PanelAlap->button(column);
  // A field with no button must expect an empty name.
  QCOMPARE(button ? spokenName(button) : QString(), buttonName);
}

void TestAccessibility::requiredAddressPartIsNamedInItsMessage() {
  RecordingMessages messages;
  masterdata::TFormPartner w(*dm_);
  w.show();
  kit::forms::ListPanel& partners = w.partners();
  partners.commandNew();
  Dataset& p = partners.query();
  p.setValue("nev", "Gamma Bt.");
  // Each failed save names the first empty address part, in the order postal code, town, street.
  QVERIFY(!partners.commandPost());
  QCOMPARE(messages.texts().last(), QString("A(z) Irányítószám nem maradhat üresen!"));
  p.setValue("isz", "0001");  // no town of that code
  QVERIFY(!partners.commandPost());
  QCOMPARE(messages.texts().last(), QString("A(z) Település nem maradhat üresen!"));
  p.setValue("telepules", "Sehol");
  QVERIFY(!partners.commandPost());
  QCOMPARE(messages.texts().last(), QString("A(z) Utca, házszám nem maradhat üresen!"));
  // The new row is cancelled, so later tests still see the single seeded partner.
  partners.commandCancel();
}

void TestAccessibility::ownerWindowSpeaksItsCaptions() {
  RecordingMessages messages;
  session::TFormTulajdonos w(*dm_);
  // The owner's address field is named "Cím", not an address part name.
  const QList<std::pair<const char*, const char*>> expected{
      {"nev", "Név"},         {"isz", "Irányítószám"}, {"telepules", "Település"},
      {"cim", "Cím"},         {"telefon", "Telefon"},  {"fax", "Fax"},
      {"adoszam", "Adószám"}, {"email", "Email"},      {"kapcsolat", "Kapcsolattartó"}};
  for (const auto& [column, caption] : expected) {
    QWidget* control = w.PanelAlap->control(column);
    QVERIFY2(control, column);
    QCOMPARE(spokenName(control), QString(caption));
  }
  // The messages keep naming whose name and which number is missing.
  w.show();
  w.owner().edit();
  w.owner().setValue("nev", "");
  QVERIFY(!w.save());
  // The message uses the field's display label ("tulajdonos neve") and not its caption "Név".
  QCOMPARE(messages.texts().last(), QString("A(z) tulajdonos neve nem maradhat üresen!"));
  // The owner row is restored, so later tests see its name unchanged.
  w.owner().cancel();
}

namespace {

// The relative luminance of a colour, as contrast ratios are reckoned for readable text.
double luminance(const QColor& c) {
  // Each sRGB channel from 0 to 1 is linearised, and the three are weighted by how bright the eye
  // sees them; white gives 1, black 0.
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour always goes on top, so the argument order does not matter; black on white
  // gives (1 + 0.05) / (0 + 0.05) = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The field of the row a data-bound control shows.
kit::ui::FieldBinding* bindingOf(QWidget* control) {
  // The data-bound control kinds in turn; any other control has no binding and is reported as "not
  // bound".
  if (auto* edit = qobject_cast<kit::ui::DBEdit*>(control)) return &edit->binding();
  if (auto* date = qobject_cast<kit::ui::DBDateEdit*>(control)) return &date->binding();
  if (auto* memo = qobject_cast<kit::ui::DBMemo*>(control)) return &memo->binding();
  if (auto* combo = qobject_cast<kit::ui::DBComboBox*>(control)) return &combo->binding();
  if (auto* check = qobject_cast<kit::ui::DBCheckBox*>(control)) return &check->binding();
  return nullptr;
}

QString shownValue(QWidget* control) {
  if (auto* line = qobject_cast<QLineEdit*>(control)) return line->displayText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  // A check box is shown as "1" or "0", so typing a space that toggled it would count as a change.
  if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? "1" : "0";
  // Other controls show an empty string, so their shown text never differs after typing.
  return {};
}

}  // namespace

// The values a window only shows (dates of the record, the machine of an order, the substance
// of an estimate) can be read: drawn in a readable text colour on their background, not greyed
// out as disabled, and reached by a screen reader; typing into them changes nothing.
void TestAccessibility::readOnlyFieldsCanBeRead_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QStringList>("columns");  // the read-only fields the window must have
  QTest::newRow("chemical catalogue") << "ActionVegyianyag" << QStringList{"c_date", "m_date"};
  QTest::newRow("chemical estimate") << "ActionVegyiKockazat" << QStringList{"nev", "vezeto", "vezetomegsz"};
  QTest::newRow("risk analysis") << "ActionKockazat_Elemzes"
                                 << QStringList{"nev", "cas", "eu", "jel", "rmondat", "smondat", "minta_nev"};
  QTest::newRow("partner") << "ActionPartner" << QStringList{"datum_moktdat"};
  QTest::newRow("commissioning order")
      << "ActionGep_Uzembehelyezes"
      << QStringList{"gepnev", "gyartszam", "leltsz", "tisz", "ttelepules", "tcim"};
  QTest::newRow("inspection template") << "ActionGep_Minta" << QStringList{"c_date", "m_date", "jogszabnev"};
  QTest::newRow("inspection protocol")
      << "ActionGep_Jegyzokonyv" << QStringList{"gepnev",     "gepfocsop",   "tipus",  "fajta",   "sorszam",
                                                "jogszabnev", "jogszabpont", "vizsgm", "cimkenev"};
  QTest::newRow("machine register") << "ActionGepek" << QStringList{"idoszerk", "idofov", "idobizt"};
}

void TestAccessibility::readOnlyFieldsCanBeRead() {
  QFETCH(QString, action);
  QFETCH(QStringList, columns);
  // A substance of the catalogue with the dates of its record, shown in the date colour.
  dm_->ZConnection.exec(
      "insert into fixdata_vegyianyag (nev, c_date, m_date) select 'Aceton', date '2020-01-02', date "
      "'2021-03-04' "
      "where not exists (select 1 from fixdata_vegyianyag)");
  QStringList found, faults;
  QVERIFY2(inspectWindowOf(
               *dm_, action,
               [&](QDialog* window) {
                 for (auto* panel : window->findChildren<kit::forms::EditPanel*>()) {
                   for (const FieldSpec& field : panel->fields()) {
                     // Only the fields the panel declares read-only are checked; the rest of the
                     // window is not.
                     if (!field.readOnly) continue;
                     QWidget* control = panel->control(field.column);
                     const QString where = field.column + ": ";
                     // Recorded before any check, so the required-columns check below does not
                     // depend on the faults found.
                     found << field.column;
                     if (!control->isEnabled()) faults << where + "disabled";
                     const QPalette p = control->palette();
                     // A check box is drawn on the window background with window text, other
                     // fields on the base colour with text.
                     const QPalette::ColorRole back =
                         qobject_cast<QCheckBox*>(control) ? QPalette::Window : QPalette::Base;
                     const QPalette::ColorRole text =
                         qobject_cast<QCheckBox*>(control) ? QPalette::WindowText : QPalette::Text;
                     // The colours the control is drawn in: a disabled one is greyed out.
                     const QPalette::ColorGroup drawn =
                         control->isEnabled() ? QPalette::Active : QPalette::Disabled;
                     const double ratio = contrast(p.color(drawn, text), p.color(drawn, back));
                     // 4.5 to 1 is the usual minimum contrast for readable normal-sized text.
                     if (ratio < 4.5) faults << where + QStringLiteral("contrast %1").arg(ratio, 0, 'f', 2);
                     if (spokenName(control).isEmpty()) faults << where + "no name";
                     // A date that holds a value must show the date colour as its base.
                     if (auto* date = qobject_cast<kit::ui::DBDateEdit*>(control);
                         date && date->isFilled() && p.color(QPalette::Base) != kit::ui::filledDateColor())
                       faults << where + "filled date without the date colour";
                     kit::ui::FieldBinding* binding = bindingOf(control);
                     if (!binding) {
                       faults << where + "not bound";
                       // Without a binding the typing checks have nothing to compare, so this
                       // field stops here.
                       continue;
                     }
                     // The dataset state, the bound value and the shown text before typing, which
                     // the keys below must leave alone.
                     const auto state = binding->dataset().state();
                     const QVariant value = binding->value();
                     const QString shown = shownValue(control);
                     control->setFocus();
                     // Digits, a space and letters, then a deletion each way and a space again,
                     // which also covers toggling a check box.
                     typeText(control, "12 ab");
                     QTest::keyClick(control, Qt::Key_Backspace);
                     QTest::keyClick(control, Qt::Key_Delete);
                     QTest::keyClick(control, Qt::Key_Space);
                     if (binding->dataset().state() != state)
                       faults << where + "typing put the row into editing";
                     if (binding->value() != value) faults << where + "typing changed the value";
                     if (shownValue(control) != shown) faults << where + "typing changed what is shown";
                   }
                 }
               }),
           "no window opened");
  // Each listed column must be among the read-only fields of one of the window's edit panels.
  for (const QString& column : columns)
    QVERIFY2(found.contains(column), qPrintable(column + " is not a read-only field of the window"));
  QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
