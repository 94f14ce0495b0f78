#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <memory>

#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/edit_grid.h"
#include "tests/support/app_fixture.h"

using platform::TColumn;
using platform::TADOQuery;

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

TEST(GridColumn, ValuesAreShownWithTheColumnsPlaces) {
  struct Case {
    QVariant value;
    int minDecimals, maxDecimals;
    const char* text;
  } cases[] = {
      {0.95, 2, 4, "0,95"},      {1.2, 2, 4, "1,20"},   {0.95 * 1.5, 2, 4, "1,425"},  // a "#0.00##" price
      {1.2346, 2, 3, "1,235"},   {3.0, 2, 2, "3,00"},   {1234567.891, 2, 2, "1234567,89"},
      {2.5, 0, 4, "2,5"},        {2.0, 0, 4, "2"},      {-0.001, 2, 2, "0,00"},
      {42, 2, 2, "42"},  // whole numbers of integer columns stay as they are
      {QDate(2024, 3, 9), 0, 4, "09.03.2024"},
      {QString(" Иванов "), 0, 4, "Иванов"},
      {QVariant(), 2, 2, ""},
      {QVariant(QMetaType(QMetaType::Double)), 2, 2, ""},  // a null number
  };
  for (const Case& c : cases) {
    TColumn column{"f", "F", 80, kRight, true, c.minDecimals, c.maxDecimals};
    EXPECT_EQ(platform::DisplayText(c.value, column), c.text) << c.value.toString().toStdString();
  }
}

TEST(GridColumn, TitleCellsAreBoldUnlessTheColumnStylesThemOtherwise) {
  TColumn plain{"d1", "1"};
  TColumn dayOff{"d6", "6"};
  dayOff.headerStyle = [](platform::TCellStyle& s) {
    s.foreground = Qt::red;
    s.background = Qt::yellow;
    s.bold = false;
  };
  platform::TDBGrid grid;
  grid.SetColumns({plain, dayOff});
  const QAbstractItemModel* m = grid.model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "1");
  EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
}

class GridTest : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Sql("create table public.grid_t (id serial primary key, n integer, p numeric(12,4));"
        "grant all on public.grid_t to tabel_role_job; grant all on sequence public.grid_t_id_seq to tabel_role_job;"
        "insert into public.grid_t (n, p) values (1, 1.5), (2, 2.25);");
    QSettings().clear();
  }
  QString Text(const QString& sql) {
    TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(q.FieldNames().value(0)).AsString();
  }
  // A window with an edit grid over grid_t.
  struct EditWindow {
    QDialog window;
    TADOQuery* query;
    platform::TDBEditGrid* grid;
    EditWindow() {
      query = new TADOQuery(&window, QStringLiteral("select id, n, p from public.grid_t order by id"));
      query->SetUpdateTable(QStringLiteral("public.grid_t"), QStringLiteral("id"));
      grid = new platform::TDBEditGrid(&window);
      grid->setObjectName(QStringLiteral("numbers"));
      grid->SetColumns({
          {.field = "n", .title = "N", .width = 60, .alignment = kRight, .invalidText = "N?"},
          {.field = "p", .title = "P", .width = 70, .alignment = kRight, .minDecimals = 2, .maxDecimals = 3,
           .kind = TColumn::Kind::Decimal, .invalidText = "P?", .requiredForNew = true, .missingText = "P!"},
          {.field = "id", .title = "id", .width = 40},
      });
      grid->SetDataSet(query, QStringLiteral("id"));
      query->Open();
      window.resize(400, 300);
      window.show();
      QCoreApplication::processEvents();
    }
  };
  // Types into the real cell editor of a cell and presses Return in it.
  static void TypeAndReturn(platform::TDBEditGrid* grid, int row, int column, const QString& text) {
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insert(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &release);
    QCoreApplication::processEvents();  // the editor's value is committed after its key press
  }
};

TEST_F(GridTest, ReturnInTheCellEditorWritesAChangedRowAndANewRowWhenItsLineIsLeft) {
  EditWindow w;
  platform::TDBEditGrid* g = w.grid;
  ASSERT_EQ(g->model()->rowCount(), 3);
  EXPECT_EQ(g->model()->data(g->model()->index(0, 1), Qt::DisplayRole).toString(), "1,50");

  TypeAndReturn(g, 1, 1, "3,1256");
  EXPECT_FALSE(g->HasPending());
  EXPECT_EQ(Text("select p::text from public.grid_t where n=2"), "3.1256");
  EXPECT_EQ(g->CellText(1, "p"), "3,126");
  EXPECT_EQ(g->CurrentRow(), 1);
  EXPECT_EQ(w.query->RecNo(), 2);

  // A new row waits for its line to be left; the model holds it meanwhile.
  const int line = g->NewRow();
  TypeAndReturn(g, line, 0, "7");
  EXPECT_TRUE(g->PendingIsNew());
  EXPECT_EQ(g->Model()->CellText(line, 0), "7");
  TypeAndReturn(g, line, 1, "0.5");
  EXPECT_EQ(Scalar("select count(*) from public.grid_t"), 2);
  g->SetCurrentRow(0);
  EXPECT_FALSE(g->HasPending());
  EXPECT_EQ(Text("select p::text from public.grid_t where n=7"), "0.5000");
  EXPECT_EQ(g->model()->rowCount(), 4);
  EXPECT_EQ(g->CurrentRow(), 0);

  // Leaving the row with the editor still open writes what it holds.
  const QModelIndex cell = g->model()->index(0, 0);
  g->setCurrentIndex(cell);
  g->edit(cell);
  auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(cell));
  ASSERT_NE(editor, nullptr);
  editor->setText("5");
  g->SetCurrentRow(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(g->HasPending());
  EXPECT_EQ(Text("select n::text from public.grid_t where id=1"), "5");
  EXPECT_EQ(g->CurrentRow(), 1);
  EXPECT_EQ(w.query->RecNo(), 2);

  // A refused text never reaches the model or the database.
  TypeAndReturn(g, 0, 0, "");
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "N?");
  EXPECT_FALSE(g->HasPending());
  EXPECT_EQ(Text("select n::text from public.grid_t where id=1"), "5");
}

TEST_F(GridTest, ColumnWidthsSetByTheUserComeBackInTheNextRunAndHiddenColumnsStayHidden) {
  const auto makeGrid = [](QDialog* window, TADOQuery* query) {
    auto* grid = new platform::TDBGrid(window);
    grid->SetColumns({{"n", "N", 60, kRight}, {"id", "id", 40, kRight, false}, {"p", "P", 70, kRight, true, 2, 2}});
    grid->SetDataSet(query);
    return grid;
  };
  {
    QDialog window;
    TADOQuery query(&window, QStringLiteral("select id, n, p from public.grid_t order by id"));
    platform::TDBGrid* grid = makeGrid(&window, &query);
    query.Open();
    grid->horizontalHeader()->resizeSection(0, 123);  // as the user drags the column's edge
    grid->horizontalHeader()->resizeSection(2, 95);
    // Reading the rows again keeps what the user set.
    query.Close();
    query.Open();
    EXPECT_EQ(grid->columnWidth(0), 123);
    EXPECT_EQ(grid->CellText(0, "p"), "1,50");
  }
  EXPECT_EQ(QSettings().value("windows/QDialog/n,id,p/columns").toStringList(), (QStringList{"n=123", "p=95"}));

  QDialog window;
  TADOQuery query(&window, QStringLiteral("select id, n, p from public.grid_t order by id"));
  platform::TDBGrid* grid = makeGrid(&window, &query);
  query.Open();
  EXPECT_EQ(grid->columnWidth(0), 123);
  EXPECT_EQ(grid->columnWidth(2), 95);
  EXPECT_TRUE(grid->isColumnHidden(1));
  grid->SetColumnVisible("id", true);
  EXPECT_EQ(grid->columnWidth(1), 40);

  // The edit grid is known by its name; its last column fills the grid and is not remembered.
  {
    EditWindow w;
    w.grid->horizontalHeader()->resizeSection(1, 111);
    w.grid->horizontalHeader()->resizeSection(2, 300);
  }
  EXPECT_EQ(QSettings().value("windows/QDialog/numbers/columns").toStringList(), QStringList{"p=111"});
  EditWindow again;
  EXPECT_EQ(again.grid->columnWidth(1), 111);
}

TEST_F(GridTest, TabKeepsANewRowThatMissesAValueOnItsLineAndWritesItOnceItIsWhole) {
  testsupport::QtMessageCatcher qtMessages;
  EditWindow w;
  platform::TDBEditGrid* g = w.grid;
  const auto editor = [g] { return qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex())); };
  const auto key = [](QWidget* target, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::processEvents();
  };
  const int line = g->NewRow();
  g->setCurrentIndex(g->model()->index(line, 0));
  g->setFocus();
  key(g, Qt::Key_7, "7");
  ASSERT_NE(editor(), nullptr);
  key(editor(), Qt::Key_Tab);  // on to P, left empty
  key(editor(), Qt::Key_Tab);  // on to id
  ASSERT_NE(editor(), nullptr);
  key(editor(), Qt::Key_Tab);  // out of the line: refused, back into the missing cell
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "P!");
  EXPECT_EQ(Scalar("select count(*) from public.grid_t"), 2);
  EXPECT_TRUE(g->PendingIsNew());
  EXPECT_EQ(g->currentIndex(), g->model()->index(line, 1));
  ASSERT_NE(editor(), nullptr);

  key(editor(), Qt::Key_0, "0");
  key(editor(), Qt::Key_Backtab);  // back along the line: nothing is written yet
  EXPECT_EQ(g->currentIndex(), g->model()->index(line, 0));
  EXPECT_EQ(Scalar("select count(*) from public.grid_t"), 2);
  for (int i = 0; i < 3; ++i) key(editor(), Qt::Key_Tab);
  EXPECT_EQ(Scalar("select count(*) from public.grid_t where n=7 and p=0"), 1);
  EXPECT_EQ(Scalar("select count(*) from public.grid_t"), 3);
  EXPECT_EQ(g->currentIndex(), g->model()->index(2, 2));
  EXPECT_EQ(g->CellText(2, "n"), "7");
  EXPECT_EQ(w.query->RecNo(), 3);
  EXPECT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(testsupport::QtMessageCatcher::Starting("edit:"), QStringList());
}

TEST_F(GridTest, FrozenColumnsStayInViewWhileTheOthersScrollAndActAsTheGrid) {
  Sql("insert into public.grid_t (n, p) select g, g from generate_series(3, 60) g");
  QDialog window;
  TADOQuery query(&window, QStringLiteral("select id, n, p, n a, n b, n c from public.grid_t order by id"));
  auto* grid = new platform::TDBGrid(&window);
  grid->SetColumns({{"id", "id", 40, kRight, false}, {"n", "N", 90}, {"p", "P", 60}, {"a", "A", 150},
                    {"b", "B", 150}, {"c", "C", 150}});
  grid->SetDataSet(&query);
  grid->FreezeThrough("p");
  bool doubleClicked = false;
  QObject::connect(grid, &platform::TDBGrid::DblClick, [&] { doubleClicked = true; });
  query.Open();
  grid->setGeometry(0, 0, 400, 220);
  window.resize(400, 220);
  window.show();
  QCoreApplication::processEvents();

  // The frozen view shows the visible columns up to P at the grid's widths, over its left edge.
  QTableView* frozen = grid->FrozenView();
  ASSERT_NE(frozen, nullptr);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(frozen->isColumnHidden(c), c != 1 && c != 2) << c;
  EXPECT_EQ(grid->FrozenWidth(), 150);
  EXPECT_EQ(frozen->geometry().topLeft(), QPoint(grid->viewport()->x(), grid->horizontalHeader()->y()));
  EXPECT_EQ(frozen->width(), 150);
  EXPECT_EQ(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());

  // Each scrolling column can be brought whole into view beside the frozen ones, the last one
  // by scrolling as far as the bar goes.
  for (int c : {5, 3, 4}) {
    grid->scrollTo(grid->model()->index(0, c));
    const int left = grid->columnViewportPosition(c);
    EXPECT_GE(left, 150) << c;
    EXPECT_LE(left + grid->columnWidth(c), grid->viewport()->width()) << c;
  }
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  EXPECT_LE(grid->columnViewportPosition(5) + grid->columnWidth(5), grid->viewport()->width());

  // A row picked in the frozen columns is the grid's row; the columns stay scrolled as they
  // were and both views show the same rows.
  const int sideways = grid->horizontalScrollBar()->value();
  frozen->setCurrentIndex(grid->model()->index(40, 1));
  QCoreApplication::processEvents();
  EXPECT_EQ(query.RecNo(), 41);
  EXPECT_EQ(grid->horizontalScrollBar()->value(), sideways);
  EXPECT_GT(grid->verticalScrollBar()->value(), 0);
  EXPECT_EQ(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
  emit frozen->doubleClicked(grid->model()->index(40, 1));
  EXPECT_TRUE(doubleClicked);

  // A width dragged in either header is the column's width in both.
  frozen->horizontalHeader()->resizeSection(1, 120);
  EXPECT_EQ(grid->columnWidth(1), 120);
  EXPECT_EQ(frozen->width(), 180);
  grid->horizontalHeader()->resizeSection(2, 70);
  EXPECT_EQ(frozen->columnWidth(2), 70);
  EXPECT_EQ(frozen->width(), 190);
}

// A grid shows whole rows and edits none: Tab and Shift+Tab take the focus on to the window's
// next and previous controls, so a window of a list is worked with the keyboard alone.
TEST_F(GridTest, TabLeavesAGridForTheNextControl) {
  QDialog window;
  TADOQuery query(&window, QStringLiteral("select id, n from public.grid_t order by id"));
  auto* before = new QLineEdit(&window);
  auto* grid = new platform::TDBGrid(&window);
  auto* after = new QLineEdit(&window);
  grid->SetColumns({{"id", "id", 40}, {"n", "N", 90}});
  grid->SetDataSet(&query);
  query.Open();
  before->setGeometry(0, 0, 200, 20);
  grid->setGeometry(0, 30, 200, 100);
  after->setGeometry(0, 140, 200, 20);
  window.show();
  window.activateWindow();
  QCoreApplication::processEvents();
  const auto press = [](QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
  };
  grid->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(grid->hasFocus());
  press(grid, Qt::Key_Tab, Qt::NoModifier);
  EXPECT_TRUE(after->hasFocus());
  grid->setFocus();
  press(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
}
