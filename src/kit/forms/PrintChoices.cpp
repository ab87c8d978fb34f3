/*
 * Offers a window's documents for printing from a vector of PrintChoice, either as a floating
 * PrintChoicePanel that stays hidden until open() or as a modal dialog through
 * choosePrintInDialog. Each choice gets a radio button in order, so buttons_[i] belongs to
 * choices_[i]; printChosen calls the print function of the checked choice. handleKey turns a
 * choice's function key into checking and printing, and turns Esc into hiding the panel. A
 * window's own widgets go under one choice through addBelow, in a layout created on first use, or
 * after all the choices through addOption.
 */
#include "PrintChoices.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormPieces.h"
#include "FramedPanel.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/widgets/Colors.h"

namespace kit::forms {

namespace {

// A choice with no available function can always be chosen.
bool isAvailable(const PrintChoice& choice) {
  return !choice.available || choice.available();
}

QRadioButton* choiceButton(const PrintChoice& choice, QWidget* parent) {
  auto* button = new QRadioButton(choice.caption, parent);
  // With an empty accessibleName, the button keeps the name Qt derives from its caption.
  if (!choice.accessibleName.isEmpty()) button->setAccessibleName(choice.accessibleName);
  return button;
}

}  // namespace

const PrintChoice* choiceForKey(const std::vector<PrintChoice>& choices, int key) {
  // Key 0 means no key, so it never matches. With duplicate keys, the first choice wins.
  for (const PrintChoice& choice : choices)
    if (choice.key != 0 && choice.key == key) return &choice;
  return nullptr;
}

PrintChoicePanel::PrintChoicePanel(QWidget* window, Look look, std::vector<PrintChoice> choices)
    : QFrame(window), window_(window), look_(std::move(look)), choices_(std::move(choices)) {
  setObjectName(QStringLiteral("PanelPrint"));
  QVBoxLayout* layout = frameAsPanel(this, look_.title);
  for (const PrintChoice& choice : choices_) {
    QRadioButton* button = kit::forms::choiceButton(choice, this);
    layout->addWidget(button);
    buttons_.push_back(button);
    // belowButtons_ stays parallel to buttons_; each slot is null until layoutAfter fills it.
    belowButtons_.push_back(nullptr);
  }
  // The panel checks the first choice whatever its availability, whereas the dialog checks the
  // first enabled one.
  if (!buttons_.empty()) buttons_.front()->setChecked(true);
  // options_ is added after every radio button, so addOption widgets sit below the choices and
  // above the command buttons.
  options_ = new QVBoxLayout;
  layout->addLayout(options_);

  auto* commands = new QHBoxLayout;
  start_ = commandButton(this, QStringLiteral("Nyomtatás indítása"), "ButtonPrintStart");
  commands->addWidget(start_);
  connect(start_, &QPushButton::clicked, this, [this] { printChosen(); });
  if (look_.closeButton) {
    close_ = commandButton(this, QStringLiteral("Bezárás"), "ButtonPrintClose");
    if (!look_.closeToolTip.isEmpty()) close_->setToolTip(look_.closeToolTip);
    commands->addWidget(close_);
    // Bezárás only hides the panel, so its state is kept for the next open().
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
  }
  layout->addLayout(commands);
  hide();
}

QVBoxLayout* PrintChoicePanel::layoutAfter(size_t index) {
  // The slot is taken by reference, so the layout created here is stored and reused by later calls
  // for the same index.
  QVBoxLayout*& below = belowButtons_.at(index);
  if (!below) {
    below = new QVBoxLayout;
    // The cast relies on the panel's layout being the QVBoxLayout that frameAsPanel returned.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // The new layout goes directly after the choice's button in the outer layout.
    outer->insertLayout(outer->indexOf(buttons_.at(index)) + 1, below);
  }
  return below;
}

void PrintChoicePanel::addBelow(size_t index, QWidget* widget) {
  layoutAfter(index)->addWidget(widget);
}

void PrintChoicePanel::addBelow(size_t index, QLayout* layout) {
  layoutAfter(index)->addLayout(layout);
}

void PrintChoicePanel::addOption(QWidget* widget) {
  options_->addWidget(widget);
}

void PrintChoicePanel::open() {
  if (auto* environment = kit::ui::installedFormEnvironment())
    kit::ui::paintBackground(this, environment->colors().panel);
  // Availability is asked anew on each open, not only at construction.
  for (size_t i = 0; i < choices_.size(); ++i) buttons_[i]->setEnabled(isAvailable(choices_[i]));
  adjustSize();
  // With TopRight, a 300-wide panel on an 800-wide window goes to x 480, y 60. Centred puts a
  // 300×200 panel on an 800×600 window at (250, 200).
  if (look_.placement == Placement::TopRight)
    move(window_->width() - width() - 20, 60);
  else
    move((window_->width() - width()) / 2, (window_->height() - height()) / 2);
  show();
  raise();
}

bool PrintChoicePanel::printChosen() {
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (!buttons_[i]->isChecked()) continue;
    if (look_.hideOnPrint) hide();
    // Only the first checked button prints. With hideOnPrint set, the panel hides before print
    // runs, and the result of print is returned.
    return choices_[i].print();
  }
  // No checked button means nothing is printed.
  return false;
}

bool PrintChoicePanel::handleKey(int key) {
  if (key == Qt::Key_Escape && isVisible()) {
    hide();
    return true;
  }
  // With Keys::Always, a function key prints even while the panel is hidden.
  if (look_.keys == Keys::WhilePanelShown && !isVisible()) return false;
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (choices_[i].key == 0 || choices_[i].key != key) continue;
    buttons_[i]->setChecked(true);
    // The key returns true once it matches, whatever printChosen reports.
    printChosen();
    return true;
  }
  return false;
}

bool choosePrintInDialog(QWidget* parent, const QString& heading, const std::vector<PrintChoice>& choices) {
  // The dialog lives on the stack; exec() below blocks until it closes.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PanelPrint"));
  dialog.setWindowTitle(QStringLiteral("Nyomtatási vezérlő"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(heading, &dialog));
  std::vector<QRadioButton*> buttons;
  for (const PrintChoice& choice : choices) {
    QRadioButton* button = choiceButton(choice, &dialog);
    button->setEnabled(isAvailable(choice));
    layout->addWidget(button);
    buttons.push_back(button);
  }
  // The first enabled choice is checked. If none is enabled, nothing is checked and accepting
  // prints nothing.
  for (QRadioButton* button : buttons) {
    if (!button->isEnabled()) continue;
    button->setChecked(true);
    break;
  }
  QPushButton* start = commandButton(&dialog, QStringLiteral("Nyomtatás indítása"), "ButtonStart");
  layout->addWidget(start, 0, Qt::AlignRight);
  QObject::connect(start, &QPushButton::clicked, &dialog, &QDialog::accept);
  // Closing the dialog without the start button returns false without printing.
  if (dialog.exec() != QDialog::Accepted) return false;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return choices[i].print();
  return false;
}

}  // namespace kit::forms
