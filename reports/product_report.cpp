/*
 * Defines the global Form17 pointer and builds the product report form from the t_Report query,
 * its title and the ProductReport bands.
 */
#include "reports/product_report.h"

#include "db/sql_texts.h"
#include "reports/report_bands.h"

TForm17* Form17 = nullptr;

TForm17::TForm17(QObject* parent)
    : TReportTemplate(sqltext::t_Report(), QStringLiteral("Отчет по продукции"), QStringLiteral("Отчет по продукции"),
                      reportbands::ProductReport, parent) {}

TForm17::~TForm17() = default;
