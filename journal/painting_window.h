#pragma once
// TForm33: pay distribution of a brigade worker or a painting operator. The paid worker's
// pay for a shift is his hours times the average earnings per hour of the chosen output of
// the shift (the basis rows, kept as scratch rows while the window is open) times Coef; it
// is saved as one journal position of the paid worker.
#include <QDate>

#include "db/scratch_session.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm33 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm33(QWidget* parent = nullptr);
  ~TForm33() override;

  // Coefficients the openers set: a brigade worker gets 0.7, a painting operator 1.2.
  static constexpr double kBrigadeCoef = 0.7;
  static constexpr double kPaintingCoef = 1.2;

  qlonglong PayeeId = 0;  // the paid worker; 0 until one is picked
  double Coef = 0;        // set by the opener
  // The journal's shift and date the pay is for; set by the opener.
  int Shift = 1;
  QDate WorkDate;

  // The key of this window's basis rows: its distribution is its own, whatever another
  // workstation distributes for the same worker.
  TScratchSession basis_session{"accounts_dep.painting_temp"};

  // Group box "Закрыто мастером".
  QGroupBox* GroupBox1;
  QLineEdit* Edit1;      // "ФИО": the paid worker's name, read-only
  QPushButton* Button3;  // "..." picks the paid worker
  QLineEdit* DBEdit1;    // "Сумма (р.)": the money of the basis rows
  QLineEdit* DBEdit2;    // "Время (ч.)": their hours
  QLineEdit* Edit2;      // "Отработано (ч.)": hours of the paid worker, digits only
  QLabel* Label5;        // after "Цена часса (р.):" the pay per hour
  QLabel* Label7;        // after "ИТОГО:" the pay

  platform::TDBGrid* DBGrid1;  // over painting_temp
  QPushButton* Button5;        // "Добавить"
  QPushButton* Button7;        // "Удалить"
  QPushButton* Button1;        // "Сохранить"
  QPushButton* Button2;        // "Выход"

  // Basis rows of the paid worker and their totals (parameters p_id and session).
  platform::TADOQuery* painting_temp;
  platform::TADOQuery* painting_temp_sum;

  // The results as last computed (Label5 and Label7 show them).
  double HourPay = 0;
  double Pay = 0;

  // Choosing the paid worker: the workers list in its mode 33; the chosen worker's
  // trimmed name goes to Edit1 and his id to PayeeId.
  void PickWorker();

  // The journal's product, operation and colour code of the saved pay: 7781 for a
  // brigade worker (Coef 0.7), 7780 otherwise.
  int PayCode() const;

  // Handlers.
  void FormActivate() override;
  void Button3Click();
  void Button5Click();
  void Button7Click();
  void Button1Click();
  void Button2Click();
  // Recomputes the pay per hour and the pay from the totals shown and the hours typed.
  void ComputePay();

 public slots:
  // Every way of closing (Сохранить, Выход, Esc, the close box) ends here: the scratch rows
  // of the distribution go with the window.
  void done(int result) override;

 private:
  void CreateLayout();
  void OpenDistribution();
  void ShowTotals();
  // Writes the pay of the basis rows the window shows; false (nothing written) when the rows
  // in the database are not those.
  bool SavePay(int hours);
};

extern TForm33* Form33;
