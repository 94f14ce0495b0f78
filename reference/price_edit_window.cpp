/*
 * Adds or re-keys a price-list row of accounts_dep.oper, which is identified by operation type,
 * kind and product. The product and the operation are chosen through the pickers Form3 and Form8;
 * their handlers fill read-only boxes and keep the ids in sel_i_id and sel_oper_vid. A new row
 * (Tag kNew) also needs a lowest price, and the row and its first norm are written in one
 * transaction. A change runs Oper_ed on the current row of DataModule6->Oper. Both paths refuse a
 * combination that another row already has, then refresh Oper and close.
 */
#include "reference/price_edit_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "db/sql_texts.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/number_text.h"
#include "reference/operation_types_window.h"
#include "reference/products_list_window.h"

TForm10* Form10 = nullptr;

namespace {

// Shared by the add and change paths of the duplicate check.
const QString kDuplicate = QStringLiteral("Операция с такими параметрами уже заведена!");

using platform::ShowError;

}  // namespace

TForm10::TForm10(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  CreateLayout();
}

TForm10::~TForm10() {
  if (Form10 == this) Form10 = nullptr;
}

void TForm10::CreateLayout() {
  auto* root = new QVBoxLayout(this);

  GroupBox1 = new QGroupBox(QStringLiteral("Цена операции"), this);
  auto* fields = new QGridLayout(GroupBox1);
  Edit1 = new QLineEdit(GroupBox1);
  // Read-only, so the text can come only from the picker and stays in step with the id kept beside
  // it.
  Edit1->setReadOnly(true);
  Edit1->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
  Edit2 = new QLineEdit(GroupBox1);
  Edit2->setReadOnly(true);
  Edit2->setFocusPolicy(Qt::ClickFocus);
  Button4 = new QPushButton(QStringLiteral("..."), GroupBox1);
  for (QPushButton* b : {Button3, Button4}) {
    // Not auto-default, so Enter in the window presses Записать rather than a "..." button.
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  connect(Button3, &QPushButton::clicked, this, platform::Guarded(this, &TForm10::Button3Click));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded(this, &TForm10::Button4Click));
  ComboBox1 = new QComboBox(GroupBox1);
  // The combo's index is what is stored as naimen, so the items must stay in the order of the
  // values 0 and 1.
  ComboBox1->addItems({sqltext::KindText(0), sqltext::KindText(1)});
  Label3 = new QLabel(QStringLiteral("min Цена"), GroupBox1);
  Edit3 = new QLineEdit(GroupBox1);
  platform::DecimalPointOnly(Edit3);
  Label3->setBuddy(Edit3);

  fields->addWidget(new QLabel(QStringLiteral("Марка изделия"), GroupBox1), 0, 0);
  fields->addWidget(Edit1, 0, 1);
  fields->addWidget(Button3, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("Операция"), GroupBox1), 1, 0);
  fields->addWidget(Edit2, 1, 1);
  fields->addWidget(Button4, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Вид"), GroupBox1), 2, 0);
  fields->addWidget(ComboBox1, 2, 1);
  fields->addWidget(Label3, 3, 0);
  fields->addWidget(Edit3, 3, 1);
  fields->setColumnStretch(1, 1);
  root->addWidget(GroupBox1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = platform::AddButton(buttons, this, QStringLiteral("Записать"), &TForm10::Button1Click, true);
  Button2 = platform::AddButton(buttons, this, QStringLiteral("Отмена"), &TForm10::Button2Click);
  root->addLayout(buttons);

  // The window takes the height of the fields it shows: the price row is there for a new
  // row only.
  root->setSizeConstraint(QLayout::SetFixedSize);
  Edit1->setMinimumWidth(300);

  setTabOrder(Button3, Button4);
  setTabOrder(Button4, ComboBox1);
  setTabOrder(ComboBox1, Edit3);
  setTabOrder(Edit3, Button1);
  setTabOrder(Button1, Button2);
}

void TForm10::ShowPriceField() {
  const bool newRow = Tag == kNew;
  Label3->setVisible(newRow);
  Edit3->setVisible(newRow);
  // activate recomputes the fixed size, so the window shrinks or grows as the price row is hidden
  // or shown.
  layout()->activate();
}

void TForm10::showEvent(QShowEvent* event) {
  // Done before the window appears, so its first frame already has the right height.
  ShowPriceField();
  TForm::showEvent(event);
}

void TForm10::reject() {
  // Esc and the close box cancel with mrCancel and write nothing.
  platform::RunGuarded([this] { Button2Click(); });
}

void TForm10::FormActivate() {
  ShowPriceField();
  Button3->setFocus();
}

void TForm10::Button3Click() {
  // Izdel is open only while the picker runs; Pick is modal, so it is closed after the choice is
  // made.
  DataModule6->Izdel->Open();
  Form3->Pick([this](const platform::TPickedRow& row) {
    Edit1->setText(row.Text.trimmed());
    sel_i_id = row.Id;
    // Returning true takes the pick, and the picker closes.
    return true;
  });
  DataModule6->Izdel->Close();
}

void TForm10::Button4Click() {
  DataModule6->Vid_oper->Open();
  Form8->Pick([this](const platform::TPickedRow& row) {
    Edit2->setText(row.Text.trimmed());
    sel_oper_vid = row.Id;
    return true;
  });
  DataModule6->Vid_oper->Close();
}

// Returns false after showing its own message. For example, "0,00" passes parsing and is then
// refused by the check for a value above zero.
bool TForm10::PriceForSql(QString* sqlNumber) {
  // Digits with at most one point or comma: the text is then a plain number literal.
  const QString text = Edit3->text().trimmed();
  double value = 0;
  if (!platform::ParseDecimal(text, &value)) {
    ShowError(QStringLiteral("Цена должна быть неотрицательным числом!"));
    return false;
  }
  // The first norm's price becomes the row's lowest price: a row priced at 0 would pay nothing.
  if (value <= 0) {
    ShowError(QStringLiteral("Цена должна быть больше 0!"));
    return false;
  }
  *sqlNumber = DataModule6->NormalizeDecimalPoint(text);
  return true;
}

void TForm10::Button1Click() {
  const bool newRow = Tag == kNew;
  if (Edit1->text().trimmed().isEmpty() || Edit2->text().trimmed().isEmpty() ||
      (newRow && Edit3->text().trimmed().isEmpty())) {
    ShowError(QStringLiteral("Все поля должны быть заполнены!"));
    return;
  }
  const QString vid = QString::number(sel_oper_vid);
  // currentIndex is −1 when nothing is selected; that case is stored as 0.
  const QString naimen = QString::number(qMax(0, ComboBox1->currentIndex()));
  const QString i_id = QString::number(sel_i_id);
  // For example, type 5, kind 1 and product 42 give "vid=5 and naimen=1 and i_id=42", used both by
  // the duplicate check and by the norm insert.
  const QString key = QStringLiteral("vid=%1 and naimen=%2 and i_id=%3").arg(vid, naimen, i_id);

  if (newRow) {
    QString price;
    if (!PriceForSql(&price)) return;
    // Checked before the transaction begins, so a duplicate never opens one.
    if (DataModule6->CheckExists(QStringLiteral("select count(ID) as cnt from accounts_dep.OPER where ") + key,
                                 kDuplicate))
      return;
    // The row and its first norm go together: a row without a norm would never be listed.
    platform::TTransaction unit;
    TADOCommand* ins = DataModule6->Oper_ins;
    ins->ParamByName(QStringLiteral("oper_vid"))->Value = sel_oper_vid;
    ins->ParamByName(QStringLiteral("naimen"))->Value = qMax(0, ComboBox1->currentIndex());
    ins->ParamByName(QStringLiteral("i_id"))->Value = sel_i_id;
    // The row's own price starts at 0; the first norm carries the price that was typed.
    ins->ParamByName(QStringLiteral("cena_new"))->Value = 0;
    ins->Execute();
    // The norm finds its new row by the same key. The duplicate check above is what makes that key
    // match exactly one row.
    DataModule6->SQL_exec->SetCommandText(
        QStringLiteral("insert into accounts_dep.norm(o_id, norma, price, prize) select id, 0, %1, 0 "
                       "from accounts_dep.oper where ")
            .arg(price) +
        key);
    DataModule6->SQL_exec->Execute();
    unit.Commit();
  } else {
    TADOQuery* oper = DataModule6->Oper;
    // Oper must still stand on the row being edited; its id is left out of the duplicate check.
    const qlonglong id = oper->FieldByName(QStringLiteral("id")).AsLargeInt();
    if (DataModule6->CheckExists(QStringLiteral("select count(*) as cnt from accounts_dep.OPER where ") + key +
                                     QStringLiteral(" and id<>") + QString::number(id),
                                 kDuplicate))
      return;
    // Re-keying leaves the row's norms and its own price as they are.
    TADOCommand* ed = DataModule6->Oper_ed;
    ed->ParamByName(QStringLiteral("oper_vid"))->Value = sel_oper_vid;
    ed->ParamByName(QStringLiteral("naimen"))->Value = qMax(0, ComboBox1->currentIndex());
    ed->ParamByName(QStringLiteral("i_id"))->Value = sel_i_id;
    ed->ParamByName(QStringLiteral("id"))->Value = id;
    ed->Execute();
  }
  // Oper is refreshed on both paths so the list shows the new or re-keyed row.
  DataModule6->Oper->Refresh();
  Close(platform::mrOk);
}

void TForm10::Button2Click() { Close(platform::mrCancel); }
