/*
 * Shows the change log of pay data in one grid, as either the changes of a chosen period or every
 * change of one journal position. The period list is narrowed by worker, work date and kind. Each
 * form of the list has its own query, and Tag decides which one is shown, read, exported and
 * echoed in the memos. ShowForToday and ShowHistory set Tag, point the grid at the matching query
 * and call Button1Click before showing the window modally. Whenever either query moves or is read
 * again, the two memos refill with the before and after values of the current line. The Excel
 * button copies the shown list into a shared workbook, with the grid's column titles and cell
 * texts.
 */
#include "journal/change_log_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/change_log_sql.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "reference/workers_list_window.h"
#include "reports/excel_export.h"

using platform::TADOQuery;

TForm36* Form36 = nullptr;

namespace {

const QString kCaption = QStringLiteral("Журнал изменений (36)");

}  // namespace

TForm36::TForm36(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(kCaption);
  // Both queries belong to the window, and only Button1Click opens them, each with its own
  // parameters.
  changes = new TADOQuery(this, changelog::ListStatement());
  history = new TADOQuery(this, changelog::HistoryStatement());
  CreateLayout();
  // The values of the current line follow the cursor and each reading of the list.
  for (TADOQuery* q : {changes, history}) {
    connect(q, &TADOQuery::recNoChanged, this, &TForm36::ShowCurrentValues);
    connect(q, &TADOQuery::layoutReset, this, &TForm36::ShowCurrentValues);
  }
}

// Form36 is reset only when it points at this instance, so a pointer to any other instance is left
// as it is.
TForm36::~TForm36() {
  if (Form36 == this) Form36 = nullptr;
}

void TForm36::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  GroupBox1 = new QGroupBox(QStringLiteral("Отбор"), this);
  auto* g = new QGridLayout(GroupBox1);
  // The last week until the window sets its period: the history, which has none, shows these
  // (disabled) rather than a date nobody chose.
  DTPicker1 = new QDateEdit(QDate::currentDate().addDays(-6), GroupBox1);
  DTPicker2 = new QDateEdit(QDate::currentDate(), GroupBox1);
  // The work date only narrows the list while CheckBox1 is checked, which is why its editor starts
  // disabled below.
  DTPicker3 = new QDateEdit(QDate::currentDate(), GroupBox1);
  for (QDateEdit* d : {DTPicker1, DTPicker2, DTPicker3}) {
    platform::SetUpDateBox(d);
    d->setMinimumWidth(115);
  }
  ComboBox1 = new QComboBox(GroupBox1);
  // "Все" carries a null item data, so Button1Click sends a null kind parameter for it; each other
  // item sends its kind's key.
  ComboBox1->addItem(QStringLiteral("Все"), QVariant());
  for (const changelog::Kind& k : changelog::Kinds()) ComboBox1->addItem(k.choice, k.key);
  Edit1 = new QLineEdit(GroupBox1);
  // The name is for display only: Button1Click narrows by WorkerId, and that changes only through
  // the "..." and "×" buttons.
  Edit1->setReadOnly(true);
  Edit1->setFocusPolicy(Qt::ClickFocus);
  Edit1->setPlaceholderText(QStringLiteral("все работники"));
  Edit1->setMinimumWidth(240);
  Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
  Button4 = new QPushButton(QStringLiteral("×"), GroupBox1);
  Button4->setToolTip(QStringLiteral("Все работники"));
  for (QPushButton* b : {Button3, Button4}) {
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  connect(Button3, &QPushButton::clicked, this, platform::Guarded(this, &TForm36::Button3Click));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded(this, &TForm36::Button4Click));
  CheckBox1 = new QCheckBox(QStringLiteral("Дата работы"), GroupBox1);
  connect(CheckBox1, &QCheckBox::toggled, this, platform::Guarded(this, &TForm36::CheckBox1Click));
  DTPicker3->setEnabled(false);

  auto label = [this](const QString& text) { return new QLabel(text, GroupBox1); };
  g->addWidget(label(QStringLiteral("Период с")), 0, 0);
  g->addWidget(DTPicker1, 0, 1);
  g->addWidget(label(QStringLiteral("по")), 0, 2, Qt::AlignRight);
  g->addWidget(DTPicker2, 0, 3);
  g->addWidget(label(QStringLiteral("Данные")), 0, 5, Qt::AlignRight);
  g->addWidget(ComboBox1, 0, 6);
  g->addWidget(label(QStringLiteral("Работник")), 1, 0);
  auto* worker = new QHBoxLayout();
  worker->addWidget(Edit1, 1);
  worker->addWidget(Button3);
  worker->addWidget(Button4);
  g->addLayout(worker, 1, 1, 1, 3);
  g->addWidget(CheckBox1, 1, 5, Qt::AlignRight);
  g->addWidget(DTPicker3, 1, 6, Qt::AlignLeft);
  g->setColumnMinimumWidth(4, 24);
  g->setColumnStretch(7, 1);
  // Outside the group: the history, which has no narrowings, is read again with it too.
  Button1 = new QPushButton(QStringLiteral("Показать"), this);
  Button1->setAutoDefault(false);
  Button1->setDefault(true);
  Button1->setMinimumWidth(110);
  connect(Button1, &QPushButton::clicked, this, platform::Guarded(this, &TForm36::Button1Click));
  auto* top = new QHBoxLayout();
  top->addWidget(GroupBox1, 1);
  top->addWidget(Button1, 0, Qt::AlignBottom);
  root->addLayout(top);

  const Qt::Alignment center = Qt::AlignCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"changed_at", QStringLiteral("Время"), 140, center},
      {"login", QStringLiteral("Пользователь"), 105},
      {"workstation", QStringLiteral("Рабочее место"), 130},
      {"kind_text", QStringLiteral("Данные"), 125},
      {"action_text", QStringLiteral("Действие"), 90},
      {"row_id", QStringLiteral("Запись"), 60, right},
      {"fio", QStringLiteral("Работник"), 150},
      {"work_date", QStringLiteral("Дата работы"), 95, center},
      {"was", QStringLiteral("Было"), 210},
      {"became", QStringLiteral("Стало"), 210},
  });
  DBGrid1->SetDataSet(changes);
  root->addWidget(DBGrid1, 1);

  auto* values = new QHBoxLayout();
  Memo1 = new QPlainTextEdit(this);
  Memo2 = new QPlainTextEdit(this);
  for (QPlainTextEdit* m : {Memo1, Memo2}) {
    m->setReadOnly(true);
    // Four text lines plus 12 pixels for the frame and margins.
    m->setFixedHeight(4 * fontMetrics().lineSpacing() + 12);
  }
  values->addWidget(new QLabel(QStringLiteral("Было:"), this), 0, Qt::AlignTop);
  values->addWidget(Memo1, 1);
  values->addSpacing(8);
  values->addWidget(new QLabel(QStringLiteral("Стало:"), this), 0, Qt::AlignTop);
  values->addWidget(Memo2, 1);
  root->addLayout(values);

  auto* bar = new QHBoxLayout();
  Button2 = platform::AddButton(bar, this, QStringLiteral("Excel"), &TForm36::Button2Click);
  Button2->setMinimumWidth(130);  // room for "Excel (k из N)"
  bar->addStretch(1);
  Button5 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm36::Button5Click);
  root->addLayout(bar);

  resize(1380, 640);
}

QDate TForm36::FromDate() const { return DTPicker1->date(); }
QDate TForm36::ToDate() const { return DTPicker2->date(); }

void TForm36::SetPeriod(const QDate& from, const QDate& to) {
  DTPicker1->setDate(from);
  DTPicker2->setDate(to);
}

// Shown() drives reading, export and the memos, so Tag must be set before any of them runs.
TADOQuery* TForm36::Shown() const { return Tag == kHistory ? history : changes; }

int TForm36::ShowForToday(const QDate& today) {
  // Tag is set before Button1Click so that the period list is read. The caption is restored
  // because ShowHistory replaces it with the position's name.
  Tag = kPeriod;
  setWindowTitle(kCaption);
  GroupBox1->setEnabled(true);
  history->Close();
  DBGrid1->SetDataSet(changes);
  // Seven days, both ends included: today the 10th gives the 4th to the 10th.
  SetPeriod(today.addDays(-6), today);
  Button1Click();
  return ShowModal();
}

int TForm36::ShowHistory(qlonglong positionId, const QString& position) {
  Tag = kHistory;
  historyId_ = positionId;
  setWindowTitle(QStringLiteral("История позиции № %1: %2 (36)").arg(QString::number(positionId), position));
  // The narrowings are those of a period; the history has none.
  GroupBox1->setEnabled(false);
  // With the period list closed, Shown() and the memos deal only with the history.
  changes->Close();
  DBGrid1->SetDataSet(history);
  Button1Click();
  const int result = ShowModal();
  // The next showing from the menu starts as the list of a period.
  Tag = kPeriod;
  return result;
}

void TForm36::Button1Click() {
  platform::TBusyCursor busy;
  // The history ignores the period, worker, work date and kind; it is read only by the position
  // kind and the position's id.
  if (Tag == kHistory) {
    history->Close();
    history->ParamByName(QStringLiteral("kind"))->Value = QString::fromLatin1(changelog::kPosition);
    history->ParamByName(QStringLiteral("row_id"))->Value = historyId_;
    history->Open();
    return;
  }
  // The list is not read again, so it keeps whatever it showed before.
  if (FromDate() > ToDate()) {
    platform::ShowError(QStringLiteral("Начало периода позже его конца!"));
    return;
  }
  changes->Close();
  changes->ParamByName(QStringLiteral("date_from"))->Value = FromDate();
  changes->ParamByName(QStringLiteral("date_to"))->Value = ToDate();
  // Any WorkerId of 0 or below is sent as null.
  changes->ParamByName(QStringLiteral("w_id"))->Value = WorkerId > 0 ? QVariant(WorkerId) : QVariant();
  changes->ParamByName(QStringLiteral("work_date"))->Value =
      CheckBox1->isChecked() ? QVariant(DTPicker3->date()) : QVariant();
  changes->ParamByName(QStringLiteral("kind"))->Value = ComboBox1->currentData();
  changes->Open();
}

void TForm36::Button2Click() {
  TADOQuery* q = Shown();
  // A list that was never read is not exported.
  if (!q->Active()) return;
  TExcelExport& excel = SharedExcelExport();
  platform::TExportProgress progress(Button2);
  // A result of -1 ends the export before any cell is written.
  if (excel.OpenWorkbook(QString()) == -1) return;
  const QVector<platform::TColumn>& columns = DBGrid1->Columns();
  // Row 1 holds the titles, one column per grid column, in the grid's order.
  for (int c = 0; c < columns.size(); ++c) excel.WriteCell(1, c + 1, 1, columns[c].title, true, true, true);
  const int total = q->RecordCount();
  for (int r = 0; r < total; ++r) {
    for (int c = 0; c < columns.size(); ++c) {
      // The record's id is a number; every other cell stays the text the list shows.
      const bool asText = columns[c].field != QLatin1String("row_id");
      // Record r goes to row r + 2, so the first record lands in row 2 right under the titles.
      excel.WriteCell(1, c + 1, r + 2, DBGrid1->CellText(r, columns[c].field), asText, true, false);
    }
    // Progress advances once per written record, up to total.
    progress.Step(r + 1, total);
  }
  excel.SetVisible(true);
}

void TForm36::Button3Click() {
  // Edit1 and WorkerId are handed to the workers list's picker; Button1Click reads only WorkerId.
  Form5->PickInto(TForm5::kChangeLogWorker, Edit1, &WorkerId);
}

void TForm36::Button4Click() {
  // With WorkerId at 0, the next reading sends a null worker.
  WorkerId = 0;
  Edit1->clear();
}

void TForm36::CheckBox1Click() { DTPicker3->setEnabled(CheckBox1->isChecked()); }

void TForm36::Button5Click() { Close(platform::mrCancel); }

void TForm36::reject() {
  // Runs inside platform::RunGuarded, as the Guarded button connections do.
  platform::RunGuarded([this] { Button5Click(); });
}

void TForm36::ShowCurrentValues() {
  TADOQuery* q = Shown();
  // With no current record, or an unread or empty list, both memos are cleared.
  const bool any = q->Active() && !q->IsEmpty() && q->RecNo() > 0;
  // One field a line: the list separates them with "; ".
  const auto lines = [&](const char* field) {
    return any ? q->FieldByName(QLatin1String(field)).AsString().replace(QStringLiteral("; "), QStringLiteral("\n"))
               : QString();
  };
  Memo1->setPlainText(lines("was"));
  Memo2->setPlainText(lines("became"));
}
