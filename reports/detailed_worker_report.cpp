/*
 * Builds the detailed worker report as a TReportTemplate from a main query, a second values query
 * with bands of its own, the same caption passed twice, and the DetailedWorkerReport bands.
 */
#include "reports/detailed_worker_report.h"

#include "db/sql_texts.h"
#include "reports/report_bands.h"

TForm20* Form20 = nullptr;

TForm20::TForm20(QObject* parent)
    : TReportTemplate(sqltext::DetailedWorkerReport(), sqltext::DetailedWorkerReportValues(),
                      reportbands::DetailedWorkerReportValues(), QStringLiteral("Детальный отчет по рабочим"),
                      QStringLiteral("Детальный отчет по рабочим"), reportbands::DetailedWorkerReport, parent) {}

TForm20::~TForm20() = default;
