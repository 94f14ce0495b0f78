#pragma once
// The bands of the printed report templates, apart from their windows so that anything
// that can open the query can lay the report out (the windows, tests, the benchmark).
#include <QString>
#include <QVariant>

#include "platform/report.h"

namespace reportbands {

// The colour of a product report line: " (грунт)" for the code 1, " (RAL: {code})" for a
// code above 1, a single blank otherwise.
QString ColourText(const QVariant& color);

// The product report (TForm17, query t_Report), portrait.
platform::TReport ProductReport(const QString& title);
// The detailed product report (TForm21, query i_Report), portrait.
platform::TReport DetailedProductReport(const QString& title);
// The worker report (TForm16, query t_Report): groups on the worker (w_id, his name printed)
// and the nomenclature group, piecework and hours pay with and without the regional coefficient.
platform::TReport WorkerReport(const QString& title);
// Where the worker report's lines find the values of sqltext::WorkerReportValues(): a
// worker's in his group, a worker's, the report's.
QVector<platform::TValueLevel> WorkerReportValues();
// The detailed worker report (TForm20, query w_Report): a group per worker (w_id) with his
// positions and a table of his pay by kind of hours.
platform::TReport DetailedWorkerReport(const QString& title);
// Where its lines find the values of sqltext::DetailedWorkerReportValues(): a worker's, the
// report's.
QVector<platform::TValueLevel> DetailedWorkerReportValues();
// The price per hour of piece work: pay / hours, "—" when the positions carry no hours.
QString PricePerHour(double pay, double hours, double divisor = 1);
// The regional coefficient the sums "без р/к" are divided by.
inline constexpr double kRegionalCoefficient = 1.2;

// The printed shift timesheet (TForm15, query H_Tabel), landscape, header on every page.
platform::TReport ShiftTimesheet(const QString& title);

// Geometry of the printed shift timesheet, in millimetres (tests check columns against it).
inline constexpr double kTimesheetNameWidth = 55;
inline constexpr double kTimesheetDayWidth = 6.5;
inline constexpr double kTimesheetRowHeight = 5;

}  // namespace reportbands
