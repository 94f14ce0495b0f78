#include "reports/report_bands.h"

#include "db/sql_texts.h"

using platform::TBand;
using platform::TReport;
using platform::TReportGroup;
using platform::TReportItem;
using platform::TReportRow;

namespace reportbands {

namespace {

constexpr double kTitlePointSize = 11;

QString KindOf(const TReportRow& row) { return sqltext::KindText(row.Value(QStringLiteral("naimen")).toInt()); }

TReportItem Title(double width, double height, const QString& title) {
  TReportItem t = TReportItem::Label(QRectF(0, 0, width, height), title, Qt::AlignLeft, true);
  t.pointSize = kTitlePointSize;
  return t;
}

// The nomenclature group as a group of its own: its name in bold above its lines.
TReportGroup NomGroup(double width) {
  TReportGroup g;
  g.field = QStringLiteral("nom");
  g.header.height = 7;
  g.header.items << TReportItem::Field(QRectF(0, 1, width, 6), QStringLiteral("nom"), Qt::AlignLeft, true);
  return g;
}

}  // namespace

QString ColourText(const QVariant& color) {
  const qlonglong code = color.isNull() ? 0 : color.toLongLong();
  if (code == 1) return QStringLiteral(" (грунт)");
  if (code > 1) return QStringLiteral(" (RAL: %1)").arg(code);
  return QStringLiteral(" ");
}

TReport ProductReport(const QString& title) {
  TReport r;
  const double w = r.PrintableWidth();  // 190
  // Columns: kind, operation type, colour, mass, pieces.
  const double kind = 4, vid = 42, colour = 90, mass = 125, kolvo = 158, end = w;
  r.header.height = 16;
  r.header.items << Title(w, 9, title)
                 << TReportItem::Label(QRectF(mass, 10, kolvo - mass, 6), QStringLiteral("Коробки"), Qt::AlignHCenter,
                                       true)
                 << TReportItem::Label(QRectF(kolvo, 10, end - kolvo, 6), QStringLiteral("Количество"),
                                       Qt::AlignHCenter, true)
                 << TReportItem::HLine(0, w, 16);

  TReportGroup g = NomGroup(w);
  g.footer.height = 7;
  g.footer.items << TReportItem::HLine(mass, end, 0.5)
                 << TReportItem::Sum(QRectF(mass, 1, kolvo - mass, 5), QStringLiteral("mass"), Qt::AlignHCenter, true)
                 << TReportItem::Sum(QRectF(kolvo, 1, end - kolvo, 5), QStringLiteral("kolvo"), Qt::AlignHCenter, true);
  r.groups << g;

  r.detail.height = 5;
  r.detail.items << TReportItem::Computed(QRectF(kind, 0, vid - kind, 5), KindOf)
                 << TReportItem::Field(QRectF(vid, 0, colour - vid, 5), QStringLiteral("vid"), Qt::AlignHCenter)
                 << TReportItem::Computed(
                        QRectF(colour, 0, mass - colour, 5),
                        [](const TReportRow& row) { return ColourText(row.Value(QStringLiteral("color"))); })
                 << TReportItem::Field(QRectF(mass, 0, kolvo - mass, 5), QStringLiteral("mass"), Qt::AlignHCenter)
                 << TReportItem::Field(QRectF(kolvo, 0, end - kolvo, 5), QStringLiteral("kolvo"), Qt::AlignHCenter);

  r.footer.height = 8;
  r.footer.framed = true;
  r.footer.items << TReportItem::Label(QRectF(2, 0, 40, 8), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << TReportItem::Sum(QRectF(mass, 0, kolvo - mass, 8), QStringLiteral("mass"), Qt::AlignHCenter, false,
                                     QStringLiteral("#0"))
                 << TReportItem::Sum(QRectF(kolvo, 0, end - kolvo, 8), QStringLiteral("kolvo"), Qt::AlignHCenter, true);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

TReport DetailedProductReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  // Columns: mark, operation type, colour code, kind, defective, mass, pieces, pay.
  const double marka = 0, vid = 42, color = 76, kind = 88, brk = 122, mass = 135, kolvo = 153, summa = 169, end = w;
  r.header.height = 16;
  r.header.items
      << Title(w, 9, title)
      << TReportItem::Label(QRectF(brk, 10, mass - brk, 6), QStringLiteral("Брак"), Qt::AlignHCenter, true)
      << TReportItem::Label(QRectF(mass, 10, kolvo - mass, 6), QStringLiteral("Коробки"), Qt::AlignHCenter, true)
      << TReportItem::Label(QRectF(kolvo, 10, summa - kolvo, 6), QStringLiteral("Кол-во"), Qt::AlignHCenter, true)
      << TReportItem::Label(QRectF(summa, 10, end - summa, 6), QStringLiteral("Сумма"), Qt::AlignHCenter, true)
      << TReportItem::HLine(0, w, 16);

  TReportGroup g = NomGroup(w);
  g.footer.height = 7;
  g.footer.items << TReportItem::HLine(brk, end, 0.5)
                 << TReportItem::Sum(QRectF(brk, 1, mass - brk, 5), QStringLiteral("brk"), Qt::AlignHCenter, true)
                 << TReportItem::Sum(QRectF(mass, 1, kolvo - mass, 5), QStringLiteral("mass"), Qt::AlignHCenter, true,
                                     QStringLiteral("#0.00"))
                 << TReportItem::Sum(QRectF(kolvo, 1, summa - kolvo, 5), QStringLiteral("kolvo"), Qt::AlignHCenter,
                                     true)
                 << TReportItem::Sum(QRectF(summa, 1, end - summa, 5), QStringLiteral("summa"), Qt::AlignRight, true,
                                     QStringLiteral("#0.00"));
  r.groups << g;

  r.detail.height = 5;
  r.detail.items << TReportItem::Field(QRectF(marka, 0, vid - marka, 5), QStringLiteral("marka"))
                 << TReportItem::Field(QRectF(vid, 0, color - vid, 5), QStringLiteral("vid"))
                 << TReportItem::Field(QRectF(color, 0, kind - color, 5), QStringLiteral("color"), Qt::AlignHCenter)
                 << TReportItem::Computed(QRectF(kind, 0, brk - kind, 5), KindOf)
                 << TReportItem::Field(QRectF(brk, 0, mass - brk, 5), QStringLiteral("brk"), Qt::AlignHCenter)
                 << TReportItem::Field(QRectF(mass, 0, kolvo - mass, 5), QStringLiteral("mass"), Qt::AlignHCenter)
                 << TReportItem::Field(QRectF(kolvo, 0, summa - kolvo, 5), QStringLiteral("kolvo"), Qt::AlignHCenter)
                 << TReportItem::Field(QRectF(summa, 0, end - summa, 5), QStringLiteral("summa"), Qt::AlignRight, false,
                                       QStringLiteral("#0.000"));

  r.footer.height = 8;
  r.footer.framed = true;
  r.footer.items << TReportItem::Label(QRectF(2, 0, 40, 8), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << TReportItem::Sum(QRectF(brk, 0, mass - brk, 8), QStringLiteral("brk"), Qt::AlignHCenter)
                 << TReportItem::Sum(QRectF(mass, 0, kolvo - mass, 8), QStringLiteral("mass"), Qt::AlignHCenter)
                 << TReportItem::Sum(QRectF(kolvo, 0, summa - kolvo, 8), QStringLiteral("kolvo"), Qt::AlignHCenter)
                 << TReportItem::Sum(QRectF(summa, 0, end - summa, 8), QStringLiteral("summa"), Qt::AlignRight, false,
                                     QStringLiteral("#0.00"));
  r.pageFooter = r.PageNumberFooter();
  return r;
}

TReport ShiftTimesheet(const QString& title) {
  TReport r;
  r.landscape = true;
  r.pointSize = 8;
  r.headerOnEveryPage = true;
  const double w = r.PrintableWidth();  // 277
  const double days = kTimesheetNameWidth, dayW = kTimesheetDayWidth, total = days + 31 * dayW, h = kTimesheetRowHeight;
  const double headerH = 7;

  r.header.height = headerH;
  r.header.items << TReportItem::HLine(0, w, 0) << TReportItem::HLine(0, w, headerH)
                 << TReportItem::Label(QRectF(0, 0, days, headerH), title, Qt::AlignLeft, true);
  for (int d = 1; d <= 31; ++d) {
    const QRectF cell(days + (d - 1) * dayW, 0, dayW, headerH);
    r.header.items << TReportItem::Frame(cell) << TReportItem::Label(cell, QString::number(d), Qt::AlignHCenter, true);
  }
  r.header.items << TReportItem::Label(QRectF(total, 0, w - total, headerH), QStringLiteral("Итого"), Qt::AlignHCenter,
                                       true);

  r.detail.height = h;
  r.detail.items << TReportItem::HLine(0, w, 0) << TReportItem::HLine(0, w, h)
                 << TReportItem::Field(QRectF(0, 0, days, h), QStringLiteral("fio"));
  for (int d = 1; d <= 31; ++d)
    r.detail.items << TReportItem::Field(QRectF(days + (d - 1) * dayW, 0, dayW, h), QStringLiteral("sd%1").arg(d),
                                         Qt::AlignHCenter);
  for (int d = 0; d <= 31; ++d) r.detail.items << TReportItem::VLine(days + d * dayW, 0, h);
  // A day without hours (NULL) counts as 0.
  r.detail.items << TReportItem::Computed(
      QRectF(total, 0, w - total, h),
      [](const TReportRow& row) {
        double sum = 0;
        for (int d = 1; d <= 31; ++d) sum += row.Value(QStringLiteral("sd%1").arg(d)).toDouble();
        return platform::ReportText(sum);
      },
      Qt::AlignHCenter, true);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

}  // namespace reportbands
