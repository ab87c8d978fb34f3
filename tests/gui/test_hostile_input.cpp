#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "kit/forms/PageSwitcher.h"
#include "kit/text/TextHelpers.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "maintenance/TFormAlairas.h"
#include "masterdata/TFormPartner.h"
#include "support/RecordingMessages.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using maintenance::TFormAlairas;
using masterdata::TFormPartner;

namespace {

// The kinds of field a person types into.
enum class Kind { Edit, Name, Masked, Memo, EditableCombo, FixedCombo, Date, Check };

// How a case's text reaches the field: key by key on a Hungarian keyboard, or pasted from
// another program.
enum class Entry { Typed, Pasted };

// Texts that depend on the column's length: an emoji across its last character, or emoji
// only, one more than the column holds (each emoji is two UTF-16 units but one character).
enum class Shape { AsWritten, EmojiAcrossTheEnd, EmojiBeyondTheEnd };

struct HostileText {
  const char* tag;
  QString text;
  Entry entry;
  Shape shape = Shape::AsWritten;
};

const std::vector<HostileText>& hostileTexts() {
  static const std::vector<HostileText> texts = {
      {"quotes", QStringLiteral("O'Brien \"Mérnök\" Kft."), Entry::Typed},
      {"backslashes", QStringLiteral("C:\\Temp\\új\\"), Entry::Typed},
      {"SQL", QStringLiteral("'; drop table partner; --"), Entry::Typed},
      {"percent and underscore", QStringLiteral("100% _a_ %%"), Entry::Typed},
      {"Hungarian", QStringLiteral("Őrző Űrhajó ő ű"), Entry::Typed},
      {"tab and line breaks", QStringLiteral("Első\tsor\r\nmásodik\nharmadik\rnegyedik"), Entry::Pasted},
      {"bell, escape, U+0001", QStringLiteral("Csengő\a \x1b\x01 vége"), Entry::Pasted},
      {"10 000 characters", QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(435).left(10000),
       Entry::Pasted},
      {"emoji", QStringLiteral("Iroda 😀 Kft."), Entry::Pasted},
      {"CJK", QStringLiteral("漢字 Kft."), Entry::Pasted},
      {"Cyrillic", QStringLiteral("Иванов Иван"), Entry::Pasted},
      {"right-to-left mark and Arabic", QStringLiteral("\u200Fشركة\u200F Kft."), Entry::Pasted},
      {"combining accents", QStringLiteral("Cafe\u0301 Bt. e\u0301"), Entry::Pasted},
      {"non-breaking blank", QStringLiteral("Kft.\u00A0Bt."), Entry::Pasted},
      {"impossible date", QStringLiteral("2024.13.45."), Entry::Pasted},
      {"emoji across the column's end", {}, Entry::Pasted, Shape::EmojiAcrossTheEnd},
      {"emoji beyond the column's end", {}, Entry::Pasted, Shape::EmojiBeyondTheEnd},
  };
  return texts;
}

struct FieldUnderTest {
  const char* column;
  Kind kind;
};

// One row per field and text; check boxes and fixed lists take keys only.
void addRows(const std::vector<FieldUnderTest>& fields) {
  QTest::addColumn<QString>("column");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("written");
  QTest::addColumn<int>("entry");
  QTest::addColumn<int>("shape");
  for (const FieldUnderTest& field : fields)
    for (const HostileText& h : hostileTexts()) {
      const bool keysOnly = field.kind == Kind::Check || field.kind == Kind::FixedCombo;
      if (keysOnly && h.entry == Entry::Pasted) continue;
      QTest::addRow("%s: %s", field.column, h.tag)
          << QString(field.column) << int(field.kind) << h.text << int(h.entry) << int(h.shape);
    }
}

QString shaped(const QString& written, Shape shape, int columnLength) {
  const int n = columnLength > 0 ? columnLength : 100;
  switch (shape) {
    case Shape::AsWritten: break;
    case Shape::EmojiAcrossTheEnd: return QString(n - 1, QLatin1Char('x')) + QStringLiteral("😀😀");
    case Shape::EmojiBeyondTheEnd: return QStringLiteral("😀").repeated(n + 1);
  }
  return written;
}

// What a text field holds of what was entered: a memo keeps the lines (LF for any line end);
// a one-line field puts them on one line and takes as many characters as the column holds; a
// name is also trimmed and capitalised when it is left.
QString expectedText(Kind kind, const QString& text, int columnLength) {
  if (kind == Kind::Memo)
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
  QString line = kit::text::lineBreaksAsBlanks(text);
  if (columnLength > 0) line = kit::text::leftCharacters(line, columnLength);
  return kind == Kind::Name ? kit::text::trimmedCapitalisedWords(line) : line;
}

bool isTextKind(Kind kind) {
  return kind == Kind::Edit || kind == Kind::Name || kind == Kind::Memo || kind == Kind::EditableCombo;
}

// Keys go where the focus is, as they do for a person at the keyboard.
void typeAsUser(const QString& text) {
  for (QChar c : text) typeText(QApplication::focusWidget(), QString(c));
}

void pasteAsUser(const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

void pressOnFocus(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
}

// What a control shows, in the form the column stores it (null for an empty masked field or
// date, or a list without a choice).
QVariant shownValue(QWidget* control, Kind kind) {
  switch (kind) {
    case Kind::Memo: return qobject_cast<kit::ui::DBMemo*>(control)->text();
    case Kind::EditableCombo: return qobject_cast<QComboBox*>(control)->currentText();
    case Kind::FixedCombo: {
      const int index = qobject_cast<QComboBox*>(control)->currentIndex();
      return index < 0 ? QVariant() : QVariant(QString::number(index));
    }
    case Kind::Check: return qobject_cast<QCheckBox*>(control)->isChecked() ? "true" : "false";
    case Kind::Date: {
      const QDate date =
          QDate::fromString(qobject_cast<QLineEdit*>(control)->text(), QStringLiteral("yyyy.MM.dd."));
      return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
    }
    case Kind::Masked: {
      const QString text = qobject_cast<QLineEdit*>(control)->text();
      const bool empty = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
      return empty ? QVariant() : QVariant(text);
    }
    case Kind::Edit:
    case Kind::Name: return qobject_cast<QLineEdit*>(control)->text();
  }
  return {};
}

bool hasDigits(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// Hostile text typed and pasted into every kind of field of the partner and signatory windows
// and saved with F2, read back with a query of its own: the column holds exactly what the field
// took (cut to its length in characters, never half an emoji), or the window said why in
// Hungarian and kept the row in editing with what was typed; nothing is spliced into SQL and no
// other row changes. The search field finds "%" and "_" as they are written.
class TestHostileInput : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;

  kit::data::Result exec(const QString& sql, const QVariantList& params = {}) {
    return dm_->ZConnection.exec(sql, params);
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    return exec(sql, params).value(0, 0);
  }
  // A column as text, or an invalid QVariant for NULL or empty text (the same to the program).
  QVariant storedText(const QString& table, const QString& column, int key) {
    const QVariant v =
        value(QStringLiteral("select %1::text from %2 where %2_kod = $1").arg(column, table), {key});
    return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
  }
  // Every row of a table but one, as text: any change to another row shows.
  QString otherRows(const QString& table, int key) {
    return value(QStringLiteral(
                     "select string_agg(t::text, E'\\n' order by %1_kod) from %1 t where %1_kod <> $1")
                     .arg(table),
                 {key})
        .toString();
  }
  QString row(const QString& table, int key) {
    return value(QStringLiteral("select t::text from %1 t where %1_kod = $1").arg(table), {key}).toString();
  }
  void requireTableUntouched(const QString& table, int rows) {
    QVERIFY(value(QStringLiteral("select to_regclass('%1') is not null").arg(table)).toBool());
    QCOMPARE(value(QStringLiteral("select count(*) from %1").arg(table)).toInt(), rows);
  }
  int columnLength(Dataset& d, const QString& column) { return d.field(d.fieldIndex(column)).maxLength; }

  template <typename Window>
  std::unique_ptr<Window> open() {
    return shown(std::make_unique<Window>(*dm_));
  }

  // What a field holds once the text was entered: its value as the column stores it, and the
  // text it shows (masked fields and dates with their placeholders).
  struct Taken {
    QVariant value;
    QString display;
  };
  Taken enter(QWidget* control, Kind kind, const QString& text, Entry entry);
  void checkOutcome(Dataset& d, const QString& table, int key, QWidget* control, Kind kind,
                    const QString& text, const Taken& taken, const QString& rowBefore,
                    const RecordingMessages& messages);

 private slots:
  void initTestCase();
  void init();

  void partnerFields_data();
  void partnerFields();
  void signatoryFields_data();
  void signatoryFields();
  void searchFindsTheLiteralText_data();
  void searchFindsTheLiteralText();
};

void TestHostileInput::initTestCase() {
  REQUIRE_TEST_SERVER();
  module_.start();
  dm_ = module_.dm.get();
  for (const char* script : {"kaq_user.sql", "partner.sql", "telephely.sql", "partner_kapcsolat.sql",
                             "gep_munkaeszkoz.sql", "kockazat_ertekeles.sql", "fixdata_helyseg.sql",
                             "fixdata_teaor.sql", "tulajdonos.sql", "alairas.sql"})
    module_.runDeliveredScript(script);
  dm_->readCatalogue();
  exec(
      "insert into kaq_user (felhasznalo, jelszo, nev, superuser, u_alairas) values ('teszt', 'x', 'Teszt "
      "Elek', "
      "true, true)");
  dm_->currentUser = "teszt";
  dm_->settings.limitNum = 50;
  dm_->settings.limit = false;
}

void TestHostileInput::init() {
  exec("delete from partner_kapcsolat");
  exec("delete from telephely");
  exec("delete from partner");
  exec("delete from alairas");
  // The partner being edited (first in the list) and one beside it, each with its seat.
  exec(
      "insert into partner (nev, isz, telepules, cim, telefon, adoszam, orvos_pecsetszam, besorolas, "
      "letszamkategoria, nyilvantartas_datum, szerzodeses, feljegyzes) values "
      "('Alfa Kft.', '6720', 'Szeged', 'Fő u. 1.', '(62)123-45-67', '12345678-1-06', '12345', 'Kft.', '2', "
      "'2020-01-15', false, 'Régi feljegyzés'), "
      "('Béta Bt.', '6000', 'Kecskemét', 'Ipar u. 2.', '(76)111-22-33', '87654321-2-03', '54321', 'BT.', "
      "'1', "
      "'2021-02-16', true, 'Másik')");
  exec(
      "insert into telephely (telephely_pkod, nev, isz, telepules, cim) select partner_kod, nev, isz, "
      "telepules, "
      "cim from partner");
  exec("insert into alairas (nev, beosztas) values ('Alfa Anna', 'MV-1'), ('Béta Béla', 'MV-2')");
}

// Starts from the field as a person does (select all), enters the text and leaves a one-line
// field with Tab (a name is tidied then). Returns what the field took.
TestHostileInput::Taken TestHostileInput::enter(QWidget* control, Kind kind, const QString& text,
                                                Entry entry) {
  control->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  if (entry == Entry::Typed)
    typeAsUser(text);
  else
    pasteAsUser(text);
  // A blank typed into a drop-down opens its list: Enter takes the item chosen there.
  if (QApplication::activePopupWidget()) pressOnFocus(Qt::Key_Return);
  if (kind != Kind::Memo) pressOnFocus(Qt::Key_Tab);
  const auto* line = qobject_cast<QLineEdit*>(control);
  return {shownValue(control, kind), line ? line->displayText() : QString()};
}

void TestHostileInput::checkOutcome(Dataset& d, const QString& table, int key, QWidget* control, Kind kind,
                                    const QString& text, const Taken& taken, const QString& rowBefore,
                                    const RecordingMessages& messages) {
  const QString column = control->objectName();

  // Digits that make no date are refused with the reason, and the row keeps what was typed.
  if (kind == Kind::Date && hasDigits(taken.display) && !taken.value.isValid()) {
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().contains(QStringLiteral("„%1” nem érvényes dátum").arg(taken.display)),
             qPrintable(messages.texts().first()));
    QVERIFY(d.isEditing());
    QCOMPARE(qobject_cast<QLineEdit*>(control)->displayText(), taken.display);
    QCOMPARE(row(table, key), rowBefore);  // nothing half-written
    return;
  }

  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
  QVERIFY(!d.isEditing());
  if (isTextKind(kind)) QCOMPARE(taken.value.toString(), expectedText(kind, text, columnLength(d, column)));
  if (kind == Kind::Masked)
    QVERIFY2(std::all_of(taken.display.cbegin(), taken.display.cend(),
                         [](QChar c) { return c.isDigit() || QStringLiteral("()-_").contains(c); }),
             qPrintable(taken.display));
  // Emoji and CJK are stored as they are: the database is UTF8.
  QCOMPARE(storedText(table, column, key), taken.value.toString().isEmpty() ? QVariant() : taken.value);
  QCOMPARE(shownValue(control, kind), taken.value);  // the field shows what was saved
}

void TestHostileInput::partnerFields_data() {
  addRows({{"nev", Kind::Name},
           {"telepules", Kind::Edit},
           {"cim", Kind::Edit},
           {"orvos_pecsetszam", Kind::Edit},
           {"telefon", Kind::Masked},
           {"adoszam", Kind::Masked},
           {"feljegyzes", Kind::Memo},
           {"besorolas", Kind::EditableCombo},
           {"letszamkategoria", Kind::FixedCombo},
           {"nyilvantartas_datum", Kind::Date},
           {"szerzodeses", Kind::Check}});
}

void TestHostileInput::partnerFields() {
  QFETCH(QString, column);
  QFETCH(int, kind);
  QFETCH(QString, written);
  QFETCH(int, entry);
  QFETCH(int, shape);
  RecordingMessages messages;
  auto w = open<TFormPartner>();
  Dataset& p = w->partners().query();
  QCOMPARE(p.text("nev"), QString("Alfa Kft."));
  const int key = p.value("partner_kod").toInt();
  const QString others = otherRows("partner", key);
  const QString before = row("partner", key);
  const QString text = shaped(written, Shape(shape), columnLength(p, column));

  QWidget* control = nullptr;
  if (Kind(kind) == Kind::Memo) {
    // The notes are on a page of their own: a click into them and the typing starts.
    w->showPage(TFormPartner::PartnerNotes);
    control = qobject_cast<kit::forms::EditPanel*>(w->PageControl->page(TFormPartner::PartnerNotes))
                  ->control(column);
  } else {
    QTest::keyClick(w->partners().DBGrid, Qt::Key_Return);  // Enter in the list edits the partner
    control = w->partners().PanelAlap->control(column);
  }
  QVERIFY(control);
  const Taken taken = enter(control, Kind(kind), text, Entry(entry));
  pressOnFocus(Qt::Key_F2);

  checkOutcome(p, "partner", key, control, Kind(kind), text, taken, before, messages);
  requireTableUntouched("partner", 2);
  QCOMPARE(otherRows("partner", key), others);
}

void TestHostileInput::signatoryFields_data() {
  addRows({{"nev", Kind::Edit}, {"beosztas", Kind::Edit}});
}

void TestHostileInput::signatoryFields() {
  QFETCH(QString, column);
  QFETCH(int, kind);
  QFETCH(QString, written);
  QFETCH(int, entry);
  QFETCH(int, shape);
  RecordingMessages messages;
  auto w = open<TFormAlairas>();
  Dataset& a = w->query();
  QCOMPARE(a.text("nev"), QString("Alfa Anna"));
  const int key = a.value("alairas_kod").toInt();
  const QString others = otherRows("alairas", key);
  const QString before = row("alairas", key);
  const QString text = shaped(written, Shape(shape), columnLength(a, column));

  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QWidget* control = w->editPanel()->control(column);
  QVERIFY(control);
  const Taken taken = enter(control, Kind(kind), text, Entry(entry));
  pressOnFocus(Qt::Key_F2);

  checkOutcome(a, "alairas", key, control, Kind(kind), text, taken, before, messages);
  requireTableUntouched("alairas", 2);
  requireTableUntouched("partner", 2);
  QCOMPARE(otherRows("alairas", key), others);
}

// The search as you type finds the row that begins with the text as written: "%" and "_" are
// no wildcards, quotes and SQL are just text, and a text that begins no row leaves the list where
// it was. In the "C" order of the test database, a wildcard search would stop at a row before.
void TestHostileInput::searchFindsTheLiteralText_data() {
  QTest::addColumn<bool>("partners");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("typed");
  QTest::addColumn<QString>("found");
  struct Case {
    const char* tag;
    QString text;
    bool typed;
    QString found;  // empty: the list stays on its first row
  };
  const Case cases[] = {
      {"percent", "100%", true, "100% Kft"},
      {"underscore", "a_", true, "A_B Bt"},
      {"quote", "o'B", true, "O'Brien Kft"},
      {"backslash", "c:\\T", true, "C:\\Temp Kft"},
      {"Hungarian", "őrz", true, "Őrző Kft"},
      {"emoji", QStringLiteral("Iroda 😀"), false, QStringLiteral("Iroda 😀 Kft")},
      {"CJK", QStringLiteral("漢字"), false, QStringLiteral("漢字 Kft")},
      {"SQL", "'; drop table partner; --", false, ""},
      {"wildcards only", "%_%", false, ""},
      {"line break", "100%\r\n", false, "100% Kft"},
  };
  for (bool partners : {true, false})
    for (const Case& c : cases)
      QTest::addRow("%s: %s", partners ? "partners" : "signatories", c.tag)
          << partners << c.text << c.typed << c.found;
}

void TestHostileInput::searchFindsTheLiteralText() {
  QFETCH(bool, partners);
  QFETCH(QString, text);
  QFETCH(bool, typed);
  QFETCH(QString, found);
  const QString table = partners ? "partner" : "alairas";
  for (const char* name : {"100 Kft", "100% Kft", "A1B Bt", "A_B Bt", "O'Brien Kft", "C:\\Temp Kft",
                           "Iroda 😀 Kft", "漢字 Kft", "Őrző Kft"})
    exec(QStringLiteral("insert into %1 (nev) values ($1)").arg(table), {QString::fromUtf8(name)});
  const int rows = value(QStringLiteral("select count(*) from %1").arg(table)).toInt();

  RecordingMessages messages;
  std::unique_ptr<QWidget> window;
  kit::ui::DBGrid* grid = nullptr;
  QLineEdit* find = nullptr;
  Dataset* list = nullptr;
  if (partners) {
    auto w = open<TFormPartner>();
    grid = w->partners().DBGrid;
    find = w->partners().EditFind;
    list = &w->partners().query();
    window = std::move(w);
  } else {
    auto w = open<TFormAlairas>();
    grid = w->DBGrid;
    find = w->EditFind;
    list = &w->query();
    window = std::move(w);
  }
  const QString first = list->text("nev");
  grid->setFocus();
  typeText(grid, "Q");  // a letter typed into the list opens the search field; no name begins with it
  QCOMPARE(QApplication::focusWidget(), find);
  QTest::keyClick(find, Qt::Key_A, Qt::ControlModifier);
  if (typed)
    typeAsUser(text);
  else
    pasteAsUser(text);

  QCOMPARE(list->text("nev"), found.isEmpty() ? first : found);
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
  requireTableUntouched(table, rows);
}

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
