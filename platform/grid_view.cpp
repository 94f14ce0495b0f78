#include "platform/grid_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace platform {

TGridView::TGridView(QWidget* parent) : QTableView(parent) {
  // The grids show whole rows and edit none: Tab goes on to the window's next control, as in
  // any dialog, instead of moving an unseen cell cursor along the row.
  setTabKeyNavigation(false);
}

void TGridView::FreezeColumns(int count) {
  frozenCount_ = qMax(0, count);
  if (frozenCount_ > 0 && !frozen_) {
    // The frozen columns are a second view of the same model laid over the left edge of
    // this one: the same rows, the same selection, the same vertical position; the columns
    // under it scroll away beneath it.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("frozenColumns"));
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setWordWrap(wordWrap());
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setStretchLastSection(false);
    viewport()->stackUnder(frozen_);

    QScrollBar* mine = verticalScrollBar();
    QScrollBar* theirs = frozen_->verticalScrollBar();
    connect(mine, &QAbstractSlider::valueChanged, theirs, &QAbstractSlider::setValue);
    connect(theirs, &QAbstractSlider::valueChanged, mine, &QAbstractSlider::setValue);
    connect(theirs, &QAbstractSlider::rangeChanged, this, [mine, theirs] { theirs->setValue(mine->value()); });
    // A column resized on either header has that width in both.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TGridView::FollowColumns);
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
      if (column < frozenCount_ && width > 0 && !isColumnHidden(column) && columnWidth(column) != width)
        setColumnWidth(column, width);
    });
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &TGridView::FollowColumns);
    // A click there is a click on this grid: the keys come here, a double click is this grid's.
    connect(frozen_, &QAbstractItemView::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
  }
  // Columns passing under the frozen ones move by pixels, so that each can be brought
  // whole into view beside them.
  setHorizontalScrollMode(frozenCount_ > 0 ? ScrollPerPixel : ScrollPerItem);
  if (frozen_) frozen_->setVisible(frozenCount_ > 0);
  FollowColumns();
}

int TGridView::FrozenWidth() const {
  int width = 0;
  for (int c = 0; c < frozenCount_ && model() && c < model()->columnCount(); ++c)
    if (!isColumnHidden(c)) width += columnWidth(c);
  return width;
}

int TGridView::ColumnsWidth() const {
  const int rowHeader = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
  return 2 * frameWidth() + rowHeader + horizontalHeader()->length() + verticalScrollBar()->sizeHint().width();
}

void TGridView::SetHintColumnsWidth(bool on) {
  hintColumnsWidth_ = on;
  updateGeometry();
}

QSize TGridView::sizeHint() const {
  QSize hint = QTableView::sizeHint();
  if (hintColumnsWidth_) hint.setWidth(ColumnsWidth());
  return hint;
}

void TGridView::SpanLines(const QList<int>& rows, int from) {
  clearSpans();
  if (frozen_) frozen_->clearSpans();
  const int columns = model() ? model()->columnCount() : 0;
  if (from < 0 || from >= columns) return;
  // Cut at the frozen edge: the frozen part holds the text, the rest of the line is one
  // empty cell that scrolls.
  const int edge = frozen_ && frozenCount_ > from ? qMin(frozenCount_, columns) : from;
  for (int row : rows) {
    if (edge - from > 1) {
      setSpan(row, from, 1, edge - from);
      frozen_->setSpan(row, from, 1, edge - from);
    }
    if (columns - edge > 1) setSpan(row, edge, 1, columns - edge);
  }
}

void TGridView::ColumnsChanged() {
  FollowColumns();
  if (hintColumnsWidth_) updateGeometry();
}

void TGridView::FollowColumns() {
  if (!frozen_) return;
  const int columns = model() ? model()->columnCount() : 0;
  for (int c = 0; c < columns; ++c) {
    const bool shown = c < frozenCount_ && !isColumnHidden(c);
    frozen_->setColumnHidden(c, !shown);
    if (shown && frozen_->columnWidth(c) != columnWidth(c)) frozen_->setColumnWidth(c, columnWidth(c));
  }
  frozen_->setAlternatingRowColors(alternatingRowColors());
  PlaceFrozen();
}

void TGridView::PlaceFrozen() {
  if (!frozen_ || frozenCount_ == 0) return;
  const QRect rows = viewport()->geometry();
  const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
  frozen_->horizontalHeader()->setVisible(header > 0);
  frozen_->horizontalHeader()->setFixedHeight(header);
  frozen_->setGeometry(rows.x(), rows.y() - header, qMin(FrozenWidth(), rows.width()), rows.height() + header);
}

void TGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!frozen_ || frozenCount_ == 0 || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  QScrollBar* sideways = horizontalScrollBar();
  const int before = sideways->value();
  QTableView::scrollTo(index, hint);
  // A frozen cell is always in view sideways: only the rows move for it.
  if (index.column() < frozenCount_) {
    sideways->setValue(before);
    return;
  }
  // A cell that would lie under the frozen columns comes out beside them.
  const int hidden = FrozenWidth() - visualRect(index).left();
  if (hidden > 0) sideways->setValue(sideways->value() - hidden);
}

void TGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozen();
}

void TGridView::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFrozen();
}

}  // namespace platform
