#pragma once
#include <QObject>
#include <QString>

#include "platform/dataset.h"
#include "platform/report.h"

// The printed shift timesheet: per worker the hours of each day of a month, landscape.
class TForm15 : public QObject {
  Q_OBJECT
 public:
  explicit TForm15(QObject* parent = nullptr);
  ~TForm15() override;
  platform::TADOQuery* H_Tabel;  // the print query; parameters mnth, yea (integers)
  QString QRLabel33;             // the title, "{month name} {year} г."
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;
};
extern TForm15* Form15;
