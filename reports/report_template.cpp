#include "reports/report_template.h"

#include "platform/report_preview.h"
#include "reports/excel_export.h"

TReportTemplate::TReportTemplate(const QString& sql, const QString& name, const QString& title, Bands bands,
                                 QObject* parent)
    : QObject(parent), Query(new platform::TADOQuery(this, sql)), Name(name), Title(title), bands_(bands) {}

TReportTemplate::~TReportTemplate() = default;

platform::TReportPages TReportTemplate::Layout() const {
  return platform::LayoutReport(bands_(Title), platform::TQueryReportData(*Query));
}

QString TReportTemplate::DocumentName() const {
  const QString title = Title.trimmed();
  return title.startsWith(Name) ? title : Name + QLatin1Char(' ') + title;
}

void TReportTemplate::Preview() {
  platform::ShowReportPreview(Layout(), Title.trimmed(), DocumentName(), TExcelExport::ExportFolder());
}
