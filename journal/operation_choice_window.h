#pragma once
// TForm134: the output of one shift per worker, operation type and colour, from which a
// pay distribution takes its basis rows; the chosen row is handed to the distribution
// window, which adds it through InsertBasisRow.
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QPushButton;

class TForm134 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm134(QWidget* parent = nullptr);
  ~TForm134() override;

  // The mode the distribution window opens the list in.
  enum Mode { kBasisRow = 33 };
  // Only the painting operation types: the filter the painting distribution sets on painting.
  static QString PaintingFilter() { return QStringLiteral("v_id=2 or v_id=3"); }

  // Output of one shift (parameters i_smena, d_date) and the insert of a basis row.
  platform::TADOQuery* painting;
  platform::TADOCommand* ins_person;
  // Earnings per hour of the chosen row, rounded to 2 decimal places.
  double HourPrice = 0;

  platform::TDBGrid* DBGrid2;
  QPushButton* Button1;  // "Выбрать"
  QPushButton* Button2;  // "Выход"

  // "Выбрать" and the grid's double click: the current row's earnings per hour go to
  // HourPrice and the row to the opener; the window closes when the opener takes it. A row
  // without hours has no earnings per hour and is refused with a message.
  void Button1Click();
  void Button2Click();
  void DBGrid2DblClick();

  // Writes the current row as a basis row of the paid worker payee, at HourPrice, under the
  // distribution window's scratch key session. A failure is shown as "Невозможно сохранить
  // данные в БД!" and the window goes on; false then.
  bool InsertBasisRow(qlonglong payee, qlonglong session);
};

extern TForm134* Form134;
