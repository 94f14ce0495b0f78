#pragma once
// TForm37: the closing of paid months — lists the months with their state (open, or closed
// by whom and when), closes the chosen month and opens a closed one again for a reason.
// Full access only; the server refuses every other role.
#include <QString>

#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;

class TForm37 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm37(QWidget* parent = nullptr);
  ~TForm37() override;

  void FormActivate() override;

  // The months with their state (monthclose::ListStatement), for today.
  platform::TADOQuery* months;

  // Controls.
  platform::TDBGrid* DBGrid1;  // the months, newest first
  QLineEdit* Edit1;            // "Причина открытия"
  QPushButton* Button1;        // "Закрыть месяц"
  QPushButton* Button2;        // "Открыть месяц"
  QPushButton* Button3;        // "Выход"

  // Reads the list again and stands on the given month (the first line when it is not listed).
  void OpenList(int year = 0, int month = 0);

  void Button1Click();
  void Button2Click();
  void Button3Click();

 private:
  void CreateLayout();
  // The buttons follow the state of the current line.
  void EnableButtons();
  int CurrentYear() const;
  int CurrentMonth() const;
};

extern TForm37* Form37;
