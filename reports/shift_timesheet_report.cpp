/*
 * Binds the shift timesheet's print query, its name, the initial title and the landscape timesheet
 * bands into one report template.
 */
#include "reports/shift_timesheet_report.h"

#include "db/sql_texts.h"
#include "reports/report_bands.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QObject* parent)
    : TReportTemplate(sqltext::H_TabelPrint(), QStringLiteral("Табель по сменам"), QStringLiteral("Данные за:"),
                      reportbands::ShiftTimesheet, parent) {}

TForm15::~TForm15() = default;
