/*
 * Lists products from DataModule6->Izdel with a prefix search box and hands add and change work to
 * the product edit window (Form7). In browse mode (kBrowse) a double click or "Изменить" edits the
 * product; in kChoose it offers the product to a pick handler. Before a delete, two parameterized
 * count queries check the product's journal positions and price rows. The answers to the questions
 * that follow decide what one transaction removes, and price rows still used by the journal are
 * kept.
 */
#include "reference/products_list_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "db/reserved_ids.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/number_text.h"
#include "reference/product_edit_window.h"

using platform::TADOQuery;

TForm3* Form3 = nullptr;

namespace {

// Places of the per-piece factor, in the edit box and in the list alike.
constexpr int kMassaDecimals = 6;

// The per-piece factor as the edit box shows it: a decimal point and up to six places,
// never an exponent, so that the box holds a number the save accepts as typed.
QString MassaText(const platform::TField& massa) {
  // A null factor shows as an empty box rather than 0.
  return massa.IsNull() ? QString() : platform::FixedText(massa.AsFloat(), 0, kMassaDecimals);
}

const QString kPricesKept =
    QStringLiteral("Расценки, по которым в журнале есть позиции, не удалены: без них позиции пропали бы из журнала.");

// Returns the dialog's result; callers compare it with mrYes.
int AskDelete(const QString& question) {
  return platform::MessageDlg(question, QStringLiteral("Удаление"), platform::MsgIcon::Question,
                              platform::mbYes | platform::mbNo);
}

// Every delete of the product removal runs through the shared DelSmena command.
void Delete(const QString& statement) {
  DataModule6->DelSmena->SetCommandText(statement);
  DataModule6->DelSmena->Execute();
}

}  // namespace

TForm3::TForm3(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Изделия (3)"));
  // Positions are counted only from the date bound to :dt, and price rows over all time.
  Izdel_Smena = new TADOQuery(
      this, QStringLiteral("select count(*) as cnt from accounts_dep.smena s where s.i_id =:id_ii and s.\"data\">=:dt"));
  ii_oper = new TADOQuery(this, QStringLiteral("select count(*) as cnt from accounts_dep.oper o where o.i_id =:id_ii"));
  CreateLayout();
}

TForm3::~TForm3() {
  if (Form3 == this) Form3 = nullptr;
}

void TForm3::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"marka", QStringLiteral("Марка изделия"), 250},
      {"nom", QStringLiteral("Номенклатурная группа"), 240},
      // Up to six places, as the edit box shows the number: 0.000125 stays 0,000125.
      {"massa", QStringLiteral("Коробки"), 80, Qt::AlignLeft | Qt::AlignVCenter, true, 0, kMassaDecimals},
  });
  if (DataModule6) DBGrid1->SetDataSet(DataModule6->Izdel);
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm3::DBGrid1DblClick));
  root->addWidget(DBGrid1, 1);

  Edit1 = new QLineEdit(this);
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm3::Edit1Change));
  // The handler reports whether the key was used, so only Up and Down are kept from the box's
  // default handling.
  platform::SetKeyDownHandler(Edit1, [this](int key) {
    bool consumed = false;
    platform::RunGuarded([&] { consumed = Edit1KeyDown(key); });
    return consumed;
  });
  root->addWidget(Edit1);

  auto* buttons = new QHBoxLayout();
  Button1 = platform::AddButton(buttons, this, QStringLiteral("Добавить"), &TForm3::Button1Click);
  Button2 = platform::AddButton(buttons, this, QStringLiteral("Изменить"), &TForm3::Button2Click);
  Button3 = platform::AddButton(buttons, this, QStringLiteral("Удалить"), &TForm3::Button3Click);
  buttons->addStretch(1);
  Button4 = platform::AddButton(buttons, this, QStringLiteral("Выход"), &TForm3::Button4Click);
  root->addLayout(buttons);

  setFixedSize(620, 520);
}


QDate TForm3::JournalCountFrom(const QDate& today) {
  int m = today.month();
  // January wraps to December: month 1 becomes 13, then 13 - 1 = 12, giving 01.12.2000. For a date
  // in March the result is 01.02.2000; the year is always 2000.
  if (m == 1) m = 13;
  return QDate::fromString(QStringLiteral("01.%1.2000").arg(m - 1), QStringLiteral("dd.M.yyyy"));
}

int TForm3::Pick(platform::PickHandler onPick) {
  const int result = platform::ShowAsPicker(this, kChoose, std::move(onPick), Button2, {Button1, Button3}, Edit1);
  // The picker's search ends with the pick: the list opened from the menu shows every product.
  Edit1->clear();
  // Hiding the box means the list opened later as a plain list shows no search box, and
  // FormActivate then leaves the focus alone.
  Edit1->setVisible(false);
  return result;
}

void TForm3::FormActivate() {
  if (!Edit1->isHidden()) Edit1->setFocus();
}

void TForm3::Edit1Change() {
  // The search moves the Izdel cursor to a mark starting with the typed text; it does not filter
  // the rows.
  DataModule6->Izdel->SearchByPrefix(QStringLiteral("marka"), Edit1->text());
}

bool TForm3::Edit1KeyDown(int key) {
  if (key == Qt::Key_Up) {
    DataModule6->Izdel->Prior();
    return true;
  }
  if (key == Qt::Key_Down) {
    DataModule6->Izdel->Next();
    return true;
  }
  return false;
}

void TForm3::Button1Click() {
  TADOQuery* q = DataModule6->Izdel;
  // Saving in Form7 reopens Izdel, which moves the cursor, so the record number is saved here and
  // restored after the dialog.
  const int recNo = q->RecNo();
  Form7->Edit1->clear();
  Form7->Edit2->clear();
  Form7->setWindowTitle(QStringLiteral("Заведение нового изделия (7)"));
  Form7->Tag = TForm7::kAdd;
  // The group list is open only while Form7 is shown.
  Form7->item->Open();
  Form7->ShowModal();
  Form7->item->Close();
  q->SetRecNo(recNo);
}

void TForm3::Button2Click() {
  TADOQuery* q = DataModule6->Izdel;
  if (!q->Active() || q->IsEmpty()) return;
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  if (reserved::IsReserved(id)) return;
  const int recNo = q->RecNo();
  const QString marka = q->FieldByName(QStringLiteral("marka")).AsString().trimmed();
  if (Tag == kBrowse) {
    Form7->setWindowTitle(QStringLiteral("Изменение данных изделия (7)"));
    Form7->Tag = TForm7::kChange;
    Form7->Edit1->setText(marka);
    Form7->Edit2->setText(MassaText(q->FieldByName(QStringLiteral("massa"))));
    Form7->item->Open();
    // The key is set after item is opened, so the box can find the group's caption.
    Form7->cb_item->SetKeyValue(q->FieldByName(QStringLiteral("id_class_item")).Value());
    Form7->ShowModal();
  } else if (Tag == kChoose && OfferPick({id, marka, {}})) {
    Close(platform::mrOk);
  }
  // Runs in both modes; in choose mode item is already closed.
  Form7->item->Close();
  q->SetRecNo(recNo);
}

void TForm3::DBGrid1DblClick() { Button2Click(); }

void TForm3::Button3Click() {
  TADOQuery* q = DataModule6->Izdel;
  if (!q->Active() || q->IsEmpty()) return;
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsLargeInt();
  if (reserved::IsReserved(id)) return;
  const QString key = QString::number(id);

  Izdel_Smena->Close();
  Izdel_Smena->ParamByName(QStringLiteral("id_ii"))->Value = id;
  Izdel_Smena->ParamByName(QStringLiteral("dt"))->Value = JournalCountFrom(QDate::currentDate());
  Izdel_Smena->Open();
  const int positions = Izdel_Smena->FieldByName(QStringLiteral("cnt")).AsInteger();
  Izdel_Smena->Close();
  ii_oper->Close();
  ii_oper->ParamByName(QStringLiteral("id_ii"))->Value = id;
  ii_oper->Open();
  const int prices = ii_oper->FieldByName(QStringLiteral("cnt")).AsInteger();
  ii_oper->Close();

  // Both questions are asked first; what the answers allow is then done in one unit of work.
  const bool deletePrices =
      prices > 0 && AskDelete(QStringLiteral("По изделию есть расценки они будут удалены!!!")) == platform::mrYes;
  bool deleteProduct = false;
  bool deletePositions = false;
  if (positions > 0) {
    deleteProduct = AskDelete(QStringLiteral("По изделию есть операции в текущем, предыдущем месяцах и ранее, они "
                                             "будут удалены. Удалить изделие? ")) == platform::mrYes;
    // Journal positions are removed only together with the product. That delete has no date
    // condition, so it removes every position of the product, not only those counted.
    deletePositions = deleteProduct;
  } else {
    deleteProduct = AskDelete(QStringLiteral("Удалить изделие? ")) == platform::mrYes;
  }

  bool pricesKept = false;
  if (deletePrices || deleteProduct) {
    // The positions, the price rows with their norms and the product stand or fall together:
    // a journal must not lose the positions of a product that stays.
    platform::TTransaction unit;
    // Positions are deleted first, so when they go, every price row of the product becomes unused
    // and all of them are deleted below.
    if (deletePositions) Delete(QStringLiteral("delete from accounts_dep.smena s where s.i_id =") + key);
    if (deletePrices) {
      // A price row that journal positions still use stays, or they would drop out of the
      // journal and the timesheets; a row goes together with its norms.
      const QString unused = QStringLiteral(
                                 " in (select o.id from accounts_dep.oper o where o.i_id =%1 and not exists "
                                 "(select 1 from accounts_dep.smena s where s.o_id = o.id))")
                                 .arg(key);
      Delete(QStringLiteral("delete from accounts_dep.norm where o_id") + unused);
      Delete(QStringLiteral("delete from accounts_dep.oper where id") + unused);
      // Counting the remaining price rows inside the transaction shows whether any were kept, so
      // the user can be told after the refresh.
      pricesKept = DataModule6->LookupInteger(
                       QStringLiteral("select count(*) as cnt from accounts_dep.oper where i_id =") + key,
                       QStringLiteral("cnt")) > 0;
    }
    if (deleteProduct) Delete(QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv  where id=") + key);
    unit.Commit();
  }

  // The list is reopened whatever the answers were, including when nothing was deleted.
  q->Close();
  q->Open();
  if (pricesKept)
    platform::MessageDlg(kPricesKept, QStringLiteral("Удаление"), platform::MsgIcon::Information, platform::mbOK);
}

void TForm3::Button4Click() { Close(platform::mrCancel); }
