#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPainter>
#include <QPen>

#include "platform/report.h"
#include "platform/report_paint.h"
#include "reports/report_bands.h"
#include "tests/support/app_fixture.h"

using platform::ReportText;
using platform::TBand;
using platform::TPlacedItem;
using platform::TReport;
using platform::TReportGroup;
using platform::TReportItem;
using platform::TReportPages;
using platform::TTableReportData;

TEST(ReportText, DefaultFormsAndMasks) {
  struct Case {
    QVariant value;
    const char* mask;
    const char* text;
  } cases[] = {
      {12.5, "", "12,5"},
      {0.1 + 0.2, "", "0,3"},  // no binary noise in the default form
      {17.0, "", "17"},
      {1234567.89, "", "1234567,89"},  // never an exponent
      {1234.5678, "#0.00", "1234,57"},
      {1234.5678, "#0.000", "1234,568"},
      {1234.5678, "#0", "1235"},
      {24.9, "#0", "25"},
      {1826.3333333333, "#0.00", "1826,33"},
      {8.0, "#0.##", "8"},  // whole hours without decimals
      {7.5, "#0.##", "7,5"},
      {7.256, "#0.##", "7,26"},
      {qlonglong(8), "#0.##", "8"},
      {-0.001, "#0.00", "0,00"},
      {qlonglong(7), "", "7"},
      {qlonglong(7), "#0.00", "7,00"},
      {QVariant(), "#0.00", ""},
      {QStringLiteral("Сборка"), "#0.00", "Сборка"},
      {QDate(2024, 4, 1), "", "01.04.2024"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReportText(c.value, QLatin1String(c.mask)), QString::fromUtf8(c.text))
        << c.value.toString().toStdString() << " " << c.mask;
}

// Two nested groups: headers before each run, footers after it with the run's sum and the
// last row's field, the sums starting again at 0 for each run; the framed report footer.
TEST(ReportLayout, NestedGroupsWithRunSumsAndFramedFooter) {
  TTableReportData data({"g1", "g2", "v"}, {{"A", "x", 1}, {"A", "x", 2}, {"A", "y", 3}, {"B", "y", 4}});
  TReport r;
  const auto line = [](const char* field, bool sum = false) {
    return sum ? TReportItem::Sum(QRectF(40, 0, 20, 5), QString::fromUtf8(field))
               : TReportItem::Field(QRectF(0, 0, 20, 5), QString::fromUtf8(field));
  };
  r.header = {5, {TReportItem::Label(QRectF(0, 0, 50, 5), "H")}};
  TReportGroup outer{"g1", {5, {line("g1")}}, {5, {line("g1"), line("v", true)}}};
  TReportGroup inner{"g2", {5, {line("g2")}}, {5, {line("g2"), line("v", true)}}};
  r.groups << outer << inner;
  r.detail = {5, {line("v")}};
  r.footer = {8, {TReportItem::Label(QRectF(0, 0, 20, 8), "Итого"), line("v", true)}, true};
  r.footer.items[1].mask = "#0.00";
  r.footer.items[1].rect.setHeight(8);
  r.pageFooter = r.PageNumberFooter();

  const TReportPages pages = platform::LayoutReport(r, data);
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_EQ(pages.pages[0].Lines(),
            QStringList({"H", "A", "x", "1", "2", "x|3", "y", "3", "y|3", "A|6", "B", "y", "4", "y|4", "B|4",
                         "Итого|10,00", "1"}));
  // The report footer's frame spans the printable width at the footer's place.
  const double footerTop = 10 + 5 * 15;  // fifteen bands of 5 mm above it
  bool framed = false;
  for (const TPlacedItem& i : pages.pages[0].items)
    framed = framed || (i.kind == TPlacedItem::Kind::Box && i.rect == QRectF(10, footerTop, 190, 8));
  EXPECT_TRUE(framed);
}

TEST(ReportLayout, EmptyDataGivesHeaderAndFooterOnly) {
  TTableReportData data({"v"}, {});
  TReport r;
  r.header = {5, {TReportItem::Label(QRectF(0, 0, 50, 5), "H")}};
  r.detail = {5, {TReportItem::Field(QRectF(0, 0, 20, 5), "v")}};
  r.footer = {5, {TReportItem::Sum(QRectF(0, 0, 20, 5), "v")}};
  r.pageFooter = r.PageNumberFooter();
  const TReportPages pages = platform::LayoutReport(r, data);
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_EQ(pages.pages[0].Lines(), QStringList({"H", "0", "1"}));
}

// 200 workers on landscape pages: the header with the title and the day numbers at the top
// of every page, the page number at the bottom, every worker once and in order, and no
// band cut by a page end.
TEST(ReportLayout, TimesheetOfTwoHundredWorkersPaginates) {
  QVector<QVector<QVariant>> rows;
  QStringList fields{"fio"};
  for (int d = 1; d <= 31; ++d) fields << QStringLiteral("sd%1").arg(d);
  QStringList names;
  for (int w = 1; w <= 200; ++w) {
    names << QStringLiteral("Рабочий %1").arg(w, 3, 10, QLatin1Char('0'));
    QVector<QVariant> row{names.last()};
    for (int d = 1; d <= 31; ++d) row << (d <= 30 ? QVariant(qlonglong(8)) : QVariant());
    rows << row;
  }
  const TReport report = reportbands::ShiftTimesheet(QStringLiteral("Апрель 2024 г."));
  const TReportPages pages = platform::LayoutReport(report, TTableReportData(fields, rows));

  // 210 mm less margins (10 + 10), header (7) and page footer (6): 35 rows of 5 mm a page.
  ASSERT_EQ(pages.Count(), 6);
  EXPECT_TRUE(pages.landscape);
  QStringList header{"Апрель 2024 г."};
  for (int d = 1; d <= 31; ++d) header << QString::number(d);
  header << "Итого";
  QStringList printed;
  const double pageFooterTop = 210 - 10 - 6;
  for (int p = 0; p < pages.Count(); ++p) {
    const QStringList lines = pages.pages[p].Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), header.join('|')) << "page " << p + 1;
    EXPECT_EQ(lines.last(), QString::number(p + 1));
    for (int i = 1; i < lines.size() - 1; ++i) {
      const QStringList cells = lines[i].split('|');
      ASSERT_EQ(cells.size(), 33) << lines[i].toStdString();  // name, 31 days, total: the whole band
      EXPECT_EQ(cells[30], "8");
      EXPECT_EQ(cells[31], "");  // day 31 of a 30-day month
      EXPECT_EQ(cells[32], "240");
      printed << cells[0];
    }
    for (const TPlacedItem& i : pages.pages[p].items) {
      if (i.kind == TPlacedItem::Kind::Text && i.text == QString::number(p + 1) && i.rect.top() >= pageFooterTop)
        continue;
      EXPECT_LE(i.rect.bottom(), pageFooterTop + 1e-6) << "page " << p + 1 << " " << i.text.toStdString();
    }
  }
  EXPECT_EQ(printed, names);
  EXPECT_EQ(pages.pages[0].Lines().size(), 35 + 2);
}

namespace {

// Rows of one group field "g" and a value "v".
TTableReportData Runs(const QVector<QPair<QString, int>>& runs) {
  QVector<QVector<QVariant>> rows;
  for (const auto& [name, count] : runs)
    for (int i = 1; i <= count; ++i) rows << QVector<QVariant>{name, i};
  return TTableReportData({"g", "v"}, rows);
}

// A portrait report without page footer: 277 mm from 10 to 287. The group's header (10 mm)
// names the run, each row is 5 mm, the footer (20 mm) names the run again with "Итого".
TReport GroupedReport(bool repeatHeader) {
  TReport r;
  TReportGroup g;
  g.field = "g";
  g.header = {10, {TReportItem::Field(QRectF(0, 0, 50, 10), "g")}};
  g.footer = {20, {TReportItem::Computed(QRectF(0, 0, 50, 20), [](const platform::TReportRow& row) {
                return "Итого " + row.Value("g").toString();
              })}};
  g.repeatHeader = repeatHeader;
  r.groups << g;
  r.detail = {5, {TReportItem::Field(QRectF(0, 0, 20, 5), "v")}};
  return r;
}

}  // namespace

// A group's header never stands alone at the bottom of a page: it goes to the next page with
// the first line of its run. A footer that begins a page has the run's header above it when
// the group repeats its header.
TEST(ReportLayout, GroupHeaderKeptWithItsFirstLineAndRepeatedAboveItsFooter) {
  // A: 10 + 47 * 5 + 20 = 265 mm, to 275; 12 mm are left, enough for B's header alone.
  // B on page 2: 10 + 50 * 5 = 260 mm, to 270; 17 mm are left, too few for its footer.
  const TTableReportData data = Runs({{"A", 47}, {"B", 50}});
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    const TReportPages pages = platform::LayoutReport(GroupedReport(repeat), data);
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(pages.pages[0].Lines().last(), "Итого A");
    EXPECT_EQ(pages.pages[1].Lines().mid(0, 2), QStringList({"B", "1"}));
    EXPECT_EQ(pages.pages[1].Lines().last(), "50");
    EXPECT_EQ(pages.pages[2].Lines(), repeat ? QStringList({"B", "Итого B"}) : QStringList({"Итого B"}));
  }
}

// A text wider than its place takes more lines at its blanks, and its row grows: the row's
// other texts stay on the first line, the rule at the row's bottom and everything after it
// move down, the frame around the row stretches; a word wider than the place is broken after
// a hyphen; a number wider than its place stays whole. Nothing is cut.
TEST(ReportLayout, LongTextTakesMoreLinesAndItsRowGrows) {
  const QString longName = "Шкаф инструментальный металлический ШИ-100 с полками";
  const QString longWord = "Константинопольский-Преображенский";
  TTableReportData data({"name", "n"}, {{longName, 7}, {longWord, 8}, {"КП-12", 12345678901234.5}});
  TReport r;
  r.detail = {5,
              {TReportItem::Field(QRectF(0, 0, 45, 5), "name"), TReportItem::Field(QRectF(45, 0, 20, 5), "n"),
               TReportItem::HLine(0, 65, 5), TReportItem::Frame(QRectF(0, 0, 65, 5))}};
  const TReportPages pages = platform::LayoutReport(r, data);
  ASSERT_EQ(pages.Count(), 1);
  QVector<TPlacedItem> texts, rules, frames;
  for (const TPlacedItem& i : pages.pages[0].items)
    (i.kind == TPlacedItem::Kind::Text ? texts : i.kind == TPlacedItem::Kind::Line ? rules : frames) << i;
  ASSERT_EQ(rules.size(), 3);
  // The first row: its name in several lines, each within the column, the number beside the first.
  QStringList first, second;
  double top = 0;
  for (const TPlacedItem& t : texts) {
    EXPECT_FALSE(t.text.contains(QChar(0x2026)));
    if (t.rect.left() > r.marginLeft + 1e-6) continue;  // the number column
    if (t.rect.bottom() <= rules[0].rect.top() + 1e-6)
      first << t.text;
    else if (t.rect.bottom() <= rules[1].rect.top() + 1e-6)
      second << t.text;
    EXPECT_LE(t.rect.bottom(), rules.last().rect.top() + 1e-6);
    EXPECT_GT(t.rect.top(), top - 1e-6);
    top = t.rect.top();
  }
  EXPECT_GT(first.size(), 1);
  EXPECT_EQ(first.join(' '), longName);  // broken at blanks only
  for (const QString& line : first)
    EXPECT_LE(platform::BreakReportText(line, 45 - 2 * platform::kTextPadding, r.fontFamily, r.pointSize, false).size(),
              1);
  EXPECT_EQ(second, QStringList({"Константинопольский-", "Преображенский"}));
  EXPECT_EQ(texts[first.size()].text, "7");
  EXPECT_DOUBLE_EQ(texts[first.size()].rect.top(), 10);
  // Rows follow each other without overlap; the frames span their rows.
  EXPECT_GT(rules[0].rect.top(), 15);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(frames[i].rect.bottom(), rules[i].rect.top());
    EXPECT_DOUBLE_EQ(frames[i].rect.top(), i == 0 ? 10 : rules[i - 1].rect.top());
  }
  EXPECT_EQ(texts.last().text, "12345678901234,5");
  EXPECT_DOUBLE_EQ(frames[2].rect.height(), 5);  // "КП-12" fits, the number stays whole: the row keeps its height
}

namespace {

// A page drawn the plain way, item by item: every rule, frame and text by itself, each text
// laid out by the painter where it is drawn. The pages the report painter draws must not
// differ from this by a single pixel.
void PaintItemByItem(QPainter& painter, const TReportPages& pages, int index) {
  constexpr double unitsPerMm = platform::kLayoutDpi / 25.4;
  const auto units = [](const QRectF& mm) {
    return QRectF(mm.left() * unitsPerMm, mm.top() * unitsPerMm, mm.width() * unitsPerMm, mm.height() * unitsPerMm);
  };
  painter.save();
  painter.scale(painter.device()->logicalDpiX() / platform::kLayoutDpi,
                painter.device()->logicalDpiY() / platform::kLayoutDpi);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 0.25 * unitsPerMm));
  painter.setBrush(Qt::NoBrush);
  for (const TPlacedItem& item : pages.pages[index].items) {
    const QRectF r = units(item.rect);
    if (item.kind == TPlacedItem::Kind::Line) {
      painter.drawLine(r.topLeft(), r.bottomRight());
    } else if (item.kind == TPlacedItem::Kind::Box) {
      painter.drawRect(r);
    } else if (!item.text.trimmed().isEmpty()) {
      painter.setFont(platform::ReportFont(pages.fontFamily, item.pointSize, item.bold));
      painter.drawText(units(item.TextRect()), int(item.alignment | Qt::TextSingleLine | Qt::TextDontClip), item.text);
    }
  }
  painter.restore();
}

QImage BlankPage(const TReportPages& pages, int dpi) {
  const double inches = 1 / 25.4;
  QImage image(qRound(pages.pageSize.width() * inches * dpi), qRound(pages.pageSize.height() * inches * dpi),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  return image;
}

}  // namespace

// The pages of real reports: the printed timesheet with its grid of rules and frames (names
// recurring, one broken into lines), and the worker report with namesakes, bold, centred and
// right-aligned texts, blanks in front of the title.
struct NamedPages {
  const char* name;
  TReportPages pages;
};
QVector<NamedPages> RealReports() {
  QStringList timesheetFields{"fio"};
  for (int d = 1; d <= 31; ++d) timesheetFields << QStringLiteral("sd%1").arg(d);
  QVector<QVector<QVariant>> timesheetRows;
  for (int w = 1; w <= 40; ++w) {
    QVector<QVariant> row{w == 7 ? QStringLiteral("Константинопольский-Преображенский Аркадий Всеволодович")
                                 : QStringLiteral("Рабочий %1").arg(w % 9)};  // names recur
    for (int d = 1; d <= 31; ++d) row << (d % 7 == 0 ? QVariant() : QVariant(d % 3 ? 8.0 : 7.5));
    timesheetRows << row;
  }
  const QStringList workerFields{"fio",    "w_id",    "kolvo",      "vid",        "summa",    "nom",   "naimen",
                                 "color",  "f_sum7",  "f_sum8",     "f_sum78",    "f_sum7_all", "f_sum8_all"};
  QVector<QVector<QVariant>> workerRows;
  for (int w = 0; w < 30; ++w)
    for (int l = 0; l < 3; ++l)
      workerRows << QVector<QVariant>{QStringLiteral("Иванов И.И."), 100 + w,  12.5 + l,    QStringLiteral("Сборка"),
                                      1234.56 * (l + 1),              l < 2 ? QStringLiteral("Корпуса") : QStringLiteral("Панели"),
                                      l % 2,                          0,       120.0,       30.0,
                                      150.0 + w,                      9999.99, 888.8};
  return {
      {"timesheet", platform::LayoutReport(reportbands::ShiftTimesheet("Апрель 2024 г."),
                                           TTableReportData(timesheetFields, timesheetRows))},
      {"worker report", platform::LayoutReport(reportbands::WorkerReport("   Отчет по рабочим"),
                                               TTableReportData(workerFields, workerRows))},
  };
}

// The pages of real reports drawn by the report painter, every page with one painter as a PDF
// is written, at a screen's and a printer's resolution: pixel for pixel what drawing each item
// by itself gives.
TEST(ReportPaint, PagesAreExactlyWhatDrawingEachItemByItselfGives) {
  const QVector<NamedPages> reports = RealReports();
  for (const auto& report : reports) {
    ASSERT_GT(report.pages.Count(), 1) << report.name;
    for (const int dpi : {96, 300}) {
      platform::TReportPainter painter(report.pages);
      for (int p = 0; p < report.pages.Count(); ++p) {
        QImage expected = BlankPage(report.pages, dpi), drawn = BlankPage(report.pages, dpi);
        {
          QPainter a(&expected);
          PaintItemByItem(a, report.pages, p);
          QPainter b(&drawn);
          painter.Paint(b, p);
        }
        EXPECT_NE(expected, BlankPage(report.pages, dpi)) << report.name;
        EXPECT_TRUE(drawn == expected) << report.name << ", " << dpi << " dpi, page " << p + 1;
      }
    }
  }
}

namespace {

// The pages of a PDF file rendered at 120 dpi, in order.
QVector<QImage> RenderedPdf(const QString& file, const QString& prefix) {
  QProcess render;
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("120"), QStringLiteral("-png"), file,
                                            prefix});
  if (!render.waitForFinished(60000)) return {};
  const QFileInfo at(prefix);
  QVector<QImage> pages;
  for (const QString& f :
       QDir(at.path()).entryList({at.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
    pages << QImage(at.path() + QLatin1Char('/') + f);
  return pages;
}

}  // namespace

// The same pages written to a PDF file (texts that follow each other in one font go as one
// run there), rendered back: every page pixel for pixel the page written item by item.
TEST(ReportPaint, PdfPagesAreExactlyThoseWrittenItemByItem) {
  QTemporaryDir dir;
  for (const NamedPages& report : RealReports()) {
    SCOPED_TRACE(report.name);
    const QString written = dir.filePath(QStringLiteral("written.pdf")), plain = dir.filePath(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(platform::WriteReportPdf(report.pages, written));
    {
      QPdfWriter writer(plain);
      writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       report.pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
      writer.setResolution(600);
      writer.setCreator(QStringLiteral("tabel"));
      QPainter painter(&writer);
      for (int p = 0; p < report.pages.Count(); ++p) {
        if (p > 0) writer.newPage();
        PaintItemByItem(painter, report.pages, p);
      }
    }
    const QVector<QImage> got = RenderedPdf(written, dir.filePath(QStringLiteral("%1-written").arg(report.name))),
                          want = RenderedPdf(plain, dir.filePath(QStringLiteral("%1-plain").arg(report.name)));
    ASSERT_EQ(want.size(), report.pages.Count());
    ASSERT_EQ(got.size(), want.size());
    for (int p = 0; p < got.size(); ++p) EXPECT_TRUE(got[p] == want[p]) << "page " << p + 1;
  }
}
