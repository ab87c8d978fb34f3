/*
 * Edits the owner row in a dialog. The constructor builds an edit panel over a dataset from
 * ownerQuery, a help button, and post and exit buttons. A state-change hook enables posting only
 * while the dataset is editing. On a program-initiated show the dataset is opened and focus goes
 * to the first field. save posts the edits inside a transaction, leave cancels, closes and
 * accepts, and F2 and Esc are bound to these two. checkOwnerAfterFirstLogin acts only for a
 * superuser: when the owner row is missing or still holds the "-" placeholder, it creates the row
 * if needed and then shows the dialog, either through the caller's callback or modally.
 */
#include "TFormTulajdonos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "InfoWindows.h"
#include "SessionStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/forms/EditPanel.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"

namespace session {

using kit::data::Dataset;
using kit::forms::FieldSpec;

TFormTulajdonos::TFormTulajdonos(core::TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("TFormTulajdonos"));
  setWindowTitle(QStringLiteral("Tulajdonos"));
  setMinimumWidth(560);
  // owner_ must exist before the panel and the stateChanged connection, because both hold a
  // reference to it. The unique_ptr keeps it alive as long as the dialog.
  owner_ = ownerQuery(dm_.ZConnection);
  Dataset& owner = *owner_;
  auto* layout = new QVBoxLayout(this);
  auto* page = new QLabel(QStringLiteral("Tulajdonos adatai"), this);
  QFont bold = page->font();
  bold.setBold(true);
  page->setFont(bold);
  layout->addWidget(page);
  // Only nev and adoszam are flagged required. telefon, fax and adoszam carry input masks, and
  // kapcsolat is the one field of the Name kind.
  PanelAlap = new kit::forms::EditPanel(
      owner,
      {{.caption = QStringLiteral("Név:"),
        .column = QStringLiteral("nev"),
        .required = true,
        .displayLabel = QStringLiteral("tulajdonos neve")},
       {.caption = QStringLiteral("Irányítószám:"), .column = QStringLiteral("isz"), .width = 70},
       {.caption = QStringLiteral("Település:"), .column = QStringLiteral("telepules")},
       {.caption = QStringLiteral("Cím:"), .column = QStringLiteral("cim")},
       {.caption = QStringLiteral("Telefon:"),
        .column = QStringLiteral("telefon"),
        .mask = QStringLiteral("(99)999-99-99"),
        .width = 140},
       {.caption = QStringLiteral("Fax:"),
        .column = QStringLiteral("fax"),
        .mask = QStringLiteral("(99)999-99-99"),
        .width = 140},
       {.caption = QStringLiteral("Adószám:"),
        .column = QStringLiteral("adoszam"),
        .required = true,
        .mask = QStringLiteral("99999999-9-99"),
        .width = 140,
        .displayLabel = QStringLiteral("adószám")},
       {.caption = QStringLiteral("Email:"), .column = QStringLiteral("email")},
       {.caption = QStringLiteral("Kapcsolattartó:"),
        .column = QStringLiteral("kapcsolat"),
        .kind = FieldSpec::Kind::Name}},
      this);
  layout->addWidget(PanelAlap);
  auto* buttons = new QHBoxLayout;
  QPushButton* help = createHelpButton(HelpTopic::owner, this);
  // The help button stays out of the focus chain, so Enter, which moves focus in keyPressEvent,
  // only walks the edit fields.
  help->setFocusPolicy(Qt::NoFocus);
  buttons->addWidget(help);
  buttons->addStretch(1);
  ButtonPost = new QPushButton(QStringLiteral("Rögzítés <F2>"), this);
  ButtonExit = new QPushButton(QStringLiteral("Kilépés <Esc>"), this);
  for (QPushButton* b : {ButtonPost, ButtonExit}) {
    // With auto-default off, no button becomes the dialog's default, so Return is not taken as a
    // click on Rögzítés or Kilépés.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(ButtonPost, &QPushButton::clicked, this, [this] { save(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { leave(); });
  // Capturing owner by reference holds up because the dataset is owned by this dialog, which is
  // also the connection's context object.
  connect(&owner, &Dataset::stateChanged, this,
          [this, &owner] { ButtonPost->setEnabled(owner.isEditing()); });
  // Both hooks are attached to this dialog's own dataset, not to a shared query of dm_.
  dm_.pairPostalCodeAndTown(owner, QStringLiteral("isz"), QStringLiteral("telepules"));
  dm_.stampBeforePost(owner);
}

void TFormTulajdonos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when the window is restored.
  // Only the program's own show opens the dataset, so restoring does not reload it and discard
  // edits in progress.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment()) kit::ui::paintBackground(this, env->colors().form);
  // open runs through the same runCommand wrapper that save relies on for its success result.
  kit::ui::runCommand([&] { owner_->open(); });
  // Posting starts disabled. The stateChanged hook enables it once the user starts editing.
  ButtonPost->setEnabled(false);
  if (QWidget* first = PanelAlap->firstControl()) first->setFocus();
}

bool TFormTulajdonos::save() {
  Dataset& owner = *owner_;
  // When there is nothing to post, save counts as success rather than refusal, so callers treat an
  // unchanged form as saved.
  if (!owner.isEditing()) return true;
  if (!PanelAlap->checkRequired()) return false;
  // commit is reached only when post returns normally. A throw from post skips the commit and
  // makes save return false.
  if (!kit::ui::runCommand([&] {
        kit::data::Transaction transaction(dm_.ZConnection);
        owner.post();
        transaction.commit();
      }))
    return false;
  return true;
}

void TFormTulajdonos::leave() {
  // cancel comes before close so that unposted edits are dropped rather than carried over. accept
  // runs whether or not anything was saved.
  owner_->cancel();
  owner_->close();
  accept();
}

void TFormTulajdonos::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F2: save(); return;
    case Qt::Key_Escape: leave(); return;
    case Qt::Key_Return:
    // Return and Enter move to the next field instead of reaching QDialog, which would close or
    // activate a button.
    case Qt::Key_Enter: focusNextChild(); return;
    default: QDialog::keyPressEvent(event);
  }
}

bool checkOwnerAfterFirstLogin(core::TDM& dm, const std::function<void(TFormTulajdonos&)>& show) {
  try {
    // A user who cannot be positioned, or who is not a superuser, gets false without the owner
    // table ever being opened.
    if (!dm.positionCurrentUser() || !dm.ZQueryUser().value(QStringLiteral("superuser")).toBool())
      return false;
    Dataset& owner = dm.ZQueryTulajdonos();
    owner.open();
    // An existing row whose nev is anything but "-" is already filled in, so the window is not
    // needed.
    if (!owner.isEmpty() && owner.text(QStringLiteral("nev")) != QLatin1String("-")) return false;
    // A missing row is posted with the "-" placeholder before the window opens. The window then
    // has a row to edit, and if it is left unfilled, the next login still finds "-" and asks
    // again.
    if (owner.isEmpty()) {
      owner.append();
      owner.setValue(QStringLiteral("nev"), QStringLiteral("-"));
      owner.post();
    }
  } catch (const kit::data::DbError& e) {
    kit::ui::showError(e);
    return false;
  }
  // The window is created outside the try block, so errors raised while constructing it are not
  // caught here. The optional callback lets a caller drive the window instead of exec.
  TFormTulajdonos window(dm);
  if (show)
    show(window);
  else
    window.exec();
  return true;
}

}  // namespace session
