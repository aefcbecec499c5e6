// The column catalogue of the result tables: from the groups ticked on the
// table definition screen, one column per row, each with its three header
// lines, the run table and field it shows and the value code that picks one
// value of a run for the comparison table. The rows are tables in code;
// every field is named, and its ordinal is the position the results-file
// writer gives that field for the file's counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checked_array.h"
#include "results_header.h"
#include "stored_runs.h"

namespace quarvel {

// GroupFlags(g) = 1 when group g (1..9) is ticked; element 0 is not used.
using GroupFlags = CheckedArray<std::int16_t, Dim<0, 9>>;

// The groups that have columns; 4, 5, 6 and 8 have none.
inline constexpr int kGroupConcentrations = 1;
inline constexpr int kGroupProduction = 2;
inline constexpr int kGroupPolymer = 3;
inline constexpr int kGroupMoments = 7;
inline constexpr int kGroupVolumes = 9;

// Value codes: which single value of a run the comparison table shows.
inline constexpr int kFirstValue = 0;
inline constexpr int kLastValue = 1;
inline constexpr int kMaximum = 2;
inline constexpr int kAtStopTime = 3;

struct TableColumn {
    std::string line1, line2, line3;
    int table = 0;      // kTableRA or kTableRB
    std::string field;  // the field's name
    int ordinal = -1;   // its position in the file's records; -1: the file has no such field
    int code = kFirstValue;
};

// Reactor kinds 1, 2 and 4: the abscissa, then the rows of groups 1, 2, 3,
// 7 and 9 as ticked.
std::vector<TableColumn> BuildTableVars(const ResultsHeader& h, const GroupFlags& flags);
// Reactor kind 3, the semi-batch emulsion reactor.
std::vector<TableColumn> BuildTableVarsEmulsion(const ResultsHeader& h, const GroupFlags& flags);
// The catalogue of the file's reactor kind; none (no column) for kinds 5, 6
// and unknown kinds.
std::vector<TableColumn> TableCatalog(const ResultsHeader& h, const GroupFlags& flags);

}  // namespace quarvel
