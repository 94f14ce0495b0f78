#pragma once
// TForm24: entry of maintenance and average-piecework hours. For now it holds the worker
// and the group chosen in their pickers; the window itself comes with the hours entry.
#include "platform/form.h"

class QLineEdit;

class TForm24 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
  ~TForm24() override;

  QLineEdit* Edit1;             // the worker's name
  QLineEdit* Edit2;             // the nomenclature group's name
  qlonglong sel_id_p = 0;       // the chosen worker
  qlonglong sel_id_nom = 0;     // the chosen group

  // Choosing the worker: the workers list in its mode 24; the chosen worker's trimmed
  // name goes to Edit1 and his id to sel_id_p.
  void PickWorker();
  // Choosing the group: the groups list as a picker of the groups in use; the chosen
  // group's name goes to Edit2 and its id to sel_id_nom.
  void PickGroup();
};

extern TForm24* Form24;
