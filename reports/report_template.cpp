#include "reports/report_template.h"

#include "platform/report_preview.h"

TReportTemplate::TReportTemplate(const QString& sql, const QString& title, Bands bands, QObject* parent)
    : QObject(parent), Query(new platform::TADOQuery(this, sql)), Title(title), bands_(bands) {}

TReportTemplate::~TReportTemplate() = default;

platform::TReportPages TReportTemplate::Layout() const {
  return platform::LayoutReport(bands_(Title), platform::TQueryReportData(*Query));
}

void TReportTemplate::Preview() { platform::ShowReportPreview(Layout(), Title.trimmed()); }
