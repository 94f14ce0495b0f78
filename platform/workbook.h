#pragma once
// An in-memory workbook: numbered sheets of cells, each holding a text value, a
// text-format flag, a number format, bold and a font colour, plus column widths and how
// the sheet is shown and printed; saved as an .xlsx file. Sheets, columns and rows are
// counted from 1, as the exports address them.
#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace platform {

struct TCell {
  QString value;
  // Whether the value is a number (NumericText, or written as one) and which: a number is
  // stored as a number unless asText.
  bool isNumber = false;
  double number = 0;
  bool asText = false;  // number format "@": the value stays text even when it reads as a number
  bool bold = false;
  // The number format of a value stored as a number ("#,##0.00"); empty for General.
  QString numberFormat;
  QColor color;  // the font colour; invalid for the spreadsheet's own
};

// How a sheet is shown and printed: the rows at the top and the columns at the left that
// stay in view while the rest scrolls (the frozen rows are also printed at the top of every
// page), the page's orientation and whether the print is scaled to one page wide. Every
// sheet is printed on A4.
struct TSheetLayout {
  int frozenRows = 0;
  int frozenColumns = 0;
  bool landscape = false;
  bool fitToPageWidth = false;
};

// Whether a cell text is stored as a number: an optional minus, digits without needless
// leading zeros, an optional decimal point or comma followed by digits, and no more than
// 15 significant digits (a spreadsheet keeps no more, so longer ones stay text to keep
// every digit). "0,95" is 0.95; "007", "12 шт", "1e5", "+5", ".5", "1 234" stay texts.
// On true, *number (when given) receives the value.
bool NumericText(const QString& text, double* number = nullptr);

class TWorkbook {
 public:
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;
  static constexpr int kMaxTextLength = 32767;
  static constexpr double kDefaultColumnWidth = 8.43;
  static constexpr double kMaxColumnWidth = 255;
  // A fitted column is never narrower than a few digits nor wider than a long name: a
  // longer text is cut at the column's edge rather than pushing the rest off the screen.
  static constexpr double kMinFittedWidth = 4;
  static constexpr double kMaxFittedWidth = 60;

  // A new workbook has one sheet.
  TWorkbook();

  int SheetCount() const { return int(sheets_.size()); }
  bool HasSheet(int sheet) const { return sheet >= 1 && sheet <= SheetCount(); }
  // Adds a sheet at the end and returns its number.
  int AddSheet();

  // Whether (sheet, column, row) is a cell this workbook can hold.
  bool ValidCell(int sheet, int column, int row) const;

  // Each setter creates the cell when needed; false (and nothing changed) for an address
  // the workbook cannot hold or, for SetValue, a text longer than a cell takes.
  bool SetValue(int sheet, int column, int row, const QString& value);
  bool SetAsText(int sheet, int column, int row, bool asText);
  bool SetBold(int sheet, int column, int row, bool bold);
  bool SetNumberFormat(int sheet, int column, int row, const QString& format);
  bool SetColor(int sheet, int column, int row, const QColor& color);

  // A whole cell in one step, as the exports write it: the value (the number when number is
  // given, else as SetValue reads it), the text format when asText (never cleared here),
  // bold, the number format and the colour.
  bool SetCell(int sheet, int column, int row, const QString& value, const double* number, bool asText, bool bold,
               const QString& numberFormat, const QColor& color);

  // The cell, or null when nothing was ever set there; valid until a cell of the sheet is
  // next set.
  const TCell* Cell(int sheet, int column, int row) const;

  // Every cell of a sheet, column by column and row by row within a column.
  void ForEachCell(int sheet, const std::function<void(int column, int row, const TCell& cell)>& visit) const;

  // The last column of a sheet that holds a cell; 0 for an empty sheet.
  int LastColumn(int sheet) const;
  // Whether a column of a sheet holds any cell.
  bool HasCells(int sheet, int column) const;

  // Width in characters of the default font; kDefaultColumnWidth until set or fitted. A
  // column of width 0 is hidden.
  double ColumnWidth(int sheet, int column) const;
  void SetColumnWidth(int sheet, int column, double width);
  // Sets the width that shows the longest text of the column as the spreadsheet shows it
  // (numbers in their number format; counted in characters, bold a little wider, with
  // padding), between kMinFittedWidth and kMaxFittedWidth; an empty column goes back to
  // the default width. The column is measured when it is fitted: a fit per written cell
  // costs a pass over the column each time (TExcelExport fits once, after the last cell).
  void FitColumn(int sheet, int column);
  // The same fit, made when the column's width is next asked for or the workbook saved, so
  // that a run of cells each written with a fit costs one pass over the column. Cells changed
  // in between are measured as they are then; FitIfPending makes a fit still waiting now.
  void FitColumnLater(int sheet, int column);
  void FitIfPending(int sheet, int column) const;

  TSheetLayout Layout(int sheet) const;
  void SetLayout(int sheet, const TSheetLayout& layout);

  // Writes the workbook as .xlsx; on failure returns false with a readable reason.
  bool SaveXlsx(const QString& path, QString* error) const;

 private:
  struct Column {
    std::vector<std::pair<int, TCell>> cells;  // (row, cell) in the order of rows
  };
  struct Sheet {
    std::map<int, Column> columns;  // by column number
    // Widths that were set or fitted, and the columns whose fit waits; a width asked for is
    // fitted first, so both change in const reads.
    mutable std::map<int, double> widths;
    mutable std::set<int> pendingFits;
    TSheetLayout layout;
  };

  TCell* Touch(int sheet, int column, int row);
  // Sets a cell's value (the number when given, else as the text reads); null when the value
  // is too long or the cell outside the sheet.
  TCell* Store(int sheet, int column, int row, const QString& value, const double* number);
  static double TextWidth(const TCell& cell);
  static double Widest(const Column& column);
  // Fits a column of a sheet now (its width and pending fit are the sheet's mutable part).
  static void Fit(const Sheet& sheet, int column);

  std::vector<Sheet> sheets_;
};

}  // namespace platform
