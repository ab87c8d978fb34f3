#pragma once

#include <QString>
#include <QVariant>

#include "kit/ui/Pickers.h"
#include "kit/ui/PointChoice.h"

namespace core {
class TDM;
}

// The pickers of the risk windows (kit/ui/Pickers.h); the windows that pick are installed by
// risk::installPickerWindows().
namespace risk::pickers {

// The risk template a new analysis is made from (its key).
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> AnalysisTemplate{"risk::pickers::AnalysisTemplate"};
// The analysis a new one is copied from (its key).
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> AnalysisToCopy{"risk::pickers::AnalysisToCopy"};
// The person responsible for a point, among the contacts of the analysis's partner (the name);
// a partner without contacts is told so and nothing is chosen.
inline constexpr kit::ui::PickerKey<QString, core::TDM&, const QVariant&> Responsible{
    "risk::pickers::Responsible"};
// A point of any analysis whose texts (eszrevetel, javaslat) a point takes.
inline constexpr kit::ui::PickerKey<kit::ui::PointChoice, core::TDM&> AnalysisPoint{
    "risk::pickers::AnalysisPoint"};
// A substance of any analysis (its key), to copy into the analysis shown.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> AnalysisSubstance{
    "risk::pickers::AnalysisSubstance"};
// The title of an analysed point, edited from the one it has.
inline constexpr kit::ui::PickerKey<QString, const QString&> PointTitle{"risk::pickers::PointTitle"};
// A point of a risk template, or of a machine inspection template, whose texts a risk template
// point takes (with its sub-points when asked).
inline constexpr kit::ui::PickerKey<kit::ui::PointChoice, core::TDM&> RiskTemplatePoint{
    "risk::pickers::RiskTemplatePoint"};
inline constexpr kit::ui::PickerKey<kit::ui::PointChoice, core::TDM&> MachineTemplatePoint{
    "risk::pickers::MachineTemplatePoint"};
// The converter of machine templates: the key of the risk template it made last; nothing when
// it made none.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> ConvertedTemplate{
    "risk::pickers::ConvertedTemplate"};

// The psychosocial template a new examination is made from (its key).
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> PsychosocialTemplate{
    "risk::pickers::PsychosocialTemplate"};
// The psychosocial examination a new one is copied from (its key).
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> PsychosocialExaminationToCopy{
    "risk::pickers::PsychosocialExaminationToCopy"};

// The occupational-health survey a new one is copied from (its key).
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> HealthSurveyToCopy{
    "risk::pickers::HealthSurveyToCopy"};

// A job of any evaluation (its key), whose title, code, proposal and exposures a new job takes.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> EvaluationJobToCopy{
    "risk::pickers::EvaluationJobToCopy"};

}  // namespace risk::pickers
