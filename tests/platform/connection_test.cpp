// The session the connection sets up, units of work inside units of work, what an error
// shows and what happens after the server has dropped the connection.
#include <gtest/gtest.h>

#include <QDate>

#include "db/data_module.h"
#include "platform/connection.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/dialogs.h"
#include "platform/sql_quote.h"
#include "tests/support/app_fixture.h"
#include "db/hours_grid.h"

namespace {

class ConnectionTest : public testsupport::DbTest {
 protected:
  void Run(const QString& sql) {
    DataModule6->SQL_exec->SetCommandText(sql);
    DataModule6->SQL_exec->Execute();
  }
  qlonglong People(const QString& fio) {
    return Scalar("select count(*) from accounts_dep.person where fio=" + platform::QuotedStr(fio));
  }
  void Reconnect() {
    DataModule6->ADO_DB.Close();
    DataModule6->ADO_DB.Open();
  }
};

}  // namespace

// Servers configured with backslash escapes in ordinary strings still take every quoted
// text as it was typed: the session turns them off itself.
TEST_F(ConnectionTest, HostileNamesStayTextOnAServerWithBackslashEscapes) {
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)"
      " values ('2024-04-10', 1, 7, 7777, 7777, 1, 1, 0, 0, 5, 0, 'no')");
  Sql(QStringLiteral("alter database %1 set standard_conforming_strings = off").arg(database_));
  Reconnect();
  EXPECT_EQ(Scalar("select (current_setting('standard_conforming_strings') = 'on')::int"), 1);

  const QStringList names{QStringLiteral("\\', 1); delete from accounts_dep.smena; --"),
                          QStringLiteral("Д'Артаньян \\"), QStringLiteral("\\\\'' --")};
  for (const QString& name : names) {
    // Through the quoting function and through a bound parameter.
    Run(QStringLiteral("insert into accounts_dep.person(fio, s_staffpos_hl) values (%1, 'цех')")
            .arg(platform::QuotedStr(name)));
    platform::TADOCommand ins(nullptr, "insert into accounts_dep.person(fio, s_staffpos_hl) values (:fio, 'цех')");
    ins.ParamByName("fio")->Value = name;
    ins.Execute();
    EXPECT_EQ(People(name), 2) << name.toStdString();
  }
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena"), 1);
}

TEST_F(ConnectionTest, InnerUnitsJoinTheOuterOne) {
  {
    platform::TTransaction outer;
    Run("insert into accounts_dep.person(fio) values ('внешний')");
    {
      platform::TTransaction inner;
      Run("insert into accounts_dep.person(fio) values ('внутренний')");
      inner.Commit();
    }
    {
      platform::TTransaction dropped;  // left without a commit: only its own rows go
      Run("insert into accounts_dep.person(fio) values ('отменённый')");
    }
    EXPECT_EQ(People("внутренний"), 1);
    EXPECT_EQ(People("отменённый"), 0);
    EXPECT_EQ(platform::OpenUnits(), 1);
    // The outer unit ends without a commit: the committed inner unit goes with it.
  }
  EXPECT_EQ(People("внешний"), 0);
  EXPECT_EQ(People("внутренний"), 0);
  EXPECT_EQ(platform::OpenUnits(), 0);

  {
    platform::TTransaction outer;
    Run("insert into accounts_dep.person(fio) values ('внешний')");
    {
      platform::TTransaction inner;
      Run("insert into accounts_dep.person(fio) values ('внутренний')");
      inner.Commit();
    }
    outer.Commit();
  }
  EXPECT_EQ(People("внешний"), 1);
  EXPECT_EQ(People("внутренний"), 1);
}

// The month rebuild opens its own unit; inside a window's unit that rolls back, the
// month stays as it was.
TEST_F(ConnectionTest, MonthRebuildInsideAUnitThatRollsBack) {
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)"
      " values ('2024-04-10', 1, 7, 7777, 7777, 1, 1, 0, 0, 5, 0, 'no');"
      "insert into accounts_dep.h_tabel(smena, w_id, month, year, d1) values (1, 8, 4, 2024, 3)");
  {
    platform::TTransaction window;
    hoursgrid::RebuildShiftRows(4, 2024);
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=8"), 0);
  }
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=8 and d1=3"), 1);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=7"), 0);
}

// The grid upkeep runs its own statements: the data module's lookup query, open in a
// window, keeps its rows.
TEST_F(ConnectionTest, GridUpkeepLeavesTheSharedLookupQueryAlone) {
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)"
      " values ('2024-04-10', 1, 7, 7777, 7777, 1, 1, 0, 0, 5, 0, 'no')");
  platform::TADOQuery* control = DataModule6->Control;
  control->SetSQL("select 1 as a union all select 2 order by 1");
  control->Open();
  control->Next();
  hoursgrid::ShiftCellSave(7, 1, QDate(2024, 4, 10));
  hoursgrid::TypeCellSave({7, 7777, 0, 55}, QDate(2024, 4, 10));
  EXPECT_TRUE(control->Active());
  EXPECT_EQ(control->RecNo(), 2);
  EXPECT_EQ(control->FieldByName("a").AsInteger(), 2);
  EXPECT_EQ(Scalar("select d10 from accounts_dep.h_tabel where w_id=7 and smena=1"), 5);
}

TEST_F(ConnectionTest, ErrorBoxShowsThePrimaryMessageWithTheRestInDetails) {
  Sql(testsupport::RefuseWrites("accounts_dep.person", "insert", "Изменение запрещено"));
  const QString statement = "insert into accounts_dep.person(fio) values ('X')";
  try {
    Run(statement);
    FAIL() << "no error";
  } catch (const platform::EDatabaseError& e) {
    platform::ShowException(e);
  }
  // A programmer error: one type, a Russian text, the technical text in the details.
  platform::TADOQuery q(nullptr, "select 1 as a");
  q.Open();
  try {
    q.FieldByName("nope");
    FAIL() << "no error";
  } catch (const platform::EProgramError& e) {
    platform::ShowException(e);
  }

  const auto& calls = messages_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].caption, "Табель");
  EXPECT_EQ(calls[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(calls[0].text, "Изменение запрещено.");
  EXPECT_TRUE(calls[0].details.contains("P0001")) << calls[0].details.toStdString();
  EXPECT_TRUE(calls[0].details.contains("PL/pgSQL function accounts_dep.refuse_writes()")) << calls[0].details.toStdString();
  EXPECT_TRUE(calls[0].details.contains(statement));
  EXPECT_EQ(calls[1].text, "Внутренняя ошибка программы: в запросе нет поля «nope».");
  EXPECT_TRUE(calls[1].details.contains("Field 'nope' not found"));
}

TEST_F(ConnectionTest, TheNextStatementAfterALostConnectionConnectsAgain) {
  EXPECT_EQ(Scalar("select 1"), 1);
  Sql(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname='%1' and "
                     "usename='tabel_planner'")
          .arg(database_));
  // The statement that meets the loss fails and says what happened.
  try {
    Scalar("select 2");
    FAIL() << "no error";
  } catch (const platform::EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith("Связь с сервером базы данных прервана")) << e.Message().toStdString();
  }
  // The next one connects again, with the session prepared as before.
  EXPECT_EQ(Scalar("select 3"), 3);
  EXPECT_EQ(Scalar("select (current_setting('standard_conforming_strings') = 'on' and "
                   "current_setting('DateStyle') = 'ISO, DMY')::int"),
            1);
  EXPECT_EQ(Scalar("select extract(month from '05.04.2024'::date)::int"), 4);
}
