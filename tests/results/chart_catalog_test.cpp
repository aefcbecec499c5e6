// The chart variable catalogues: row counts by reactor kind, the X list
// invariants, the first rows and defaults, and fields from the writer's
// layout for every kind.
#include <gtest/gtest.h>

#include "chart_catalog.h"
#include "results_fixture.h"

using namespace quarvel;
using resultstest::HeaderOf;
using resultstest::CaseShape;
using resultstest::MakeCase;

namespace {

int CountOf(const std::vector<ChartVariable>& rows, const std::string& caption)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.caption == caption; }));
}

const ChartVariable& Row(const std::vector<ChartVariable>& rows, const std::string& caption)
{
    for (const auto& r : rows)
        if (r.caption == caption) return r;
    static const ChartVariable none;
    ADD_FAILURE() << "no row " << caption;
    return none;
}

}  // namespace

TEST(ChartCatalog, RowCountsAndTheXList)
{
    struct Case {
        CaseShape shape;
        int rows;
    };
    const Case cases[] = {
        // 23 + NT + NMON, + 2 with branching, + NMON with two monomers or more.
        {{.initiators = 1}, 23 + 2 + 1},
        {{.solvents = 1, .initiators = 1, .reactor = 2, .branching = 1}, 23 + 3 + 1 + 2},
        {{.kind = 2, .monomers = 2, .agents = 1, .cocatalysts = 1, .sites = 2}, 23 + 4 + 2 + 2},
        {{.kind = 2, .monomers = 3, .cocatalysts = 1, .impurities = 1, .branching = 1}, 23 + 5 + 3 + 2 + 3},
        // 30 + NT + NMON, + 2 with branching, + NMON with three monomers or more.
        {{.initiators = 1, .cocatalysts = 1, .reactor = 3}, 30 + 3 + 1},
        {{.monomers = 2, .initiators = 1, .cocatalysts = 1, .reactor = 3, .branching = 1}, 30 + 4 + 2 + 2},
        {{.monomers = 3, .initiators = 1, .cocatalysts = 1, .reactor = 3}, 30 + 5 + 3 + 3},
        // 20 + NT, + NMON with three monomers or more; no branching rows.
        {{.kind = 2, .monomers = 2, .cocatalysts = 1, .reactor = 5, .branching = 1}, 20 + 3},
        {{.kind = 2, .monomers = 3, .solvents = 1, .cocatalysts = 1, .sites = 2, .reactor = 6}, 20 + 5 + 3},
    };
    for (const Case& c : cases) {
        CaseShape shape = c.shape;
        shape.energyUnit = kCalories;
        const auto rows = ChartCatalog(HeaderOf(*MakeCase(shape)));
        SCOPED_TRACE("reactor " + std::to_string(shape.reactor) + ", " + std::to_string(shape.monomers) + " monomers");
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        int x = 0, special = 0;
        for (const auto& r : rows) {
            if (r.special == kOrdinary) {
                EXPECT_EQ(r.xPosition, x++) << r.caption;
            } else {
                EXPECT_EQ(r.xPosition, -1) << r.caption;
                ++special;
            }
            // Every variable reads a field the writer made, but the
            // distribution, which is computed.
            if (r.special != kDistribution) {
                EXPECT_GE(r.ordinal, 0) << r.caption << " = " << r.field;
            }
        }
        EXPECT_EQ(special, 5);
        EXPECT_EQ(x, c.rows - 5);
    }
}

TEST(ChartCatalog, BatchListInOrder)
{
    const auto m = MakeCase({.monomers = 2, .initiators = 1, .branching = 1, .energyUnit = kCalories});
    const auto rows = BuildChartVars(HeaderOf(*m));
    std::vector<std::string> captions;
    for (const auto& r : rows) captions.push_back(r.caption);
    const std::vector<std::string> want = {
        "Time", "Concentration - M1", "Concentration - M2", "Concentration - I1", "Conversion - M1",
        "Conversion - M2", "Temperature - Reactor", "Temperature - Jacket", "Volume - Reactor",
        "Volume - Free Volume", "Production", "Rate of Polymerization", "Rate of Heat Release", "Polymer - Mn",
        "Polymer - Mw", "Polymer - Mz", "Polymer - Mn, Mw", "Polymer - Mn, Mw, Mz", "Polymer - Polidispersity",
        "Molecular Weight Distribution", "Polymer - Instantaneous Mn", "Polymer - Instantaneous Mw",
        "Polymer - Instantaneous Mz", "Polymer - Instantaneous Mn, Mw", "Polymer - Instantaneous Mn, Mw, Mz",
        "Polymer - Instantaneous Polidispersity", "Polymer - Melt Index", "Polymer - Density", "Polymer - SCB",
        "Polymer - LCB", "Composition - Fraction of M1", "Composition - Fraction of M2"};
    EXPECT_EQ(captions, want);
    EXPECT_EQ(rows[0].axisTitle, "Time [min]");
    EXPECT_EQ(rows[1].axisTitle, "M1 [mol/L]");
    EXPECT_EQ(rows[4].axisTitle, "M1 Conversion");
    EXPECT_EQ(Row(rows, "Rate of Polymerization").axisTitle, "Rate of Polymerization [kg/min]");
    EXPECT_EQ(Row(rows, "Rate of Heat Release").axisTitle, "Heat Release [kcal/min]");
    EXPECT_EQ(Row(rows, "Polymer - LCB").axisTitle, "Long Chain Branching [#/1000C]");
    // RB fields: AMN 4, Z 7, MNINST 9, CONV1 17, CX1 19 with two monomers.
    EXPECT_EQ(Row(rows, "Polymer - Mn").ordinal, 4);
    EXPECT_EQ(Row(rows, "Polymer - Mn, Mw, Mz").ordinal, 4);
    EXPECT_EQ(Row(rows, "Polymer - Mn, Mw, Mz").special, 3);
    EXPECT_EQ(Row(rows, "Polymer - Mn, Mw, Mz").curveNames, (std::vector<std::string>{"Mn", "Mw", "Mz"}));
    EXPECT_EQ(Row(rows, "Polymer - Instantaneous Mn, Mw").ordinal, 9);
    EXPECT_EQ(Row(rows, "Polymer - Polidispersity").ordinal, 7);
    EXPECT_EQ(rows[4].ordinal, 17);
    EXPECT_EQ(Row(rows, "Composition - Fraction of M1").ordinal, 19);
    // RA fields after the three concentrations: PROD 4, TEMPREAT 8.
    EXPECT_EQ(Row(rows, "Production").ordinal, 4);
    EXPECT_EQ(Row(rows, "Temperature - Reactor").ordinal, 8);
    EXPECT_EQ(Row(rows, "Molecular Weight Distribution").special, kDistribution);
}

TEST(ChartCatalog, FirstRowsAndDefaults)
{
    const auto tubular = ChartCatalog(HeaderOf(*MakeCase({.initiators = 1, .reactor = 2, .energyUnit = kCalories})));
    EXPECT_EQ(tubular[0].caption, "Length");
    EXPECT_EQ(tubular[0].axisTitle, "Reactor Length [m]");
    EXPECT_EQ(tubular[0].ordinal, 0);
    EXPECT_EQ(tubular[1].ordinal, 1);

    // Two phases: the first phase's concentrations.
    const auto phases = ChartCatalog(HeaderOf(*MakeCase({.solvents = 1, .initiators = 1, .phases = 2, .energyUnit = kCalories})));
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(phases[static_cast<std::size_t>(j)].ordinal, j);
    EXPECT_EQ(Row(phases, "Production").ordinal, 2 * 3 + 1);

    // A class without species adds nothing and shifts nothing.
    const auto gap = ChartCatalog(HeaderOf(*MakeCase({.agents = 1, .energyUnit = kCalories})));
    EXPECT_EQ(gap[2].caption, "Concentration - T1");
    EXPECT_EQ(gap[2].field, "COMP2FASE1");

    // Kind 3: the particle rows read their fields, on consecutive X places.
    const auto emulsion = ChartCatalog(HeaderOf(*MakeCase({.initiators = 1, .cocatalysts = 1, .reactor = 3, .phases = 2, .energyUnit = kCalories})));
    const ChartVariable& number = Row(emulsion, "Particles - Number of");
    EXPECT_EQ(number.field, "NP");
    EXPECT_EQ(Row(emulsion, "Particles - Diameter").field, "DIAMPART");
    EXPECT_EQ(Row(emulsion, "Particles - Diameter").xPosition, number.xPosition + 1);
    EXPECT_EQ(Row(emulsion, "Particles - N Bar").xPosition, number.xPosition + 2);
    EXPECT_EQ(Row(emulsion, "Rate of Heat Release").axisTitle, "Heat [kcal/min]");
    EXPECT_EQ(CountOf(emulsion, "Polymer - Molecular Weight Distribution"), 1);
    EXPECT_EQ(emulsion[0].caption, "Time");

    // Kinds 5 and 6: the writer's layout with the height after the time.
    const auto bed = ChartCatalog(HeaderOf(*MakeCase({.kind = 2, .solvents = 1, .cocatalysts = 1, .reactor = 5, .energyUnit = kCalories})));
    EXPECT_EQ(bed[1].caption, "Height");
    EXPECT_EQ(bed[1].ordinal, 1);
    EXPECT_EQ(bed[2].caption, "M1 Concentration");
    EXPECT_EQ(bed[2].ordinal, 2);
    EXPECT_EQ(bed[4].caption, "C1 Concentration");
    EXPECT_EQ(Row(bed, "Particle Diameter").field, "DIAMP");
    EXPECT_EQ(Row(bed, "Polidispersity").field, "Z");
    EXPECT_EQ(Row(bed, "Production").field, "PROD");
    EXPECT_EQ(Row(bed, "Production").axisTitle, "Production [kg/min]");

    // Reactor kind 4 has no chart catalogue.
    EXPECT_TRUE(ChartCatalog(HeaderOf(*MakeCase({.initiators = 1, .reactor = 4, .energyUnit = kCalories}))).empty());

    for (int kind : {1, 2, 3}) {
        EXPECT_EQ(DefaultChartSelection(kind).yRow, 1);
        EXPECT_EQ(DefaultChartSelection(kind).xPosition, 0);
    }
    for (int kind : {5, 6}) {
        EXPECT_EQ(DefaultChartSelection(kind).yRow, 2);
        EXPECT_EQ(DefaultChartSelection(kind).xPosition, 1);
    }
    EXPECT_EQ(DefaultChartSelection(4).yRow, -1);
}
