#include "platform/edit_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <cmath>

#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"

namespace platform {

namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");

// The cell editor: Enter commits the cell and stops there, so it does not also press the
// window's default button.
class CellEditor : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
  }
};

// Editors that take only what the column can hold while typing; the model checks the
// committed text again (a value can still be out of range or empty).
class EditGridDelegate : public QStyledItemDelegate {
 public:
  EditGridDelegate(TDBEditGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new CellEditor(parent);
    editor->setFrame(false);
    const bool known = index.column() < grid_->Columns().size();
    editor->setAlignment(known ? grid_->Columns()[index.column()].alignment : Qt::AlignRight | Qt::AlignVCenter);
    const bool decimal = known && grid_->Columns()[index.column()].kind == TColumn::Kind::Decimal;
    const QRegularExpression allowed(decimal ? QStringLiteral("\\s*\\d*[.,]?\\d*\\s*")
                                             : QStringLiteral("\\s*\\d{0,10}\\s*"));
    editor->setValidator(new QRegularExpressionValidator(allowed, editor));
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
  }

 private:
  TDBEditGrid* grid_;
};

// Sets a flag for the lifetime of a scope.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

bool ParseCellText(TEditColumn::Kind kind, const QString& text, QVariant* value) {
  const QString t = text.trimmed();
  if (kind == TEditColumn::Kind::Integer) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(t).hasMatch()) return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) return false;
    *value = v;
    return true;
  }
  double v = 0;
  if (!ParseDecimal(t, &v)) return false;
  *value = v;
  return true;
}

// ---- model ----

TEditGridModel::TEditGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TEditGridModel::SetDataSet(TADOQuery* dataset, const QString& keyField) {
  if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
  pending_ = {};
  dataset_ = dataset;
  keyField_ = keyField;
  if (dataset_) connect(dataset_, &TADOQuery::layoutReset, this, &TEditGridModel::Reset);
  Reset();
}

void TEditGridModel::SetColumns(const QVector<TColumn>& columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void TEditGridModel::KeepWidth(int column, int width) {
  if (column >= 0 && column < columns_.size()) columns_[column].width = width;
}

void TEditGridModel::Reset() {
  if (quietReset_) return;
  beginResetModel();
  endResetModel();
}

int TEditGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !dataset_ || !dataset_->Active()) return 0;
  return dataset_->RecordCount() + 1;  // the records and the line for a new one
}

int TEditGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.size(); }

int TEditGridModel::NewRow() const { return dataset_ && dataset_->Active() ? dataset_->RecordCount() : -1; }

QVariant TEditGridModel::KeyOfRow(int row) const {
  if (!dataset_ || !dataset_->Active() || row < 0 || row >= dataset_->RecordCount()) return {};
  return dataset_->ValueAt(row, dataset_->FieldIndex(keyField_));
}

QVector<QVariant> TEditGridModel::Keys() const {
  QVector<QVariant> keys;
  if (!dataset_ || !dataset_->Active()) return keys;
  const int c = dataset_->FieldIndex(keyField_);
  for (int r = 0; r < dataset_->RecordCount(); ++r) keys << dataset_->ValueAt(r, c);
  return keys;
}

int TEditGridModel::RowOfKey(const QVariant& key) const {
  if (!dataset_ || !dataset_->Active() || !key.isValid()) return -1;
  const int c = dataset_->FieldIndex(keyField_);
  for (int r = 0; r < dataset_->RecordCount(); ++r)
    if (dataset_->ValueAt(r, c) == key) return r;
  return -1;
}

bool TEditGridModel::PendingBelongsTo(int row) const {
  if (!pending_.active) return false;
  if (pending_.isNew) return IsNewRow(row);
  return !IsNewRow(row) && KeyOfRow(row) == pending_.key;
}

QVariant TEditGridModel::CellValue(int row, int column) const {
  const QString& field = columns_[column].field;
  if (PendingBelongsTo(row) && pending_.values.contains(field)) return pending_.values.value(field);
  if (!dataset_ || row < 0 || row >= dataset_->RecordCount()) return {};
  return dataset_->ValueAt(row, dataset_->FieldIndex(field));
}

QString TEditGridModel::Display(const QVariant& value, const TColumn& column) const {
  if (!value.isValid() || value.isNull()) return {};
  if (column.kind == TColumn::Kind::Integer) return QString::number(value.toLongLong());
  return DisplayText(value.toDouble(), column);
}

QString TEditGridModel::CellText(int row, int column) const {
  if (column < 0 || column >= columns_.size() || row < 0 || row >= rowCount()) return {};
  return Display(CellValue(row, column), columns_[column]);
}

QVariant TEditGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[index.column()].alignment);
    default:
      return {};
  }
}

bool TEditGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    return false;
  bool taken = false;
  RunGuarded([&] { taken = TypeInto(index.row(), index.column(), value.toString()); });
  return taken;
}

Qt::ItemFlags TEditGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TEditGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // The line for a new row is marked with an asterisk.
    if (role == Qt::DisplayRole) return IsNewRow(section) ? QStringLiteral("*") : QString();
    return {};
  }
  if (section < 0 || section >= columns_.size()) return {};
  return HeaderCell(columns_[section], role);
}

bool TEditGridModel::submit() {
  if (!pending_.active || pending_.isNew) return true;
  bool posted = false;
  RunGuarded([&] { posted = SubmitRow(); });
  return posted;
}

bool TEditGridModel::TypeInto(int row, int column, const QString& text) {
  // A commit that arrives while a row is being written, or while a refusal is on screen
  // (the editor losing its focus to the message box), is not a new edit.
  if (busy_ || !dataset_ || !dataset_->Active() || column < 0 || column >= columns_.size()) return false;
  if (row < 0 || row >= rowCount()) return false;
  const TColumn& col = columns_[column];
  if (text.trimmed() == Display(CellValue(row, column), col)) return true;  // nothing changed

  QVariant value;
  if (!ParseCellText(col.kind, text, &value)) {
    FlagGuard refusing(busy_);
    MessageDlg(col.invalidText, kErrorCaption, MsgIcon::Error, mbOK);
    return false;
  }
  const bool isNew = IsNewRow(row);
  const QVariant key = KeyOfRow(row);
  if (pending_.active && !PendingBelongsTo(row)) {
    // One row is changed at a time: the other row's change is written first.
    if (!SubmitRow()) return false;
    row = isNew ? NewRow() : RowOfKey(key);
    if (row < 0) return false;
  }
  if (!pending_.active) {
    pending_.active = true;
    pending_.isNew = isNew;
    pending_.key = key;
    pending_.values.clear();
    if (OnEditStart) OnEditStart(isNew);
  }
  pending_.values.insert(col.field, value);
  emit dataChanged(index(row, 0), index(row, columns_.size() - 1));
  return true;
}

int TEditGridModel::MissingColumn() const {
  if (!PendingIsNew()) return -1;
  for (int c = 0; c < columns_.size(); ++c)
    if (columns_[c].requiredForNew && !pending_.values.contains(columns_[c].field)) return c;
  return -1;
}

bool TEditGridModel::SubmitRow() {
  if (!pending_.active || !dataset_ || !dataset_->Active()) {
    pending_ = {};
    return true;
  }
  FlagGuard writing(busy_);
  const Pending p = pending_;
  const int missing = MissingColumn();
  if (missing >= 0) {
    MessageDlg(columns_[missing].missingText, kErrorCaption, MsgIcon::Error, mbOK);
    return false;
  }
  emit writeStarting();
  TADOQuery* ds = dataset_;
  if (p.isNew) {
    ds->Insert();
  } else {
    if (!ds->Locate(keyField_, p.key)) {  // the record is gone
      pending_ = {};
      return true;
    }
    ds->Edit();
  }
  try {
    for (auto it = p.values.cbegin(); it != p.values.cend(); ++it) ds->SetFieldValue(it.key(), it.value());
    if (OnBeforePost) OnBeforePost(p.isNew);
    ds->Post();
  } catch (...) {
    ds->Cancel();
    throw;
  }
  pending_ = {};
  writtenKey_ = p.isNew ? ds->InsertedKey() : p.key;
  // Read again. When the same records come back in the same order only their values are
  // renewed, so the view keeps its current cell and a click in progress is not lost.
  const QVector<QVariant> before = Keys();
  try {
    FlagGuard quiet(quietReset_);
    ds->Refresh(true);
  } catch (...) {
    Reset();
    throw;
  }
  if (Keys() == before)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columns_.size() - 1));
  else
    Reset();
  emit rowWritten();
  return true;
}

void TEditGridModel::RevertRow() {
  if (!pending_.active) return;
  pending_ = {};
  // The rows stay as they are (the view keeps its current cell); the changed row shows its
  // own values again.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TEditGridModel::revert() { RevertRow(); }

// ---- view ----

TDBEditGrid::TDBEditGrid(QWidget* parent) : QTableView(parent), model_(new TEditGridModel(this)) {
  setModel(model_);
  setItemDelegate(new EditGridDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setAlternatingRowColors(true);
  setWordWrap(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumWidth(16);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  model_->OnEditStart = [this](bool isNew) {
    if (OnEditStart) OnEditStart(isNew);
  };
  model_->OnBeforePost = [this](bool isNew) {
    if (OnBeforePost) OnBeforePost(isNew);
  };
  // Where the user is, found again by its key once the written rows are read again.
  connect(model_, &TEditGridModel::writeStarting, this, [this] {
    const int row = CurrentRow();
    place_ = {row >= 0, IsNewRow(row), model_->KeyOfRow(row), qMax(0, currentIndex().column())};
  });
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { applyingWidths_ = true; });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    applyingWidths_ = false;
    ApplyColumnWidths();
    if (model_->Writing() && place_.kept)
      Reposition(place_.key, place_.newLine, place_.column);
    else
      FollowDataSet();
  });
  connect(model_, &TEditGridModel::rowWritten, this, [this] {
    place_ = {};
    // The query's current record is the one of the current cell again.
    if (DataSet() && CurrentRow() >= 0 && !IsNewRow(CurrentRow())) DataSet()->SetRecNo(CurrentRow() + 1);
  });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int newWidth) {
    // Hiding a column resizes it to nothing, and the last column is stretched over the
    // rest of the grid: neither is a width to keep.
    if (applyingWidths_ || newWidth <= 0 || isColumnHidden(column) || column >= Columns().size() - 1) return;
    model_->KeepWidth(column, newWidth);
    SaveColumnWidth(widthsKey_, Columns()[column].field, newWidth);
  });
}

void TDBEditGrid::SetDataSet(TADOQuery* dataset, const QString& keyField) { model_->SetDataSet(dataset, keyField); }

void TDBEditGrid::SetColumns(const QVector<TColumn>& columns) {
  widthsKey_ = ColumnWidthsKey(this, columns);
  model_->SetColumns(RememberedColumnWidths(widthsKey_, columns));
}

void TDBEditGrid::ApplyColumnWidths() {
  FlagGuard applying(applyingWidths_);
  const auto& cols = model_->Columns();
  for (int i = 0; i < cols.size(); ++i) {
    setColumnHidden(i, !cols[i].visible);
    setColumnWidth(i, cols[i].width);
  }
}

int TDBEditGrid::ColumnOf(const QString& field) const { return ColumnIndex(Columns(), field); }

void TDBEditGrid::SetCurrentRow(int row) {
  setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
}

QString TDBEditGrid::CellText(int row, const QString& field) const { return model_->CellText(row, ColumnOf(field)); }

bool TDBEditGrid::SetCellText(int row, const QString& field, const QString& text) {
  return model_->TypeInto(row, ColumnOf(field), text);
}

bool TDBEditGrid::Post() { return model_->SubmitRow(); }

void TDBEditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // An editor closed because the current cell moves to another row does not write the row
  // here: the move writes it once the view is on the new cell (currentChanged).
  if (inCurrentChanged_ && hint == QAbstractItemDelegate::SubmitModelCache) hint = QAbstractItemDelegate::NoHint;
  if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
    // The base class would pick the next cell, move there (which writes a row left on the
    // way and reads the rows again) and then edit the cell it picked before, which the
    // re-read may have moved or removed. The move is made here instead.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    EditNextCell(hint == QAbstractItemDelegate::EditNextItem);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

void TDBEditGrid::EditNextCell(bool forward) {
  const QModelIndex from = currentIndex();
  if (!from.isValid()) return;
  QModelIndex to = moveCursor(forward ? MoveNext : MovePrevious, Qt::NoModifier);
  const bool leavesRow = !to.isValid() || to.row() != from.row();
  if (leavesRow && model_->PendingBelongsTo(from.row())) {
    const bool leftNewRow = PendingIsNew();
    // The next cell by its record, since the rows are read again after the write.
    const bool toNewLine = to.isValid() && IsNewRow(to.row());
    const QVariant toKey = to.isValid() ? model_->KeyOfRow(to.row()) : QVariant();
    const int toColumn = to.isValid() ? to.column() : from.column();
    bool posted = false;
    RunGuarded([&] { posted = Post(); });
    if (!posted) {
      // A new row that misses a value keeps the user on its line, in that cell.
      if (PendingIsNew()) {
        const QModelIndex missing = model_->index(NewRow(), qMax(0, model_->MissingColumn()));
        setCurrentIndex(missing);
        edit(missing);
      }
      return;
    }
    if (leftNewRow && forward) {
      // Out of the last cell of a new row: the cursor stays on the row just written.
      const int written = model_->RowOfKey(model_->WrittenKey());
      if (written >= 0) {
        setCurrentIndex(model_->index(written, from.column()));
        return;
      }
    }
    const int row = toNewLine ? NewRow() : model_->RowOfKey(toKey);
    if (row < 0) return;
    to = model_->index(row, toColumn);
  }
  if (!to.isValid()) return;
  setCurrentIndex(to);
  if (model_->flags(to) & Qt::ItemIsEditable) edit(to);
}

void TDBEditGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && HasPending()) {
    CancelPending();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TDBEditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  const bool rowChanged = current.row() != previous.row();
  const bool targetNew = IsNewRow(current.row());
  {
    // The base class commits an open editor of the previous cell (which may become the
    // pending change) before the row's change is written below.
    FlagGuard inChange(inCurrentChanged_);
    QTableView::currentChanged(current, previous);
  }
  TADOQuery* ds = DataSet();
  if (ds && ds->Active() && current.isValid() && !targetNew) ds->SetRecNo(current.row() + 1);
  if (following_ || !rowChanged || !HasPending() || model_->PendingBelongsTo(current.row())) return;

  bool posted = false;
  RunGuarded([&] { posted = Post(); });
  if (!posted && PendingIsNew()) {
    // A new row that misses a value keeps the user on its line.
    const int missing = qMax(0, model_->MissingColumn());
    QTimer::singleShot(0, this, [this, missing] {
      if (PendingIsNew()) setCurrentIndex(model_->index(NewRow(), missing));
    });
  }
}

void TDBEditGrid::Reposition(const QVariant& key, bool newLine, int column) {
  int row = newLine ? NewRow() : model_->RowOfKey(key);
  TADOQuery* ds = DataSet();
  if (row < 0) row = ds && ds->RecNo() > 0 ? ds->RecNo() - 1 : NewRow();
  FlagGuard following(following_);
  if (row >= 0) setCurrentIndex(model_->index(row, column));
}

void TDBEditGrid::FollowDataSet() {
  // After the rows are read again the current cell is on the query's current record (or
  // on the line for a new row when there is none).
  TADOQuery* ds = DataSet();
  if (!ds || !ds->Active()) return;
  const int row = ds->RecNo() > 0 ? ds->RecNo() - 1 : NewRow();
  const int column = qMax(0, currentIndex().column());
  FlagGuard following(following_);
  selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::ClearAndSelect);
}

}  // namespace platform
