/*
 * Gives the employee window its fixed choice lists and the statements that change or place an
 * employee. Each list is a function-local static, built on the first call and returned by
 * reference for the rest of the run. copyEmployee copies a row with one insert…select:
 * copiedEmployeeColumns removes the columns the statement fills itself, and the rest are
 * double-quoted and repeated in the select. addJob checks for a duplicate and inserts in one
 * statement. employeesBefore counts in the same name-then-key order that the employee list is
 * sorted by. Every value is passed as a bound parameter.
 */
#include "EmployeeRules.h"

#include <QSet>

#include "kit/data/Connection.h"
#include "kit/data/DbError.h"

namespace masterdata {

namespace {

// Doubles each embedded quote, so a"b becomes "a""b" and stays a single identifier.
QString quotedName(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

// Built on the first call only; the item texts are what a row stores, so changing one leaves the
// rows that hold the old text unmatched.
const EmploymentCodes& employmentCodes2013() {
  static const EmploymentCodes codes{
      {QStringLiteral("0 - Ismeretlen állampolgáságú"), QStringLiteral("1 - Magyar állampolgár (belföldi)"),
       QStringLiteral("2 - Nem belföldi, de EU-tagállamból való"),
       QStringLiteral("3 - Nem belföldi, és EU-tagállamon kívüli")},
      {QStringLiteral("0 - Ismeretlen"), QStringLiteral("1 - Önfoglalkoztató"),
       QStringLiteral("3 - Munkavállaló (vezető is)"), QStringLiteral("4 - Családi dolgozó"),
       QStringLiteral("5 - Tanuló"), QStringLiteral("9 - Egyéb")},
      {QStringLiteral("0 - Nem meghatározott"), QStringLiteral("1 - Határozatlan időtartamra létrejött"),
       QStringLiteral("2 - Határozott időtartamra létrejött")},
      {QStringLiteral("0 - Nem meghatározott"), QStringLiteral("1 - Teljes munkaidős"),
       QStringLiteral("2 - Részmunkaidős")},
  };
  return codes;
}

// Differs from the 2013 set: citizenship has a fifth item ("9 - …"), and the nature, relation and
// working-time codes are other lists.
const EmploymentCodes& employmentCodesEarlier() {
  static const EmploymentCodes codes{
      {QStringLiteral("0 - Ismeretlen állampolgáságú"), QStringLiteral("1 - Magyar állampolgár (belföldi)"),
       QStringLiteral("2 - Nem belföldi, de EU-tagállamból való"),
       QStringLiteral("3 - Nem belföldi, és EU-tagállamon kívüli"),
       QStringLiteral("9 - Egyéb (pl.: kettős állampolgárság)")},
      {QStringLiteral("0 - Ismeretlen"), QStringLiteral("1 - Munkavállaló (vezető is)"),
       QStringLiteral("2 - Tanuló"), QStringLiteral("9 - Egyéb")},
      {QStringLiteral("1 - Határozatlan, határozott időtartamra létrejött"),
       QStringLiteral("2 - Idénymunka jellegű")},
      {QStringLiteral("1 - Teljes munkaidő"), QStringLiteral("2 - Részmunkaidő")},
  };
  return codes;
}

const QStringList& legalRelations() {
  // The lambda runs once, on the first call, to build the numbered list.
  static const QStringList items = [] {
    const char* const texts[] = {
        "Munkaviszony",
        "Közfoglalkoztatási jogviszony",
        "Kormányzati szolgálati jogviszony",
        "Állami szolgálati jogviszony",
        "Közszolgálati jogviszony",
        "Közalkalmazotti jogviszony",
        "Bíró szolgálati jogviszony",
        "Igazságügyi alkalmazottak szolgálati jogviszonya",
        "Ügyészségi szolgálati jogviszony",
        "Rendvédelmi és katonai feladatokat ellátó szervek hivatásos állományának szolgálati jogviszonya",
        "Szövetkezeti tagság esetén a munkaviszony jellegű jogviszony",
        "Szakképző iskolákban a tanulói jogviszony keretében a szakmai képzési követelmények teljesülése "
        "során végzett munka",
        "Tanulószerződés alapján végzett munka",
        "Hallgatói jogviszonyban a gyakorlati képzés során végzett munka",
        "Elítéltként vagy egyéb jogcímen fogvatartottként végzett munka",
        "Szabálysértési eljárás során alkalmazott közérdekű munka",
        "Büntetőügyben kiszabott közérdekű munka",
        "Közérdekű önkéntes tevékenység",
        "Munkáltató által szervezett (kezdeményezett, irányított vagy jóváhagyott) társadalmi munka",
        "Távmunkavégzés",
        "Bedolgozói munkaviszony",
        "Egyszerűsített foglalkoztatásra vagy alkalmi munkára irányuló munkaviszony",
        "Köztulajdonban álló munkáltatóval fennálló munkaviszony",
        "Munkaerő-kölcsönzés keretében végzett munka",
        "Szociális szövetkezetben tagi munkavégzési jogviszony",
        "Iskolaszövetkezetben külső szolgáltatás teljesítésére irányuló megállapodás alapján történő "
        "személyes közreműködés",
    };
    QStringList list;
    int number = 0;
    for (const char* text : texts)
      list << QStringLiteral("%1 - %2\t").arg(++number, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(text));
    return list;
  }();
  return items;
}

const QStringList& sexes() {
  static const QStringList items{QStringLiteral("Férfi"), QStringLiteral("Nő"), QStringLiteral("Ismeretlen")};
  return items;
}

const QStringList& employmentStatuses() {
  static const QStringList items{QStringLiteral("Munkában"), QStringLiteral("Kilépett")};
  return items;
}

const QStringList& examinationPeriods() {
  static const QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4")};
  return items;
}

const QStringList& healthClasses() {
  static const QStringList items{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("D")};
  return items;
}

// ---------------------------------------------------------------- copy

QStringList copiedEmployeeColumns(const QStringList& columns) {
  // The names are held in lower case because each incoming column is lowered before the lookup.
  static const QSet<QString> left = {
      QStringLiteral("dolgozo_kod"),    QStringLiteral("dolgozo_pkod"),   QStringLiteral("dolgozo_tkod"),
      QStringLiteral("statusz"),        QStringLiteral("datum_belepdat"), QStringLiteral("datum_kilepdat"),
      QStringLiteral("foglaljell2017"), QStringLiteral("c_userid"),       QStringLiteral("c_date"),
      QStringLiteral("c_time"),         QStringLiteral("m_userid"),       QStringLiteral("m_date"),
      QStringLiteral("m_time"),
  };
  QStringList copied;
  for (const QString& column : columns)
    if (!left.contains(column.toLower())) copied << column.toLower();
  return copied;
}

int copyEmployee(kit::data::Connection& connection, const QStringList& columns, const QVariant& source,
                 const QVariant& partner, const QVariant& site, const core::AuditStamp& stamp) {
  QStringList names;
  // Quoting keeps a column literal even when it is a reserved word.
  for (const QString& column : copiedEmployeeColumns(columns)) names << quotedName(column);
  const QString copied = names.join(QLatin1Char(','));
  // %1 adds a comma only when there are copied columns. With "nev" and "taj" the statement reads:
  // insert … (…, c_time,"nev","taj") select $2,…,$6,"nev","taj" from dolgozo where dolgozo_kod =
  // $1. With none, nothing follows c_time.
  const QString sql =
      QStringLiteral(
          "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, c_userid, c_date, c_time%1%2) "
          "select $2, $3, $4, $5, $6%1%2 from dolgozo where dolgozo_kod = $1 returning dolgozo_kod")
          .arg(copied.isEmpty() ? QString() : QStringLiteral(","), copied);
  const kit::data::Result result =
      connection.exec(sql, {source, partner, site, stamp.user, stamp.now.date(), stamp.time()});
  // The select yields no row when the source key no longer exists, so nothing was inserted.
  if (result.rowCount() == 0)
    throw kit::data::DbError(
        QStringLiteral("A másolandó dolgozót időközben törölték az adatbázisból. Frissítse a listát!"));
  return result.value(0, QStringLiteral("dolgozo_kod")).toInt();
}

// ---------------------------------------------------------------- jobs

bool isOccupationCode(const QString& code) {
  // Trims first, so " 1234 " qualifies; only the character count is tested.
  return code.trimmed().size() == 4;
}

JobAdded addJob(kit::data::Connection& connection, const QVariant& employee, const QString& code,
                const QString& title, const core::AuditStamp& stamp) {
  const QString feor = code.trimmed();
  // addJob repeats the test itself and sends nothing for a code that is not an occupation.
  if (feor.size() != 4) return JobAdded::NotAnOccupation;
  // The not exists guard makes the check and the insert one statement. upper() on both sides
  // treats "ab12" and "AB12" as the same job, and left() cuts the title to 150 characters.
  const kit::data::Result result = connection.exec(
      QStringLiteral(
          "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas, c_userid, c_date, c_time) "
          "select $1::integer, $2::text, left($3::text, 150), $4::text, $5::date, $6::text where not exists "
          "(select 1 from dolgozo_feor where dolgozo_feor_dkod = $1::integer and upper(feor) = "
          "upper($2::text))"),
      {employee, feor, title, stamp.user, stamp.now.date(), stamp.time()});
  // No row is affected when the guard found the job already present.
  return result.affectedRows() > 0 ? JobAdded::Added : JobAdded::AlreadyThere;
}

// ---------------------------------------------------------------- delete

QString employeeReferencedMessage(const QString& table) {
  return QStringLiteral("Tartoznak még adatok a Dolgozóhoz!\n\nA ") + table +
         QStringLiteral(" táblában vannak adatok!");
}

// ---------------------------------------------------------------- the list

int employeesBefore(kit::data::Connection& connection, const QVariant& partner, const QVariant& site,
                    const QVariant& name, const QVariant& key) {
  // The list is ordered by name, then key; rows without a name come last, as the server
  // orders them.
  const kit::data::Result result = connection.exec(
      QStringLiteral(
          "select count(*) as darab from dolgozo where dolgozo_pkod = $1 and dolgozo_tkod = $2 and "
          "(case when $3::text is null then nev is not null or dolgozo_kod < $4 "
          "else nev < $3 or (nev = $3 and dolgozo_kod < $4) end)"),
      {partner, site, name.isNull() ? QVariant() : name, key});
  // For a site with the named rows "Ács" and "Bodó" and nameless rows keyed 5 and 7, the nameless
  // row 7 counts 2 + 1 = 3, its index from 0.
  return result.value(0, QStringLiteral("darab")).toInt();
}

}  // namespace masterdata
