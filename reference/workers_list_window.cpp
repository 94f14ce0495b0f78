/*
 * The workers list over DataModule6->Workers: a grid of names and position captions, add, change
 * or choose, and delete buttons, and a search box that moves to the first name starting with the
 * typed text. With Tag kBrowse, "Изменить" or a double click fills Form2 and shows it, then
 * reopens Workers at the same record number. In the other modes the current row goes to OfferPick,
 * and the window closes only if the row is taken. Adding, changing and deleting all go through
 * Form2, so Form2 must exist before these buttons are used.
 */
#include "reference/workers_list_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "reference/worker_edit_window.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Список рабочих"));
  CreateLayout();
  // The grid is bound only if DataModule6 already exists when the list is built.
  if (DataModule6) DBGrid1->SetDataSet(DataModule6->Workers);
}

TForm5::~TForm5() {
  if (Form5 == this) Form5 = nullptr;
}

void TForm5::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"fio", QStringLiteral("ФИО"), 300},
      {"s_staffpos_hl", QStringLiteral("Должность"), 240},
  });
  // A double click does the same as "Изменить" or "Выбрать".
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm5::Button2Click));
  root->addWidget(DBGrid1, 1);

  auto* bottom = new QHBoxLayout();
  Button1 = platform::AddButton(bottom, this, QStringLiteral("Добавить"), &TForm5::Button1Click);
  Button2 = platform::AddButton(bottom, this, QStringLiteral("Изменить"), &TForm5::Button2Click);
  Button3 = platform::AddButton(bottom, this, QStringLiteral("Удалить"), &TForm5::Button3Click);
  Edit1 = new QLineEdit(this);
  Edit1->setPlaceholderText(QStringLiteral("Поиск по ФИО"));
  Edit1->setMinimumWidth(160);
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm5::Edit1Change));
  // Up and Down in the search box move the current worker instead of the text cursor.
  platform::SetSearchKeys(
      Edit1, [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Up); }); },
      [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Down); }); });
  bottom->addWidget(Edit1);
  bottom->addStretch(1);
  Button4 = platform::AddButton(bottom, this, QStringLiteral("Выход"), &TForm5::Button4Click);
  root->addLayout(bottom);

  setFixedSize(600, 480);
}


int TForm5::Pick(int mode, platform::PickHandler onPick) {
  // Only an auxiliary worker may be added from the picker; the button comes back with
  // the list's browse mode.
  Button1->setVisible(mode == kAuxWorker);
  const int result = platform::ShowAsPicker(this, mode, std::move(onPick), Button2, {Button3}, Edit1);
  // The picker's search ends with the pick: the list opened from the menu shows every worker.
  Edit1->clear();
  return result;
}

bool TForm5::PickInto(int mode, QLineEdit* nameBox, qlonglong* id) {
  // Opens Workers before Pick and closes it after, in the order Pick expects.
  DataModule6->Workers->Open();
  bool taken = false;
  // Returning true accepts the row, so the list closes; the name is stored trimmed.
  Pick(mode, [&](const platform::TPickedRow& row) {
    nameBox->setText(row.Text.trimmed());
    *id = row.Id;
    taken = true;
    return true;
  });
  DataModule6->Workers->Close();
  return taken;
}

void TForm5::FormActivate() {
  Chosen = 0;
  if (!Edit1->isHidden()) Edit1->setFocus();
}

void TForm5::Edit1Change() {
  // The text as typed, not trimmed: "Иванов " finds only full surnames.
  DataModule6->Workers->SearchByPrefix(QStringLiteral("fio"), Edit1->text());
}

void TForm5::Edit1KeyDown(int key) {
  if (key == Qt::Key_Up) DataModule6->Workers->Prior();
  if (key == Qt::Key_Down) DataModule6->Workers->Next();
}

void TForm5::ReadLookups() {
  // Closing and reopening each query re-reads it, so the lookups list rows added since they were
  // last shown.
  for (TADOQuery* q : {Form2->staffpos, Form2->roles, Form2->department}) {
    q->Close();
    q->Open();
  }
}

void TForm5::Button1Click() {
  Form2->Edit1->clear();
  Form2->setWindowTitle(QStringLiteral("Заведение данных нового работника"));
  Form2->Tag = TForm2::kAdd;
  // The lookups are read before ShowDepartment, because it searches their texts.
  ReadLookups();
  Form2->ShowDepartment(QString());
  Form2->ShowModal();
  // Reopened so the list includes a worker just added.
  DataModule6->Workers->Close();
  DataModule6->Workers->Open();
}

void TForm5::Button2Click() {
  TADOQuery* workers = DataModule6->Workers;
  if (workers->IsEmpty()) return;
  // The position is saved before editing, because the reopen below moves the grid.
  const int recNo = workers->RecNo();
  const qlonglong id = workers->FieldByName(QStringLiteral("id")).AsLargeInt();
  const QString fio = workers->FieldByName(QStringLiteral("fio")).AsString();
  if (Tag == kBrowse) {
    Form2->setWindowTitle(QStringLiteral("Изменение данных работника"));
    Form2->Tag = TForm2::kChange;
    ReadLookups();
    Form2->Edit1->setText(fio.trimmed());
    Form2->ShowDepartment(workers->FieldByName(QStringLiteral("s_staffpos_hl")).AsString());
    Form2->PersonId = id;
    Form2->ShowModal();
    workers->Close();
    workers->Open();
    // SetRecNo is skipped when the reopened list is empty.
    if (!workers->IsEmpty()) workers->SetRecNo(recNo);
  } else if (!OfferPick({id, fio, {}})) {
    // The opener refused the worker (the auxiliary worker's hours were not given): the
    // list stays open for another choice.
    Chosen = 0;
    return;
  }
  // Set before Close, so the opener sees 1 once the window has closed.
  Chosen = 1;
  Close(platform::mrOk);
}

void TForm5::Button3Click() {
  TADOQuery* workers = DataModule6->Workers;
  if (workers->IsEmpty()) return;
  const qlonglong id = workers->FieldByName(QStringLiteral("id")).AsLargeInt();
  if (platform::MessageDlg(QStringLiteral("Удалить работника?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  // The delete reuses Form2's command; the id goes in as a number and is not quoted.
  Form2->cmd_person->SetCommandText(QStringLiteral("delete from accounts_dep.person where id =%1").arg(id));
  Form2->cmd_person->Execute();
  workers->Refresh(/*toLastWhenShorter=*/true);
}

void TForm5::Button4Click() { Close(platform::mrCancel); }

void TForm5::reject() { Button4Click(); }
