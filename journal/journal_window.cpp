/*
 * Serves as the program's main window: it shows the journal of positions for one date in one of
 * four shifts, the fourth being overtime. From here the user adds, changes, copies, deletes and
 * accepts positions, and the menus open the reference lists, timesheets, reports and change log.
 * OpenJournal reads the data module's four journal queries together for the date in DateT, and the
 * shift buttons only switch which query the grid shows and ShiftQuery returns. Add, change and
 * copy fill the position window Form11 and show it modally. Deletion and the double-click
 * acceptance write through journalrows and updtOK, then read the shift's query again. viewOnly_ is
 * shared with the grid's event filter, which blocks mouse input on the rows while it is set.
 */
#include "journal/journal_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "app/forms.h"
#include "app/login_window.h"
#include "db/journal_rows.h"
#include "db/reserved_ids.h"
#include "db/sql_texts.h"
#include "hours/day_list_window.h"
#include "journal/change_log_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "platform/app_seams.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/operation_types_window.h"
#include "reference/price_list_window.h"
#include "timesheet/group_timesheet_window.h"
#include "timesheet/month_close_window.h"
#include "timesheet/payroll_timesheet_window.h"
#include "reference/products_list_window.h"
#include "reference/workers_list_window.h"
#include "timesheet/piecework_timesheet_window.h"
#include "reports/summary_reports_window.h"
#include "timesheet/shift_timesheet_window.h"

using platform::TADOQuery;

TForm1* Form1 = nullptr;

namespace {

// Mouse presses and double clicks on the grid's rows are swallowed while it only shows
// the journal; the scroll bars lie outside the rows and keep working, and so does the wheel.
class ViewOnlyFilter : public QObject {
 public:
  // The filter keeps a pointer to the form's flag and reads it on every event, so SetViewOnly
  // takes effect without reinstalling anything. Both belong to the form, so the flag lives as long
  // as the filter.
  ViewOnlyFilter(QObject* parent, const bool* viewOnly) : QObject(parent), viewOnly_(viewOnly) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (*viewOnly_) {
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
          // Releases and moves are swallowed too, so dragging cannot select rows or move the
          // current one. Wheel events are not in the list and pass through.
          return true;
        default: break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const bool* viewOnly_;
};

// Qt numbers days from Monday = 1 to Sunday = 7, so 6 and 7 are Saturday and Sunday.
bool IsWeekend(const QDate& d) { return d.dayOfWeek() >= 6; }

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Табель"));
  // The newest build recorded (the table normally holds one row).
  ver = new TADOQuery(this, QStringLiteral("select d, t, delim from accounts_dep.ver order by d desc, t desc limit 1"));
  // Sets the ok mark of one journal row; DBGrid2DblClick uses it.
  updtOK = new platform::TADOCommand(this, sqltext::updtOK());
  CreateLayout();
  platform::SetMainWindow(this);

  // Creation: the data module and the connection named on the command line (or in the
  // settings when it names no server), then the login window, which is shown at once and
  // checks the build.
  try {
    DataModule6 = new TDataModule6();
    const QStringList args{platform::ParamStr(1), platform::ParamStr(2)};
    DataModule6->ADO_DB.Close();
    DataModule6->ADO_DB.SetSettings(ConnectionFromCommandLine(args, ConfiguredServer()));
    DataModule6->ADO_DB.Open();
    Form23 = new TForm23();
    if (ShowLoginAtCreation()) Form23->show();
  } catch (const std::exception&) {
    platform::MessageDlg(QStringLiteral("Подключение к БД отсутсвует!!!"), QStringLiteral("Ошибка!"),
                         platform::MsgIcon::Error, platform::mbOK);
    // An exception from creating the data module, opening the connection or creating the login
    // window ends the program.
    platform::Terminate();
    close();
  }
  // Without the data module, CurrentQuery stays null and the grid gets no columns or data.
  CurrentQuery = DataModule6 ? DataModule6->Smena1 : nullptr;
  if (DataModule6) ConfigureGrid();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 4, 6, 6);

  MainMenu1 = new QMenuBar(this);
  MenuReference = MainMenu1->addMenu(QStringLiteral("Справочники"));
  MenuTimesheet = MainMenu1->addMenu(QStringLiteral("Табель"));
  MenuReports = MainMenu1->addMenu(QStringLiteral("Отчеты"));
  MenuChanges = MainMenu1->addMenu(QStringLiteral("Изменения"));
  MenuExit = MainMenu1->addAction(QStringLiteral("Выход"));
  root->setMenuBar(MainMenu1);

  // The windows behind these items come with their own subsystems; until a window
  // exists its item stays disabled.
  MenuWorkers = MenuReference->addAction(QStringLiteral("Рабочие"));
  MenuProducts = MenuReference->addAction(QStringLiteral("Изделия"));
  MenuPrices = MenuReference->addAction(QStringLiteral("Цены"));
  MenuOperTypes = MenuReference->addAction(QStringLiteral("Операции"));
  MenuGroups = MenuReference->addAction(QStringLiteral("Ном. группы"));
  connect(MenuWorkers, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuWorkersClick));
  connect(MenuProducts, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuProductsClick));
  connect(MenuPrices, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuPricesClick));
  connect(MenuOperTypes, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuOperTypesClick));
  connect(MenuGroups, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuGroupsClick));
  connect(MenuTimesheet->addAction(QStringLiteral("Табель сделка")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form27->ShowMode(TForm27::kPiecework); }); });
  connect(MenuTimesheet->addAction(QStringLiteral("Табель по сменам")), &QAction::triggered, this,
          [this] { platform::RunGuarded([this] { Form19->ShowForDate(JournalDate()); }); });
  QMenu* maint = MenuTimesheet->addMenu(QStringLiteral("Табель хоз. работ"));
  connect(maint->addAction(QStringLiteral("По людям")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form27->ShowMode(TForm27::kMaintenance); }); });
  connect(maint->addAction(QStringLiteral("По номенклатуре")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form31->ShowMode(TForm31::kMaintenance); }); });
  QMenu* avg = MenuTimesheet->addMenu(QStringLiteral("Табель ср. сдельная"));
  connect(avg->addAction(QStringLiteral("По людям")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form27->ShowMode(TForm27::kAveragePiecework); }); });
  connect(avg->addAction(QStringLiteral("По номенклатуре")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form31->ShowMode(TForm31::kAveragePiecework); }); });
  connect(MenuTimesheet->addAction(QStringLiteral("Общий табель")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form27->ShowMode(TForm27::kGeneral); }); });
  connect(MenuTimesheet->addAction(QStringLiteral("Общий табель ЗП")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form30->ShowForToday(); }); });
  MenuTimesheet->addSeparator();
  MenuMonthClose = MenuTimesheet->addAction(QStringLiteral("Закрыть месяц…"));
  connect(MenuMonthClose, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuMonthCloseClick));
  // Every role may open the summary reports; the period starts as the previous month.
  connect(MenuReports->addAction(QStringLiteral("Сводные отчеты")), &QAction::triggered, this,
          [] { platform::RunGuarded([] { Form18->ShowForToday(QDate::currentDate()); }); });
  MenuChangeLog = MenuChanges->addAction(QStringLiteral("Журнал изменений…"));
  MenuHistory = MenuChanges->addAction(QStringLiteral("История позиции"));
  connect(MenuChangeLog, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuChangeLogClick));
  connect(MenuHistory, &QAction::triggered, this, platform::Guarded(this, &TForm1::MenuHistoryClick));
  // The "Выход" menu item does the same as the "Выход" button.
  connect(MenuExit, &QAction::triggered, this, platform::Guarded(this, &TForm1::Button4Click));

  auto* top = new QHBoxLayout();
  RadioButton1 = new QRadioButton(QStringLiteral("Смена №1"), this);
  RadioButton2 = new QRadioButton(QStringLiteral("Смена №2"), this);
  RadioButton3 = new QRadioButton(QStringLiteral("Смена №3"), this);
  RadioButton4 = new QRadioButton(QStringLiteral("Переработка"), this);
  RadioButton1->setChecked(true);
  // The buttons get shifts 1 to 4 in order, overtime being 4. Each lambda captures its own copy of
  // the number.
  int shift = 1;
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
    b->setAutoFillBackground(true);
    b->setMinimumWidth(110);
    top->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this, shift](bool on) {
      // Only the button being switched on acts. The one that auto-exclusivity switches off sends
      // false and is ignored, so ShiftClick runs once per change.
      if (on) platform::RunGuarded([this, shift] { ShiftClick(shift); });
    });
    ++shift;
  }
  top->addSpacing(16);
  CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
  CBox1->setAutoFillBackground(true);
  connect(CBox1, &QCheckBox::toggled, this, platform::Guarded(this, &TForm1::CBox1Click));
  top->addWidget(CBox1);
  top->addSpacing(16);
  DateT = new QDateEdit(QDate::currentDate(), this);
  platform::SetUpDateBox(DateT);
  DateT->setMinimumWidth(120);
  // The journal is re-read once per finished date: Enter, the calendar closed on another
  // day (mouse or keyboard), or a typed date left; never per keystroke.
  platform::OnDateFinished(DateT, [this](platform::DateFinish how) { DateTFinished(how); });
  top->addWidget(DateT);
  top->addStretch(1);
  root->addLayout(top);

  DBGrid2 = new platform::TDBGrid(this);
  DBGrid2->viewport()->installEventFilter(new ViewOnlyFilter(this, &viewOnly_));
  connect(DBGrid2, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm1::DBGrid2DblClick));
  // A right click makes the row under the mouse the current one and offers its history.
  PopupMenu2 = new QMenu(this);
  PopupMenu2->addAction(MenuHistory);
  PopupMenu2->addAction(MenuChangeLog);
  DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex row = DBGrid2->indexAt(p);
    // In view-only mode the current row is not moved, so the history item then refers to the
    // current row, not to the one clicked.
    if (row.isValid() && !viewOnly_) DBGrid2->setCurrentIndex(row);
    PopupMenu2->exec(DBGrid2->viewport()->mapToGlobal(p));
  });
  root->addWidget(DBGrid2, 1);

  auto* bottom = new QHBoxLayout();
  Button1 = platform::AddButton(bottom, this, QStringLiteral("Добавить"), &TForm1::Button1Click);
  Button2 = platform::AddButton(bottom, this, QStringLiteral("Изменить"), &TForm1::Button2Click);
  Button3 = platform::AddButton(bottom, this, QStringLiteral("Удалить"), &TForm1::Button3Click);
  bottom->addSpacing(16);
  Button6 = platform::AddButton(bottom, this, QStringLiteral("Покраска"), &TForm1::Button6Click);
  Button7 = platform::AddButton(bottom, this, QStringLiteral("Бригада"), &TForm1::Button7Click);
  bottom->addStretch(1);
  Button8 = platform::AddButton(bottom, this, QStringLiteral("Обновить"), &TForm1::Button8Click);
  Button5 = platform::AddButton(bottom, this, QStringLiteral("Ср.сд./хоз. работы"), &TForm1::Button5Click);
  Button4 = platform::AddButton(bottom, this, QStringLiteral("Выход"), &TForm1::Button4Click);
  root->addLayout(bottom);

  PopupMenu1 = new QMenu(this);
  Copy1 = PopupMenu1->addAction(QStringLiteral("Копия"));
  connect(Copy1, &QAction::triggered, this, platform::Guarded(this, &TForm1::Copy1Click));
  // "Копия" is reached by right-clicking the "Добавить" button.
  Button1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Button1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->exec(Button1->mapToGlobal(p)); });

  // RadioButton1 was checked before its connection was made, so ShiftClick has not run. This
  // paints the buttons for the current Shift and shows the day-off box unmarked.
  PaintShiftButtons();
  MarkDayOff(false);
  resize(1260, 660);
}

void TForm1::ConfigureGrid() {
  const Qt::Alignment center = Qt::AlignCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  DBGrid2->SetColumns({
      {"fio", QStringLiteral("Фамилия И.О."), 200},
      {"marka", QStringLiteral("Марка изделия"), 220},
      {"vid", QStringLiteral("Операция"), 190},
      {"nmn", QStringLiteral("Вид"), 130},
      {"color", QStringLiteral("Цвет"), 50, center},
      {"time", QStringLiteral("Часы"), 50, right},
      {"kol_vo", QStringLiteral("Кол-во"), 70, right},
      {"brak", QStringLiteral("Брак"), 50, right},
      {"summa", QStringLiteral("Итого (р.)"), 90, right, true, 2, 2},
      {"prize", QStringLiteral("Премия (%)"), 70, right, false},
      {"ok", QStringLiteral("OK"), 40, center},
      {"vvod", QStringLiteral("Заведен"), 85, center},
  });
  // Only the ok column is restyled: it turns bold, coloured by IsAccepted of that row's ok value,
  // read through the dataset the grid shows at the time.
  DBGrid2->SetOnDrawColumnCell([this](const QString& field, int recNo, platform::TCellStyle& style) {
    if (field != QLatin1String("ok") || !DBGrid2->DataSet()) return;
    const bool accepted = IsAccepted(DBGrid2->DataSet()->FieldAt(recNo, QStringLiteral("ok")).AsString());
    style.bold = true;
    style.foreground = accepted ? AcceptedColor() : RejectedColor();
  });
  DBGrid2->SetDataSet(DataModule6->Smena1);
}

bool TForm1::IsAccepted(const QString& ok) {
  // Only "ok" and "да" count as accepted; any other value, empty included, is not.
  return ok == QLatin1String("ok") || ok == QStringLiteral("да");
}

QDate TForm1::JournalDate() const { return DateT->date(); }

void TForm1::RefreshJournal() { ShiftQuery()->Refresh(); }

TADOQuery* TForm1::ShiftQuery() const { return DataModule6->JournalQuery(Shift); }

void TForm1::OpenJournal() {
  // All four shifts are read for the date, so switching shifts needs no reading. readDate_ records
  // the date they were read for, and DateTFinished compares against it.
  for (int s = 1; s <= 4; ++s) {
    TADOQuery* q = DataModule6->JournalQuery(s);
    q->Close();
    q->ParamByName(QStringLiteral("data"))->Value = JournalDate();
    q->Open();
  }
  readDate_ = JournalDate();
}

void TForm1::FormActivate() {
  // The date goes back to today. The day-off box is checked on a weekend but never unchecked here,
  // and every shift query is unfiltered before being read.
  DateT->setDate(QDate::currentDate());
  if (IsWeekend(QDate::currentDate())) CBox1->setChecked(true);
  for (int s = 1; s <= 4; ++s) {
    DataModule6->JournalQuery(s)->Close();
    DataModule6->JournalQuery(s)->SetFiltered(false);
  }
  OpenJournal();
}

void TForm1::DateTCloseUp() {
  ReReadDate();
  DBGrid2->setFocus();
}

void TForm1::ReReadDate() {
  platform::TBusyCursor busy;
  OpenJournal();
  // Unlike FormActivate, this follows the date both ways: a Saturday checks the box and a Monday
  // unchecks it.
  CBox1->setChecked(IsWeekend(JournalDate()));
}

void TForm1::DateTFinished(platform::DateFinish how) {
  const bool changed = JournalDate() != readDate_;
  // Enter reads again even when the date is unchanged. The calendar and a typed date read only on
  // a change: with readDate_ on the 5th, closing the calendar on the 5th does nothing, while
  // closing it on the 6th reads and focuses the grid.
  if (how == platform::DateFinish::Enter || (how == platform::DateFinish::Calendar && changed))
    DateTCloseUp();
  else if (changed)
    ReReadDate();  // a typed date left for another control keeps the focus where the user put it
}

void TForm1::SetViewOnly(bool viewOnly) {
  viewOnly_ = viewOnly;
  // The grid stays enabled so its scroll bars and wheel keep working. NoFocus keeps the keyboard
  // off it, while the filter blocks the mouse on its rows.
  DBGrid2->setEnabled(true);
  DBGrid2->setFocusPolicy(viewOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void TForm1::ShiftClick(int shift) {
  Shift = shift;
  // Without the data module, the grid gets no dataset.
  DBGrid2->SetDataSet(DataModule6 ? DataModule6->JournalQuery(shift) : nullptr);
  PaintShiftButtons();
}

void TForm1::PaintShiftButtons() {
  const QRadioButton* chosen[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
  for (int i = 0; i < 4; ++i) {
    QRadioButton* b = const_cast<QRadioButton*>(chosen[i]);
    // Only the button whose number equals Shift shows bold white on green; if Shift is outside 1
    // to 4, none does.
    const bool on = Shift == i + 1;
    // The style sheet first: taking a style sheet away gives the widget back the palette it
    // had when the sheet was set (the green and white one), so the palette comes after it.
    // The style sheet paints the fill on every platform style; the palette tells the colour.
    b->setStyleSheet(on ? QStringLiteral("QRadioButton { background-color: rgb(0,128,0); color: white; }")
                        : QString());
    // Starting from the form's palette returns a switched-off button to the ordinary colours.
    QPalette pal = palette();
    if (on) {
      pal.setColor(QPalette::Window, AcceptedColor());
      pal.setColor(QPalette::WindowText, Qt::white);
    }
    b->setPalette(pal);
    QFont f = font();
    f.setBold(on);
    b->setFont(f);
  }
}

void TForm1::CBox1Click() { MarkDayOff(CBox1->isChecked()); }

void TForm1::MarkDayOff(bool dayOff) {
  // The style sheet before the palette, as for the shift buttons.
  CBox1->setStyleSheet(dayOff ? QStringLiteral("QCheckBox { background-color: rgb(255,0,0); }") : QString());
  QPalette pal = palette();
  // The marked box takes RejectedColor as its fill; the unmarked box takes the form's palette
  // back.
  if (dayOff) pal.setColor(QPalette::Window, RejectedColor());
  CBox1->setPalette(pal);
  QFont f = font();
  f.setBold(dayOff);
  CBox1->setFont(f);
}

void TForm1::Button8Click() {
  platform::TBusyCursor busy;
  // The shift queries are closed, then reopened with the parameters OpenJournal last set, so the
  // same date is read again and readDate_ stays as it is.
  for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->Close();
  for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->Open();
}

void TForm1::DBGrid2DblClick() {
  if (viewOnly_) return;
  // The foreman role cannot change acceptance, and neither can anyone while the journal is
  // view-only.
  if (JobRole == Role::Foreman) return;
  CurrentQuery = ShiftQuery();
  if (CurrentQuery->IsEmpty()) return;
  const QString ok = CurrentQuery->FieldByName(QStringLiteral("ok")).AsString();
  // A toggle that matches IsAccepted: an accepted row ("ok" or "да") becomes "no", and any other
  // value, empty included, becomes "ok".
  updtOK->ParamByName(QStringLiteral("ok"))->Value =
      (ok != QStringLiteral("да") && ok != QLatin1String("ok")) ? QStringLiteral("ok") : QStringLiteral("no");
  updtOK->ParamByName(QStringLiteral("id"))->Value = CurrentQuery->FieldByName(QStringLiteral("id")).AsLargeInt();
  // When no row is updated, the row is treated as gone. The list is refreshed first so that the
  // grid shows its present state under the message.
  const bool marked = updtOK->Execute() > 0;
  CurrentQuery->Refresh();
  if (!marked) platform::ShowError(journalrows::OutcomeText(journalrows::Outcome::Gone));
}

void TForm1::Button1Click() {
  CurrentQuery = ShiftQuery();
  Form11->DTimeP->setDate(JournalDate());
  for (QLineEdit* e : {Form11->Edit1, Form11->Edit2, Form11->Edit3, Form11->Edit5}) e->clear();
  // The price displays of the previous position would otherwise stay on show.
  for (QLineEdit* e : {Form11->Edit7, Form11->Edit8, Form11->Edit9}) e->clear();
  Form11->Edit4->setText(QStringLiteral("0"));
  Form11->Edit6->setText(QStringLiteral("0"));
  Form11->person->Close();
  Form11->setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));
  // kNew, with pos_id 0 and no ChangedId or ChangedVersion, makes Form11 save a new row rather
  // than change one.
  Form11->Tag = TForm11::kNew;
  Form11->pos_id = 0;
  Form11->Shift = Shift;
  // The day-off mark comes from the journal's checkbox, not from the date.
  Form11->DayOff = CBox1->isChecked();
  Form11->ChangedId = 0;
  Form11->ChangedVersion.clear();
  Form11->ShowModal();
}

void TForm1::Button2Click() {
  CurrentQuery = ShiftQuery();
  // The record number is saved now and set again after Form11 closes. It is the same number, which
  // may not be the same row if the list has changed.
  const int recNo = CurrentQuery->RecNo();
  if (CurrentQuery->IsEmpty()) return;
  const auto field = [this](const char* name) { return CurrentQuery->FieldByName(QLatin1String(name)); };
  const int o_id = field("o_id").AsInteger();
  // Rows whose operation is one of the two reserved ids are not opened in the position window.
  if (o_id == reserved::kAuxiliary || o_id == reserved::kPainting) return;

  Form11->setWindowTitle(QStringLiteral("Изменение данных о позиции (11)"));
  // Keeps kCopy when Copy1Click has set it.
  if (Form11->Tag != TForm11::kCopy) Form11->Tag = TForm11::kChange;
  Form11->Shift = Shift;
  Form11->DayOff = CBox1->isChecked();
  // The row as the journal read it: a change is written only over that version of it.
  Form11->ChangedId = field("id").AsLargeInt();
  Form11->ChangedVersion = field("row_ver").AsString();
  // No position has been saved in this showing of the window yet: no list of auxiliary workers.
  Form11->pos_id = 0;
  Form11->pos_cena = field("cena").AsFloat();
  Form11->Edit7->setText(TForm11::DisplayNumber(Form11->pos_cena));
  // The sum shown is quantity times price: 12 × 3.5 gives 42.
  Form11->Edit9->setText(TForm11::DisplayNumber(field("kol_vo").AsFloat() * Form11->pos_cena));
  Form11->Edit8->clear();
  Form11->DTimeP->setDate(field("data").AsDate());
  Form11->Edit1->setText(field("fio").AsString().trimmed());
  const QString vid = field("vid").AsString().trimmed();
  // Built as mark, operation and kind, joined by "; ".
  Form11->Edit2->setText(field("marka").AsString().trimmed() + QStringLiteral("; ") + vid + QStringLiteral("; ") +
                         sqltext::KindText(field("naimen").AsInteger()));
  Form11->Edit3->setText(field("kol_vo").AsString().trimmed());
  Form11->Edit4->setText(field("brak").AsString().trimmed());
  Form11->pos_w_id = field("w_id").AsLargeInt();
  Form11->pos_i_id = field("i_id").AsLargeInt();
  Form11->pos_o_id = o_id;
  // The hours are shown as a whole number.
  Form11->Edit6->setText(QString::number(field("time").AsInteger()));
  // The price list stays closed: its base price is shown once an operation is chosen.
  DataModule6->Oper->Close();
  Form11->SetUpColour(vid);
  // Only painting positions carry a colour.
  if (TForm11::IsPainting(vid)) Form11->Edit5->setText(field("color").AsString().trimmed());
  Form11->ShowModal();
  CurrentQuery->SetRecNo(recNo);
}

void TForm1::Copy1Click() {
  Form11->Tag = TForm11::kCopy;
  Button2Click();
  // Tag goes back to 0 even when Button2Click returned early without showing the window.
  Form11->Tag = 0;
}

void TForm1::Button3Click() {
  TADOQuery* q = ShiftQuery();
  // Nothing happens without a current row that has an id.
  if (!q->Active() || q->IsEmpty() || q->FieldByName(QStringLiteral("id")).IsNull()) return;
  const int answer = platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                                          platform::MsgIcon::Question, platform::mbYes | platform::mbNo);
  if (answer != platform::mrYes) {
    // The list is read again even when the user declines the deletion.
    q->Requery();
    return;
  }
  // The row goes together with its hours in the grid day of its own worker, shift and date,
  // provided it is still the row the journal shows.
  const journalrows::Outcome outcome = journalrows::DeletePosition(q->FieldByName(QStringLiteral("id")).AsLargeInt(),
                                                                   q->FieldByName(QStringLiteral("row_ver")).AsString());
  // The list is read again before any message, so that the grid shows the present state.
  q->Requery();
  if (outcome != journalrows::Outcome::Done) platform::ShowError(journalrows::OutcomeText(outcome));
}

void TForm1::Button4Click() { Close(platform::mrCancel); }

void TForm1::Button5Click() {
  // The day list opens on the journal's date with the journal's day-off mark, so that its
  // entries are priced as the journal's positions of that day.
  Form25->DTPcker1->setDate(JournalDate());
  Form25->CBox1->setChecked(CBox1->isChecked());
  Form25->ShowModal();
}

void TForm1::Button6Click() {
  // The painting operator uses the painting coefficient and counts painting output only; the
  // brigade worker below counts all output.
  ShowDistribution(QStringLiteral("Оператор покраски"), TForm33::kPaintingCoef, true);
}

void TForm1::Button7Click() {
  ShowDistribution(QStringLiteral("Подсобный рабочий"), TForm33::kBrigadeCoef, false);
}

void TForm1::ShowDistribution(const QString& caption, double coef, bool paintingOnly) {
  Form33->setWindowTitle(caption);
  Form33->Coef = coef;
  // A painting operator's pay rests on painting output only; a brigade worker's on all.
  Form134->painting->SetFilter(paintingOnly ? TForm134::PaintingFilter() : QString());
  Form134->painting->SetFiltered(paintingOnly);
  Form33->painting_temp->Close();
  Form33->painting_temp_sum->Close();
  // The distribution window starts afresh each time: no payee, Edit2 "8", and both labels "0".
  Form33->painting_temp->ParamByName(QStringLiteral("p_id"))->Value = 0;
  Form33->PayeeId = 0;
  Form33->Edit1->clear();
  Form33->Edit2->setText(QStringLiteral("8"));
  Form33->Label5->setText(QStringLiteral("0"));
  Form33->Label7->setText(QStringLiteral("0"));
  Form33->Shift = Shift;
  Form33->WorkDate = JournalDate();
  Form33->ShowModal();
  // The saved pay shows in the journal of the shift.
  ShiftQuery()->Refresh();
}

void TForm1::BrowseReference(platform::TForm* list, QPushButton* editButton, QPushButton* addButton,
                             QPushButton* deleteButton, TADOQuery* query) {
  list->Tag = 0;  // the browse mode of every list
  query->Open();
  editButton->setText(QStringLiteral("Изменить"));
  editButton->setDefault(false);
  addButton->setVisible(true);
  deleteButton->setVisible(true);
  list->ShowModal();
  // The reference query is open only while its list is on show.
  query->Close();
}

void TForm1::MenuWorkersClick() {
  BrowseReference(Form5, Form5->Button2, Form5->Button1, Form5->Button3, DataModule6->Workers);
}

void TForm1::MenuProductsClick() {
  BrowseReference(Form3, Form3->Button2, Form3->Button1, Form3->Button3, DataModule6->Izdel);
}

void TForm1::MenuPricesClick() {
  BrowseReference(Form4, Form4->Button2, Form4->Button1, Form4->Button3, DataModule6->Oper);
}

void TForm1::MenuOperTypesClick() {
  // Without the filter, the operation types list shows every type.
  DataModule6->Vid_oper->SetFiltered(false);
  BrowseReference(Form8, Form8->Button2, Form8->Button1, Form8->Button3, DataModule6->Vid_oper);
}

void TForm1::MenuGroupsClick() {
  // Form26's buttons are in a different order: Button3 changes, Button2 adds and Button1 deletes.
  BrowseReference(Form26, Form26->Button3, Form26->Button2, Form26->Button1, Form26->item);
}

void TForm1::MenuChangeLogClick() { Form36->ShowForToday(QDate::currentDate()); }

void TForm1::MenuMonthCloseClick() { Form37->ShowModal(); }

void TForm1::MenuHistoryClick() {
  TADOQuery* q = ShiftQuery();
  if (!q->Active() || q->IsEmpty()) return;
  const auto field = [q](const char* name) { return q->FieldByName(QLatin1String(name)); };
  // Shift 4 is named "переработка" and the others "смена N". Name, mark, operation, date and shift
  // are joined by ", " for the caption.
  const QString shift = Shift == 4 ? QStringLiteral("переработка") : QStringLiteral("смена %1").arg(Shift);
  const QString position = QStringList{field("fio").AsString().trimmed(), field("marka").AsString().trimmed(),
                                       field("vid").AsString().trimmed(), field("data").AsString(), shift}
                               .join(QStringLiteral(", "));
  Form36->ShowHistory(field("id").AsLargeInt(), position);
}
