#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QTimer>
#include <thread>

#include "db/data_module.h"
#include "app/login_window.h"
#include "journal/journal_window.h"
#include "tests/support/app_fixture.h"

TEST(Password, BlanksAndControlCharactersAroundAreTrimmed) {
  EXPECT_EQ(TrimPassword(QString::fromUtf8("  abc \t\r\n")), "abc");
  EXPECT_EQ(TrimPassword(QString::fromUtf8("\x01" "abc" "\x1f")), "abc");
  EXPECT_EQ(TrimPassword(QString::fromUtf8("a b")), "a b");
}

TEST(BuildStamp, ComparedByDateThenTime) {
  EXPECT_EQ(CompareBuild(20241015, 82262, 20241015, 82262), BuildVerdict::Same);
  EXPECT_EQ(CompareBuild(20241015, 82262, 20241014, 90000), BuildVerdict::Newer);
  EXPECT_EQ(CompareBuild(20241015, 82262, 20241015, 82261), BuildVerdict::Newer);
  EXPECT_EQ(CompareBuild(20241015, 82262, 20241015, 82263), BuildVerdict::Older);
  EXPECT_EQ(CompareBuild(20241015, 82262, 20241016, 0), BuildVerdict::Older);
}

class LoginTest : public testsupport::AppTest {
 protected:
  // The login window finds the program connected as the start-up login.
  bool LogInAtStart() const override { return false; }
  void RunBuildCheck(int date, int time) {
    Form23->BuildDate = date;
    Form23->BuildTime = time;
    Form23->FormActivate();
  }
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  QString Ver() { return QString::number(Scalar("select d from accounts_dep.ver")) + "." +
                         QString::number(Scalar("select t from accounts_dep.ver")); }
};

TEST_F(LoginTest, NewerBuildIsRecordedSameBuildPassesOlderBuildIsRefused) {
  Sql("update accounts_dep.ver set d=20241015, t=82262, delim=','");
  RunBuildCheck(20241016, 100);
  EXPECT_EQ(Ver(), "20241016.100");
  EXPECT_EQ(DataModule6->Delim, ",");
  EXPECT_EQ(Form23->windowTitle(), "Авторизация (build: 20241016.100)");
  EXPECT_EQ(Form1->BuildDate, 20241016);
  EXPECT_TRUE(messages_.Calls().empty());
  EXPECT_FALSE(platform::TerminateRequested());
  EXPECT_FALSE(DataModule6->Control->Active());
}

TEST_F(LoginTest, SameBuildWritesNothing) {
  Sql("update accounts_dep.ver set d=20241015, t=82262");
  // A write would now fail.
  Sql("revoke execute on function accounts_dep.advance_build(integer, integer) from tabel_start");
  RunBuildCheck(20241015, 82262);
  EXPECT_TRUE(messages_.Calls().empty());
  EXPECT_FALSE(platform::TerminateRequested());
}

TEST_F(LoginTest, OlderBuildShowsTheMessageAndEndsWithinFiveSeconds) {
  for (auto [date, time] : {std::pair{20241014, 90000}, std::pair{20241015, 82000}}) {
    Sql("update accounts_dep.ver set d=20241015, t=82262");
    messages_.Clear();
    platform::ClearTerminateRequest();
    delete Form23;  // the check runs once per login window
    Form23 = new TForm23();
    RunBuildCheck(date, time);
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Версия программы не соответсвует БД! Запустите программу через 5 мин.");
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(platform::TerminateRequested());
    EXPECT_TRUE(Form23->Timer1->isActive());
    EXPECT_LE(Form23->Timer1->interval(), 5000);
    EXPECT_EQ(Ver(), "20241015.82262");
  }
  // The timer alone ends the application when nobody confirms the message.
  platform::ClearTerminateRequest();
  Form23->Timer1Timer();
  EXPECT_TRUE(platform::TerminateRequested());
}

TEST_F(LoginTest, EmptyBuildTableGetsThisBuildAndDelimStaysEmpty) {
  Sql("delete from accounts_dep.ver");
  RunBuildCheck(20241015, 82262);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.ver"), 1);
  EXPECT_EQ(Ver(), "20241015.82262");
  EXPECT_TRUE(DataModule6->Delim.isEmpty());
  EXPECT_EQ(DataModule6->NormalizeDecimalPoint("1,5"), "1.5");
  EXPECT_EQ(DataModule6->Delim, ".");
}

// The server checks the password: the program connects as the job login it belongs to, and
// the role is the one the server grants that login. Exact, case-sensitive, trimmed.
TEST_F(LoginTest, ThePasswordOfAJobLoginChoosesItsRole) {
  const auto pw = [](const char* login) { return testsupport::DemoPassword(QLatin1String(login)); };
  struct Case {
    QString typed;
    Role role;
    const char* login;
  } cases[] = {
      // Refused, the program stays connected as it was: as the start-up login.
      {pw("tabel_viewer").toUpper(), Role::None, "tabel_start"},
      {pw("tabel_planner") + "0", Role::None, "tabel_start"},
      {"", Role::None, "tabel_start"},
      {pw("tabel_viewer"), Role::Viewing, "tabel_viewer"},
      {pw("tabel_foreman"), Role::Foreman, "tabel_foreman"},
      {pw("tabel_storekeeper"), Role::Storekeeper, "tabel_storekeeper"},
      {pw("tabel_chief"), Role::Full, "tabel_chief"},
      {pw("tabel_planner"), Role::Full, "tabel_planner"},
      // Logged in, a refused password leaves the login as it was.
      {pw("tabel_foreman") + " ", Role::None, "tabel_planner"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataModule6->LogIn(c.typed), c.role) << c.login;
    EXPECT_EQ(Text("select session_user::text"), QLatin1String(c.login));
  }
}

TEST_F(LoginTest, WrongPasswordStaysInTheLoginWindow) {
  Form23->Edit1->setText(testsupport::DemoPassword("tabel_viewer").toUpper());
  Form23->Button1Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Введены неверные данные.");
  EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
  EXPECT_EQ(ModalCount(), 0);
  EXPECT_FALSE(Form1->MenuTimesheet->menuAction()->isEnabled());
  // The next try starts with an empty box, not after the wrong text.
  EXPECT_TRUE(Form23->Edit1->text().isEmpty());
}

TEST_F(LoginTest, TheCaptionWithTheBuildStampFitsTheWindow) {
  RunBuildCheck(20241015, 82262);
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  EXPECT_GT(Form23->width(), title.horizontalAdvance(Form23->windowTitle()) + 60);
  EXPECT_EQ(Form23->minimumSize(), Form23->maximumSize());  // still a fixed dialog
}

// Two workstations start an older and a newer build at the same moment: the other one has
// written its stamp but not yet committed when this one reads the record. Whichever order
// the writes land in, the newer stamp stays and the older build is refused.
TEST_F(LoginTest, BuildsStartedAtOnceKeepTheNewerStampAndRefuseTheOlder) {
  struct Case {
    const char* what;
    int otherDate, otherTime;  // the build whose write is under way
    int thisDate, thisTime;    // the build checked here
    bool refused;
    const char* recorded;
  } cases[] = {
      {"this build older", 20241017, 0, 20241016, 100, true, "20241017.0"},
      {"this build newer", 20241016, 100, 20241017, 0, false, "20241017.0"},
  };
  for (const Case& c : cases) {
    Sql("update accounts_dep.ver set d=20241015, t=82262");
    messages_.Clear();
    platform::ClearTerminateRequest();
    delete Form23;
    Form23 = new TForm23();
    std::thread other([&] {
      Sql(QStringLiteral("begin; update accounts_dep.ver set d=%1, t=%2; select pg_sleep(1); commit;")
              .arg(c.otherDate)
              .arg(c.otherTime));
    });
    // Wait until the other write holds the row.
    for (int i = 0; i < 500 && Scalar("select count(*) from pg_locks l join pg_class c on c.oid = l.relation where "
                                      "c.relname = 'ver' and l.mode = 'RowExclusiveLock' and "
                                      "l.pid <> pg_backend_pid()") == 0;
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RunBuildCheck(c.thisDate, c.thisTime);
    other.join();
    EXPECT_EQ(Ver(), c.recorded) << c.what;
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.ver"), 1) << c.what;
    EXPECT_EQ(platform::TerminateRequested(), c.refused) << c.what;
    EXPECT_EQ(messages_.Calls().size(), c.refused ? 1u : 0u) << c.what;
  }
}

TEST_F(LoginTest, RoleTableOfTheJournal) {
  struct Case {
    const char* password;  // of the login
    Role role;
    bool add, change, del, shifts, menus;
  } cases[] = {
      {"tabel_viewer", Role::Viewing, false, false, false, false, false},
      {"tabel_foreman", Role::Foreman, true, false, false, true, false},
      {"tabel_storekeeper", Role::Storekeeper, false, false, false, true, false},
      {"tabel_planner", Role::Full, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    TForm1* f = Form1;
    bool shown = false;
    OnModal([&](QDialog* w) {
      shown = w == f;
      EXPECT_EQ(f->Button1->isEnabled(), c.add) << c.password;
      EXPECT_EQ(f->Button2->isEnabled(), c.change) << c.password;
      EXPECT_EQ(f->Button3->isEnabled(), c.del) << c.password;
      for (QWidget* x : std::initializer_list<QWidget*>{f->RadioButton1, f->RadioButton4, f->CBox1, f->DateT,
                                                        f->Button8})
        EXPECT_EQ(x->isEnabled(), c.shifts) << c.password;
      // The viewing role's grid stays enabled so that it scrolls, but takes no clicks.
      EXPECT_TRUE(f->DBGrid2->isEnabled()) << c.password;
      EXPECT_EQ(f->ViewOnly(), !c.shifts) << c.password;
      EXPECT_EQ(f->MenuReference->menuAction()->isEnabled(), c.menus) << c.password;
      EXPECT_EQ(f->MenuTimesheet->menuAction()->isEnabled(), c.menus) << c.password;
      EXPECT_TRUE(f->MenuReports->menuAction()->isEnabled());
      EXPECT_TRUE(f->Button4->isEnabled());
      EXPECT_EQ(f->JobRole, c.role) << c.password;
      EXPECT_EQ(DataModule6->Smena3->ParamByName("ok")->Value.toString(), "ta");
      return int(platform::mrCancel);
    });
    Form23->Edit1->setText(" " + testsupport::DemoPassword(QLatin1String(c.password)) + " ");
    Form23->Button1Click();
    EXPECT_TRUE(shown) << c.password;
    EXPECT_TRUE(messages_.Calls().empty());
  }
}
