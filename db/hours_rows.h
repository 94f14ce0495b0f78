#pragma once
// Maintenance and average-piecework hours (rows of accounts_dep.fatigue) written in one
// place: the entry window adds and changes them, the day list deletes them and prices the
// average-piecework hours of a month. Each write runs with the upkeep of the worker's type
// row in the monthly hours grid as one unit of work (platform::RunUnit): when either
// fails, neither stays.
#include <QDate>
#include <QString>

#include "db/row_outcome.h"

namespace hoursrows {

// The values of one hours row as the entry window writes it.
struct Entry {
  qlonglong id_p = 0;    // worker
  int id_o = 0;          // work type: 7777 maintenance, 7778 average piecework
  qlonglong id_nom = 0;  // nomenclature group
  QDate d_date;          // the day (insert only; a change keeps the row's own date)
  int i_smena = 1;       // shift (insert only)
  int cnt = 0;           // whole hours
  double price = 0;      // price per hour, factors applied
  int i_holiday = 0;     // 1 on a day off
  int i_night = 0;       // 1 for night hours
};

// Largest number of hours one entry may carry: the hours of one day.
inline constexpr int kMaxHours = 24;

// Night hours are paid 20 % more; hours on a day off double.
inline constexpr double kNightFactor = 1.2;
inline constexpr double kDayOffFactor = 2.0;

// The hourly price of an entry: the norm price, doubled on a day off, then raised by 20 %
// at night; rounded to 4 decimal places as prices are stored.
double HourPrice(double normPrice, bool dayOff, bool night);

// Inserts the entry, then writes the worker's hours of that kind and day into his type
// row of the grid (inserting the row when the month has none). Returns the new id.
qlonglong InsertEntry(const Entry& e);

// Writes worker, type, group, hours, price and the two flags over row id; its date, month,
// year and shift stay. The day cell of the new key is recomputed, and when the row moved to
// another worker, type, night flag or group, the cell it left is recomputed too. Nothing is
// written (Gone, Changed) when the row has been deleted, or its entered values changed (its
// version is no longer `version`, row_ver of the day list), by another workstation meanwhile.
// A new price alone (the average-rate run) is no change.
dbrows::Outcome UpdateEntry(qlonglong id, const QString& version, const Entry& e);

// Deletes row id and recomputes the day cell of its own key; the grid row stays, with 0
// when no hours of that key remain on the day. Nothing is written (Gone, Changed) when the
// row is not there as the day list showed it.
dbrows::Outcome DeleteEntry(qlonglong id, const QString& version);

// What the user reads when an entry was not written for one of these reasons.
QString OutcomeText(dbrows::Outcome outcome);

// Prices every average-piecework row (7778) of the month at the worker's average piece
// rate in that month: his journal earnings, each position's price raised by 20 % for a
// night row and doubled for a day-off row, divided by his journal hours, in exact decimals
// rounded half up to 2 places; 0 when he has no journal hours. Maintenance rows keep their
// price. Only rows whose price changes are written; returns their number. A closed month
// is refused (the server's refusal, thrown), also when no price of it would change.
int UpdateAverageRates(int month, int year);

// The hours rows of one date (parameter :d_date) with the work type's name vid, the
// worker's fio, the group's s_caption, summ = hours x price rounded to the kopeck, the
// marks s_holiday and s_night ("+" or empty) and the row's version row_ver; ordered by
// worker, then entry.
QString DayListStatement();

// The statements, with their named parameters.
QString InsertStatement();
QString UpdateStatement();
QString DeleteStatement();
QString AverageRateStatement();

}  // namespace hoursrows
