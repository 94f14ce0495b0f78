#include "hours/hours_entry_window.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "reference/nomenclature_groups_window.h"
#include "reference/workers_list_window.h"

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : TForm(parent) {
  auto* root = new QVBoxLayout(this);
  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  root->addWidget(Edit1);
  root->addWidget(Edit2);
}

TForm24::~TForm24() {
  if (Form24 == this) Form24 = nullptr;
}

void TForm24::PickWorker() {
  Form5->PickInto(TForm5::kHoursWorker, Edit1, &sel_id_p);
}

void TForm24::PickGroup() {
  Form26->Pick([this](const platform::TPickedRow& row) {
    sel_id_nom = row.Id;
    Edit2->setText(row.Text);
    return true;
  });
}
