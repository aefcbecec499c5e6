// The grids of the components, initial-conditions and catalyst tabs, filled
// and read back on the grid in memory, and the stages of the Return.
#include <array>
#include <gtest/gtest.h>

#include <QLocale>
#include <stdexcept>

#include "locale_guard.h"
#include "memory_grid.h"
#include "grid_helpers.h"
#include "messages.h"
#include "name_grids.h"
#include "run_grids.h"
#include "species_classes.h"
#include "species_fixture.h"
#include "species_stages.h"

namespace quarvel {
namespace {

using test::SpeciesCase;

MemoryGrid Shown(const GridLayout& l) { return MemoryGrid(l.rows, l.cols, l.fixedRows, l.fixedCols); }

std::vector<int> Slots(const NameGrid& g)
{
    std::vector<int> seen;
    for (const NameRow& r : g.rows) seen.push_back(r.slot);
    return seen;
}

TEST(NameGrids, RowsFollowTheClassesAndTheSlotsFollowTheClassMaxima)
{
    CaseModel m;
    // Two monomers, no solvent, one initiator, two C.T.A., one impurity.
    SpeciesCase(m, 1, 1, {2, 0, 1, 2, 0, 1, 0});
    const NameGrid g0 = BuildNameGrid(m, 0);
    const NameGrid g1 = BuildNameGrid(m, 1);
    EXPECT_EQ(Slots(g0), (std::vector<int>{1, 2}));
    EXPECT_EQ(Slots(g1), (std::vector<int>{9, 12, 13, 18}));
    EXPECT_EQ(g1.layout.rows, 5);
    EXPECT_EQ(g1.layout.rowCaptions, (std::vector<QString>{"", "Initiator 1", "C.T.A. 1", "C.T.A. 2", "Impurities 1"}));
    EXPECT_EQ(g0.layout.colCaptions, (std::vector<QString>{"Component", "Name"}));
    EXPECT_EQ(g0.layout.colWidths, (std::vector<int>{1500, 2500}));
}

TEST(NameGrids, AHiddenClassWithACountStillHasRowsAndCounts)
{
    CaseModel m;
    // Free radical hides the cocatalyst; a file brought two of them.
    SpeciesCase(m, 1, 1, {1, 0, 0, 0, 2, 0, 0});
    ASSERT_EQ(m.TypeLayout(1, 5), 0);
    const NameGrid g1 = BuildNameGrid(m, 1);
    EXPECT_EQ(Slots(g1), (std::vector<int>{15, 16}));
    EXPECT_EQ(g1.layout.rowCaptions[1], "CoCatalyst 1");
}

TEST(NameGrids, NamesAreStoredAsTypedAndOtherSlotsKeepTheirs)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {1, 2, 1, 0, 0, 0, 0});
    NameGrid g0 = BuildNameGrid(m, 0);
    MemoryGrid grid = Shown(g0.layout);
    ShowNames(grid, g0, m);
    EXPECT_EQ(grid.TextMatrix(2, 0), "Solvent 1");
    EXPECT_EQ(grid.TextMatrix(3, 1), "S7");
    grid.SetTextMatrix(1, 1, " Styrene ");
    grid.SetTextMatrix(2, 1, "");
    grid.SetTextMatrix(3, 1, "Toluene");
    EXPECT_EQ(ReadNames(grid, g0, m), 3);
    EXPECT_EQ(m.CmpNames(1), " Styrene ");
    EXPECT_EQ(m.CmpNames(6), "");
    EXPECT_EQ(m.CmpNames(7), "Toluene");
    EXPECT_EQ(m.CmpNames(2), "S2");  // no row shows it
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
}

// Typed names stop at the length a case file stores, counted in characters,
// not bytes; Backspace and a new cell start work as in any grid.
TEST(NameGrids, TypingStopsAtThirtyCharacters)
{
    MemoryGrid grid(2, 2);
    grid.SetRow(1);
    grid.SetCol(1);
    GridEditState state;
    const auto type = [&](const QString& text) {
        for (const char32_t c : text.toUcs4()) NameKeyEdit(grid, static_cast<int>(c), state);
    };
    const QString name = QStringLiteral("2,2'-Azobis(2-methylpropionitrile) initiator");
    type(name);
    EXPECT_EQ(grid.TextMatrix(1, 1), name.left(30));
    NameKeyEdit(grid, kKeyBackspace, state);
    type(QStringLiteral("le"));
    EXPECT_EQ(grid.TextMatrix(1, 1), name.left(29) + QLatin1Char('l'));
    NameKeyEdit(grid, kKeyEnter, state);
    type(QStringLiteral("é") .repeated(40));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("é").repeated(30));
    EXPECT_EQ(CutToName(name), name.left(30));
    EXPECT_EQ(CutToName(QStringLiteral("Styrene")), QStringLiteral("Styrene"));
}

TEST(InitialConditions, RowsRunsAndTheCellsTheyShow)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {1, 1, 0, 0, 0, 0, 0});
    m.InitAmount(3, 1) = 8.7;
    m.InitAmount(50, 6) = 0.25;
    m.OpCond(2, 1) = 343.15;
    m.OpCond(1, 2) = 1.5;
    const MappedGrid g = InitialConditionsGrid(m);
    EXPECT_EQ(g.layout.rows, 5);
    EXPECT_EQ(g.layout.cols, 51);
    EXPECT_EQ(g.layout.rowCaptions, (std::vector<QString>{"  ", "S1", "S6", "Temperature [K]", "Pressure [atm]"}));
    EXPECT_EQ(g.layout.colCaptions[0], "  ");
    EXPECT_EQ(g.layout.colCaptions[1], "Run01");
    EXPECT_EQ(g.layout.colCaptions[10], "Run10");
    EXPECT_EQ(g.layout.colWidths[0], 2000);
    EXPECT_EQ(g.layout.colWidths[50], 900);
    MemoryGrid grid = Shown(g.layout);
    ApplyLayout(grid, g.layout);
    ShowCells(grid, g.cells);
    EXPECT_EQ(grid.TextMatrix(1, 3), "8.7");
    EXPECT_EQ(grid.TextMatrix(2, 50), "0.25");
    EXPECT_EQ(grid.TextMatrix(3, 2), "343.15");
    EXPECT_EQ(grid.TextMatrix(4, 1), "1.5");
    EXPECT_EQ(grid.TextMatrix(4, 2), "0");
}

TEST(InitialConditions, AmountsTemperaturesAndPressuresAreNeverNegative)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {1, 1, 0, 0, 0, 0, 0});
    const MappedGrid g = InitialConditionsGrid(m);
    const ValueLimit byRow[] = {ValueLimit::Any, ValueLimit::NonNegative, ValueLimit::NonNegative,
                                ValueLimit::AbsoluteTemperature, ValueLimit::Pressure};
    for (const CellRef& c : g.cells) EXPECT_EQ(c.limit, byRow[c.row]) << c.row << " " << c.col;
}

TEST(InitialConditions, AnEmptyNameKeepsItsRow)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {2, 0, 0, 0, 0, 0, 0});
    m.CmpNames(2) = "";
    const MappedGrid g = InitialConditionsGrid(m);
    EXPECT_EQ(g.layout.rows, 5);
    EXPECT_EQ(g.layout.rowCaptions[2], "");
}

// The grid is read back through the cells it was filled with: a count
// changed afterwards writes into no other species' slot nor into the
// temperature or pressure.
TEST(InitialConditions, ReadBackByTheLayoutItWasFilledWith)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {1, 1, 0, 0, 0, 0, 0});
    const MappedGrid g = InitialConditionsGrid(m);
    MemoryGrid grid = Shown(g.layout);
    ApplyLayout(grid, g.layout);
    ShowCells(grid, g.cells);
    for (int r = 1; r <= 50; ++r) {
        grid.SetTextMatrix(1, r, "1");
        grid.SetTextMatrix(2, r, "2");
        grid.SetTextMatrix(3, r, "350");
        grid.SetTextMatrix(4, r, "3");
    }
    m.SpeciesCount(quarvel::species::kSolvent) = 0;  // solvent removed on tab 0, no Update
    m.SpeciesCount(quarvel::species::kMonomer) = 2;  // a second monomer added
    m.InitAmount(1, 2) = 77;
    EXPECT_FALSE(CollectCells(grid, g.cells));
    EXPECT_EQ(m.InitAmount(1, 1), 1);
    EXPECT_EQ(m.InitAmount(1, 6), 2);
    EXPECT_EQ(m.InitAmount(1, 2), 77);
    EXPECT_EQ(m.OpCond(50, 1), 350);
    EXPECT_EQ(m.OpCond(50, 2), 3);
}

TEST(InitialConditions, AnEmptyCellStopsTheReadingThere)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {2, 0, 0, 0, 0, 0, 0});
    const MappedGrid g = InitialConditionsGrid(m);
    MemoryGrid grid = Shown(g.layout);
    ApplyLayout(grid, g.layout);
    for (int r = 1; r <= 50; ++r) {
        grid.SetTextMatrix(1, r, "4");
        grid.SetTextMatrix(2, r, r == 7 ? "" : "5");
    }
    const auto failed = CollectCells(grid, g.cells);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, (GridCell{2, 7}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 7);
    EXPECT_EQ(m.InitAmount(50, 1), 4);
    EXPECT_EQ(m.InitAmount(6, 2), 5);
    EXPECT_EQ(m.InitAmount(7, 2), 0);
    EXPECT_EQ(m.InitAmount(8, 2), 0);
}

TEST(InitialConditions, CommaDecimalsInACommaLocale)
{
    const test::LocaleGuard german(QLocale(QLocale::German));
    CaseModel m;
    SpeciesCase(m, 1, 1, {1, 0, 0, 0, 0, 0, 0});
    m.InitAmount(1, 1) = 0.5;
    const MappedGrid g = InitialConditionsGrid(m);
    MemoryGrid grid = Shown(g.layout);
    ApplyLayout(grid, g.layout);
    ShowCells(grid, g.cells);
    EXPECT_EQ(grid.TextMatrix(1, 1), "0,5");
    grid.SetTextMatrix(1, 1, "1,25");
    CollectCells(grid, g.cells);
    EXPECT_EQ(m.InitAmount(1, 1), 1.25);
}

TEST(InitialConditions, GasConstantOfTheEnergyUnitAndTheAmountMode)
{
    CaseModel m;
    SpeciesCase(m, 1, 1, {1});
    m.OpCond(4, 3) = 5;
    m.ICHOICE(kEnergyUnitOption) = 2;
    StoreGasConstantAndMode(m, true);
    for (int r : {1, 4, 50}) EXPECT_EQ(m.OpCond(r, 3), 1.987);
    EXPECT_EQ(m.ReactorData(kAmountModeItem), 2);
    m.ICHOICE(kEnergyUnitOption) = 1;
    StoreGasConstantAndMode(m, false);
    EXPECT_EQ(m.OpCond(4, 3), 8.314);
    EXPECT_EQ(m.ReactorData(kAmountModeItem), 1);
}

TEST(Catalyst, RowsBySiteTypesAndTheQuantityCaption)
{
    struct Case {
        int reactor, timeUnit, siteTypes;
        const char* quantity;
        int rows;
    };
    for (const Case c : {Case{1, 1, 1, "Quantity [g/L]", 6}, Case{2, 3, 2, "Quantity [g/L]", 7},
                         Case{3, 2, 5, "Quantity [g/min]", 10}, Case{5, 3, 3, "Quantity [g/h]", 8},
                         Case{6, 1, 1, "Quantity [g/s]", 6}}) {
        CaseModel m;
        SpeciesCase(m, c.reactor, 2, {1, 0, 0, 0, 0, 0, 0, c.siteTypes});
        m.ICHOICE(kTimeUnitOption) = static_cast<std::int16_t>(c.timeUnit);
        const CatalystGrid cat = BuildCatalystGrid(m);
        const auto& rows = cat.grid.layout.rowCaptions;
        EXPECT_EQ(cat.grid.layout.rows, c.rows) << c.reactor;
        EXPECT_EQ(rows[1], c.quantity) << c.reactor;
        EXPECT_EQ(rows[4], "Porosity ");
        EXPECT_EQ(rows[5], "Active Sites [molSA/gCat]");
        EXPECT_EQ(rows.back(), c.siteTypes == 1 ? QString("Active Sites [molSA/gCat]")
                                                : QStringLiteral("%Site Type %1").arg(c.siteTypes - 1));
        EXPECT_EQ(cat.grid.layout.colCaptions[9], "Run 09");
        EXPECT_EQ(cat.grid.layout.colCaptions[50], "Run 50");
    }
}

class CatalystRead : public testing::Test {
protected:
    void Fill(int siteTypes)
    {
        SpeciesCase(m, 1, 2, {1, 0, 0, 0, 0, 0, 0, siteTypes});
        cat = BuildCatalystGrid(m);
        grid = std::make_unique<MemoryGrid>(cat.grid.layout.rows, cat.grid.layout.cols);
        ApplyLayout(*grid, cat.grid.layout);
        for (int r = 1; r <= 50; ++r)
            for (int i = 1; i <= cat.rowsPerRun; ++i) grid->SetTextMatrix(i, r, i <= 5 ? QString::number(i) : "0.1");
    }
    CaseModel m;
    CatalystGrid cat;
    std::unique_ptr<MemoryGrid> grid;
};

TEST_F(CatalystRead, TheLastShareIsOneLessTheOthers)
{
    Fill(3);
    grid->SetTextMatrix(6, 1, "0.5");
    grid->SetTextMatrix(7, 1, "0.3");
    ASSERT_EQ(CollectCatalyst(*grid, cat, m), CatalystReading::Read);
    EXPECT_EQ(m.CatData(1, 6), 0.5);
    EXPECT_NEAR(m.CatData(1, 8), 0.2, 1e-15);
    EXPECT_EQ(m.CatData(2, 5), 5);
    EXPECT_EQ(m.CatData(2, 8), 1 - 0.1 - 0.1);
}

// A share is a fraction of the sites: one outside 0..1 is refused at its
// cell, and shares adding up to more than 1 at the run's last share cell,
// leaving the last site type's share as it was. Shares adding up to 1 in
// decimals pass although their binary sum is a little above 1.
TEST_F(CatalystRead, SharesAreFractionsThatAddUpToAtMostOne)
{
    struct Case {
        std::array<const char*, 3> shares;  // site types 1..3 of run 2
        CatalystReading read;
        int row;  // the current cell's row after a refusal
    };
    for (const Case c : {Case{{"0.1", "0.2", "0.7"}, CatalystReading::Read, 0},
                         Case{{"1", "0", "0"}, CatalystReading::Read, 0},
                         Case{{"60", "0", "0"}, CatalystReading::Refused, 6},
                         Case{{"-0.1", "0.2", "0"}, CatalystReading::Refused, 6},
                         Case{{"0.5", "1.5", "0"}, CatalystReading::Refused, 7},
                         Case{{"0.6", "0.5", "0"}, CatalystReading::SharesAboveOne, 8}}) {
        Fill(4);
        m.CatData(2, 9) = 42;
        for (int i = 0; i < 3; ++i) grid->SetTextMatrix(6 + i, 2, c.shares[static_cast<std::size_t>(i)]);
        EXPECT_EQ(CollectCatalyst(*grid, cat, m), c.read) << c.shares[0] << " " << c.shares[1];
        EXPECT_NEAR(m.CatData(1, 9), 0.7, 1e-15);
        if (c.read == CatalystReading::Read) {
            EXPECT_NEAR(m.CatData(2, 9), 0, 1e-15) << c.shares[0];
            continue;
        }
        EXPECT_EQ(m.CatData(2, 9), 42) << c.shares[0];
        EXPECT_EQ(grid->Row(), c.row) << c.shares[0];
        EXPECT_EQ(grid->Col(), 2);
    }
}

TEST_F(CatalystRead, OneSiteTypeHasTheWholeShare)
{
    Fill(1);
    ASSERT_EQ(CollectCatalyst(*grid, cat, m), CatalystReading::Read);
    EXPECT_EQ(m.CatData(50, 6), 1);
}

TEST_F(CatalystRead, AFailureStopsInItsRunAfterTheRunsBefore)
{
    Fill(2);
    m.CatData(3, 7) = 42;
    grid->SetTextMatrix(4, 3, "x");
    EXPECT_EQ(CollectCatalyst(*grid, cat, m), CatalystReading::Refused);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(m.CatData(2, 7), 1 - 0.1);
    EXPECT_EQ(m.CatData(3, 3), 3);
    EXPECT_EQ(m.CatData(3, 4), 0);
    EXPECT_EQ(m.CatData(3, 7), 42);
}

TEST(SpeciesStages, EachProfileRunsItsOrderAndAFailureNamesItsStage)
{
    struct Case {
        SpeciesProfile profile;
        int failing;
        std::vector<int> visited;
    };
    for (const Case& c : {Case{SpeciesProfile::Batch, 0, {1, 4, 2, 3}}, Case{SpeciesProfile::General, 0, {1, 4, 6, 2, 5, 3}},
                          Case{SpeciesProfile::Batch, 1, {1}}, Case{SpeciesProfile::Batch, 4, {1, 4}},
                          Case{SpeciesProfile::Batch, 2, {1, 4, 2}}, Case{SpeciesProfile::Batch, 3, {1, 4, 2, 3}},
                          Case{SpeciesProfile::General, 4, {1, 4}}, Case{SpeciesProfile::General, 6, {1, 4, 6}},
                          Case{SpeciesProfile::General, 2, {1, 4, 6, 2}}, Case{SpeciesProfile::General, 5, {1, 4, 6, 2, 5}},
                          Case{SpeciesProfile::General, 3, {1, 4, 6, 2, 5, 3}}}) {
        CaseModel m;
        std::vector<int> visited;
        std::map<int, StageReader> readers;
        for (int s = 1; s <= 6; ++s)
            readers[s] = [&, s] {
                visited.push_back(s);
                EXPECT_EQ(m.EntryStage, s);
                return s != c.failing ? StageResult::Read : StageResult::NotANumber;
            };
        QStringList messages;
        const bool ok = RunEntryStages(m, SpeciesStages(c.profile, readers), [&](const QString& t) { messages << t; });
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(ok, c.failing == 0);
        if (c.failing) {
            EXPECT_EQ(messages, (QStringList{msg::kNonNumerical, StageMessage(c.failing)}));
            EXPECT_EQ(m.DataError, 1);
            EXPECT_EQ(m.EntryStage, c.failing);
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
    }
    EXPECT_EQ(StageMessage(1), "Data Error - Initial Condition");
    EXPECT_EQ(StageMessage(2), "Data Error - Components Properties");
    EXPECT_EQ(StageMessage(3), "Data Error - Polymer Properties");
    EXPECT_EQ(StageMessage(4), "Data Error - Catalyst Properties");
    EXPECT_EQ(StageMessage(5), "Data Error - PrePolymerization Reactor");
    EXPECT_EQ(StageMessage(6), "Data Error - Emulsion Properties");
}

// A reader that has shown its own message (the programmes) reports it: the
// collection ends without the stage's two messages.
TEST(SpeciesStages, AReaderWithItsOwnMessageEndsTheCollectionQuietly)
{
    CaseModel m;
    int after = 0;
    const auto read = [] { return StageResult::Read; };
    const auto stages = SpeciesStages(SpeciesProfile::Batch, {{1, read}, {4, read}, {2, [] { return StageResult::Reported; }},
                                                               {3, [&] { ++after; return StageResult::Read; }}});
    QStringList messages;
    EXPECT_FALSE(RunEntryStages(m, stages, [&](const QString& t) { messages << t; }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(m.DataError, 1);
    EXPECT_EQ(after, 0);
}

// A stage whose condition does not hold reads nothing and still becomes the
// current stage.
TEST(SpeciesStages, AStageThatReadsNothingStillBecomesCurrent)
{
    CaseModel m;
    int stageSeen = 0;
    const auto nothing = [] { return StageResult::Read; };
    const auto stages = SpeciesStages(SpeciesProfile::Batch, {{1, nothing}, {4, nothing}, {3, nothing},
                                                               {2, [&] { stageSeen = m.EntryStage; return StageResult::Read; }}});
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_TRUE(RunEntryStages(m, stages, [](const QString&) {}));
    EXPECT_EQ(stageSeen, 2);
    EXPECT_EQ(m.EntryStage, 3);
}

// A stage of the profile's order without a reader is a wiring fault: refused
// at once, in each profile, rather than read as nothing.
TEST(SpeciesStages, AMissingReaderIsRefused)
{
    const auto read = [] { return StageResult::Read; };
    const std::map<int, StageReader> batch = {{1, read}, {2, read}, {3, read}, {4, read}};
    EXPECT_NO_THROW(SpeciesStages(SpeciesProfile::Batch, batch));
    EXPECT_THROW(SpeciesStages(SpeciesProfile::General, batch), std::invalid_argument);  // 5 and 6 missing
    for (int missing : {1, 2, 3, 4}) {
        std::map<int, StageReader> readers = batch;
        readers.erase(missing);
        EXPECT_THROW(SpeciesStages(SpeciesProfile::Batch, readers), std::invalid_argument) << missing;
    }
    std::map<int, StageReader> empty = batch;
    empty[3] = nullptr;
    EXPECT_THROW(SpeciesStages(SpeciesProfile::Batch, empty), std::invalid_argument);
}

}  // namespace
}  // namespace quarvel
