// Shapes, widths and captions of the rate-constant grids, from the counts,
// names and options of the case.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "kinetic_case.h"
#include "kinetic_layouts.h"

namespace quarvel::kinetics {
namespace {

std::vector<QString> Rows(const GridLayout& l, int from)
{
    return {l.rowCaptions.begin() + from, l.rowCaptions.end()};
}

QString CellText(const GridLayout& l, int row, int col)
{
    for (const CaptionCell& c : l.cells)
        if (c.row == row && c.col == col) return c.text;
    return QStringLiteral("<none>");
}

TEST(KineticLayout, FormGridFreeRadicalOneMonomerOneInitiator)
{
    const auto m = MakeCase({.initiators = 1});
    const GridLayout l = FormGridLayout(*m);
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.cols, 3);
    EXPECT_EQ(l.fixedRows, 1);
    EXPECT_EQ(l.fixedCols, 1);
    EXPECT_EQ(l.colWidths, (std::vector<int>{3000, 1500, 1500}));
    EXPECT_EQ(l.colCaptions, (std::vector<QString>{" ", " k", " Ea"}));
    EXPECT_EQ(Rows(l, 1), (std::vector<QString>{"Decomposition of I1", "Reaction I1 - M1", "Combination of M1",
                                                "Thermal Decomp.of M1"}));
}

TEST(KineticLayout, FormGridTwoInitiatorsTwoMonomersPairsInitiatorOuter)
{
    const auto m = MakeCase({.monomers = 2, .initiators = 2});
    const GridLayout l = FormGridLayout(*m);
    EXPECT_EQ(l.rows, 11);
    EXPECT_EQ(Rows(l, 3).size(), 8u);
    EXPECT_EQ(l.rowCaptions[3], "Reaction I1 - M1");
    EXPECT_EQ(l.rowCaptions[4], "Reaction I1 - M2");
    EXPECT_EQ(l.rowCaptions[5], "Reaction I2 - M1");
    EXPECT_EQ(l.rowCaptions[6], "Reaction I2 - M2");
}

TEST(KineticLayout, FormGridWithoutInitiatorAndUnderCoordination)
{
    const auto none = MakeCase({.monomers = 2});
    EXPECT_EQ(Rows(FormGridLayout(*none), 1),
              (std::vector<QString>{"Combination of M1", "Combination of M2", "Thermal Decomp.of M1", "Thermal Decomp.of M2"}));

    const auto coord = MakeCase({.kind = 2, .monomers = 2, .cocatalysts = 1});
    const GridLayout l = FormGridLayout(*coord);
    EXPECT_EQ(l.rows, 8);
    EXPECT_EQ(l.rowCaptions[1], "Formation of Active Sites");
    EXPECT_EQ(l.rowCaptions[2], "Initiation of A.Sites with M1");
    EXPECT_EQ(l.rowCaptions[7], "Thermal Decomp.of M2");
    const KineticVisibility v = VisibilityFor(*coord);
    EXPECT_FALSE(v.inicEf);
    EXPECT_TRUE(v.desat);
    EXPECT_EQ(DesatGridLayout(*coord).rows, 5);
    EXPECT_EQ(ReativGridLayout(*coord).rows, 4);
    EXPECT_EQ(ReativGridLayout(*coord).rowCaptions[3], "Reactiv. with C1");
}

TEST(KineticLayout, InitiatorEfficiencyGrid)
{
    const auto m = MakeCase({.initiators = 2});
    const GridLayout l = InicEfGridLayout(*m);
    EXPECT_EQ(l.rows, 3);
    EXPECT_EQ(l.colCaptions, (std::vector<QString>{" ", "Effectivity", "Exp Factor"}));
    EXPECT_EQ(l.rowCaptions[2], "I2");
    EXPECT_TRUE(VisibilityFor(*m).inicEf);
}

TEST(KineticLayout, TransferGridFreeRadicalGroupsInOrder)
{
    const auto m = MakeCase({.solvents = 1, .initiators = 1});
    const GridLayout l = TransfGridLayout(*m);
    EXPECT_EQ(l.rows, 11);
    EXPECT_EQ(Rows(l, 2), (std::vector<QString>{"Transfer to M1", "Transfer to S1", "Transfer to I1",
                                                "Transfer to Polymer at M1 unit",
                                                "Reaction with Term.Double Bond at M1 unit", "Spontaneous",
                                                "Beta Scission", "Internal Transfer", "BackBitting"}));
    const auto withAgent = MakeCase({.solvents = 1, .initiators = 1, .agents = 1});
    const GridLayout a = TransfGridLayout(*withAgent);
    EXPECT_EQ(a.rowCaptions[3], "Transfer to T1");
    EXPECT_EQ(a.rowCaptions[4], "Transfer to S1");
}

TEST(KineticLayout, TransferGridCoordinationHasCocatalystsNotInitiators)
{
    const auto m = MakeCase({.kind = 2, .monomers = 2, .solvents = 1, .initiators = 1, .agents = 2, .cocatalysts = 1});
    const GridLayout l = TransfGridLayout(*m);
    EXPECT_EQ(l.rows, 3 * 2 + 6 + 1 + 2 + 1);
    EXPECT_EQ(l.rowCaptions[7], "Transfer to C1");
}

TEST(KineticLayout, TwoBlockGridsOfThreeMonomers)
{
    const auto m = MakeCase({.monomers = 3});
    for (const GridLayout& l : {PropGridLayout(*m), TransfGridLayout(*m), TermGridLayout(*m)}) {
        EXPECT_EQ(l.cols, 8);
        EXPECT_EQ(l.fixedRows, 2);
        EXPECT_EQ(l.colWidths, (std::vector<int>{3000, 1500, 1500, 1500, 500, 1500, 1500, 1500}));
        EXPECT_EQ(l.colCaptions, (std::vector<QString>{" ", " k", " k", " k", " ", " Ea", " Ea", " Ea"}));
        EXPECT_EQ(CellText(l, 1, 2), "M2");
        EXPECT_EQ(CellText(l, 1, 6), "M2");
        EXPECT_EQ(CellText(l, 1, 4), " ");
    }
    EXPECT_EQ(PropGridLayout(*m).rows, 5);
    EXPECT_EQ(PropGridLayout(*m).rowCaptions[1], QString::fromLatin1(kPropagationLegend));
    const GridLayout term = TermGridLayout(*m);
    EXPECT_EQ(term.rows, 8);
    EXPECT_EQ(term.rowCaptions[1], QString::fromLatin1(kReactionLegend));
    EXPECT_EQ(term.rowCaptions[2], "Desprop. at Terminal M1");
    EXPECT_EQ(term.rowCaptions[5], "Combination at Terminal M1");
}

TEST(KineticLayout, LegendsSpellTheirBlanks)
{
    EXPECT_EQ(QString::fromLatin1(kPropagationLegend), "V" + QString(3, ' ') + "Monomer" + QString(25, ' ') + "Terminal ->");
    EXPECT_EQ(QString::fromLatin1(kReactionLegend), "V" + QString(3, ' ') + "Reaction" + QString(24, ' ') + "Terminal ->");
    EXPECT_EQ(QString::fromLatin1(kImpurityLegend), "V" + QString(3, ' ') + "Reaction" + QString(24, ' ') + "Impurity ->");
}

TEST(KineticLayout, ImpurityGridsOverTheImpurities)
{
    const auto none = MakeCase({.monomers = 2});
    EXPECT_FALSE(VisibilityFor(*none).impurity);

    const auto m = MakeCase({.monomers = 2, .impurities = 2});
    const GridLayout imp = ImpGridLayout(*m);
    EXPECT_TRUE(VisibilityFor(*m).impurity);
    EXPECT_EQ(imp.cols, 6);
    EXPECT_EQ(imp.colWidths[3], 500);
    EXPECT_EQ(imp.rows, 2 + 4);
    EXPECT_EQ(CellText(imp, 1, 5), "X2");
    EXPECT_EQ(imp.rowCaptions[1], QString::fromLatin1(kImpurityLegend));
    EXPECT_EQ(imp.rowCaptions[4], "to Vacant Site ");
    EXPECT_EQ(imp.rowCaptions[5], "to Site Freed by Transfer ");
    const GridLayout desor = DesorGridLayout(*m);
    EXPECT_EQ(desor.rows, 4);
    EXPECT_EQ(desor.rowCaptions[2], "from Initiated Site ");
}

TEST(KineticLayout, EmulsionReactorShowsTheRadicalGrid)
{
    const auto m = MakeCase({.reactor = 3});
    EXPECT_TRUE(VisibilityFor(*m).desorp);
    EXPECT_EQ(DesorpGridLayout().rows, 4);
    EXPECT_EQ(DesorpGridLayout().rowCaptions[1], "Absorption of Radicals by the Miceles");
    EXPECT_FALSE(VisibilityFor(*MakeCase({})).desorp);
}

TEST(KineticLayout, TerminalDoubleBondGrid)
{
    const GridLayout l = GridTPolLayout();
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.colWidths[0], 2000);
    EXPECT_EQ(l.rowCaptions, (std::vector<QString>{" ", " ", " A1", " A2", " A3"}));
    EXPECT_EQ(CellText(l, 1, 1), "[adm]");
    EXPECT_EQ(CellText(l, 1, 2), "[1/K]");
}

TEST(KineticLayout, EmptyNameEndsTheCaptionAtItsFixedText)
{
    auto m = MakeCase({.solvents = 1});
    m->CmpNames(m->SlotOffset(2) + 1) = "";
    EXPECT_EQ(TransfGridLayout(*m).rowCaptions[3], "Transfer to ");
}

// Which selector each tab shows: the site types on every tab but the
// emulsion reactor's termination tab, which chooses the phase whatever the
// number of site types.
TEST(KineticLayout, SiteSelectorsByCountAndPhaseSelectorForTheEmulsionReactor)
{
    const QStringList phases = {"1", "2"};
    struct Case {
        int reactor, sites;
        bool termination;
        TabSelector shows;
    };
    const Case cases[] = {
        {1, 1, false, {false, false, {"1"}}},
        {1, 1, true, {false, false, {"1"}}},
        {1, 3, true, {true, false, {"1", "2", "3"}}},
        {2, 1, false, {false, false, {"1"}}},
        {2, 1, true, {false, false, {"1"}}},
        {2, 2, false, {true, false, {"1", "2"}}},
        {2, 2, true, {true, false, {"1", "2"}}},
        {3, 1, false, {false, false, {"1"}}},
        {3, 1, true, {true, true, phases}},
        {3, 2, false, {true, false, {"1", "2"}}},
        {3, 3, true, {true, true, phases}},
    };
    for (const Case& c : cases) {
        const TabSelector got = SelectorFor(*MakeCase({.sites = c.sites, .reactor = c.reactor}), c.termination);
        const std::string name = "reactor " + std::to_string(c.reactor) + ", " + std::to_string(c.sites) + " sites" +
                                 (c.termination ? ", termination" : "");
        EXPECT_EQ(got.shown, c.shows.shown) << name;
        EXPECT_EQ(got.phases, c.shows.phases) << name;
        if (got.shown) {
            EXPECT_EQ(got.entries, c.shows.entries) << name;
        }
    }
}

}  // namespace
}  // namespace quarvel::kinetics
