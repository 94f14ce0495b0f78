#pragma once
#include "reports/report_template.h"

// The printed detailed product report of the summary reports window: pieces, defects, mass and pay per mark.
class TForm21 : public TReportTemplate {
  Q_OBJECT
 public:
  explicit TForm21(QObject* parent = nullptr);
  ~TForm21() override;
  platform::TADOQuery* const i_Report = Query;  // the print query; parameters data1, data2 (dates, a half-open period)
  QString& QRLabel1 = Title;                     // the title
};
extern TForm21* Form21;
