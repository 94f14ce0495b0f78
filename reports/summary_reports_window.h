#pragma once
// TForm18: the summary reports of a period — the printed worker and product reports (plain
// and detailed), optionally only finished products or only blanks, and the spreadsheet of
// good pieces by nomenclature group, operation and colour.
#include <QDate>
#include <QPair>

#include "platform/dataset.h"
#include "platform/form.h"

class QDateEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TReportTemplate;

class TForm18 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm18(QWidget* parent = nullptr);
  ~TForm18() override;

  // Items of RadioGroup1.
  enum Kind { KindAll = 0, KindFinished = 1, KindBlanks = 2 };

  // The previous calendar month of a date: its first day and the first day of the date's month.
  static QPair<QDate, QDate> PreviousMonth(const QDate& today);
  // The printed title of a report over the period from..to (to excluded, as the statements
  // take it): both ends printed as included days, and the product kind unless it is KindAll
  // ("Отчет по продукции за период с 01.11.2026 по 30.11.2026 (Заготовки)").
  static QString ReportTitle(const QString& name, const QDate& from, const QDate& to, int kind);
  // Sets the period to the month before today's and shows the window modally.
  int ShowForToday(const QDate& today);

  QDate FromDate() const;
  QDate ToDate() const;
  void SetPeriod(const QDate& from, const QDate& to);
  int ProductKind() const;  // one of Kind
  void SetProductKind(int kind);

  // Controls.
  QGroupBox* RadioGroup1;  // "Вид продукции"
  QRadioButton* RadioGroup1Items[3];  // "Все", "Готовая продукция", "Заготовки"
  QDateEdit* DTPicker1;    // "с", the first day of the period
  QDateEdit* DTPicker2;    // "по", the first day after it
  QPushButton* Button4;    // "Отчет по рабочим"
  QPushButton* Button2;    // "Отчет по продукции"
  QPushButton* Button1;    // "Детальный отчет по рабочим"
  QPushButton* Button3;    // "Детальный отчет по продукции"
  QPushButton* Button6;    // "Excel (k из N)"
  QPushButton* Button5;    // "Выход"

  platform::TADOQuery* XLS_Rep;  // the spreadsheet's rows; parameters data1, data2

  void Button4Click();
  void Button2Click();
  void Button1Click();
  void Button3Click();
  void Button6Click();
  void Button5Click();

 private:
  // Sets the report's period, the product kind filter on its lines, opens its queries, puts
  // the title (ReportTitle) in and shows the preview; the queries are closed afterwards
  // whatever happens.
  void PrintReport(TReportTemplate* report, const QString& name);
  void ApplyKindFilter(platform::TADOQuery* query) const;
  void reject() override;
};
extern TForm18* Form18;
