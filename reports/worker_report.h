#pragma once
#include "reports/report_template.h"

// The printed worker report of the summary reports window: piecework and hours pay per worker and nomenclature group.
class TForm16 : public TReportTemplate {
  Q_OBJECT
 public:
  explicit TForm16(QObject* parent = nullptr);
  ~TForm16() override;
  platform::TADOQuery* const t_Report = Query;  // the print query; parameters data1..data12 (dates, half-open periods)
  QString& QRLabel1 = Title;                     // the title
};
extern TForm16* Form16;
