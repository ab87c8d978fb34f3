#include "EditPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "kit/text/TextHelpers.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/DBDateEdit.h"
#include "kit/widgets/DataControls.h"

namespace kit::forms {

using kit::data::Dataset;
using namespace kit::ui;

QString captionName(const QString& caption) {
  static const QRegularExpression keyHint(QStringLiteral("\\s*<[^<>]*>\\s*$"));
  QString text = caption.trimmed();
  text.remove(keyHint);
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

namespace {

// The parts of an address by their names, as a part of the row's own address and as a part of
// someone else's ("Üzemorvos irányítószáma").
QString addressPartName(FieldSpec::AddressPart part, const QString& of) {
  using P = FieldSpec::AddressPart;
  const bool own = of.trimmed().isEmpty();
  const QString prefix = own ? QString() : of.trimmed() + QLatin1Char(' ');
  switch (part) {
    case P::PostalCode:
      return own ? QStringLiteral("Irányítószám") : prefix + QStringLiteral("irányítószáma");
    case P::Town: return own ? QStringLiteral("Település") : prefix + QStringLiteral("települése");
    case P::Street:
      return own ? QStringLiteral("Utca, házszám") : prefix + QStringLiteral("utcája, házszáma");
    case P::None: break;
  }
  return {};
}

}  // namespace

QString FieldSpec::formatHint() const {
  // The last word of the caption, when it shows the shape of the value: x's for the digits
  // between brackets, dashes or dots.
  static const QRegularExpression hint(QStringLiteral("^(?=.*[()\\-./])[()\\-./x]*x[()\\-./x]*$"));
  const QString text = captionName(caption);
  const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
  if (space <= 0) return {};
  const QString last = text.mid(space + 1);
  return hint.match(last).hasMatch() ? last : QString();
}

QString FieldSpec::name() const {
  if (address != AddressPart::None) return addressPartName(address, addressOf);
  const QString text = captionName(caption);
  const QString hint = formatHint();
  return hint.isEmpty() ? text : text.chopped(hint.size()).trimmed();
}

QString FieldSpec::label() const {
  return displayLabel.isEmpty() ? name() : displayLabel;
}

QString FieldSpec::buttonName() const {
  // A button of dots only says nothing when read aloud; it picks the field's value.
  const bool words =
      std::any_of(buttonCaption.cbegin(), buttonCaption.cend(), [](QChar c) { return c.isLetterOrNumber(); });
  return words ? name() + QStringLiteral(": ") + captionName(buttonCaption)
               : name() + QStringLiteral(" kiválasztása");
}

namespace {

// Trims and capitalises a name when its field is left during an edit.
class NameFieldRule : public QObject {
 public:
  NameFieldRule(DBEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      Dataset& d = edit_->binding().dataset();
      const QString text = edit_->text();
      if (d.isEditing() && !text.isEmpty()) {
        const QString name = kit::text::trimmedCapitalisedWords(text);
        if (name != text) {
          edit_->setText(name);
          edit_->binding().write(name);
        }
      }
    }
    return false;
  }

 private:
  DBEdit* edit_;
};

}  // namespace

EditPanel::EditPanel(Dataset& dataset, const std::vector<FieldSpec>& fields, QWidget* parent, int columns)
    : QWidget(parent), dataset_(dataset), fields_(fields) {
  setObjectName(QStringLiteral("PanelAlap"));
  setAutoFillBackground(true);
  // One grid of captions and controls per column, so that a tall control (a memo) in one
  // column does not stretch the lines of the others.
  auto* columnsLayout = new QHBoxLayout(this);
  columnsLayout->setContentsMargins(10, 8, 10, 8);
  columnsLayout->setSpacing(24);
  columns = std::max(1, columns);
  const int perColumn = std::max(1, (int(fields_.size()) + columns - 1) / columns);
  const auto newGrid = [] {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    g->setColumnStretch(1, 1);
    return g;
  };
  // Columns of fields no taller than a line (no memo, no titled box) share one grid, so that
  // the n-th line of every column stands on the same line: a document's box, verdict and date,
  // a recipient's box and name. Each column then has three grid columns: captions, controls and
  // the gap to the next column.
  const bool sharedLines =
      columns > 1 && std::none_of(fields_.begin(), fields_.end(), [](const FieldSpec& f) {
        return f.kind == FieldSpec::Kind::Memo || !f.group.isEmpty();
      });
  std::vector<QGridLayout*> grids;
  std::vector<int> firstGridColumn(columns, 0);
  std::vector<int> gridRows(columns, 0);
  if (sharedLines) {
    auto* shared = newGrid();
    for (int c = 0; c < columns; ++c) {
      grids.push_back(shared);
      firstGridColumn[c] = 3 * c;
      shared->setColumnStretch(3 * c + 1, 1);
      if (c + 1 < columns) shared->setColumnMinimumWidth(3 * c + 2, 24 - 2 * shared->horizontalSpacing());
    }
    columnsLayout->addLayout(shared, 1);
  } else {
    for (int c = 0; c < columns; ++c) {
      grids.push_back(newGrid());
      columnsLayout->addLayout(grids.back(), 1);
    }
  }
  QGroupBox* openGroup = nullptr;  // the titled box the previous field went into
  QGridLayout* groupGrid = nullptr;
  int groupRows = 0;
  int openGroupColumn = -1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const FieldSpec& field = fields_[i];
    QWidget* control = makeControl(field);
    control->setObjectName(field.column);
    Q_ASSERT_X(
        !field.name().isEmpty(), "EditPanel",
        qPrintable(QStringLiteral("field %1 has neither a caption nor an address part").arg(field.column)));
    kit::ui::setControlName(control, field.name());
    if (const QString hint = field.formatHint(); !hint.isEmpty())
      control->setAccessibleDescription(QStringLiteral("Formátum: ") + hint);
    // A value that is only shown stays readable: normal text colour, selectable, read aloud.
    if (field.readOnly) kit::ui::setReadOnlyControl(control);
    QWidget* placed = control;
    QPushButton* button = nullptr;
    if (!field.buttonCaption.isEmpty()) {
      // The control with its button on one line.
      placed = new QWidget(this);
      auto* line = new QHBoxLayout(placed);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(4);
      control->setParent(placed);
      const bool narrow = field.width > 0 || control->maximumWidth() < QWIDGETSIZE_MAX;
      line->addWidget(control, narrow ? 0 : 1);
      button = new QPushButton(field.buttonCaption, placed);
      button->setObjectName(QStringLiteral("Button_") + field.column);
      button->setAccessibleName(field.buttonName());
      button->setAutoDefault(false);
      button->setFocusPolicy(Qt::NoFocus);
      line->addWidget(button);
      if (narrow) line->addStretch(1);
    }
    buttons_.push_back(button);
    const int column = std::min(columns - 1, int(i) / perColumn);
    QGridLayout* grid = grids[column];
    int first = firstGridColumn[column];  // the caption's grid column
    int row = 0;
    if (field.group.isEmpty()) {
      openGroup = nullptr;
      row = gridRows[column]++;
    } else {
      // Neighbours with the same title share one box, a line of the column.
      if (!openGroup || openGroup->title() != field.group || openGroupColumn != column) {
        openGroup = new QGroupBox(field.group, this);
        openGroup->setObjectName(QStringLiteral("Group_") + field.column);
        groupGrid = newGrid();
        openGroup->setLayout(groupGrid);
        groupRows = 0;
        openGroupColumn = column;
        grid->addWidget(openGroup, gridRows[column]++, 0, 1, 2);
      }
      grid = groupGrid;
      first = 0;
      row = groupRows++;
      placed->setParent(openGroup);
    }
    groups_.push_back(field.group.isEmpty() ? nullptr : openGroup);
    if (field.kind == FieldSpec::Kind::Check) {
      grid->addWidget(placed, row, first + 1);
      captions_.push_back(placed);
    } else if (field.caption == field.group) {
      // A box around this field alone: its title is the caption.
      grid->addWidget(placed, row, first, 1, 2);
      captions_.push_back(placed);
    } else {
      auto* caption =
          new QLabel(field.caption, groups_.back() ? static_cast<QWidget*>(groups_.back()) : this);
      captions_.push_back(caption);
      caption->setBuddy(control);
      grid->addWidget(caption, row, first,
                      field.kind == FieldSpec::Kind::Memo ? Qt::AlignTop : Qt::AlignVCenter);
      if (field.width > 0) control->setFixedWidth(field.width);
      if (field.width > 0 && placed == control)
        grid->addWidget(placed, row, first + 1, Qt::AlignLeft);
      else
        grid->addWidget(placed, row, first + 1);
    }
    controls_.push_back(control);
  }
  if (sharedLines)
    grids.front()->setRowStretch(grids.front()->rowCount(), 1);
  else if (columns > 1)
    for (QGridLayout* g : grids) g->setRowStretch(g->rowCount(), 1);
}

QWidget* EditPanel::makeControl(const FieldSpec& field) {
  using Kind = FieldSpec::Kind;
  switch (field.kind) {
    case Kind::Memo: {
      auto* memo = new DBMemo(dataset_, field.column, this);
      memo->setMinimumHeight(60);
      return memo;
    }
    case Kind::Check: return new DBCheckBox(field.caption, dataset_, field.column, this);
    case Kind::ComboText:
      return new DBComboBox(dataset_, field.column, field.items, DBComboBox::Stores::ItemText, field.editable,
                            this);
    case Kind::ComboIndex:
      return new DBComboBox(dataset_, field.column, field.items, DBComboBox::Stores::Position, false, this);
    case Kind::Date: {
      auto* date = new DBDateEdit(dataset_, field.column, this);
      date->setFixedWidth(100);
      return date;
    }
    case Kind::Edit:
    case Kind::Name: {
      auto* edit = new DBEdit(dataset_, field.column, this);
      if (!field.mask.isEmpty()) edit->setEditMask(field.mask);
      if (field.kind == Kind::Name) new NameFieldRule(edit);
      return edit;
    }
  }
  return nullptr;
}

int EditPanel::indexOf(const QString& column) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].column.compare(column, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

QWidget* EditPanel::control(const QString& column) const {
  const int i = indexOf(column);
  return i < 0 ? nullptr : controls_[i];
}

QPushButton* EditPanel::button(const QString& column) const {
  const int i = indexOf(column);
  return i < 0 ? nullptr : buttons_[i];
}

void EditPanel::setFieldVisible(const QString& column, bool visible) {
  const int i = indexOf(column);
  if (i < 0) return;
  // The control's line: the control itself, or the line holding it with its button.
  QWidget* placed = buttons_[i] ? controls_[i]->parentWidget() : controls_[i];
  placed->setVisible(visible);
  captions_[i]->setVisible(visible);
  if (QGroupBox* group = groups_[i]) {
    bool anyShown = false;
    for (size_t f = 0; f < fields_.size(); ++f)
      if (groups_[f] == group) anyShown = anyShown || !captions_[f]->isHidden();
    group->setVisible(anyShown);
  }
}

void EditPanel::setCaption(const QString& column, const QString& caption) {
  const int i = indexOf(column);
  if (i < 0) return;
  fields_[i].caption = caption;
  if (auto* label = qobject_cast<QLabel*>(captions_[i])) label->setText(caption);
  kit::ui::setControlName(controls_[i], fields_[i].name());
}

void EditPanel::setChoices(const QString& column, const QStringList& items) {
  if (auto* combo = qobject_cast<kit::ui::DBComboBox*>(control(column))) combo->setItems(items);
}

QWidget* EditPanel::firstControl() const {
  // The first control that takes typing: a field that is only shown is passed over.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (!fields_[i].readOnly) return controls_[i];
  return controls_.empty() ? nullptr : controls_.front();
}

bool EditPanel::checkRequired() {
  // The columns in the dataset's order, as the row holds them.
  for (int column = 0; column < dataset_.fieldCount(); ++column) {
    const QString name = dataset_.field(column).name;
    for (size_t i = 0; i < fields_.size(); ++i) {
      const FieldSpec& field = fields_[i];
      if (!field.required || field.column.compare(name, Qt::CaseInsensitive) != 0) continue;
      const QVariant value = dataset_.value(name);
      if (value.isNull() || value.toString().trimmed().isEmpty()) {
        warnRequiredField(field.label());
        controls_[i]->setFocus();
        return false;
      }
    }
  }
  return true;
}

}  // namespace kit::forms
