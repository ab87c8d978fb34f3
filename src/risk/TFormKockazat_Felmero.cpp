/*
 * Lists the risk templates and prints a survey sheet for the chosen one. The list offers only
 * print, help and refresh and hides its field panel; it sorts by name or by type. Printing fills a
 * SurveySheetPrint from the template row, the template's points and the owner's context, then
 * previews it.
 */
#include "TFormKockazat_Felmero.h"

#include "RiskTemplateStore.h"
#include "SurveySheetDocument.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/RowValues.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "session/DocumentContext.h"

namespace risk {

using kit::forms::ListPanel;

TFormKockazat_Felmero::TFormKockazat_Felmero(core::TDM& dm, QWidget* parent)
    : TFormSablon02(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormKockazat_Felmero"));
  setWindowTitle(QStringLiteral("Felmérőlapok nyomtatása"));
  // Only print, help and refresh: the templates are edited in their own window.
  ListPanel::Options options{.searchNames = false};
  // Removes every button except print, help and refresh.
  std::erase_if(options.buttons, [](const ListPanel::Button& b) {
    return b.command != ListPanel::Command::Print && b.command != ListPanel::Command::Help &&
           b.command != ListPanel::Command::Refresh;
  });
  setup(riskTemplateList(dm.ZConnection), {{"nev", "Jegyzőköny neve", 480}, {"tipus", "Tipusa", 0}}, {},
        QStringLiteral("nev"), options);
  // There are no fields to edit, so the field panel is hidden.
  PanelAlap->hide();
  list().setSortColumns({{QStringLiteral("nev"), riskTemplateOrder(RiskTemplateOrder::Name)},
                         {QStringLiteral("tipus"), riskTemplateOrder(RiskTemplateOrder::Type)}});
  list().onPrint = [this] { print(); };
}

bool TFormKockazat_Felmero::print() {
  // With no template there is nothing to print.
  if (query().isEmpty()) return false;
  SurveySheetPrint input;
  input.riskTemplate = kit::data::rowValues(query());
  // The builder captures input by reference, so it fills the row values taken above before the
  // document is prepared.
  return kit::report::produceAndPreview(
      [&] {
        // The points and the owner as they are when printing starts.
        input.points =
            riskTemplatePoints(dm_.ZConnection, query().value(QStringLiteral("kockazat_minta_kod")));
        // Empty partner and site: only the owner and the switches are used.
        const session::DocumentContext context = session::readDocumentContext(dm_, {}, {});
        input.owner = context.owner;
        input.taxNumberSwitch = context.switches.taxNumber;
        input.proposals = context.switches.surveySheet;
        // The certification picture depends on the logo switch and the owner's tax number.
        input.certification = session::certificationPicture(context.switches.logo, context.owner.adoszam);
        return kit::report::prepare(surveySheet(input));
      },
      true);
}

}  // namespace risk
