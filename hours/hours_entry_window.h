#pragma once
// TForm24: entry of one maintenance or average-piecework hours row of the day list's date,
// added or changed; saving it also writes the worker's hours of that kind into the month's
// hours grid.
#include <QDate>

#include "platform/dataset.h"
#include "platform/form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class TDBLookupComboBox;
}

class TForm24 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
  ~TForm24() override;

  // Modes the opener sets through Tag.
  enum Mode { kAdd = 0, kChange = 1 };

  // The work types 7777 and 7778 with the hourly price of each of their norms (id, vid, price).
  platform::TADOQuery* type_work;

  // Controls.
  QGroupBox* GroupBox1;                     // "Закрыто мастером"
  QLineEdit* Edit1;                         // the worker's name
  QPushButton* Button3;                     // "..." choose the worker
  QLineEdit* Edit2;                         // the nomenclature group's name
  QPushButton* Button4;                     // "..." choose the group
  platform::TDBLookupComboBox* cb_type_work;  // the work type
  QLineEdit* Edit6;                         // the hours
  QLineEdit* DBEdit1;                       // "Цена": the hourly price the entry is saved with
  QLineEdit* DBEdit2;                       // "Сумма": that price times the hours
  QCheckBox* CBox1;                         // "Ночные"
  QPushButton* Button1;                     // "Записать"
  QPushButton* Button6;                     // "Выход"

  qlonglong sel_id_p = 0;    // the chosen worker
  qlonglong sel_id_nom = 0;  // the chosen group

  // What the day list tells the window before showing it: the date of the entry, whether it
  // is a day off, the shift new entries get, and in the change mode the row being changed
  // with the version the list read it in.
  QDate EntryDate;
  bool DayOff = false;
  int EntryShift = 1;
  qlonglong ChangedId = 0;
  QString ChangedVersion;

  // Choosing the worker: the workers list in its mode 24; the chosen worker's trimmed
  // name goes to Edit1 and his id to sel_id_p.
  void PickWorker();
  // Choosing the group: the groups list as a picker of the groups in use; the chosen
  // group's name goes to Edit2 and its id to sel_id_nom.
  void PickGroup();

  // Handlers.
  void FormActivate() override;
  void Button3Click() { PickWorker(); }
  void Button4Click() { PickGroup(); }
  void cb_type_workChange();
  void Edit6Change();
  void Button1Click();
  void Button6Click();

  // The norm price of the chosen work type; false when the type has none (not listed, or
  // its norm carries no price).
  bool NormPrice(double* price) const;

 signals:
  // Entries have been written (or found changed by another workstation): the day list
  // should be read again.
  void ListChanged();

 private:
  void CreateLayout();
  // DBEdit1 and DBEdit2 from the chosen work type, the day off, the night mark and the hours.
  void ShowPrice();
};

extern TForm24* Form24;
