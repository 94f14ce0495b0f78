/*
 * Builds the worker report as a two-query template: lines and once-kept values joined through the
 * levels from reportbands, with name and title the same text.
 */
#include "reports/worker_report.h"

#include "db/sql_texts.h"
#include "reports/report_bands.h"

TForm16* Form16 = nullptr;

TForm16::TForm16(QObject* parent)
    : TReportTemplate(sqltext::WorkerReport(), sqltext::WorkerReportValues(), reportbands::WorkerReportValues(),
                      QStringLiteral("Отчет по рабочим"), QStringLiteral("Отчет по рабочим"), reportbands::WorkerReport,
                      parent) {}

TForm16::~TForm16() = default;
