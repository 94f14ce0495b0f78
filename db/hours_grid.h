#pragma once
// Upkeep of the monthly hours grid accounts_dep.h_tabel: after a journal position
// (shift rows) or an hours row (type rows) is saved or deleted, the one day cell it
// belongs to is recomputed from its source. Every writer of those rows calls here.
//
// Several workstations write at once. The server keeps one row per key (constraint
// h_tabel_key); the grid is written only by the server's functions of db/upgrade.sql, each
// cell by one statement that inserts the row or updates its day; and the writers of one month
// take their locks in one order:
//   1. the closing lock of each month they write, shared, with the check that the month is
//      not closed (closing a month takes it exclusively: a save and a close never cross);
//   2. the month of each family they write, shared (a rebuild of that month takes it
//      exclusively, so a rebuild and the upkeep of its month never interleave);
//   3. the workers they write, by worker id (the day's sum is read only once no other
//      workstation can still be writing that worker's hours).
// Every upkeep runs inside a unit of work (platform::TTransaction), which keeps the locks
// until it ends. A unit that writes several workers' cells locks them all first (LockCells).
#include <QDate>
#include <functional>
#include <vector>

namespace hoursgrid {

// The two families of grid rows: shift rows from the journal, type rows from the hours of
// maintenance and average-piecework work.
enum class Family { Shift, Type };

// Key of a type row: worker, operation type (7777 or 7778), night flag, nomenclature group.
struct TypeKey {
  qlonglong w_id = 0;
  int type = 0;
  int night = 0;
  qlonglong id_nom = 0;
};

// A worker's day of one family that a unit of work is about to write.
struct Cell {
  Family family = Family::Shift;
  qlonglong w_id = 0;
  QDate date;
};

// Takes the locks of the cells for the running unit of work, months first, then workers,
// each in ascending order (the server's h_tabel_lock); refused (the server's refusal, thrown)
// when a month of the cells is closed. Locks already held are taken again at no cost.
void LockCells(std::vector<Cell> cells);

// After a position was inserted or changed: the worker's hours of that shift and day
// into the day cell of his shift row, inserting the row when the month has none yet.
void ShiftCellSave(qlonglong w_id, int shift, const QDate& date);

// After a position was deleted: the hours that remain into the day cell (0 when none);
// a worker without a row for that shift and month is left without one.
void ShiftCellDelete(qlonglong w_id, int shift, const QDate& date);

// The same two for the type rows, summed over the hours rows of the whole key.
void TypeCellSave(const TypeKey& key, const QDate& date);
void TypeCellDelete(const TypeKey& key, const QDate& date);

// Progress of a month rebuild: the day the bar stands at and the number of days of the
// month; called with day 1 when the rebuild starts and with the last day when it is done.
using Progress = std::function<void(int day, int daysInMonth)>;

// Month rebuilds: throw away one family of rows of the month and derive it again from its
// source (shift rows from the journal, type rows from the hours table), the whole month in
// one statement. Each runs as one unit of work under the month's lock: a failure leaves
// the month exactly as it was, a second rebuild of the month waits for the first, and the
// upkeep of the month waits for the rebuild. The other family's rows are left alone.
void RebuildShiftRows(int month, int year, const Progress& progress = {});
void RebuildTypeRows(int month, int year, const Progress& progress = {});

// Years that have grid rows and the current year (parameter :this_year), for the year lists
// of the timesheets.
QString YearsStatement();

}  // namespace hoursgrid
