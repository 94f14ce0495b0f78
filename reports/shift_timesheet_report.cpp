#include "reports/shift_timesheet_report.h"

#include "db/sql_texts.h"
#include "platform/report_preview.h"
#include "reports/report_bands.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QObject* parent)
    : QObject(parent),
      H_Tabel(new platform::TADOQuery(this, sqltext::H_TabelPrint())),
      QRLabel33(QStringLiteral("Данные за:")) {}

TForm15::~TForm15() = default;

platform::TReportPages TForm15::Layout() const {
  return platform::LayoutReport(reportbands::ShiftTimesheet(QRLabel33), platform::TQueryReportData(*H_Tabel));
}

void TForm15::Preview() { platform::ShowReportPreview(Layout(), QRLabel33.trimmed()); }
