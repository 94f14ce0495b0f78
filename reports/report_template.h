#pragma once
// A printed report template: one query (or the query of its lines and that of the values kept
// once beside them), one title and the bands the rows are laid out in. The window that prints
// sets the period and the title, opens the queries, asks for the preview and closes them
// afterwards. The preview's "Сохранить в PDF" proposes the spreadsheet exports' folder and a
// file named after the report and its title (which carries the period).
#include <QDate>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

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
  // A report whose lines take values kept once for many of them from a second query (see
  // platform::TJoinedReportData; its rows' level is the field "lvl").
  TReportTemplate(const QString& linesSql, const QString& valuesSql, QVector<platform::TValueLevel> levels,
                  const QString& name, const QString& title, Bands bands, QObject* parent = nullptr);
  ~TReportTemplate() override;

  platform::TADOQuery* const Query;   // the print query: the lines
  platform::TADOQuery* const Values;  // the values beside the lines; null when the lines carry them
  const QString Name;                 // what the report is
  QString Title;                      // the title label's text

  // Sets the period of every query: each date parameter dataN the first day of the period
  // when N is odd, the first day after it when N is even.
  void SetPeriod(const QDate& from, const QDate& to);
  void Open();  // the queries
  void Close();

  // The name of the printed document: the title when it names the report, else the name
  // followed by the title ("Табель по сменам Апрель 2024 г.").
  QString DocumentName() const;
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
  // The open query's rows laid out in pages, as the preview shows them.
  platform::TReportPages Layout() const;
  // The rows as the report lays them out: the lines with their values.
  std::unique_ptr<platform::TReportData> Data() const;

 private:
  Bands bands_;
  QVector<platform::TValueLevel> levels_;
};
