#include "reports/detailed_product_report.h"

#include "db/sql_texts.h"
#include "platform/report_preview.h"
#include "reports/report_bands.h"

TForm21* Form21 = nullptr;

TForm21::TForm21(QObject* parent)
    : QObject(parent),
      i_Report(new platform::TADOQuery(this, sqltext::i_ReportDetailed())),
      QRLabel1(QStringLiteral("Детальный отчет по продукции")) {}

TForm21::~TForm21() = default;

platform::TReportPages TForm21::Layout() const {
  return platform::LayoutReport(reportbands::DetailedProductReport(QRLabel1), platform::TQueryReportData(*i_Report));
}

void TForm21::Preview() { platform::ShowReportPreview(Layout(), QRLabel1.trimmed()); }
