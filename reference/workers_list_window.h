#pragma once
// TForm5: the list of workers with a search box, where workers are added, changed and
// removed; also the worker picker of the windows that need a worker (Pick).
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;

class TForm5 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);
  ~TForm5() override;

  // Modes the opener sets through Tag.
  enum Mode {
    kBrowse = 0,          // the main window's menu: add, change, delete
    kPositionWorker = 1,  // the worker of a journal position
    kAuxWorker = 11,      // an auxiliary worker of a position, with his hours
    kHoursWorker = 24,    // the worker of maintenance or average-piecework hours
    kPaintingPayee = 33,  // the paid worker of a painting distribution
    kChangeLogWorker = 36,  // the worker the record of changes is narrowed to
  };

  // Shows the list modally as the worker picker in one of the choose modes: "Выбрать" the
  // default button, no deleting (no adding either, except for an auxiliary worker), the
  // search box shown and cleared (and cleared again afterwards). The chosen worker (id,
  // fio as stored) goes to onPick; the list closes when the opener takes him and stays
  // open when it refuses. The opener opens DataModule6->Workers before and closes it
  // after. Returns the modal result.
  int Pick(int mode, platform::PickHandler onPick);
  // The plain worker pick of the windows: opens the workers, shows the picker and writes
  // the chosen worker's name into nameBox and his id into *id; false when none was chosen.
  bool PickInto(int mode, QLineEdit* nameBox, qlonglong* id);

  // 1 once the list has closed itself after "Изменить"/"Выбрать" did its work; 0 while
  // it is shown. The auxiliary-worker opener reads it to learn whether a worker was taken.
  int Chosen = 0;

  // Controls.
  platform::TDBGrid* DBGrid1;
  QPushButton* Button1;  // "Добавить"
  QPushButton* Button2;  // "Изменить" or "Выбрать", as the opener sets it
  QPushButton* Button3;  // "Удалить"
  QLineEdit* Edit1;      // search by the start of the name
  QPushButton* Button4;  // "Выход"

  // Handlers.
  void FormActivate() override;
  void Edit1Change();
  void Edit1KeyDown(int key);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

 protected:
  // Esc and the window's close box act as "Выход".
  void reject() override;

 private:
  void CreateLayout();
  // Re-reads the lookup tables of the edit window before it is shown.
  void ReadLookups();
};

extern TForm5* Form5;
