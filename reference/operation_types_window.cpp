/*
 * Lists operation types from DataModule6->Vid_oper, which writes back to accounts_dep.vid_oper by
 * id. Adding and renaming open Form9 modally; deleting removes the current row after a question.
 * Pick runs the same window as a chooser through ShowAsPicker, and only then is the hidden search
 * box used to narrow the list by prefix. Rows whose id reserved::IsReserved accepts cannot be
 * renamed, picked or deleted; those clicks do nothing.
 */
#include "reference/operation_types_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "db/reserved_ids.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "reference/operation_type_edit_window.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Виды операций (8)"));
  CreateLayout();
  // DataModule6 may not exist yet when the window is built; the grid is then left without data.
  if (DataModule6) {
    // The list writes through its query: the edit window inserts and renames rows of
    // accounts_dep.vid_oper, and deleting removes the current row.
    DataModule6->Vid_oper->SetUpdateTable(QStringLiteral("accounts_dep.vid_oper"), QStringLiteral("id"));
    DBGrid1->SetDataSet(DataModule6->Vid_oper);
  }
}

TForm8::~TForm8() {
  if (Form8 == this) Form8 = nullptr;
}

void TForm8::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({{"vid", QStringLiteral("Операции"), 350}});
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm8::DBGrid1DblClick));
  root->addWidget(DBGrid1, 1);

  Edit1 = new QLineEdit(this);
  // Hidden in browse mode; ShowAsPicker shows it for the pick.
  Edit1->setVisible(false);
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm8::Edit1Change));
  platform::SetSearchKeys(
      Edit1, [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Up); }); },
      [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Down); }); });
  root->addWidget(Edit1);

  auto* bottom = new QHBoxLayout();
  Button1 = platform::AddButton(bottom, this, QStringLiteral("Добавить"), &TForm8::Button1Click);
  Button2 = platform::AddButton(bottom, this, QStringLiteral("Изменить"), &TForm8::Button2Click);
  Button3 = platform::AddButton(bottom, this, QStringLiteral("Удалить"), &TForm8::Button3Click);
  bottom->addStretch(1);
  Button4 = platform::AddButton(bottom, this, QStringLiteral("Выход"), &TForm8::Button4Click);
  root->addLayout(bottom);

  resize(400, 480);
}


int TForm8::Pick(platform::PickHandler onPick) {
  // Button2 becomes the choose button, Button1 and Button3 are hidden for the pick, and Edit1 is
  // the search box.
  const int result = platform::ShowAsPicker(this, kChoose, std::move(onPick), Button2, {Button1, Button3}, Edit1);
  // The picker's search ends with the pick: the list opened from the menu shows every type.
  Edit1->clear();
  // Hidden again so that browse mode has no search.
  Edit1->setVisible(false);
  return result;
}

void TForm8::FormActivate() {
  // The box is visible only during a pick; otherwise focus stays where it was.
  if (Edit1->isVisibleTo(this)) Edit1->setFocus();
}

void TForm8::Edit1Change() {
  DataModule6->Vid_oper->SearchByPrefix(QStringLiteral("vid"), Edit1->text());
}

void TForm8::Edit1KeyDown(int key) {
  if (key == Qt::Key_Up) DataModule6->Vid_oper->Prior();
  if (key == Qt::Key_Down) DataModule6->Vid_oper->Next();
}

void TForm8::Button1Click() {
  Form9->Edit1->clear();
  // Form9 sets no title of its own, so each mode sets one here.
  Form9->setWindowTitle(QStringLiteral("Заведение нового вида операций"));
  Form9->Tag = TForm9::kAdd;
  Form9->ShowModal();
}

void TForm8::Button2Click() {
  TADOQuery* q = DataModule6->Vid_oper;
  if (q->IsEmpty()) return;
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  // Reserved types are ignored without a message, in picking as in renaming.
  if (reserved::IsReserved(id)) return;
  const QString vid = q->FieldByName(QStringLiteral("vid")).AsString().trimmed();
  // Any Tag other than kBrowse is treated as picking; the trimmed name is handed to the opener.
  if (Tag != kBrowse) {
    if (OfferPick({id, vid, {}})) Close(platform::mrOk);
    return;
  }
  Form9->setWindowTitle(QStringLiteral("Изменение данных вида операции"));
  Form9->Tag = TForm9::kChange;
  Form9->Edit1->setText(vid);
  Form9->ShowModal();
}

void TForm8::Button3Click() {
  TADOQuery* q = DataModule6->Vid_oper;
  if (q->IsEmpty()) return;
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  if (reserved::IsReserved(id)) return;
  const int answer = platform::MessageDlg(QStringLiteral("Удалить вид операции?"), QStringLiteral("Удаление"),
                                          platform::MsgIcon::Question, platform::mbYes | platform::mbNo);
  if (answer != platform::mrYes) return;
  // The query is reread after the delete so the grid shows the list from the server.
  q->Delete();
  q->Close();
  q->Open();
}

void TForm8::Button4Click() { Close(platform::mrCancel); }

void TForm8::DBGrid1DblClick() { Button2Click(); }
