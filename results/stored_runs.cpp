#include "stored_runs.h"

#include "database.h"

namespace quarvel {

std::vector<int> StoredRuns(const Database& db)
{
    std::vector<int> runs;
    for (int n = 1; n <= kMostStoredRuns; ++n)
        if (db.HasTable(RunTableName(kTableRA, n))) runs.push_back(n);
    return runs;
}

std::string RunTableName(int table, int run) { return (table == kTableRB ? "RB" : "RA") + std::to_string(run); }

}  // namespace quarvel
