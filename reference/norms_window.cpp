/*
 * Edits the norms of one price-list row in an editable grid bound to the query norm, which writes
 * back to accounts_dep.norm by id. OpenNorms must run before the window is shown: it drops edits
 * still pending, remembers o_id and reopens norm for that row. A norm typed on the new-row line
 * gets o_id just before it is posted, since the grid has no column for it. Saving posts pending
 * edits, refreshes DataModule6->Oper when it is open and closes; Esc and the close box take the
 * same path through reject.
 */
#include "reference/norms_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"

using platform::TColumn;

TForm22* Form22 = nullptr;

TForm22::TForm22(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Норматив"));
  // Only the norms of the row being edited are read; id breaks ties so that the rows keep
  // their order when they are read again after a write.
  norm = new platform::TADOQuery(
      this, QStringLiteral("select id, o_id, norma, price, prize from accounts_dep.norm where o_id=:o_id "
                           "order by norma, id"));
  // Edits made in the grid are written to this table, with rows matched by id.
  norm->SetUpdateTable(QStringLiteral("accounts_dep.norm"), QStringLiteral("id"));
  CreateLayout();
}

TForm22::~TForm22() {
  if (Form22 == this) Form22 = nullptr;
}

void TForm22::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid1 = new platform::TDBEditGrid(this);
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  DBGrid1->SetColumns({
      {.field = "norma", .title = QStringLiteral("Норматив"), .width = 100, .alignment = right,
       .invalidText = QStringLiteral("Норматив должен быть целым неотрицательным числом!")},
      // A new norm needs its price: without one it would become the row's lowest price at 0.
      {.field = "price", .title = QStringLiteral("Цена"), .width = 100, .alignment = right, .minDecimals = 2,
       .maxDecimals = 3, .kind = TColumn::Kind::Decimal,
       .invalidText = QStringLiteral("Цена должна быть неотрицательным числом (с точкой или запятой)!"),
       .requiredForNew = true, .missingText = QStringLiteral("У нового норматива должна быть указана цена!")},
      {.field = "prize", .title = QStringLiteral("Премия, %"), .width = 100, .alignment = right,
       .invalidText = QStringLiteral("Премия должна быть целым неотрицательным числом процентов!")},
  });
  DBGrid1->SetDataSet(norm, QStringLiteral("id"));
  // The two hooks work as a pair: OnEditStart records whether the edit began on the new-row line,
  // and OnBeforePost uses that to set o_id only on new norms. The flag is cleared after each post
  // so that a later edit of an existing norm leaves its o_id alone.
  DBGrid1->OnEditStart = [this](bool isNew) { norm_is_new = isNew; };
  DBGrid1->OnBeforePost = [this](bool) {
    if (norm_is_new) norm->SetFieldValue(QStringLiteral("o_id"), o_id_);
    norm_is_new = false;
  };
  root->addWidget(DBGrid1, 1);

  auto* bar = new QHBoxLayout();
  Button2 = platform::AddButton(bar, this, QStringLiteral("Удалить"), &TForm22::Button2Click);
  bar->addStretch(1);
  Button1 = platform::AddButton(bar, this, QStringLiteral("Сохранить"), &TForm22::Button1Click, true);
  root->addLayout(bar);

  resize(380, 300);
}


// Closing never discards edits. If Post fails, Button1Click returns before Close and the window
// stays open.
void TForm22::reject() {
  platform::RunGuarded([this] { Button1Click(); });
}

void TForm22::OpenNorms(qlonglong o_id) {
  // Pending edits are dropped before the query is reopened, so nothing typed for the previous row
  // can be posted into the new one.
  DBGrid1->CancelPending();
  norm_is_new = false;
  norm->Close();
  o_id_ = o_id;
  norm->ParamByName(QStringLiteral("o_id"))->Value = o_id;
  norm->Open();
}

void TForm22::FormActivate() { DBGrid1->setFocus(); }

void TForm22::Button1Click() {
  if (!DBGrid1->Post()) return;
  // Refreshed only when open; a closed query has nothing to show.
  if (DataModule6->Oper->Active()) DataModule6->Oper->Refresh();
  Close(platform::mrOk);
}

void TForm22::Button2Click() {
  const int row = DBGrid1->CurrentRow();
  // A negative row means no current row.
  if (row < 0 || DBGrid1->IsNewRow(row)) {
    // On the line for a new norm: what was typed there is dropped.
    DBGrid1->CancelPending();
    norm_is_new = false;
    return;
  }
  // The id is read before Post, because posting may reorder the rows (order by norma, id); Locate
  // then finds the same norm again. Record numbers start at 1, grid rows at 0, hence row + 1.
  const QVariant id = norm->FieldAt(row + 1, QStringLiteral("id")).Value();
  if (!DBGrid1->Post()) return;
  if (!norm->Locate(QStringLiteral("id"), id)) return;
  // The count is taken after the post, so a norm just typed counts toward the one that must stay.
  if (norm->RecordCount() <= 1) {
    platform::MessageDlg(QStringLiteral("Последний норматив операции удалить нельзя!"), QStringLiteral("Удаление"),
                         platform::MsgIcon::Error, platform::mbOK);
    return;
  }
  if (platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  norm->Delete();
  norm->Refresh(true);
}
