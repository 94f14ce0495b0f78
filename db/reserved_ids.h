#pragma once
// Identifiers the database reserves for work that is not ordinary piece work.

namespace reserved {

inline constexpr int kMaintenance = 7777;   // maintenance work ("хоз. работы")
inline constexpr int kAverageRate = 7778;   // work paid at the average piece rate ("ср. сдельная")
inline constexpr int kAuxiliary = 7779;     // journal rows of auxiliary workers
inline constexpr int kPainting = 7780;      // journal rows of a painting operator's pay
inline constexpr int kBrigade = 7781;       // journal rows of a brigade worker's pay

// The hourly rows 7777 and 7778: maintenance and average-piecework hours, priced per hour.
inline bool IsHourlyWork(long long id) { return id == kMaintenance || id == kAverageRate; }

// Any reserved row, 7777 to 7781. The products, operation types and price list refuse to
// change, choose or delete these rows: the journal, the distributions and the timesheets
// depend on them, and deleting one would take their positions with it.
inline bool IsReserved(long long id) { return id >= kMaintenance && id <= kBrigade; }

}  // namespace reserved
