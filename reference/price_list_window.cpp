/*
 * Manages the operation price list over DataModule6->Oper: the grid and search box drive the
 * shared Oper cursor, and the buttons hand the current row to the price edit window (Form10), the
 * norms window (Form22) or a pick handler. The Tag set by the opener decides the mode: in kList,
 * "Изменить" and a double click edit the row, while in kChoose they build a picked row and offer
 * it to the opener. Deletion checks the journal first and then removes the row and its norms in
 * one transaction. The Excel export runs its own query, XLS_Rep, and writes a four-column sheet
 * with progress shown on the export button.
 */
#include "reference/price_list_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "db/reserved_ids.h"
#include "db/sql_texts.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_grid.h"
#include "platform/edit_keys.h"
#include "platform/export_progress.h"
#include "platform/filter.h"
#include "platform/number_text.h"
#include "reference/norms_window.h"
#include "reference/price_edit_window.h"
#include "reports/excel_export.h"

using platform::TADOQuery;

// The single shared instance; the destructor resets it only when it still points at the window
// being destroyed.
TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Цены (4)"));
  // The export query joins operations to their products and operation kinds and sorts by mark,
  // then operation, then name, so the sheet comes out grouped by product. The kind column is
  // spliced in from sqltext::KindColumn().
  XLS_Rep = new TADOQuery(
      this, QStringLiteral(
                "select izdel.MARKA, vid_oper.VID, oper.NAIMEN, %1, oper.CENA_new as cena, oper.id, oper.i_id,  "
                "oper.VID as oper_vid from accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER where "
                "OPER.i_id=IZDEL.id  and oper.vid=vid_oper.id order by izdel.marka, vid_oper.vid, oper.naimen")
                .arg(sqltext::KindColumn()));
  CreateLayout();
}

TForm4::~TForm4() {
  // Other code reaches the window through Form4, so a destroyed window must not stay reachable
  // there.
  if (Form4 == this) Form4 = nullptr;
}

void TForm4::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"marka", QStringLiteral("Марка"), 200},
      {"s_caption", QStringLiteral("Ном. гр. "), 150},
      {"vid", QStringLiteral("Опреция"), 190},
      {"cena", QStringLiteral("Цена (min)"), 85, right, true, 2, 4},  // "0,95", "1,20", "1,425"
      {"nmn", QStringLiteral("Вид"), 135},
      {"id", QStringLiteral("id"), 60, right, false},
      {"i_id", QStringLiteral("i_id"), 60, right, false},
      {"oper_vid", QStringLiteral("oper_vid"), 60, right, false},
      {"norma", QStringLiteral("Нормы (шт.)"), 100, right},
  });
  // Without the data module the grid is built with no dataset, so the layout can still be created.
  if (DataModule6) DBGrid1->SetDataSet(DataModule6->Oper);
  // Double clicks go through platform::Guarded, the same wrapper used for the other handlers.
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm4::DBGrid1DblClick));
  root->addWidget(DBGrid1, 1);

  auto* bar = new QHBoxLayout();
  Button1 = platform::AddButton(bar, this, QStringLiteral("Добавить"), &TForm4::Button1Click, true);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Изменить"), &TForm4::Button2Click);
  Button3 = platform::AddButton(bar, this, QStringLiteral("Удалить"), &TForm4::Button3Click);
  Button5 = platform::AddButton(bar, this, QStringLiteral("Excel"), &TForm4::Button5Click);
  Button5->setMinimumWidth(110);  // room for the progress "Excel (k из N)"
  CheckBox1 = new QCheckBox(QStringLiteral("Цены"), this);
  CheckBox1->setToolTip(QStringLiteral("Двойной щелчок открывает нормативы строки"));
  bar->addWidget(CheckBox1);
  Edit1 = new QLineEdit(this);
  Edit1->setPlaceholderText(QStringLiteral("Поиск по марке"));
  Edit1->setClearButtonEnabled(true);
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm4::Edit1Change));
  // The two callbacks step the Oper cursor back and forward from the search box, so rows can be
  // walked without leaving the box. They reach DataModule6 directly and assume it exists.
  platform::SetSearchKeys(
      Edit1, [] { platform::RunGuarded([] { DataModule6->Oper->Prior(); }); },
      [] { platform::RunGuarded([] { DataModule6->Oper->Next(); }); });
  bar->addWidget(Edit1, 1);
  Button4 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm4::Button4Click);
  root->addLayout(bar);

  resize(920, 560);
}


void TForm4::reject() {
  platform::RunGuarded([this] { Button4Click(); });
}

int TForm4::Pick(platform::PickHandler onPick) {
  const int result = platform::ShowAsPicker(this, kChoose, std::move(onPick), Button2, {Button1, Button3}, Edit1);
  // The chooser's search ends with the choice: the list opened from the menu shows every row.
  Edit1->clear();
  return result;
}

void TForm4::FormActivate() {
  // As a plain list "Добавить" is the default button again after the chooser's "Выбрать".
  if (Tag == kList) Button1->setDefault(true);
  // The box may be hidden, and focusing a hidden widget would leave the keyboard nowhere useful.
  if (Edit1->isVisibleTo(this)) Edit1->setFocus();
}

void TForm4::Edit1Change() {
  TADOQuery* q = DataModule6->Oper;
  const QString text = Edit1->text();
  // Text that is empty or only whitespace switches the filter off rather than filtering on blanks;
  // for example "  " shows every row.
  if (text.trimmed().isEmpty()) {
    q->SetFiltered(false);
    return;
  }
  // Any other text keeps only the rows whose mark contains it.
  q->SetFilter(platform::ContainsFilter(QStringLiteral("marka"), text));
  q->SetFiltered(true);
}

double TForm4::PriceWithFactors(double cena, bool dayOff, int shift) {
  // Factors multiply in order: 0.95 on a day off in shift 3 gives 0.95 × 2 = 1.9, then 1.9 × 1.2 =
  // 2.28. Shifts other than 3 and 4 add no factor.
  if (dayOff) cena *= 2;
  if (shift == 3) cena *= 1.2;
  else if (shift == 4) cena *= 1.5;
  return cena;
}

void TForm4::Button1Click() {
  // Form10 is shared with ChangeRow, so every field that ChangeRow fills is reset here, or a new
  // price would start with the last edited row's values and ids.
  Form10->Edit1->clear();
  Form10->Edit2->clear();
  Form10->Edit3->clear();
  Form10->sel_i_id = 0;
  Form10->sel_oper_vid = 0;
  Form10->ComboBox1->setCurrentIndex(0);
  Form10->Edit3->setEnabled(true);
  Form10->setWindowTitle(QStringLiteral("Заведение новой цены за операцию"));
  Form10->Tag = TForm10::kNew;
  Form10->ShowModal();
}

void TForm4::Button2Click() {
  TADOQuery* q = DataModule6->Oper;
  // Nothing happens on a closed or empty list, and reserved rows can neither be edited nor chosen.
  if (!q->Active() || q->IsEmpty()) return;
  if (reserved::IsReserved(q->FieldByName(QStringLiteral("id")).AsLargeInt())) return;
  // Tag values other than kList and kChoose do nothing.
  if (Tag == kList) ChangeRow();
  else if (Tag == kChoose) ChooseRow();
}

void TForm4::ChangeRow() {
  TADOQuery* q = DataModule6->Oper;
  Form10->setWindowTitle(QStringLiteral("Изменение данных о цене за операцию"));
  Form10->Tag = TForm10::kChange;
  Form10->Edit1->setText(q->FieldByName(QStringLiteral("marka")).AsString().trimmed());
  Form10->Edit2->setText(q->FieldByName(QStringLiteral("vid")).AsString().trimmed());
  // Naimen 0 selects the first kind and any other value selects the second.
  Form10->ComboBox1->setCurrentIndex(q->FieldByName(QStringLiteral("naimen")).AsInteger() == 0 ? 0 : 1);
  Form10->Edit3->setEnabled(true);
  Form10->Edit3->setText(q->FieldByName(QStringLiteral("cena")).AsString().trimmed());
  // The row's product and operation-kind ids go to Form10 separately from the visible texts.
  Form10->sel_i_id = q->FieldByName(QStringLiteral("i_id")).AsLargeInt();
  Form10->sel_oper_vid = q->FieldByName(QStringLiteral("oper_vid")).AsLargeInt();
  Form10->ShowModal();
}

void TForm4::ChooseRow() {
  TADOQuery* q = DataModule6->Oper;
  // The mark is read again from izdel by the row's product id, using the shared Control query.
  // Control is closed again afterwards, and an empty result gives an empty mark.
  const qlonglong i_id = q->FieldByName(QStringLiteral("i_id")).AsLargeInt();

  TADOQuery* control = DataModule6->Control;
  control->Close();
  control->ClearSQL();
  control->AddSQL(QStringLiteral("select marka from accounts_dep.izdel where id=") + QString::number(i_id));
  control->Open();
  const QString marka = control->IsEmpty() ? QString() : control->FieldByName(QStringLiteral("marka")).AsString();
  control->Close();
  platform::TPickedRow row;
  row.Id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  // The text reads "mark; operation; kind", with the kind rendered by sqltext::KindText from the
  // naimen code.
  row.Text = marka.trimmed() + QStringLiteral("; ") + q->FieldByName(QStringLiteral("vid")).AsString().trimmed() +
             QStringLiteral("; ") + sqltext::KindText(q->FieldByName(QStringLiteral("naimen")).AsInteger());
  row.Fields.insert(QStringLiteral("i_id"), i_id);
  row.Fields.insert(QStringLiteral("cena"), q->FieldByName(QStringLiteral("cena")).AsFloat());
  // OfferPick reports whether the opener took the row; only then does the list close with mrOk,
  // otherwise it stays open for another choice.
  if (OfferPick(row)) Close(platform::mrOk);
}

void TForm4::Button3Click() {
  TADOQuery* q = DataModule6->Oper;
  if (!q->Active() || q->IsEmpty()) return;
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  if (reserved::IsReserved(id)) return;
  const QString key = QString::number(id);
  // Journal positions join their price-list row; without it they would drop out of the
  // journal and the timesheets.
  if (DataModule6->LookupInteger(QStringLiteral("select count(*) as cnt from accounts_dep.smena where o_id=") + key,
                                 QStringLiteral("cnt")) > 0) {
    platform::MessageDlg(QStringLiteral("По операции есть позиции в журнале, удалить её нельзя!"),
                         QStringLiteral("Удаление"), platform::MsgIcon::Error, platform::mbOK);
    return;
  }
  if (platform::MessageDlg(QStringLiteral("Удалить операцию?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  // The row goes together with its norms.
  platform::TTransaction unit;
  DataModule6->SQL_exec->SetCommandText(QStringLiteral("delete from accounts_dep.norm where o_id=") + key);
  DataModule6->SQL_exec->Execute();
  DataModule6->Oper_del->ParamByName(QStringLiteral("id"))->Value = id;
  DataModule6->Oper_del->Execute();
  unit.Commit();
  // The refresh drops the deleted row from the grid.
  q->Refresh(true);
}

void TForm4::Button4Click() { Close(platform::mrCancel); }

void TForm4::DBGrid1DblClick() {
  // A double click edits or chooses, like "Изменить", unless "Цены" is checked in list mode; then
  // it opens the norms of the current row.
  if (!CheckBox1->isChecked() || Tag != kList) {
    Button2Click();
    return;
  }
  TADOQuery* q = DataModule6->Oper;
  if (!q->Active() || q->IsEmpty()) return;
  Form22->OpenNorms(q->FieldByName(QStringLiteral("id")).AsLargeInt());
  Form22->ShowModal();
}

void TForm4::Button5Click() {
  TExcelExport& excel = SharedExcelExport();
  platform::TExportProgress progress(Button5);
  // The guard lives for the whole method, so it covers every return path, including the early one
  // after a failed OpenWorkbook.
  const platform::TClosedAtEnd closed(XLS_Rep);

  // Closing and reopening re-runs the query, so the sheet reflects the current data rather than an
  // earlier result.
  XLS_Rep->Close();
  XLS_Rep->Open();
  // A workbook that cannot be opened (-1) ends the export before anything is written.
  if (excel.OpenWorkbook(QString()) == -1) return;
  const QStringList titles{QStringLiteral("Марка"), QStringLiteral("Операция"), QStringLiteral("Цена"),
                           QStringLiteral("Вид")};
  // Headers go in bold on row 1 of sheet 1; records start on row 2.
  for (int c = 0; c < titles.size(); ++c) excel.WriteCell(1, c + 1, 1, titles[c], {.bold = true});

  const int total = XLS_Rep->RecordCount();
  int row = 2;
  for (XLS_Rep->First(); !XLS_Rep->Eof(); XLS_Rep->Next(), ++row) {
    excel.WriteCell(1, 1, row, XLS_Rep->FieldByName(QStringLiteral("marka")).AsString());
    excel.WriteCell(1, 2, row, XLS_Rep->FieldByName(QStringLiteral("vid")).AsString());
    // The price is written as fixed-point text with up to six places and is formatted on the sheet
    // with kPriceFormat.
    excel.WriteCell(1, 3, row, platform::FixedText(XLS_Rep->FieldByName(QStringLiteral("cena")).AsFloat(), 0, 6),
                    {.numberFormat = TExcelExport::kPriceFormat});
    excel.WriteCell(1, 4, row, sqltext::KindText(XLS_Rep->FieldByName(QStringLiteral("naimen")).AsInteger()));
    // Row 2 is the first record, so row - 1 counts the records written: record 1 of total after
    // the first pass.
    progress.Step(row - 1, total);
  }
  excel.LayOutSheet(1, 1, 1);
  excel.SetVisible(true);
}
