#pragma once
// Journal positions (rows of accounts_dep.smena) written in one place: every window that
// adds, changes or deletes a position calls here, so the eighteen columns are always
// written the same way and the worker's day in the monthly hours grid follows the row.
//
// Each function runs the row's statement and its hours-grid upkeep as one unit of work
// (platform::RunUnit): when either fails, neither stays, and a deadlock or serialization
// failure is retried once. Called inside a caller's own unit (several positions saved
// together), they become part of it.
//
// A change or a deletion names the row's version as the window read it (row_ver of the
// journal queries): a row that another workstation has changed or deleted since is left as
// it is, and the caller tells the user.
#include <QDate>
#include <QString>

#include "db/row_outcome.h"

namespace journalrows {

// The values of one journal position. Entry date (vvod: the workstation's date) and
// acceptance mark (ok: 'no' on insert, left alone on update) are set by the writers.
struct Position {
  qlonglong w_id = 0;  // worker
  qlonglong i_id = 0;  // product
  qlonglong o_id = 0;  // price-list row
  double cena = 0;     // price per piece; stored rounded to 4 decimal places
  double kol_vo = 0;   // pieces made
  int brak = 0;        // defective pieces among them
  QDate data;          // work date
  int smena = 0;       // shift 1..4 (4 is overtime)
  int color = 0;       // colour code, 0 for none
  int time = 0;        // hours spent
  // Bonus percentage and the links to ERP documents and goods; the windows write 0.
  double prize = 0;
  qlonglong id_doc = 0;
  qlonglong id_doc_item = 0;
  double f_gds_qty_use = 0;
  qlonglong id_gds_use = 0;
  qlonglong id_cons_use = 0;
};

using Outcome = dbrows::Outcome;

// What the user reads when a position was not written for one of these reasons.
QString OutcomeText(Outcome outcome);

// The price as it is stored: rounded to 4 decimal places.
double StoredPrice(double cena);

// Inserts the position with vvod = today and ok = 'no', then writes the worker's hours of
// that shift and date into the grid. Returns the new row's id. For rows that may repeat
// (the pay of auxiliary workers, brigade workers and painting operators).
qlonglong InsertPosition(const Position& p);

// The same for a position the user entered: refused as Duplicate, with nothing written,
// when the same position exists. The check runs under the worker's lock, so two
// workstations entering the same position at once cannot both write it. *id gets the new id.
Outcome InsertNewPosition(const Position& p, qlonglong* id);

// Writes the position over row id (vvod = today, ok untouched) and writes the worker's
// hours of its shift and date into the grid; when the row moved to another worker, shift
// or date, the day it left is recomputed too. Nothing is written when the row is gone, has
// another version than `version`, or the change would make it a duplicate of another row.
Outcome UpdatePosition(qlonglong id, const QString& version, const Position& p);

// Deletes row id and recomputes the grid day of the row's own worker, shift and date;
// nothing is written when the row is gone or has another version than `version`.
Outcome DeletePosition(qlonglong id, const QString& version);

// The statements, with their named parameters (for tests that check they carry no values).
QString InsertStatement();
QString UpdateStatement();
QString DeleteStatement();

}  // namespace journalrows
