/*
 * A dialog that edits the exposures of the evaluation window's current job. The left grid shows
 * that job's exposures, read through the job's tkod and okod keys, and the right grid shows the
 * catalogue. Adding and removing compute their rows with exposureRowsToAdd and
 * exposureRowsToRemove, write them through the evaluation store, and refresh the job's list. The
 * proposal field edits "javaslat" directly on the job list's dataset, and closing posts a pending
 * edit first.
 */
#include "TFormKockazatert_Ertekeles_Expozicio.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "EvaluationStore.h"
#include "Pickers.h"
#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/Dataset.h"
#include "kit/forms/EditPanel.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/ListPanel.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/widgets/DBGrid.h"

namespace risk {

using kit::data::Dataset;

// Both datasets are made in the initializer list, ahead of the grids that are bound to them below.
TFormKockazatert_Ertekeles_Expozicio::TFormKockazatert_Ertekeles_Expozicio(core::TDM& dm,
                                                                           kit::forms::ListPanel& jobs,
                                                                           QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      jobs_(jobs),
      exposures_(evaluation::exposureList(dm.ZConnection)),
      catalogue_(evaluation::exposureCatalogue(dm.ZConnection)) {
  setObjectName(QStringLiteral("TFormKockazatert_Ertekeles_Expozicio"));
  setWindowTitle(QStringLiteral("Kockázatértékelés - Munkaköri expozicíók"));
  resize(980, 640);
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QGridLayout;
  auto* listedCaption = new QLabel(QStringLiteral("A munkakör expozíciói"), this);
  auto* catalogueCaption = new QLabel(QStringLiteral("Expozíciók"), this);
  GridExposures = new kit::ui::DBGrid(*exposures_, {{"expozicio", "Expozicíó"}}, this);
  GridCatalogue = new kit::ui::DBGrid(*catalogue_, {{"expozicio", "Expozicíó"}}, this);
  GridExposures->setObjectName(QStringLiteral("GridExposures"));
  GridCatalogue->setObjectName(QStringLiteral("GridCatalogue"));
  GridExposures->setAccessibleName(listedCaption->text());
  GridCatalogue->setAccessibleName(catalogueCaption->text());
  listedCaption->setBuddy(GridExposures);
  catalogueCaption->setBuddy(GridCatalogue);
  // Headings in bold, the items under them in regular weight.
  for (kit::ui::DBGrid* grid : {GridExposures, GridCatalogue})
    grid->datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
      if (role != Qt::FontRole) return {};
      const int field = d.fieldIndex(QStringLiteral("szulo"));
      // A row is a heading when its trimmed "szulo" text is "1". For example, " 1" is bold, while
      // "0", an empty value or a missing column stays regular.
      if (field < 0 || d.valueAt(row, field).toString().trimmed() != QLatin1String("1")) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    });
  lists->addWidget(listedCaption, 0, 0);
  lists->addWidget(catalogueCaption, 0, 1);
  lists->addWidget(GridExposures, 1, 0);
  lists->addWidget(GridCatalogue, 1, 1);
  layout->addLayout(lists, 1);

  // The job's proposal, a field of the evaluation window's job row; not one of the job list's
  // own panels, as it lives only as long as this window.
  auto* proposal = new kit::forms::EditPanel(jobs_.query(),
                                             {{.caption = "Javaslat az expozíció elkerülésére:",
                                               .column = "javaslat",
                                               .kind = kit::forms::FieldSpec::Kind::Memo}},
                                             this);
  proposal->setMaximumHeight(140);
  layout->addWidget(proposal);

  auto* bar = new QHBoxLayout;
  const auto add = [&](const char* caption, const char* name) {
    QPushButton* b =
        kit::forms::commandButton(this, QString::fromUtf8(caption), name, kit::forms::ButtonFocus::None);
    bar->addWidget(b);
    return b;
  };
  ButtonAdd = add("Ártalom felvétele az adott munkakörhöz", "ButtonAdd");
  ButtonRemove = add("Ártalom törlése az adott munkakörből", "ButtonRemove");
  ButtonSimilar = add("Hasonló javaslat", "ButtonSimilar");
  bar->addStretch(1);
  ButtonClose = add("Bezárás <Esc>", "ButtonClose");
  layout->addLayout(bar);
  connect(ButtonAdd, &QPushButton::clicked, this, [this] { addExposure(); });
  connect(ButtonRemove, &QPushButton::clicked, this, [this] { removeExposure(); });
  connect(ButtonSimilar, &QPushButton::clicked, this, [this] { takeSimilarProposal(); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a catalogue row adds it, the same as the add button.
  connect(GridCatalogue, &kit::ui::DBGrid::rowActivated, this, [this] { addExposure(); });

  const Dataset& job = jobs_.query();
  // The job's keys are read once here; the exposure list keeps following the job that was current
  // when the dialog opened.
  exposures_->setParam(QStringLiteral("tkod"), job.value(QStringLiteral("kockazat_ertekelesosztaly_tkod")));
  exposures_->setParam(QStringLiteral("okod"), job.value(QStringLiteral("kockazat_ertekelesosztaly_kod")));
  // Opening runs inside runCommand, so a failing query is handled there instead of escaping the
  // constructor.
  kit::ui::runCommand([this] {
    exposures_->open();
    catalogue_->open();
  });
}

TFormKockazatert_Ertekeles_Expozicio::~TFormKockazatert_Ertekeles_Expozicio() = default;

bool TFormKockazatert_Ertekeles_Expozicio::addExposure() {
  if (catalogue_->isEmpty()) return false;
  // The rows to add are worked out from the job's current exposures, the current catalogue row and
  // the whole catalogue. An empty result writes nothing and reports false.
  const std::vector<ExposureRow> rows =
      exposureRowsToAdd(evaluation::exposureRows(*exposures_), evaluation::currentExposure(*catalogue_),
                        evaluation::exposureRows(*catalogue_));
  if (rows.empty()) return false;
  const Dataset& job = jobs_.query();
  return kit::ui::runCommand([&] {
    // Every row is added under the current job's tkod and okod and stamped with the current time.
    evaluation::addExposures(dm_.ZConnection, job.value(QStringLiteral("kockazat_ertekelesosztaly_tkod")),
                             job.value(QStringLiteral("kockazat_ertekelesosztaly_kod")), rows,
                             core::stampNow(dm_));
    exposures_->refresh();
  });
}

bool TFormKockazatert_Ertekeles_Expozicio::removeExposure() {
  if (exposures_->isEmpty()) return false;
  // The keys to delete are worked out from the job's rows and the selected exposure; no keys means
  // nothing is deleted.
  const std::vector<QVariant> keys =
      exposureRowsToRemove(evaluation::exposureRows(*exposures_), evaluation::currentExposure(*exposures_));
  if (keys.empty()) return false;
  return kit::ui::runCommand([&] {
    evaluation::deleteExposures(dm_.ZConnection, keys);
    exposures_->refresh();
  });
}

bool TFormKockazatert_Ertekeles_Expozicio::takeSimilarProposal() {
  const std::optional<kit::ui::PointChoice> chosen = kit::ui::pick(pickers::AnalysisPoint, dm_);
  // The job row must enter editing for the command; a cancelled pick or a refused edit reports
  // false.
  if (!chosen || !kit::forms::editForCommand(jobs_.query())) return false;
  // The chosen point's proposal replaces the job's proposal. It stays unsaved until the job row is
  // posted.
  jobs_.query().setValue(QStringLiteral("javaslat"), chosen->values.value(QStringLiteral("javaslat")));
  return true;
}

void TFormKockazatert_Ertekeles_Expozicio::reject() {
  // Esc and "Bezárás" both arrive here through reject. If posting the job row fails, the dialog
  // stays open.
  if (jobs_.query().isEditing() && !jobs_.commandPost()) return;  // the proposal stays until it is saved
  QDialog::reject();
}

}  // namespace risk
