// Which element of RateConst each value cell of a rate-constant grid shows,
// in the order the grid is filled and read back: one list per grid, built
// from the case's counts and the site (or phase) of the grid's tab.
#pragma once

#include <vector>

#include "case_model.h"
#include "cell_map.h"

namespace quarvel::kinetics {

struct KineticCell {
    int row = 0;
    int col = 0;
    int code = 0;    // reaction code, first index of RateConst
    int second = 0;  // second index: species, terminal unit or coefficient column
    int site = 0;    // third index
    int value = 0;   // 1 k (or a plain coefficient), 2 Ea
    bool operator==(const KineticCell&) const = default;
};
using KineticCells = std::vector<KineticCell>;

KineticCells FormGridCells(const CaseModel& m, int site);
KineticCells InicEfGridCells(const CaseModel& m);  // free radical only
KineticCells PropGridCells(const CaseModel& m, int site);
KineticCells DesorpGridCells(int site);
KineticCells TransfGridCells(const CaseModel& m, int site);
// The engine reads the double-bond coefficients of site 1 only: whatever
// site the tab shows, the grid is site 1's.
KineticCells GridTPolCells();
KineticCells TermGridCells(const CaseModel& m, int site);
KineticCells DesatGridCells(const CaseModel& m, int site);
KineticCells ReativGridCells(const CaseModel& m, int site);
KineticCells ImpGridCells(const CaseModel& m, int site);
KineticCells DesorGridCells(const CaseModel& m, int site);

// Reaction code of each data row of TransfGrid, top to bottom.
std::vector<int> TransferRowCodes(const CaseModel& m);

// Binds each cell to its element of m.RateConst (every index checked).
CellMap RateCellMap(CaseModel& m, const KineticCells& cells);

// The branching flag ICHOICE(9): 1 when a transfer-to-polymer, terminal
// double-bond, beta-scission, internal-transfer or backbiting constant
// (either value) of
// any site 1..NSA and terminal 1..NMON is not 0, else 0.
int BranchingFlag(const CaseModel& m);

}  // namespace quarvel::kinetics
