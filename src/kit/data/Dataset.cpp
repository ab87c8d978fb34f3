/*
 * Implements the Dataset declared in Dataset.h. open() runs the SQL through the Connection with
 * the named parameters and load() keeps each row as an index into the Result; a row gets values of
 * its own once appended or posted. Editing works on buffer_, with one changed_ flag per field.
 * post() and postQueued() build an INSERT or UPDATE with positional parameters and store the row
 * the server returns. Inside a transaction, postRow() registers an onTransactionEnd callback
 * holding an Unsaved snapshot, which puts the row back into editing on rollback or settles it on a
 * late-confirmed commit; generation_ lets these callbacks, and those of queued writes, tell that
 * the rows were reloaded or removed since.
 */
#include "Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include "DbError.h"
#include "PgValue.h"

namespace kit::data {
namespace {

// A row changed here and deleted at another workstation meanwhile.
QString rowGoneMessage() {
  return QStringLiteral(
      "A sort időközben törölték az adatbázisból, a módosítás nem rögzíthető. Frissítse a listát!");
}

// Doubles any embedded double quote and wraps the whole name in quotes, so a"b becomes "a""b". The
// server then takes it as a case-sensitive name, which is why table and key names are kept in
// lower case.
QString quoted(const QString& identifier) {
  QString s = identifier;
  s.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

bool isText(const QVariant& v) {
  return v.typeId() == QMetaType::QString;
}

// Whether assigning `b` over `a` changes nothing. NULL and empty text are the same value.
bool sameValue(const QVariant& a, const QVariant& b) {
  // NULL compared with empty text is equal, but 0 or false is not empty, so NULL against 0 is a
  // change.
  const bool aEmpty = a.isNull() || (isText(a) && a.toString().isEmpty());
  const bool bEmpty = b.isNull() || (isText(b) && b.toString().isEmpty());
  if (aEmpty || bEmpty) return aEmpty && bEmpty;
  return a == b;
}

QDate parseDate(const QString& text) {
  // Formats are tried in order and the first valid date wins; text matching none, or empty text,
  // gives an invalid QDate.
  for (const char* format : {"yyyy-MM-dd", "yyyy.MM.dd.", "yyyy. MM. dd.", "yyyy.MM.dd"}) {
    const QDate d = QDate::fromString(text, QLatin1String(format));
    if (d.isValid()) return d;
  }
  return {};
}

// Cuts text to a column of `length` characters as the server counts them (code points): a
// character outside the basic plane is one character there, and is never split in two.
QString cutToColumn(const QString& text, qsizetype length) {
  // Counts characters, not UTF-16 units: a surrogate pair advances two units. Trace with "a", a
  // pair and "b" (four units) and length 2: 'a' gives units 1, the pair gives 3, and the result is
  // left(3).
  qsizetype units = 0;
  for (qsizetype characters = 0; units < text.size() && characters < length; ++characters)
    units +=
        text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate()
            ? 2
            : 1;
  return units < text.size() ? text.left(units) : text;
}

DbError invalidValue(const QString& text, const QString& what) {
  return DbError(QStringLiteral("„%1” nem érvényes %2.").arg(text, what));
}

}  // namespace

Dataset::Dataset(Connection& connection, const QString& name, QObject* parent)
    : QObject(parent), connection_(connection), name_(name) {
  setObjectName(name);
}

Dataset::~Dataset() = default;

// Only CRLF is turned into LF before splitting, so each line of the text becomes one entry of
// lines_.
void Dataset::setSql(const QString& text) {
  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines_ = normalised.split(QLatin1Char('\n'));
}

void Dataset::setParam(const QString& name, const QVariant& value) {
  // Stored in lower case because execNamed looks names up among lower-case keys.
  params_.insert(name.toLower(), value);
}

QVariant Dataset::param(const QString& name) const {
  return params_.value(name.toLower());
}

QString Dataset::updateTable() const {
  if (!updateTable_.isEmpty()) return updateTable_;
  // Takes the first "from" in the text, skips an optional public. schema and an opening quote, and
  // captures the name; "SELECT * FROM Public.Partner p" gives "partner".
  static const QRegularExpression from(QStringLiteral("\\bfrom\\s+(?:public\\.)?\"?([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto match = from.match(sql());
  return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString Dataset::keyField() const {
  if (!keyField_.isEmpty()) return keyField_;
  const QString table = updateTable();
  // A table the catalogue did not give falls back to the naming rule, so "partner" gives
  // "partner_kod".
  const QString known = connection_.keyColumnOf(table);
  return known.isEmpty() ? table + QStringLiteral("_kod") : known;
}

// ---------------------------------------------------------------- opening

void Dataset::open() {
  // Refused while editing, so reopening never drops typed values. The query runs before
  // aboutToReset, so a failing statement leaves the old rows and sends no signal.
  requireBrowse();
  beforeOpen.run(*this);
  const Result result = connection_.execNamed(sql(), params_);
  emit aboutToReset();
  load(result);
  setState(State::Browse);
  emit reset();
  emit currentRowChanged(current_);
  afterOpen.run(*this);
  afterScroll.run(*this);
}

// Every row starts as an index into the new result with no values of its own. Bumping generation_
// makes callbacks registered before the reload ignore it.
void Dataset::load(const Result& result) {
  result_ = result;
  fields_.clear();
  for (int i = 0; i < result.columnCount(); ++i) fields_.append(result.column(i));
  ++generation_;
  rows_.assign(result.rowCount(), Row{});
  for (int i = 0; i < int(rows_.size()); ++i) rows_[i].resultRow = i;
  current_ = rows_.empty() ? -1 : 0;
  buffer_.clear();
  changed_.clear();
}

void Dataset::close() {
  // Already closed: no signals are sent.
  if (state_ == State::Inactive) return;
  emit aboutToReset();
  ++generation_;
  result_ = Result();
  rows_.clear();
  current_ = -1;
  buffer_.clear();
  changed_.clear();
  setState(State::Inactive);
  emit reset();
  emit currentRowChanged(current_);
}

void Dataset::refresh() {
  requireBrowse();
  const int oldRow = current_;
  QVariant key;
  // Remembers the current row's key before reopening. When the key is gone, the old position is
  // clamped instead: old row 7 with 5 rows now gives row 4. With no rows at all, moveTo returns at
  // once.
  if (isOpen() && current_ >= 0 && hasField(keyField())) key = value(keyField());
  open();
  if (!key.isNull() && locate(keyField(), key)) return;
  if (oldRow >= 0) moveTo(std::min(oldRow, recordCount() - 1));
}

// Emits only on a real change of state.
void Dataset::setState(State state) {
  if (state_ == state) return;
  state_ = state;
  emit stateChanged(state);
}

void Dataset::requireBrowse() const {
  if (isEditing()) throw DbError(pendingEditMessage());
}

// ---------------------------------------------------------------- rows

void Dataset::moveTo(int row) {
  requireBrowse();
  if (rows_.empty()) return;
  // Out-of-range targets are clamped, so next() on the last row lands on the same row and returns
  // without running the scroll hooks. A beforeScroll handler that throws leaves current_
  // unchanged.
  row = std::clamp(row, 0, recordCount() - 1);
  if (row == current_) return;
  beforeScroll.run(*this);
  current_ = row;
  emit currentRowChanged(current_);
  afterScroll.run(*this);
}

bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options) {
  requireBrowse();
  const int index = requireField(field);
  const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
  // A text search compares the column's text form. Otherwise the value is first converted to the
  // column's type, so the text "12" finds the integer 12, and NULL matches empty text through
  // sameValue.
  const bool asText = options.caseInsensitive || options.partialKey;
  const QString wantedText = value.toString();
  QVariant wanted;
  if (!asText) {
    try {
      wanted = converted(index, value);
    } catch (const DbError&) {
      return false;  // a value the column cannot hold is in no row
    }
  }
  for (int row = 0; row < recordCount(); ++row) {
    const QVariant v = valueAt(row, index);
    const bool hit = !asText              ? sameValue(v, wanted)
                     : options.partialKey ? v.toString().startsWith(wantedText, cs)
                                          : v.toString().compare(wantedText, cs) == 0;
    if (hit) {
      moveTo(row);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- fields

int Dataset::fieldIndex(const QString& name) const {
  // Linear and case-insensitive; the first column with that name wins.
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int Dataset::requireField(const QString& name) const {
  const int index = fieldIndex(name);
  if (index < 0)
    throw DbError(
        QStringLiteral("A(z) %1 mező nem található a(z) %2 lekérdezésben.").arg(name, displayName()));
  return index;
}

// row and field must be valid indexes. Rows with values of their own (appended or posted) answer
// from those, the others from the loaded result.
QVariant Dataset::valueAt(int row, int field) const {
  const Row& r = rows_[row];
  if (!r.values.isEmpty()) return r.values[field];
  return result_.value(r.resultRow, field);
}

QVariant Dataset::value(const QString& field) const {
  const int index = requireField(field);
  if (isEditing()) return buffer_[index];
  // With no current row the answer is a NULL of the column's type, not an invalid QVariant.
  if (current_ < 0) return QVariant(QMetaType(metaTypeOf(fields_[index].typeOid)));
  return valueAt(current_, index);
}

// Each branch returns either NULL typed to the column or a value of that type, and throws DbError
// when the text cannot be read. Text input is trimmed, and for numbers, dates and times empty text
// means NULL.
QVariant Dataset::converted(int field, const QVariant& value) const {
  const Column& column = fields_[field];
  const QMetaType::Type type = metaTypeOf(column.typeOid);
  const QVariant null{QMetaType(type)};
  if (value.isNull()) return null;
  const bool fromText = value.typeId() == QMetaType::QString;
  const QString text = fromText ? value.toString().trimmed() : QString();
  switch (type) {
    case QMetaType::QString: {
      QString s =
          value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
      // A negative maxLength means the column has no limit.
      if (column.maxLength >= 0 && s.size() > column.maxLength) s = cutToColumn(s, column.maxLength);
      return s;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
      if (fromText && text.isEmpty()) return null;
      bool ok = false;
      // Read as a 64-bit integer, then converted to the column's own integer type.
      const qlonglong n = fromText ? text.toLongLong(&ok) : value.toLongLong(&ok);
      if (!ok) throw invalidValue(value.toString(), QStringLiteral("egész szám"));
      QVariant result(n);
      result.convert(QMetaType(type));
      return result;
    }
    case QMetaType::Double: {
      if (fromText && text.isEmpty()) return null;
      bool ok = false;
      // A comma is accepted as the decimal separator, so " 3,5 " gives 3.5.
      const double d = fromText ? QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                                : value.toDouble(&ok);
      if (!ok) throw invalidValue(value.toString(), QStringLiteral("szám"));
      return d;
    }
    case QMetaType::Bool:
      // Only empty text, "0", "false" and "f" (in any case) are false; any other text, "t" say, is
      // true.
      if (fromText)
        return !(text.isEmpty() || text == QLatin1String("0") ||
                 text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                 text.compare(QLatin1String("f"), Qt::CaseInsensitive) == 0);
      return value.toBool();
    case QMetaType::QDate: {
      if (value.typeId() == QMetaType::QDate) return value;
      if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
      if (fromText && text.isEmpty()) return null;
      const QDate d = parseDate(text);
      if (!d.isValid()) throw invalidValue(value.toString(), QStringLiteral("dátum"));
      return d;
    }
    case QMetaType::QTime: {
      if (value.typeId() == QMetaType::QTime) return value;
      if (fromText && text.isEmpty()) return null;
      const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
      if (!t.isValid()) throw invalidValue(value.toString(), QStringLiteral("időpont"));
      return t;
    }
    case QMetaType::QDateTime: {
      if (value.typeId() == QMetaType::QDateTime) return value;
      if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
      if (fromText && text.isEmpty()) return null;
      // A space between date and time is turned into 'T', so the server's "yyyy-MM-dd hh:mm:ss"
      // text form parses as ISO.
      QDateTime dt =
          QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
      if (!dt.isValid()) throw invalidValue(value.toString(), QStringLiteral("időpont"));
      return dt;
    }
    default: return value;
  }
}

void Dataset::setValue(const QString& field, const QVariant& value) {
  const int index = requireField(field);
  if (!isEditing())
    throw DbError(QStringLiteral("A(z) %1 mező csak szerkesztés közben módosítható.").arg(field));
  // Converted before anything is touched, so a value that fails leaves the buffer as it was. An
  // unchanged value neither sets its changed flag nor fires the notifications.
  const QVariant v = converted(index, value);
  if (sameValue(buffer_[index], v)) return;
  buffer_[index] = v;
  changed_[index] = true;
  emit valueChanged(fields_[index].name);
  fieldChanged.run(*this, fields_[index].name);
}

bool Dataset::isModified() const {
  return changed_.contains(true);
}

QStringList Dataset::modifiedFields() const {
  QStringList names;
  for (int i = 0; i < changed_.size(); ++i)
    if (changed_[i]) names.append(fields_[i].name);
  return names;
}

// ---------------------------------------------------------------- editing

void Dataset::edit() {
  if (!isOpen()) throw DbError(QStringLiteral("A(z) %1 lekérdezés nincs megnyitva.").arg(displayName()));
  if (isEditing()) return;
  // Editing an empty dataset starts an insert instead, since there is no row to copy.
  if (rows_.empty()) {
    append();
    return;
  }
  // Runs before the buffer is filled, so a throwing handler leaves the dataset browsing.
  beforeEdit.run(*this);
  buffer_.resize(fields_.size());
  for (int i = 0; i < fields_.size(); ++i) buffer_[i] = valueAt(current_, i);
  changed_.fill(false, fields_.size());
  setState(State::Edit);
}

void Dataset::append() {
  if (!isOpen()) throw DbError(QStringLiteral("A(z) %1 lekérdezés nincs megnyitva.").arg(displayName()));
  requireBrowse();
  buffer_.resize(fields_.size());
  // A new row starts as NULLs typed to each column, and no field counts as changed.
  for (int i = 0; i < fields_.size(); ++i) buffer_[i] = QVariant(QMetaType(metaTypeOf(fields_[i].typeOid)));
  changed_.fill(false, fields_.size());
  const int row = recordCount();
  emit rowAboutToBeInserted(row);
  // The new row goes at the end with values of its own (resultRow -1), bracketed by the insertion
  // signals so that views see it.
  rows_.push_back(Row{-1, buffer_});
  current_ = row;
  setState(State::Insert);
  emit rowInserted(row);
  emit currentRowChanged(current_);
  // Runs in Insert state, so its handlers can fill defaults through setValue.
  onNewRecord.run(*this);
}

QStringList Dataset::updatableFields() const {
  // Throws when the result lacks the key column, since no row could be addressed.
  const int key = fieldIndex(keyField());
  if (key < 0)
    throw DbError(QStringLiteral("A(z) %1 lekérdezés nem tartalmazza a(z) %2 kulcsoszlopot, "
                                 "a sor nem rögzíthető.")
                      .arg(displayName(), keyField()));
  QStringList names;
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].tableOid == fields_[key].tableOid && changed_.value(i)) names.append(fields_[i].name);
  return names;
}

void Dataset::storeReturnedRow(const Result& result) {
  // Starts from the typed values and overwrites those the server returned under the same name;
  // joined columns absent from RETURNING keep what was typed.
  QVector<QVariant> values = buffer_;
  if (result.rowCount() > 0)
    for (int i = 0; i < fields_.size(); ++i) {
      const int column = result.columnIndex(fields_[i].name);
      if (column >= 0) values[i] = result.value(0, column);
    }
  rows_[current_].values = values;
}

void Dataset::postInsert(bool queued) {
  const QStringList columns = updatableFields();
  QString sql = QStringLiteral("INSERT INTO ") + quoted(updateTable());
  QVariantList values;
  if (columns.isEmpty()) {
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList names, places;
    for (const QString& column : columns) {
      names.append(quoted(column));
      values.append(buffer_[fieldIndex(column)]);
      // Placeholders follow the value count, so two columns give ($1,$2).
      places.append(QLatin1Char('$') + QString::number(values.size()));
    }
    sql +=
        QStringLiteral(" (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), places.join(QLatin1Char(',')));
  }
  // The stored row comes back with the new key and the server's defaults.
  sql += QStringLiteral(" RETURNING *");
  if (queued) {
    queueWrite(sql, values);
    return;
  }
  storeReturnedRow(connection_.exec(sql, values));
}

void Dataset::queueWrite(const QString& sql, const QVariantList& values) {
  rows_[current_].values = buffer_;  // as typed, until the stored row comes back with the commit
  QPointer<Dataset> self(this);
  // The row index and generation are captured so that mergeReturnedRow can tell the rows were
  // reloaded meanwhile; QPointer turns the callback into a no-op once the dataset is deleted.
  connection_.execQueued(sql, values, [self, row = current_, generation = generation_](const Result& result) {
    if (self) self->mergeReturnedRow(row, generation, result);
  });
}

void Dataset::postUpdate(bool queued) {
  const QStringList columns = updatableFields();
  if (columns.isEmpty()) return;  // nothing changed: nothing to send
  // The key is taken from the row as loaded, not from the buffer, so an edited key column still
  // addresses the stored row.
  const QVariant key = valueAt(current_, fieldIndex(keyField()));
  QStringList sets;
  QVariantList values;
  for (const QString& column : columns) {
    values.append(buffer_[fieldIndex(column)]);
    sets.append(quoted(column) + QStringLiteral("=$") + QString::number(values.size()));
  }
  values.append(key);
  // With two changed columns the sets use $1 and $2 and the key is $3.
  const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=$%4 RETURNING *")
                          .arg(quoted(updateTable()), sets.join(QLatin1Char(',')), quoted(keyField()))
                          .arg(values.size());
  if (queued) {
    queueWrite(sql, values);
    // The row must still be there: otherwise nothing of the transaction is saved.
    connection_.requireQueued(
        QStringLiteral("select count(*) from %1 where %2=$1").arg(quoted(updateTable()), quoted(keyField())),
        {key}, rowGoneMessage());
    return;
  }
  const Result result = connection_.exec(sql, values);
  // An UPDATE matching no row is not an error on the server; an empty RETURNING is what shows the
  // row was deleted.
  if (result.rowCount() == 0) throw DbError(rowGoneMessage());
  storeReturnedRow(result);
}

void Dataset::post() {
  postRow(false);
}

void Dataset::postQueued() {
  postRow(connection_.transactionDepth() > 0);
}

void Dataset::mergeReturnedRow(int row, quint64 generation, const Result& result) {
  // Ignored when the rows were reloaded or removed since queueing, or the statement returned
  // nothing.
  if (generation != generation_ || row < 0 || row >= recordCount() || result.rowCount() == 0) return;
  QVector<QVariant>& values = rows_[row].values;
  // Only a row holding values of its own (set by queueWrite) of the current width is merged.
  if (values.size() != fields_.size()) return;
  for (int i = 0; i < fields_.size(); ++i) {
    const int column = result.columnIndex(fields_[i].name);
    if (column >= 0) values[i] = result.value(0, column);
  }
  // Typed into again meanwhile: the edit goes on from the stored row (its new key, say).
  if (row == current_ && isEditing())
    for (int i = 0; i < fields_.size(); ++i)
      if (!changed_.value(i)) buffer_[i] = values[i];
  emit rowChanged(row);
}

void Dataset::postRow(bool queued) {
  if (!isEditing()) return;
  beforePost.run(*this);
  // Snapshot taken before writing: the row as it was, the typed buffer and its flags. If the write
  // throws, nothing is registered and the row stays in editing.
  Unsaved unsaved{state_, current_, rows_[current_], buffer_, changed_, {}, generation_};
  if (state_ == State::Insert)
    postInsert(queued);
  else
    postUpdate(queued);
  if (connection_.transactionDepth() > 0) {
    // After a direct write this is the row the server returned; after a queued one, the values as
    // typed.
    unsaved.stored = rows_[current_].values;
    QPointer<Dataset> self(this);
    connection_.onTransactionEnd([self, unsaved](Connection::TransactionEnd end) {
      if (!self) return;
      // Committed needs no action: the row already shows what was saved.
      if (end == Connection::TransactionEnd::RolledBack) self->restoreUnsaved(unsaved);
      if (end == Connection::TransactionEnd::CommittedAfterAll) self->settleCommitted(unsaved);
    });
  }
  buffer_.clear();
  changed_.clear();
  setState(State::Browse);
  emit rowChanged(current_);
  afterPost.run(*this);
}

void Dataset::restoreUnsaved(const Unsaved& unsaved) {
  // The row count is checked because rows may have been removed since the post.
  if (unsaved.generation != generation_ || unsaved.row >= recordCount()) return;  // reloaded since
  if (isEditing()) {
    // A row posted later in the same transaction gives way to the first one.
    if (state_ == State::Insert) {
      emit rowAboutToBeRemoved(current_);
      rows_.erase(rows_.begin() + current_);
      emit rowRemoved(current_);
    }
    buffer_.clear();
    changed_.clear();
    // Removing a later inserted row can shrink the list below the remembered row.
    if (unsaved.row >= recordCount()) return;
  }
  // An inserted row comes back as its typed values, since the server never kept it; an edited row
  // gets its former contents back.
  rows_[unsaved.row] = unsaved.state == State::Insert ? Row{-1, unsaved.buffer} : unsaved.before;
  buffer_ = unsaved.buffer;
  changed_ = unsaved.changed;
  current_ = unsaved.row;
  state_ = State::Browse;  // so that the signal below reports the change
  // Insert or Edit again, with the buffer as typed, so saving repeats the same statement.
  setState(unsaved.state);
  emit rowChanged(current_);
  emit currentRowChanged(current_);
}

void Dataset::settleCommitted(const Unsaved& unsaved) {
  // Only while the row is still the one returned to editing; otherwise a refresh shows it.
  if (unsaved.generation != generation_ || current_ != unsaved.row || state_ != unsaved.state) return;
  // The row becomes the stored row, so a later save is an UPDATE against the committed row, not a
  // second INSERT.
  rows_[current_] = Row{-1, unsaved.stored};
  // What was typed since the failed save stays, as an edit of the stored row.
  QVector<QVariant> buffer = unsaved.stored;
  QVector<bool> changed(buffer.size(), false);
  bool typedSince = false;
  // Fields that now differ from what was typed at the failed save count as typed since. They stay
  // in an Edit of the stored row; with none, the row goes back to browsing.
  for (int i = 0; i < buffer.size(); ++i)
    if (!sameValue(buffer_.value(i), unsaved.buffer.value(i))) {
      buffer[i] = buffer_[i];
      changed[i] = typedSince = true;
    }
  buffer_ = typedSince ? buffer : QVector<QVariant>();
  changed_ = typedSince ? changed : QVector<bool>();
  setState(typedSince ? State::Edit : State::Browse);
  emit rowChanged(current_);
}

void Dataset::cancel() {
  if (!isEditing()) return;
  const bool inserting = state_ == State::Insert;
  buffer_.clear();
  changed_.clear();
  setState(State::Browse);
  // An appended row exists only here, so cancelling removes it. With 3 loaded rows and the new row
  // at index 3, current_ becomes min(3, 2) = 2, or -1 once the list is empty.
  if (inserting) {
    const int row = current_;
    emit rowAboutToBeRemoved(row);
    rows_.erase(rows_.begin() + row);
    // Row indexes remembered by callbacks are no longer valid after the removal.
    ++generation_;
    current_ = std::min(row, recordCount() - 1);
    emit rowRemoved(row);
  } else {
    emit rowChanged(current_);
  }
  emit currentRowChanged(current_);
  afterCancel.run(*this);
}

void Dataset::remove() {
  if (state_ == State::Insert) {
    // An unsaved new row has nothing on the server: cancelling removes it.
    cancel();
    return;
  }
  // Drops any pending edit first, so the key is read from the row as loaded.
  cancel();
  if (current_ < 0) return;
  beforeDelete.run(*this);
  const QVariant key = value(keyField());
  // The row is removed from the list only after the DELETE returns; a throwing DELETE leaves the
  // list as it was.
  connection_.exec(
      QStringLiteral("DELETE FROM %1 WHERE %2=$1").arg(quoted(updateTable()), quoted(keyField())), {key});
  const int row = current_;
  emit rowAboutToBeRemoved(row);
  rows_.erase(rows_.begin() + row);
  ++generation_;
  current_ = std::min(row, recordCount() - 1);
  emit rowRemoved(row);
  emit currentRowChanged(current_);
  afterDelete.run(*this);
  afterScroll.run(*this);
}

std::unique_ptr<Dataset> tableQuery(Connection& connection, const QString& table, const QStringList& lines,
                                    const QString& key) {
  auto list = std::make_unique<Dataset>(connection, table);
  list->sqlLines() = lines;
  list->setUpdateTable(table);
  // Table and key are set outright, so neither is guessed from the SQL or the catalogue; both are
  // kept in lower case by their setters.
  list->setKeyField(key.isEmpty() ? table + QStringLiteral("_kod") : key);
  return list;
}

}  // namespace kit::data
