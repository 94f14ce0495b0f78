#pragma once
// TForm26: the list of nomenclature groups, where groups are added, changed and removed
// while nothing uses them; also the picker that hands a group in use to the hours entry window
// (Pick).
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;

class TForm26 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm26(QWidget* parent = nullptr);
  ~TForm26() override;

  // Modes the opener sets through Tag.
  enum Mode { kBrowse = 0, kChoose = 24 };

  // Shows the list modally as the group picker, between PrepareChooseMode and
  // EndChooseMode. The chosen group (id, caption as stored) goes to onPick and the list
  // closes when the opener takes it. Returns the modal result.
  int Pick(platform::PickHandler onPick);

  // Controls.
  platform::TDBGrid* DBGrid1;  // the groups of item
  QPushButton* Button2;        // "Добавить"
  QPushButton* Button3;        // "Изменить", or "Выбрать" when the list is a picker
  QPushButton* Button1;        // "Удалить"
  QLineEdit* Edit1;            // search box
  QPushButton* Button4;        // "Выход"

  platform::TADOQuery* item;      // the groups shown (level-2 classifier entries)
  platform::TADOQuery* item_gds;  // what uses one group: products, hours, journal positions

  // Handlers.
  void Edit1Change();
  void Edit1KeyDown(int key);
  void Button2Click();
  void Button3Click();
  void DBGrid1DblClick();
  void Button1Click();
  void Button4Click();

  // The list is a picker (kChoose) between these two steps:
  // before showing it, groups in use only, "Выбрать" (the default button, so that Enter
  // chooses) and no add or delete, the narrow window
  // without the column "Не используется", item opened; after it has closed, the list as it
  // was, item closed and its search box cleared.
  void PrepareChooseMode();
  void EndChooseMode();

 private:
  void CreateLayout();
};

extern TForm26* Form26;
