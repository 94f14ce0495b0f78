#pragma once
#include "reports/report_template.h"

// The printed shift timesheet: per worker the hours of each day of a month, landscape.
class TForm15 : public TReportTemplate {
  Q_OBJECT
 public:
  explicit TForm15(QObject* parent = nullptr);
  ~TForm15() override;
  platform::TADOQuery* const H_Tabel = Query;  // the print query; parameters mnth, yea (integers)
  QString& QRLabel33 = Title;                     // the title, "{month name} {year} г."
};
extern TForm15* Form15;
