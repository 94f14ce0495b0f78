#include "reports/product_report.h"

#include "db/sql_texts.h"
#include "platform/report_preview.h"
#include "reports/report_bands.h"

TForm17* Form17 = nullptr;

TForm17::TForm17(QObject* parent)
    : QObject(parent),
      t_Report(new platform::TADOQuery(this, sqltext::t_Report())),
      QRLabel1(QStringLiteral("Отчет по продукции")) {}

TForm17::~TForm17() = default;

platform::TReportPages TForm17::Layout() const {
  return platform::LayoutReport(reportbands::ProductReport(QRLabel1), platform::TQueryReportData(*t_Report));
}

void TForm17::Preview() { platform::ShowReportPreview(Layout(), QRLabel1.trimmed()); }
