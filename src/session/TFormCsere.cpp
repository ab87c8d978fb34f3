/*
 * Lets the user choose the partner and the site that are stored on their own user row: a partner
 * grid drives a site grid, and saving writes both codes back to the current user. Whenever the
 * partner row changes, loadSites puts that row's partner_kod into the site query's parampkod
 * parameter and reopens the site query. showEvent reads the user's rights and present partner and
 * site, so both grids open positioned on them. It also disables the partner grid for a user with
 * neither the superuser nor the u_csere flag. Typing in the partner grid opens a search field that
 * locates partners by the start of their name.
 */
#include "TFormCsere.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "SessionStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/text/TextHelpers.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace session {

using kit::data::Dataset;

// Both queries are created here but opened only in showEvent, so the grids are bound to them
// before they hold any rows.
TFormCsere::TFormCsere(core::TDM& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      partners_(switcherPartners(dm.ZConnection)),
      sites_(switcherSites(dm.ZConnection)) {
  setObjectName(QStringLiteral("TFormCsere"));
  setWindowTitle(QStringLiteral("Partner / telephely csere"));
  resize(720, 480);

  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  auto* partnerBox = new QGroupBox(QStringLiteral(" Partner "), this);
  auto* partnerLayout = new QVBoxLayout(partnerBox);
  GridPartner =
      new kit::ui::DBGrid(*partners_, {{QStringLiteral("nev"), QStringLiteral("Partner neve")}}, partnerBox);
  GridPartner->setObjectName(QStringLiteral("GridPartner"));
  GridPartner->setAccessibleName(QStringLiteral("Partner"));
  // Rows whose szerzodeses field is true get their own background colour.
  paintContractedPartners(*GridPartner);
  EditSearch = new QLineEdit(partnerBox);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setPlaceholderText(QStringLiteral("Keresés"));
  EditSearch->setAccessibleName(QStringLiteral("Keresés"));
  // The search field stays hidden until the grid asks for a search.
  EditSearch->hide();
  partnerLayout->addWidget(GridPartner);
  partnerLayout->addWidget(EditSearch);
  auto* siteBox = new QGroupBox(QStringLiteral(" Telephely "), this);
  auto* siteLayout = new QVBoxLayout(siteBox);
  GridTelephely =
      new kit::ui::DBGrid(*sites_, {{QStringLiteral("nev"), QStringLiteral("Telephely neve")}}, siteBox);
  GridTelephely->setObjectName(QStringLiteral("GridTelephely"));
  GridTelephely->setAccessibleName(QStringLiteral("Telephely"));
  siteLayout->addWidget(GridTelephely);
  // The stretch factors 3 and 2 give the partner list the larger share of the width.
  lists->addWidget(partnerBox, 3);
  lists->addWidget(siteBox, 2);
  layout->addLayout(lists);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonPost = new QPushButton(QStringLiteral("Rögzítés"), this);
  ButtonExit = new QPushButton(QStringLiteral("Kilépés <Esc>"), this);
  for (QPushButton* b : {ButtonPost, ButtonExit}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  // The dialog closes only when save succeeded; after a failed save it stays open.
  connect(ButtonPost, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(ButtonExit, &QPushButton::clicked, this, &QDialog::reject);
  // Every move in the partner list reloads the sites, including a move made by a search.
  connect(partners_.get(), &Dataset::currentRowChanged, this, [this] { loadSites(); });
  // The character typed in the grid becomes the search text, and textChanged then runs the first
  // search.
  connect(GridPartner, &kit::ui::DBGrid::searchRequested, this, [this](const QString& first) {
    EditSearch->show();
    EditSearch->setFocus();
    EditSearch->setText(first);
  });
  connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
}

TFormCsere::~TFormCsere() = default;

void TFormCsere::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show from the program reloads the lists; a spontaneous show keeps the rows chosen so
  // far.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment()) {
    const kit::ui::FormColors colors = env->colors();
    kit::ui::paintBackground(this, colors.form);
    for (kit::ui::DBGrid* grid : {GridPartner, GridTelephely}) grid->setColors(colors.grid, colors.gridTitle);
  }
  kit::ui::runCommand([&] {
    QVariant userPartner;
    // Without a current user row userPartner stays null, so the partner list starts at its first
    // row.
    if (dm_.positionCurrentUser()) {
      const Dataset& user = dm_.ZQueryUser();
      // Either flag lets the user change the partner; otherwise only the site can be chosen.
      partnerChangeAllowed_ =
          user.value(QStringLiteral("superuser")).toBool() || user.value(QStringLiteral("u_csere")).toBool();
      userPartner = user.value(QStringLiteral("partner_kod"));
      userSite_ = user.value(QStringLiteral("telephely_kod"));
    }
    partners_->open();
    // The list starts at the user's own partner, so that a user who may only change the site
    // sees (and saves) the sites of the partner already chosen.
    if (userPartner.isNull() || !partners_->locate(QStringLiteral("partner_kod"), userPartner))
      partners_->first();
    // Run here too, so that the site list follows the partner the list ends on even when no row
    // change was signalled.
    loadSites();
  });
  // The grid is disabled rather than hidden, so the chosen partner stays in view, and the focus
  // goes to the first list the user may change.
  GridPartner->setEnabled(partnerChangeAllowed_);
  (partnerChangeAllowed_ ? GridPartner : GridTelephely)->setFocus();
}

void TFormCsere::loadSites() {
  kit::ui::runCommand([&] {
    sites_->setParam(QStringLiteral("parampkod"), partners_->value(QStringLiteral("partner_kod")));
    sites_->open();
    // The user's own site is preferred. When that code is null, or is not among this partner's
    // sites (as after switching to another partner), the first site is taken.
    if (userSite_.isNull() || !sites_->locate(QStringLiteral("telephely_kod"), userSite_)) sites_->first();
  });
}

void TFormCsere::search(const QString& text) {
  const QString wanted = kit::text::trimmedCapitalisedWords(text);
  // Empty text, or a user who may not change the partner, leaves the list where it is.
  if (wanted.isEmpty() || !partnerChangeAllowed_) return;
  // The partial key matches names that begin with the normalised text; a search that finds nothing
  // is not reported.
  partners_->locate(QStringLiteral("nev"), wanted, {.partialKey = true});
}

bool TFormCsere::save() {
  // With no partner there is nothing to save, and the dialog stays open.
  if (partners_->isEmpty()) return false;
  Dataset& user = dm_.ZQueryUser();
  try {
    // If the user row cannot be positioned, the save returns false with no message.
    if (!dm_.positionCurrentUser()) return false;
    user.edit();
    user.setValue(QStringLiteral("partner_kod"), partners_->value(QStringLiteral("partner_kod")));
    // A partner with no sites stores a null site code.
    user.setValue(QStringLiteral("telephely_kod"),
                  sites_->isEmpty() ? QVariant() : sites_->value(QStringLiteral("telephely_kod")));
    user.post();
    return true;
  } catch (const kit::data::DbError& e) {
    // cancel drops the pending edit, so the user dataset is not left in edit state after a failed
    // post.
    user.cancel();
    kit::ui::showError(e);
    return false;
  }
}

// The style function is asked for each row and role; only the background role gets a colour, and a
// dataset without a szerzodeses field leaves every row unstyled.
void paintContractedPartners(kit::ui::DBGrid& grid) {
  grid.datasetModel().setRowStyle([](const Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(QStringLiteral("szerzodeses"));
    if (field >= 0 && d.valueAt(row, field).toBool())
      return kit::ui::fromSettingsColor(TFormCsere::contractedColor);
    return {};
  });
}

void TFormCsere::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Enter only moves between the controls here; saving needs the Rögzítés button.
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace session
