// The plant benchmark: runs what the windows run on a plant-sized database and, beside
// it, the shortest SQL that gives the same result, and prints the spread of both (min,
// median, max over the runs) and the ratio of the medians. The month rebuilds are checked:
// the lower bound must leave the same grid rows as the program's rebuild.
// Every lower bound is a statement of its own (never the program's), checked to give the
// program's rows; work without SQL of its own has none, and the exports' bound is the
// spreadsheet library writing the same cells by itself.
// Usage: plant_bench <database> <server> [runs] [one-year database]   (databases made from
// bench/plant.sql; the one-year plant shows whether the timesheet by groups grows with the
// years kept). BENCH_ONLY=<text> runs only the steps whose name holds the text.
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <xlsxwriter.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <stdexcept>
#include <vector>

#include "db/change_log_sql.h"
#include "db/data_module.h"
#include "db/demo_logins.h"
#include "db/hours_rows.h"
#include "db/journal_rows.h"
#include "db/sql_texts.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/filter.h"
#include "platform/grid_column.h"
#include "platform/workbook.h"
#include "platform/report.h"
#include "platform/report_paint.h"
#include "platform/sql_quote.h"
#include "db/hours_grid.h"
#include "db/piecework_timesheet_sql.h"
#include "timesheet/payroll_timesheet_window.h"
#include "timesheet/group_timesheet_window.h"
#include "reports/detailed_worker_report.h"
#include "reports/report_bands.h"
#include "reports/worker_report.h"
#include "timesheet/piecework_timesheet_window.h"

namespace {

struct Spread {
  double min = 0, median = 0, max = 0;
};

// Times work over the runs; cleanup (not timed) runs after each, to put back what work changed.
Spread Measure(int runs, const std::function<void()>& work, const std::function<void()>& cleanup = {}) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    try {
      work();
    } catch (...) {
      if (cleanup) cleanup();
      throw;
    }
    ms.push_back(t.nsecsElapsed() / 1e6);
    if (cleanup) cleanup();
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// The program's work and its lower bound timed in turns, run by run, so that whatever else the
// machine does meanwhile (autovacuum, another process) weighs on both sides alike.
struct Spreads {
  Spread app, bound;
};

Spreads MeasureInTurns(int runs, const std::function<void()>& program, const std::function<void()>& bound) {
  std::vector<double> app, low;
  for (int i = 0; i < runs; ++i) {
    for (auto [work, ms] : {std::pair{&program, &app}, std::pair{&bound, &low}}) {
      QElapsedTimer t;
      t.start();
      (*work)();
      ms->push_back(t.nsecsElapsed() / 1e6);
    }
  }
  const auto spread = [](std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    return Spread{ms.front(), ms[ms.size() / 2], ms.back()};
  };
  return {spread(app), spread(low)};
}

void Run(const QString& sql) { platform::RunStatement(sql, true); }

// The plant's owner (the superuser of the local cluster, on its own connection): what the job
// logins may not do. It writes the grid for the rebuilds' lower bounds, puts back what a step
// wrote (its records of changes included) and switches the record of changes off.
constexpr const char* kOwner = "plant_owner";

void OwnerRun(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(QLatin1String(kOwner)));
  if (!q.exec(sql)) throw platform::EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
}

QVariant OwnerValue(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(QLatin1String(kOwner)));
  if (!q.exec(sql) || !q.next()) throw platform::EDatabaseError(q.lastError().text(), {}, sql);
  return q.value(0);
}

QVariant Value(const QString& sql) {
  const platform::ResultSet r = platform::RunStatement(sql, true);
  return r.rows.isEmpty() || r.rows[0].isEmpty() ? QVariant() : r.rows[0][0];
}

// A date as a constant the planner sees as one (to_date() is evaluated row by row in a filter).
QString DateConstant(const QDate& day) {
  return QStringLiteral("date ") + platform::QuotedStr(day.toString(Qt::ISODate));
}

// The grid columns d1..d<days>, and for the days of a month the sum of a value over the
// rows of each date; the days a month lacks stay NULL, as the program leaves them.
QString DayColumns(int days) {
  QStringList c;
  for (int d = 1; d <= days; ++d) c << QStringLiteral("d%1").arg(d);
  return c.join(QStringLiteral(", "));
}

QString DaySums(const QDate& first, const QString& value, const QString& dateColumn) {
  QStringList c;
  for (int d = 1; d <= first.daysInMonth(); ++d)
    c << QStringLiteral("sum(%1) filter (where %2 = %3)").arg(value, dateColumn, DateConstant(first.addDays(d - 1)));
  return c.join(QStringLiteral(", "));
}

// The grid rows of one family in a month as one md5 (every column but the id, in a fixed
// order) with their number: equal digests mean the same rows.
QString GridDigest(const QString& family, const QDate& first) {
  const platform::ResultSet r = platform::RunStatement(
      QStringLiteral("select count(*) || ' rows, md5 ' || md5(coalesce(string_agg(r::text, ';' order by r::text), '')) "
                     "from (select w_id, month, year, smena, i_type, i_night, id_nom, %1 from accounts_dep.h_tabel "
                     "where %2 and month=%3 and year=%4) r")
          .arg(DayColumns(31), family)
          .arg(first.month())
          .arg(first.year()),
      true);
  return r.rows[0][0].toString();
}

// The journal of one date (all shifts, or those the condition keeps) in the fewest joins.
QString ShortestJournal(const QDate& day, const QString& condition) {
  return QStringLiteral(
             "select s.*, p.s_caption fio, g.s_caption marka, v.vid, o.naimen from accounts_dep.smena s "
             "join cmn_contractor.person p on p.id = s.w_id join cmn_gds_and_srv.gds_and_srv g on g.id = s.i_id "
             "join accounts_dep.oper o on o.id = s.o_id join accounts_dep.vid_oper v on v.id = o.vid "
             "where s.data = %1%2 order by s.smena, fio")
      .arg(platform::SqlDate(day), condition);
}

// The rows of a statement as one md5 (each row as text, in a fixed order) with their number:
// equal digests mean the same rows.
QString RowsDigest(const QString& statement) {
  return Value(QStringLiteral("select count(*) || ' rows, md5 ' || md5(coalesce(string_agg(r::text, ';' order by "
                              "r::text), '')) from (%1) r")
                   .arg(statement))
      .toString();
}

// The rows of a statement as the program reads them, in their order, as one md5 (each value as
// text, NULL apart from an empty text; the columns' names left out, so a bound may name them
// its own way) with their number: equal digests mean the same rows in the same order.
QString OrderedDigest(const QString& statement) {
  const platform::ResultSet r = platform::RunStatement(statement, true);
  QCryptographicHash md5(QCryptographicHash::Md5);
  for (const QVector<QVariant>& row : r.rows) {
    md5.addData(QByteArrayView("\n"));
    for (const QVariant& v : row) {
      md5.addData(v.isNull() ? QByteArray("\\N|") : v.toString().toUtf8() + '|');
    }
  }
  return QStringLiteral("%1 rows, md5 %2").arg(r.rows.size()).arg(QString::fromLatin1(md5.result().toHex()));
}

// Checks that a lower bound gives the program's rows in the program's order.
void SameOrderedRows(const std::function<void(const QString&, bool, const QString&)>& check, const QString& what,
                     const QString& program, const QString& bound) {
  const QString programRows = OrderedDigest(program), boundRows = OrderedDigest(bound);
  check(QStringLiteral("%1: the lower bound gives the program's rows in its order").arg(what), programRows == boundRows,
        programRows == boundRows ? programRows
                                 : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
}

// The output of one shift of one date per worker, operation type, product kind and colour, as
// the choice of a distribution's basis rows lists it, in the fewest joins.
QString ShortestShiftOutput(const QDate& day, int shift) {
  return QStringLiteral(
             "select p.s_caption p_fio, s.w_id, sum(round((s.kol_vo-s.brak)*s.cena::numeric, 2)) f_summ, "
             "sum(s.time) t_time, v.vid, o.naimen, case o.naimen when 0 then 'Готовая продукция' else 'Заготовки' "
             "end nmn, s.color, s.data, s.smena, v.id v_id from accounts_dep.smena s "
             "join cmn_contractor.person p on p.id = s.w_id join cmn_gds_and_srv.gds_and_srv g on g.id = s.i_id "
             "join accounts_dep.oper o on o.id = s.o_id join accounts_dep.vid_oper v on v.id = o.vid "
             "where s.data = %1 and s.smena = %2 group by s.data, s.smena, s.w_id, v.vid, o.naimen, s.color, v.id, "
             "p.s_caption order by p_fio, o.naimen, s.color")
      .arg(platform::SqlDate(day))
      .arg(shift);
}

// The month grid of one shift as its tab shows it, in the fewest joins: the value of each
// worker's positions of the month summed once per worker, not once per grid row.
QString ShortestShiftTab(int shift, const QDate& first) {
  const QString days = sqltext::DaysSum();
  return QStringLiteral(
             "select p.s_caption fio, (%1) as summ, case when (%1)=0 then 0 else (m.v/(%1)) end ::numeric(10,2) "
             "as average_price, m.v as cena_all, h.* from accounts_dep.h_tabel h "
             "join cmn_contractor.person p on h.w_id = p.s_code::integer "
             "join (select w_id, sum(round((kol_vo-brak)*cena::numeric, 2)) v from accounts_dep.smena where data >= %2 and data < %3 "
             "group by w_id) m on m.w_id = h.w_id where h.smena = %4 and h.month = %5 and h.year = %6 order by fio")
      .arg(days, DateConstant(first), DateConstant(first.addMonths(1)))
      .arg(shift)
      .arg(first.month())
      .arg(first.year());
}

// One month of one family of grid rows, derived in one statement: the month's rows by a
// date range, each day's column by its date.
void SetBasedShiftRebuild(const QDate& first) {
  OwnerRun(QStringLiteral("begin"));
  OwnerRun(QStringLiteral("delete from accounts_dep.h_tabel where smena>0 and month=%1 and year=%2")
          .arg(first.month())
          .arg(first.year()));
  OwnerRun(QStringLiteral("insert into accounts_dep.h_tabel(w_id, smena, month, year, %1) select w_id, smena, %2, %3, %4 "
                     "from accounts_dep.smena where data >= %5 and data < %6 group by w_id, smena")
          .arg(DayColumns(first.daysInMonth()))
          .arg(first.month())
          .arg(first.year())
          .arg(DaySums(first, QStringLiteral("time"), QStringLiteral("data")), DateConstant(first),
               DateConstant(first.addMonths(1))));
  OwnerRun(QStringLiteral("commit"));
}

void SetBasedTypeRebuild(const QDate& first) {
  OwnerRun(QStringLiteral("begin"));
  OwnerRun(QStringLiteral("delete from accounts_dep.h_tabel where smena=0 and month=%1 and year=%2")
          .arg(first.month())
          .arg(first.year()));
  OwnerRun(QStringLiteral("insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, %1) "
                     "select id_p, id_o, i_night, id_nom, %2, %3, %4 from accounts_dep.fatigue "
                     "where d_date >= %5 and d_date < %6 group by id_p, id_o, i_night, id_nom")
          .arg(DayColumns(first.daysInMonth()))
          .arg(first.month())
          .arg(first.year())
          .arg(DaySums(first, QStringLiteral("cnt"), QStringLiteral("d_date")), DateConstant(first),
               DateConstant(first.addMonths(1))));
  OwnerRun(QStringLiteral("commit"));
}

// The values of one field over the rows a dataset shows, and over the rows of a statement,
// sorted: equal lists mean the same rows (by their keys).
QStringList ShownKeys(const platform::TADOQuery& q, const QString& field) {
  QStringList keys;
  for (int r = 1; r <= q.RecordCount(); ++r) keys << q.FieldAt(r, field).AsString();
  std::sort(keys.begin(), keys.end());
  return keys;
}

QStringList StatementKeys(const QString& statement, int column) {
  QStringList keys;
  for (const QVector<QVariant>& row : platform::RunStatement(statement, true).rows) keys << platform::TField(row[column]).AsString();
  std::sort(keys.begin(), keys.end());
  return keys;
}

QString KeysDetail(const QStringList& program, const QStringList& bound) {
  return program == bound ? QStringLiteral("%1 rows").arg(program.size())
                          : QStringLiteral("program %1 rows; lower bound %2").arg(program.size()).arg(bound.size());
}

// "program ...; lower bound ..." when two digests differ, the digest when they agree.
QString DigestDetail(const QString& program, const QString& bound) {
  return program == bound ? program : QStringLiteral("program %1; lower bound %2").arg(program, bound);
}

// The sums of the month's journal per worker: hours and money, each position's money rounded
// once as the journal shows it.
QString JournalPerWorker(const QString& first, const QString& next) {
  return QStringLiteral("select s.w_id, sum(s.time) t, sum(%1) m from accounts_dep.smena s where s.data>=%2 and "
                        "s.data<%3 group by s.w_id")
      .arg(sqltext::PositionMoney(QStringLiteral("s")), first, next);
}

// The month's grid lines of a family summed per worker (and the given columns), day by day.
QString GridPerWorker(const QDate& month, const QString& family, const QString& keys) {
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(d%1) d%1").arg(d);
  return QStringLiteral("select w_id%1, %2 from accounts_dep.h_tabel where year=%3 and month=%4%5 group by w_id%1")
      .arg(keys, days.join(QStringLiteral(", ")))
      .arg(month.year())
      .arg(month.month())
      .arg(family);
}

QString GridDays() {
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("h.d%1").arg(d);
  return days.join(QStringLiteral(", "));
}

// The piecework timesheet's lines of a month in each mode, each sum taken once per worker (and
// night flag) over the month's rows and joined to the grid's lines.
QString ShortestPieceworkLines(int mode, const QDate& month) {
  const QString first = DateConstant(month), next = DateConstant(month.addMonths(1));
  const QString hours = QStringLiteral(
                            "select f.id_p, f.i_night, sum(f.cnt) c, sum(%1) m from accounts_dep.fatigue f where "
                            "f.d_date>=%2 and f.d_date<%3%4 group by f.id_p, f.i_night")
                            .arg(sqltext::HoursMoney(QStringLiteral("f")), first, next);
  const QString average = QStringLiteral(
      "case when coalesce(%1,0)::numeric(10,2)=0 then 0 else coalesce(%2/%1,0)::numeric(10,2) end average_price");
  if (mode == TForm27::kPiecework)
    return QStringLiteral(
               "with s as (%1), h as (%2) select p.s_caption fio, p.id, h.i_type, s.t i_time, s.m f_price, %3, %4 "
               "from h join cmn_contractor.person p on p.id=h.w_id left join s on s.w_id=h.w_id order by fio")
        .arg(JournalPerWorker(first, next), GridPerWorker(month, QStringLiteral(" and i_type=0"), QStringLiteral(", i_type")),
             average.arg(QStringLiteral("s.t"), QStringLiteral("s.m")), GridDays());
  if (mode == TForm27::kGeneral)
    return QStringLiteral(
               "with s as (%1), f as (select id_p, sum(c) c, sum(m) m from (%2) f group by id_p), h as (%3) "
               "select p.s_caption fio, p.id, coalesce(s.t,0)+coalesce(f.c,0) i_time, coalesce(s.m,0)+coalesce(f.m,0) "
               "f_price, %4 from h join cmn_contractor.person p on p.id=h.w_id left join s on s.w_id=h.w_id "
               "left join f on f.id_p=h.w_id order by fio")
        .arg(JournalPerWorker(first, next), hours.arg(QString()), GridPerWorker(month, QString(), QString()),
             GridDays());
  const QString type = QString::number(mode == TForm27::kMaintenance ? 7777 : 7778);
  return QStringLiteral(
             "with f as (%1), h as (%2) select p.s_caption fio, p.id, h.i_type, case when h.i_night=0 then 'дн.' "
             "else 'ноч.' end as s_night, h.i_night, f.c i_time, f.m f_price, %3, %4 from h join "
             "cmn_contractor.person p on p.id=h.w_id left join f on f.id_p=h.w_id and f.i_night=h.i_night "
             "order by fio, h.i_night")
      .arg(hours.arg(QStringLiteral(" and f.id_o=") + type),
           GridPerWorker(month, QStringLiteral(" and i_type=") + type, QStringLiteral(", i_type, i_night")),
           average.arg(QStringLiteral("f.c"), QStringLiteral("f.m")), GridDays());
}

// The general payroll timesheet of a month: every amount of the journal and of the hours added
// up per worker and group in two steps (each source per worker and group, then both), the
// names joined at the end and ranked once.
QString ShortestPayroll(const QDate& month) {
  const QString first = DateConstant(month), next = DateConstant(month.addMonths(1));
  return QStringLiteral(
             "with m as (select f.id_p, f.id_nom, sum(%1) s from accounts_dep.fatigue f where f.d_date>=%3 and "
             "f.d_date<%4 group by f.id_p, f.id_nom union all select s.w_id, g.id_class_item, sum(%2) from "
             "accounts_dep.smena s join cmn_gds_and_srv.gds_and_srv g on g.id=s.i_id where s.data>=%3 and s.data<%4 "
             "group by s.w_id, g.id_class_item), t as (select id_p, id_nom, sum(s) s from m group by id_p, id_nom), "
             "p as (select id, fio, rank() over (order by fio) r from accounts_dep.person), "
             "i as (select id, s_caption, rank() over (order by s_caption) r from cmn_classifier.item) "
             "select p.fio, t.id_p w_id, i.s_caption s_nom, i.id id_nom, t.s sum_all, %5 sum_all_12 from t "
             "join p on p.id=t.id_p join i on i.id=t.id_nom order by i.r, p.r, t.id_p, i.id")
      .arg(sqltext::HoursMoney(QStringLiteral("f")), sqltext::PositionMoney(QStringLiteral("s")), first, next,
           sqltext::WithoutRegionalCoefficient(QStringLiteral("t.s")));
}

// The timesheet by groups of one type in a month: the month's hours summed in one pass by
// grouping sets (per line, per worker and night flag, per group) and joined to the grid's
// lines, of which the plant keeps one per worker, group and night flag.
QString ShortestByGroup(int type, const QDate& month) {
  return QStringLiteral(
             "with s as (select f.id_p, f.id_nom, f.i_night, grouping(f.id_p, f.id_nom, f.i_night) k, sum(f.cnt) cnt, "
             "sum(%1) money, sum(coalesce(%1, 0)) money0 from accounts_dep.fatigue f where f.d_date>=%2 and "
             "f.d_date<%3 and f.id_o=%4 group by grouping sets ((f.id_p, f.id_nom, f.i_night), (f.id_p, f.i_night), "
             "(f.id_nom))) select Trim(i.s_caption) as s_nom, Trim(p.s_caption) as fio, h.id_nom, case when "
             "h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night, l.cnt i_time, l.money f_price, case when "
             "coalesce(w.cnt,0)::numeric(10,2)=0 then 0 else coalesce(w.money/w.cnt,0)::numeric(10,2) end "
             "average_price, g.money0 f_price_nom, %5, p.id, h.i_type from accounts_dep.h_tabel h join "
             "cmn_contractor.person p on p.id=h.w_id join cmn_classifier.item i on i.id=h.id_nom left join s l on "
             "l.k=0 and l.id_p=h.w_id and l.id_nom=h.id_nom and l.i_night=h.i_night left join s w on w.k=2 and "
             "w.id_p=h.w_id and w.i_night=h.i_night left join s g on g.k=5 and g.id_nom=h.id_nom where h.year=%6 "
             "and h.month=%7 and h.i_type=%4 and h.smena=0 order by s_nom, fio, p.id, h.i_night")
      .arg(sqltext::HoursMoney(QStringLiteral("f")), DateConstant(month), DateConstant(month.addMonths(1)))
      .arg(type)
      .arg(GridDays())
      .arg(month.year())
      .arg(month.month());
}

// The cells of a written sheet as the spreadsheet library takes them (a number as a number, a
// text as UTF-8, one format per combination), prepared before the clock starts: what the
// library alone needs to write the same workbook.
struct LibraryBook {
  struct Format {
    bool bold;
    QByteArray numberFormat;
    QRgb color;
  };
  struct Cell {
    lxw_row_t row;
    lxw_col_t column;
    int format;  // -1: none
    bool number;
    double value;
    QByteArray text;
  };
  std::vector<Format> formats;
  std::vector<Cell> cells;
  std::vector<std::pair<lxw_col_t, double>> widths;
  platform::TSheetLayout layout;
};

LibraryBook ForLibrary(const platform::TWorkbook& book) {
  LibraryBook b;
  const auto formatOf = [&](const platform::TCell& cell) {
    const QByteArray numberFormat = (cell.asText ? QStringLiteral("@") : cell.numberFormat).toUtf8();
    const QRgb color = cell.color.isValid() ? cell.color.rgb() : 0;
    if (!cell.bold && numberFormat.isEmpty() && !color) return -1;
    for (size_t i = 0; i < b.formats.size(); ++i)
      if (b.formats[i].bold == cell.bold && b.formats[i].numberFormat == numberFormat && b.formats[i].color == color)
        return int(i);
    b.formats.push_back({cell.bold, numberFormat, color});
    return int(b.formats.size() - 1);
  };
  book.ForEachCell(1, [&](int column, int row, const platform::TCell& cell) {
    double number = 0;
    const bool isNumber = !cell.asText && platform::NumericText(cell.value, &number);
    b.cells.push_back({lxw_row_t(row - 1), lxw_col_t(column - 1), formatOf(cell), isNumber, number,
                       isNumber ? QByteArray() : cell.value.toUtf8()});
  });
  for (int column = 1; column <= book.LastColumn(1); ++column)
    b.widths.push_back({lxw_col_t(column - 1), book.ColumnWidth(1, column)});
  b.layout = book.Layout(1);
  return b;
}

// The library writing the prepared cells to a file, on its own.
void WriteWithLibrary(const LibraryBook& b, const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* wb = workbook_new(file.constData());
  std::vector<lxw_format*> formats;
  for (const LibraryBook::Format& f : b.formats) {
    lxw_format* format = workbook_add_format(wb);
    if (f.bold) format_set_bold(format);
    if (!f.numberFormat.isEmpty()) format_set_num_format(format, f.numberFormat.constData());
    if (f.color) format_set_font_color(format, (f.color & 0xFFFFFF) ? lxw_color_t(f.color & 0xFFFFFF) : LXW_COLOR_BLACK);
    formats.push_back(format);
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Лист1");
  for (const auto& [column, width] : b.widths) {
    lxw_row_col_options hidden{};
    hidden.hidden = width <= 0;
    worksheet_set_column_opt(ws, column, column, width, nullptr, &hidden);
  }
  if (b.layout.frozenRows > 0 || b.layout.frozenColumns > 0)
    worksheet_freeze_panes(ws, lxw_row_t(b.layout.frozenRows), lxw_col_t(b.layout.frozenColumns));
  if (b.layout.frozenRows > 0) worksheet_repeat_rows(ws, 0, lxw_row_t(b.layout.frozenRows - 1));
  worksheet_set_paper(ws, 9);
  if (b.layout.landscape) worksheet_set_landscape(ws);
  if (b.layout.fitToPageWidth) worksheet_fit_to_pages(ws, 1, 0);
  for (const LibraryBook::Cell& c : b.cells) {
    lxw_format* format = c.format < 0 ? nullptr : formats[size_t(c.format)];
    if (c.number)
      worksheet_write_number(ws, c.row, c.column, c.value, format);
    else if (c.text.isEmpty())
      worksheet_write_blank(ws, c.row, c.column, format);
    else
      worksheet_write_string(ws, c.row, c.column, c.text.constData(), format);
  }
  if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("the library could not write the workbook");
}

}  // namespace

int main(int argc, char** argv) {
  // The printed reports are written to PDF, which needs fonts, and the timesheet windows are
  // real widgets: an application without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: plant_bench <database> <server> [runs] [one-year database]\n");
    return 2;
  }
  const int runs = args.size() > 3 ? qMax(1, args[3].toInt()) : 5;
  const QString oneYearPlant = args.size() > 4 ? args[4] : QString();
  const QString only = qEnvironmentVariable("BENCH_ONLY");
  // Whether a step is run: all without BENCH_ONLY, else those whose name holds its text.
  const auto Wanted = [&](const QString& what) { return only.isEmpty() || what.contains(only, Qt::CaseInsensitive); };
  try {
    DataModule6 = new TDataModule6();
    DataModule6->ADO_DB.SetSettings(ConnectionFromCommandLine({args[1], args[2]}));
    DataModule6->ADO_DB.Open();
    {
      QSqlDatabase owner = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QLatin1String(kOwner));
      owner.setDatabaseName(args[1]);
      owner.setHostName(args[2]);
      owner.setPort(5432);
      owner.setUserName(QStringLiteral("postgres"));
      if (!owner.open()) {
        std::fprintf(stderr, "cannot connect as the plant's owner: %s\n", qPrintable(owner.lastError().text()));
        return 2;
      }
      OwnerRun(QStringLiteral("set jit = off"));
      if (!oneYearPlant.isEmpty()) {
        QSqlDatabase oneYear = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("one_year"));
        oneYear.setDatabaseName(oneYearPlant);
        oneYear.setHostName(args[2]);
        oneYear.setPort(5432);
        oneYear.setUserName(QStringLiteral("postgres"));
        if (!oneYear.open()) {
          std::fprintf(stderr, "cannot connect to the one-year plant: %s\n", qPrintable(oneYear.lastError().text()));
          return 2;
        }
        QSqlQuery(QStringLiteral("set jit = off"), oneYear);
      }
    }
    // Logged in as the demo's planner (full access): the logins of the local cluster are the demo's.
    if (DataModule6->LogIn(DemoPassword(QStringLiteral(TABEL_SOURCE_DIR), QStringLiteral("tabel_planner"))) != Role::Full) {
      std::fprintf(stderr, "cannot log in with full access\n");
      return 2;
    }

    platform::TADOQuery size(nullptr,
                             "select (select count(*) from accounts_dep.person) workers, "
                             "(select count(*) from accounts_dep.smena) positions, "
                             "(select count(*) from accounts_dep.fatigue) hours, (select max(data) from accounts_dep.smena) last");
    size.Open();
    // A weekday a week ago, and the previous month: both fully in the journal.
    QDate day = size.FieldByName("last").AsDate().addDays(-7);
    while (day.dayOfWeek() > 5) day = day.addDays(-1);
    const QDate month = QDate(day.year(), day.month(), 1).addMonths(-1);
    std::printf("plant: %d workers, %lld journal positions, %lld hours rows; journal date %s, month %02d.%d; "
                "%d runs of each\n\n",
                size.FieldByName("workers").AsInteger(), size.FieldByName("positions").AsLargeInt(),
                size.FieldByName("hours").AsLargeInt(), qPrintable(platform::DateText(day)), month.month(),
                month.year(), runs);

    struct Row {
      const char* what;
      Spread app, bound;
      bool hasBound = true;  // work with no SQL of its own (laying out, drawing) has no lower bound
    };
    std::vector<Row> rows;
    // What the checks found; any failure makes the figures worthless and the exit code 1.
    QStringList checks;
    bool checksPassed = true;
    const auto Check = [&](const QString& what, bool ok, const QString& detail) {
      checks << QStringLiteral("%1: %2 (%3)").arg(what, ok ? QStringLiteral("yes") : QStringLiteral("NO"), detail);
      checksPassed = checksPassed && ok;
    };

    for (int s = 1; s <= 4; ++s) {
      DataModule6->JournalQuery(s)->ParamByName("ok")->Value = QStringLiteral("ta");
      DataModule6->JournalQuery(s)->ParamByName("data")->Value = day;
    }
    {
  const Spreads both = MeasureInTurns(runs, [] {
                              for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->Requery();
                            }, [&] { Run(ShortestJournal(day, QString())); });
  rows.push_back({"journal: the four shift queries of one date", both.app, both.bound});
}
    {
      QStringList program;
      for (int s = 1; s <= 4; ++s) program << ShownKeys(*DataModule6->JournalQuery(s), QStringLiteral("id"));
      std::sort(program.begin(), program.end());
      const QStringList bound = StatementKeys(QStringLiteral("select id from (%1) j").arg(ShortestJournal(day, QString())), 0);
      Check(QStringLiteral("journal of a date: the lower bound gives the program's positions"), program == bound,
            KeysDetail(program, bound));
    }

    // The choice window of a distribution opened on one shift of the date; the lower bound
    // counts only if it gives the program's rows.
    platform::TADOQuery painting(nullptr, sqltext::painting());
    painting.ParamByName("i_smena")->Value = 1;
    painting.ParamByName("d_date")->Value = day;
    {
      const QString programRows = RowsDigest(platform::BindParameters(painting.SQLText(), painting.Parameters()));
      const QString boundRows = RowsDigest(ShortestShiftOutput(day, 1));
      Check(QStringLiteral("output of a shift for a distribution: the lower bound gives the program's rows"),
            programRows == boundRows,
            programRows == boundRows ? programRows
                                     : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
    }
    {
      const Spreads both = MeasureInTurns(runs, [&] { painting.Requery(); }, [&] { Run(ShortestShiftOutput(day, 1)); });
      rows.push_back({"distribution: a shift's output to choose from", both.app, both.bound});
    }

    // Each rebuild leaves the month's rows of its family; the lower bound counts only if it
    // leaves exactly the rows the program's rebuild leaves.
    const auto Rebuild = [&](const char* what, const QString& family, const std::function<void()>& program,
                             const std::function<void()>& bound) {
      bound();
      const QString boundRows = GridDigest(family, month);
      program();
      const QString programRows = GridDigest(family, month);
      Check(QStringLiteral("%1: the lower bound leaves the program's rows").arg(QLatin1String(what)),
            programRows == boundRows,
            programRows == boundRows ? programRows
                                     : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
      const Spreads both = MeasureInTurns(runs, program, bound);
      program();  // the month as the program leaves it
      rows.push_back({what, both.app, both.bound});
    };
    Rebuild("month rebuild of shift rows", QStringLiteral("smena>0"),
            [&] { hoursgrid::RebuildShiftRows(month.month(), month.year()); }, [&] { SetBasedShiftRebuild(month); });
    Rebuild("month rebuild of type rows", QStringLiteral("smena=0"),
            [&] { hoursgrid::RebuildTypeRows(month.month(), month.year()); }, [&] { SetBasedTypeRebuild(month); });
    // The rebuilds left the month's old grid rows dead; the plant's autovacuum clears them soon
    // after such a burst (db/upgrade.sql sets it for the grid), so the windows are timed on a
    // grid as it keeps it.
    OwnerRun(QStringLiteral("vacuum analyze accounts_dep.h_tabel"));

    // The shift timesheet opened on the month just rebuilt: its three tabs, one query each;
    // the lower bound counts only if it gives the program's rows.
    platform::TADOQuery* tabs[] = {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3};
    for (int s = 1; s <= 3; ++s) {
      platform::TADOQuery* q = tabs[s - 1];
      q->ParamByName("mnth")->Value = month.month();
      q->ParamByName("yea")->Value = month.year();
      q->ParamByName("date1")->Value = month;
      q->ParamByName("date2")->Value = month.addMonths(1);
      const QString programRows = RowsDigest(platform::BindParameters(q->SQLText(), q->Parameters()));
      const QString boundRows = RowsDigest(ShortestShiftTab(s, month));
      Check(QStringLiteral("shift timesheet, tab %1: the lower bound gives the program's rows").arg(s),
            programRows == boundRows,
            programRows == boundRows ? programRows
                                     : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
    }
    {
  const Spreads both = MeasureInTurns(runs, [&] {
                              for (platform::TADOQuery* q : tabs) q->Requery();
                            }, [&] {
                      for (int s = 1; s <= 3; ++s) Run(ShortestShiftTab(s, month));
                    });
  rows.push_back({"shift timesheet: the three tabs of a month", both.app, both.bound});
}
    // The piecework timesheet window opened on the month in each of its modes (lines read,
    // footer computed) beside its statement and the four footer statements run bare, one by
    // one; then the month exported (the workbook written to a temporary folder, not opened).
    {
      QTemporaryDir exports;
      qputenv("TABEL_EXPORT_DIR", exports.path().toUtf8());
      qputenv("TABEL_EXPORT_OPEN", "0");
      TForm27 form;
      const QString first = DateConstant(month), next = DateConstant(month.addMonths(1));
      const QString footers[] = {
          QStringLiteral("select (select sum(round((s.kol_vo-s.brak)*s.cena::numeric, 2)) from accounts_dep.smena s "
                         "where s.data<%2 and s.data>=%1 and s.cena>0 and s.kol_vo>0)+ (select sum(round(f.cnt*f.price, "
                         "2)) from accounts_dep.fatigue f where f.d_date<%2 and f.d_date>=%1 and f.cnt>0 and "
                         "f.price>0) price"),
          QStringLiteral("select sum(round((s.kol_vo-s.brak)*s.cena::numeric, 2)) as price from accounts_dep.smena s "
                         "where s.data<%2 and s.data>=%1 and s.cena>0 and s.kol_vo>0"),
          QStringLiteral("select sum(round(f.cnt*f.price, 2)) as price from accounts_dep.fatigue f where "
                         "f.d_date<%2 and f.d_date>=%1 and f.cnt>0 and f.price>0 and f.id_o=7777"),
          QStringLiteral("select sum(round(f.cnt*f.price, 2)) as price from accounts_dep.fatigue f where "
                         "f.d_date<%2 and f.d_date>=%1 and f.cnt>0 and f.price>0 and f.id_o=7778"),
      };
      struct Mode {
        int tag;
        const char* open;
        const char* exported;
      } modes[] = {{TForm27::kPiecework, "piecework timesheet (27, 9): month", "piecework timesheet (27, 9): export"},
                   {TForm27::kMaintenance, "piecework timesheet (27, 14): month", "piecework timesheet (27, 14): export"},
                   {TForm27::kAveragePiecework, "piecework timesheet (27, 15): month",
                    "piecework timesheet (27, 15): export"},
                   {TForm27::kGeneral, "piecework timesheet (27, 17): month", "piecework timesheet (27, 17): export"}};
      // The footer's four sums in one statement of their own: the journal's money and the hours'
      // money by type, each month read once.
      const QString shortestFooter =
          QStringLiteral("select (select sum(%1) from accounts_dep.smena s where s.data<%4 and s.data>=%3 and "
                         "s.cena>0 and s.kol_vo>0) price, f.* from (select sum(%2) filter (where f.id_o=7777) p7, "
                         "sum(%2) filter (where f.id_o=7778) p8, sum(%2) p from accounts_dep.fatigue f where "
                         "f.d_date<%4 and f.d_date>=%3 and f.cnt>0 and f.price>0) f")
              .arg(sqltext::PositionMoney(QStringLiteral("s")), sqltext::HoursMoney(QStringLiteral("f")), first, next);
      for (const Mode& m : modes) {
        if (!Wanted(QLatin1String(m.open)) && !Wanted(QLatin1String(m.exported))) continue;
        form.OpenMode(m.tag, month);
        const QString statement = platform::BindParameters(form.ActiveTable->SQLText(), form.ActiveTable->Parameters());
        const QString shortest = ShortestPieceworkLines(m.tag, month);
        {
          const QString programRows = OrderedDigest(statement), boundRows = OrderedDigest(shortest);
          Check(QStringLiteral("%1: the lower bound gives the program's rows").arg(QLatin1String(m.open)),
                programRows == boundRows, DigestDetail(programRows, boundRows));
        }
        const Spreads both = MeasureInTurns(runs, [&] { form.OpenMode(m.tag, month); }, [&] {
                  Run(shortest);
                  Run(shortestFooter);
                });
        Row row{m.open, both.app, both.bound};
        rows.push_back(row);
        // The window's footer gives the money of the statements it stands for.
        if (m.tag == TForm27::kPiecework) {
          const QString window = QStringList{form.DBText4->text(), form.DBText3->text(), form.DBText2->text(),
                                             form.DBText1->text()}
                                     .join(QStringLiteral(" / "));
          QStringList bare;
          for (int i : {3, 2, 1, 0}) bare << platform::DisplayText(Value(footers[i].arg(first, next)), 2, 2);
          const QString expected = bare.join(QStringLiteral(" / "));
          Check(QStringLiteral("piecework timesheet: the footer gives the bare statements' money"), window == expected,
                window == expected ? window : QStringLiteral("window %1; statements %2").arg(window, expected));
          const platform::ResultSet sums = platform::RunStatement(shortestFooter, true);
          const QVariant all = QVariant(sums.rows[0][0].toDouble() + sums.rows[0][3].toDouble());
          const QString shortest = QStringList{platform::DisplayText(sums.rows[0][2], 2, 2),
                                               platform::DisplayText(sums.rows[0][1], 2, 2),
                                               platform::DisplayText(sums.rows[0][0], 2, 2),
                                               platform::DisplayText(all, 2, 2)}
                                       .join(QStringLiteral(" / "));
          Check(QStringLiteral("piecework timesheet: the lower bound's footer gives the window's money"),
                window == shortest, window == shortest ? window : QStringLiteral("window %1; bound %2").arg(window, shortest));
        }
        const int lines = form.ActiveTable->RecordCount();
        form.Button2Click();  // the library writes the cells of the program's workbook
        const LibraryBook cells = ForLibrary(*form.Excel.Workbook());
        const Spreads written = MeasureInTurns(runs, [&] { form.Button2Click(); }, [&] {
          WriteWithLibrary(cells, exports.filePath(QStringLiteral("library.xlsx")));
        });
        rows.push_back({m.exported, written.app, written.bound});
        Check(QStringLiteral("%1: lines written").arg(QLatin1String(m.exported)), lines > 0 && form.Excel.Workbook() &&
                                                                                    form.Excel.Workbook()->Cell(1, 1, lines + 2),
              QStringLiteral("%1 lines").arg(lines));
      }
      form.ActiveTable->Close();
    }

    // The grouped timesheets of the month: each window opened on it (the query read, the
    // groups and their footers computed) beside the shortest statement known to give its rows,
    // and its export beside the spreadsheet library writing the same cells.
    if (Wanted(QStringLiteral("general payroll timesheet")) || Wanted(QStringLiteral("timesheet by groups 7777")) ||
        Wanted(QStringLiteral("timesheet by groups 7778")) || Wanted(QStringLiteral("year list"))) {
      QTemporaryDir exports;
      qputenv("TABEL_EXPORT_DIR", exports.path().toUtf8());
      qputenv("TABEL_EXPORT_OPEN", "0");
      TForm30 payroll;
      TForm31 byGroup;
      const auto choose = [&](auto& form) {
        {
          const QSignalBlocker quiet(form.ComboBox1);
          form.ComboBox1->setCurrentIndex(month.month() - 1);
        }
        form.cb_year->SetKeyValue(month.year());
        form.ComboBox1Change();
      };
      // An export beside the library writing the cells the program's last run wrote.
      const auto Export = [&](const char* what, const std::function<void()>& program,
                              const std::function<const platform::TWorkbook*()>& book) {
        program();  // the library writes the cells of the program's workbook
        const LibraryBook cells = ForLibrary(*book());
        const Spreads both = MeasureInTurns(runs, program, [&] {
          WriteWithLibrary(cells, exports.filePath(QStringLiteral("library.xlsx")));
        });
        rows.push_back({what, both.app, both.bound});
        Check(QStringLiteral("%1: cells written").arg(QLatin1String(what)), cells.cells.size() > 100,
              QStringLiteral("%1 cells").arg(cells.cells.size()));
      };
      if (Wanted(QStringLiteral("general payroll timesheet"))) {
        payroll.OpenToday();
        choose(payroll);
        const QString payrollBare = platform::BindParameters(payroll.H_Tabel->SQLText(), payroll.H_Tabel->Parameters());
        const QString programRows = OrderedDigest(payrollBare), boundRows = OrderedDigest(ShortestPayroll(month));
        Check(QStringLiteral("general payroll timesheet: the lower bound gives the program's rows, in order"),
              programRows == boundRows, DigestDetail(programRows, boundRows));
        Check(QStringLiteral("general payroll timesheet: the window holds the statement's rows"),
              payroll.H_Tabel->RecordCount() == platform::RunStatement(payrollBare, true).rows.size(),
              QStringLiteral("%1 lines in %2 groups").arg(payroll.H_Tabel->RecordCount())
                  .arg(payroll.DBGridEh1->Model()->GroupCount()));
        {
          const Spreads both = MeasureInTurns(runs, [&] { payroll.ComboBox1Change(); }, [&] { Run(ShortestPayroll(month)); });
          rows.push_back({"general payroll timesheet: window on a month", both.app, both.bound});
        }
        Export("general payroll timesheet: export to .xlsx", [&] { payroll.Button2Click(); },
               [&] { return payroll.Excel->Workbook(); });
      }
      for (int type : {TForm31::kMaintenance, TForm31::kAveragePiecework}) {
        const bool maintenance = type == TForm31::kMaintenance;
        if (!Wanted(QStringLiteral("timesheet by groups %1").arg(type))) continue;
        byGroup.OpenMode(type);
        choose(byGroup);
        platform::TADOQuery* q = byGroup.ActiveTable;
        const QString bare = platform::BindParameters(q->SQLText(), q->Parameters());
        const QString programRows = OrderedDigest(bare), boundRows = OrderedDigest(ShortestByGroup(type, month));
        Check(QStringLiteral("timesheet by groups %1: the lower bound gives the program's rows, in order").arg(type),
              programRows == boundRows, DigestDetail(programRows, boundRows));
        Check(QStringLiteral("timesheet by groups %1: the window holds the statement's rows").arg(type),
              q->RecordCount() == platform::RunStatement(bare, true).rows.size(),
              QStringLiteral("%1 lines in %2 groups").arg(q->RecordCount()).arg(byGroup.DBGridEh1->Model()->GroupCount()));
        {
  const Spreads both = MeasureInTurns(runs, [&] { byGroup.ComboBox1Change(); }, [&] { Run(ShortestByGroup(type, month)); });
  rows.push_back({maintenance ? "timesheet by groups 7777: window on a month"
                                    : "timesheet by groups 7778: window on a month", both.app, both.bound});
}
        Export(maintenance ? "timesheet by groups 7777: export to .xlsx" : "timesheet by groups 7778: export to .xlsx",
               [&] { byGroup.Button2Click(); }, [&] { return byGroup.Excel->Workbook(); });

        // The same statement on a plant of one year and on this one: the month's lines cost the
        // same whatever the years kept. Both are read the same way (a connection of the plant's
        // owner, every row fetched), each beside the shortest statement on its own plant.
        if (oneYearPlant.isEmpty()) continue;
        const auto OnPlant = [&](const QString& connection, const QString& statement) {
          QSqlQuery query(QSqlDatabase::database(connection));
          query.setForwardOnly(true);
          if (!query.exec(statement)) throw platform::EDatabaseError(query.lastError().text(), {}, statement);
          int n = 0;
          while (query.next()) ++n;
          return n;
        };
        struct Plant {
          const char* what;
          QString connection;
        } plants[] = {{maintenance ? "timesheet by groups 7777, statement: 1 year" : "timesheet by groups 7778, statement: 1 year",
                       QStringLiteral("one_year")},
                      {maintenance ? "timesheet by groups 7777, statement: 3 years"
                                   : "timesheet by groups 7778, statement: 3 years",
                       QLatin1String(kOwner)}};
        int lines[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
          const Plant& plant = plants[i];
          lines[i] = OnPlant(plant.connection, bare);
          const int boundLines = OnPlant(plant.connection, ShortestByGroup(type, month));
          Check(QStringLiteral("%1: the lower bound gives as many lines").arg(QLatin1String(plant.what)),
                lines[i] == boundLines && lines[i] > 0, QStringLiteral("%1 and %2 lines").arg(lines[i]).arg(boundLines));
        }
        // The two plants are timed in turns, so that the load of the machine falls on both alike.
        std::vector<double> ms[2][2];
        for (int run = 0; run < std::max(runs, 9); ++run)
          for (int i = 0; i < 2; ++i)
            for (int bound = 0; bound < 2; ++bound) {
              const QString statement = bound ? ShortestByGroup(type, month) : bare;
              ms[i][bound].push_back(Measure(1, [&] { OnPlant(plants[i].connection, statement); }).median);
            }
        const auto spread = [](std::vector<double> v) {
          std::sort(v.begin(), v.end());
          return Spread{v.front(), v[v.size() / 2], v.back()};
        };
        double medians[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
          rows.push_back({plants[i].what, spread(ms[i][0]), spread(ms[i][1])});
          medians[i] = rows.back().app.median;
        }
        // Equal within noise: the three-year median within 30 % (at least 2 ms) of the one-year one.
        const double allowed = std::max(2.0, 0.3 * medians[0]);
        Check(QStringLiteral("timesheet by groups %1: equal on 1 and 3 years within noise").arg(type),
              std::abs(medians[1] - medians[0]) <= allowed,
              QStringLiteral("%1 ms on 1 year (%2 lines), %3 ms on 3 years (%4 lines)")
                  .arg(medians[0], 0, 'f', 1)
                  .arg(lines[0])
                  .arg(medians[1], 0, 'f', 1)
                  .arg(lines[1]));
      }
      // The year list: the program steps through the index year by year; the lower bound asks
      // the index for the first and last year and each year between whether it is there.
      if (Wanted(QStringLiteral("year list"))) {
        platform::TADOQuery years(nullptr, hoursgrid::YearsStatement());
        years.ParamByName("this_year")->Value = QDate::currentDate().year();
        const QString thisYear = QString::number(QDate::currentDate().year());
        const QString shortest =
            QStringLiteral("select y as year from generate_series((select min(year) from accounts_dep.h_tabel), "
                           "(select max(year) from accounts_dep.h_tabel)) y where exists (select from "
                           "accounts_dep.h_tabel h where h.year=y) union select %1 order by year")
                .arg(thisYear);
        years.Open();
        const QString programRows = OrderedDigest(platform::BindParameters(years.SQLText(), years.Parameters())),
                      boundRows = OrderedDigest(shortest);
        Check(QStringLiteral("year list: the lower bound gives the program's years"), programRows == boundRows,
              DigestDetail(programRows, boundRows));
        {
          const Spreads both = MeasureInTurns(runs, [&] { years.Requery(); }, [&] { Run(shortest); });
          rows.push_back({"year list", both.app, both.bound});
        }
      }
    }
    // The printed reports of a month: each query opened beside the fastest statement known to
    // give the same rows in the same order (checked), then the rows laid out in pages, and the
    // timesheet's pages written to PDF (no SQL of their own: no lower bound).
    const QString first = DateConstant(month), next = DateConstant(month.addMonths(1));
    QString timesheetPages;
    {
      platform::TADOQuery timesheet(nullptr, sqltext::H_TabelPrint());
      timesheet.ParamByName("mnth")->Value = month.month();
      timesheet.ParamByName("yea")->Value = month.year();
      // Each worker's grid rows summed first, his name joined to the sum.
      QStringList sums, columns;
      for (int d = 1; d <= 31; ++d) {
        sums << QStringLiteral("sum(d%1) sd%1").arg(d);
        columns << QStringLiteral("h.sd%1").arg(d);
      }
      const QString fastest =
          QStringLiteral("with h as (select w_id, %2 from accounts_dep.h_tabel where month=%3 and year=%4 group by "
                         "w_id) select p.s_caption fio, %1 from h join cmn_contractor.person p on "
                         "p.s_code::t_integer=h.w_id order by fio, h.w_id")
              .arg(columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")))
              .arg(month.month())
              .arg(month.year());
      SameOrderedRows(Check, QStringLiteral("printed timesheet"),
                      platform::BindParameters(timesheet.SQLText(), timesheet.Parameters()), fastest);
      {
        const Spreads both = MeasureInTurns(runs, [&] { timesheet.Requery(); }, [&] { Run(fastest); });
        rows.push_back({"printed timesheet: query of a month", both.app, both.bound});
      }
      QString title = QStringLiteral("%1 %2 г.")
                          .arg(QLocale(QLocale::Russian).standaloneMonthName(month.month()))
                          .arg(month.year());
      title[0] = title[0].toUpper();
      platform::TReportPages pages;
      rows.push_back({"printed timesheet: laid out",
                      Measure(runs,
                              [&] {
                                pages = platform::LayoutReport(reportbands::ShiftTimesheet(title),
                                                               platform::TQueryReportData(timesheet));
                              }),
                      {}, false});
      QTemporaryDir dir;
      const QString pdf = dir.filePath(QStringLiteral("timesheet.pdf"));
      rows.push_back({"printed timesheet: written to PDF",
                      Measure(runs, [&] { platform::WriteReportPdf(pages, pdf); }), {}, false});
      timesheetPages = QStringLiteral("%1 lines on %2 landscape pages, PDF %3 kB")
                           .arg(timesheet.RecordCount())
                           .arg(pages.Count())
                           .arg(QFileInfo(pdf).size() / 1024);
      Check(QStringLiteral("printed timesheet: every worker of the month's grid printed once"),
            Value(QStringLiteral("select count(distinct p.s_caption) from accounts_dep.h_tabel h join "
                                 "cmn_contractor.person p on p.s_code::t_integer = h.w_id where month=%1 and year=%2")
                      .arg(month.month())
                      .arg(month.year()))
                        .toInt() == timesheet.RecordCount(),
            timesheetPages);
    }
    // The product reports: the fastest form known sums the positions on the journal's own
    // columns (product, operation, colour) first and names the few sums afterwards.
    const QString produced = QStringLiteral(" and s.o_id not between 7779 and 7781 and s.i_id not between 7779 and 7781");
    const auto ProductReport = [&](const char* queried, const char* laid, const QString& sql, const QString& fastest,
                                   platform::TReport (*bands)(const QString&)) {
      platform::TADOQuery q(nullptr, sql);
      q.ParamByName("data1")->Value = month;
      q.ParamByName("data2")->Value = month.addMonths(1);
      SameOrderedRows(Check, QLatin1String(queried), platform::BindParameters(q.SQLText(), q.Parameters()), fastest);
      {
        const Spreads both = MeasureInTurns(runs, [&] { q.Requery(); }, [&] { Run(fastest); });
        rows.push_back({queried, both.app, both.bound});
      }
      int pageCount = 0;
      rows.push_back({laid,
                      Measure(runs,
                              [&] {
                                pageCount = platform::LayoutReport(bands(QStringLiteral("   Отчет")),
                                                                   platform::TQueryReportData(q))
                                                .Count();
                              }),
                      {}, false});
      Check(QStringLiteral("%1: lines laid out").arg(QLatin1String(laid)), q.RecordCount() > 0,
            QStringLiteral("%1 lines on %2 pages").arg(q.RecordCount()).arg(pageCount));
    };
    ProductReport("product report: query of a month", "product report: laid out", sqltext::t_Report(),
                  QStringLiteral(
                      "with a as (select i_id, o_id, color, sum(kol_vo-brak) k from accounts_dep.smena s where "
                      "s.data>=%1 and s.data<%2%3 group by i_id, o_id, color) "
                      "select sum(a.k)::numeric kolvo, v.vid, c.s_caption nom, o.naimen, a.color, "
                      "round((g.massa*sum(a.k))::numeric,2) mass from a join accounts_dep.oper o on o.id=a.o_id "
                      "join cmn_gds_and_srv.gds_and_srv g on g.id=a.i_id join accounts_dep.vid_oper v on v.id=o.vid "
                      "left join cmn_classifier.item c on c.id=g.id_class_item "
                      "group by c.s_caption, a.color, o.naimen, v.vid, g.massa order by nom, o.naimen, v.vid, a.color")
                      .arg(first, next, produced),
                  &reportbands::ProductReport);
    ProductReport("detailed product report: query of a month", "detailed product report: laid out",
                  sqltext::i_ReportDetailed(),
                  QStringLiteral(
                      "with a as (select i_id, o_id, color, sum(kol_vo) k, sum(brak) b, "
                      "sum(round((kol_vo-brak)*cena::numeric, 2)) m from accounts_dep.smena s where s.data>=%1 and "
                      "s.data<%2%3 group by i_id, o_id, color) "
                      "select g.s_caption::varchar(254) marka, v.vid, o.naimen, c.s_caption nom, sum(a.k)::numeric kolvo, "
                      "sum(a.b)::bigint brk, sum(a.m) summa, a.color, round((g.massa*sum(a.k))::numeric,2) mass "
                      "from a join accounts_dep.oper o on o.id=a.o_id join cmn_gds_and_srv.gds_and_srv g on "
                      "g.id=a.i_id join accounts_dep.vid_oper v on v.id=o.vid left join cmn_classifier.item c on "
                      "c.id=g.id_class_item group by c.s_caption, g.s_caption, v.vid, o.naimen, a.color, g.massa "
                      "order by nom, marka, vid, o.naimen, a.color")
                      .arg(first, next, produced),
                  &reportbands::DetailedProductReport);

    // The worker pay reports: the program reads the lines and the values kept once beside them;
    // the bound is the fastest pair of statements known for the same rows: the lines grouped on
    // ids and ordered by the ranks of the names (each list of names sorted once), the values in
    // one pass over the month's hours. The lines with their values must be, row for row, the
    // plain rows with every value on every line (one correlated subquery per line and sum),
    // and the pages laid out from them the same pages.
    const auto WorkerReport = [&](TReportTemplate& report, const char* queried, const char* plainStep,
                                  const char* laid, const QString& plainSql, const QString& fastestLines,
                                  const QString& fastestValues, platform::TReport (*bands)(const QString&)) {
      report.SetPeriod(month, month.addMonths(1));
      report.Title = QStringLiteral("   Отчет");
      const QString lines = platform::BindParameters(report.Query->SQLText(), report.Query->Parameters());
      const QString values = platform::BindParameters(report.Values->SQLText(), report.Values->Parameters());
      SameOrderedRows(Check, QStringLiteral("%1, lines").arg(QLatin1String(queried)), lines, fastestLines);
      SameOrderedRows(Check, QStringLiteral("%1, values").arg(QLatin1String(queried)),
                      values + QStringLiteral(" order by 1, 2, 3"),
                      fastestValues + QStringLiteral(" order by 1, 2, 3"));
      {
  const Spreads both = MeasureInTurns(runs, [&] {
                                report.Query->Requery();
                                report.Values->Requery();
                              }, [&] {
                        Run(fastestLines);
                        Run(fastestValues);
                      });
  rows.push_back({queried, both.app, both.bound});
}
      platform::TADOQuery plain(nullptr, plainSql);
      for (int i = 1; i <= platform::ParameterNames(plainSql).size(); ++i)
        plain.ParamByName(QStringLiteral("data%1").arg(i))->Value = i % 2 ? month : month.addMonths(1);
      rows.push_back({plainStep, Measure(runs, [&] { plain.Requery(); }), {}, false});
      platform::TReportPages pages;
      rows.push_back({laid, Measure(runs, [&] { pages = report.Layout(); }), {}, false});

      // Row for row, every column of the plain rows.
      const std::unique_ptr<platform::TReportData> data = report.Data();
      const QStringList fields = plain.FieldNames();
      int differ = data->RowCount() == plain.RecordCount() ? -1 : 0;
      for (int r = 0; r < plain.RecordCount() && differ < 0; ++r)
        for (int f = 0; f < fields.size() && differ < 0; ++f)
          if (data->Value(r, data->FieldIndex(fields[f])) != plain.ValueAt(r, f)) differ = r;
      Check(QStringLiteral("%1: the lines with their values are the plain rows").arg(QLatin1String(queried)),
            differ < 0,
            differ < 0 ? QStringLiteral("%1 rows of %2 columns").arg(plain.RecordCount()).arg(fields.size())
                       : QStringLiteral("%1 and %2 rows, row %3 differs")
                             .arg(data->RowCount())
                             .arg(plain.RecordCount())
                             .arg(differ + 1));
      const platform::TReportPages plainPages =
          platform::LayoutReport(bands(report.Title), platform::TQueryReportData(plain));
      int pageDiffers = pages.Count() == plainPages.Count() ? -1 : 0;
      for (int p = 0; p < pages.Count() && pageDiffers < 0; ++p) {
        const auto& a = pages.pages[p].items;
        const auto& b = plainPages.pages[p].items;
        bool same = a.size() == b.size();
        for (int i = 0; same && i < a.size(); ++i)
          same = a[i].kind == b[i].kind && a[i].rect == b[i].rect && a[i].text == b[i].text &&
                 a[i].alignment == b[i].alignment && a[i].bold == b[i].bold && a[i].pointSize == b[i].pointSize;
        if (!same) pageDiffers = p;
      }
      Check(QStringLiteral("%1: the same pages as from the plain rows").arg(QLatin1String(laid)), pageDiffers < 0,
            pageDiffers < 0 ? QStringLiteral("%1 pages").arg(pages.Count())
                            : QStringLiteral("%1 and %2 pages, page %3 differs")
                                  .arg(pages.Count())
                                  .arg(plainPages.Count())
                                  .arg(pageDiffers + 1));
      report.Close();
    };
    // Names ranked once: the worker's, the group's and the operation type's place in their
    // sorted lists.
    const QString ranks = QStringLiteral(
        "with p as (select s_code::integer w_id, s_caption fio, dense_rank() over (order by s_caption) r from "
        "cmn_contractor.person), c as (select id, s_caption nom, dense_rank() over (order by s_caption) r from "
        "cmn_classifier.item), v as (select id, vid, dense_rank() over (order by vid) r from accounts_dep.vid_oper) ");
    const QString money = QStringLiteral("round((s.kol_vo-s.brak)*s.cena::numeric, 2)");
    const QString hours = QStringLiteral("round(f.cnt*f.price, 2)");
    const auto during = [&](const char* extra) {
      return QStringLiteral("f.d_date>=%1 and f.d_date<%2%3").arg(first, next, QLatin1String(extra));
    };
    {
      TForm16 form;
      WorkerReport(
          form, "worker report: query of a month", "worker report: plain rows (subqueries per line)",
          "worker report: laid out", sqltext::WorkerReportBySubqueries(),
          (ranks + QStringLiteral(
                       "select p.fio, l.w_id, l.kolvo, v.vid, l.summa, c.nom, l.naimen, l.color, l.id_nom from "
                       "(select s.w_id, g.id_class_item id_nom, o.vid id_vid, o.naimen, s.color, "
                       "sum(s.kol_vo-s.brak)::numeric(10,2) kolvo, sum(%1) summa from accounts_dep.smena s join "
                       "accounts_dep.oper o on o.id=s.o_id join cmn_gds_and_srv.gds_and_srv g on g.id=s.i_id where "
                       "s.data>=%2 and s.data<%3 group by s.w_id, g.id_class_item, o.vid, o.naimen, s.color) l "
                       "join p on p.w_id=l.w_id join v on v.id=l.id_vid left join c on c.id=l.id_nom "
                       "order by p.r, l.w_id, c.r, l.id_nom, v.r, l.naimen, l.color"))
              .arg(money, first, next),
          QStringLiteral("select grouping(f.id_p, f.id_nom) lvl, f.id_p w_id, f.id_nom, "
                         "coalesce(sum(%1) filter (where f.id_o=7777), 0) f_sum7, "
                         "coalesce(sum(%1) filter (where f.id_o=7778), 0) f_sum8, coalesce(sum(%1), 0) f_sum78, "
                         "coalesce(sum(%1) filter (where f.id_o=7777), 0) f_sum7_all, "
                         "coalesce(sum(%1) filter (where f.id_o=7778), 0) f_sum8_all from accounts_dep.fatigue f "
                         "where %2 group by grouping sets ((f.id_p, f.id_nom), (f.id_p), ())")
              .arg(hours, during("")),
          &reportbands::WorkerReport);
    }
    {
      TForm20 form;
      QStringList perWorker;
      for (const auto& [alias, value, oper, night] :
           {std::tuple{"f_sum7", true, 7777, 0}, {"f_sum7_n", true, 7777, 1}, {"f_sum8", true, 7778, 0},
            {"f_sum8_n", true, 7778, 1}, {"f_sum7h", false, 7777, 0}, {"f_sum7h_n", false, 7777, 1},
            {"f_sum8h", false, 7778, 0}, {"f_sum8h_n", false, 7778, 1}})
        perWorker << QStringLiteral("coalesce(sum(%1) filter (where f.id_o=%2 and f.i_night=%3), 0) %4")
                         .arg(value ? hours : QStringLiteral("f.cnt"))
                         .arg(oper)
                         .arg(night)
                         .arg(QLatin1String(alias));
      WorkerReport(
          form, "detailed worker report: query of a month", "detailed worker report: plain rows (subqueries)",
          "detailed worker report: laid out", sqltext::DetailedWorkerReportBySubqueries(),
          (ranks + QStringLiteral(
                       "select p.fio, l.w_id, l.marka, v.vid, l.naimen, l.sum_time, l.kolvo, l.brk, l.summa, l.color, "
                       "l.s_prize from (select s.w_id, g.s_caption::varchar(254) marka, o.vid id_vid, o.naimen, "
                       "s.color, sum(s.time) sum_time, sum(s.kol_vo)::numeric(10,2) kolvo, sum(s.brak) brk, "
                       "sum(%1) summa, sum(round(s.prize::numeric*(s.kol_vo-s.brak)*s.cena::numeric/100, 2)) s_prize "
                       "from accounts_dep.smena s join accounts_dep.oper o on o.id=s.o_id join "
                       "cmn_gds_and_srv.gds_and_srv g on g.id=s.i_id where s.data>=%2 and s.data<%3 "
                       "group by s.w_id, g.s_caption, o.vid, o.naimen, s.color) l join p on p.w_id=l.w_id "
                       "join v on v.id=l.id_vid order by p.r, l.w_id, l.marka, v.r, l.naimen, l.color"))
              .arg(money, first, next),
          QStringLiteral("select grouping(f.id_p) lvl, f.id_p w_id, %1, "
                         "coalesce(sum(%2) filter (where f.id_o=7777), 0) f_sum7_all, "
                         "coalesce(sum(%2) filter (where f.id_o=7778), 0) f_sum8_all from accounts_dep.fatigue f "
                         "where %3 group by grouping sets ((f.id_p), ())")
              .arg(perWorker.join(QStringLiteral(", ")), hours, during(" and f.id_o in (7777,7778)")),
          &reportbands::DetailedWorkerReport);
    }

    const QString prefix = QStringLiteral("Рабочий 01");
    {
  const Spreads both = MeasureInTurns(runs, [&] {
                              DataModule6->Workers->Close();
                              DataModule6->Workers->SetFiltered(false);
                              DataModule6->Workers->Open();
                              DataModule6->Workers->SetFilter(platform::StartsWithFilter("fio", prefix));
                              DataModule6->Workers->SetFiltered(true);
                            }, [&] {
                      Run(QStringLiteral("select * from accounts_dep.person where fio like %1 order by fio")
                              .arg(platform::QuotedStr(prefix + QLatin1Char('%'))));
                    });
  rows.push_back({"workers list opened and filtered by a prefix", both.app, both.bound});
}
    {
      const QStringList program = ShownKeys(*DataModule6->Workers, QStringLiteral("id"));
      const QStringList bound =
          StatementKeys(QStringLiteral("select id from accounts_dep.person where fio like %1 order by fio")
                            .arg(platform::QuotedStr(prefix + QLatin1Char('%'))),
                        0);
      Check(QStringLiteral("workers list: the lower bound gives the workers the filter shows"),
            program == bound && !bound.isEmpty(), KeysDetail(program, bound));
    }

    const QString mark = QStringLiteral("12");
    {
  const Spreads both = MeasureInTurns(runs, [&] {
                              DataModule6->Oper->Close();
                              DataModule6->Oper->SetFiltered(false);
                              DataModule6->Oper->Open();
                              DataModule6->Oper->SetFilter(platform::ContainsFilter("marka", mark));
                              DataModule6->Oper->SetFiltered(true);
                            }, [&] {
                      Run(QStringLiteral("select izdel.marka, vid_oper.vid, oper.naimen, count(*) norma, min(price) "
                                         "cena, oper.id from accounts_dep.norm join accounts_dep.oper on "
                                         "norm.o_id=oper.id join accounts_dep.izdel on oper.i_id=izdel.id join "
                                         "accounts_dep.vid_oper on oper.vid=vid_oper.id where izdel.marka like %1 "
                                         "group by izdel.marka, vid_oper.vid, oper.naimen, oper.id")
                              .arg(platform::QuotedStr(QLatin1Char('%') + mark + QLatin1Char('%'))));
                    });
  rows.push_back({"price list opened and searched inside the mark", both.app, both.bound});
}
    {
      const QStringList program = ShownKeys(*DataModule6->Oper, QStringLiteral("id"));
      const QStringList bound = StatementKeys(
          QStringLiteral("select oper.id from accounts_dep.norm join accounts_dep.oper on norm.o_id=oper.id join "
                         "accounts_dep.izdel on oper.i_id=izdel.id join accounts_dep.vid_oper on oper.vid=vid_oper.id "
                         "where izdel.marka like %1 group by izdel.marka, vid_oper.vid, oper.naimen, oper.id")
              .arg(platform::QuotedStr(QLatin1Char('%') + mark + QLatin1Char('%'))),
          0);
      Check(QStringLiteral("price list: the lower bound gives the operations the search shows"),
            program == bound && !bound.isEmpty(), KeysDetail(program, bound));
    }

    // A position saved by the position window, through the window's own code: the
    // duplicate count, the row with the worker's day cell in one unit of work, and the
    // journal of the shift re-read. After each run (not timed) the position is deleted
    // and the day cell written back, so every run starts from the same plant.
    platform::TADOQuery sample(nullptr, QStringLiteral("select w_id, i_id, o_id from accounts_dep.smena where "
                                                       "data=%1 and smena=1 limit 1")
                                            .arg(platform::SqlDate(day)));
    sample.Open();
    const QString w = sample.FieldByName("w_id").AsString(), i = sample.FieldByName("i_id").AsString(),
                  o = sample.FieldByName("o_id").AsString();
    const QString values = QStringLiteral("%1, %2, %3, 0.95, 10, 0, %4, 1, 77, 2").arg(w, i, o, platform::SqlDate(day));
    const QString gridRow = QStringLiteral(" where w_id=%1 and smena=1 and month=%2 and year=%3")
                                .arg(w)
                                .arg(day.month())
                                .arg(day.year());
    const QString cell = QStringLiteral("d%1").arg(day.day());
    const QVariant savedCell = Value(QStringLiteral("select %1::text from accounts_dep.h_tabel").arg(cell) + gridRow);
    const auto PlantState = [&] {
      return Value(QStringLiteral("select (select count(*) from accounts_dep.smena where data=%1) || ' positions of "
                                  "the date, worker''s grid rows md5 ' || (select md5(coalesce(string_agg(h::text, "
                                  "';' order by h::text), '')) from accounts_dep.h_tabel h where w_id=%2 and "
                                  "month=%3 and year=%4)")
                       .arg(platform::SqlDate(day), w)
                       .arg(day.month())
                       .arg(day.year()))
                 .toString() +
             QStringLiteral(", ") +
             Value(QStringLiteral("select count(*) || ' records of changes' from accounts_dep.change_log")).toString();
    };
    const QString stateBefore = PlantState();
    const qlonglong lastRecord = OwnerValue(QStringLiteral("select coalesce(max(id), 0) from accounts_dep.change_log"))
                                     .toLongLong();
    // The position, its grid day and its records of changes go again, so the plant is left as
    // it was found.
    const auto TakeBack = [&] {
      OwnerRun(QStringLiteral("delete from accounts_dep.smena where w_id=%1 and i_id=%2 and o_id=%3 and data=%4 and "
                              "smena=1 and color=77")
                   .arg(w, i, o, platform::SqlDate(day)));
      OwnerRun(QStringLiteral("update accounts_dep.h_tabel set %1=%2")
                   .arg(cell, savedCell.isNull() ? QStringLiteral("NULL") : savedCell.toString()) +
               gridRow);
      OwnerRun(QStringLiteral("delete from accounts_dep.change_log where id > %1").arg(lastRecord));
    };
    // "Запись" of a new position: the duplicate check, the row, its grid day (and its record of
    // changes, kept by the server), and the shift's journal read again.
    const auto Save = [&] {
      journalrows::Position p;
      p.w_id = w.toLongLong();
      p.i_id = i.toLongLong();
      p.o_id = o.toLongLong();
      p.cena = 0.95;
      p.kol_vo = 10;
      p.data = day;
      p.smena = 1;
      p.color = 77;
      p.time = 2;
      qlonglong id = 0;
      journalrows::InsertNewPosition(p, &id);
      DataModule6->Smena1->Refresh();
    };
    rows.push_back({"position saved with its day in the hours grid", Measure(runs, Save, TakeBack),
                    // The least work for the same result: the insert and the cell update in
                    // one unit of work, and the shift's journal read once.
                    Measure(
                        runs,
                        [&] {
                          OwnerRun(QStringLiteral("begin"));
                          OwnerRun(QStringLiteral("insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, "
                                                  "brak, data, smena, color, time) values(%1) returning id")
                                       .arg(values));
                          OwnerRun(QStringLiteral("update accounts_dep.h_tabel set %1=%1+2 where w_id=%2 and "
                                                  "smena=1 and month=%3 and year=%4")
                                       .arg(cell, w)
                                       .arg(day.month())
                                       .arg(day.year()));
                          OwnerRun(QStringLiteral("commit"));
                          Run(ShortestJournal(day, QStringLiteral(" and s.smena = 1")));
                        },
                        TakeBack)});
    // The same save with the record of changes switched off: beside the line above, what the
    // record costs. It is the program's own work, so it has no lower bound of its own.
    {
      OwnerRun(QStringLiteral("alter table accounts_dep.smena disable trigger log_change"));
      Row row{"position saved, no record of changes kept", Measure(runs, Save, TakeBack), {}, false};
      OwnerRun(QStringLiteral("alter table accounts_dep.smena enable trigger log_change"));
      rows.push_back(row);
    }
    const QString stateAfter = PlantState();
    Check(QStringLiteral("position saved: the plant is left as it was found"), stateBefore == stateAfter,
          stateBefore == stateAfter ? stateAfter : QStringLiteral("before %1; after %2").arg(stateBefore, stateAfter));

    // The day list of maintenance and average-piecework hours of the date; the lower bound
    // (the same joins, without asking for the reserved price rows) counts only if it gives
    // the program's rows.
    platform::TADOQuery dayList(nullptr, hoursrows::DayListStatement());
    dayList.ParamByName("d_date")->Value = day;
    const QString shortestDayList =
        QStringLiteral("select v.vid, p.fio, i.s_caption, round(f.cnt*f.price, 2) summ, f.*, md5(concat_ws('|', f.id_p, f.id_o, f.id_nom, "
                       "f.d_date, f.cnt, f.i_holiday, f.i_night)) row_ver, case when "
                       "f.i_holiday=0 then '' "
                       "else '+' end s_holiday, case when f.i_night=0 then '' else '+' end s_night from "
                       "accounts_dep.fatigue f join cmn_classifier.item i on i.id=f.id_nom join accounts_dep.person p "
                       "on p.id=f.id_p join accounts_dep.vid_oper v on v.id=f.id_o where f.d_date=%1 order by p.fio, "
                       "f.id")
            .arg(DateConstant(day));
    {
      const QString programRows = RowsDigest(platform::BindParameters(dayList.SQLText(), dayList.Parameters()));
      const QString boundRows = RowsDigest(shortestDayList);
      Check(QStringLiteral("day list of hours: the lower bound gives the program's rows"), programRows == boundRows,
            programRows == boundRows ? programRows
                                     : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
    }
    {
      const Spreads both = MeasureInTurns(runs, [&] { dayList.Requery(); }, [&] { Run(shortestDayList); });
      rows.push_back({"hours: the day list of a date", both.app, both.bound});
    }

    // "Расчитать ср.сд." of the month, in a unit of work that is rolled back, so the plant keeps
    // its prices. The lower bound sums the month once for each worker with rows to price and
    // writes every row, in one update; it counts only if it leaves the program's prices.
    {
      const QString monthRows = QStringLiteral("select id, price from accounts_dep.fatigue where i_mnth=%1 and i_year=%2")
                                    .arg(month.month())
                                    .arg(month.year());
      const QString pricesBefore = RowsDigest(monthRows);
      {
        platform::TTransaction rolledBack;
        // Every run prices every row anew: the prices are spoilt before each.
        const auto Spoil = [&] {
          Run(QStringLiteral("update accounts_dep.fatigue set price=-1 where i_mnth=%1 and i_year=%2 and id_o=7778")
                  .arg(month.month())
                  .arg(month.year()));
        };
        Spoil();
        Row row{"hours: average rate of a month", Measure(
                                                       runs,
                                                       [&] {
                                                         hoursrows::UpdateAverageRates(month.month(), month.year());
                                                       },
                                                       Spoil),
                {}};
        hoursrows::UpdateAverageRates(month.month(), month.year());
        const QString programRows = RowsDigest(monthRows);
        Spoil();
        row.bound = Measure(runs, [&] {
          Run(QStringLiteral(
                  "update accounts_dep.fatigue f set price=case when coalesce(w.hours, 0)=0 then 0 else "
                  "div(200*w.earned*(1+0.2*f.i_night)*(case when f.i_holiday=0 then 1 else 2 end)+w.hours, "
                  "2*w.hours)*0.01 end from accounts_dep.fatigue e left join (select s.w_id, "
                  "sum((s.kol_vo-s.brak)*s.cena::numeric) earned, sum(s.time) hours from accounts_dep.smena s where "
                  "s.data>=%1 and s.data<%2 and exists (select from accounts_dep.fatigue x where x.id_p=s.w_id and "
                  "x.i_mnth=%3 and x.i_year=%4 and x.id_o=7778) group by s.w_id) w on w.w_id=e.id_p where f.id=e.id "
                  "and e.i_mnth=%3 and e.i_year=%4 and e.id_o=7778")
                  .arg(DateConstant(month), DateConstant(month.addMonths(1)))
                  .arg(month.month())
                  .arg(month.year()));
        });
        const QString boundRows = RowsDigest(monthRows);
        Check(QStringLiteral("average rate of a month: the lower bound leaves the program's prices"),
              programRows == boundRows,
              programRows == boundRows ? programRows
                                       : QStringLiteral("program %1; lower bound %2").arg(programRows, boundRows));
        rows.push_back(row);
      }
      // The pricing runs left the month's hours rows dead: cleared as the plant's autovacuum
      // clears them, so that a second run of the benchmark finds the table as a plant keeps it.
      OwnerRun(QStringLiteral("vacuum analyze accounts_dep.fatigue"));
      const QString pricesAfter = RowsDigest(monthRows);
      Check(QStringLiteral("average rate of a month: the plant keeps its prices"), pricesBefore == pricesAfter,
            pricesAfter);
    }

    // The record of changes as its window reads it: the history of a position with several
    // records, and every change of the month before the journal's last date. No shorter
    // statement is known that gives the same lines (the texts before and after are made by
    // the server), so neither has a lower bound.
    {
      platform::TADOQuery history(nullptr, changelog::HistoryStatement());
      history.ParamByName("kind")->Value = QStringLiteral("smena");
      history.ParamByName("row_id")->Value =
          Value(QStringLiteral("select max(row_id) from accounts_dep.change_log where kind='smena' and action='U'"));
      Row historyRow{"record of changes: the history of a position", Measure(runs, [&] { history.Requery(); }), {},
                     false};
      rows.push_back(historyRow);
      const QDate last = size.FieldByName("last").AsDate();
      platform::TADOQuery changes(nullptr, changelog::ListStatement());
      changes.ParamByName("date_from")->Value = last.addMonths(-1).addDays(1);
      changes.ParamByName("date_to")->Value = last;
      Row monthRow{"record of changes: a month, all kinds", Measure(runs, [&] { changes.Requery(); }), {}, false};
      rows.push_back(monthRow);
      Check(QStringLiteral("record of changes: lines of the history and of the month"),
            history.RecordCount() > 1 && changes.RecordCount() > 1000,
            QStringLiteral("%1 and %2 lines, %3 records in all")
                .arg(history.RecordCount())
                .arg(changes.RecordCount())
                .arg(Value(QStringLiteral("select count(*) from accounts_dep.change_log")).toString()));
    }

    std::printf("%-46s %26s   %26s   %7s\n", "", "program, ms", "lower bound, ms", "ratio");
    std::printf("%-46s %8s %8s %8s   %8s %8s %8s   %7s\n", "what", "min", "median", "max", "min", "median", "max",
                "medians");
    for (const Row& r : rows) {
      if (r.hasBound)
        std::printf("%-46s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f   %7.1f\n", r.what, r.app.min, r.app.median,
                    r.app.max, r.bound.min, r.bound.median, r.bound.max,
                    r.bound.median > 0 ? r.app.median / r.bound.median : 0.0);
      else
        std::printf("%-46s %8.1f %8.1f %8.1f   %8s %8s %8s   %7s\n", r.what, r.app.min, r.app.median, r.app.max,
                    "-", "-", "-", "-");
    }
    std::printf("\nchecks\n");
    for (const QString& c : checks) std::printf("  %s\n", qPrintable(c));
    if (!checksPassed) {
      std::fprintf(stderr, "a check failed: the figures above do not compare like with like\n");
      delete DataModule6;
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(platform::ExceptionText(e)));
    return 1;
  }
  delete DataModule6;
  return 0;
}
