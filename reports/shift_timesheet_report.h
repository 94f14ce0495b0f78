#pragma once
#include <QObject>
#include <QString>
#include "platform/dataset.h"
class TForm15 : public QObject {
  Q_OBJECT
 public:
  explicit TForm15(QObject* parent = nullptr);
  ~TForm15() override;
  platform::TADOQuery* H_Tabel;  // the print query; parameters mnth, yea (integers)
  QString QRLabel33;              // the title, "{month name} {year} г."
  // Lays out the open query's rows and shows the print preview (through the modal seam).
  void Preview();
};
extern TForm15* Form15;
