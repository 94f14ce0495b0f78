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

namespace reportbands {

namespace {

const QString kMoney2 = QStringLiteral("#0.00");
const QString kMoney3 = QStringLiteral("#0.000");
constexpr double kLine = 5;

double Number(const TReportRow& row, const char* field) { return row.Value(QLatin1String(field)).toDouble(); }

// A text computed from the sums of fields and the last row's values.
TReportItem Total(QRectF rect, QStringList fields, std::function<double(const TReportRow&, const QVector<double>&)> f,
                  const QString& mask, bool bold = false) {
  return TReportItem::FromSums(
      rect, std::move(fields),
      [f = std::move(f), mask](const TReportRow& row, const QVector<double>& sums) {
        return platform::ReportText(f(row, sums), mask);
      },
      Qt::AlignRight, bold);
}

// A field of the current (or, in a footer, the run's last) row divided by the coefficient.
TReportItem FieldWithoutCoefficient(QRectF rect, const char* field, const QString& mask = {}) {
  return TReportItem::Computed(
      rect,
      [field, mask](const TReportRow& row) {
        const QVariant v = row.Value(QLatin1String(field));
        return v.isNull() ? QString() : platform::ReportText(v.toDouble() / kRegionalCoefficient, mask);
      },
      Qt::AlignRight);
}

TReportItem Right(QRectF rect, const char* field, const QString& mask = {}, bool bold = false) {
  return TReportItem::Field(rect, QLatin1String(field), Qt::AlignRight, bold, mask);
}

// The framed footer shared by both worker reports: the piecework of the lines above (first
// line, with `first` in front of it), then the hours pay of all workers of the period (whether
// they appear above or not) and the whole. Columns: withC (with the coefficient), without.
void WorkerReportFooter(TReport& r, QVector<TReportItem> first, bool firstWithout, double withC, double without,
                        double end) {
  const QString summa = QStringLiteral("summa");
  r.footer.height = 4 * kLine + 2;
  r.footer.framed = true;
  r.footer.items << first
                 << TReportItem::Sum(QRectF(withC, 1, without - withC, kLine), summa, Qt::AlignRight, true, kMoney2);
  if (firstWithout)
    r.footer.items << Total(QRectF(without, 1, end - without, kLine), {summa},
                            [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; },
                            kMoney2, true);
  const struct {
    const char* label;
    const char* field;
  } hours[] = {{"Хоз.р.:", "f_sum7_all"}, {"Ср.сд.:", "f_sum8_all"}};
  double y = 1 + kLine;
  for (const auto& h : hours) {
    r.footer.items << TReportItem::Label(QRectF(withC - 40, y, 40, kLine), QString::fromUtf8(h.label))
                   << Right(QRectF(withC, y, without - withC, kLine), h.field, kMoney2)
                   << FieldWithoutCoefficient(QRectF(without, y, end - without, kLine), h.field, kMoney2);
    y += kLine;
  }
  const auto whole = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Number(row, "f_sum7_all") + Number(row, "f_sum8_all");
  };
  r.footer.items << TReportItem::Label(QRectF(withC - 40, y, 40, kLine), QStringLiteral("Итого:"), Qt::AlignLeft, true)
                 << Total(QRectF(withC, y, without - withC, kLine), {summa}, whole, kMoney2, true)
                 << Total(
                        QRectF(without, y, end - without, kLine), {summa},
                        [whole](const TReportRow& row, const QVector<double>& s) {
                          return whole(row, s) / kRegionalCoefficient;
                        },
                        kMoney2, true);
}

// The group of one worker: his id breaks the run, his name is printed (two workers of one
// name are two groups).
TReportGroup WorkerGroup() {
  TReportGroup g;
  g.field = QStringLiteral("w_id");
  return g;
}

}  // namespace

QString PricePerHour(double pay, double hours, double divisor) {
  if (hours == 0) return QStringLiteral("—");
  return platform::ReportText(pay / hours / divisor, kMoney2);
}

TReport WorkerReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  // Columns: kind, operation type, pieces, pay with and without the coefficient.
  const double kind = 4, vid = 50, kolvo = 100, summa = 125, without = 157, end = w;
  const QString fSumma = QStringLiteral("summa"), fKolvo = QStringLiteral("kolvo");
  r.header.height = 10;
  r.header.items << Title(w, 9, title);

  TReportGroup worker = WorkerGroup();
  worker.header.height = 7;
  worker.header.items << TReportItem::Field(QRectF(0, 1, without, 6), QStringLiteral("fio"), Qt::AlignLeft, true)
                      << TReportItem::Label(QRectF(without, 1, end - without, 6), QStringLiteral("Сумма без Р/К"),
                                            Qt::AlignRight, true);
  const auto plusHours = [](const TReportRow& row, const QVector<double>& s) { return s[0] + Number(row, "f_sum78"); };
  worker.footer.height = 2 * kLine + 3;
  worker.footer.items
      << TReportItem::Sum(QRectF(summa, 0.5, without - summa, kLine), fSumma, Qt::AlignRight, true, kMoney2)
      << Total(QRectF(without, 0.5, end - without, kLine), {fSumma},
               [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; }, kMoney2, true)
      << TReportItem::HLine(0, w, kLine + 1)
      << Total(QRectF(summa, kLine + 1.5, without - summa, kLine), {fSumma}, plusHours, kMoney3, true)
      << Total(
             QRectF(without, kLine + 1.5, end - without, kLine), {fSumma},
             [plusHours](const TReportRow& row, const QVector<double>& s) {
               return plusHours(row, s) / kRegionalCoefficient;
             },
             kMoney3, true);

  TReportGroup group = NomGroup(w);
  group.header.height = 6;
  const auto withHours = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Number(row, "f_sum7") + Number(row, "f_sum8");
  };
  group.footer.height = 2 * kLine + 1;
  group.footer.items
      << TReportItem::HLine(kolvo, end, 0.5)
      << TReportItem::Label(QRectF(kind, 0.5, 14, kLine), QStringLiteral("Хоз.р.:"))
      << Right(QRectF(kind + 14, 0.5, 26, kLine), "f_sum7")
      << TReportItem::Label(QRectF(vid, 0.5, 15, kLine), QStringLiteral("Ср. сд.:"))
      << Right(QRectF(vid + 15, 0.5, 28, kLine), "f_sum8")
      << TReportItem::Sum(QRectF(kolvo, 0.5, summa - kolvo, kLine), fKolvo, Qt::AlignRight)
      << TReportItem::Sum(QRectF(summa, 0.5, without - summa, kLine), fSumma, Qt::AlignRight, false, kMoney3)
      << Total(QRectF(without, 0.5, end - without, kLine), {fSumma},
               [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; }, kMoney3)
      << TReportItem::Label(QRectF(kolvo, 0.5 + kLine, summa - kolvo, kLine), QStringLiteral("Итого:"), Qt::AlignLeft,
                            true)
      << Total(QRectF(summa, 0.5 + kLine, without - summa, kLine), {fSumma}, withHours, kMoney3, true)
      << Total(
             QRectF(without, 0.5 + kLine, end - without, kLine), {fSumma},
             [withHours](const TReportRow& row, const QVector<double>& s) {
               return withHours(row, s) / kRegionalCoefficient;
             },
             kMoney3, true);
  r.groups << worker << group;

  r.detail.height = kLine;
  r.detail.items << TReportItem::Computed(QRectF(kind, 0, vid - kind, kLine), KindOf)
                 << TReportItem::Field(QRectF(vid, 0, kolvo - vid, kLine), QStringLiteral("vid"), Qt::AlignHCenter)
                 << Right(QRectF(kolvo, 0, summa - kolvo, kLine), "kolvo")
                 << Right(QRectF(summa, 0, without - summa, kLine), "summa", kMoney3);

  WorkerReportFooter(r, {}, true, summa, without, end);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

TReport DetailedWorkerReport(const QString& title) {
  TReport r;
  r.pointSize = 8;
  const double w = r.PrintableWidth();  // 190
  // Columns: mark, operation type, kind, hours, defective, pieces, pay.
  const double marka = 0, vid = 45, kind = 90, time = 120, brk = 137, kolvo = 152, summa = 170, end = w;
  // The pay table of the worker's footer: label, hours, pay with and without the coefficient.
  const double tLabel = 45, tHours = 100, tWith = 125, tWithout = 158;
  const QString fTime = QStringLiteral("sum_time"), fSumma = QStringLiteral("summa");
  r.header.height = 10;
  r.header.items << Title(w, 9, title);

  TReportGroup worker = WorkerGroup();
  worker.header.height = 7;
  worker.header.items << TReportItem::Field(QRectF(0, 1, time, 6), QStringLiteral("fio"), Qt::AlignLeft, true);
  const struct {
    double x1, x2;
    const char* text;
  } captions[] = {{time, brk, "Часы"}, {brk, kolvo, "Брак"}, {kolvo, summa, "Количество"}, {summa, end, "Сумма"}};
  for (const auto& c : captions)
    worker.header.items << TReportItem::Label(QRectF(c.x1, 1, c.x2 - c.x1, 6), QString::fromUtf8(c.text),
                                              Qt::AlignHCenter, true);

  QVector<TReportItem>& f = worker.footer.items;
  f << TReportItem::HLine(brk, end, 0.5)
    << TReportItem::Sum(QRectF(brk, 0.5, kolvo - brk, kLine), QStringLiteral("brk"), Qt::AlignRight, true)
    << TReportItem::Sum(QRectF(kolvo, 0.5, summa - kolvo, kLine), QStringLiteral("kolvo"), Qt::AlignRight, true)
    << TReportItem::Sum(QRectF(summa, 0.5, end - summa, kLine), fSumma, Qt::AlignRight, true, kMoney2);
  double y = 1 + kLine;
  f << TReportItem::Label(QRectF(tHours, y, tWith - tHours, kLine), QStringLiteral("Часы"), Qt::AlignRight, true)
    << TReportItem::Label(QRectF(tWith, y, tWithout - tWith, kLine), QStringLiteral("Сумма с р/к (р.)"), Qt::AlignRight,
                          true)
    << TReportItem::Label(QRectF(tWithout, y, end - tWithout, kLine), QStringLiteral("Сумма без р/к (р.)"),
                          Qt::AlignRight, true);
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
    f << TReportItem::Label(QRectF(tLabel, y, tHours - tLabel, kLine), QString::fromUtf8(row.label))
      << Right(QRectF(tHours, y, tWith - tHours, kLine), row.hours)
      << Right(QRectF(tWith, y, tWithout - tWith, kLine), row.pay)
      << FieldWithoutCoefficient(QRectF(tWithout, y, end - tWithout, kLine), row.pay);
    y += kLine;
  }
  const auto sumOf = [](int i) { return [i](const TReportRow&, const QVector<double>& s) { return s[i]; }; };
  f << TReportItem::Label(QRectF(tLabel, y, tHours - tLabel, kLine), QStringLiteral("Сдел."))
    << Total(QRectF(tHours, y, tWith - tHours, kLine), {fTime}, sumOf(0), kMoney2)
    << Total(QRectF(tWith, y, tWithout - tWith, kLine), {fSumma}, sumOf(0), kMoney2)
    << Total(QRectF(tWithout, y, end - tWithout, kLine), {fSumma},
             [](const TReportRow&, const QVector<double>& s) { return s[0] / kRegionalCoefficient; }, kMoney2);
  y += kLine;
  const auto hoursAll = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Number(row, "f_sum7h") + Number(row, "f_sum7h_n") + Number(row, "f_sum8h") +
           Number(row, "f_sum8h_n");
  };
  const auto payAll = [](const TReportRow& row, const QVector<double>& s) {
    return s[0] + Number(row, "f_sum7") + Number(row, "f_sum7_n") + Number(row, "f_sum8") + Number(row, "f_sum8_n");
  };
  f << TReportItem::Label(QRectF(tLabel, y, tHours - tLabel, kLine), QStringLiteral("Итого:"), Qt::AlignLeft, true)
    << Total(QRectF(tHours, y, tWith - tHours, kLine), {fTime}, hoursAll, kMoney2, true)
    << Total(QRectF(tWith, y, tWithout - tWith, kLine), {fSumma}, payAll, kMoney2, true)
    << Total(
           QRectF(tWithout, y, end - tWithout, kLine), {fSumma},
           [payAll](const TReportRow& row, const QVector<double>& s) { return payAll(row, s) / kRegionalCoefficient; },
           kMoney2, true);
  y += kLine;
  // Without hours on the positions the price per hour has no value: a dash.
  f << TReportItem::Label(QRectF(tLabel, y, tHours - tLabel, kLine), QStringLiteral("Цена ср. сд. за 1 ч.:"))
    << TReportItem::FromSums(
           QRectF(tWith, y, tWithout - tWith, kLine), {fSumma, fTime},
           [](const TReportRow&, const QVector<double>& s) { return PricePerHour(s[0], s[1]); }, Qt::AlignRight)
    << TReportItem::FromSums(
           QRectF(tWithout, y, end - tWithout, kLine), {fSumma, fTime},
           [](const TReportRow&, const QVector<double>& s) {
             return PricePerHour(s[0], s[1], kRegionalCoefficient);
           },
           Qt::AlignRight);
  y += kLine;
  worker.footer.height = y + 2;
  r.groups << worker;

  r.detail.height = kLine;
  r.detail.items << TReportItem::Field(QRectF(marka, 0, vid - marka, kLine), QStringLiteral("marka"))
                 << TReportItem::Field(QRectF(vid, 0, kind - vid, kLine), QStringLiteral("vid"), Qt::AlignHCenter)
                 << TReportItem::Computed(QRectF(kind, 0, time - kind, kLine), KindOf)
                 << Right(QRectF(time, 0, brk - time, kLine), "sum_time")
                 << Right(QRectF(brk, 0, kolvo - brk, kLine), "brk")
                 << Right(QRectF(kolvo, 0, summa - kolvo, kLine), "kolvo")
                 << Right(QRectF(summa, 0, end - summa, kLine), "summa", kMoney2);

  WorkerReportFooter(r, {TReportItem::Sum(QRectF(tHours, 1, tWith - tHours, kLine), QStringLiteral("kolvo"),
                                          Qt::AlignRight, true)},
                     false, tWith, tWithout, end);
  r.pageFooter = r.PageNumberFooter();
  return r;
}

}  // namespace reportbands
