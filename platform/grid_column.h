#pragma once
// TColumn: how a grid shows one field — title, width, alignment, visibility, the places of
// its numbers, what the edit grid accepts when a value is typed into it, and the colours of
// its title cell. The data grid and the edit grid take the same columns; so do the grouped
// grid and the report fields.
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QTableView;

namespace platform {

// Colours and weight of one cell; an invalid colour leaves the grid's own.
struct TCellStyle {
  QColor background;
  QColor foreground;
  bool bold = false;
};

struct TColumn {
  // What the edit grid takes from a typed text (see ParseCellText).
  enum class Kind { Integer, Decimal };

  QString field;
  QString title;
  int width = 80;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool visible = true;
  // Places of a fractional number: always minDecimals, at most maxDecimals, trailing
  // zeros beyond minDecimals dropped ("#0.00#" is 2, 3; a fixed "#0.00" is 2, 2).
  int minDecimals = 0;
  int maxDecimals = 4;
  // Edit grid only: the kind of a typed value, the error shown when a typed value does not
  // fit, and whether a new row may be written before this column has been given (else
  // missingText is shown).
  Kind kind = Kind::Integer;
  QString invalidText{};
  bool requiredForNew = false;
  QString missingText{};
  // The title cell: called with the grid's own style (bold) to change it for this column,
  // e.g. to colour the titles of days off.
  std::function<void(TCellStyle& style)> headerStyle{};
};

// Text of a value as the grids show it: dates DD.MM.YYYY, fractional numbers with a decimal
// comma and between minDecimals and maxDecimals places, anything else as its text.
QString DisplayText(const QVariant& value, int minDecimals = 0, int maxDecimals = 4);
QString DisplayText(const QVariant& value, const TColumn& column);

// A column title cell: the title centred in bold, or as the column's headerStyle sets it.
QVariant HeaderCell(const TColumn& column, int role);

// A cell style as the model's answer to the background, foreground and font roles
// (nothing where the style leaves the grid's default).
QVariant StyleData(const TCellStyle& style, int role);

// The index of a field's column (letter case ignored), -1 when absent.
int ColumnIndex(const QVector<TColumn>& columns, const QString& field);

// Column widths remembered between runs, per window and grid, under
// "windows/<window class>/<grid>/columns": the grid is named by its objectName, or else by
// the fields of its columns. A grid takes its key when it gets its columns (inside its
// window's constructor, where the window's class is known). Only widths the user set are
// saved, so a column nobody resized follows the width the program gives it; restoring
// never shows or hides a column.
QString ColumnWidthsKey(const QTableView* grid, const QVector<TColumn>& columns);
void SaveColumnWidth(const QString& key, const QString& field, int width);
// The columns with their remembered widths put in.
QVector<TColumn> RememberedColumnWidths(const QString& key, QVector<TColumn> columns);

}  // namespace platform
