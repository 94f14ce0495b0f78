/*
 * Builds the month picker and month helpers shared by the timesheet windows: month and year lists
 * on a window's bar, a month's date bounds, per-day marks that colour day columns, and a rebuild
 * driver that reports on a progress bar. A window keeps one TDayMarks and calls SetMonth whenever
 * its month changes. Its grid titles and WriteDayTitles then read the same marks, so the screen
 * and the export colour the same days.
 */
#include "timesheet/month_choice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QProgressBar>

#include "platform/dialogs.h"
#include "platform/lookup_combo.h"
#include "reports/excel_export.h"

namespace monthchoice {

const QStringList& MonthNames() {
  static const QStringList names{
      QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),    QStringLiteral("Апрель"),
      QStringLiteral("Май"),    QStringLiteral("Июнь"),    QStringLiteral("Июль"),    QStringLiteral("Август"),
      QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
  return names;
}

void AddMonthChoice(QBoxLayout* bar, QWidget* owner, platform::TADOQuery* years, QComboBox** month,
                    platform::TDBLookupComboBox** year, const std::function<void()>& onChange) {
  bar->addWidget(new QLabel(QStringLiteral("Месяц:"), owner));
  *month = new QComboBox(owner);
  (*month)->addItems(MonthNames());
  bar->addWidget(*month);
  bar->addWidget(new QLabel(QStringLiteral("Год:"), owner));
  *year = new platform::TDBLookupComboBox(owner);
  (*year)->SetListSource(years, QStringLiteral("year"), QStringLiteral("year"));
  bar->addWidget(*year);
  // currentIndexChanged also fires when code sets the index, so callers that preset the month
  // block its signals. The year list reacts only to a user's choice, through activated.
  QObject::connect(*month, &QComboBox::currentIndexChanged, owner, [onChange] { platform::RunGuarded(onChange); });
  QObject::connect(*year, &QComboBox::activated, owner, [onChange] { platform::RunGuarded(onChange); });
}

QPair<QDate, QDate> MonthBounds(int month, int year) {
  const QDate first(year, month, 1);
  // addMonths(1) rolls December over: month 12 of 2024 gives 2024-12-01 and 2025-01-01.
  return {first, first.addMonths(1)};
}

QColor WeekendColor() { return QColor(255, 0, 0); }
QColor SilverColor() { return QColor(192, 192, 192); }

void TDayMarks::SetMonth(int month, int year) {
  const QDate first(year, month, 1);
  // An invalid month or year gives 31 weekday columns, since no weekday can be computed.
  days_ = first.isValid() ? first.daysInMonth() : 31;
  for (int d = 1; d <= 31; ++d) {
    if (d > days_)
      marks_[d - 1] = DayMark::PastMonthEnd;
    else
      marks_[d - 1] = first.isValid() && first.addDays(d - 1).dayOfWeek() >= 6 ? DayMark::Weekend : DayMark::Weekday;
  }
}

void TDayMarks::StyleTitle(int day, platform::TCellStyle& style) const {
  if (PastMonthEnd(day))
    style.foreground = SilverColor();
  else if (Weekend(day))
    style.foreground = WeekendColor();
}

void WriteDayTitles(TExcelExport& excel, int sheet, int row, int firstColumn, const TDayMarks& marks) {
  for (int d = 1; d <= 31; ++d) {
    platform::TCellStyle title;
    marks.StyleTitle(d, title);
    excel.WriteCell(sheet, firstColumn + d - 1, row, QString::number(d), {.bold = true, .color = title.foreground});
  }
}

int DayOfField(const QString& field) {
  // Only "d" followed by one or two characters passes: "d7" gives 7 and "d31" gives 31, while
  // "d32", "d0" and "dx" give 0.
  if (field.size() < 2 || field.size() > 3 || !field.startsWith(QLatin1Char('d'), Qt::CaseInsensitive)) return 0;
  bool ok = false;
  const int day = field.mid(1).toInt(&ok);
  return ok && day >= 1 && day <= 31 ? day : 0;
}

void RebuildWithProgress(QProgressBar* bar, int month, int year, const MonthRebuild& rebuild) {
  struct Hidden {
    QProgressBar* bar;
    // The destructor hides the bar however the function is left, a thrown rebuild included.
    ~Hidden() { bar->hide(); }
  } hidden{bar};
  const int days = QDate(year, month, 1).daysInMonth();
  bar->setRange(1, days);
  bar->show();
  const auto repaint = [bar](int day) {
    bar->setValue(day);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  repaint(1);
  QElapsedTimer sinceRepaint;
  sinceRepaint.start();
  // The rebuild's own count of days is ignored, because the range was already set from the month.
  rebuild(month, year, [&](int day, int) {
    if (sinceRepaint.elapsed() < kProgressRepaintMs) return;
    repaint(day);
    sinceRepaint.restart();
  });
  repaint(days);
}

}  // namespace monthchoice
