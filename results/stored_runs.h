// The runs a results file holds. A run is stored when its table "RA<n>"
// exists; a run whose calculation failed has none, so the stored runs may
// have gaps (1, 3 after a failed run 2).
#pragma once

#include <string>
#include <vector>

namespace quarvel {

class Database;

inline constexpr int kMostStoredRuns = 50;

// The two tables of a run.
inline constexpr int kTableRA = 1;
inline constexpr int kTableRB = 2;

// Run numbers 1..50 with a table "RA<n>", in increasing order.
std::vector<int> StoredRuns(const Database& db);

// "RA<n>" (kTableRA) and "RB<n>" (kTableRB).
std::string RunTableName(int table, int run);

}  // namespace quarvel
