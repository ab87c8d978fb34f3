/*
 * Configures the generic template-point picker for the inspection templates in gep_minta and their
 * points in gep_mintapont. The configuration sets the template columns, the point columns, the
 * search column, and one text area showing the chosen point's wording. picked() reads seven
 * columns by name from the last choice. pickTemplatePoint shows the picker modally and returns
 * those values only when pick() reports a choice.
 */
#include "TFormGep_JKMinta_Pont.h"

#include "InspectionTemplateStore.h"
#include "core/DM.h"

namespace equipment {

TFormGep_JKMinta_Pont::TFormGep_JKMinta_Pont(core::TDM& dm, QWidget* parent)
    : TemplatePointPicker(
          dm.ZConnection,
          {.name = QStringLiteral("TFormGep_JKMinta_Pont"),
           .title = QStringLiteral("Gépvizsgálati mintajegyzőkönyvek pont másolása"),
           .templateTable = QStringLiteral("gep_minta"),
           .templateQuery = inspectionTemplateLines(),
           .templateColumns = {{"csoport", "Csoport", 120},
                               {"nev", "Jegyzőkönyv neve", 260},
                               {"c_userid", "Felvette", 90},
                               {"c_date", "Felvétel dátuma", 100},
                               {"c_time", "Felvétel ideje", 80},
                               {"m_userid", "Módosította", 90},
                               {"m_date", "Módosítás dátuma", 100},
                               {"m_time", "Módosítás ideje", 80}},
           .templateListName = QStringLiteral("Minta jegyzőkönyvek"),
           .searchColumn = QStringLiteral("nev"),
           .pointTable = QStringLiteral("gep_mintapont"),
           .pointColumns = {{"sorszamszov", "Sorszám", 120}, {"szoveg", "Jegyzőkönyvi pont szövege", 400}},
           .pointListName = QStringLiteral("A minta jegyzőkönyv pontjai"),
           .texts = {{"szoveg", "A kiválasztott pont szövege:"}}},
          parent) {
  // The configuration lists exactly one text, so the first memo the base built is the wording
  // memo, kept here under its own name.
  MemoSzoveg = Memos.front();
}

PickedPoint TFormGep_JKMinta_Pont::picked() const {
  // Each field is read by column name from the values of the last choice and turned into a string.
  const auto text = [this](const char* column) {
    return choice().values.value(QLatin1String(column)).toString();
  };
  return {.szoveg = text("szoveg"),
          .jogszab = text("jogszab"),
          .jogszabnev = text("jogszabnev"),
          .jogszabpont = text("jogszabpont"),
          .vizsgalatm = text("vizsgalatm"),
          .jogszabszov = text("jogszabszov"),
          .jogszabszam = text("jogszabszam")};
}

// When pick() returns false, nothing is returned and picked() is never read.
std::optional<PickedPoint> pickTemplatePoint(core::TDM& dm, QWidget* parent) {
  TFormGep_JKMinta_Pont window(dm, parent);
  if (!window.pick()) return std::nullopt;
  return window.picked();
}

}  // namespace equipment
