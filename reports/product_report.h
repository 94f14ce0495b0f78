#pragma once
#include "reports/report_template.h"

// The printed product report of the summary reports window: good pieces and mass per nomenclature group.
class TForm17 : public TReportTemplate {
  Q_OBJECT
 public:
  explicit TForm17(QObject* parent = nullptr);
  ~TForm17() override;
  platform::TADOQuery* const t_Report = Query;  // the print query; parameters data1, data2 (dates, a half-open period)
  QString& QRLabel1 = Title;                     // the title
};
extern TForm17* Form17;
