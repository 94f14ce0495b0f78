/*
 * Turns a query into a flat list of display lines (an optional heading, the data rows and a footer
 * for each run of equal group values, then an optional grand total) and shows that list in a
 * read-only grid. Rebuild reads every record once. It runs when the dataset, columns or footer
 * change, or when the query emits layoutReset; after that, Text and data only look lines up.
 * TGroupedGrid owns the model and reapplies hidden columns, widths and heading spans after each
 * reset. It saves widths the user drags, and keeps the current grid line and the query's record
 * number in step in both directions. applyingLayout_ stops width changes made by code from being
 * saved.
 */
#include "platform/grouped_grid.h"

#include <QFont>
#include <QHeaderView>
#include <cmath>

namespace platform {

namespace {

// Multiplies by 10 n times, so n <= 0 gives 1; Scale caps n at 6, so the largest unit is 1000000.
qlonglong Power10(int n) {
  qlonglong p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

// ---- model ----

TGroupedModel::TGroupedModel(QObject* parent) : QAbstractTableModel(parent) {}

void TGroupedModel::SetDataSet(TADOQuery* dataset, const QString& groupField) {
  // Drops the previous dataset's layoutReset connection so that dataset no longer rebuilds this
  // model.
  disconnect(resetConn_);
  dataset_ = dataset;
  groupField_ = groupField;
  if (dataset_) resetConn_ = connect(dataset_, &TADOQuery::layoutReset, this, &TGroupedModel::Rebuild);
  Rebuild();
}

void TGroupedModel::SetColumns(const QVector<TColumn>& columns) {
  columns_ = columns;
  Rebuild();
}

void TGroupedModel::SetFooter(const TGroupFooter& footer) {
  footer_ = footer;
  Rebuild();
}

// Places kept by the sum of a field: those its column shows at most (2 without a column).
int TGroupedModel::Scale(int sum) const {
  const int c = ColumnIndex(columns_, footer_.sums[sum]);
  // A maxDecimals of 9 is capped to 6, and a negative one becomes 0.
  return c < 0 ? 2 : qBound(0, columns_[c].maxDecimals, 6);
}

void TGroupedModel::Rebuild() {
  beginResetModel();
  lines_.clear();
  groups_.clear();
  recLine_.clear();
  // Sized even when there is no active dataset, so Sum(-1, field) reads 0 rather than indexing
  // past the end.
  total_ = QVector<qlonglong>(footer_.sums.size(), 0);
  if (dataset_ && dataset_->Active()) {
    const int groupCol = dataset_->FieldIndex(groupField_);
    QVector<int> sumCols;
    QVector<qlonglong> units;
    for (int s = 0; s < footer_.sums.size(); ++s) {
      sumCols << dataset_->FieldIndex(footer_.sums[s]);
      // For example, a summed column showing at most 2 places gives a unit of 100.
      units << Power10(Scale(s));
    }
    const int n = dataset_->RecordCount();
    recLine_.resize(n);
    lines_.reserve(n + n / 4 + 2);
    for (int r = 0; r < n; ++r) {
      const QVariant value = groupCol < 0 ? QVariant() : dataset_->ValueAt(r, groupCol);
      // A new group starts whenever the value differs from the previous record's, so a value
      // recurring later makes a second group. With no group column every value is a null QVariant,
      // so all records form one group.
      if (groups_.isEmpty() || groups_.back().value != value) {
        // The previous group's footer must come before the new group's heading.
        if (!groups_.isEmpty()) lines_.push_back({LineKind::Footer, int(groups_.size()) - 1});
        groups_.push_back({value, QVector<qlonglong>(footer_.sums.size(), 0)});
        if (!footer_.headingField.isEmpty()) lines_.push_back({LineKind::Heading, int(groups_.size()) - 1});
      }
      // Taken before the push, so this is the index of the data line about to be added.
      recLine_[r] = lines_.size();
      // Stored 1-based to match the query's record numbers; Text subtracts 1 again.
      lines_.push_back({LineKind::Data, r + 1});
      for (int s = 0; s < sumCols.size(); ++s) {
        if (sumCols[s] < 0) continue;
        const QVariant v = dataset_->ValueAt(r, sumCols[s]);
        if (v.isNull()) continue;
        // Summed as integers in units of 10^-scale so repeated additions stay exact: "3.14159"
        // with a unit of 100 gives 314.159, rounded to 314.
        const qlonglong scaled = std::llround(v.toString().toDouble() * double(units[s]));
        groups_.back().sums[s] += scaled;
        total_[s] += scaled;
      }
    }
    // Only the last group's footer is left open by the loop; with no records no footer or grand
    // total is added.
    if (!groups_.isEmpty()) lines_.push_back({LineKind::Footer, int(groups_.size()) - 1});
    if (footer_.grandTotal && !groups_.isEmpty()) lines_.push_back({LineKind::GrandTotal, -1});
  }
  endResetModel();
}

TGroupedModel::LineKind TGroupedModel::Kind(int line) const { return lines_.at(line).kind; }

int TGroupedModel::RecNo(int line) const {
  // Out-of-range, heading, footer and grand-total lines all give 0, which callers treat as "no
  // record".
  return line >= 0 && line < lines_.size() && lines_[line].kind == LineKind::Data ? lines_[line].index : 0;
}

int TGroupedModel::LineOf(int recNo) const {
  // Gives -1 for record numbers outside 1..RecordCount, including 0.
  return recNo >= 1 && recNo <= recLine_.size() ? recLine_[recNo - 1] : -1;
}

QVariant TGroupedModel::GroupValue(int group) const {
  return group >= 0 && group < groups_.size() ? groups_[group].value : QVariant();
}

double TGroupedModel::Sum(int group, const QString& field) const {
  const int s = footer_.sums.indexOf(field);
  if (s < 0) return 0;
  // QVector::value returns 0 for an unknown group instead of failing.
  const qlonglong v = group < 0 ? total_.value(s) : groups_.value(group).sums.value(s);
  // Undoes the scaling: 314 with scale 2 gives 3.14.
  return double(v) / double(Power10(Scale(s)));
}

QString TGroupedModel::Text(int line, const QString& field) const {
  if (line < 0 || line >= lines_.size()) return {};
  const Line& l = lines_[line];
  const int c = ColumnIndex(columns_, field);
  TColumn column;
  if (c >= 0) column = columns_[c];
  else column.field = field;
  if (l.kind == LineKind::Data) {
    if (!dataset_) return {};
    return DisplayText(dataset_->ValueAt(l.index - 1, dataset_->FieldIndex(field)), column);
  }
  if (l.kind == LineKind::Heading)
    return field.compare(footer_.headingField, Qt::CaseInsensitive) == 0
               ? DisplayText(groups_[l.index].value, column).trimmed()
               : QString();
  // Sums are found case-insensitively, and the stored spelling is passed to Sum, whose indexOf is
  // case-sensitive. This is checked before the grand-total case, so a grand-total line (index -1)
  // shows the totals too.
  if (footer_.sums.contains(field, Qt::CaseInsensitive)) {
    for (const QString& s : footer_.sums)
      if (s.compare(field, Qt::CaseInsensitive) == 0) return DisplayText(Sum(l.index, s), column);
  }
  if (l.kind == LineKind::GrandTotal)
    return field.compare(footer_.grandTotalField, Qt::CaseInsensitive) == 0 ? footer_.grandTotalText : QString();
  // Only footer lines reach here, so footer texts never appear on the grand-total line.
  for (auto it = footer_.texts.cbegin(); it != footer_.texts.cend(); ++it)
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

int TGroupedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lines_.size(); }

int TGroupedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.size(); }

QVariant TGroupedModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size() || index.column() >= columns_.size()) return {};
  const TColumn& col = columns_[index.column()];
  switch (role) {
    case Qt::DisplayRole:
      return Text(index.row(), col.field);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(col.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      TCellStyle style;
      // Non-data lines start out bold; OnDrawColumnCell receives this style and can change it.
      style.bold = lines_[index.row()].kind != LineKind::Data;
      if (OnDrawColumnCell) OnDrawColumnCell(col.field, index.row(), style);
      return StyleData(style, role);
    }
    default:
      return {};
  }
}

QVariant TGroupedModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  return HeaderCell(columns_[section], role);
}

// ---- view ----

TGroupedGrid::TGroupedGrid(QWidget* parent) : TGridView(parent), model_(new TGroupedModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setFixedWidth(14);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
  // Keeps sectionResized from saving widths while the reset rebuilds the columns.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { applyingLayout_ = true; });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    applyingLayout_ = false;
    // Line positions change on every reset, so hidden columns, widths and heading spans are
    // applied again.
    ApplyColumnLayout();
    SpanHeadings();
  });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    // Skips widths set by code, zero widths from hiding, and hidden columns.
    if (applyingLayout_ || width <= 0 || isColumnHidden(column) || column >= model_->Columns().size()) return;
    SaveColumnWidth(widthsKey_, model_->Columns()[column].field, width);
  });
  // The query follows the line the user picks (footers move nothing).
  selConn_ = connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
    const int recNo = cur.isValid() ? model_->RecNo(cur.row()) : 0;
    // Only moves the query when the record differs. FollowDataSet then finds the row already
    // current and returns, which ends the round trip.
    if (recNo > 0 && model_->DataSet() && model_->DataSet()->RecNo() != recNo) model_->DataSet()->SetRecNo(recNo);
  });
}

void TGroupedGrid::SetDataSet(TADOQuery* dataset, const QString& groupField) {
  disconnect(recConn_);
  groupField_ = groupField;
  // groupField_ is set first because the model's reset runs ApplyColumnLayout, which hides the
  // column named by groupField_.
  model_->SetDataSet(dataset, groupField);
  if (dataset) recConn_ = connect(dataset, &TADOQuery::recNoChanged, this, &TGroupedGrid::FollowDataSet);
}

void TGroupedGrid::FollowDataSet(int recNo) {
  const int line = model_->LineOf(recNo);
  // Returning when the line is already current stops currentRowChanged from feeding back into
  // SetRecNo.
  if (line < 0 || currentIndex().row() == line) return;
  // Keeps the current column; with no current index, column() is -1 and becomes 0.
  setCurrentIndex(model_->index(line, qMax(0, currentIndex().column())));
}

void TGroupedGrid::SetColumns(const QVector<TColumn>& columns) {
  widthsKey_ = ColumnWidthsKey(this, columns);
  // Widths remembered under this column set's key replace the given ones.
  model_->SetColumns(RememberedColumnWidths(widthsKey_, columns));
  ApplyColumnLayout();
}

void TGroupedGrid::SetColumnWidth(const QString& field, int width) {
  const int c = ColumnIndex(model_->Columns(), field);
  if (c < 0) return;
  const bool was = applyingLayout_;
  // The previous value is restored rather than false, so a call made during layout keeps the guard
  // on.
  applyingLayout_ = true;
  setColumnWidth(c, width);
  applyingLayout_ = was;
  ColumnsChanged();
}

void TGroupedGrid::FreezeThrough(const QString& field) {
  // An unknown field gives index -1, so no columns are frozen.
  FreezeColumns(ColumnIndex(model_->Columns(), field) + 1);
  SpanHeadings();
}

void TGroupedGrid::SpanHeadings() {
  QList<int> headings;
  for (int line = 0; line < model_->rowCount(); ++line)
    if (model_->Kind(line) == TGroupedModel::LineKind::Heading) headings << line;
  // Each heading line is spanned from the heading field's column on.
  SpanLines(headings, ColumnIndex(model_->Columns(), model_->Footer().headingField));
}

void TGroupedGrid::ApplyColumnLayout() {
  const bool was = applyingLayout_;
  applyingLayout_ = true;
  const auto& cols = model_->Columns();
  for (int i = 0; i < cols.size(); ++i) {
    // The group column is matched case-insensitively and hidden whatever its visible flag says.
    const bool grouped = !groupField_.isEmpty() && cols[i].field.compare(groupField_, Qt::CaseInsensitive) == 0;
    setColumnHidden(i, grouped || !cols[i].visible);
    setColumnWidth(i, cols[i].width);
  }
  applyingLayout_ = was;
  ColumnsChanged();
}

}  // namespace platform
