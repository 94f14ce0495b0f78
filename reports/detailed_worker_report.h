#pragma once
#include "reports/report_template.h"

// The printed detailed worker report of the summary reports window: every product and operation of a worker and
// his pay by kind of hours.
class TForm20 : public TReportTemplate {
  Q_OBJECT
 public:
  explicit TForm20(QObject* parent = nullptr);
  ~TForm20() override;
  platform::TADOQuery* const w_Report = Query;  // the print query; parameters data1..data22 (dates, half-open periods)
  QString& QRLabel1 = Title;                     // the title
};
extern TForm20* Form20;
