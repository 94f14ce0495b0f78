/*
 * Builds the band layouts of the printed summary reports: the product report and its detailed
 * form, the shift timesheet and the two worker pay reports. Each builder fills a TReport's header,
 * page header, groups, detail and footer bands with items placed in millimetres, and uses Column
 * edges to keep captions, line values and sums lined up. Sums run over a group or over the whole
 * report. Items built with FromSums combine those sums with values of the last row, and this is
 * how the query's hours-pay fields enter the worker totals. WorkerReportValues and
 * DetailedWorkerReportValues list, level by level, the field names that the worker footers read.
 */
#include "reports/report_bands.h"

#include <tuple>

#include "db/sql_texts.h"
#include "platform/number_text.h"

using platform::kMassMask;
using platform::kMoneyMask;
using platform::kQuantityMask;
using platform::TBand;
using platform::TReport;
using platform::TReportGroup;
using platform::TReportItem;
using platform::TReportRow;

namespace reportbands {

namespace {

constexpr double kTitlePointSize = 11;
// Height in millimetres of one text line. Detail bands and footer rows step by it, so a footer of
// n lines is n * kLine plus its margins.
constexpr double kLine = 5;

// The product kind is the integer code in field naimen turned into text by sqltext::KindText. A
// null naimen reaches KindText as code 0 through toInt.
QString KindOf(const TReportRow& row) { return sqltext::KindText(row.Value(QStringLiteral("naimen")).toInt()); }

// A bold, left-aligned label that spans the whole width at the top of its band, printed in the
// larger title size.
TReportItem Title(double width, double height, const QString& title) {
  TReportItem t = TReportItem::Label(QRectF(0, 0, width, height), title, Qt::AlignLeft, true);
  t.pointSize = kTitlePointSize;
  return t;
}

// A column of a table: its edges, in millimetres from the printable area's left edge.
struct Column {
  double x1, x2;
  // The cell of this column at offset y within a band. For example, Column{42, 90}.At(0, 5) is the
  // rect at x 42, y 0, 48 wide and 5 high.
  QRectF At(double y, double height) const { return QRectF(x1, y, x2 - x1, height); }
};

// Captions of columns in bold, numbers' captions right-aligned above them.
void Captions(QVector<TReportItem>& items, double y, double height,
              std::initializer_list<std::tuple<Column, const char*, Qt::Alignment>> captions) {
  // Each tuple gives a column, a UTF-8 caption and an alignment. All captions become bold labels
  // at the same y, so one call lays out one caption row.
  for (const auto& [column, text, alignment] : captions)
    items << TReportItem::Label(column.At(y, height), QString::fromUtf8(text), alignment, true);
}

// A number of the current row, right-aligned.
TReportItem Number(QRectF rect, const char* field, const QString& mask, bool bold = false) {
  return TReportItem::Field(rect, QLatin1String(field), Qt::AlignRight, bold, mask);
}

// The sum of a field over the run (group footer) or the report, right-aligned.
TReportItem SumOf(QRectF rect, const char* field, const QString& mask, bool bold = false) {
  return TReportItem::Sum(rect, QLatin1String(field), Qt::AlignRight, bold, mask);
}

// The nomenclature group as a group of its own: its name in bold above its lines, again at
// the top of a page its lines go on to.
TReportGroup NomGroup(double width) {
  // The run breaks when field nom changes. The header is 7 high and holds the 6-high name 1 mm
  // below its top; each caller adds its own footer.
  TReportGroup g;
  g.field = QStringLiteral("nom");
  g.header.height = 7;
  g.header.items << TReportItem::Field(QRectF(0, 1, width, 6), QStringLiteral("nom"), Qt::AlignLeft, true);
  g.repeatHeader = true;
  return g;
}

}  // namespace

// The colour column's text. Null, 0 or a negative code gives a single space, code 1 gives the
// "грунт" caption, and a larger code gives its RAL number, so 9016 becomes " (RAL: 9016)".
QString ColourText(const QVariant& color) {
  const qlonglong code = color.isNull() ? 0 : color.toLongLong();
  if (code == 1) return QStringLiteral(" (грунт)");
  if (code > 1) return QStringLiteral(" (RAL: %1)").arg(code);
  return QStringLiteral(" ");
}

// Portrait product report: the title, a caption row on every page, and lines grouped by
// nomenclature, with mass and kolvo summed for each group and for the whole report.
TReport ProductReport(const QString& title) {
  TReport r;
  const double w = r.PrintableWidth();  // 190
  // kind starts 4 mm in, and kolvo ends at the printable width, so the last column takes what
  // remains (190 - 158 = 32 mm).
  const Column kind{4, 42}, vid{42, 90}, colour{90, 125}, mass{125, 158}, kolvo{158, w};
  r.header.height = 10;
  r.header.items << Title(w, 9, title);
  // The captions on every page.
  r.pageHeader.height = 7;
  Captions(r.pageHeader.items, 0, 6,
           {{kind, "Вид продукции", Qt::AlignLeft},
            {vid, "Операция", Qt::AlignLeft},
            {colour, "Цвет", Qt::AlignLeft},
            {mass, "Коробки", Qt::AlignRight},
            {kolvo, "Количество", Qt::AlignRight}});
  // A rule 0.5 mm under the 6-high captions, still inside the 7-high page header.
  r.pageHeader.items << TReportItem::HLine(0, w, 6.5);

  TReportGroup g = NomGroup(w);
  g.footer.height = 7;
  // The group footer's rule spans only the two number columns (125 to the right edge). The bold
  // group sums sit 1 mm below it.
  g.footer.items << TReportItem::HLine(mass.x1, kolvo.x2, 0.5) << SumOf(mass.At(1, 5), "mass", kMassMask, true)
                 << SumOf(kolvo.At(1, 5), "kolvo", kQuantityMask, true);
  r.groups << g;

  r.detail.height = kLine;
  // Each line shows the kind from its code, the operation text, the colour from its code, then
  // mass and kolvo with their masks.
  r.detail.items << TReportItem::Computed(kind.At(0, kLine), KindOf)
                 << TReportItem::Field(vid.At(0, kLine), QStringLiteral("vid"))
                 << TReportItem::Computed(
                        colour.At(0, kLine),
                        [](const TReportRow& row) { return ColourText(row.Value(QStringLiteral("color"))); })
                 << Number(mass.At(0, kLine), "mass", kMassMask) << Number(kolvo.At(0, kLine), "kolvo", kQuantityMask);

  r.footer.height = 8;
  r.footer.framed = true;
  // The framed grand total: the caption at x 2, then the sums over all rows in the same columns as
  // the lines.
  r.footer.items << TReportItem::Label(QRectF(2, 0, 40, 8), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << SumOf(mass.At(0, 8), "mass", kMassMask, true)
                 << SumOf(kolvo.At(0, 8), "kolvo", kQuantityMask, true);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

// The detailed variant, printed at 8 points: one line per product mark, with rejects (brk) and
// amount (summa) added. Each group shows bold sums of all four numbers, and the report ends with
// their totals.
TReport DetailedProductReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  // Columns wide enough for their captions, the kind and the sums; a longer mark or
  // operation type takes a second line.
  const Column marka{0, 48}, vid{48, 83}, color{83, 93}, kind{93, 124}, brk{124, 134}, mass{134, 154}, kolvo{154, 168},
      summa{168, w};
  r.header.height = 10;
  r.header.items << Title(w, 9, title);
  r.pageHeader.height = 7;
  Captions(r.pageHeader.items, 0, 6,
           {{marka, "Изделие", Qt::AlignLeft},
            {vid, "Операция", Qt::AlignLeft},
            {color, "Цвет", Qt::AlignHCenter},
            {kind, "Вид продукции", Qt::AlignLeft},
            {brk, "Брак", Qt::AlignRight},
            {mass, "Коробки", Qt::AlignRight},
            {kolvo, "Кол-во", Qt::AlignRight},
            {summa, "Сумма", Qt::AlignRight}});
  r.pageHeader.items << TReportItem::HLine(0, w, 6.5);

  TReportGroup g = NomGroup(w);
  g.footer.height = 7;
  // The group footer's rule runs from brk to the right edge of summa. All four group sums are
  // bold.
  g.footer.items << TReportItem::HLine(brk.x1, summa.x2, 0.5) << SumOf(brk.At(1, 5), "brk", kQuantityMask, true)
                 << SumOf(mass.At(1, 5), "mass", kMassMask, true) << SumOf(kolvo.At(1, 5), "kolvo", kQuantityMask, true)
                 << SumOf(summa.At(1, 5), "summa", kMoneyMask, true);
  r.groups << g;

  r.detail.height = kLine;
  r.detail.items << TReportItem::Field(marka.At(0, kLine), QStringLiteral("marka"))
                 << TReportItem::Field(vid.At(0, kLine), QStringLiteral("vid"))
                 << TReportItem::Field(color.At(0, kLine), QStringLiteral("color"), Qt::AlignHCenter)
                 << TReportItem::Computed(kind.At(0, kLine), KindOf) << Number(brk.At(0, kLine), "brk", kQuantityMask)
                 << Number(mass.At(0, kLine), "mass", kMassMask) << Number(kolvo.At(0, kLine), "kolvo", kQuantityMask)
                 << Number(summa.At(0, kLine), "summa", kMoneyMask);

  r.footer.height = 8;
  r.footer.framed = true;
  // Report totals over all rows, in the columns of the detail lines.
  r.footer.items << TReportItem::Label(QRectF(2, 0, 40, 8), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << SumOf(brk.At(0, 8), "brk", kQuantityMask) << SumOf(mass.At(0, 8), "mass", kMassMask)
                 << SumOf(kolvo.At(0, 8), "kolvo", kQuantityMask) << SumOf(summa.At(0, 8), "summa", kMoneyMask);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

// Landscape timesheet at 8 points: one line per person, 31 day columns sd1..sd31 and a computed
// total. headerOnEveryPage repeats the row of day numbers on each page.
TReport ShiftTimesheet(const QString& title) {
  TReport r;
  r.landscape = true;
  r.pointSize = 8;
  r.headerOnEveryPage = true;
  const double w = r.PrintableWidth();  // 277
  // The name column is kTimesheetNameWidth wide and the day columns follow it. total is the x
  // where the total column starts; that column runs to the printable width (277 in landscape).
  const double days = kTimesheetNameWidth, dayW = kTimesheetDayWidth, total = days + 31 * dayW, h = kTimesheetRowHeight;
  const double headerH = 7;

  r.header.height = headerH;
  // The header is ruled above and below and carries the title in the name column.
  r.header.items << TReportItem::HLine(0, w, 0) << TReportItem::HLine(0, w, headerH)
                 << TReportItem::Label(QRectF(0, 0, days, headerH), title, Qt::AlignLeft, true);
  // Every month gets 31 framed day columns numbered 1 to 31, whatever its length.
  for (int d = 1; d <= 31; ++d) {
    const QRectF cell(days + (d - 1) * dayW, 0, dayW, headerH);
    r.header.items << TReportItem::Frame(cell) << TReportItem::Label(cell, QString::number(d), Qt::AlignHCenter, true);
  }
  r.header.items << TReportItem::Label(QRectF(total, 0, w - total, headerH), QStringLiteral("Итого"), Qt::AlignHCenter,
                                       true);

  r.detail.height = h;
  // Each person's line is ruled top and bottom. The name is read from field fio.
  r.detail.items << TReportItem::HLine(0, w, 0) << TReportItem::HLine(0, w, h)
                 << TReportItem::Field(QRectF(0, 0, days, h), QStringLiteral("fio"));
  // Field sdN for day N sits at the same x as heading cell N.
  for (int d = 1; d <= 31; ++d)
    r.detail.items << TReportItem::Field(QRectF(days + (d - 1) * dayW, 0, dayW, h), QStringLiteral("sd%1").arg(d),
                                         Qt::AlignHCenter, false, kQuantityMask);
  // 32 vertical rules: d = 0 is the left edge of day 1, and d = 31 is the right edge of day 31,
  // which is also the total column's left edge.
  for (int d = 0; d <= 31; ++d) r.detail.items << TReportItem::VLine(days + d * dayW, 0, h);
  // A day without hours (NULL) counts as 0.
  r.detail.items << TReportItem::Computed(
      QRectF(total, 0, w - total, h),
      [](const TReportRow& row) {
        double sum = 0;
        // With sd1 = 8, sd2 null and sd3 = 7.5, the total is 15.5, formatted with the quantity
        // mask.
        for (int d = 1; d <= 31; ++d) sum += row.Value(QStringLiteral("sd%1").arg(d)).toDouble();
        return platform::ReportText(sum, kQuantityMask);
      },
      Qt::AlignHCenter, true);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

}  // namespace reportbands

namespace reportbands {

namespace {

double Value(const TReportRow& row, const char* field) { return row.Value(QLatin1String(field)).toDouble(); }

// An amount without the regional coefficient, taken from an amount as shown, rounded once.
double WithoutCoefficient(double amount) { return platform::RoundTo(amount / kRegionalCoefficient, 2); }

// A text computed from the sums of fields and the last row's values.
TReportItem Total(QRectF rect, QStringList fields, std::function<double(const TReportRow&, const QVector<double>&)> f,
                  const QString& mask, bool bold = false) {
  // The report supplies the sums of the given fields in order (s[0] for the first field, s[1] for
  // the second) together with the current row. f combines them, and the result is formatted with
  // mask and right-aligned.
  return TReportItem::FromSums(
      rect, std::move(fields),
      [f = std::move(f), mask](const TReportRow& row, const QVector<double>& sums) {
        return platform::ReportText(f(row, sums), mask);
      },
      Qt::AlignRight, bold);
}

// A field of the current (or, in a footer, the run's last) row divided by the coefficient.
TReportItem FieldWithoutCoefficient(QRectF rect, const char* field, const QString& mask) {
  // A null field prints as empty text. Any other value is divided by kRegionalCoefficient and
  // formatted with the mask.
  return TReportItem::Computed(
      rect,
      [field, mask](const TReportRow& row) {
        const QVariant v = row.Value(QLatin1String(field));
        return v.isNull() ? QString() : platform::ReportText(v.toDouble() / kRegionalCoefficient, mask);
      },
      Qt::AlignRight);
}

// The framed footer shared by both worker reports: captions, the piecework of the lines above
// (after `first`), then the hours pay of all workers of the period (whether they appear above
// or not) and the whole. Columns: withC (with the coefficient), without.
void WorkerReportFooter(TReport& r, QVector<TReportItem> first, bool firstWithout, Column withC, Column without) {
  const QString summa = QStringLiteral("summa");
  // The row labels take the 40 mm to the left of the with-coefficient column.
  const double labelX = withC.x1 - 40;
  // Five lines (captions, piecework, two hours lines and the whole) plus 2 mm of margin: 5 * 5 + 2
  // = 27 mm.
  r.footer.height = 5 * kLine + 2;
  r.footer.framed = true;
  Captions(r.footer.items, 1, kLine,
           {{withC, "Сумма с р/к (р.)", Qt::AlignRight}, {without, "Сумма без р/к (р.)", Qt::AlignRight}});
  double y = 1 + kLine;
  // `first` goes into the piecework line. The detailed report uses it to put the summed pieces
  // into its hours column.
  r.footer.items << TReportItem::Label(QRectF(labelX, y, 40, kLine), QStringLiteral("Сдельно:")) << first
                 << TReportItem::Sum(withC.At(y, kLine), summa, Qt::AlignRight, true, kMoneyMask);
  // Only the summary worker report prints piecework without the coefficient here. The detailed
  // report passes false and leaves that cell empty.
  if (firstWithout)
    r.footer.items << Total(
        without.At(y, kLine), {summa},
        [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; }, kMoneyMask, true);
  const struct {
    const char* label;
    const char* field;
  } hours[] = {{"Хоз.р.:", "f_sum7_all"}, {"Ср.сд.:", "f_sum8_all"}};
  y += kLine;
  // f_sum7_all and f_sum8_all are read from the row, not summed, at the same value in every case.
  // Each appears with and without the coefficient.
  for (const auto& h : hours) {
    r.footer.items << TReportItem::Label(QRectF(labelX, y, 40, kLine), QString::fromUtf8(h.label))
                   << Number(withC.At(y, kLine), h.field, kMoneyMask)
                   << FieldWithoutCoefficient(without.At(y, kLine), h.field, kMoneyMask);
    y += kLine;
  }
  // The whole with the coefficient: the piecework sum plus the two period fields, added unrounded.
  // Because the column without the coefficient adds rounded parts, it can differ by a kopeck from
  // this whole divided once.
  const auto whole = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Value(row, "f_sum7_all") + Value(row, "f_sum8_all");
  };
  // Without the coefficient the whole adds the three lines above as they are shown.
  const auto wholeWithout = [](const TReportRow& row, const QVector<double>& s) {
    return WithoutCoefficient(s[0]) + WithoutCoefficient(Value(row, "f_sum7_all")) +
           WithoutCoefficient(Value(row, "f_sum8_all"));
  };
  r.footer.items << TReportItem::Label(QRectF(labelX, y, 40, kLine), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << Total(withC.At(y, kLine), {summa}, whole, kMoneyMask, true)
                 << Total(without.At(y, kLine), {summa}, wholeWithout, kMoneyMask, true);
}

// The group of one worker: his id breaks the run, his name is printed (two workers of one
// name are two groups), again at the top of a page his lines or his totals go on to.
TReportGroup WorkerGroup() {
  // Only the break field and the repeat flag are set here. Each report adds its own header and
  // footer.
  TReportGroup g;
  g.field = QStringLiteral("w_id");
  g.repeatHeader = true;
  return g;
}

}  // namespace

// Field lists for the summary worker report. Level 0 lists w_id and id_nom with f_sum7 and f_sum8,
// which the nomenclature footer reads. Level 1 lists w_id with f_sum78, which the worker footer
// reads. Level 3 lists no key fields and the two period fields that the report footer reads.
QVector<platform::TValueLevel> WorkerReportValues() {
  return {{0, {QStringLiteral("w_id"), QStringLiteral("id_nom")}, {QStringLiteral("f_sum7"), QStringLiteral("f_sum8")}},
          {1, {QStringLiteral("w_id")}, {QStringLiteral("f_sum78")}},
          {3, {}, {QStringLiteral("f_sum7_all"), QStringLiteral("f_sum8_all")}}};
}

QVector<platform::TValueLevel> DetailedWorkerReportValues() {
  // The eight per-worker fields: day and night pay and hours of the two kinds, matching the rows
  // of the detailed worker footer.
  QStringList perWorker;
  for (const char* f : {"f_sum7", "f_sum7_n", "f_sum8", "f_sum8_n", "f_sum7h", "f_sum7h_n", "f_sum8h", "f_sum8h_n"})
    perWorker << QLatin1String(f);
  return {{0, {QStringLiteral("w_id")}, perWorker},
          {1, {}, {QStringLiteral("f_sum7_all"), QStringLiteral("f_sum8_all")}}};
}

// Computed as pay / hours / divisor, with a dash when hours is 0 so that nothing is divided by
// zero. For example, 1500 over 10 hours with divisor 1 gives 150.00. The with-coefficient column
// calls it with two arguments.
QString PricePerHour(double pay, double hours, double divisor) {
  if (hours == 0) return QStringLiteral("—");
  return platform::ReportText(pay / hours / divisor, kMoneyMask);
}

// Summary worker report: a group for each worker and, inside it, a group for each nomenclature,
// with one line per kind and operation. Group footers add hours pay from the last row to the
// piecework, and the report footer gives the period totals.
TReport WorkerReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  const Column kind{4, 50}, vid{50, 100}, kolvo{100, 125}, summa{125, 157}, without{157, w};
  const QString fSumma = QStringLiteral("summa");
  r.header.height = 10;
  r.header.items << Title(w, 9, title);

  TReportGroup worker = WorkerGroup();
  worker.header.height = 7;
  // The name fills the width up to the quantity column. The column captions begin at that point on
  // the same line.
  worker.header.items << TReportItem::Field(QRectF(0, 1, kolvo.x1, 6), QStringLiteral("fio"), Qt::AlignLeft, true);
  Captions(worker.header.items, 1, 6,
           {{kolvo, "Количество", Qt::AlignRight},
            {summa, "Сумма", Qt::AlignRight},
            {without, "Сумма без Р/К", Qt::AlignRight}});
  // The worker's piecework sum plus f_sum78 of the row, for example 12 000.00 + 3 000.00 = 15
  // 000.00.
  const auto plusHours = [](const TReportRow& row, const QVector<double>& s) { return s[0] + Value(row, "f_sum78"); };
  const auto withoutCoefficient = [](const TReportRow&, const QVector<double>& s) {
    return s[0] / kRegionalCoefficient;
  };
  // Two lines split by a rule at kLine + 1: piecework alone, then piecework with hours, 13 mm in
  // all.
  worker.footer.height = 2 * kLine + 3;
  worker.footer.items << TReportItem::Label(QRectF(kind.x1, 0.5, summa.x1 - kind.x1, kLine),
                                            QStringLiteral("Итого по рабочему, сдельно:"), Qt::AlignLeft, true)
                      << SumOf(summa.At(0.5, kLine), "summa", kMoneyMask, true)
                      << Total(without.At(0.5, kLine), {fSumma}, withoutCoefficient, kMoneyMask, true)
                      << TReportItem::HLine(0, w, kLine + 1)
                      << TReportItem::Label(QRectF(kind.x1, kLine + 1.5, summa.x1 - kind.x1, kLine),
                                            QStringLiteral("Итого по рабочему с часами:"), Qt::AlignLeft, true)
                      << Total(summa.At(kLine + 1.5, kLine), {fSumma}, plusHours, kMoneyMask, true)
                      << Total(
                             without.At(kLine + 1.5, kLine), {fSumma},
                             [plusHours](const TReportRow& row, const QVector<double>& s) {
                               return plusHours(row, s) / kRegionalCoefficient;
                             },
                             kMoneyMask, true);

  TReportGroup group = NomGroup(w);
  group.header.height = 6;
  // The group's piecework plus f_sum7 and f_sum8 of the row, the same hours figures the footer's
  // first line shows.
  const auto withHours = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Value(row, "f_sum7") + Value(row, "f_sum8");
  };
  // 11 mm: the hours and sums line, then the bold whole.
  group.footer.height = 2 * kLine + 1;
  // The two hours-pay figures sit at the left, in 14 + 26 mm from kind.x1 and 15 + 28 mm from
  // vid.x1. Quantity and piecework sums stay in their own columns.
  group.footer.items << TReportItem::HLine(kolvo.x1, w, 0.5)
                     << TReportItem::Label(QRectF(kind.x1, 0.5, 14, kLine), QStringLiteral("Хоз.р.:"))
                     << Number(QRectF(kind.x1 + 14, 0.5, 26, kLine), "f_sum7", kMoneyMask)
                     << TReportItem::Label(QRectF(vid.x1, 0.5, 15, kLine), QStringLiteral("Ср. сд.:"))
                     << Number(QRectF(vid.x1 + 15, 0.5, 28, kLine), "f_sum8", kMoneyMask)
                     << SumOf(kolvo.At(0.5, kLine), "kolvo", kQuantityMask)
                     << SumOf(summa.At(0.5, kLine), "summa", kMoneyMask)
                     << Total(without.At(0.5, kLine), {fSumma}, withoutCoefficient, kMoneyMask)
                     << TReportItem::Label(kolvo.At(0.5 + kLine, kLine), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                     << Total(summa.At(0.5 + kLine, kLine), {fSumma}, withHours, kMoneyMask, true)
                     << Total(
                            without.At(0.5 + kLine, kLine), {fSumma},
                            [withHours](const TReportRow& row, const QVector<double>& s) {
                              return withHours(row, s) / kRegionalCoefficient;
                            },
                            kMoneyMask, true);
  // The worker group is listed before the nomenclature group. The nomenclature level of
  // WorkerReportValues lists both w_id and id_nom.
  r.groups << worker << group;

  r.detail.height = kLine;
  r.detail.items << TReportItem::Computed(kind.At(0, kLine), KindOf)
                 << TReportItem::Field(vid.At(0, kLine), QStringLiteral("vid"), Qt::AlignHCenter)
                 << Number(kolvo.At(0, kLine), "kolvo", kQuantityMask)
                 << Number(summa.At(0, kLine), "summa", kMoneyMask);

  // No extra piecework item is passed, and the piecework without the coefficient is printed, in
  // the summa and without columns.
  WorkerReportFooter(r, {}, true, summa, without);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

// Detailed worker report: one group per worker, with one line per mark showing hours, rejects,
// quantity and amount. The worker footer holds a pay table of four hours-pay rows, the piecework,
// the whole and the price per hour.
TReport DetailedWorkerReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  const Column marka{0, 52}, vid{52, 88}, kind{88, 120}, time{120, 133}, brk{133, 145}, kolvo{145, 167}, summa{167, w};
  // The pay table of the worker's footer: label, hours, pay with and without the coefficient.
  const Column tLabel{45, 100}, tHours{100, 125}, tWith{125, 158}, tWithout{158, w};
  const QString fTime = QStringLiteral("sum_time"), fSumma = QStringLiteral("summa");
  r.header.height = 10;
  r.header.items << Title(w, 9, title);

  TReportGroup worker = WorkerGroup();
  worker.header.height = 7;
  worker.header.items << TReportItem::Field(QRectF(0, 1, time.x1, 6), QStringLiteral("fio"), Qt::AlignLeft, true);
  Captions(worker.header.items, 1, 6,
           {{time, "Часы", Qt::AlignRight},
            {brk, "Брак", Qt::AlignRight},
            {kolvo, "Количество", Qt::AlignRight},
            {summa, "Сумма", Qt::AlignRight}});

  // f refers to the worker footer's items, so every << below adds straight to that band.
  QVector<TReportItem>& f = worker.footer.items;
  f << TReportItem::HLine(brk.x1, w, 0.5) << SumOf(brk.At(0.5, kLine), "brk", kQuantityMask, true)
    << SumOf(kolvo.At(0.5, kLine), "kolvo", kQuantityMask, true)
    << SumOf(summa.At(0.5, kLine), "summa", kMoneyMask, true);
  // y is the top of the next table line. The sums line sits at 0.5, and the table starts at 1 +
  // kLine = 6.
  double y = 1 + kLine;
  Captions(f, y, kLine,
           {{tHours, "Часы", Qt::AlignRight},
            {tWith, "Сумма с р/к (р.)", Qt::AlignRight},
            {tWithout, "Сумма без р/к (р.)", Qt::AlignRight}});
  y += kLine;
  const struct {
    const char* label;
    const char* hours;
    const char* pay;
  } rows[] = {{"Хоз. раб. (дн.)", "f_sum7h", "f_sum7"},
              {"Хоз. раб. (нч.)", "f_sum7h_n", "f_sum7_n"},
              {"Ср. сд. (дн.)", "f_sum8h", "f_sum8"},
              {"Ср. сд. (нч.)", "f_sum8h_n", "f_sum8_n"}};
  for (const auto& row : rows) {
    f << TReportItem::Label(tLabel.At(y, kLine), QString::fromUtf8(row.label))
      << Number(tHours.At(y, kLine), row.hours, kQuantityMask) << Number(tWith.At(y, kLine), row.pay, kMoneyMask)
      << FieldWithoutCoefficient(tWithout.At(y, kLine), row.pay, kMoneyMask);
    y += kLine;
  }
  // sumOf(i) returns a combiner that yields the i-th sum unchanged.
  const auto sumOf = [](int i) { return [i](const TReportRow&, const QVector<double>& s) { return s[i]; }; };
  // The piecework row: the summed sum_time and summa of the worker's lines, with the amount also
  // shown without the coefficient.
  f << TReportItem::Label(tLabel.At(y, kLine), QStringLiteral("Сдел."))
    << Total(tHours.At(y, kLine), {fTime}, sumOf(0), kQuantityMask)
    << Total(tWith.At(y, kLine), {fSumma}, sumOf(0), kMoneyMask)
    << Total(
           tWithout.At(y, kLine), {fSumma},
           [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; }, kMoneyMask);
  y += kLine;
  // All hours: the piecework hours sum plus the four hours fields of the row.
  const auto hoursAll = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Value(row, "f_sum7h") + Value(row, "f_sum7h_n") + Value(row, "f_sum8h") + Value(row, "f_sum8h_n");
  };
  const auto payAll = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Value(row, "f_sum7") + Value(row, "f_sum7_n") + Value(row, "f_sum8") + Value(row, "f_sum8_n");
  };
  // Without the coefficient the whole adds the five lines above as they are shown.
  const auto payAllWithout = [](const TReportRow& row, const QVector<double>& s) {
    return WithoutCoefficient(s[0]) + WithoutCoefficient(Value(row, "f_sum7")) +
           WithoutCoefficient(Value(row, "f_sum7_n")) + WithoutCoefficient(Value(row, "f_sum8")) +
           WithoutCoefficient(Value(row, "f_sum8_n"));
  };
  f << TReportItem::Label(tLabel.At(y, kLine), QStringLiteral("Итого:"), Qt::AlignLeft, true)
    << Total(tHours.At(y, kLine), {fTime}, hoursAll, kQuantityMask, true)
    << Total(tWith.At(y, kLine), {fSumma}, payAll, kMoneyMask, true)
    << Total(tWithout.At(y, kLine), {fSumma}, payAllWithout, kMoneyMask, true);
  y += kLine;
  // Without hours on the positions the price per hour has no value: a dash.
  f << TReportItem::Label(tLabel.At(y, kLine), QStringLiteral("Цена ср. сд. за 1 ч.:"))
    << TReportItem::FromSums(
           tWith.At(y, kLine), {fSumma, fTime},
           [](const TReportRow&, const QVector<double>& s) { return PricePerHour(s[0], s[1]); }, Qt::AlignRight)
    << TReportItem::FromSums(
           tWithout.At(y, kLine), {fSumma, fTime},
           [](const TReportRow&, const QVector<double>& s) { return PricePerHour(s[0], s[1], kRegionalCoefficient); },
           Qt::AlignRight);
  y += kLine;
  // y has reached 46 (captions at 6, four rows from 11 to 26, piecework at 31, whole at 36, price
  // at 41), so the band is 48 high.
  worker.footer.height = y + 2;
  r.groups << worker;

  r.detail.height = kLine;
  r.detail.items << TReportItem::Field(marka.At(0, kLine), QStringLiteral("marka"))
                 << TReportItem::Field(vid.At(0, kLine), QStringLiteral("vid"), Qt::AlignHCenter)
                 << TReportItem::Computed(kind.At(0, kLine), KindOf)
                 << Number(time.At(0, kLine), "sum_time", kQuantityMask)
                 << Number(brk.At(0, kLine), "brk", kQuantityMask) << Number(kolvo.At(0, kLine), "kolvo", kQuantityMask)
                 << Number(summa.At(0, kLine), "summa", kMoneyMask);

  // The report footer with the summed pieces in the hours column of the piecework line. Its money
  // columns are the pay table's tWith and tWithout, and piecework without the coefficient is left
  // out.
  WorkerReportFooter(r, {SumOf(tHours.At(1 + kLine, kLine), "kolvo", kQuantityMask, true)}, false, tWith, tWithout);
  // The pieces of the first line have a caption of their own.
  Captions(r.footer.items, 1, kLine, {{tHours, "Количество", Qt::AlignRight}});
  r.pageFooter = r.PageNumberFooter();
  return r;
}

}  // namespace reportbands
