// The table of the kinetic constants screen's grids: every grid once, in
// the order of its name, each wired to its own layout and cells.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effect_grids.h"
#include "kinetic_case.h"
#include "kinetic_cells.h"
#include "kinetic_grids.h"

namespace quarvel::kinetics {
namespace {

TEST(KineticGrids, TheTableHoldsEveryGridOnceInNameOrder)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < kGridCount; ++i) {
        const KineticGridDef& def = KineticGridTable()[i];
        EXPECT_EQ(IndexOf(def.id), i);
        EXPECT_EQ(&DefOf(def.id), &def);
        EXPECT_TRUE(names.insert(def.name).second) << def.name;
        EXPECT_EQ(def.onDoubleBondPage, def.id == Grid::kGridTPol) << def.name;
        // Only the model grids are laid out by their lists.
        const bool model = def.id == Grid::kEGGrid || def.id == Grid::kEVGrid || def.id == Grid::kVLGrid;
        EXPECT_EQ(def.layout == nullptr, model) << def.name;
        EXPECT_EQ(def.cells == nullptr, model) << def.name;
    }
    EXPECT_EQ(DefOf(Grid::kInicEfGrid).shownIf, &KineticVisibility::inicEf);
    EXPECT_EQ(DefOf(Grid::kDesorpGrid).shownIf, &KineticVisibility::desorp);
    EXPECT_EQ(DefOf(Grid::kReativGrid).shownIf, &KineticVisibility::desat);
    EXPECT_EQ(DefOf(Grid::kDesorGrid).shownIf, &KineticVisibility::impurity);
    EXPECT_EQ(DefOf(Grid::kTermGrid).shownIf, nullptr);
}

// Each entry's layout and cells are those of its grid, for the site asked.
TEST(KineticGrids, EachGridHasItsOwnLayoutAndCells)
{
    struct Wiring {
        Grid grid;
        GridLayout (*layout)(const CaseModel&);
        KineticCells (*cells)(const CaseModel&, int site);
    };
    const Wiring wirings[] = {
        {Grid::kFormGrid, FormGridLayout, FormGridCells},
        {Grid::kInicEfGrid, InicEfGridLayout, [](const CaseModel& m, int) { return InicEfGridCells(m); }},
        {Grid::kPropGrid, PropGridLayout, PropGridCells},
        {Grid::kDesorpGrid, [](const CaseModel&) { return DesorpGridLayout(); }, [](const CaseModel&, int s) { return DesorpGridCells(s); }},
        {Grid::kTransfGrid, TransfGridLayout, TransfGridCells},
        {Grid::kGridTPol, [](const CaseModel&) { return GridTPolLayout(); }, [](const CaseModel&, int) { return GridTPolCells(); }},
        {Grid::kTermGrid, TermGridLayout, TermGridCells},
        {Grid::kDesatGrid, DesatGridLayout, DesatGridCells},
        {Grid::kReativGrid, ReativGridLayout, ReativGridCells},
        {Grid::kImpGrid, ImpGridLayout, ImpGridCells},
        {Grid::kDesorGrid, DesorGridLayout, DesorGridCells},
    };
    const auto same = [](const CellMap& a, const CellMap& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].row != b[i].row || a[i].col != b[i].col || a[i].value != b[i].value) return false;
        return true;
    };
    for (const CaseShape& shape : {CaseShape{.monomers = 2, .initiators = 2, .agents = 1, .impurities = 2, .sites = 3},
                                   CaseShape{.kind = 2, .monomers = 3, .cocatalysts = 2, .impurities = 1, .sites = 2}}) {
        const auto m = MakeCase(shape);
        for (const Wiring& w : wirings) {
            const KineticGridDef& def = DefOf(w.grid);
            SCOPED_TRACE(def.name);
            const GridLayout expected = w.layout(*m);
            const GridLayout laid = def.layout(*m);
            EXPECT_EQ(laid.rows, expected.rows);
            EXPECT_EQ(laid.cols, expected.cols);
            EXPECT_EQ(laid.rowCaptions, expected.rowCaptions);
            for (int site = 1; site <= shape.sites; ++site)
                EXPECT_TRUE(same(def.cells(*m, site), RateCellMap(*m, w.cells(*m, site)))) << "site " << site;
        }
        const KineticGridDef& energy = DefOf(Grid::kEBalGrid);
        EXPECT_EQ(energy.layout(*m).rowCaptions, EBalGridLayout(*m).rowCaptions);
        EXPECT_TRUE(same(energy.cells(*m, 1), EffectCellMap(*m, EBalGridCells(*m))));
    }
}

}  // namespace
}  // namespace quarvel::kinetics
