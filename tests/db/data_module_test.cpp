/*
 * Checks four start-up pieces of the data module: how command-line arguments choose the database
 * and host, how the first decimal separator met in a number string fixes Delim and is rewritten to
 * it, how CheckExists reports a clash through the recorded message box, and how CreateForms reacts
 * when no server answers.
 */
#include <gtest/gtest.h>

#include "db/data_module.h"
#include "app/forms.h"
#include "journal/journal_window.h"
#include "tests/support/app_fixture.h"

// Both fields switch only with a non-empty second argument, so one argument or {"plant", ""} keeps
// the default database and host; user and port never change.
TEST(CommandLine, BothArgumentsOnlyWhenTheServerIsGiven) {
  struct Case {
    QStringList args;
    QString database, host;
  } cases[] = {
      {{}, "norda_erp", kDefaultServer},
      {{"plant"}, "norda_erp", kDefaultServer},
      {{"plant", ""}, "norda_erp", kDefaultServer},
      {{"plant", "db.local"}, "plant", "db.local"},
      {{" plant ", "/run/pg"}, " plant ", "/run/pg"},  // verbatim, no trimming
  };
  for (const Case& c : cases) {
    const auto s = ConnectionFromCommandLine(c.args);
    EXPECT_EQ(s.database, c.database) << c.args.join('|').toStdString();
    EXPECT_EQ(s.host, c.host) << c.args.join('|').toStdString();
    EXPECT_EQ(s.user, "tabel_start");
    EXPECT_EQ(s.port, 5432);
  }
}

TEST(DecimalPoint, FirstSeparatorBecomesDelim) {
  TDataModule6 dm;
  dm.Delim = ".";
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"12,5", "12.5"}, {"0.70", "0.70"}, {"8", "8"}, {"3,25", "3.25"},
               {"1,234,5", "1.234,5"}, {"-0,7", "-0.7"}, {"", ""}};
  // With Delim already ".", only the first comma is rewritten, so "1,234,5" becomes "1.234,5", and
  // "" stays "".
  for (const Case& c : cases) EXPECT_EQ(dm.NormalizeDecimalPoint(c.in), c.out) << c.in;

  TDataModule6 fresh;  // Delim still empty: nothing changes it until a separator is met
  EXPECT_EQ(fresh.NormalizeDecimalPoint("8"), "8");
  EXPECT_TRUE(fresh.Delim.isEmpty());
  EXPECT_EQ(fresh.NormalizeDecimalPoint("2,5"), "2.5");
  EXPECT_EQ(fresh.Delim, ".");
}

class CheckExistsTest : public testsupport::DbTest {};

TEST_F(CheckExistsTest, ShowsTheMessageOnlyForAClash) {
  EXPECT_FALSE(DataModule6->CheckExists("select 0 as cnt", "Такая запись уже есть"));
  EXPECT_TRUE(messages_.Calls().empty());
  EXPECT_TRUE(DataModule6->CheckExists("select count(*) as cnt from accounts_dep.vid_oper", "Такая запись уже есть"));
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Такая запись уже есть");
  EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  // After the check, the control dataset is closed again.
  EXPECT_FALSE(DataModule6->Control->Active());
}

TEST(StartUp, NoServerShowsTheMessageAndEnds) {
  testsupport::MessageRecorder messages;
  // An empty terminate handler keeps the process alive, so the test can check that termination was
  // requested; the previous handler is put back at the end.
  auto oldTerminate = platform::SetTerminateHandler([] {});
  EXPECT_FALSE(CreateForms({"norda_erp", "/nonexistent-socket-dir"}, false));
  ASSERT_EQ(messages.Calls().size(), 1u);
  EXPECT_EQ(messages.Calls()[0].text, "Подключение к БД отсутсвует!!!");
  EXPECT_EQ(messages.Calls()[0].caption, "Ошибка!");
  EXPECT_EQ(messages.Calls()[0].icon, platform::MsgIcon::Error);
  EXPECT_TRUE(platform::TerminateRequested());
  DestroyForms();
  platform::SetTerminateHandler(oldTerminate);
}
