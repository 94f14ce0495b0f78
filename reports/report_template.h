#pragma once
// A printed report template: one query, one title and the bands the rows are laid out
// in. The window that prints sets the query's parameters and the title, opens the
// query, asks for the preview and closes the query afterwards.
#include <QObject>
#include <QString>

#include "platform/dataset.h"
#include "platform/report.h"

class TReportTemplate : public QObject {
  Q_OBJECT
 public:
  using Bands = platform::TReport (*)(const QString& title);
  TReportTemplate(const QString& sql, const QString& title, Bands bands, QObject* parent = nullptr);
  ~TReportTemplate() override;

  platform::TADOQuery* const Query;  // the print query
  QString Title;                     // the title label's text

  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;

 private:
  Bands bands_;
};
