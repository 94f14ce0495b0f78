#pragma once
// TDBEditGrid: an editable table over an updatable query (one with an update table and a
// key). Cells are typed in place; the changes of one row are kept by the model
// (TEditGridModel) as that row's pending change and written through the query (Edit or
// Insert, SetFieldValue, Post) when the user leaves the row, presses Enter in a cell, or
// the window calls Post(). An extra empty line at the end takes a new row: typing into it
// starts the row, leaving it inserts it. Esc gives back the old values of the row being
// changed. Tab moves on cell by cell; out of the last cell of a new row it writes the row and
// stays on it.
// Typed values are checked against their column before they are taken; a refused value
// is named in an error box and never reaches the database.
#include <QAbstractTableModel>
#include <QMap>
#include <QPointer>
#include <QTableView>
#include <functional>

#include "platform/dataset.h"
#include "platform/grid_column.h"

namespace platform {

// The edit grid's columns are the grids' columns; kind, invalidText, requiredForNew and
// missingText say what a typed value must be.
using TEditColumn = TColumn;

// Reads a typed cell: an Integer is a whole number from 0 that fits a 32-bit integer; a
// Decimal is a number from 0 with a point or a comma. Blanks around it are ignored.
// Returns false for anything else, an empty text included.
bool ParseCellText(TEditColumn::Kind kind, const QString& text, QVariant* value);

// The rows of the query and the line for a new row, with the pending change of one row kept
// here until it is written: setData checks a typed text and keeps its value, submit() (Enter
// in a cell) writes a changed record, SubmitRow() writes whatever is pending, RevertRow()
// drops it.
class TEditGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TEditGridModel(QObject* parent = nullptr);

  void SetDataSet(TADOQuery* dataset, const QString& keyField);
  TADOQuery* DataSet() const { return dataset_; }
  QString KeyField() const { return keyField_; }
  void SetColumns(const QVector<TColumn>& columns);
  const QVector<TColumn>& Columns() const { return columns_; }
  // A width changed by the user, kept so that the rows read again keep it.
  void KeepWidth(int column, int width);

  // The extra line for a new row (the row after the last record), -1 without rows.
  int NewRow() const;
  bool IsNewRow(int row) const { return row >= 0 && row == NewRow(); }
  // The record key of a row, invalid for the extra line or a row out of range.
  QVariant KeyOfRow(int row) const;
  int RowOfKey(const QVariant& key) const;  // -1 when absent

  // What a cell shows: the pending value over the record's own.
  QString CellText(int row, int column) const;
  // A typed text: checked against its column (a refusal is shown in an error box), then
  // kept as the row's pending change; a pending change of another row is written first.
  bool TypeInto(int row, int column, const QString& text);

  bool HasPending() const { return pending_.active; }
  bool PendingIsNew() const { return pending_.active && pending_.isNew; }
  bool PendingBelongsTo(int row) const;
  // Whether the pending new row lacks a required value; the first such column.
  int MissingColumn() const;
  // Writes the pending change through the query and reads the rows again; false (after the
  // message) when a new row misses a required value, which then stays pending.
  bool SubmitRow();
  // Drops the pending change; the cells show the record's own values again.
  void RevertRow();
  // The key of the record the last SubmitRow wrote (a new row's as the table gave it).
  QVariant WrittenKey() const { return writtenKey_; }
  // Rows are being written and read again (the model may be reset meanwhile).
  bool Writing() const { return busy_; }

  // A row starts being changed: isNew for the extra line.
  std::function<void(bool isNew)> OnEditStart;
  // The query is in insert or edit state with the typed values set; add further fields here.
  std::function<void(bool isNew)> OnBeforePost;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Enter in a cell editor: a changed record is written at once; a new row waits until the
  // user leaves its line, so that it is not inserted half typed.
  bool submit() override;
  // Esc in a cell editor: the row's pending change is dropped.
  void revert() override;

 signals:
  // A pending change is about to be written (its checks passed).
  void writeStarting();
  // A pending change was written and the rows read again.
  void rowWritten();

 private:
  struct Pending {
    bool active = false;
    bool isNew = false;
    QVariant key;                    // of the record being changed
    QMap<QString, QVariant> values;  // field -> typed value
  };
  void Reset();
  QVector<QVariant> Keys() const;  // of the records, in their order
  QVariant CellValue(int row, int column) const;
  QString Display(const QVariant& value, const TColumn& column) const;

  QPointer<TADOQuery> dataset_;
  QString keyField_;
  QVector<TColumn> columns_;
  Pending pending_;
  QVariant writtenKey_;
  bool busy_ = false;        // writing or showing a refusal: re-entrant commits are ignored
  bool quietReset_ = false;  // rows are being read again after a write
};

class TDBEditGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TDBEditGrid(QWidget* parent = nullptr);

  void SetDataSet(TADOQuery* dataset, const QString& keyField);
  TADOQuery* DataSet() const { return model_->DataSet(); }
  QString KeyField() const { return model_->KeyField(); }
  // Sets the columns, with the widths this grid had in the last run put in.
  void SetColumns(const QVector<TColumn>& columns);
  const QVector<TColumn>& Columns() const { return model_->Columns(); }
  int ColumnOf(const QString& field) const;  // -1 when absent
  TEditGridModel* Model() const { return model_; }

  // The extra line for a new row (the row after the last record), and whether a row is it.
  int NewRow() const { return model_->NewRow(); }
  bool IsNewRow(int row) const { return model_->IsNewRow(row); }
  // The row of the current cell (0-based), -1 when none.
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
  // Puts the current cell on a row (the extra line included), keeping the column.
  void SetCurrentRow(int row);

  // What the user sees in a cell, and typing a text into it (checked, then kept as the
  // row's pending change; a pending change of another row is written first).
  QString CellText(int row, const QString& field) const;
  bool SetCellText(int row, const QString& field, const QString& text);

  bool HasPending() const { return model_->HasPending(); }
  bool PendingIsNew() const { return model_->PendingIsNew(); }
  // Writes the pending change and re-reads the query; false (after the message) when a new
  // row misses a required value, which then stays pending.
  bool Post();
  // Drops the pending change.
  void CancelPending() { model_->RevertRow(); }

  // A row starts being changed: isNew for the extra line.
  std::function<void(bool isNew)> OnEditStart;
  // The row is in insert or edit state with the typed values set; add further fields here.
  std::function<void(bool isNew)> OnBeforePost;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // Esc with a pending change drops it (the old values come back); without one it goes to
  // the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Tab (forward) or Backtab out of a cell: on to the next cell and edit it. A row left
  // on the way is written first and the next cell is found again by its record; a new
  // row left forward from its last cell is written and the cursor stays on it.
  void EditNextCell(bool forward);
  void FollowDataSet();
  // After a write: back onto the record with this key (the extra line when newLine).
  void Reposition(const QVariant& key, bool newLine, int column);
  void ApplyColumnWidths();

  TEditGridModel* model_;
  QString widthsKey_;  // where the column widths are remembered
  struct Place {
    bool kept = false;
    bool newLine = false;
    QVariant key;
    int column = 0;
  } place_;                        // the current cell while rows are written and read again
  bool inCurrentChanged_ = false;  // the view is moving its current cell
  bool following_ = false;         // the current cell follows re-read rows; nothing is written
  bool applyingWidths_ = false;    // widths are being set from the columns, not by the user
};

}  // namespace platform
