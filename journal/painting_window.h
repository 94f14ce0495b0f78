#pragma once
// TForm33: pay distribution of a painting operator. For now it holds the paid worker
// chosen in the workers list; the window itself comes with the distribution.
#include "platform/form.h"

class QLineEdit;

class TForm33 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm33(QWidget* parent = nullptr);
  ~TForm33() override;

  QLineEdit* Edit1;          // the paid worker's name
  qlonglong PayeeId = 0;     // the paid worker

  // Choosing the paid worker: the workers list in its mode 33; the chosen worker's
  // trimmed name goes to Edit1 and his id to PayeeId.
  void PickWorker();
};

extern TForm33* Form33;
