#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace kit::forms {

// One document a window offers to print: its radio button's caption (the key in angle brackets
// included), the function key that chooses and prints it, and how it is printed.
struct PrintChoice {
  QString caption;
  int key = 0;                  // Qt::Key_F5 … ; 0 when it has none
  std::function<bool()> print;  // builds and shows the document; false when nothing was shown
  // Whether it can be chosen now (asked as the choices are shown); always when not given.
  std::function<bool()> available = {};
  // The name read out when the caption is broken over lines or padded with spaces.
  QString accessibleName = {};
};

// The choice a function key prints, or null.
const PrintChoice* choiceForKey(const std::vector<PrintChoice>& choices, int key);

// The print panel of a window ("Nyomtatási vezérlő"): a boxed panel floating over the window
// with a radio button per document, the window's own options where it puts them, "Nyomtatás
// indítása" and, unless told otherwise, "Bezárás". The choices' function keys choose and print
// while the panel is shown (or always, when the window prints by key without it); Esc closes it.
class PrintChoicePanel : public QFrame {
  Q_OBJECT

 public:
  enum class Placement { TopRight, Centred };
  enum class Keys { WhilePanelShown, Always };
  struct Look {
    QString title = QStringLiteral("Nyomtatási vezérlő");
    Placement placement = Placement::TopRight;
    Keys keys = Keys::WhilePanelShown;
    bool hideOnPrint = false;  // the panel closes as printing starts
    bool closeButton = true;
    QString closeToolTip = {};
  };

  PrintChoicePanel(QWidget* window, Look look, std::vector<PrintChoice> choices);

  QRadioButton* choiceButton(size_t index) const { return buttons_.at(index); }
  QPushButton* startButton() const { return start_; }  // "Nyomtatás indítása"
  QPushButton* closeButton() const { return close_; }  // "Bezárás", or null
  // A window's own options below a choice's button (in the order added).
  void addBelow(size_t index, QWidget* widget);
  void addBelow(size_t index, QLayout* layout);
  // Options after the last choice, before the buttons.
  void addOption(QWidget* widget);

  // Shows the panel in its place over the window, with the choices' availability renewed.
  void open();
  // Prints the chosen document; false when nothing was printed.
  bool printChosen();
  // A key of the window: a choice's function key (chosen and printed) or Esc closing the panel.
  // True when the key was the panel's.
  bool handleKey(int key);

 private:
  QVBoxLayout* layoutAfter(size_t index);

  QWidget* window_;
  Look look_;
  std::vector<PrintChoice> choices_;
  std::vector<QRadioButton*> buttons_;
  std::vector<QVBoxLayout*> belowButtons_;  // per choice, what the window put under it
  QVBoxLayout* options_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* close_ = nullptr;
};

// The same choices as a modal dialog of its own (a window whose print panel is a dialog): the
// choices that are not available are greyed out, the first is chosen; prints the chosen one.
// False when cancelled or nothing was printed.
bool choosePrintInDialog(QWidget* parent, const QString& heading, const std::vector<PrintChoice>& choices);

}  // namespace kit::forms
