#pragma once
// TForm29: adds a nomenclature group, or changes the name and the "not in use" mark of the
// group selected in the list of groups.
#include "platform/dataset.h"
#include "platform/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm29 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm29(QWidget* parent = nullptr);
  ~TForm29() override;

  // Modes the opener sets through Tag.
  enum Mode { kAdd = 1, kChange = 2 };

  // Controls.
  QGroupBox* GroupBox1;   // "Номенклатурная группа"
  QLabel* Label1;         // "Наименование"
  QLineEdit* Edit1;       // the group's name
  QCheckBox* CheckBox1;   // "Не используется"
  QPushButton* Button1;   // "Записать"
  QPushButton* Button6;   // "Выход"

  // Handlers. The name box takes the focus when the window opens. kAdd adds a group,
  // kChange changes the current group of Form26->item.
  void FormActivate() override;
  void Button1Click();
  void Button6Click();

 private:
  void CreateLayout();
};

extern TForm29* Form29;
