/*
 * Binds each risk picker key to a window that asks the user and returns the chosen value, or
 * nothing when the user leaves or there is nothing to choose. Most list pickers go through
 * selectRow, which opens a query into a local Dataset, shows it in a TDBSelectData dialog and
 * returns the key column of the row the dialog leaves. The responsible-person, point, title and
 * template pickers use their own windows, and installPickerWindows registers every one of them
 * through kit::ui::installPicker.
 */
#include "PickerWindows.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AnalysisStore.h"
#include "EvaluationStore.h"
#include "HealthSurveyStore.h"
#include "Pickers.h"
#include "PsychosocialStore.h"
#include "RiskTemplateStore.h"
#include "TFormKockazat_Elemzes.h"
#include "TFormKockazat_GepKonvert.h"
#include "TFormKockazat_JKMinta_Pont.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DatasetModel.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/forms/TemplatePointPicker.h"
#include "kit/ui/Commands.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"

namespace risk {
namespace {

using kit::data::Dataset;

// One row of a list in a selection dialog (its key); nothing when the list is empty or left.
std::optional<QVariant> selectRow(core::TDM& dm, const QString& caption, const QStringList& sql,
                                  const QString& key, const QList<kit::data::DatasetModel::Column>& columns) {
  // The Dataset lives on this stack frame, so the dialog can read it only during this call; the
  // key is read from it after the dialog returns, from the row it was left on.
  Dataset list(dm.ZConnection);
  list.sqlLines() = sql;
  // When the open fails, the pick ends with nothing and no dialog is shown.
  if (!kit::ui::runCommand([&] { list.open(); })) return std::nullopt;
  // An empty list gives nothing silently, with no dialog and no message, unlike pickResponsible.
  if (list.isEmpty()) return std::nullopt;
  kit::forms::TDBSelectData select;
  select.DialogCaption = caption;
  select.ListSource = &list;
  // The first column is the one the dialog lists by, so columns must not be empty; every caller
  // below passes at least one.
  select.ListField = columns.front().field;
  select.KeyField = key;
  select.GridColumns = columns;
  if (!select.Execute(QApplication::activeWindow())) return std::nullopt;
  return list.value(key);
}

std::optional<QString> pickResponsible(core::TDM& dm, const QVariant& partner) {
  // The unique_ptr owns the dataset, so the reference below stays valid only while list is in
  // scope.
  const std::unique_ptr<Dataset> list = responsibleContactList(dm.ZConnection, partner);
  Dataset& contacts = *list;
  if (!kit::ui::runCommand([&] { contacts.open(); })) return std::nullopt;
  // A partner without contacts is told so instead of being shown an empty dialog.
  if (contacts.isEmpty()) {
    kit::ui::warn(TFormKockazat_Elemzes::noResponsibleMessage());
    return std::nullopt;
  }
  kit::forms::TDBSelectData select;
  select.DialogCaption = QStringLiteral("Felelős kiválasztása");
  select.ListSource = &contacts;
  select.ListField = QStringLiteral("nev");
  // The key field is the name itself, so the result is the contact's name, and two contacts with
  // the same name give the same result.
  select.KeyField = QStringLiteral("nev");
  if (!select.Execute(QApplication::activeWindow())) return std::nullopt;
  return contacts.text(QStringLiteral("nev"));
}

std::optional<kit::ui::PointChoice> pickAnalysisPoint(core::TDM& dm) {
  // The picker is set up with the analyses as templates and their points as rows; texts names the
  // two point columns, with their captions, that the choice carries.
  kit::forms::TemplatePointPicker picker(
      dm.ZConnection,
      {.name = QStringLiteral("KockazatElemzesPontMasolas"),
       .title = QStringLiteral("Kockázatelemzési pont másolása"),
       .templateTable = QStringLiteral("kockazat_elemzes"),
       .templateQuery = everyAnalysisQuery(),
       .templateColumns = {{"nev", "Vizsgálat neve", 280}, {"minta_nev", "Kockázatelemzési minta neve", 0}},
       .templateListName = QStringLiteral("Kockázatelemzések"),
       .searchColumn = QStringLiteral("nev"),
       .pointTable = QStringLiteral("kockazat_elemzespont"),
       .pointColumns = {{"ertek", "Sorszám", 90}, {"szoveg", "Kockázatértékelési pont", 0}},
       .pointListName = QStringLiteral("A kockázatelemzés pontjai"),
       .texts = {{"eszrevetel", "Észrevétel a kockázattal kapcsolatban:"},
                 {"javaslat", "Javaslat a kockázat elkerülésére:"}}},
      QApplication::activeWindow());
  return picker.pick();
}

// "Vizsgált pont címének módosítása": the title in an editor; nothing when left with "Mégsem".
std::optional<QString> editPointTitle(const QString& current) {
  // Every widget and layout below gets the editor as its parent, directly or through addLayout, so
  // all of them go away with it at the end of the function.
  QDialog editor(QApplication::activeWindow());
  editor.setWindowTitle(QStringLiteral("Vizsgált pont címének módosítása"));
  auto* layout = new QVBoxLayout(&editor);
  auto* text = new QPlainTextEdit(current, &editor);
  text->setAccessibleName(QStringLiteral("Vizsgált pont címe"));
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  QPushButton* save = kit::forms::commandButton(&editor, QStringLiteral("Rögzítés"), "ButtonSave");
  QPushButton* cancel = kit::forms::commandButton(&editor, QStringLiteral("Mégsem"), "ButtonCancel");
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(save, &QPushButton::clicked, &editor, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &editor, &QDialog::reject);
  // Anything but Rögzítés, such as Mégsem or closing the window, gives nothing.
  if (editor.exec() != QDialog::Accepted) return std::nullopt;
  // The text is read while the editor still exists, before it leaves scope.
  return text->toPlainText();
}

}  // namespace

void installPickerWindows() {
  kit::ui::installPicker(pickers::AnalysisTemplate, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Kockázatelemzési minta kiválasztása"), riskTemplateQuery(),
                     QStringLiteral("kockazat_minta_kod"), {{"nev", "Jegyzőköny neve"}, {"tipus", "Tipusa"}});
  });
  kit::ui::installPicker(pickers::AnalysisToCopy, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Kockázatelemzés kiválasztása másolásra"), everyAnalysisQuery(),
                     QStringLiteral("kockazat_elemzes_kod"),
                     {{"nev", "Vizsgálat neve"}, {"minta_nev", "Kockázatelemzési minta neve"}});
  });
  kit::ui::installPicker(pickers::AnalysisSubstance, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Vegyianyag másolása"), everyAnalysisSubstanceQuery(),
                     QStringLiteral("kockazat_elemzesvegyi_kod"), {{"nev", "Megnevezés"}});
  });
  kit::ui::installPicker(pickers::PsychosocialTemplate, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Kockázatelemzési minta kiválasztása"), psychosocial::templateQuery(),
                     QStringLiteral("kockazat_pszminta_kod"), {{"nev", "Minta név"}});
  });
  kit::ui::installPicker(pickers::PsychosocialExaminationToCopy, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Pszichoszociális felmérő kiválasztása"),
                     psychosocial::everyExaminationQuery(), QStringLiteral("kockazat_pszelemzes_kod"),
                     {{"nev", "Vizsgálat neve"}});
  });
  // Surveys are listed by their technologia column, under the caption of an examination name.
  kit::ui::installPicker(pickers::HealthSurveyToCopy, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Foglalkozásegészségügyi vizsgálat kiválasztása másolásra"),
                     health::everySurveyQuery(), QStringLiteral("kockazat_felmero_kod"),
                     {{"technologia", "Vizsgálat neve"}});
  });
  kit::ui::installPicker(pickers::EvaluationJobToCopy, [](core::TDM& dm) {
    return selectRow(dm, QStringLiteral("Munkakör kiválasztása"), evaluation::everyJobQuery(),
                     QStringLiteral("kockazat_ertekelesosztaly_kod"),
                     {{"munkakor", "Munkakör"}, {"feor", "FEOR"}});
  });
  // These functions are passed directly because their parameters already match the keys:
  // Responsible also takes the partner, and PointTitle takes the current title instead of the data
  // module.
  kit::ui::installPicker(pickers::Responsible, pickResponsible);
  kit::ui::installPicker(pickers::AnalysisPoint, pickAnalysisPoint);
  kit::ui::installPicker(pickers::PointTitle, editPointTitle);
  kit::ui::installPicker(pickers::RiskTemplatePoint, [](core::TDM& dm) {
    return TFormKockazat_JKMinta_Pont(dm, QApplication::activeWindow()).pick();
  });
  kit::ui::installPicker(pickers::MachineTemplatePoint, [](core::TDM& dm) {
    return TFormKockazat_JKMinta_GepPont(dm, QApplication::activeWindow()).pick();
  });
  // The converter's exec result is ignored, and only lastConverted decides: a null value means no
  // template was made, so nothing is picked.
  kit::ui::installPicker(pickers::ConvertedTemplate, [](core::TDM& dm) -> std::optional<QVariant> {
    TFormKockazat_GepKonvert converter(dm, QApplication::activeWindow());
    converter.exec();
    if (converter.lastConverted().isNull()) return std::nullopt;
    return converter.lastConverted();
  });
}

}  // namespace risk
