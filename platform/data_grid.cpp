/*
 * TDataSetModel shows the visible rows of a TADOQuery and a list of columns as a flat table, and
 * it resets whenever the query emits layoutReset. TDBGrid owns that model and keeps its current
 * row in step with the query's record number in both directions. Record numbers start at 1 and
 * view rows at 0, so the two always differ by one. Column widths come from the TColumn list and
 * are applied again after each reset; a width the user drags is kept in the model and saved under
 * a key made from the grid and its columns.
 */
#include "platform/data_grid.h"

#include <QFont>
#include <QHeaderView>

namespace platform {

// ---- model ----

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDataSetModel::SetDataSet(TADOQuery* dataset) {
  beginResetModel();
  // Drops the link to the previous query so that its resets no longer reach this model; on the
  // first call the connection is empty and nothing is disconnected.
  disconnect(resetConn_);
  dataset_ = dataset;
  if (dataset_) resetConn_ = connect(dataset_, &TADOQuery::layoutReset, this, &TDataSetModel::Reset);
  endResetModel();
}

void TDataSetModel::SetColumns(const QVector<TColumn>& columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void TDataSetModel::KeepWidth(int column, int width) {
  if (column >= 0 && column < columns_.size()) columns_[column].width = width;
}

void TDataSetModel::Reset() {
  beginResetModel();
  endResetModel();
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
  // A missing or closed query shows no rows; a valid parent asks for child rows, which a flat
  // table never has.
  if (parent.isValid() || !dataset_ || !dataset_->Active()) return 0;
  return dataset_->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.size(); }

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !dataset_ || index.column() >= columns_.size()) return {};
  const TColumn& col = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      // The field is looked up by name on every call; for a field the query lacks FieldIndex gives
      // -1 and ValueAt returns an empty variant.
      return DisplayText(dataset_->ValueAt(index.row(), dataset_->FieldIndex(col.field)), col);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(col.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      if (!OnDrawColumnCell) return {};
      TCellStyle style;
      // The hook gets the 1-based record number (view row 0 is record 1) and fills a fresh style,
      // so it runs once for each of the three roles of a cell.
      OnDrawColumnCell(col.field, index.row() + 1, style);
      return StyleData(style, role);
    }
    default:
      return {};
  }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  return HeaderCell(columns_[section], role);
}

// ---- view ----

TDBGrid::TDBGrid(QWidget* parent) : TGridView(parent), model_(new TDataSetModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  // Each row is one line of text plus 6 pixels, and the user cannot resize it.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setFixedWidth(14);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  setWordWrap(false);
  connect(this, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TDBGrid::ColumnResized);
  // The header forgets its widths when the rows are read again: they are set again from the
  // columns, and nothing the header does meanwhile counts as the user's resizing.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { applyingLayout_ = true; });
  // A reset clears the view's current index, so after the widths are applied the selection is put
  // back on the query's current record.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    applyingLayout_ = false;
    ApplyColumnLayout();
    if (DataSet()) FollowDataSet(DataSet()->RecNo());
  });
}

void TDBGrid::SetDataSet(TADOQuery* dataset) {
  disconnect(recConn_);
  model_->SetDataSet(dataset);
  if (dataset) {
    recConn_ = connect(dataset, &TADOQuery::recNoChanged, this, &TDBGrid::FollowDataSet);
    FollowDataSet(dataset->RecNo());
  }
  // The view moves the query when the user picks another row.
  disconnect(layoutConn_);
  // This is made again on every SetDataSet and replaces the previous connection, so only one
  // handler moves the query; the RecNo check skips a move to the row that is already current.
  layoutConn_ = connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                        [this](const QModelIndex& current) {
                          if (DataSet() && current.isValid() && DataSet()->RecNo() != current.row() + 1)
                            DataSet()->SetRecNo(current.row() + 1);
                        });
}

void TDBGrid::FollowDataSet(int recNo) {
  // Record number 0 means the query has no current row, for example when it is empty or closed.
  if (recNo <= 0) {
    clearSelection();
    return;
  }
  // Keeps the current column while the row changes; with no current index column() is -1 and qMax
  // turns it into 0. Record 3 becomes view row 2.
  const QModelIndex idx = model_->index(recNo - 1, qMax(0, currentIndex().column()));
  // When the row is already current but has lost its selection, for example after a reset, only
  // the selection is restored and the view does not scroll.
  if (idx.isValid() && currentIndex().row() != idx.row()) {
    setCurrentIndex(idx);
    scrollTo(idx);
  } else if (idx.isValid() && !selectionModel()->isRowSelected(idx.row(), {})) {
    selectRow(idx.row());
  }
}

void TDBGrid::SetColumns(const QVector<TColumn>& columns) {
  widthsKey_ = ColumnWidthsKey(this, columns);
  model_->SetColumns(RememberedColumnWidths(widthsKey_, columns));
  ApplyColumnLayout();
}

void TDBGrid::ApplyColumnLayout() {
  // The flag is saved and restored rather than cleared, so a call made while it is already set
  // leaves it set.
  const bool was = applyingLayout_;
  applyingLayout_ = true;
  const auto& cols = model_->Columns();
  for (int i = 0; i < cols.size(); ++i) {
    setColumnHidden(i, !cols[i].visible);
    setColumnWidth(i, cols[i].width);
  }
  applyingLayout_ = was;
  ColumnsChanged();
}

// The number of frozen columns is the field's index plus one: a field at index 2 freezes 3
// columns.
void TDBGrid::FreezeThrough(const QString& field) { FreezeColumns(ColumnIndex(model_->Columns(), field) + 1); }

void TDBGrid::ColumnResized(int column, int, int newWidth) {
  // Hiding a column resizes it to nothing; that is no width to keep.
  if (applyingLayout_ || newWidth <= 0 || isColumnHidden(column)) return;
  model_->KeepWidth(column, newWidth);
  // The width goes into the model, so that it survives the next reset, and into the saved widths
  // under the field's name rather than its position.
  if (column < model_->Columns().size()) SaveColumnWidth(widthsKey_, model_->Columns()[column].field, newWidth);
}

void TDBGrid::SetColumnVisible(const QString& field, bool visible) {
  // Every column with that field matches, ignoring case. Setting the whole list resets the model,
  // and all widths and visibility are then applied again.
  QVector<TColumn> cols = model_->Columns();
  for (TColumn& c : cols)
    if (c.field.compare(field, Qt::CaseInsensitive) == 0) c.visible = visible;
  model_->SetColumns(cols);
  ApplyColumnLayout();
}

void TDBGrid::SetColumnWidth(const QString& field, int width) {
  QVector<TColumn> cols = model_->Columns();
  for (TColumn& c : cols)
    if (c.field.compare(field, Qt::CaseInsensitive) == 0) c.width = width;
  model_->SetColumns(cols);
  ApplyColumnLayout();
}

void TDBGrid::SetOnDrawColumnCell(std::function<void(const QString&, int, TCellStyle&)> hook) {
  model_->OnDrawColumnCell = std::move(hook);
}

// row is a 0-based view row; a field without a column gives an empty string.
QString TDBGrid::CellText(int row, const QString& field) const {
  const int c = ColumnIndex(model_->Columns(), field);
  return c < 0 ? QString() : model_->data(model_->index(row, c), Qt::DisplayRole).toString();
}

TCellStyle TDBGrid::CellStyle(int row, const QString& field) const {
  TCellStyle style;
  // Unlike data(), this calls the hook with the given field even when the grid has no column for
  // it.
  if (model_->OnDrawColumnCell) model_->OnDrawColumnCell(field, row + 1, style);
  return style;
}

}  // namespace platform
