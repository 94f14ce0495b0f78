/*
 * Keeps workbook cells in memory, per sheet as a map of columns each holding a row-sorted vector,
 * and writes them to .xlsx with libxlsxwriter. Setters go through Touch, which finds or inserts a
 * cell in row order, and Store, which also decides through NumericText whether a text is a number.
 * Column widths are either set or fitted by measuring each cell's shown text, and a fit can wait
 * in a per-sheet pending set until a width read or SaveXlsx resolves it. SaveXlsx resolves every
 * pending fit, then writes widths, layout and cells, sharing one library format per combination of
 * bold, number format and colour.
 */
#include "platform/workbook.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/number_text.h"

namespace platform {

// Walks the characters and accepts only plain decimal notation: an optional minus, integer digits,
// an optional point or comma with at least one digit after it, then the end; "1e5" stops at 'e'
// and fails the end check.
bool NumericText(const QString& text, double* number) {
  const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && text[i] == QLatin1Char('-')) ++i;
  const qsizetype intStart = i;
  while (i < n && isDigit(text[i])) ++i;
  const qsizetype intDigits = i - intStart;
  // No digit before the separator is refused: "", "-" and ",5" all return false here.
  if (intDigits == 0) return false;
  // "007" is a code, not seven; a single zero before the decimal separator is a number.
  if (intDigits > 1 && text[intStart] == QLatin1Char('0')) return false;
  qsizetype fracDigits = 0;
  if (i < n && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(','))) {
    ++i;
    const qsizetype fracStart = i;
    while (i < n && isDigit(text[i])) ++i;
    fracDigits = i - fracStart;
    // A separator must be followed by digits, so "5," is refused.
    if (fracDigits == 0) return false;
  }
  if (i != n) return false;

  // Significant digits: all digits after the leading zeros (0,000123 has three).
  QString digits = text.mid(intStart, intDigits);
  // Example: "-0,000123" gives digits "0000123"; four leading zeros are skipped, leaving three
  // significant. "1234567890123456" has sixteen and is refused.
  if (fracDigits > 0) digits += text.right(fracDigits);
  qsizetype firstNonZero = 0;
  while (firstNonZero < digits.size() && digits[firstNonZero] == QLatin1Char('0')) ++firstNonZero;
  if (digits.size() - firstNonZero > 15) return false;

  if (number) {
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    *number = normalized.toDouble() + 0.0;  // + 0.0 turns "-0" into 0
  }
  return true;
}

namespace {

// A number as a spreadsheet on a Russian workstation shows it in a format of digits
// ("#,##0.00##": digit groups, two to four places): groups split by a blank, a decimal
// comma. A format of any other kind gives the number as General shows it.
QString FormattedNumber(double number, const QString& format) {
  // Without a point, section 1 is empty; an empty places part passes the check below, so "#,##0"
  // gets no places.
  const QString integerPart = format.section(QLatin1Char('.'), 0, 0);
  const QString places = format.section(QLatin1Char('.'), 1);
  const auto onlyOf = [](const QString& text, const QString& chars) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return chars.contains(c); });
  };
  // A format with any other character, such as "%", goes to FixedText with 0 to 10 places instead.
  if (format.isEmpty() || !onlyOf(integerPart, QStringLiteral("#,0")) || !onlyOf(places, QStringLiteral("#0")))
    return FixedText(number, 0, 10, QLatin1Char(','));
  const int minPlaces = int(places.count(QLatin1Char('0')));
  // Zeros after the point are the minimum count of places and each '#' adds one more to the
  // maximum: "00##" gives two to four.
  QString text = FixedText(number, minPlaces, minPlaces + int(places.count(QLatin1Char('#'))), QLatin1Char(','));
  // Blanks are inserted from the decimal comma leftwards, so the positions still to come are not
  // shifted: "1234567,5" becomes "1234 567,5", then "1 234 567,5". The at > begin bound keeps
  // "-123" from becoming "- 123".
  if (integerPart.contains(QLatin1Char(','))) {
    qsizetype end = text.indexOf(QLatin1Char(','));
    if (end < 0) end = text.size();
    const qsizetype begin = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = end - 3; at > begin; at -= 3) text.insert(at, QLatin1Char(' '));
  }
  return text;
}

// Whether FormattedNumber shows every number of a format with the same count of places.
bool FixedPlaces(const QString& format) {
  const QString integerPart = format.section(QLatin1Char('.'), 0, 0);
  const QString places = format.section(QLatin1Char('.'), 1);
  const auto onlyOf = [](const QString& text, const QString& chars) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return chars.contains(c); });
  };
  // Places made only of '0' give every number the same count: "#,##0.00" qualifies, "#,##0.00##"
  // does not, since its places vary with the value.
  return !format.isEmpty() && onlyOf(integerPart, QStringLiteral("#,0")) && onlyOf(places, QStringLiteral("0"));
}

// The text a cell shows: a number in its number format, anything else as it is.
QString ShownText(const TCell& cell) {
  // A text-format cell, a cell with no number format and a non-number all show their value as
  // written.
  if (!cell.asText && !cell.numberFormat.isEmpty() && cell.isNumber) return FormattedNumber(cell.number, cell.numberFormat);
  return cell.value;
}

}  // namespace

// Sheet 1 exists from construction.
TWorkbook::TWorkbook() : sheets_(1) {}

int TWorkbook::AddSheet() {
  sheets_.emplace_back();
  return SheetCount();
}

bool TWorkbook::ValidCell(int sheet, int column, int row) const {
  return HasSheet(sheet) && column >= 1 && column <= kMaxColumns && row >= 1 && row <= kMaxRows;
}

TCell* TWorkbook::Touch(int sheet, int column, int row) {
  if (!ValidCell(sheet, column, row)) return nullptr;
  // Indexing the columns map creates the column when it is absent; the address was validated
  // before this.
  auto& cells = sheets_[sheet - 1].columns[column].cells;
  // Cells are mostly written row after row: the end is the first place to look.
  if (cells.empty() || cells.back().first < row) return &cells.emplace_back(row, TCell{}).second;
  // Otherwise a binary search finds the row or its place, and insertion keeps rows ordered.
  // Inserting can move other cells of the vector, which is why a pointer from Cell lasts only
  // until the next set.
  const auto at = std::lower_bound(cells.begin(), cells.end(), row,
                                   [](const std::pair<int, TCell>& cell, int r) { return cell.first < r; });
  if (at != cells.end() && at->first == row) return &at->second;
  return &cells.insert(at, {row, TCell{}})->second;
}

double TWorkbook::TextWidth(const TCell& cell) {
  // Capitals are wider than the digit a width unit is measured in; bold adds a little.
  double widest = 0;
  double line = 0;
  // Low surrogates are skipped, so a character outside the basic plane counts once. Example: "АБв"
  // is 1.2 + 1.2 + 1.0 = 3.4, and 3.74 when bold; each line after a newline starts from 0, and the
  // widest line wins.
  for (const QChar c : ShownText(cell)) {
    if (c == QLatin1Char('\n')) {
      widest = std::max(widest, line);
      line = 0;
    } else if (!c.isLowSurrogate()) {
      line += c.isUpper() ? 1.2 : 1.0;
    }
  }
  widest = std::max(widest, line);
  return cell.bold ? widest * 1.1 : widest;
}

double TWorkbook::Widest(const Column& column) {
  // A number shown with a fixed count of places ("#,##0.00") is the wider the more digits its
  // whole part has, and a minus adds one: of all the numbers of one format and weight only
  // the largest and the smallest need to be shown to know the widest of them.
  struct Extremes {
    const TCell* largest = nullptr;
    const TCell* smallest = nullptr;
  };
  std::map<std::pair<QString, bool>, Extremes> fixedPlaces;
  std::map<QString, bool> fixedFormats;  // whether a format shows a fixed count of places
  double widest = 0;
  for (const auto& [row, cell] : column.cells) {
    const QString& format = cell.numberFormat;
    // Only numbers not forced to text and carrying a format can have fixed places; FixedPlaces
    // runs once per format, and its answer is cached in fixedFormats.
    bool fixed = cell.isNumber && !cell.asText && !format.isEmpty();
    if (fixed) {
      const auto known = fixedFormats.find(format);
      fixed = known != fixedFormats.end() ? known->second : (fixedFormats[format] = FixedPlaces(format));
    }
    if (!fixed) {
      widest = std::max(widest, TextWidth(cell));
      continue;
    }
    // The key includes bold because bold widens the text by a tenth. The pointers into
    // column.cells stay valid because the column is not changed during the measurement.
    Extremes& e = fixedPlaces[{format, cell.bold}];
    if (!e.largest || cell.number > e.largest->number) e.largest = &cell;
    if (!e.smallest || cell.number < e.smallest->number) e.smallest = &cell;
  }
  // Texts and numbers whose places vary were measured one by one above; each fixed group adds only
  // its largest and smallest.
  for (const auto& [key, e] : fixedPlaces)
    widest = std::max({widest, TextWidth(*e.largest), TextWidth(*e.smallest)});
  return widest;
}

TCell* TWorkbook::Store(int sheet, int column, int row, const QString& value, const double* number) {
  // The length is checked in UTF-16 units before Touch, so a refused value creates no cell.
  if (value.size() > kMaxTextLength) return nullptr;
  TCell* cell = Touch(sheet, column, row);
  if (!cell) return nullptr;
  cell->value = value;
  // The reset matters because NumericText writes the number only on success, so a cell that held a
  // number and now gets text keeps none. The + 0.0 turns a given -0 into 0.
  cell->number = 0;
  if (number) {
    cell->number = *number + 0.0;
    cell->isNumber = true;
  } else {
    cell->isNumber = NumericText(value, &cell->number);
  }
  return cell;
}

bool TWorkbook::SetValue(int sheet, int column, int row, const QString& value) {
  return Store(sheet, column, row, value, nullptr) != nullptr;
}

bool TWorkbook::SetCell(int sheet, int column, int row, const QString& value, const double* number, bool asText,
                        bool bold, const QString& numberFormat, const QColor& color) {
  TCell* cell = Store(sheet, column, row, value, number);
  if (!cell) return false;
  // asText is only raised here, never cleared, so an earlier SetAsText(true) survives a SetCell.
  if (asText) cell->asText = true;
  cell->bold = bold;
  cell->numberFormat = numberFormat;
  cell->color = color;
  return true;
}

bool TWorkbook::SetAsText(int sheet, int column, int row, bool asText) {
  TCell* cell = Touch(sheet, column, row);
  if (!cell) return false;
  cell->asText = asText;
  return true;
}

bool TWorkbook::SetBold(int sheet, int column, int row, bool bold) {
  TCell* cell = Touch(sheet, column, row);
  if (!cell) return false;
  cell->bold = bold;
  return true;
}

bool TWorkbook::SetNumberFormat(int sheet, int column, int row, const QString& format) {
  TCell* cell = Touch(sheet, column, row);
  if (!cell) return false;
  cell->numberFormat = format;
  return true;
}

bool TWorkbook::SetColor(int sheet, int column, int row, const QColor& color) {
  TCell* cell = Touch(sheet, column, row);
  if (!cell) return false;
  cell->color = color;
  return true;
}

const TCell* TWorkbook::Cell(int sheet, int column, int row) const {
  if (!HasSheet(sheet)) return nullptr;
  const Sheet& s = sheets_[sheet - 1];
  const auto col = s.columns.find(column);
  if (col == s.columns.end()) return nullptr;
  const auto& cells = col->second.cells;
  const auto cell = std::lower_bound(cells.begin(), cells.end(), row,
                                     [](const std::pair<int, TCell>& c, int r) { return c.first < r; });
  return cell == cells.end() || cell->first != row ? nullptr : &cell->second;
}

void TWorkbook::ForEachCell(int sheet, const std::function<void(int, int, const TCell&)>& visit) const {
  if (!HasSheet(sheet)) return;
  for (const auto& [column, col] : sheets_[sheet - 1].columns)
    for (const auto& [row, cell] : col.cells) visit(column, row, cell);
}

int TWorkbook::LastColumn(int sheet) const {
  if (!HasSheet(sheet)) return 0;
  const auto& columns = sheets_[sheet - 1].columns;
  for (auto it = columns.rbegin(); it != columns.rend(); ++it)
    if (!it->second.cells.empty()) return it->first;
  return 0;
}

bool TWorkbook::HasCells(int sheet, int column) const {
  if (!HasSheet(sheet)) return false;
  const auto& columns = sheets_[sheet - 1].columns;
  const auto col = columns.find(column);
  return col != columns.end() && !col->second.cells.empty();
}

double TWorkbook::ColumnWidth(int sheet, int column) const {
  if (!HasSheet(sheet)) return kDefaultColumnWidth;
  FitIfPending(sheet, column);
  const Sheet& s = sheets_[sheet - 1];
  const auto w = s.widths.find(column);
  return w == s.widths.end() ? kDefaultColumnWidth : w->second;
}

void TWorkbook::SetColumnWidth(int sheet, int column, double width) {
  // Row 1 serves only to validate the sheet and the column number.
  if (!ValidCell(sheet, column, 1)) return;
  // Dropping a pending fit keeps a later width read or save from overwriting the width set here.
  // The width is clamped to 0..255, and a width of 0 hides the column on save.
  sheets_[sheet - 1].pendingFits.erase(column);
  sheets_[sheet - 1].widths[column] = std::clamp(width, 0.0, kMaxColumnWidth);
}

void TWorkbook::FitColumnLater(int sheet, int column) {
  if (ValidCell(sheet, column, 1)) sheets_[sheet - 1].pendingFits.insert(column);
}

void TWorkbook::FitIfPending(int sheet, int column) const {
  if (!HasSheet(sheet)) return;
  const Sheet& s = sheets_[sheet - 1];
  // Fit erases the column from pendingFits, so a second read does not measure it again.
  if (s.pendingFits.count(column)) Fit(s, column);
}

void TWorkbook::FitColumn(int sheet, int column) {
  if (ValidCell(sheet, column, 1)) Fit(sheets_[sheet - 1], column);
}

void TWorkbook::Fit(const Sheet& s, int column) {
  s.pendingFits.erase(column);
  const auto col = s.columns.find(column);
  // Example: a widest of 3.4 gives 5.4; a widest of 1 gives 3, raised to 4; 70 is cut to 60. An
  // absent or empty column loses its width and reads as the default.
  const double widest = col == s.columns.end() ? 0 : Widest(col->second);
  if (widest <= 0)
    s.widths.erase(column);
  else
    s.widths[column] = std::clamp(widest + 2, kMinFittedWidth, kMaxFittedWidth);
}

TSheetLayout TWorkbook::Layout(int sheet) const { return HasSheet(sheet) ? sheets_[sheet - 1].layout : TSheetLayout{}; }

void TWorkbook::SetLayout(int sheet, const TSheetLayout& layout) {
  if (HasSheet(sheet)) sheets_[sheet - 1].layout = layout;
}

namespace {

struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

}  // namespace

bool TWorkbook::SaveXlsx(const QString& path, QString* error) const {
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QByteArray fileName = QFile::encodeName(path);
  // Temporary parts go next to the file: that folder is known to be writable.
  QByteArray tmpDir = QFile::encodeName(QFileInfo(path).absolutePath());
  lxw_workbook_options options{};
  // options.tmpdir points into tmpDir, which is declared before wb and so outlives it.
  options.tmpdir = tmpDir.data();
  std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(fileName.constData(), &options));
  if (!wb) return fail(QStringLiteral("не удалось создать книгу в памяти"));

  // One format per combination of bold, number format and colour; plain cells need none.
  // A text cell's number format is "@" whatever else it was given.
  std::map<std::tuple<bool, QString, QRgb>, lxw_format*> formats;
  const auto formatFor = [&](const TCell& cell) -> lxw_format* {
    const QString numberFormat = cell.asText ? QStringLiteral("@") : cell.numberFormat;
    // A valid colour's rgb() carries full alpha, so only an invalid colour gives 0. Black gives
    // 0xFF000000, whose low 24 bits are 0, so it is written as LXW_COLOR_BLACK below.
    const QRgb color = cell.color.isValid() ? cell.color.rgb() : 0;
    // An asText cell has "@" and so always gets a format.
    if (!cell.bold && numberFormat.isEmpty() && !color) return nullptr;
    // The map slot is null the first time a combination is seen; the format is then created within
    // the library workbook.
    lxw_format*& f = formats[{cell.bold, numberFormat, color}];
    if (!f) {
      f = workbook_add_format(wb.get());
      if (cell.bold) format_set_bold(f);
      if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
      // The library reads a colour of 0 as "none" and spells black differently.
      const lxw_color_t rgb = color & 0xFFFFFF;
      if (color) format_set_font_color(f, rgb ? rgb : lxw_color_t(LXW_COLOR_BLACK));
    }
    return f;
  };

  for (int n = 1; n <= SheetCount(); ++n) {
    // Each Fit erases the column it handles, so the loop over pending fits empties the set.
    const Sheet& s = sheets_[n - 1];
    while (!s.pendingFits.empty()) FitIfPending(n, *s.pendingFits.begin());
    // Sheets are written in order under generated names, and a failed add stops the save, naming
    // the sheet's number.
    const QByteArray name = QStringLiteral("Лист%1").arg(n).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), name.constData());
    if (!ws) return fail(QStringLiteral("не удалось добавить лист %1").arg(n));
    for (const auto& [column, width] : s.widths) {
      lxw_row_col_options hidden{};
      // Widths of 0 or less hide the column; the library counts columns from 0.
      hidden.hidden = width <= 0;
      worksheet_set_column_opt(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr, &hidden);
    }
    const TSheetLayout& layout = s.layout;
    // The max with 0 keeps a negative count of one side from turning into a huge unsigned index
    // while the other side is positive.
    if (layout.frozenRows > 0 || layout.frozenColumns > 0)
      worksheet_freeze_panes(ws, lxw_row_t(std::max(layout.frozenRows, 0)),
                             lxw_col_t(std::max(layout.frozenColumns, 0)));
    // Rows 0 to frozenRows-1 are printed at the top of every page, as TSheetLayout describes.
    if (layout.frozenRows > 0) worksheet_repeat_rows(ws, 0, lxw_row_t(layout.frozenRows - 1));
    worksheet_set_paper(ws, 9);  // A4
    if (layout.landscape) worksheet_set_landscape(ws);
    if (layout.fitToPageWidth) worksheet_fit_to_pages(ws, 1, 0);
    for (const auto& [column, col] : s.columns) {
      for (const auto& [row, cell] : col.cells) {
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        lxw_format* format = formatFor(cell);
        lxw_error err = LXW_NO_ERROR;
        // An empty value is written only when it carries a format, so a plain empty cell leaves
        // nothing in the file; an asText cell is written as a string even when it reads as a
        // number.
        if (cell.value.isEmpty()) {
          if (format) err = worksheet_write_blank(ws, r, c, format);
        } else if (!cell.asText && cell.isNumber) {
          err = worksheet_write_number(ws, r, c, cell.number, format);
        } else {
          err = worksheet_write_string(ws, r, c, cell.value.toUtf8().constData(), format);
        }
        // The error names the 1-based sheet, column and row that the exports use.
        if (err != LXW_NO_ERROR)
          return fail(QStringLiteral("лист %1, столбец %2, строка %3: %4")
                          .arg(n)
                          .arg(column)
                          .arg(row)
                          .arg(QString::fromUtf8(lxw_strerror(err))));
      }
    }
  }

  // workbook_close writes the file and frees the workbook whatever the outcome.
  const lxw_error err = workbook_close(wb.release());
  // wb was released into workbook_close, so the unique_ptr does not free it a second time. A
  // failure here comes from writing the file and is reported with its path.
  if (err != LXW_NO_ERROR)
    return fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(lxw_strerror(err))));
  return true;
}

}  // namespace platform
