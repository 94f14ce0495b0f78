/*
 * Shows the level-2 classifier groups from the query item in a grid, with a search box that
 * narrows item by caption prefix and Up/Down keys in that box that step through the rows. Adding
 * and changing go through the modal window Form29, which writes the row and reopens item; this
 * window then sets the row number it had before. Deleting first asks item_gds whether any row of
 * gds_and_srv, fatigue or smena refers to the group, and refuses if one does. Pick turns the same
 * window into a chooser: PrepareChooseMode and EndChooseMode must bracket each modal run, because
 * they switch the filter, the buttons, the column and the width and then switch them back.
 */
#include "reference/nomenclature_groups_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "reference/nomenclature_group_edit_window.h"

TForm26* Form26 = nullptr;

namespace {
// Column widths in pixels. kExcludedWidth is also taken off the window width when the picker hides
// that column: 560 − 130 = 430.
constexpr int kCaptionWidth = 380;
constexpr int kExcludedWidth = 130;
// The window is as wide as the grid with both columns; the picker drops the second.
constexpr int kWideWidth = 560;
constexpr int kHeight = 520;
}  // namespace

TForm26::TForm26(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Номенклатура (26)"));
  // A fixed border with only the close box; placed in the centre of the desktop.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // s_excl turns b_excluded = 1 into 'V' and any other value into an empty string for the grid's
  // second column; Button3Click reads b_excluded itself, not s_excl.
  item = new platform::TADOQuery(
      this, QStringLiteral("select *, case when b_excluded=1  then 'V' else '' end as s_excl from "
                           "cmn_classifier.item where id_level=2 order by s_caption"));
  // What uses one group; each answer only says whether a row exists (1) or not (0), so the
  // server stops at the first one instead of counting the whole journal.
  item_gds = new platform::TADOQuery(
      this, QStringLiteral(
                "select exists(select 1 from cmn_gds_and_srv.gds_and_srv gds where gds.id_class_item = :id_nom3)::int "
                "as cnt_gds, exists(select 1 from accounts_dep.fatigue f where f.id_nom = :id_nom1)::int as cnt_f, "
                "exists(select 1 from cmn_gds_and_srv.gds_and_srv gds where gds.id_class_item = :id_nom2 and "
                "exists(select 1 from accounts_dep.smena s where s.i_id = gds.id))::int as cnt_s"));
  // Built after both queries exist, because CreateLayout binds DBGrid1 to item.
  CreateLayout();
}

TForm26::~TForm26() {
  if (Form26 == this) Form26 = nullptr;
}

void TForm26::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"s_caption", QStringLiteral("Наименование"), kCaptionWidth},
      {"s_excl", QStringLiteral("Не используется"), kExcludedWidth, Qt::AlignCenter},
  });
  DBGrid1->SetDataSet(item);
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm26::DBGrid1DblClick));
  root->addWidget(DBGrid1, 1);

  auto* bottom = new QHBoxLayout();
  Button2 = platform::AddButton(bottom, this, QStringLiteral("Добавить"), &TForm26::Button2Click);
  Button3 = platform::AddButton(bottom, this, QStringLiteral("Изменить"), &TForm26::Button3Click);
  Button1 = platform::AddButton(bottom, this, QStringLiteral("Удалить"), &TForm26::Button1Click);
  Edit1 = new QLineEdit(this);
  Edit1->setMinimumWidth(120);
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm26::Edit1Change));
  // Up and Down pressed in the search box reach Edit1KeyDown, which moves item one row back or
  // forward, so the user can type and move through the list without leaving the box.
  platform::SetSearchKeys(
      Edit1, [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Up); }); },
      [this] { platform::RunGuarded([this] { Edit1KeyDown(Qt::Key_Down); }); });
  bottom->addWidget(Edit1, 1);
  Button4 = platform::AddButton(bottom, this, QStringLiteral("Выход"), &TForm26::Button4Click);
  root->addLayout(bottom);

  // The height never changes; only the width is narrowed while the list is a picker.
  setFixedSize(kWideWidth, kHeight);
}

void TForm26::Edit1Change() {
  // The search replaces whatever filter the list had, the picker's included.
  item->SearchByPrefix(QStringLiteral("s_caption"), Edit1->text());
}

void TForm26::Edit1KeyDown(int key) {
  if (key == Qt::Key_Up) item->Prior();
  if (key == Qt::Key_Down) item->Next();
}

void TForm26::Button2Click() {
  // Form29 closes and reopens item when it saves, so the row number is kept here and set again
  // after the modal window returns, on cancel as well. The mark box of Form29 is not reset here;
  // only the name is cleared.
  const int recNo = item->RecNo();
  Form29->Edit1->clear();
  Form29->Tag = TForm29::kAdd;
  Form29->ShowModal();
  item->SetRecNo(recNo);
}

void TForm26::Button3Click() {
  // An empty list does nothing in either mode.
  if (item->IsEmpty()) return;
  const int recNo = item->RecNo();
  // In browse mode Form29 gets the trimmed caption and the mark. In choose mode the opener's
  // handler gets the id and the caption as stored, untrimmed, and the list closes with mrOk only
  // if the handler takes it. Any other Tag only restores the row.
  if (Tag == kBrowse) {
    Form29->Tag = TForm29::kChange;
    Form29->Edit1->setText(item->FieldByName(QStringLiteral("s_caption")).AsString().trimmed());
    Form29->CheckBox1->setChecked(item->FieldByName(QStringLiteral("b_excluded")).AsInteger() != 0);
    Form29->ShowModal();
  } else if (Tag == kChoose && OfferPick({item->FieldByName(QStringLiteral("id")).AsLargeInt(),
                                           item->FieldByName(QStringLiteral("s_caption")).AsString(),
                                           {}})) {
    Close(platform::mrOk);
  }
  item->SetRecNo(recNo);
}

// A double-click does what the change or choose button does in the current mode.
void TForm26::DBGrid1DblClick() { Button3Click(); }

void TForm26::Button1Click() {
  if (item->IsEmpty()) return;
  // The same id is bound to three parameters because the query names each occurrence separately.
  const qlonglong id = item->FieldByName(QStringLiteral("id")).AsLargeInt();
  // Closed before the parameters change so that Open runs the query again with the new id.
  item_gds->Close();
  for (const char* name : {"id_nom1", "id_nom2", "id_nom3"}) item_gds->ParamByName(QLatin1String(name))->Value = id;
  item_gds->Open();
  const int cnt_gds = item_gds->FieldByName(QStringLiteral("cnt_gds")).AsInteger();
  const int cnt_f = item_gds->FieldByName(QStringLiteral("cnt_f")).AsInteger();
  const int cnt_s = item_gds->FieldByName(QStringLiteral("cnt_s")).AsInteger();
  item_gds->Close();
  // Products are checked first: a group with both products and operations shows only the products
  // message.
  if (cnt_gds > 0) {
    platform::MessageDlg(QStringLiteral("В номенклатурной группе есть изделия."), QStringLiteral("Удаление"),
                         platform::MsgIcon::Error, platform::mbOK);
    return;
  }
  if (cnt_f > 0 || cnt_s > 0) {
    platform::MessageDlg(QStringLiteral("В номенклатурной группе есть операции."), QStringLiteral("Удаление"),
                         platform::MsgIcon::Error, platform::mbOK);
    return;
  }
  const int answer = platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                                          platform::MsgIcon::Question, platform::mbYes | platform::mbNo);
  // The id is formatted into the statement as a number. On No nothing is deleted, but the list is
  // still refreshed below.
  if (answer == platform::mrYes) {
    DataModule6->DelSmena->SetCommandText(QStringLiteral("DELETE FROM cmn_classifier.item WHERE id=%1").arg(id));
    DataModule6->DelSmena->Execute();
  }
  // Back on the same row number; after the last row was deleted, on the new last row.
  item->Refresh(true);
}

void TForm26::Button4Click() { Close(platform::mrCancel); }

int TForm26::Pick(platform::PickHandler onPick) {
  // Only kChoose turns on the picking behaviour of Button3Click.
  PrepareChooseMode();
  const int result = platform::ShowPicking(this, kChoose, std::move(onPick));
  EndChooseMode();
  return result;
}

void TForm26::PrepareChooseMode() {
  Tag = kChoose;
  item->SetFilter(QStringLiteral("b_excluded=0"));
  item->SetFiltered(true);
  Button3->setText(QStringLiteral("Выбрать"));
  // Enter chooses, as in every picker: in the grid as in the search box.
  Button3->setDefault(true);
  Button1->setVisible(false);
  Button2->setVisible(false);
  DBGrid1->SetColumnVisible(QStringLiteral("s_excl"), false);
  // 560 − 130 = 430 pixels, the grid without the hidden column.
  setFixedWidth(kWideWidth - kExcludedWidth);
  // Opened only after the filter is set, so the first read already leaves out excluded groups.
  item->Open();
}

void TForm26::EndChooseMode() {
  // The picker's search ends with the pick: the list opened from the menu shows every group.
  Edit1->clear();
  Button3->setDefault(false);
  Button1->setVisible(true);
  Button2->setVisible(true);
  // Closed before the filter is switched off; the next opener reopens item and gets every group.
  item->Close();
  DBGrid1->SetColumnVisible(QStringLiteral("s_excl"), true);
  setFixedWidth(kWideWidth);
  item->SetFiltered(false);
}
