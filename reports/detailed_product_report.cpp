/*
 * Builds the detailed product report as a TReportTemplate over the i_ReportDetailed query and the
 * DetailedProductReport bands, with the same caption passed twice.
 */
#include "reports/detailed_product_report.h"

#include "db/sql_texts.h"
#include "reports/report_bands.h"

TForm21* Form21 = nullptr;

TForm21::TForm21(QObject* parent)
    : TReportTemplate(sqltext::i_ReportDetailed(), QStringLiteral("Детальный отчет по продукции"),
                      QStringLiteral("Детальный отчет по продукции"), reportbands::DetailedProductReport, parent) {}

TForm21::~TForm21() = default;
