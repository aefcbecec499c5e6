/*
 * Lists which RateConst element each value cell of a rate-constant grid shows, in fill order. The
 * lists are built from the case's species counts and the grid's site. Single-block grids go
 * through ByColumn, which gives the k column and then the Ea column. Two-block grids go through
 * ByBlock, which gives a k block, a skipped column, then an Ea block. RateCellMap turns a list
 * into a CellMap that points into m.RateConst. BranchingFlag reads the same RateConst to derive
 * ICHOICE(9).
 */
#include "kinetic_cells.h"

#include "kinetic_layouts.h"
#include "reaction_codes.h"

namespace quarvel::kinetics {
namespace {

using namespace reaction;

// One data row of a grid: its position, code and second index.
struct MappedRow {
    // Grid row (from 1), reaction code, and the second RateConst index for that row.
    int row;
    int code;
    int second;
};

// Single-block grid: column 1 k, column 2 Ea; columns outer, rows inner.
KineticCells ByColumn(const std::vector<MappedRow>& rows, int site)
{
    // The value index equals the column. For three rows the order is (1,1), (2,1), (3,1), then
    // (1,2), (2,2), (3,2).
    KineticCells cells;
    for (int col = 1; col <= 2; ++col)
        for (const MappedRow& r : rows) cells.push_back({r.row, col, r.code, r.second, site, col});
    return cells;
}

// Two-block grid over n species (terminal units or impurities): block outer,
// species column, then the rows top to bottom. The species is the second
// index; the data rows start at row 2.
KineticCells ByBlock(const std::vector<int>& rowCodes, int n, int site)
{
    // Column j + p(n + 1) leaves one column between the blocks. With n = 2, the k block is columns
    // 1–2, column 3 is skipped, and the Ea block is columns 4–5.
    KineticCells cells;
    for (int p = 0; p <= 1; ++p)
        for (int j = 1; j <= n; ++j)
            for (int r = 0; r < static_cast<int>(rowCodes.size()); ++r)
                cells.push_back({2 + r, j + p * (n + 1), rowCodes[static_cast<std::size_t>(r)], j, site, kFactor + p});
    return cells;
}

// Appends code(1) through code(count). A count of 0 or less appends nothing.
void AddFamily(std::vector<int>& codes, int count, int (*code)(int))
{
    for (int i = 1; i <= count; ++i) codes.push_back(code(i));
}

}  // namespace

// ++row numbers the rows across all families. With 2 initiators and 2 monomers: rows 1–2 are
// decompositions, 3–6 are initiator-with-monomer (second index = initiator), 7–8 are combination
// and 9–10 are thermal initiation.
KineticCells FormGridCells(const CaseModel& m, int site)
{
    const int n = Count(m, species::kMonomer);
    std::vector<MappedRow> rows;
    int row = 0;
    if (IsFreeRadical(m)) {
        const int ini = Count(m, species::kInitiator);
        for (int i = 1; i <= ini; ++i) rows.push_back({++row, kInitiatorDecomposition, i});
        for (int i = 1; i <= ini; ++i)
            for (int j = 1; j <= n; ++j) rows.push_back({++row, InitiatorWithMonomer(j), i});
    } else if (IsCoordination(m)) {
        rows.push_back({++row, kSiteFormation, 1});
        for (int i = 1; i <= n; ++i) rows.push_back({++row, kSiteInitiation, i});
    } else {
        // A case that is neither free radical nor coordination gets no cells.
        return {};
    }
    for (int i = 1; i <= n; ++i) rows.push_back({++row, kMonomerCombination, i});
    for (int i = 1; i <= n; ++i) rows.push_back({++row, kThermalInitiation, i});
    return ByColumn(rows, site);
}

// One row per initiator, always site 1. Both columns use the plain-coefficient value, with the
// column number as the second index.
KineticCells InicEfGridCells(const CaseModel& m)
{
    KineticCells cells;
    if (!IsFreeRadical(m)) return cells;
    for (int i = 1; i <= Count(m, species::kInitiator); ++i)
        for (int c = 1; c <= 2; ++c) cells.push_back({i, c, InitiatorEfficiency(i), c, 1, kFactor});
    return cells;
}

// Row 1 + i is monomer i's constant and column j is terminal unit j, so second index j selects the
// partner.
KineticCells PropGridCells(const CaseModel& m, int site)
{
    const int n = Count(m, species::kMonomer);
    KineticCells cells;
    for (int p = 0; p <= 1; ++p)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) cells.push_back({1 + i, j + p * (n + 1), Propagation(i), j, site, kFactor + p});
    return cells;
}

// Three fixed rows, each with second index 1.
KineticCells DesorpGridCells(int site)
{
    return ByColumn({{1, kMicelleAbsorption, 1}, {2, kParticleAbsorption, 1}, {3, kParticleDesorption, 1}}, site);
}

// Initiator rows appear only for free radical cases and cocatalyst rows only for coordination
// cases. Four single reactions close the list.
std::vector<int> TransferRowCodes(const CaseModel& m)
{
    const int n = Count(m, species::kMonomer);
    std::vector<int> codes;
    AddFamily(codes, n, TransferToMonomer);
    AddFamily(codes, Count(m, species::kTransferAgent), TransferToAgent);
    AddFamily(codes, Count(m, species::kSolvent), TransferToSolvent);
    if (IsFreeRadical(m)) AddFamily(codes, Count(m, species::kInitiator), TransferToInitiator);
    if (IsCoordination(m)) AddFamily(codes, Count(m, species::kCocatalyst), TransferToCocatalyst);
    AddFamily(codes, n, TransferToPolymer);
    AddFamily(codes, n, TerminalDoubleBond);
    codes.insert(codes.end(), {kSpontaneousTransfer, kBetaScission, kInternalTransfer, kBackbiting});
    return codes;
}

KineticCells TransfGridCells(const CaseModel& m, int site)
{
    return ByBlock(TransferRowCodes(m), Count(m, species::kMonomer), site);
}

// Rows 2–4 hold coefficients 1–3, and columns 1–2 give the second index, always at site 1.
KineticCells GridTPolCells()
{
    KineticCells cells;
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 3; ++r) cells.push_back({1 + r, c, DoubleBondCoefficient(r), c, 1, kFactor});
    return cells;
}

// All disproportionation rows come first, then all combination rows.
KineticCells TermGridCells(const CaseModel& m, int site)
{
    const int n = Count(m, species::kMonomer);
    std::vector<int> codes;
    AddFamily(codes, n, Disproportionation);
    AddFamily(codes, n, Combination);
    return ByBlock(codes, n, site);
}

// Rows 1..n are per-monomer deactivation. Rows n + 1 and n + 2 are the two fixed deactivation
// reactions.
KineticCells DesatGridCells(const CaseModel& m, int site)
{
    const int n = Count(m, species::kMonomer);
    std::vector<MappedRow> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({i, Deactivation(i), 1});
    rows.push_back({n + 1, kDeactivationFreed, 1});
    rows.push_back({n + 2, kDeactivationVacant, 1});
    return ByColumn(rows, site);
}

// Monomer rows come first with second index = monomer. Cocatalyst rows follow from n + 1 with
// second index = cocatalyst.
KineticCells ReativGridCells(const CaseModel& m, int site)
{
    const int n = Count(m, species::kMonomer);
    std::vector<MappedRow> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({i, kReactivationByMonomer, i});
    for (int i = 1; i <= Count(m, species::kCocatalyst); ++i) rows.push_back({n + i, kReactivationByCocatalyst, i});
    return ByColumn(rows, site);
}

KineticCells ImpGridCells(const CaseModel& m, int site)
{
    std::vector<int> codes;
    AddFamily(codes, Count(m, species::kMonomer), ImpurityToPolymer);
    codes.insert(codes.end(), {kImpurityToVacant, kImpurityToFreed});
    return ByBlock(codes, Count(m, species::kImpurity), site);
}

KineticCells DesorGridCells(const CaseModel& m, int site)
{
    return ByBlock({kImpurityFromInitiated, kImpurityFromPotential}, Count(m, species::kImpurity), site);
}

// Each entry holds the address of its RateConst element, so the map writes straight into m.
CellMap RateCellMap(CaseModel& m, const KineticCells& cells)
{
    CellMap map;
    map.reserve(cells.size());
    for (const KineticCell& c : cells)
        map.push_back({c.row, c.col, &m.RateConst(c.code, c.second, c.site, c.value)});
    return map;
}

// Returns 1 at the first nonzero constant found. It checks sites 1..count, terminal units 1..n,
// and values kFactor through kActivation. With no sites it returns 0.
int BranchingFlag(const CaseModel& m)
{
    const int n = Count(m, species::kMonomer);
    std::vector<int> codes = {kBetaScission, kInternalTransfer, kBackbiting};
    AddFamily(codes, n, TransferToPolymer);
    AddFamily(codes, n, TerminalDoubleBond);
    for (int s = 1; s <= Count(m, species::kSiteTypes); ++s)
        for (int code : codes)
            for (int j = 1; j <= n; ++j)
                for (int v = kFactor; v <= kActivation; ++v)
                    if (m.RateConst(code, j, s, v) != 0) return 1;
    return 0;
}

}  // namespace quarvel::kinetics
