#include "app/login_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "journal/journal_window.h"
#include "reports/summary_reports_window.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/sql_quote.h"

TForm23* Form23 = nullptr;

QString TrimPassword(const QString& text) {
  int b = 0;
  int e = text.size();
  while (b < e && text[b].unicode() <= 0x20) ++b;
  while (e > b && text[e - 1].unicode() <= 0x20) --e;
  return text.mid(b, e - b);
}


BuildVerdict CompareBuild(int buildDate, int buildTime, int recordedDate, int recordedTime) {
  if (recordedDate < buildDate || (recordedDate == buildDate && recordedTime < buildTime)) return BuildVerdict::Newer;
  if (buildDate < recordedDate || (buildDate == recordedDate && buildTime < recordedTime)) return BuildVerdict::Older;
  return BuildVerdict::Same;
}

TForm23::TForm23(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Авторизация"));
  setAttribute(Qt::WA_QuitOnClose, true);
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("Пароль:"), this));
  Edit1 = new QLineEdit(this);
  Edit1->setEchoMode(QLineEdit::Password);
  Edit1->setMinimumWidth(260);
  Edit1->setFocus();
  root->addWidget(Edit1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = platform::AddButton(buttons, this, QStringLiteral("Вход"), &TForm23::Button1Click, true);
  Button2 = platform::AddButton(buttons, this, QStringLiteral("Отмена"), &TForm23::Button2Click);
  root->addLayout(buttons);
  Timer1 = new QTimer(this);
  Timer1->setInterval(5000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TForm23::Timer1Timer);
  setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

TForm23::~TForm23() {
  if (Form23 == this) Form23 = nullptr;
}

void TForm23::FormActivate() {
  if (checked_) return;
  checked_ = true;
  Form1->BuildDate = BuildDate;
  Form1->BuildTime = BuildTime;
  platform::TADOQuery* ver = Form1->ver;
  ver->Open();
  ver->First();
  DataModule6->Delim = ver->FieldByName(QStringLiteral("delim")).AsString();
  const int d = ver->FieldByName(QStringLiteral("d")).AsInteger();
  const int t = ver->FieldByName(QStringLiteral("t")).AsInteger();
  BuildVerdict verdict = CompareBuild(BuildDate, BuildTime, d, t);
  if (verdict == BuildVerdict::Newer) {
    // The stamp is raised only over an older one, whatever another workstation wrote since
    // the record was read: of two builds started at once the newer one's stamp stays, and
    // the older one, finding a newer stamp on reading again, is refused below. The server's
    // function is the only way to write the record, and never past the server's date.
    platform::TADOCommand* write = DataModule6->SQL_exec;
    write->SetCommandText(QStringLiteral("select accounts_dep.advance_build(:d, :t)"));
    write->ParamByName(QStringLiteral("d"))->Value = BuildDate;
    write->ParamByName(QStringLiteral("t"))->Value = BuildTime;
    write->Execute();
    ver->Close();
    ver->Open();
    ver->First();
    verdict = CompareBuild(BuildDate, BuildTime, ver->FieldByName(QStringLiteral("d")).AsInteger(),
                           ver->FieldByName(QStringLiteral("t")).AsInteger());
    // A build that found the record older and wrote nothing newer is the one recorded now.
    if (verdict == BuildVerdict::Newer) verdict = BuildVerdict::Same;
  }
  if (verdict == BuildVerdict::Older) {
    Timer1->start();
    platform::MessageDlg(QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин."),
                         QStringLiteral("Ошибка"), platform::MsgIcon::Error, platform::mbOK);
    platform::Terminate();
  }
  ver->Close();
  setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(BuildDate).arg(BuildTime));
  FitCaption();
}

void TForm23::FitCaption() {
  // The title bar's text, its icon and its close box: the caption with room on both sides.
  const int needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) +
                     kCaptionRoom;
  if (width() < needed) setFixedSize(needed, height());
}

void TForm23::Button1Click() {
  const QString p = TrimPassword(Edit1->text());
  // The server checks the password: the program connects as the job login it belongs to.
  platform::TBusyCursor busy;
  const Role role = DataModule6->LogIn(p);
  Form1->Shift = 1;
  Form1->JobRole = role;
  Form1->MenuTimesheet->menuAction()->setEnabled(role == Role::Full);
  if (role == Role::None) {
    platform::MessageDlg(QStringLiteral("Введены неверные данные."), QStringLiteral("Ошибка"),
                         platform::MsgIcon::Error, platform::mbOK);
    // The next try starts afresh rather than after the wrong text.
    Edit1->clear();
    Edit1->setFocus();
    return;
  }
  for (int s = 1; s <= 4; ++s)
    DataModule6->JournalQuery(s)->ParamByName(QStringLiteral("ok"))->Value = QStringLiteral("ta");
  ApplyRole(role);
  hide();
  Form1->ShowModal();
  Close(platform::mrOk);
}

void TForm23::ApplyRole(Role role) {
  TForm1* f = Form1;
  const bool viewing = role == Role::Viewing;
  f->Button1->setEnabled(role == Role::Foreman || role == Role::Full);
  f->Button2->setEnabled(role == Role::Full);
  f->Button3->setEnabled(role == Role::Full);
  for (QWidget* w : std::initializer_list<QWidget*>{f->RadioButton1, f->RadioButton2, f->RadioButton3,
                                                    f->RadioButton4, f->CBox1, f->DateT, f->Button8})
    w->setEnabled(!viewing);
  // The viewing role reads the journal only, but a shift longer than the window still scrolls.
  f->SetViewOnly(viewing);
  f->MenuReference->menuAction()->setEnabled(role == Role::Full);
  f->MenuTimesheet->menuAction()->setEnabled(role == Role::Full);
  // Closing months is for full access only; the server refuses every other role.
  f->MenuMonthClose->setVisible(role == Role::Full);
  f->MenuMonthClose->setEnabled(role == Role::Full);
  // The record of changes is read by full access only (the server lets no other role read it);
  // the items are disabled themselves too, as the grid's context menu offers them as well.
  for (QAction* a : {f->MenuChanges->menuAction(), f->MenuChangeLog, f->MenuHistory}) a->setEnabled(role == Role::Full);
  // The summary reports: the foreman and the storekeeper print only the detailed product
  // report; the storekeeper sees finished products only.
  const bool limited = role == Role::Foreman || role == Role::Storekeeper;
  for (QPushButton* b : {Form18->Button1, Form18->Button2, Form18->Button4, Form18->Button6}) b->setEnabled(!limited);
  if (role == Role::Storekeeper) Form18->SetProductKind(TForm18::KindFinished);
  Form18->RadioGroup1->setEnabled(role != Role::Storekeeper);
}

void TForm23::Button2Click() { Close(platform::mrCancel); }

void TForm23::Timer1Timer() {
  Timer1->stop();
  platform::Terminate();
}
