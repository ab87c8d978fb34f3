#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "FieldBinding.h"

namespace kit::ui {

// The data-bound controls. Each shows one field of its dataset's current row and writes what
// the user enters into it (putting the row into edit state first).

class OneLineText;
class MaskWhileEditing;

// Makes a control show its value only: it stays enabled, drawn in the normal text colour, its
// text can be selected and copied and a screen reader reads it, but it takes no typing and no
// choice (a line or a memo is read-only, a drop-down does not open, a check box does not
// change).
void setReadOnlyControl(QWidget* control);
// Whether a control shows its value only (setReadOnlyControl, or a read-only line or memo).
bool isReadOnlyControl(const QWidget* control);

// One-line text, with an optional edit mask written as the workstation masks are
// ("(99)999-99-99": 9 an optional digit, 0 a required one) and at most as many characters
// as the column holds. Without a mask, pasted line breaks become blanks. An empty masked field
// shows nothing; the mask's blanks appear once it is being edited.
class DBEdit : public QLineEdit {
  Q_OBJECT
 public:
  DBEdit(kit::data::Dataset& dataset, const QString& field, QWidget* parent = nullptr);
  void setEditMask(const QString& mask);
  FieldBinding& binding() { return *binding_; }
  // A mask of the workstation's form in Qt's input-mask notation.
  static QString toInputMask(const QString& mask);
  // The most characters the field takes, counted as the column counts them (an emoji is one),
  // or -1 without a limit. QLineEdit::maxLength() counts UTF-16 units and is not this limit.
  int maxCharacters() const;

 private:
  void show(const QVariant& value);
  FieldBinding* binding_;
  OneLineText* oneLine_;
  MaskWhileEditing* mask_ = nullptr;
};

// Several lines of text; Enter makes a new line. Line ends are stored as LF; non-breaking
// blanks are kept.
class DBMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  DBMemo(kit::data::Dataset& dataset, const QString& field, QWidget* parent = nullptr);
  FieldBinding& binding() { return *binding_; }
  // The text as it is stored.
  QString text() const;

 private:
  FieldBinding* binding_;
  bool showing_ = false;
};

// A boolean field.
class DBCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  DBCheckBox(const QString& caption, kit::data::Dataset& dataset, const QString& field,
             QWidget* parent = nullptr);
  FieldBinding& binding() { return *binding_; }
  // A read-only box shows its value and is not changed by a click or the space bar.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }

 protected:
  void nextCheckState() override;

 private:
  FieldBinding* binding_;
  bool showing_ = false;
  bool readOnly_ = false;
};

// A choice from a list. Stores either the whole item text, exactly as it stands (trailing
// blanks and tabs included), or the item's position as text ("0", "1", ...). A stored text
// that was cut to its column shows as the item it begins; a stored value that matches no item
// leaves the list without a selection. Free text of an editable list is taken as a DBEdit
// takes it: on one line and no longer than the column.
// Names a control for screen readers; the typing field of an editable drop-down carries its
// drop-down's name too (a reader in the field would say nothing otherwise).
void setControlName(QWidget* control, const QString& name);

class DBComboBox : public QComboBox {
  Q_OBJECT
 public:
  enum class Stores { ItemText, Position };
  DBComboBox(kit::data::Dataset& dataset, const QString& field, const QStringList& items, Stores stores,
             bool editable = false, QWidget* parent = nullptr);
  FieldBinding& binding() { return *binding_; }
  // Replaces the choices (a list read from the database) and shows the stored value again.
  void setItems(const QStringList& items);
  // The item a stored value selects, or -1.
  static int itemFor(const QStringList& items, const QString& stored, Stores stores);
  // A read-only drop-down shows its value and does not open; keys go on to its window.
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void show(const QVariant& value);
  FieldBinding* binding_;
  OneLineText* oneLine_ = nullptr;
  Stores stores_;
  bool showing_ = false;
  // Marks the item that shows the row's stored text when it is not a choice.
  static constexpr int kStoredOnlyRole = Qt::UserRole + 1;
  bool readOnly_ = false;
};

// Shows one field, read-only, with an optional frame.
class TDBInfoLabel : public QLabel {
  Q_OBJECT
 public:
  TDBInfoLabel(kit::data::Dataset& dataset, const QString& field, QWidget* parent = nullptr);
  FieldBinding& binding() { return *binding_; }

 private:
  FieldBinding* binding_;
};

}  // namespace kit::ui
