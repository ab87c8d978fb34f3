/*
 * Builds the login dialog and routes its ways of trying a login (the Belépés button, leaving the
 * password field, and Enter in the password field) to one tryLogin. tryLogin hands the typed name
 * and password to the Login object and turns its outcome into accept, reject or cleared fields.
 * The flag trying_ blocks an attempt started while another is running, and loggedIn_ blocks any
 * attempt after acceptance. mustEnd_ tells the caller, through programMustEnd, that the program
 * must stop: it is set when the attempts run out, or when a first login is left by the close
 * button or Escape.
 */
#include "TFormConnect.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "InfoWindows.h"
#include "core/DM.h"
#include "core/Program.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/widgets/Colors.h"

namespace session {

// The dialog stays above other windows, so the login cannot sink behind the main window it is
// shown over.
TFormConnect::TFormConnect(core::TDM& dm, Login::Mode mode, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::Dialog), dm_(dm), login_(dm, mode) {
  setObjectName(QStringLiteral("TFormConnect"));
  setWindowTitle(QStringLiteral("Bejelentkezés"));
  setModal(true);
  setMinimumWidth(380);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("Bejelentkezés a programba"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* form = new QFormLayout;
  EditUser = new QLineEdit(this);
  EditUser->setObjectName(QStringLiteral("EditUser"));
  EditUser->setMaxLength(20);
  EditPassword = new QLineEdit(this);
  EditPassword->setObjectName(QStringLiteral("EditPassword"));
  EditPassword->setEchoMode(QLineEdit::Password);
  EditPassword->setMaxLength(20);
  form->addRow(QStringLiteral("Felhasználói név:"), EditUser);
  form->addRow(QStringLiteral("Jelszó:"), EditPassword);
  EditUser->setAccessibleName(QStringLiteral("Felhasználói név"));
  EditPassword->setAccessibleName(QStringLiteral("Jelszó"));
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  ButtonLogin = new QPushButton(QStringLiteral("Belépés"), this);
  ButtonClose = new QPushButton(QStringLiteral("Ablak bezárása"), this);
  // No button is auto-default, so Enter never clicks a button by itself and keyPressEvent alone
  // decides what Enter does.
  for (QPushButton* b : {ButtonLogin, ButtonClose, createHelpButton(HelpTopic::login, this)}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(ButtonLogin, &QPushButton::clicked, this, [this] { tryLogin(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { closeWindow(); });
  // The filter lets eventFilter start a login whenever the password field loses focus.
  EditPassword->installEventFilter(this);
}

void TFormConnect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, sent by the window system, leaves the fields as they are; only a show from
  // the program resets them.
  if (event->spontaneous()) return;
  loggedIn_ = false;
  if (auto* env = kit::ui::installedFormEnvironment()) kit::ui::paintBackground(this, env->colors().form);
  // On the first login an empty name is filled with the last user from the settings, so the focus
  // then goes to the password.
  if (login_.mode() == Login::Mode::FirstLogin && EditUser->text().isEmpty())
    EditUser->setText(dm_.settings.lastUser);
  // The password is always typed anew, and the focus lands on the first field that still needs
  // input.
  EditPassword->clear();
  (EditUser->text().isEmpty() ? EditUser : EditPassword)->setFocus();
}

void TFormConnect::tryLogin() {
  // One attempt at a time, and none once the window has accepted a login: the click that ends
  // on "Belépés" and the window closing both take the focus from the password field.
  if (trying_ || loggedIn_) return;
  trying_ = true;
  const Login::Outcome outcome = login_.attempt(EditUser->text(), EditPassword->text());
  trying_ = false;
  switch (outcome) {
    // The window and its fields stay unchanged.
    case Login::Outcome::Nothing: return;
    case Login::Outcome::LoggedIn:
      loggedIn_ = true;
      accept();
      return;
    // Both fields are cleared so that a different name is entered.
    case Login::Outcome::AlreadyLoggedIn:
      EditUser->clear();
      EditPassword->clear();
      EditUser->setFocus();
      return;
    // The name is kept but the password is cleared, and the focus goes back to the name.
    case Login::Outcome::Failed:
      EditPassword->clear();
      EditUser->setFocus();
      return;
    // Running out of attempts rejects the window and marks that the program must end, whatever the
    // mode.
    case Login::Outcome::Exhausted:
      mustEnd_ = true;
      reject();
      return;
  }
}

void TFormConnect::closeWindow() {
  // The close button releases the row of the user recorded as current.
  if (dm_.ZConnection.isOpen()) core::clearLoginFlag(dm_, dm_.currentUser);
  // Leaving a first login ends the program, while leaving a change of user only closes the window.
  if (login_.mode() == Login::Mode::FirstLogin) mustEnd_ = true;
  reject();
}

bool TFormConnect::eventFilter(QObject* watched, QEvent* event) {
  // isVisible keeps a focus loss on a hidden window from starting an attempt.
  if (watched == EditPassword && event->type() == QEvent::FocusOut && isVisible()) tryLogin();
  return QDialog::eventFilter(watched, event);
}

void TFormConnect::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (login_.mode() == Login::Mode::FirstLogin) mustEnd_ = true;
      reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter in the password field logs in; elsewhere it moves to the next field, so Enter in the
      // name field lands on the password.
      if (focusWidget() == EditPassword)
        tryLogin();
      else
        focusNextChild();
      return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace session
