#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace kit::ui {

// Holds the input mask of a one-line field and sets it on the field only while the field is
// being edited (it has the focus or takes a key, a paste or a drop). Otherwise the field shows
// its value as the row holds it: nothing when it is empty instead of the mask's blanks
// ("____.__.__."), "4" instead of "4____". Typing into it works exactly as with the mask
// always set, and what is stored does not change.
class MaskWhileEditing : public QObject {
 public:
  // `keepsMask` tells a text that must stay masked when the field is left (a date not yet
  // whole, refused at the save with what was typed); by default none does.
  MaskWhileEditing(QLineEdit* line, const QString& inputMask,
                   std::function<bool(const QString&)> keepsMask = {});

  const QString& inputMask() const { return mask_; }
  // Shows a value of the row, with the mask only while the field is edited.
  void show(const QString& text);
  // Whether a text holds nothing but the mask's literals and blanks.
  static bool isBlank(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isEdited() const;
  void setMasked(bool masked);
  QLineEdit* line_;
  QString mask_;
  std::function<bool(const QString&)> keepsMask_;
};

}  // namespace kit::ui
