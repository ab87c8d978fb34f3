#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "kit/data/Dataset.h"

class QGridLayout;
class QGroupBox;
class QPushButton;

namespace kit::forms {

// One field of a window: its caption, its column and how it is edited.
//
// Every control is named for a screen reader by the caption a person reads beside it (without
// its colon). An address is written in one line after one caption ("Címe:"), so its parts
// are named by what they hold instead: "Irányítószám", "Település", "Utca, házszám", or, when
// the window holds a second address that belongs to someone else, "Üzemorvos irányítószáma"
// and so on, so that the two can be told apart by ear. A field without a caption must be such
// a part.
struct FieldSpec {
  enum class Kind {
    Edit,        // one line of text
    Name,        // a person's name: trimmed and capitalised when left
    Memo,        // several lines
    Check,       // a boolean
    ComboText,   // a choice stored as the whole item text
    ComboIndex,  // a choice stored as its position
    Date,        // a date
  };
  enum class AddressPart { None, PostalCode, Town, Street };
  QString caption;  // "Név:"
  QString column;   // "nev"
  Kind kind = Kind::Edit;
  bool required = false;                    // checked before saving
  QString mask = {};                        // edit mask, e.g. "(99)999-99-99"
  QStringList items = {};                   // choices of a drop-down
  int width = 0;                            // control width in pixels; 0: the rest of the line
  QString displayLabel = {};                // the name used in messages when it is not the control's name
  bool editable = false;                    // a text drop-down that also takes free text
  bool readOnly = false;                    // shown only; changed by a command of the window
  QString buttonCaption = {};               // a button beside the control (a picker), found by button()
  AddressPart address = AddressPart::None;  // the part of an address the field holds
  QString addressOf = {};                   // whose address, when it is not the row's own: "Üzemorvos"
  // The titled box the field stands in with its neighbours of the same title, the caption that
  // gives them their meaning (" Expozíciónak kitett munkavállalók száma " over "Közvetlenül:").
  // A field whose caption is its box's title stands in the box alone, without a caption line.
  QString group = {};

  // The control's accessible name: the address part's name, else the caption without its
  // colon and without a format hint ("Telefon (xx)xxx-xx-xx:" is "Telefon").
  QString name() const;
  // A format hint that follows the caption ("(xx)xxx-xx-xx"), given to the control as its
  // accessible description; empty when there is none.
  QString formatHint() const;
  // The name in messages ("A(z) <label> nem maradhat üresen!"): displayLabel, else name().
  QString label() const;
  // The accessible name of the button beside the control, saying what it does for the field:
  // "Fő TEAOR kiválasztása" for a "..." picker, "Munkv. okt.: Módosítás" for a captioned one.
  QString buttonName() const;
};

// A caption as a name: without its trailing colon and without a key hint in angle brackets
// ("Telephely adatai <F9>" is "Telephely adatai").
QString captionName(const QString& caption);

// The edit fields of a window, laid out as caption and control per line. Every control is
// bound to its column and carries its name (FieldSpec::name(); the caption label is its
// buddy), so that screen readers and automation find it.
class EditPanel : public QWidget {
  Q_OBJECT
 public:
  // `columns` > 1 lays the fields out side by side, filling each column in turn.
  EditPanel(kit::data::Dataset& dataset, const std::vector<FieldSpec>& fields, QWidget* parent = nullptr,
            int columns = 1);

  // The control of a column, or nullptr.
  QWidget* control(const QString& column) const;
  // The button beside a column's control, or nullptr.
  QPushButton* button(const QString& column) const;
  // The first control that is not read only (the first one when all are).
  QWidget* firstControl() const;
  // Replaces the choices of a column's drop-down (a list read from the database).
  void setChoices(const QString& column, const QStringList& items);
  // Shows or hides a field with its caption (a field that only applies to some rows); a titled
  // box whose fields are all hidden is hidden with them.
  void setFieldVisible(const QString& column, bool visible);
  // Replaces a field's caption, and its accessible name with it (a caption that names what the
  // row holds, "A vonatkozó szabvány:").
  void setCaption(const QString& column, const QString& caption);
  const std::vector<FieldSpec>& fields() const { return fields_; }

  // The required-field check before saving: the first required field that is empty gets
  // "A(z) <label> nem maradhat üresen!" and the focus; false then.
  bool checkRequired();

 private:
  QWidget* makeControl(const FieldSpec& field);

  kit::data::Dataset& dataset_;
  std::vector<FieldSpec> fields_;
  std::vector<QWidget*> controls_;
  std::vector<QPushButton*> buttons_;
  std::vector<QWidget*> captions_;  // the caption label, or a check box's own control
  std::vector<QGroupBox*> groups_;  // the titled box of each field, or nullptr
  int indexOf(const QString& column) const;
};

}  // namespace kit::forms
