#pragma once
// TForm8: the list of operation types, where they are added, renamed and deleted; also the
// picker that hands the chosen type back to the operation price window (Pick).
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;
class QShowEvent;

class TForm8 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);
  ~TForm8() override;

  // Modes the opener sets through Tag.
  enum Mode { kBrowse = 0, kChoose = 1 };

  // Shows the list modally as the operation-type picker: "Выбрать" the default button, no
  // adding or deleting, the search box shown and cleared; afterwards the box is cleared
  // and hidden again and "Выбрать" is no longer the default. The chosen type (id, name)
  // goes to onPick and the list closes when the opener takes it. Returns the modal result.
  int Pick(platform::PickHandler onPick);

  // Controls.
  platform::TDBGrid* DBGrid1;  // the types of DataModule6->Vid_oper
  QLineEdit* Edit1;            // search box; shown only when the list is a picker
  QPushButton* Button1;        // "Добавить"
  QPushButton* Button2;        // "Изменить", or "Выбрать" when the list is a picker
  QPushButton* Button3;        // "Удалить"
  QPushButton* Button4;        // "Выход"

  // Handlers.
  void FormActivate() override;
  void Edit1Change();
  void Edit1KeyDown(int key);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void DBGrid1DblClick();

 private:
  void CreateLayout();
};

extern TForm8* Form8;
