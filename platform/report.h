#pragma once
// The banded report engine: a report template (page, bands, items) laid out over rows into
// pages of placed items. Everything here is geometry and text, in millimetres on the page;
// drawing the pages (preview, printer, PDF) is report_paint.h. No widgets.
//
// Bands, top to bottom: the report header (once, or at the top of every page), the page
// header at the top of every page, for each group from the outermost a header before the
// first row of each run of equal break values, the detail once per row, the group footers
// after the last row of each run (innermost first), the report footer once after the last
// row (drawn inside a box when framed), and the page footer at the bottom of every page.
// A band is never split across pages; a group header is kept on one page with the first
// line of its run, and a group that repeats its header shows it again at the top of each
// page its run (lines or footer) continues on.
//
// Texts are measured once, here, with one font metric that is the same for every device
// (ReportFont: hinting off, sized in layout units of kLayoutDpi). A text wider than its
// place is broken into lines at blanks (inside a word only when the word alone is too
// wide: after a hyphen, else where it must), and the band grows to the height its lines need; nothing is cut. Every
// device then draws exactly the laid-out lines, at the same scale, so the preview, the printer and the PDF show the
// same text in the same places.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace platform {

class TADOQuery;

// The rows a report is laid out over.
class TReportData {
 public:
  virtual ~TReportData() = default;
  virtual int RowCount() const = 0;
  virtual int FieldIndex(const QString& name) const = 0;  // -1 when absent
  virtual QVariant Value(int row, int field) const = 0;   // row 0-based
};

// The rows of a query as its cursor shows them (in order, after its filter).
class TQueryReportData : public TReportData {
 public:
  explicit TQueryReportData(const TADOQuery& query) : query_(query) {}
  int RowCount() const override;
  int FieldIndex(const QString& name) const override;
  QVariant Value(int row, int field) const override;

 private:
  const TADOQuery& query_;
};

// Rows held in memory (tests, and reports built from computed rows).
class TTableReportData : public TReportData {
 public:
  TTableReportData(QStringList fields, QVector<QVector<QVariant>> rows)
      : fields_(std::move(fields)), rows_(std::move(rows)) {}
  int RowCount() const override { return rows_.size(); }
  int FieldIndex(const QString& name) const override;
  QVariant Value(int row, int field) const override;

 private:
  QStringList fields_;
  QVector<QVector<QVariant>> rows_;
};

// Lines with values kept once for many of them beside them (a worker's, a group's, the whole
// report's), as two results: the values' rows carry a level field telling which kind of values
// each is. A line takes a field it lacks from the values' row of the level that holds the field
// and whose key fields equal the line's; a line without such a row (a worker without hours in
// a group) reads that field as 0. The lines' own fields come first: a name both have is the
// line's.
struct TValueLevel {
  int level = 0;       // the value of the level field in the rows of these values
  QStringList keys;    // the fields a line and its values' row share (none: one row for all lines)
  QStringList fields;  // the fields the lines take from these rows
};

class TJoinedReportData : public TReportData {
 public:
  TJoinedReportData(const TReportData& lines, const TReportData& values, const QString& levelField,
                    const QVector<TValueLevel>& levels);
  int RowCount() const override { return lines_.RowCount(); }
  int FieldIndex(const QString& name) const override;
  QVariant Value(int row, int field) const override;

 private:
  static constexpr int kValueField = 1 << 20;  // field indexes from here on are the values'
  struct Column {
    int level;  // index into rowOf_
    int field;  // in the values
    QVariant zero;
  };
  const TReportData& lines_;
  const TReportData& values_;
  QStringList names_;            // the values' fields, by their index among the columns
  QVector<Column> columns_;
  QVector<QVector<int>> rowOf_;  // per level, per line: its values' row, -1 for none
};

// One row as the items of a band see it.
class TReportRow {
 public:
  TReportRow(const TReportData* data, int row) : data_(data), row_(row) {}
  QVariant Value(const QString& field) const;  // null when there is no row or no such field
  bool Valid() const { return data_ && row_ >= 0 && row_ < data_->RowCount(); }

 private:
  const TReportData* data_;
  int row_;
};

// A value as the report prints it. Without a mask: dates DD.MM.YYYY, numbers in their
// default form (up to 15 significant digits, no exponent, a decimal comma), texts as they
// are, null as nothing. A mask prints a number rounded to its places: "0" a place always
// written, "#" one written only when it is not a trailing zero ("#0.00" and "#0.000" two and
// three places, "#0" none, "#0.##" up to two); a mask does not change a text.
QString ReportText(const QVariant& value, const QString& mask = {});

// The masks of the printed reports: money and mass always with two places; hours and pieces
// without trailing zeros (8, 7,5).
inline const QString kMoneyMask = QStringLiteral("#0.00");
inline const QString kMassMask = QStringLiteral("#0.00");
inline const QString kQuantityMask = QStringLiteral("#0.##");

// Layout units per inch: fonts are sized and texts measured in these units, and every device
// draws in them, scaled to its own resolution.
inline constexpr double kLayoutDpi = 7200;
// Space between a text and the left and right edges of its rectangle, in millimetres.
inline constexpr double kTextPadding = 0.6;

// The font of report texts: the family (with a sans-serif fallback), the size in layout
// units, hinting off, so that its advances scale with the size and are the same on every
// device.
QFont ReportFont(const QString& family, double pointSize, bool bold);

// The lines a text is printed in within a width (millimetres) in that font: the text itself
// when it fits, else broken at blanks, a word wider than the width broken after a hyphen or,
// failing that, where it must. A number is never broken: one too wide stays whole.
QStringList BreakReportText(const QString& text, double width, const QString& family, double pointSize, bool bold);

enum class TItemKind {
  Text,      // fixed text
  Field,     // a field of the current row
  Computed,  // text computed from the current row
  Sum,       // sum of a field over the group's run (group footer) or the whole report (elsewhere)
  FromSums,  // text computed from the current row and the sums of several fields (as Sum)
  PageNumber,
  Line,  // a rule from the rect's top left to its bottom right
  Box,   // a frame around the rect
};

struct TReportItem {
  TItemKind kind = TItemKind::Text;
  QRectF rect;   // millimetres, from the band's top left corner
  QString text;  // Text: the text; Field and Sum: the field name; PageNumber: a format with %1
  QString mask;  // Field, Sum
  std::function<QString(const TReportRow&)> compute;  // Computed
  QStringList sumFields;                              // FromSums: the fields summed, in order
  std::function<QString(const TReportRow&, const QVector<double>& sums)> computeFromSums;  // FromSums
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool bold = false;
  double pointSize = 0;  // 0: the report's size

  // Builders; alignment is horizontal (vertically texts are centred).
  static TReportItem Label(QRectF rect, QString text, Qt::Alignment h = Qt::AlignLeft, bool bold = false);
  static TReportItem Field(QRectF rect, QString field, Qt::Alignment h = Qt::AlignLeft, bool bold = false,
                           QString mask = {});
  static TReportItem Computed(QRectF rect, std::function<QString(const TReportRow&)> compute,
                              Qt::Alignment h = Qt::AlignLeft, bool bold = false);
  static TReportItem Sum(QRectF rect, QString field, Qt::Alignment h = Qt::AlignLeft, bool bold = false,
                         QString mask = {});
  static TReportItem FromSums(QRectF rect, QStringList fields,
                              std::function<QString(const TReportRow&, const QVector<double>&)> compute,
                              Qt::Alignment h = Qt::AlignLeft, bool bold = false);
  static TReportItem PageNumber(QRectF rect, QString format = QStringLiteral("%1"));
  static TReportItem HLine(double x1, double x2, double y);
  static TReportItem VLine(double x, double y1, double y2);
  static TReportItem Frame(QRectF rect);
};

struct TBand {
  double height = 0;  // millimetres; a band of height 0 is absent
  QVector<TReportItem> items;
  bool framed = false;  // drawn inside a box the width of the page's printable area
  bool Present() const { return height > 0; }
};

struct TReportGroup {
  QString field;  // break value: a run is a sequence of rows with equal values
  TBand header;
  TBand footer;
  // The header shown again at the top of a page that the run's lines or its footer continue
  // on (a worker's name above his totals).
  bool repeatHeader = false;
};

struct TReport {
  bool landscape = false;                                                       // A4 portrait or landscape
  double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // millimetres
  QString fontFamily = QStringLiteral("Arial");
  double pointSize = 9;
  TBand header;
  bool headerOnEveryPage = false;
  TBand pageHeader;              // the top of every page, below the report header (column captions)
  QVector<TReportGroup> groups;  // outermost first
  TBand detail;
  TBand footer;
  TBand pageFooter;

  QSizeF PageSize() const;        // A4 in millimetres, turned for landscape
  double PrintableWidth() const;  // between the left and right margins
  // A page footer band with the page number right-aligned at the printable area's right edge.
  TBand PageNumberFooter(double height = 6) const;
};

// A laid-out item: its rectangle on the page in millimetres. A text item is one line, drawn
// as it is, never cut: a text broken into lines is one item per line.
struct TPlacedItem {
  enum class Kind { Text, Line, Box };
  Kind kind = Kind::Text;
  QRectF rect;
  QString text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool bold = false;
  double pointSize = 9;
  // Where the text is drawn: the rectangle less the padding on the left and right.
  QRectF TextRect() const { return rect.adjusted(kTextPadding, 0, -kTextPadding, 0); }
};

}  // namespace platform

// A placed item moves in memory as its bytes (its text is a QString, which does): pages grow
// without copying their items.
Q_DECLARE_TYPEINFO(platform::TPlacedItem, Q_RELOCATABLE_TYPE);

namespace platform {

struct TReportPage {
  QVector<TPlacedItem> items;
  // The texts of the page line by line, top to bottom: the texts whose rectangles start at
  // the same height, left to right, joined by "|" (empty texts included).
  QStringList Lines() const;
};

struct TReportPages {
  QSizeF pageSize;  // millimetres
  bool landscape = false;
  QString fontFamily;
  QVector<TReportPage> pages;
  int Count() const { return pages.size(); }
};

// Lays the report out over the rows.
TReportPages LayoutReport(const TReport& report, const TReportData& data);

}  // namespace platform
