#pragma once
// TExcelExport: every "Excel" button writes its table through here, cell by cell, into a
// new workbook that is then saved as .xlsx and opened in the desktop's spreadsheet program.
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace platform {
class TExportProgress;
class TGroupedModel;
class TWorkbook;
}  // namespace platform

// How WriteCell writes a cell. asText keeps a value that reads as a number as text (and
// stays once given); fit widens the column to the value; bold, the number format of a
// value stored as a number and the font colour (invalid: the spreadsheet's own) are set
// or cleared every time.
struct TExcelFormat {
  bool asText = false;
  bool fit = true;
  bool bold = false;
  QString numberFormat{};
  QColor color{};
};

class TExcelExport {
 public:
  // Money: digit groups and two places ("1 234,50" on a Russian workstation), a number
  // all the same. A price per piece keeps up to four places, as the price list shows it.
  static inline const QString kMoneyFormat = QStringLiteral("#,##0.00");
  static inline const QString kPriceFormat = QStringLiteral("#,##0.00##");

  // A sheet wider than this many characters of the default font does not fit across a
  // portrait A4 page.
  static constexpr double kPortraitPageWidth = 90;

  TExcelExport();
  ~TExcelExport();
  TExcelExport(const TExcelExport&) = delete;
  TExcelExport& operator=(const TExcelExport&) = delete;

  // A new workbook with one sheet (an empty name; opening an existing file is not offered).
  // 1 on success; -1 after a message naming the folder and the reason when the export
  // folder cannot take a workbook.
  int OpenWorkbook(const QString& fileName);
  // Hidden while cells are written; made visible, the workbook is saved into the export
  // folder and opened in the spreadsheet program. Always 1.
  int SetVisible(bool flag);
  // One cell: 1 when written or when the text is empty (nothing is touched then), -1 after
  // a message when the sheet does not exist or the cell cannot be written.
  int WriteCell(int sheet, int column, int row, const QString& text, const TExcelFormat& format);
  int WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool fitColumn, bool bold);
  // The value only: number format, column width and font stay as they are.
  int WriteCell(int sheet, int column, int row, const QString& text);
  // A number, stored as the number it is (not read back from a text), shown in the grid's
  // text of it (what WriteCell would have been given); otherwise as WriteCell. A format
  // asText writes the text.
  int WriteNumber(int sheet, int column, int row, double number, const QString& text, const TExcelFormat& format);
  // A value read from the database, as its text (TField::AsString) reads: a number whose text
  // a sheet reads as that very number (an integer; a double of at most 15 significant digits
  // without an exponent) written as the number, anything else as WriteCell writes its text.
  int WriteValue(int sheet, int column, int row, const QVariant& value, const TExcelFormat& format);

  // A written sheet made ready for the user: every column holding cells sized to its
  // content, the columns holding none inside the table hidden; the heading rows and the
  // columns left of the table's body kept in view while scrolling, the heading rows printed
  // on every page; a sheet too wide for a portrait page printed landscape and scaled to one
  // page wide. 1, or -1 after a message when the sheet does not exist.
  int LayOutSheet(int sheet, int headingRows, int frozenColumns);

  // The workbook being written (null before the first OpenWorkbook) and the file the last
  // SetVisible(true) saved it to; for tests and for the caller's own messages.
  const platform::TWorkbook* Workbook() const { return book_.get(); }
  QString SavedFile() const { return savedFile_; }

  // Where exports are saved: $TABEL_EXPORT_DIR, else a folder in the user's documents.
  static QString ExportFolder();
  // Whether a saved workbook is opened in the spreadsheet program: not when
  // $TABEL_EXPORT_OPEN is "0" (tests, unattended runs).
  static bool OpensSavedFiles();

 private:
  // Shows the error of the cell and returns false when the cell cannot be written.
  bool CellWritable(int sheet, int column, int row, const QString& text);
  // Writes a cell whole (the number when given, else the value as its text reads) in its
  // format; a fit waits for the end of a run of cells written with it.
  int Write(int sheet, int column, int row, const QString& text, const double* number, const TExcelFormat& format);
  std::unique_ptr<platform::TWorkbook> book_;
  QString savedFile_;
  bool visible_ = true;
};

// The export shared by the price list and the summary reports; lives as long as the program.
TExcelExport& SharedExcelExport();

// A column of a grouped sheet: the sheet column, the field of the grid's lines it shows and
// how its cells are written.
struct TExcelColumn {
  int column;
  QString field;
  TExcelFormat format{};
};

// The rows WriteGroupedLines writes for a grouped grid: a heading per group, the grid's
// lines (its footers among them) and the total.
int GroupedSheetRows(const platform::TGroupedModel& model);

// Writes a grouped grid's lines from a sheet row on, as the grid shows them: before each
// group a heading row with the group's value in column 1, bold; each line of the group with
// its fields (texts trimmed); the group's footer line in bold, with the footer's texts and
// its sums (the very figures the grid's footer shows) under their columns; at the end a
// bold total row, totalText in column 1 and the sums over all groups. The progress counts
// each row against GroupedSheetRows. Returns the row after the last one written.
int WriteGroupedLines(TExcelExport& excel, int sheet, int firstRow, const platform::TGroupedModel& model,
                      const QVector<TExcelColumn>& columns, const QString& totalText,
                      platform::TExportProgress& progress);
