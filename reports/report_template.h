#pragma once
// A printed report template: one query, one title and the bands the rows are laid out
// in. The window that prints sets the query's parameters and the title, opens the
// query, asks for the preview and closes the query afterwards. The preview's "Сохранить в
// PDF" proposes the spreadsheet exports' folder and a file named after the report and its
// title (which carries the period).
#include <QObject>
#include <QString>

#include "platform/dataset.h"
#include "platform/report.h"

class TReportTemplate : public QObject {
  Q_OBJECT
 public:
  using Bands = platform::TReport (*)(const QString& title);
  // The name says what the report is ("Табель по сменам"); the title is the title label's
  // first text.
  TReportTemplate(const QString& sql, const QString& name, const QString& title, Bands bands,
                  QObject* parent = nullptr);
  ~TReportTemplate() override;

  platform::TADOQuery* const Query;  // the print query
  const QString Name;                // what the report is
  QString Title;                     // the title label's text

  // The name of the printed document: the title when it names the report, else the name
  // followed by the title ("Табель по сменам Апрель 2024 г.").
  QString DocumentName() const;
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;

 private:
  Bands bands_;
};
