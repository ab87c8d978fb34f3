#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace kit::ui {

// Holds the input mask of a one-line field and sets it on the field only while it means
// something: while the field is being edited (it has the focus or takes a key, a paste or a
// drop) or holds a value. An empty field that is not being edited shows nothing instead of the
// mask's blanks ("____.__.__."); typing into it works exactly as with the mask always set.
class MaskWhileEditing : public QObject {
 public:
  MaskWhileEditing(QLineEdit* line, const QString& inputMask);

  const QString& inputMask() const { return mask_; }
  // Shows a value of the row: the mask is set for a value, or while the field is edited.
  void show(const QString& text);
  // Whether a text holds nothing but the mask's literals and blanks.
  static bool isBlank(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setMasked(bool masked);
  QLineEdit* line_;
  QString mask_;
};

}  // namespace kit::ui
