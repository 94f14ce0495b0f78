#pragma once
#include <QObject>
#include <QString>

#include "platform/dataset.h"
#include "platform/report.h"

// The printed product report of the summary reports window: good pieces and mass per nomenclature group.
class TForm17 : public QObject {
  Q_OBJECT
 public:
  explicit TForm17(QObject* parent = nullptr);
  ~TForm17() override;
  platform::TADOQuery* t_Report;  // the print query; parameters data1, data2 (dates, a half-open period)
  QString QRLabel1;               // the title
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;
};
extern TForm17* Form17;
