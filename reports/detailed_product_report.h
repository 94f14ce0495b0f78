#pragma once
#include <QObject>
#include <QString>

#include "platform/dataset.h"
#include "platform/report.h"

// The printed detailed product report of the summary reports window: pieces, defects, mass and pay per mark.
class TForm21 : public QObject {
  Q_OBJECT
 public:
  explicit TForm21(QObject* parent = nullptr);
  ~TForm21() override;
  platform::TADOQuery* i_Report;  // the print query; parameters data1, data2 (dates, a half-open period)
  QString QRLabel1;               // the title
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;
};
extern TForm21* Form21;
