#pragma once
// TForm27: one month as a timesheet in hours and money — a line per worker (or per worker
// and day/night) with the day cells of the hours grid and the month's hours, money and
// money per hour — in four modes: piecework, maintenance, average piece rate and the
// general timesheet; with the month's money totals, the rebuild of the month's type rows
// and the export.
#include <QDate>

#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"
#include "platform/lookup_combo.h"
#include "reports/excel_export.h"
#include "timesheet/month_choice.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TForm27 : public platform::TForm {
  Q_OBJECT
 public:
  // The modes (Tag) the journal's menu opens the window in.
  static constexpr int kPiecework = 9;           // "Табель сделка": the journal's shift rows
  static constexpr int kMaintenance = 14;        // "Табель хоз. работ" → "По людям"
  static constexpr int kAveragePiecework = 15;   // "Табель ср. сдельная" → "По людям"
  static constexpr int kGeneral = 17;            // "Общий табель": all grid rows together

  // Width of the name column in each mode, before the days a month lacks widen it.
  static constexpr int kNameWidth = 208;
  static constexpr int kNameWidthPiecework = 238;
  static constexpr int kNameWidthGeneral = 304;
  static constexpr int kHiddenDayWidth = 20;  // the name column grows by this per hidden day

  explicit TForm27(QWidget* parent = nullptr);
  ~TForm27() override;

  static QColor WeekendColor() { return monthchoice::WeekendColor(); }
  static QColor SilverColor() { return monthchoice::SilverColor(); }
  static QColor TotalColor() { return QColor(225, 228, 255); }

  // The opener's part for a mode: Tag, caption, the query shown and the column setup, the
  // current month and year chosen and read, the year list opened. Unknown modes are refused.
  void OpenMode(int mode, const QDate& today = QDate::currentDate());
  // OpenMode, the window shown modally, then the query and the year list closed and the
  // columns put back to the plain setup. Returns the modal result.
  int ShowMode(int mode);

  int Month() const;
  int Year() const;
  // The width the opener gave the name column for the current mode.
  int BaseNameWidth() const { return baseNameWidth_; }

  // Queries.
  platform::TADOQuery* H_Tabel0;
  platform::TADOQuery* H_Tabel7777;
  platform::TADOQuery* H_Tabel7778;
  platform::TADOQuery* H_Tabel_all;
  platform::TADOQuery* Footer;  // price, price7, price8, all_price of the month
  platform::TADOQuery* q_year;
  platform::TADOQuery* ActiveTable = nullptr;

  // Controls.
  platform::TDBGrid* DBGrid;
  QComboBox* ComboBox1;                 // month
  platform::TDBLookupComboBox* cb_year;  // year, over q_year
  QLabel* DBText4;                      // "Ср. сдел.:"   price8
  QLabel* DBText3;                      // "Хоз. работы:" price7
  QLabel* DBText2;                      // "Сделка:"      price
  QLabel* DBText1;                      // "Итого:"       all_price
  QPushButton* Button3;                 // "Перестроить"
  QProgressBar* PB;
  QPushButton* Button5;  // "Обновить"
  QPushButton* Button2;  // "Excel"
  QPushButton* Button1;  // "Выход"

  TExcelExport Excel;

  // Handlers.
  void FormActivate() override;
  void ComboBox1Change();  // month chosen
  void cb_yearCloseUp();   // year chosen
  void Button3Click();
  void Button5Click();
  void Button2Click();
  void Button1Click();

  // The month as chosen in the two lists: the lines, the footer and the day columns.
  void SelectMonth();


 protected:
  void reject() override;

 private:
  void CreateLayout();
  void DrawCell(const QString& field, int recNo, platform::TCellStyle& style) const;
  void SetYear(int year);
  void ShowFooter();
  // The footer's field that holds the money of the lines of the current mode.
  QString FooterMoneyField() const;

  int baseNameWidth_ = kNameWidth;
  monthchoice::TDayMarks dayMarks_;  // the days of the month chosen
};

extern TForm27* Form27;
