#pragma once
// TForm25: the maintenance and average-piecework hours of one date, where they are added,
// changed and deleted, the date is marked as a day off, and the average-piecework hours of
// the month are priced at each worker's average piece rate.
#include <QDate>

#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

class TForm25 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm25(QWidget* parent = nullptr);
  ~TForm25() override;

  // The shift new entries get; 1 each time the window is shown.
  int cur_i_smena = 1;

  // The hours rows of the date of DTPcker1 (parameter d_date).
  platform::TADOQuery* fatigue;

  // Controls.
  platform::TDBGrid* DBGrid1;
  QPushButton* Button5;  // "Добавить"
  QPushButton* Button6;  // "Изменить"
  QPushButton* Button7;  // "Удалить"
  QPushButton* Button1;  // "Расчитать ср.сд."
  // The opener sets the date and the day-off mark before showing the list (the journal
  // gives its own date and mark); a date the user then finishes sets the mark by the week.
  QDateEdit* DTPcker1;   // the date of the list
  QCheckBox* CBox1;      // "Выходной"
  QPushButton* Button8;  // "Выход"

  // The date of the list and whether it is marked as a day off (read by the entry window).
  QDate ListDate() const;
  bool DayOff() const;

  // Handlers.
  void FormActivate() override;
  // A date finished by the user: a Saturday or Sunday checks "Выходной", any other day
  // unchecks it, and the list is read for the new date.
  void DTPcker1Change();
  void CBox1Click();
  void Button5Click();
  void Button6Click();
  void DBGrid1DblClick();
  void Button7Click();
  void Button1Click();
  void Button8Click();

  // Re-reads the list and moves back to the record number it had, when the list still has
  // that many records.
  void RefreshList();

 private:
  void CreateLayout();
  void OpenList();
  void MarkDayOff(bool dayOff);
  // Shows the entry window in add or change mode, its work types open while it is shown.
  void ShowEntry(int mode);

  QDate readDate_;  // the date the list was last read for
};

extern TForm25* Form25;
