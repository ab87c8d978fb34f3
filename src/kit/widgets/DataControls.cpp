#include "DataControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "ComboPopup.h"
#include "MaskWhileEditing.h"
#include "kit/data/DatasetModel.h"
#include "kit/text/TextHelpers.h"

namespace kit::ui {

using kit::data::Dataset;

// ---------------------------------------------------------------- OneLineText

// What a one-line field takes, whichever way the text arrives (typed, pasted, dropped, set):
// line breaks become blanks, and text beyond the column's length in characters is not taken.
// QLineEdit's own maximum counts UTF-16 units: it would take half as many emoji as the column
// holds and could keep half of one.
class OneLineText : public QValidator {
 public:
  explicit OneLineText(QObject* parent) : QValidator(parent) {}
  int maxCharacters() const { return max_; }
  void setMaxCharacters(int max) { max_ = max; }

  State validate(QString& input, int& pos) const override {
    joinLines(input, pos);
    if (max_ >= 0) cut(input, pos);
    return Acceptable;
  }

 private:
  static void joinLines(QString& input, int& pos) {
    if (!input.contains(QLatin1Char('\r')) && !input.contains(QLatin1Char('\n'))) return;
    // A CR LF pair becomes one blank: the cursor moves back by one when the pair was before it.
    for (qsizetype i = input.indexOf(QLatin1String("\r\n")); i >= 0;
         i = input.indexOf(QLatin1String("\r\n"), i)) {
      input.replace(i, 2, QLatin1Char(' '));
      if (i + 1 < pos) --pos;
    }
    input = kit::text::lineBreaksAsBlanks(input);
  }

  // Like QLineEdit's maximum, the characters just inserted (those before the cursor) are the
  // ones not taken; whatever is still too long is cut at the end.
  void cut(QString& input, int& pos) const {
    qsizetype excess = kit::text::characterCount(input) - max_;
    if (excess <= 0) return;
    qsizetype from = std::clamp<qsizetype>(pos, 0, input.size());
    const qsizetype to = from;
    for (; excess > 0 && from > 0; --excess)
      from -= from >= 2 && input[from - 1].isLowSurrogate() && input[from - 2].isHighSurrogate() ? 2 : 1;
    input.remove(from, to - from);
    if (excess > 0) input = kit::text::leftCharacters(input, max_);
    pos = int(std::min<qsizetype>(from, input.size()));
  }

  int max_ = -1;
};

namespace {

// The limit of a text column: its declared length, or none.
int characterLimit(const FieldBinding& binding) {
  const int length = binding.maxLength();
  return length > 0 ? length : -1;
}

}  // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(Dataset& dataset, const QString& field, QWidget* parent) : QLineEdit(parent) {
  oneLine_ = new OneLineText(this);
  binding_ = new FieldBinding(this, dataset, field, [this](const QVariant& v) { show(v); });
  binding_->refresh();
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A masked field with nothing but its literals in it is empty.
    const bool empty = mask_ && MaskWhileEditing::isBlank(text);
    binding_->write(empty ? QString() : text);
  });
}

QString DBEdit::toInputMask(const QString& mask) {
  const QString pattern = mask.section(QLatin1Char(';'), 0, 0);
  QString out;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    switch (c.unicode()) {
      case '0': out += QLatin1Char('9'); break;
      case '9': out += QLatin1Char('0'); break;
      case 'L': out += QLatin1Char('A'); break;
      case 'l': out += QLatin1Char('a'); break;
      case 'A': out += QLatin1Char('N'); break;
      case 'a': out += QLatin1Char('n'); break;
      case 'C': out += QLatin1Char('X'); break;
      case 'c': out += QLatin1Char('x'); break;
      case '#': out += QLatin1Char('#'); break;
      case '>':
      case '<':
      case '!': out += c; break;
      case '\\':
        if (i + 1 < pattern.size()) out += QLatin1Char('\\') + pattern[++i];
        break;
      default:
        // Characters that mean something to Qt's masks stand for themselves here.
        if (QStringLiteral("AaNnXx90Dd#HhBb><!\\{}[]").contains(c)) out += QLatin1Char('\\');
        out += c;
    }
  }
  return out + QStringLiteral(";_");
}

void DBEdit::setEditMask(const QString& mask) {
  delete mask_;
  mask_ = nullptr;
  setInputMask(QString());
  // A mask decides by itself which characters and how many go in.
  setValidator(mask.isEmpty() ? oneLine_ : nullptr);
  if (!mask.isEmpty()) mask_ = new MaskWhileEditing(this, toInputMask(mask));
  binding_->refresh();
}

int DBEdit::maxCharacters() const {
  return mask_ ? -1 : oneLine_->maxCharacters();
}

void DBEdit::show(const QVariant& value) {
  const QString text = kit::data::DatasetModel::displayText(value);
  if (mask_) {
    mask_->show(text);
  } else {
    oneLine_->setMaxCharacters(characterLimit(*binding_));
    if (validator() != oneLine_) setValidator(oneLine_);
    setText(text);
  }
  setCursorPosition(0);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(Dataset& dataset, const QString& field, QWidget* parent) : QPlainTextEdit(parent) {
  binding_ = new FieldBinding(this, dataset, field, [this](const QVariant& v) {
    showing_ = true;
    setPlainText(v.toString());
    showing_ = false;
  });
  binding_->refresh();
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) binding_->write(text());
  });
}

QString DBMemo::text() const {
  // toPlainText() would also turn non-breaking blanks into plain ones.
  QString raw = document()->toRawText();
  for (QChar& c : raw)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
  return raw;
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(const QString& caption, Dataset& dataset, const QString& field, QWidget* parent)
    : QCheckBox(caption, parent) {
  binding_ = new FieldBinding(this, dataset, field, [this](const QVariant& v) {
    showing_ = true;
    setChecked(v.toBool());
    showing_ = false;
  });
  binding_->refresh();
  connect(this, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) binding_->write(on);
  });
}

void DBCheckBox::nextCheckState() {
  if (!readOnly_) QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------- DBComboBox

void setControlName(QWidget* control, const QString& name) {
  control->setAccessibleName(name);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
    combo->lineEdit()->setAccessibleName(name);
}

DBComboBox::DBComboBox(Dataset& dataset, const QString& field, const QStringList& items, Stores stores,
                       bool editable, QWidget* parent)
    : QComboBox(parent), stores_(stores) {
  setEditable(editable);
  addItems(items);
  fitPopupToItems(this);
  if (editable) {
    oneLine_ = new OneLineText(this);
    setValidator(oneLine_);
  }
  binding_ = new FieldBinding(this, dataset, field, [this](const QVariant& v) { show(v); });
  binding_->refresh();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (showing_ || index < 0) return;
    binding_->write(stores_ == Stores::Position ? QString::number(index) : itemText(index));
  });
  if (editable)
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
      if (!showing_ && stores_ == Stores::ItemText) binding_->write(text);
    });
}

void DBComboBox::setItems(const QStringList& items) {
  showing_ = true;
  clear();
  addItems(items);
  showing_ = false;
  binding_->refresh();
}

int DBComboBox::itemFor(const QStringList& items, const QString& stored, Stores stores) {
  if (stored.isEmpty()) return -1;
  if (stores == Stores::Position) {
    bool ok = false;
    const int position = stored.toInt(&ok);
    return ok && position >= 0 && position < items.size() ? position : -1;
  }
  const qsizetype exact = items.indexOf(stored);
  if (exact >= 0) return int(exact);
  for (int i = 0; i < items.size(); ++i)
    if (items[i].startsWith(stored)) return i;  // a text cut to its column
  return -1;
}

void DBComboBox::show(const QVariant& value) {
  if (oneLine_) oneLine_->setMaxCharacters(characterLimit(*binding_));
  showing_ = true;
  for (int i = count() - 1; i >= 0; --i)
    if (itemData(i, kStoredOnlyRole).toBool()) removeItem(i);
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(itemText(i));
  const QString stored = value.toString();
  int index = itemFor(items, stored, stores_);
  if (index < 0 && !isEditable() && stores_ == Stores::ItemText && !stored.isEmpty()) {
    // A stored text that is no longer a choice (renamed or deleted in its list) is still shown
    // as it is, for this row only.
    addItem(stored);
    index = count() - 1;
    setItemData(index, true, kStoredOnlyRole);
  }
  setCurrentIndex(index);
  if (isEditable() && index < 0) setEditText(stored);
  showing_ = false;
}

void DBComboBox::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (lineEdit()) lineEdit()->setReadOnly(readOnly);
}

void DBComboBox::showPopup() {
  if (!readOnly_) QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
  if (readOnly_)
    event->ignore();  // no choice by keys; Enter, F2 and the like go on to the window
  else
    QComboBox::keyPressEvent(event);
}

void DBComboBox::mousePressEvent(QMouseEvent* event) {
  if (readOnly_)
    event->ignore();
  else
    QComboBox::mousePressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event) {
  if (readOnly_)
    event->ignore();
  else
    QComboBox::wheelEvent(event);
}

// ---------------------------------------------------------------- read-only controls

void setReadOnlyControl(QWidget* control) {
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setReadOnly(true);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    memo->setReadOnly(true);
    // Read-only, a memo is selectable by the mouse only; the keyboard selects and copies too.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  } else if (auto* combo = qobject_cast<DBComboBox*>(control)) {
    combo->setReadOnly(true);
  } else if (auto* check = qobject_cast<DBCheckBox*>(control)) {
    check->setReadOnly(true);
  } else if (control) {
    control->setEnabled(false);  // a control that cannot refuse changes by itself
  }
}

bool isReadOnlyControl(const QWidget* control) {
  if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->isReadOnly();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->isReadOnly();
  if (auto* combo = qobject_cast<const DBComboBox*>(control)) return combo->isReadOnly();
  if (auto* check = qobject_cast<const DBCheckBox*>(control)) return check->isReadOnly();
  return false;
}

// ---------------------------------------------------------------- TDBInfoLabel

TDBInfoLabel::TDBInfoLabel(Dataset& dataset, const QString& field, QWidget* parent) : QLabel(parent) {
  binding_ = new FieldBinding(
      this, dataset, field, [this](const QVariant& v) { setText(kit::data::DatasetModel::displayText(v)); });
  binding_->refresh();
}

}  // namespace kit::ui
