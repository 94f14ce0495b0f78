#pragma once
// TGridView: the table view under the data grid and the grouped grid. It can keep its
// leading columns in view while the others scroll sideways (a second view laid over the
// left edge that shares the model, the selection and the vertical scrolling), it can hint
// the width that shows every column whole, for windows that take their default size from
// their grid, and it can show a line as one cell across the row.
#include <QList>
#include <QTableView>

namespace platform {

class TGridView : public QTableView {
  Q_OBJECT
 public:
  explicit TGridView(QWidget* parent = nullptr);

  // Keeps the first `count` columns (hidden ones included) in view while the others scroll
  // sideways; 0 lets every column scroll.
  void FreezeColumns(int count);
  int FrozenColumns() const { return frozenCount_; }
  // The view over the frozen columns; null while none are frozen.
  QTableView* FrozenView() const { return frozen_; }
  // Width the frozen columns take on the left of the rows.
  int FrozenWidth() const;

  // The width that shows every visible column whole: the columns, the row header, the frame
  // and room for the vertical scroll bar.
  int ColumnsWidth() const;
  // When on, the grid's size hint is ColumnsWidth() wide, so that the layout of its window
  // asks for a window that shows every column.
  void SetHintColumnsWidth(bool on);
  QSize sizeHint() const override;

  // Shows each of the rows as one cell from column `from` to the last column (the text of
  // column `from`), instead of the rows spanned before. With frozen columns the cell is cut
  // at the frozen edge, so that its text stays in view.
  void SpanLines(const QList<int>& rows, int from);

  // As the table view's, but a cell of a scrolling column comes into view beside the frozen
  // ones, and a frozen cell moves only the rows.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  // The subclasses call this after they have set column widths or hidden columns.
  void ColumnsChanged();

  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  void FollowColumns();
  void PlaceFrozen();

  QTableView* frozen_ = nullptr;
  int frozenCount_ = 0;
  bool hintColumnsWidth_ = false;
};

}  // namespace platform
