/*
 * Two setups of the generic TemplatePointPicker: one over the risk templates and their points, one
 * over the machine inspection templates and their points. Each gives the template and point
 * tables, the query of the template list, the columns of both lists, the search column and the
 * texts shown for the chosen point. Both offer copying the chosen point's sub-points too.
 */
#include "TFormKockazat_JKMinta_Pont.h"

#include "RiskTemplateStore.h"
#include "core/DM.h"

namespace risk {

// Shows the point's three texts: heading, remark and proposal. These are the same three columns
// that the risk template editor copies from a risk template source, so a chosen point fills all
// three texts of the edited point.
TFormKockazat_JKMinta_Pont::TFormKockazat_JKMinta_Pont(core::TDM& dm, QWidget* parent)
    : TemplatePointPicker(dm.ZConnection,
                          {.name = QStringLiteral("TFormKockazat_JKMinta_Pont"),
                           .title = QStringLiteral("Kockázatelemzési mintajegyzőkönyvek pont másolása"),
                           .templateTable = QStringLiteral("kockazat_minta"),
                           .templateQuery = riskTemplateQuery(),
                           .templateColumns = {{"nev", "Jegyzőköny neve", 300}, {"tipus", "Tipusa", 0}},
                           .templateListName = QStringLiteral("Kockázati minta jegyzőkönyvek"),
                           .searchColumn = QStringLiteral("nev"),
                           .pointTable = QStringLiteral("kockazat_mintapont"),
                           .pointColumns = {{"ertek", "Sorszám", 90}, {"szoveg", "Szöveg", 0}},
                           .pointListName = QStringLiteral("A minta jegyzőkönyv pontjai"),
                           .texts = {{"szoveg", "Címsor:"},
                                     {"eszrevetel", "Észrevétel a kockázattal kapcsolatban:"},
                                     {"javaslat", "Javaslat a kockázat elkerülésére:"}},
                           .offerSubPoints = true},
                          parent) {}

// Only "szoveg" is shown, the single column the editor copies from a machine template source, so
// the chosen wording overwrites just the heading of the edited point. The template list comes
// ordered by name.
TFormKockazat_JKMinta_GepPont::TFormKockazat_JKMinta_GepPont(core::TDM& dm, QWidget* parent)
    : TemplatePointPicker(
          dm.ZConnection,
          {.name = QStringLiteral("TFormKockazat_JKMinta_GepPont"),
           .title = QStringLiteral("Gépvizsgálati mintajegyzőkönyvek pont másolása"),
           .templateTable = QStringLiteral("gep_minta"),
           .templateQuery = machineTemplateQuery(MachineTemplateOrder::Name),
           .templateColumns = {{"csoport", "Csoport", 110},
                               {"nev", "Jegyzőkönyv neve", 240},
                               {"tipus", "Típus", 160},
                               {"fajta", "Fajta", 140},
                               {"datum_felvetel", "Dátum", 0}},
           .templateListName = QStringLiteral("Gépvizsgálati minta jegyzőkönyvek"),
           .searchColumn = QStringLiteral("nev"),
           .pointTable = QStringLiteral("gep_mintapont"),
           .pointColumns = {{"ertek", "Sorszám", 90}, {"szoveg", "Jegyzőkönyvi pont szövege", 0}},
           .pointListName = QStringLiteral("A minta jegyzőkönyv pontjai"),
           .texts = {{"szoveg", "Jegyzőkönyvi pont szövege:"}},
           .offerSubPoints = true},
          parent) {}

}  // namespace risk
