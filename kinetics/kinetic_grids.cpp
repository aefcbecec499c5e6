/*
 * Defines the single table of kinetic grid definitions and the lookup by Grid. Each entry binds a
 * widget name, tab, room and row count to its layout and cells functions. RateCells adapts a cells
 * function of (case, site) to the table's cell-map pointer. Grids whose cells ignore the site use
 * lambdas that drop it.
 */
#include "kinetic_grids.h"

#include "effect_grids.h"
#include "kinetic_cells.h"

namespace quarvel::kinetics {
namespace {

// Shared width of the full-width rate grids.
constexpr int kWidth = 596;

// The height of `rows` rows with the grid's frame.
constexpr int Rows(int rows) { return rows * kGridRowHeight + 6; }

// Instantiated per cells function, so each entry gets a plain function pointer with no captured
// state.
template <KineticCells (*Cells)(const CaseModel&, int)>
CellMap RateCells(CaseModel& m, int site)
{
    return RateCellMap(m, Cells(m, site));
}

}  // namespace

// Built once on first call. Entries must follow Grid order because IndexOf(g) is the position used
// to read them.
const std::array<KineticGridDef, kGridCount>& KineticGridTable()
{
    static const std::array<KineticGridDef, kGridCount> table = {{
        {Grid::kFormGrid, "FormGrid", kInitiationTab, false, QRect(8, 8, kWidth, 200), 1, nullptr, FormGridLayout,
         RateCells<FormGridCells>},
        {Grid::kInicEfGrid, "InicEfGrid", kInitiationTab, false, QRect(8, 236, kWidth, Rows(4)), 1,
         &KineticVisibility::inicEf, InicEfGridLayout, [](CaseModel& m, int) { return RateCellMap(m, InicEfGridCells(m)); }},
        {Grid::kPropGrid, "PropGrid", kPropagationTab, false, QRect(8, 8, kWidth, Rows(7)), 2, nullptr, PropGridLayout,
         RateCells<PropGridCells>},
        {Grid::kDesorpGrid, "DesorpGrid", kPropagationTab, false, QRect(8, 160, kWidth, Rows(4)), 1,
         &KineticVisibility::desorp, [](const CaseModel&) { return DesorpGridLayout(); },
         [](CaseModel& m, int site) { return RateCellMap(m, DesorpGridCells(site)); }},
        {Grid::kTransfGrid, "TransfGrid", kTransferTab, false, QRect(8, 8, kWidth, 340), 2, nullptr, TransfGridLayout,
         RateCells<TransfGridCells>},
        // Refilled with the transfer grid, but always site 1's.
        {Grid::kGridTPol, "GridTPol", kTransferTab, true, QRect(10, 32, 340, Rows(5)), 2, nullptr,
         [](const CaseModel&) { return GridTPolLayout(); }, [](CaseModel& m, int) { return RateCellMap(m, GridTPolCells()); }},
        {Grid::kTermGrid, "TermGrid", kTerminationTab, false, QRect(8, 8, kWidth, Rows(12)), 2, nullptr, TermGridLayout,
         RateCells<TermGridCells>},
        {Grid::kDesatGrid, "DesatGrid", kDeactivationTab, false, QRect(8, 26, kWidth, Rows(7)), 1,
         &KineticVisibility::desat, DesatGridLayout, RateCells<DesatGridCells>},
        {Grid::kReativGrid, "ReativGrid", kDeactivationTab, false, QRect(8, 202, kWidth, Rows(7)), 1,
         &KineticVisibility::desat, ReativGridLayout, RateCells<ReativGridCells>},
        {Grid::kImpGrid, "ImpGrid", kImpuritiesTab, false, QRect(8, 26, kWidth, Rows(9)), 2, &KineticVisibility::impurity,
         ImpGridLayout, RateCells<ImpGridCells>},
        {Grid::kDesorGrid, "DesorGrid", kImpuritiesTab, false, QRect(8, 244, kWidth, Rows(4)), 2,
         &KineticVisibility::impurity, DesorGridLayout, RateCells<DesorGridCells>},
        {Grid::kEBalGrid, "EBalGrid", kEnergyBalanceTab, false, QRect(8, 8, 700, Rows(6)), 0, nullptr, EBalGridLayout,
         [](CaseModel& m, int) { return EffectCellMap(m, EBalGridCells(m)); }},
        {Grid::kEGGrid, "EGGrid", kGelGlassTab, false, QRect(8, 50, 310, Rows(8)), 0},
        {Grid::kEVGrid, "EVGrid", kGelGlassTab, false, QRect(386, 50, 310, Rows(8)), 0},
        {Grid::kVLGrid, "VLGrid", kFreeVolumeTab, false, QRect(8, 42, 310, 300), 0},
    }};
    // The gel, glass and free-volume entries keep the default null layout and cells.
    return table;
}

// at() checks the index, so a Grid outside the table throws std::out_of_range.
const KineticGridDef& DefOf(Grid g) { return KineticGridTable().at(IndexOf(g)); }

}  // namespace quarvel::kinetics
