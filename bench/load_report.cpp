// The summing-up of an office load (scripts/load.sh): reads what each simulated workstation
// wrote (bench/load_workstation.cpp), prints the actions per second and, per kind of action,
// the count and the median and 99th-percentile time, then checks the database the load
// worked on and prints each check as "yes" or "NO" with its detail:
//   - the hours grid of every month the load worked on holds, cell by cell, the hours a fresh
//     rebuild would derive from the journal (shift rows) and from the hours table (type rows),
//     with one row per key; compared without changing anything;
//   - every position a workstation saved and kept, every pay row of its distributions and
//     auxiliary workers and every hours entry it kept is there once, as it was saved; what it
//     deleted is gone; nothing else was written;
//   - no scratch row of the auxiliary workers or the distributions is left;
//   - no workstation failed, and none was shown a message it did not provoke on purpose.
// Exits with 1 when a check fails.
// Usage: load_report <database> <server> <folder> <workstations> <last journal id> <last hours id>
//   (the folder holds wsN.out, wsN.err and wsN.rc of workstations 1..N; the two ids are the
//   largest ids of the journal and the hours table before the load)
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "db/data_module.h"
#include "db/demo_logins.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/line_text.h"
#include "platform/sql_quote.h"

namespace {

// One "position" line of a workstation's report, fields in the order Report writes them; ws is the
// number of the workstation whose wsN.out held it, used only to say where a failure came from.
struct Position {
  qlonglong id, w_id, i_id, o_id;
  QDate date;
  int shift, kol_vo, brak, time;
  int ws;
};
// One "pay" line: a pay row of a distribution or of an auxiliary worker, with the price as written
// to four decimals and the hours as a whole number.
struct Pay {
  qlonglong id, w_id, o_id;
  QDate date;
  int shift;
  double cena;
  int time;
  int ws;
};
// One "hours" line: an hours entry the workstation kept, keyed like a type row of the grid
// (worker, work type, night flag, nomenclature group) plus its date.
struct Hours {
  qlonglong id, id_p, id_o, id_nom;
  QDate date;
  int cnt, night;
  int ws;
};
// A message or error line, or a failure built by Read; kind is the action and subject the
// workstation named, and it stays empty for failures.
struct Said {
  int ws;
  QString kind, text;
};

// What all workstations wrote.
struct Load {
  QSet<QString> months;  // "M.YYYY"
  // The longest working time over all workstations: they run at once, so the load lasted about as
  // long as the slowest one.
  qint64 workedMs = 0;
  // All times of each action kind from every workstation, in milliseconds; sorted in place only
  // when the figures are printed.
  std::map<QString, std::vector<double>> times;
  // Sums of the "deliberate duplicate" and "deliberate question" counts of all workstations.
  qlonglong duplicates = 0, questions = 0;
  std::vector<Said> messages, errors, failures;
  std::vector<Position> positions;
  std::vector<qlonglong> deleted;
  std::vector<Pay> pays;
  std::vector<Hours> hours;
  std::vector<qlonglong> hoursDeleted;
  // The error-output lines of all workstations together, of which only the first five are kept as
  // a sample.
  int stderrLines = 0;
  QStringList stderrSample;
};

// Returns the file's non-empty lines; a file that is missing or cannot be opened gives an empty
// list, which Read treats as an empty report.
QStringList Lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Adds one workstation's three files to load; called for workstations 1..N in turn, so the vectors
// hold their rows in that order.
void Read(const QString& folder, int ws, Load& load) {
  const QString base = QStringLiteral("%1/ws%2").arg(folder).arg(ws);
  const QStringList rc = Lines(base + QStringLiteral(".rc"));
  // Only the first line of the .rc file counts; a missing or empty file leaves the exit code
  // empty, reported as "unknown" below.
  const QString exitCode = rc.value(0).trimmed();
  bool ended = false;
  for (const QString& line : Lines(base + QStringLiteral(".out"))) {
    // The tag is the first word; the rest is split both on spaces (fixed-field records) and on
    // tabs (records whose kind may contain spaces, such as "action position saved\t3\t...").
    const QString tag = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    const QStringList f = rest.split(QLatin1Char(' '));
    const QStringList tabbed = rest.split(QLatin1Char('\t'));
    if (tag == QLatin1String("months")) {
      for (const QString& m : f) load.months.insert(m);
    } else if (tag == QLatin1String("worked")) {
      // Taking the maximum rather than the sum gives wall time, so the rate printed in main is
      // actions per second of the whole office.
      load.workedMs = std::max(load.workedMs, f.value(0).toLongLong());
    } else if (tag == QLatin1String("action")) {
      std::vector<double>& t = load.times[tabbed.value(0)];
      // The third tab field holds the space-separated times; the count in the second field is not
      // read, since the times themselves give it.
      for (const QString& ms : tabbed.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) t.push_back(ms.toDouble());
    } else if (tag == QLatin1String("deliberate")) {
      (f.value(0) == QLatin1String("duplicate") ? load.duplicates : load.questions) += f.value(1).toLongLong();
    } else if (tag == QLatin1String("message")) {
      // The text was written through OneLine, so FromOneLine restores it for the report.
      load.messages.push_back({ws, tabbed.value(0), platform::FromOneLine(tabbed.value(1))});
    } else if (tag == QLatin1String("error")) {
      load.errors.push_back({ws, tabbed.value(0), platform::FromOneLine(tabbed.value(1))});
    } else if (tag == QLatin1String("position")) {
      // Fields are read by position; the date is ISO text as Iso writes it.
      load.positions.push_back({f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong(), f[3].toLongLong(),
                                QDate::fromString(f[4], Qt::ISODate), f[5].toInt(), f[6].toInt(), f[7].toInt(),
                                f[8].toInt(), ws});
    } else if (tag == QLatin1String("deleted")) {
      load.deleted.push_back(f[0].toLongLong());
    } else if (tag == QLatin1String("pay")) {
      load.pays.push_back({f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong(),
                           QDate::fromString(f[3], Qt::ISODate), f[4].toInt(), f[5].toDouble(), f[6].toInt(), ws});
    } else if (tag == QLatin1String("hours")) {
      load.hours.push_back({f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong(), f[3].toLongLong(),
                            QDate::fromString(f[4], Qt::ISODate), f[5].toInt(), f[6].toInt(), ws});
    } else if (tag == QLatin1String("hours-deleted")) {
      load.hoursDeleted.push_back(f[0].toLongLong());
    } else if (tag == QLatin1String("end")) {
      ended = true;
    }
  }
  // Every error-output line is counted, but only the first five across all workstations are kept,
  // each labelled with its workstation.
  const QStringList err = Lines(base + QStringLiteral(".err"));
  load.stderrLines += err.size();
  for (const QString& e : err)
    if (load.stderrSample.size() < 5) load.stderrSample << QStringLiteral("workstation %1: %2").arg(ws).arg(e);
  // A workstation failed when its exit code is not exactly "0" or its report lacks the closing
  // "end" line, for example a crash after Work left no "end"; the last error-output line, if any,
  // is appended.
  if (exitCode != QLatin1String("0") || !ended)
    load.failures.push_back({ws, QString(),
                             QStringLiteral("exit code %1%2%3")
                                 .arg(exitCode.isEmpty() ? QStringLiteral("unknown") : exitCode,
                                      ended ? QString() : QStringLiteral(", its report unfinished"),
                                      err.isEmpty() ? QString() : QStringLiteral(": ") + err.last())});
}

// The time below which a share of the times lies (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  // Nearest rank: the value at position ceil(share·n), at least 1 and at most n; with 10 sorted
  // times and share 0.5 that is the fifth, with a single time it is that time. No times give 0.
  if (sorted.empty()) return 0;
  const size_t rank = size_t(std::ceil(share * double(sorted.size())));
  return sorted[std::min(sorted.size(), std::max<size_t>(rank, 1)) - 1];
}

// Every check query goes through here; its result rows are read by column index.
platform::ResultSet Rows(const QString& sql) { return platform::RunStatement(sql, true); }

QVariant Value(const QString& sql) {
  const platform::ResultSet r = Rows(sql);
  // No row or no column gives a null QVariant, which converts to 0 in the count checks.
  return r.rows.isEmpty() || r.rows[0].isEmpty() ? QVariant() : r.rows[0][0];
}

// An empty list becomes "NULL" so the SQL stays valid; "id in (NULL)" matches no row, so a count
// of stayed rows is then 0.
QString IdList(const std::vector<qlonglong>& ids) {
  QStringList s;
  for (qlonglong id : ids) s << QString::number(id);
  return s.isEmpty() ? QStringLiteral("NULL") : s.join(QLatin1Char(','));
}

// The day cells 1..31 of a grid row as (day, value) pairs for a lateral join.
QString DayCells() {
  QStringList cells;
  // Gives "(1, h.d1), (2, h.d2), ..., (31, h.d31)", turning the 31 day columns of a grid row into
  // 31 (day, value) rows.
  for (int d = 1; d <= 31; ++d) cells << QStringLiteral("(%1, h.d%1)").arg(d);
  return cells.join(QStringLiteral(", "));
}

// cells counts grid cells with hours, differ the surplus rows of both sides together, twice the
// grid keys held by more than one row; sample describes up to six differing cells.
struct GridCheck {
  qlonglong cells = 0, differ = 0, twice = 0;
  QString sample;
};

// One family of one month: the grid's cells with hours beside those the rebuild's derivation
// gives (day sums of the source that are not 0), each side's surplus counted, and the keys
// that have more than one row.
GridCheck CompareGrid(bool shiftRows, const QDate& first) {
  const QString month = QString::number(first.month()), year = QString::number(first.year());
  // The month is the half-open range from its first day to the first day of the next month.
  const QString from = platform::SqlDate(first), to = platform::SqlDate(first.addMonths(1));
  // Shift rows (smena>0) are keyed by worker and shift, type rows (smena=0) by worker, type, night
  // flag and group; the unused keys are 0, so both families compare as six bigint columns. Empty
  // or 0 cells are left out.
  const QString grid =
      shiftRows
          ? QStringLiteral("select h.w_id::bigint k1, h.smena::bigint k2, 0::bigint k3, 0::bigint k4, c.day, "
                           "c.v::bigint v from accounts_dep.h_tabel h, lateral (values %1) c(day, v) where h.smena>0 "
                           "and h.month=%2 and h.year=%3 and coalesce(c.v, 0)<>0")
                .arg(DayCells(), month, year)
          : QStringLiteral("select h.w_id::bigint k1, h.i_type::bigint k2, h.i_night::bigint k3, h.id_nom::bigint k4, "
                           "c.day, c.v::bigint v from accounts_dep.h_tabel h, lateral (values %1) c(day, v) where h.smena=0 "
                           "and h.month=%2 and h.year=%3 and coalesce(c.v, 0)<>0")
                .arg(DayCells(), month, year);
  // What a rebuild would derive: per key and day, the sum of the journal's hours (shift rows) or
  // of the hours table's counts (type rows), leaving out days that sum to 0.
  const QString source =
      shiftRows
          ? QStringLiteral("select w_id::bigint, smena::bigint, 0::bigint, 0::bigint, extract(day from data)::int, "
                           "sum(time)::bigint from accounts_dep.smena where data>=%1 and data<%2 group by w_id, "
                           "smena, data having coalesce(sum(time), 0)<>0")
                .arg(from, to)
          : QStringLiteral("select id_p::bigint, id_o::bigint, i_night::bigint, id_nom::bigint, extract(day from "
                           "d_date)::int, sum(cnt)::bigint from accounts_dep.fatigue where d_date>=%1 and d_date<%2 "
                           "group by id_p, id_o, i_night, id_nom, d_date having coalesce(sum(cnt), 0)<>0")
                .arg(from, to);
  // EXCEPT ALL keeps multiplicity, so a cell doubled in the grid is a surplus too. Example: the
  // grid holds 8 for worker 5, shift 2, day 3 and the journal sums 6; both rows land in d, differ
  // is 2 and the sample reads "grid 5/2 day 3 = 8; rebuild 5/2 day 3 = 6".
  const platform::ResultSet r = Rows(
      QStringLiteral("with g as (%1), s as (%2), d as ((select 'grid' side, * from (select * from g except all "
                     "select * from s) a) union all (select 'rebuild' side, * from (select * from s except all "
                     "select * from g) b)) select (select count(*) from g), (select count(*) from d), (select "
                     "coalesce(string_agg(side || ' ' || k1 || '/' || k2 || case when %3 then '' else '/' || k3 || "
                     "'/' || k4 end || ' day ' || day || ' = ' || v, '; '), '') from (select * from d order by k1, k2, "
                     "k3, k4, day, side limit 6) e), (select count(*) from (select 1 from accounts_dep.h_tabel where "
                     "%4 and month=%5 and year=%6 group by w_id, smena, i_type, i_night, id_nom having count(*)>1) t)")
          .arg(grid, source, shiftRows ? QStringLiteral("true") : QStringLiteral("false"),
               shiftRows ? QStringLiteral("smena>0") : QStringLiteral("smena=0"), month, year));
  const auto& row = r.rows.value(0);
  // The query's columns are grid count, differences, sample, duplicated keys, so the fourth and
  // third columns fill twice and sample in the struct's order.
  return {row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(3).toLongLong(), row.value(2).toString()};
}

// Reported rows that are missing or differ from what was reported, as "id" texts, and the
// number of those found as reported. `values` is a VALUES list with the id first; `same`
// compares r (the report) with t (the table).
QStringList Missing(const QString& table, const QString& columns, const QStringList& values, const QString& same,
                    int* found) {
  *found = 0;
  // Nothing reported means nothing to look up, and found stays 0.
  if (values.isEmpty()) return {};
  // Each reported row is joined to the table row of its id; the second column is true only when
  // that row exists and same holds, so a missing row or a null comparison counts as bad.
  const platform::ResultSet r = Rows(
      QStringLiteral("with r(%1) as (values %2) select r.id, t.id is not null and (%3) from r left join %4 t on "
                     "t.id=r.id order by r.id")
          .arg(columns, values.join(QStringLiteral(", ")), same, table));
  QStringList bad;
  for (const auto& row : r.rows) {
    if (row.value(1).toBool()) ++*found;
    else bad << row.value(0).toString();
  }
  return bad;
}

QString Sample(const QStringList& ids) {
  // At most eight items are shown, then ", ..." when there are more.
  return ids.mid(0, 8).join(QStringLiteral(", ")) + (ids.size() > 8 ? QStringLiteral(", ...") : QString());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  // Six arguments after the program name are needed; exit code 2 tells a misuse from a failed
  // check (1).
  if (args.size() < 7) {
    std::fprintf(stderr,
                 "usage: load_report <database> <server> <folder> <workstations> <last journal id> <last hours "
                 "id>\n");
    return 2;
  }
  // A non-numeric count becomes 0 and no report is read.
  const int workstations = args[4].toInt();
  const qlonglong journalBefore = args[5].toLongLong(), hoursBefore = args[6].toLongLong();
  Load load;
  for (int ws = 1; ws <= workstations; ++ws) Read(args[3], ws, load);

  QStringList months(load.months.begin(), load.months.end());
  // The months are sorted as dates: as text "12.2023" would come after "1.2024"; prefixing "1."
  // turns "M.YYYY" into the first day of that month.
  std::sort(months.begin(), months.end(), [](const QString& a, const QString& b) {
    return QDate::fromString(QStringLiteral("1.") + a, QStringLiteral("d.M.yyyy")) <
           QDate::fromString(QStringLiteral("1.") + b, QStringLiteral("d.M.yyyy"));
  });

  // ---- the figures ----
  qlonglong total = 0;
  // Every timed action counts, whatever its kind, and whether or not it met a message.
  for (const auto& [kind, t] : load.times) total += qlonglong(t.size());
  const double seconds = double(load.workedMs) / 1000.0;
  std::printf("office load: %d workstations on %s, months %s\n", workstations, qPrintable(args[1]),
              qPrintable(months.join(QStringLiteral(", "))));
  std::printf("%lld actions in %.1f s: %.1f actions per second\n\n", total, seconds,
              seconds > 0 ? double(total) / seconds : 0.0);
  std::printf("%-28s %7s %11s %11s %11s\n", "action", "count", "median ms", "p99 ms", "max ms");
  for (auto& [kind, t] : load.times) {
    // Percentile needs sorted times, and after the sort back() is the longest.
    std::sort(t.begin(), t.end());
    std::printf("%-28s %7zu %11.1f %11.1f %11.1f\n", qPrintable(kind), t.size(), Percentile(t, 0.5),
                Percentile(t, 0.99), t.empty() ? 0.0 : t.back());
  }
  std::printf("\ndeliberate: %lld positions refused as entered already, %lld questions answered \"Да\"\n",
              load.duplicates, load.questions);
  if (load.stderrLines > 0) {
    std::printf("the workstations wrote %d lines to their error output, e.g.:\n", load.stderrLines);
    for (const QString& s : load.stderrSample) std::printf("  %s\n", qPrintable(s));
  }

  // ---- the checks ----
  QStringList checks;
  bool passed = true;
  // Records one check line and clears passed on any failure; the lines are printed together at the
  // end, after the workstation checks.
  const auto Check = [&](const QString& what, bool ok, const QString& detail) {
    checks << QStringLiteral("%1: %2 (%3)").arg(what, ok ? QStringLiteral("yes") : QStringLiteral("NO"), detail);
    passed = passed && ok;
  };

  // A failing query leaves the remaining database checks undone but is itself recorded as a failed
  // check, so the workstation checks below still run.
  try {
    DataModule6 = new TDataModule6();
    // The database and server are taken from the first two arguments, as the workstations take
    // theirs.
    DataModule6->ADO_DB.SetSettings(ConnectionFromCommandLine({args[1], args[2]}));
    DataModule6->ADO_DB.Open();
    // Logged in as the demo's planner (full access): the logins of the local cluster are the demo's.
    if (DataModule6->LogIn(DemoPassword(QStringLiteral(TABEL_SOURCE_DIR), QStringLiteral("tabel_planner"))) != Role::Full) {
      std::fprintf(stderr, "cannot log in with full access\n");
      return 2;
    }
    // Deadlocks the server broke during the load: the program runs such a unit once more, so
    // they only show as a message when the second run meets one too.
    std::printf("the server broke %lld deadlocks in %s\n",
                Value(QStringLiteral("select deadlocks from pg_stat_database where datname=current_database()"))
                    .toLongLong(),
                qPrintable(args[1]));

    // Both families of every month any workstation worked on are compared.
    for (const QString& m : months) {
      const QDate first = QDate::fromString(QStringLiteral("1.") + m, QStringLiteral("d.M.yyyy"));
      for (bool shiftRows : {true, false}) {
        const GridCheck g = CompareGrid(shiftRows, first);
        Check(QStringLiteral("hours grid %1, %2: the cells with hours a fresh rebuild derives, one row per key")
                  .arg(m, shiftRows ? QStringLiteral("shift rows") : QStringLiteral("type rows")),
              g.differ == 0 && g.twice == 0,
              QStringLiteral("%1 cells with hours; %2 cells differ%3; %4 keys with more than one row")
                  .arg(g.cells)
                  .arg(g.differ)
                  .arg(g.sample.isEmpty() ? QString() : QStringLiteral(": ") + g.sample)
                  .arg(g.twice));
      }
    }

    // Positions saved and kept: there, as saved, and the only position with their key.
    {
      QStringList values;
      // The reported fields become a VALUES list whose column names match the journal's, with
      // dates quoted for SQL.
      for (const Position& p : load.positions)
        values << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                      .arg(p.id)
                      .arg(p.w_id)
                      .arg(p.i_id)
                      .arg(p.o_id)
                      .arg(platform::SqlDate(p.date))
                      .arg(p.shift)
                      .arg(p.kol_vo)
                      .arg(p.brak)
                      .arg(p.time);
      int found = 0;
      // Besides comparing fields, the count subquery requires that exactly one journal row has the
      // same worker, operation, item, date, shift and the same color as the found row, so a second
      // row with that key is reported as doubled.
      const QStringList bad = Missing(
          QStringLiteral("accounts_dep.smena"), QStringLiteral("id, w_id, i_id, o_id, data, smena, kol_vo, brak, time"),
          values,
          QStringLiteral("t.w_id=r.w_id and t.i_id=r.i_id and t.o_id=r.o_id and t.data=r.data and t.smena=r.smena and "
                         "t.kol_vo=r.kol_vo and t.brak=r.brak and t.time=r.time and (select count(*) from "
                         "accounts_dep.smena d where d.w_id=r.w_id and d.o_id=r.o_id and d.i_id=r.i_id and "
                         "d.data=r.data and d.smena=r.smena and d.color=t.color)=1"),
          &found);
      Check(QStringLiteral("positions saved and kept: in the journal once, as saved"), bad.isEmpty(),
            bad.isEmpty() ? QStringLiteral("%1 positions").arg(found)
                          : QStringLiteral("%1 of %2 missing, changed or doubled: %3")
                                .arg(bad.size())
                                .arg(load.positions.size())
                                .arg(Sample(bad)));
      // Ids of positions deleted after their save must no longer be in the journal.
      const qlonglong stayed = Value(QStringLiteral("select count(*) from accounts_dep.smena where id in (%1)")
                                         .arg(IdList(load.deleted)))
                                   .toLongLong();
      Check(QStringLiteral("positions saved and deleted: gone from the journal"), stayed == 0,
            QStringLiteral("%1 deleted, %2 still there").arg(load.deleted.size()).arg(stayed));
    }

    // Pay rows of the distributions and the auxiliary workers.
    {
      QStringList values;
      QSet<qlonglong> ids;
      QStringList reportedTwice;
      for (const Pay& p : load.pays) {
        // The price is formatted to four decimals like the workstation's own line, and cast to
        // float8 so abs() below works on numbers.
        values << QStringLiteral("(%1, %2, %3, %4, %5, %6::float8, %7)")
                      .arg(p.id)
                      .arg(p.w_id)
                      .arg(p.o_id)
                      .arg(platform::SqlDate(p.date))
                      .arg(p.shift)
                      .arg(QString::number(p.cena, 'f', 4))
                      .arg(p.time);
        // One pay id claimed by two lines, from one workstation or two, would still pass the
        // lookup, so it is caught here.
        if (ids.contains(p.id)) reportedTwice << QString::number(p.id);
        ids.insert(p.id);
      }
      int found = 0;
      // The price may differ by less than half a unit of the fourth decimal: a stored 12.34567
      // reported as 12.3457 differs by 0.00003 and passes.
      const QStringList bad =
          Missing(QStringLiteral("accounts_dep.smena"), QStringLiteral("id, w_id, o_id, data, smena, cena, time"), values,
                  QStringLiteral("t.w_id=r.w_id and t.o_id=r.o_id and t.data=r.data and t.smena=r.smena and "
                                 "t.time=r.time and abs(t.cena-r.cena)<0.00005"),
                  &found);
      Check(QStringLiteral("pay rows of distributions and auxiliary workers: in the journal once, as saved"),
            bad.isEmpty() && reportedTwice.isEmpty(),
            QStringLiteral("%1 of %2 found%3%4")
                .arg(found)
                .arg(load.pays.size())
                .arg(bad.isEmpty() ? QString() : QStringLiteral("; missing or changed: ") + Sample(bad))
                .arg(reportedTwice.isEmpty() ? QString()
                                             : QStringLiteral("; claimed by two saves: ") + Sample(reportedTwice)));
    }

    // Nothing else was written into the journal than what the workstations saved.
    {
      // Every journal id a workstation reported as kept, positions and pay rows alike.
      std::vector<qlonglong> reported;
      for (const Position& p : load.positions) reported.push_back(p.id);
      for (const Pay& p : load.pays) reported.push_back(p.id);
      // Any journal row above the id that was largest before the load and not reported was written
      // by nobody's save; a deleted position still present would show here too.
      const platform::ResultSet r = Rows(QStringLiteral("select id, w_id, o_id, data, smena, time from accounts_dep.smena "
                                                        "where id>%1 and id not in (%2) order by id")
                                             .arg(journalBefore)
                                             .arg(IdList(reported)));
      QStringList extra;
      for (const auto& row : r.rows)
        extra << QStringLiteral("%1 (worker %2, operation %3, %4, shift %5, %6 h)")
                     .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          platform::DateText(row.value(3).toDate()), row.value(4).toString(), row.value(5).toString());
      Check(QStringLiteral("journal rows written by the load: only those the workstations saved"), extra.isEmpty(),
            extra.isEmpty() ? QStringLiteral("%1 rows since id %2").arg(reported.size()).arg(journalBefore)
                            : QStringLiteral("%1 rows nobody saved: %2").arg(extra.size()).arg(Sample(extra)));
    }

    // Hours entries.
    {
      QStringList values;
      std::vector<qlonglong> reported;
      for (const Hours& h : load.hours) {
        // Hours entries are checked like positions: present as saved, deleted ones gone, nothing
        // else above hoursBefore.
        values << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)")
                      .arg(h.id)
                      .arg(h.id_p)
                      .arg(h.id_o)
                      .arg(h.id_nom)
                      .arg(platform::SqlDate(h.date))
                      .arg(h.cnt)
                      .arg(h.night);
        reported.push_back(h.id);
      }
      int found = 0;
      const QStringList bad = Missing(
          QStringLiteral("accounts_dep.fatigue"), QStringLiteral("id, id_p, id_o, id_nom, d_date, cnt, i_night"), values,
          QStringLiteral("t.id_p=r.id_p and t.id_o=r.id_o and t.id_nom=r.id_nom and t.d_date=r.d_date and t.cnt=r.cnt "
                         "and t.i_night=r.i_night"),
          &found);
      const qlonglong stayed = Value(QStringLiteral("select count(*) from accounts_dep.fatigue where id in (%1)")
                                         .arg(IdList(load.hoursDeleted)))
                                   .toLongLong();
      // Hours rows with an id above hoursBefore that no workstation reported as kept.
      const qlonglong extra = Value(QStringLiteral("select count(*) from accounts_dep.fatigue where id>%1 and id not "
                                                   "in (%2)")
                                        .arg(hoursBefore)
                                        .arg(IdList(reported)))
                                  .toLongLong();
      Check(QStringLiteral("hours entries: those kept there as saved, those deleted gone, no others"),
            bad.isEmpty() && stayed == 0 && extra == 0,
            QStringLiteral("%1 kept, %2 found%3; %4 deleted, %5 still there; %6 rows nobody saved")
                .arg(load.hours.size())
                .arg(found)
                .arg(bad.isEmpty() ? QString() : QStringLiteral(", missing or changed: ") + Sample(bad))
                .arg(load.hoursDeleted.size())
                .arg(stayed)
                .arg(extra));
    }

    // The scratch tables of the auxiliary workers and of the distribution basis must both be empty
    // once every workstation has closed its windows.
    const qlonglong aux = Value(QStringLiteral("select count(*) from accounts_dep.person_temp")).toLongLong();
    const qlonglong basis = Value(QStringLiteral("select count(*) from accounts_dep.painting_temp")).toLongLong();
    Check(QStringLiteral("no scratch rows left"), aux == 0 && basis == 0,
          QStringLiteral("%1 auxiliary-worker rows, %2 distribution rows").arg(aux).arg(basis));
  } catch (const std::exception& e) {
    // Connection, login-free query or SQL errors end the database checks with one failed line
    // carrying the error text.
    Check(QStringLiteral("the checks ran"), false, platform::ExceptionText(e));
  }

  QStringList failed;
  // Each failure built by Read, naming its workstation.
  for (const Said& f : load.failures) failed << QStringLiteral("workstation %1: %2").arg(f.ws).arg(f.text);
  Check(QStringLiteral("every workstation worked to the end"), failed.isEmpty(),
        failed.isEmpty() ? QStringLiteral("%1 workstations").arg(workstations) : failed.join(QStringLiteral("; ")));

  QStringList said;
  // Errors come first, then messages, each in workstation order.
  for (const auto* list : {&load.errors, &load.messages})
    for (const Said& s : *list)
      said << QStringLiteral("workstation %1, %2: %3").arg(s.ws).arg(s.kind, s.text);
  Check(QStringLiteral("no error and no message but the deliberate ones"), said.isEmpty(),
        said.isEmpty() ? QStringLiteral("%1 errors, %2 messages").arg(load.errors.size()).arg(load.messages.size())
                       : QStringLiteral("%1 errors, %2 messages").arg(load.errors.size()).arg(load.messages.size()));

  std::printf("\nchecks\n");
  for (const QString& c : checks) std::printf("  %s\n", qPrintable(c));
  if (!said.isEmpty()) {
    // The first ones in full; repeats of one text are counted.
    std::printf("\nerrors and messages\n");
    // Only the first 40 lines are printed in full; the remainder is given as a count.
    constexpr int kShown = 40;
    for (int i = 0; i < std::min(int(said.size()), kShown); ++i) std::printf("  %s\n", qPrintable(said[i]));
    if (said.size() > kShown) std::printf("  ... and %lld more\n", qlonglong(said.size() - kShown));
  }
  delete DataModule6;
  // 0 only when every check passed, 1 otherwise; 2 is kept for misuse and a failed login.
  return passed ? 0 : 1;
}
