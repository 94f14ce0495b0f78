// Pictures of the windows: starts the windows on a database, logs in with the given
// password and saves the login window, the journal, the position window in its three
// modes (nothing is saved) and, opened from the journal's menu, each reference list with
// its edit window (opened for adding, then cancelled), and the brigade distribution with two
// basis rows and its choice window (nothing saved), the choice window of the painting
// distribution on a shift with painting output, the record of changes over a few changes made
// for the picture and taken back, the shift, piecework and by-group timesheets of the previous
// month, and the print previews of the worker report and the shift timesheet, as PNG files.
// Usage: tabel_screenshot <database> <server> <password> <output dir>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "app/forms.h"
#include "app/login_window.h"
#include "db/data_module.h"
#include "db/month_close_sql.h"
#include "db/reserved_ids.h"
#include "hours/day_list_window.h"
#include "hours/hours_entry_window.h"
#include "journal/change_log_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "platform/dialogs.h"
#include "platform/report_preview.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/norms_window.h"
#include "reference/operation_types_window.h"
#include "reference/price_edit_window.h"
#include "reference/price_list_window.h"
#include "reference/products_list_window.h"
#include "reference/worker_hours_dialog.h"
#include "reports/excel_export.h"
#include "reports/summary_reports_window.h"
#include "reference/workers_list_window.h"
#include "timesheet/group_timesheet_window.h"
#include "timesheet/month_close_window.h"
#include "timesheet/piecework_timesheet_window.h"
#include "timesheet/shift_timesheet_window.h"

extern const int kBuildDate;
extern const int kBuildTime;

namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

bool Save(QWidget* w, const QString& path) {
  Settle();
  const bool ok = w->grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

// While the position is being filled, the pickers are answered instead of photographed.
bool g_filling = false;
// The picture a print preview is saved as when it shows.
QString g_previewPicture;

// Chooses the first worker, or the first operation of the price list that is no hourly
// work, in the picker shown.
int AnswerPicker(QDialog* w) {
  if (w == Form4) {
    platform::TADOQuery* oper = DataModule6->Oper;
    while (!oper->Eof() && reserved::IsReserved(oper->FieldByName(QStringLiteral("id")).AsLargeInt()))
      oper->Next();
    Form4->Button2Click();
  } else if (w == Form5) {
    Form5->Button2Click();
  } else if (w == Form134) {
    // The next row of output with hours (a row without them is refused with a message).
    platform::TADOQuery* painting = Form134->painting;
    int skip = Form33->painting_temp->RecordCount();
    for (painting->First(); !painting->Eof(); painting->Next())
      if (painting->FieldByName(QStringLiteral("t_time")).AsFloat() > 0 && skip-- == 0) break;
    if (!painting->Eof()) Form134->Button1Click();
  }
  return static_cast<platform::TForm*>(w)->ModalResult();
}

// The newest date of the journal (today when it is empty).
QDate NewestJournalDate() {
  platform::TADOQuery q(nullptr, QStringLiteral("select max(data) as d from accounts_dep.smena"));
  q.Open();
  return q.IsEmpty() || q.FieldByName(QStringLiteral("d")).IsNull() ? QDate::currentDate()
                                                                    : q.FieldByName(QStringLiteral("d")).AsDate();
}

// Picks a worker and an operation into the position window through its pickers, and
// types a quantity.
void FillNewPosition() {
  g_filling = true;
  Form11->Button3Click();
  Form11->Button4Click();
  g_filling = false;
  Form11->Edit3->setText(QStringLiteral("25"));
  Form11->Edit3Exit();
  DataModule6->Oper->Close();
}

// The position window with two auxiliary workers on the new position just filled in:
// the position is saved, the workers added through their pickers and the window
// photographed, all in a unit of work that is then rolled back, so nothing stays.
bool AuxWorkersPicture(QWidget* w, const QDir& out) {
  bool ok = true;
  auto messages = platform::SetMessageHandler([&ok](const platform::MessageCall& m) {
    std::fprintf(stderr, "position with auxiliary workers: %s\n", qPrintable(m.text));
    ok = false;
    return int(platform::mrOk);
  });
  int worker = 0;
  auto modal = platform::SetModalHandler([&worker](QDialog* d) {
    if (d == Form5) {  // the next two workers of the list after the position's own
      DataModule6->Workers->SetRecNo(2 + worker++);
      Form5->Button2Click();
    } else if (d == Form132) {
      Form132->Edit1->setText(worker == 1 ? QStringLiteral("4") : QStringLiteral("6"));
      Form132->Button1Click();
    }
    return static_cast<platform::TForm*>(d)->ModalResult();
  });
  {
    platform::TTransaction unit;
    platform::RunGuarded([&] {
      Form11->Edit6->setText(QStringLiteral("8"));
      Form11->Button1Click();
      if (Form11->pos_id == 0) return;
      Form11->CheckBox1->setChecked(true);
      Form11->Button5Click();
      Form11->Button5Click();
    });
    if (ok && Form11->person->RecordCount() == 2)
      ok = Save(w, out.filePath(QStringLiteral("position_aux.png")));
    else
      ok = false;
  }
  // Moved back, not copied: the handler running now is the one being restored.
  platform::SetModalHandler(std::move(modal));
  platform::SetMessageHandler(std::move(messages));
  Form11->person->Close();
  Form11->pos_id = 0;
  Form1->ShiftQuery()->Refresh();
  return ok;
}

// A few changes of pay data at this workstation, for the record of changes to show them (the
// caller takes them back): a position of the newest journal date deleted, an hours entry and a
// norm's price changed, and, newest, another position's quantity and defects.
void MakeChanges() {
  platform::TADOQuery positions(nullptr, QStringLiteral("select id from accounts_dep.smena where data = :data "
                                                        "order by id limit 2"));
  positions.ParamByName(QStringLiteral("data"))->Value = NewestJournalDate();
  positions.Open();
  if (positions.RecordCount() < 2) return;
  const qlonglong first = positions.FieldByName(QStringLiteral("id")).AsLargeInt();
  positions.Next();
  const qlonglong second = positions.FieldByName(QStringLiteral("id")).AsLargeInt();
  const auto run = [](const QString& sql, qlonglong id) {
    platform::TADOCommand command(nullptr, sql);
    if (id) command.ParamByName(QStringLiteral("id"))->Value = id;
    command.Execute();
  };
  run(QStringLiteral("delete from accounts_dep.smena where id = :id"), first);
  run(QStringLiteral("update accounts_dep.fatigue set cnt = cnt + 2 where id = (select max(id) from accounts_dep.fatigue)"), 0);
  run(QStringLiteral("update accounts_dep.norm set price = price + 0.15 where id = (select max(id) from accounts_dep.norm)"), 0);
  run(QStringLiteral("update accounts_dep.smena set kol_vo = kol_vo + 5, brak = brak + 1 where id = :id"), second);
}

// The newest date with hours of both kinds, maintenance and average piecework (today when none).
QDate NewestHoursDate() {
  platform::TADOQuery q(nullptr, QStringLiteral("select max(d_date) as d from (select d_date from accounts_dep.fatigue "
                                                "group by d_date having count(distinct id_o) = 2) x"));
  q.Open();
  return q.FieldByName(QStringLiteral("d")).IsNull() ? QDate::currentDate() : q.FieldByName(QStringLiteral("d")).AsDate();
}

// The newest date and shift with painting output that has hours (today's shift 1 when none).
std::pair<QDate, int> NewestPaintingShift() {
  platform::TADOQuery q(nullptr, QStringLiteral("select s.data, s.smena from accounts_dep.smena s join accounts_dep.oper o "
                                                "on o.id = s.o_id where o.vid in (2, 3) and s.time > 0 "
                                                "order by s.data desc, s.smena limit 1"));
  q.Open();
  if (q.IsEmpty()) return {QDate::currentDate(), 1};
  return {q.FieldByName(QStringLiteral("data")).AsDate(), q.FieldByName(QStringLiteral("smena")).AsInteger()};
}

// A month chosen in a grouped timesheet as the user chooses it.
template <typename Form>
void ChooseMonth(Form* form, const QDate& month) {
  {
    const QSignalBlocker quiet(form->ComboBox1);
    form->ComboBox1->setCurrentIndex(month.month() - 1);
  }
  form->cb_year->SetKeyValue(month.year());
  form->ComboBox1Change();
}

// The timesheets of the previous month (the demo's whole month), each photographed as it opens.
void OpenTimesheets() {
  const QDate month = QDate::currentDate().addMonths(-1);
  Form19->ShowForDate(month);
  Form27->OpenMode(TForm27::kPiecework, month);
  Form27->ShowModal();
  Form31->OpenMode(TForm31::kMaintenance);
  ChooseMonth(Form31, month);
  Form31->ShowModal();
}

}  // namespace

int main(int argc, char** argv) {
  platform::TApplication app(argc, argv);
  platform::InstallQtTranslations();
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: tabel_screenshot <database> <server> <password> <output dir>\n");
    return 2;
  }
  platform::InstallDesktopSeams();
  if (!CreateForms({args[1], args[2]}, true)) return 1;
  const QDir out(args[4]);
  bool ok = true;
  Form23->BuildDate = kBuildDate;
  Form23->BuildTime = kBuildTime;
  Settle();
  Form23->FormActivate();
  Form23->Edit1->setText(args[3]);
  ok &= Save(Form23, out.filePath(QStringLiteral("login.png")));
  // File name of each window, and what to open from it once it has been photographed.
  const std::map<QString, std::pair<QString, std::function<void()>>> windows = {
      {"TForm1", {"journal", [] {
                    Form1->Button1Click();
                    Form1->Button2Click();
                    Form1->Copy1Click();
                    Form1->MenuPricesClick();
                    Form1->MenuWorkersClick();
                    Form1->MenuProductsClick();
                    Form1->MenuOperTypesClick();
                    Form1->MenuGroupsClick();
                    Form132->ShowModal();
                    // The distribution on the newest date of the journal, where there is output.
                    Form1->DateT->setDate(NewestJournalDate());
                    Form1->DateTCloseUp();
                    Form1->Button7Click();
                    // The day list of hours on a date with both kinds of them.
                    Form1->DateT->setDate(NewestHoursDate());
                    Form1->DateTCloseUp();
                    Form1->Button5Click();
                    // The painting distribution on a shift with painting output.
                    const auto [paintingDate, paintingShift] = NewestPaintingShift();
                    Form1->DateT->setDate(paintingDate);
                    Form1->DateTCloseUp();
                    Form1->ShiftClick(paintingShift);
                    Form1->Button6Click();
                    Form1->ShiftClick(1);
                    OpenTimesheets();
                    // The record of changes over changes that are taken back afterwards.
                    {
                      platform::TTransaction unit;
                      MakeChanges();
                      Form1->MenuChangeLogClick();
                    }
                    // The window of closed months with the previous month closed, taken back
                    // afterwards.
                    {
                      platform::TTransaction unit;
                      const QDate previous = QDate::currentDate().addMonths(-1);
                      monthclose::Close(previous.year(), previous.month());
                      Form1->MenuMonthCloseClick();
                    }
                    // The printed shift timesheet of the journal's month and the worker
                    // report of the previous month, in their previews.
                    g_previewPicture = QStringLiteral("timesheet_preview");
                    Form19->ShowForDate(Form1->DateT->date());
                    g_previewPicture = QStringLiteral("worker_report_preview");
                    Form18->ShowForToday(QDate::currentDate());
                  }}},
      {"TForm19", {"", [] { Form19->Button6Click(); }}},
      {"TForm18", {"", [] { Form18->Button4Click(); }}},
      {"TForm25", {"hours_day", [] {
                     Form25->Button5Click();
                     Form25->Button6Click();
                   }}},
      {"TForm4", {"prices", [] {
                    Form4->Button1Click();
                    Form4->CheckBox1->setChecked(true);
                    Form4->DBGrid1DblClick();
                    Form4->CheckBox1->setChecked(false);
                    // The export too: the file goes where TABEL_EXPORT_DIR says.
                    Form4->Button5Click();
                    std::printf("exported %s\n", qPrintable(SharedExcelExport().SavedFile()));
                  }}},
      {"TForm10", {"price_edit", {}}},
      {"TForm22", {"norms", {}}},
      {"TForm5", {"workers", [] { Form5->Button1Click(); }}},
      {"TForm2", {"worker_edit", {}}},
      {"TForm132", {"worker_hours", {}}},
      {"TForm3", {"products", [] { Form3->Button1Click(); }}},
      {"TForm7", {"product_edit", {}}},
      {"TForm8", {"operation_types", [] { Form8->Button1Click(); }}},
      {"TForm9", {"operation_type_edit", {}}},
      {"TForm26", {"groups", [] { Form26->Button2Click(); }}},
      {"TForm29", {"group_edit", {}}},
      {"TForm134", {"operation_choice", {}}},
      {"TForm36", {"change_log", {}}},
      {"TForm37", {"month_close", {}}},
      {"TForm27", {"piecework_timesheet", {}}},
      {"TForm31", {"group_timesheet", {}}},
  };
  platform::SetModalHandler([&](QDialog* w) {
    if (g_filling) return AnswerPicker(w);
    w->show();
    if (auto* f = qobject_cast<platform::TForm*>(w)) f->FormActivate();
    if (w == Form33) {
      // The first worker is paid from the first two rows of output of the shift; the
      // choice window is photographed when it opens once more; Выход removes the rows.
      Settle();  // the activation first, as on a real display before the user clicks
      g_filling = true;
      Form33->Button3Click();
      Form33->Button5Click();
      Form33->Button5Click();
      g_filling = false;
      // Of the painting distribution only its choice window is photographed.
      if (Form33->Coef != TForm33::kPaintingCoef) ok &= Save(w, out.filePath(QStringLiteral("distribution.png")));
      Form33->Button5Click();
      Form33->Button2Click();
      return int(platform::mrCancel);
    }
    if (w == Form11) {
      // The new position is filled as if the first worker and operation had been picked.
      static const char* modes[] = {"", "position_new", "position_change", "position_copy"};
      if (Form11->Tag == TForm11::kNew) FillNewPosition();
      ok &= Save(w, out.filePath(QString::fromLatin1(modes[Form11->Tag % 4]) + QStringLiteral(".png")));
      if (Form11->Tag == TForm11::kNew) ok &= AuxWorkersPicture(w, out);
      w->hide();
      return int(platform::mrCancel);
    }
    if (w == Form134 && Form33->Coef == TForm33::kPaintingCoef) {
      ok &= Save(w, out.filePath(QStringLiteral("painting_choice.png")));
      w->hide();
      return int(platform::mrCancel);
    }
    if (w == Form19 && g_previewPicture.isEmpty()) {
      // As it opens, then narrower than its columns and scrolled to the month's end: the
      // names stay in view. (Opened for its print preview, it only opens that.)
      ok &= Save(w, out.filePath(QStringLiteral("shift_timesheet.png")));
      const QSize size = w->size();
      w->resize(760, size.height());
      Settle();
      Form19->DBGrid1->horizontalScrollBar()->setValue(Form19->DBGrid1->horizontalScrollBar()->maximum());
      ok &= Save(w, out.filePath(QStringLiteral("shift_timesheet_scrolled.png")));
      w->resize(size);
      w->hide();
      return int(platform::mrCancel);
    }
    if (auto* preview = qobject_cast<platform::TReportPreview*>(w)) {
      preview->resize(1000, 760);
      ok &= Save(w, out.filePath(g_previewPicture + QStringLiteral(".png")));
      w->hide();
      return int(platform::mrCancel);
    }
    if (w == Form24) {
      ok &= Save(w, out.filePath(Form24->Tag == TForm24::kAdd ? QStringLiteral("hours_entry_add.png")
                                                              : QStringLiteral("hours_entry_change.png")));
      w->hide();
      return int(platform::mrCancel);
    }
    const auto it = windows.find(QString::fromLatin1(w->metaObject()->className()));
    if (it != windows.end()) {
      // Windows photographed elsewhere only open what they lead to.
      if (!it->second.first.isEmpty()) ok &= Save(w, out.filePath(it->second.first + QStringLiteral(".png")));
      if (it->second.second) platform::RunGuarded(it->second.second);
    }
    w->hide();
    return int(platform::mrCancel);
  });
  Form23->Button1Click();
  DestroyForms();
  return ok ? 0 : 1;
}
