#pragma once
// TForm7: adds a product (kAdd) or changes the product selected in the products list
// (kChange): its mark, its per-piece factor and its nomenclature group.
#include "platform/dataset.h"
#include "platform/form.h"
#include "platform/lookup_combo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm7 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);
  ~TForm7() override;

  // Modes the opener sets through Tag.
  enum Mode { kAdd = 1, kChange = 2 };

  // Controls.
  QGroupBox* GroupBox1;                  // "Данные об изделии"
  QLabel* Label1;                        // "Марка"
  QLineEdit* Edit1;                      // the mark
  QLabel* Label2;                        // "Расценка"
  QLineEdit* Edit2;                      // the per-piece factor (massa)
  platform::TDBLookupComboBox* cb_item;  // the nomenclature group, over item
  QPushButton* Button1;                  // "Записать"
  QPushButton* Button2;                  // "Отмена"

  // Nomenclature groups in use, opened by the products list around each showing.
  platform::TADOQuery* item;

  // Handlers.
  void FormActivate() override;
  void Button1Click();
  void Button2Click();

 private:
  void CreateLayout();
};

extern TForm7* Form7;
