#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <QVector>
#include <memory>
#include <vector>

#include "Connection.h"
#include "Hooks.h"
#include "Result.h"

namespace kit::data {

// How Dataset::locate compares.
struct LocateOptions {
  bool caseInsensitive = false;  // compare ignoring letter case
  bool partialKey = false;       // the value is a prefix of the column's text
};

// A query whose rows a window browses and edits, in the manner of a data-aware query:
//  - its SQL text is a list of lines, so that the row count and the page clause can rewrite
//    it line by line;
//  - named parameters (":pkod") are set by name and sent as values, never spliced in;
//  - it has a current row and the states browse, edit and insert;
//  - post() writes the current row to its update table by the key column "<table>_kod":
//    an insert reads the stored row back (the new key, the server's defaults) through
//    RETURNING, an update writes only the columns that changed.
// Fields are found by name case-insensitively. Text longer than its column is cut to the
// column's length when it is assigned, as the stored row could not hold it anyway.
class Dataset : public QObject {
  Q_OBJECT

 public:
  enum class State { Inactive, Browse, Edit, Insert };

  explicit Dataset(Connection& connection, const QString& name = {}, QObject* parent = nullptr);
  ~Dataset() override;

  const QString& name() const { return name_; }
  Connection& connection() const { return connection_; }

  // --- SQL text and parameters
  QStringList& sqlLines() { return lines_; }
  const QStringList& sqlLines() const { return lines_; }
  void setSql(const QString& text);
  QString sql() const { return lines_.join(QLatin1Char('\n')); }
  void setParam(const QString& name, const QVariant& value);
  QVariant param(const QString& name) const;
  const QVariantHash& params() const { return params_; }

  // The table post() writes to: set explicitly, or the first table after "from".
  void setUpdateTable(const QString& table) { updateTable_ = table.toLower(); }
  QString updateTable() const;
  // Its key column: as set, else the table's key as the connection knows it from the
  // catalogue, else "<table>_kod" (the rule most tables follow).
  void setKeyField(const QString& field) { keyField_ = field.toLower(); }
  QString keyField() const;

  // --- Opening
  void open();
  void close();
  // Runs the query again and returns to the row with the same key when it is still there.
  void refresh();
  bool isOpen() const { return state_ != State::Inactive; }
  State state() const { return state_; }
  bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

  // --- Rows
  int recordCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }
  int currentRow() const { return current_; }  // -1 when there is no row
  bool atEnd() const { return current_ < 0 || current_ >= recordCount() - 1; }
  void first() { moveTo(0); }
  void last() { moveTo(recordCount() - 1); }
  void next() { moveTo(current_ + 1); }
  void prior() { moveTo(current_ - 1); }
  // Moves the current row (clamped to the rows there are). Refused while a row is edited.
  void moveTo(int row);
  // Finds the first row whose column matches and makes it current; false (and the current
  // row unchanged) when there is none.
  bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

  // --- Fields
  int fieldCount() const { return int(fields_.size()); }
  const Column& field(int index) const { return fields_[index]; }
  int fieldIndex(const QString& name) const;
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
  // Value of a field in the current row (while editing: as edited). Throws DbError for an
  // unknown field name.
  QVariant value(const QString& field) const;
  QString text(const QString& field) const { return value(field).toString(); }
  bool isNull(const QString& field) const { return value(field).isNull(); }
  // Value of any loaded row, for grids.
  QVariant valueAt(int row, int field) const;
  // Sets a field of the row being edited or inserted, converted to the column's type.
  void setValue(const QString& field, const QVariant& value);
  bool isModified() const;
  QStringList modifiedFields() const;

  // --- Editing
  void edit();
  void append();
  // Writes the row. Inside an open transaction the row counts as saved only once the
  // transaction commits: when it is rolled back instead (or its commit fails, or the
  // connection is lost with it), the row returns to editing with everything typed, so that
  // the user can save it again. When the connection broke while the commit was on the way and
  // the server, reached again, says it was committed, the row is saved after all and is not
  // saved twice.
  void post();
  // As post(), inside an open transaction, with the row's statement queued (see
  // Connection::execQueued): it goes out with the COMMIT, and the row as stored (a new row's
  // key, the server's defaults) is read into the list once the transaction committed. A row
  // deleted meanwhile rolls the transaction back with the same message as post(). Outside a
  // transaction it is post().
  void postQueued();
  void cancel();
  void remove();

  // --- Events
  Hooks<Dataset&> beforeOpen, afterOpen, afterScroll, beforePost, afterPost, beforeDelete, afterDelete,
      afterCancel, onNewRecord;
  // Before moving to another row, and before a browsed row goes into editing: a handler that
  // throws keeps the dataset where and as it is (a window refusing while another list is edited).
  Hooks<Dataset&> beforeScroll, beforeEdit;
  Hooks<Dataset&, const QString&> fieldChanged;  // after setValue changed a field

 signals:
  void aboutToReset();
  void reset();  // opened, closed or refreshed: everything may have changed
  void rowAboutToBeInserted(int row);
  void rowInserted(int row);
  void rowAboutToBeRemoved(int row);
  void rowRemoved(int row);
  void rowChanged(int row);
  void currentRowChanged(int row);
  void stateChanged(kit::data::Dataset::State state);
  void valueChanged(const QString& field);

 private:
  // A loaded row: an index into the result, or values of its own once posted or appended.
  struct Row {
    int resultRow = -1;
    QVector<QVariant> values;
  };
  // A row posted inside a transaction that has not committed yet: what it was before.
  struct Unsaved {
    State state;
    int row;
    Row before;
    QVector<QVariant> buffer;
    QVector<bool> changed;
    QVector<QVariant> stored;  // the row as the server returned it
    quint64 generation;
  };
  void restoreUnsaved(const Unsaved& unsaved);
  // The transaction's commit went unanswered but was carried out: the row is saved after all.
  void settleCommitted(const Unsaved& unsaved);

  int requireField(const QString& name) const;
  QString displayName() const { return name_.isEmpty() ? updateTable() : name_; }
  QVariant converted(int field, const QVariant& value) const;
  void setState(State state);
  void requireBrowse() const;
  void load(const Result& result);
  void storeReturnedRow(const Result& result);
  QStringList updatableFields() const;
  void postInsert(bool queued);
  void postUpdate(bool queued);
  void postRow(bool queued);
  // The row as stored, answered to a queued statement, into the row it was posted from.
  void mergeReturnedRow(int row, quint64 generation, const Result& result);
  // The current row's INSERT or UPDATE queued for the commit; the row as stored replaces it then.
  void queueWrite(const QString& sql, const QVariantList& values);

  Connection& connection_;
  QString name_;
  QStringList lines_;
  QVariantHash params_;
  QString updateTable_;
  QString keyField_;

  State state_ = State::Inactive;
  Result result_;
  QList<Column> fields_;
  std::vector<Row> rows_;
  int current_ = -1;
  // Changes whenever rows are loaded or removed, so that a remembered row index is known stale.
  quint64 generation_ = 0;

  QVector<QVariant> buffer_;  // the current row while editing
  QVector<bool> changed_;
};

// A list over one table, named after it: its SQL lines, saved into the table by its key
// (`<table>_kod` unless another key column is named), as the windows' lists are.
std::unique_ptr<Dataset> tableQuery(Connection& connection, const QString& table, const QStringList& lines,
                                    const QString& key = {});

}  // namespace kit::data
