#pragma once
// TDBGrid: a read-only table view over a query. Columns are given by field (TColumn); a
// drawing hook colours single cells; the current row follows the query's record number
// and moves it when the user clicks. Column widths the user sets are remembered.
#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

#include "platform/dataset.h"
#include "platform/grid_column.h"
#include "platform/grid_view.h"

namespace platform {

class TDataSetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TDataSetModel(QObject* parent = nullptr);
  void SetDataSet(TADOQuery* dataset);
  TADOQuery* DataSet() const { return dataset_; }
  void SetColumns(const QVector<TColumn>& columns);
  const QVector<TColumn>& Columns() const { return columns_; }
  // A width changed by the user, kept so that the rows read again keep it.
  void KeepWidth(int column, int width);
  std::function<void(const QString& field, int recNo, TCellStyle& style)> OnDrawColumnCell;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void Reset();
  QPointer<TADOQuery> dataset_;
  QVector<TColumn> columns_;
  QMetaObject::Connection resetConn_;
};

class TDBGrid : public TGridView {
  Q_OBJECT
 public:
  explicit TDBGrid(QWidget* parent = nullptr);

  void SetDataSet(TADOQuery* dataset);
  TADOQuery* DataSet() const { return model_->DataSet(); }
  // Sets the columns, with the widths this grid had in the last run put in.
  void SetColumns(const QVector<TColumn>& columns);
  const QVector<TColumn>& Columns() const { return model_->Columns(); }
  // Hides or shows the column of a field.
  void SetColumnVisible(const QString& field, bool visible);
  void SetColumnWidth(const QString& field, int width);
  // Keeps the columns up to and including the column of a field in view while the others
  // scroll sideways.
  void FreezeThrough(const QString& field);
  void SetOnDrawColumnCell(std::function<void(const QString&, int, TCellStyle&)> hook);

  // Text shown in a cell (0-based visible row), for tests and exports.
  QString CellText(int row, const QString& field) const;
  TCellStyle CellStyle(int row, const QString& field) const;

 signals:
  void DblClick();

 private:
  void ApplyColumnLayout();
  void ColumnResized(int column, int oldWidth, int newWidth);
  void FollowDataSet(int recNo);
  TDataSetModel* model_;
  QMetaObject::Connection recConn_;
  QMetaObject::Connection layoutConn_;
  QString widthsKey_;             // where the column widths are remembered
  bool applyingLayout_ = false;  // widths are being set from the columns, not by the user
};

}  // namespace platform
