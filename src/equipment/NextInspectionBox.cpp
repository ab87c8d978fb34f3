/*
 * Builds a titled group box holding four value labels in a form layout, one per next-inspection
 * kind, with the checking label's caption given by the caller. show() copies the four texts of a
 * NextInspections into those labels and clear() empties them.
 */
#include "NextInspectionBox.h"

#include <QFormLayout>
#include <QLabel>

#include "kit/forms/FormPieces.h"
#include "kit/widgets/ValueLabel.h"

namespace equipment {

NextInspectionBox::NextInspectionBox(QWidget* parent, const QString& checkingCaption)
    : QGroupBox(QStringLiteral("Következő felülvizsgálat(ok) időpontja "), parent) {
  setObjectName(QStringLiteral("GroupNextInspections"));
  auto* form = new QFormLayout(this);
  // Each label is parented to the box and added as a captioned row, and is returned so the
  // matching public field can hold it.
  const auto dateLabel = [&](const QString& caption, const char* name) {
    auto* label = new kit::ui::ValueLabel(this);
    label->setObjectName(QLatin1String(name));
    kit::forms::addCaptionedLine(form, caption, label);
    return label;
  };
  LabelStructural = dateLabel(QStringLiteral("Szerkezeti vizsgálat:"), "LabelStructural");
  LabelMain = dateLabel(QStringLiteral("Fővizsgálat:"), "LabelMain");
  LabelSafety = dateLabel(QStringLiteral("Bizt. techn. vizsgálat:"), "LabelSafety");
  LabelChecking = dateLabel(checkingCaption, "LabelChecking");
}

// Only the texts are shown; the dates beside them are not read here.
void NextInspectionBox::show(const NextInspections& next) {
  LabelStructural->setText(next.structural);
  LabelMain->setText(next.main);
  LabelSafety->setText(next.safety);
  LabelChecking->setText(next.checking);
}

void NextInspectionBox::clear() {
  for (QLabel* label : {LabelStructural, LabelMain, LabelSafety, LabelChecking}) label->clear();
}

}  // namespace equipment
