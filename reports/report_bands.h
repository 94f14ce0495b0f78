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
// The printed shift timesheet (TForm15, query H_Tabel), landscape, header on every page.
platform::TReport ShiftTimesheet(const QString& title);

// Geometry of the printed shift timesheet, in millimetres (tests check columns against it).
inline constexpr double kTimesheetNameWidth = 55;
inline constexpr double kTimesheetDayWidth = 6.5;
inline constexpr double kTimesheetRowHeight = 5;

}  // namespace reportbands
