// What every timesheet window shares: its default size shows every column of the month, and
// its name column stays in view while the days scroll.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <functional>

#include "tests/support/app_fixture.h"
#include "timesheet/group_timesheet_window.h"
#include "timesheet/payroll_timesheet_window.h"
#include "timesheet/piecework_timesheet_window.h"
#include "timesheet/shift_timesheet_window.h"

namespace {

class TimesheetWindowsTest : public testsupport::AppTest {};

}  // namespace

TEST_F(TimesheetWindowsTest, DefaultSizeShowsEveryColumnAndTheNameStaysInViewWhileTheDaysScroll) {
  struct Window {
    const char* name;
    platform::TForm* form;
    platform::TGridView* grid;
    std::function<QVector<platform::TColumn>()> columns;
    QStringList frozen;  // the columns kept in view, as shown
    std::function<void()> open;  // the opener shows the window
  } windows[] = {
      {"shift timesheet", Form19, Form19->DBGrid1, [] { return Form19->DBGrid1->Columns(); }, {"fio"},
       [] { Form19->ShowForDate(QDate(2024, 3, 4)); }},
      {"piecework", Form27, Form27->DBGrid, [] { return Form27->DBGrid->Columns(); }, {"fio"},
       [] { Form27->ShowMode(TForm27::kPiecework); }},
      {"maintenance per worker", Form27, Form27->DBGrid, [] { return Form27->DBGrid->Columns(); }, {"fio", "s_night"},
       [] { Form27->ShowMode(TForm27::kMaintenance); }},
      {"general", Form27, Form27->DBGrid, [] { return Form27->DBGrid->Columns(); }, {"fio"},
       [] { Form27->ShowMode(TForm27::kGeneral); }},
      {"maintenance per group", Form31, Form31->DBGridEh1, [] { return Form31->DBGridEh1->Model()->Columns(); },
       {"fio", "s_night"}, [] { Form31->ShowMode(TForm31::kMaintenance); }},
      {"payroll", Form30, Form30->DBGridEh1, [] { return Form30->DBGridEh1->Model()->Columns(); }, {"fio"},
       [] { Form30->ShowForToday(); }},
  };
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    OnModal([&](QDialog*) {
      platform::TGridView* grid = w.grid;
      QScrollBar* sideways = grid->horizontalScrollBar();
      const auto shown = [&] {
        w.form->show();
        QCoreApplication::processEvents();
      };
      // Within this screen (800 pixels wide)...
      EXPECT_LE(w.form->frameGeometry().width(), screen.width());
      EXPECT_LE(w.form->height(), screen.height());
      // ...and on a screen wide enough, where the window is as wide as it asks: every column
      // shows whole, nothing to scroll.
      w.form->resize(w.form->sizeHint().width(), w.form->height());
      shown();
      EXPECT_EQ(sideways->maximum(), 0);
      EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());

      // Narrower than its columns: scrolled to the end, the last column is whole and the name
      // is still in view, in the frozen columns over the grid's left edge.
      w.form->resize(700, w.form->height());
      shown();
      sideways->setValue(sideways->maximum());
      const QVector<platform::TColumn> columns = w.columns();
      int last = columns.size() - 1;
      while (grid->isColumnHidden(last)) --last;
      EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
      const QTableView* frozen = grid->FrozenView();
      EXPECT_TRUE(frozen && frozen->isVisible());
      QStringList inView;
      for (int c = 0; frozen && c < columns.size(); ++c)
        if (!frozen->isColumnHidden(c)) inView << columns[c].field;
      EXPECT_EQ(inView, w.frozen);
      if (frozen) EXPECT_EQ(frozen->columnViewportPosition(platform::ColumnIndex(columns, "fio")), 0);

      // Left that narrow, it opens as wide as its columns ask again (within the screen); a
      // size wider than that stays.
      w.form->hide();
      shown();
      const int frame = w.form->frameGeometry().width() - w.form->width();
      const int asked = qMin(w.form->sizeHint().width(), screen.width() - frame);
      if (asked > 700)
        EXPECT_GE(w.form->width(), asked);
      else
        EXPECT_EQ(w.form->width(), 700);

      w.form->hide();
      QSettings().remove(platform::GeometryKey(w.form));
      return int(platform::mrCancel);
    });
    w.open();
  }
  EXPECT_EQ(ModalCount(), 6);
}
