#pragma once

#include <QDate>

#include "equipment/OrderDocuments.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"

// A commissioning or restart order as its window hands it over to the printed document, for the
// tests of the documents and the pictures of their pages.
namespace order_sample {

using namespace kit::report;
using namespace equipment;

// One row made of column names and values.
inline TableRows row(const QVariantMap& values) {
  return TableRows::oneRow(values);
}

// An order as the window hands it over: the columns both registers have, and those of the
// register of the print. The cases change what they test.
struct Fixture {
  OrderPrint print = OrderPrint::RestartOrder;
  QVariantMap order{
      {"gepnev", "Oszlopos fúrógép"},
      {"gyartszam", "GY-4411/B"},
      {"leltsz", "L-0087"},
      {"tisz", "6720"},
      {"ttelepules", "Szeged"},
      {"tcim", "Kossuth Lajos sugárút 12."},
      {"tuzved", "D - mérsékelten tűzveszélyes"},
      {"datum_beszerzes", QDate(2012, 4, 16)},
      {"kelthely", "Szeged"},
      {"datum_keltido", QDate(2021, 3, 1)},
      {"megjegyzes", "A védőburkolat cseréje megtörtént."},
      {"mh_nyilvszam", "MH-123/2021"},
      {"mh_aktpeldany", " 2 "},
      {"mh_peldany", " 3 "},
      {"mh_lapszam", "2  "},
      {"mh_itsz", "IT-77"},
      {"mh_ugyintezo", "Nagy Ferenc"},
      {"mh_kapjak", "1. pld.: Irattár, 2. pld.: Üzemeltető, 3. pld.: Munkavédelem"},
  };
  session::OwnerData owner{"Munkavédelmi Iroda Kft.", "6720",       "Szeged",
                           "Tisza Lajos krt. 5.",     "62/123-456", "12345678-2-06"};
  QString partnerName = "Délalföldi Gépgyártó Zrt.";
  OrderPrintOptions options;
  QDate today{2021, 3, 1};

  explicit Fixture(OrderPrint p = OrderPrint::RestartOrder) : print(p) {
    // Every document and recipient unticked, with nothing stored.
    for (const OrderDocument& d : orderDocuments()) {
      order[d.presentColumn()] = false;
      order[d.verdictColumn()] = QVariant();
      order[d.dateColumn()] = QVariant();
    }
    for (const OrderRecipient& r : orderRecipients()) {
      order[r.flagColumn()] = false;
      order[r.nameColumn()] = QVariant();
    }
    order["kapjak_elrendelo_s"] = "Kiss Éva ügyvezető igazgató";
    if (print == OrderPrint::RestartOrder) {
      order["gep_inditas_kod"] = 42;
      order["utolsouzemjk"] = 318;
      order["datum_utolsouzem"] = QDate(2015, 6, 30);
      order["datum_ujraido"] = QDate(2021, 3, 4);
      order["oka"] = "30 napnál hosszabb leállítás";
      order["ideiglenes"] = false;
    } else {
      order["gep_uzemeltetes_kod"] = 57;
      order["datum_probauzem"] = QVariant();
      order["datum_mviuzem"] = QDate(2021, 1, 15);
    }
  }
  void document(const QString& stem, bool present, const QVariant& verdict, const QVariant& date) {
    order["doksi_" + stem] = present;
    order["doksi_" + stem + "_j"] = verdict;
    order["doksi_" + stem + "_d"] = date;
  }
  PreparedDocument prepared() const {
    TableRows rows = row(order);
    return prepare(orderDocument(print, rows, owner, partnerName, options, today));
  }
};

}  // namespace order_sample
