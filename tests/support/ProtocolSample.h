/*
 * Builds the input of the inspection protocol document. heading() and item() make ProtocolPoint
 * values from a dotted number, and row() wraps a map into one-row TableRows. Fixture holds the
 * protocol and machine columns, the points, the site, options, images and a description, all of
 * which the cases edit. print() turns the fixture into a PreparedDocument without changing it.
 */
#pragma once

#include <QDate>
#include <QImage>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "equipment/NextInspection.h"
#include "equipment/ProtocolDocument.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"

// An inspection protocol as its window hands it over to the printed document, for the tests of
// the document and the pictures of its pages.
namespace protocol_sample {

using namespace kit::report;
using namespace equipment;

inline ProtocolPoint heading(const QString& number, const QString& wording, bool printable = true) {
  ProtocolPoint p;
  p.focsop = number;
  // ertek is the number without its last part: "1.2" gives "1", and "1" gives empty text.
  p.ertek = number.section(QLatin1Char('.'), 0, -2);
  p.sorszam = number + QLatin1Char('.');
  p.cimkenev = wording;
  p.nyomtathato = printable;
  return p;
}

inline ProtocolPoint item(const QString& number, const QString& wording,
                          const QString& result = passedResult(), bool printable = true,
                          const QString& hiba = {}) {
  ProtocolPoint p;
  p.ertek = number.section(QLatin1Char('.'), 0, -2);
  // kozosp is the parent number followed by ".#". For "1.1" that is "1.#", and for "2" it is ".#".
  p.kozosp = p.ertek + QStringLiteral(".#");
  // sorszam gets a trailing dot, so "1.2" becomes "1.2.".
  p.sorszam = number + QLatin1Char('.');
  p.cimkenev = wording;
  // Every item gets the same legal reference and method of inspection.
  p.jogszab = QStringLiteral("szabvány");
  p.jogszabszam = QStringLiteral("MSZ 9721-1");
  p.jogszabnev = QStringLiteral("Emelőgépek biztonsági követelményei");
  p.jogszabpont = QStringLiteral("4.2.");
  p.vizsgm = QStringLiteral("Szemrevételezés");
  // The result defaults to passedResult(), and hiba defaults to empty text.
  p.ertekeles = result;
  p.nyomtathato = printable;
  p.hiba = hiba;
  return p;
}

// One row made of column names and values.
inline TableRows row(const QVariantMap& values) {
  return TableRows::oneRow(values);
}

// A protocol as the window hands it over; the cases change what they test.
struct Fixture {
  QVariantMap protocol{
      {"gep_jegyzokonyv_kod", 17},
      {"gepfocsop", "Daru"},
      {"gepnev", "Futódaru"},
      {"nev", "Futódaru éves vizsgálata"},
      {"tipus", periodicSafetyInspection()},
      {"fajta", "Veszélyes gép felülvizsgálata"},
      {"kelthely", "Szeged"},
      {"datum_keltido", QDate(2013, 5, 7)},
      {"datum_vizsgkezdete", QDate(2013, 5, 2)},
      {"datum_vizsgvege", QDate(2013, 5, 3)},
      {"datum_mviuzem", QDate(2010, 1, 20)},
      {"korulmenyei", "üzemi"},
      {"uzmkorulm", "működés közben"},
      {"megjegyzes", "A futópálya kopását fél év múlva ellenőrizni kell."},
      {"vizsgvegezte", "Kovács Péter"},
      {"beosztas", "MV-123/2010"},
      {"dok_adatok", true},
      {"dok_leiras", false},
      {"dok_kezelesi", true},
      {"dok_uzembehelyez", false},
      {"dok_karbantartas", false},
      {"dok_minoseg", false},
      {"dok_hatosag", false},
      {"dok_megfelel", true},
      {"erintesvedelem", "ÉV-55"},
      {"mh_nyilvszam", "NY-9"},
      {"mh_lapszam", "12"},
      {"mh_peldany", "3"},
      {"mh_aktpeldany", " 2 "},
      {"mh_itsz", "IT-4"},
      {"mh_ugyintezo", "Nagy Anna"},
      {"mh_kapjak", "1. pld. üzemeltető, 2. pld. irattár"},
  };
  QVariantMap machine{
      {"nev", "Futódaru"},
      {"tipus", "FD-5"},
      {"gyartasiszam", "GY-2019-77"},
      {"gyarto_neve", "Darugyár Zrt."},
      {"gyarttasev", "2019"},
      {"leltariszam", "L-0042"},
      {"mintansz", "MT-17"},
      {"megtansz", "MG-9"},
      {"teherbiras", "5 t"},
      {"uzmcsop", "3"},
      {"telepiteshelye", "Szerelőcsarnok"},
      {"technleir", "Anyagmozgatás a szerelőcsarnokban."},
      {"foreszei", "Híd, futómacska, emelőmű"},
      {"fomuszadat", "Fesztáv: 12 m"},
      {"karbantartas", "Negyedévente"},
      {"felepitmeny_nev", QVariant()},
      {"felepitmeny_tipszam", QVariant()},
      {"felepitmeny_gyszam", QVariant()},
  };
  // One heading with two items under it, then item "2", which has no heading.
  std::vector<ProtocolPoint> points{
      heading("1", "Emelőszerkezet"),
      item("1.1", "A fék működése megfelelő"),
      item("1.2", "A végálláskapcsolók működnek"),
      item("2", "A kezelési utasítás a helyszínen van"),
  };
  ProtocolSite site{"6720", "Szeged", "Kárász u. 5.", "Dr. Orvos Ottó"};
  ProtocolPrintOptions options;
  QString partnerName = "Gépipari Kft.";
  // The description is set by the constructor, and the shared pointer lets a case swap or clear
  // it.
  std::shared_ptr<QTextDocument> description;
  QString descriptionError;
  // The photo and stamp are null images unless a case sets them.
  QImage photo;
  QImage stamp;

  Fixture() {
    description = std::make_shared<QTextDocument>();
    description->setPlainText("A vizsgálat menete: terhelési próba, fékpróba.");
  }

  PreparedDocument print() const {
    // input keeps only the addresses of these locals, so prepare() has to run within this call, as
    // it does.
    TableRows protocolRows = row(protocol);
    TableRows machineRows = row(machine);
    ProtocolPrintInput input;
    input.protocol = &protocolRows;
    input.machine = &machineRows;
    input.points = points;
    input.site = site;
    // The owner data is fixed here rather than in a field, so cases cannot change it.
    input.owner = {"Munkavédelmi Iroda Kft.", "6720",         "Szeged", "Kárász u. 5.",
                   "(62)123-45-67",           "12345678-2-06"};
    input.partnerName = partnerName;
    input.options = options;
    input.photo = photo;
    input.stamp = stamp;
    input.description = description;
    input.descriptionError = descriptionError;
    return prepare(protocolDocument(input));
  }
};

}  // namespace protocol_sample
