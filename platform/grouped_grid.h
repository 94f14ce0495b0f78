#pragma once
// TGroupedGrid: a read-only grid over a query whose rows are grouped by one column. When
// asked, each group opens with a heading line that names it, shown as one cell across the
// row; each group's lines are followed by a footer line (texts under some columns, sums
// under others) and, when asked, the table ends with a grand-total line. The query's rows
// are read once per open: the groups and their sums are computed then, never while
// painting. The group column itself is not shown; headings and footers are drawn bold.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <functional>

#include "platform/dataset.h"
#include "platform/grid_column.h"
#include "platform/grid_view.h"

namespace platform {

// What the footer lines show: a text under some columns, the sum of the column under others;
// and where the heading lines show the group's value.
struct TGroupFooter {
  QString headingField;           // the group's value heads its lines under this field (no headings when empty)
  QHash<QString, QString> texts;  // field -> text ("fio" -> "ИТОГО:")
  QStringList sums;               // fields summed per group (and in the grand total)
  bool grandTotal = false;
  QString grandTotalField;        // the grand total's text goes under this field
  QString grandTotalText;
};

class TGroupedModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum class LineKind { Heading, Data, Footer, GrandTotal };

  explicit TGroupedModel(QObject* parent = nullptr);
  // The query whose rows are grouped (by the value of groupField; consecutive equal values
  // make one group, so the query orders by it).
  void SetDataSet(TADOQuery* dataset, const QString& groupField);
  TADOQuery* DataSet() const { return dataset_; }
  void SetColumns(const QVector<TColumn>& columns);
  const QVector<TColumn>& Columns() const { return columns_; }
  void SetFooter(const TGroupFooter& footer);
  const TGroupFooter& Footer() const { return footer_; }

  LineKind Kind(int line) const;
  // The record number (1-based) of a data line, 0 for a heading or a footer.
  int RecNo(int line) const;
  // The line that shows a record number.
  int LineOf(int recNo) const;
  int GroupCount() const { return groups_.size(); }
  // A group's value of the group field and its sum of a summed field (a grand total with group -1).
  QVariant GroupValue(int group) const;
  double Sum(int group, const QString& field) const;
  // The text a line shows under a field.
  QString Text(int line, const QString& field) const;
  // Colours of single cells (the line is 0-based); footers are bold whatever it sets.
  std::function<void(const QString& field, int line, TCellStyle& style)> OnDrawColumnCell;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Line {
    LineKind kind;
    int index;  // a record number for data lines, a group for headings and footers
  };
  struct Group {
    QVariant value;
    QVector<qlonglong> sums;  // in units of 10^-scale, so that the sums are exact
  };
  void Rebuild();
  int Scale(int sum) const;

  QPointer<TADOQuery> dataset_;
  QString groupField_;
  QVector<TColumn> columns_;
  TGroupFooter footer_;
  QVector<Line> lines_;
  QVector<Group> groups_;
  QVector<qlonglong> total_;
  QVector<int> recLine_;  // line of each record number (index recNo-1)
  QMetaObject::Connection resetConn_;
};

class TGroupedGrid : public TGridView {
  Q_OBJECT
 public:
  explicit TGroupedGrid(QWidget* parent = nullptr);

  void SetDataSet(TADOQuery* dataset, const QString& groupField);
  // The columns (the group column among them is hidden), with remembered widths put in.
  void SetColumns(const QVector<TColumn>& columns);
  void SetFooter(const TGroupFooter& footer) { model_->SetFooter(footer); }
  void SetColumnWidth(const QString& field, int width);
  // Keeps the columns up to and including the column of a field in view while the others
  // scroll sideways.
  void FreezeThrough(const QString& field);
  TGroupedModel* Model() const { return model_; }
  // Text shown in a cell of a line (0-based), for tests.
  QString CellText(int line, const QString& field) const { return model_->Text(line, field); }

 private:
  void ApplyColumnLayout();
  // The heading lines shown as one cell from the heading field's column on.
  void SpanHeadings();
  void FollowDataSet(int recNo);
  TGroupedModel* model_;
  QString groupField_;
  QString widthsKey_;
  bool applyingLayout_ = false;
  QMetaObject::Connection recConn_;
  QMetaObject::Connection selConn_;
};

}  // namespace platform
