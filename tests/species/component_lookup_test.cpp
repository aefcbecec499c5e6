// The component database lookup against a small database: which species and
// tables write which elements, the copolymer derivation, the unit conversion
// (once, the right way round, unrounded), values that would not be finite,
// and the failures that leave the case unchanged, with what the user is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "case_file_writer.h"
#include "component_db_fixture.h"
#include "component_lookup.h"
#include "lookup_case.h"
#include "messages.h"
#include "reaction_codes.h"
#include "slot_layout.h"
#include "species_classes.h"
#include "temp_folder.h"

using namespace quarvel;
using namespace quarvel::species;
using namespace quarvel::reaction;

namespace {

using test::kCalories;
using test::kEffectBefore;
using test::kHours;
using test::kJoules;
using test::kMinutes;
using test::kPolymerBefore;
using test::kPropBefore;
using test::kRateBefore;
using test::kSeconds;
using test::MakeCase;
using test::Same;
using test::SameData;
using test::Species;

double K(const CaseModel& m, int code, int j, int v = 1) { return m.RateConst(code, j, 1, v); }

const std::string kNoValueFor = "The component database holds no value for these, and the case keeps its own: ";

class ComponentLookup : public ::testing::Test {
protected:
    test::TempFolder program;
    test::TempFolder installed;
    ComponentDbFolders folders{.installed = installed.path(), .program = program.path()};

    void SetUp() override { test::WriteDatabase(program.file(kComponentDbFile), test::kFixtureTables); }

    CaseModel Looked(const Species& s, int timeUnit = kMinutes, int energyUnit = kCalories)
    {
        CaseModel m = MakeCase(s, timeUnit, energyUnit);
        EXPECT_TRUE(GetCompDB(m, folders));
        return m;
    }
};

}  // namespace

TEST_F(ComponentLookup, SpeciesNoTableKnowsChangeNothing)
{
    // "OnlyCta" is only in CTA, "Init2" is field 0 (not 1) of an initiator
    // record, and the names are compared exactly.
    const Species unknown{{"a", "B "}, {"S2"}, {"Init2"}, {"OnlyCta"}};
    CaseModel m = MakeCase(unknown);
    const CaseModel before = m;
    EXPECT_TRUE(GetCompDB(m, folders));
    EXPECT_TRUE(SameData(m, before));
}

// A species is held where a table read for its class names it: in a pair
// of two monomers on either side, in a monomer-solvent pair only as the
// solvent, in the agents' listing only as an agent.
TEST_F(ComponentLookup, ASpeciesIsHeldWhereATableReadForItsClassNamesIt)
{
    const struct {
        const char* what;
        Species species;
        std::vector<std::string> notHeld;
    } cases[] = {
        {"a monomer named only as the second of a pair", {{"C"}, {}, {}, {}}, {}},
        {"a solvent named only in a monomer-solvent pair", {{}, {"S2"}, {}, {}}, {}},
        {"an agent named only in the agents' listing", {{}, {}, {}, {"OnlyCta"}}, {}},
        {"a solvent named only where pairs name monomers", {{}, {"C"}, {}, {}}, {"C"}},
        {"a monomer named only where pairs name solvents", {{"S2"}, {}, {}, {}}, {"S2"}},
        {"an initiator named only in the field before the name", {{}, {}, {"Init2"}, {}}, {"Init2"}},
        {"an initiator named only in the agents' listing", {{}, {}, {"OnlyCta"}, {}}, {"OnlyCta"}},
    };
    for (const auto& c : cases) {
        CaseModel m = MakeCase(c.species);
        const ComponentLookupReport report = GetCompDB(m, folders);
        EXPECT_TRUE(report) << c.what;
        EXPECT_EQ(report.found.notHeld, c.notHeld) << c.what;
    }
}

TEST_F(ComponentLookup, MonomersTakeTheirPropertiesAndTheHigherNumberedOneThePolymers)
{
    const CaseModel m = Looked({{"A", "B"}, {}, {}, {}});
    // Monomero by slot; free-volume rows 5..7 of monomer 1, 8..10 of monomer 2.
    EXPECT_EQ(m.SpeciesProps(1, 4), 100);
    EXPECT_EQ(m.SpeciesProps(1, 1), 900);
    EXPECT_EQ(m.SpeciesProps(1, 2), -0.5);
    EXPECT_EQ(m.SpeciesProps(2, 1), 800);
    EXPECT_EQ(m.SpeciesProps(2, 2), 0);  // a single density: A with B = 0
    EXPECT_EQ(m.SpeciesProps(1, 11), 0.5);
    EXPECT_EQ(m.SpeciesProps(1, 12), 0.6);
    EXPECT_EQ(m.SpeciesProps(2, 4), 50);
    const double freeVolume[] = {0.021, 1.1e-3, 185, 0.022, 1.2e-3, 170};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(m.EffectParam(2, 5 + r), freeVolume[r]) << "row " << 5 + r;
    EXPECT_EQ(m.EffectParam(2, 11), kEffectBefore);

    // Homop_Prop, Homop_Gel, Homop_Glass: those of B, the last one found.
    const std::pair<int, double> polymer[] = {{3, 1002}, {4, -1.2}, {7, 2.2}, {8, 0.02}, {5, 2.2},
                                              {6, 0.02}, {1, 3.2},  {2, 0.32}};
    for (const auto& [element, value] : polymer) EXPECT_EQ(m.PolymerProps(element), value) << element;
    EXPECT_EQ(m.PolymerProps(9), kPolymerBefore);
    EXPECT_EQ(m.EffectParam(2, 2), 0.026);
    EXPECT_EQ(m.EffectParam(2, 3), 4.9e-4);
    EXPECT_EQ(m.EffectParam(2, 4), 380);
    EXPECT_EQ(m.EffectParam(3, 1), 6);
    EXPECT_EQ(m.EffectParam(4, 1), 4);
    for (int row = 2; row <= 8; ++row) {
        EXPECT_DOUBLE_EQ(m.EffectParam(3, row), 1.1 + 0.1 * (row - 2)) << row;
        EXPECT_DOUBLE_EQ(m.EffectParam(4, row), 3.1 + 0.1 * (row - 2)) << row;
    }
    EXPECT_EQ(m.EffectParam(3, 9), kEffectBefore);
}

TEST_F(ComponentLookup, HomopolymerizationConstantsGoToTheirCodesAndTheThermalFactorOnlyTo69)
{
    const CaseModel m = Looked({{"A", "B"}, {}, {}, {}});
    const struct {
        int code, j;
        double k, e;
    } rates[] = {
        {3, 1, 1000, 5000}, {9, 1, 0.001, 6000}, {33, 1, 3e9, 1700}, {28, 1, 2e9, 1600}, {69, 1, 1.3e7, 27000},
        {4, 2, 2000, 4000}, {10, 2, 0.002, 6100}, {34, 2, 4e9, 1800}, {29, 2, 1e9, 1500}, {69, 2, 1.4e7, 28000},
    };
    for (const auto& r : rates) {
        EXPECT_EQ(K(m, r.code, r.j, 1), r.k) << "code " << r.code << ", " << r.j;
        EXPECT_EQ(K(m, r.code, r.j, 2), r.e) << "code " << r.code << ", " << r.j;
    }
    // Not the heat of reaction, and no second copy among the terminal
    // double-bond reactions.
    EXPECT_EQ(m.EffectParam(1, 1), kEffectBefore);
    for (int code = 78; code <= 83; ++code)
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(K(m, code, j), kRateBefore) << code;
    // Other sites untouched.
    EXPECT_EQ(m.RateConst(Propagation(1), 1, 2, 1), kRateBefore);
}

TEST_F(ComponentLookup, CopolymerPairsDeriveCrossPropagationAndCopyCrossTermination)
{
    const CaseModel m = Looked({{"A", "B"}, {}, {}, {}});
    // A's turn: B on a chain ending in A = kp(A) / r(A); B's turn: A on B = kp(B) / r(B).
    EXPECT_EQ(K(m, Propagation(2), 1, 1), 1000 / 0.5);
    EXPECT_EQ(K(m, Propagation(2), 1, 2), 5000);
    EXPECT_EQ(K(m, Propagation(1), 2, 1), 2000 / 0.25);
    EXPECT_EQ(K(m, Propagation(1), 2, 2), 4000);
    // Cross-termination both ways: codes 34, 29 at 1 and 33, 28 at 2.
    for (const auto& [comb, disp, j] : {std::tuple{34, 29, 1}, std::tuple{33, 28, 2}}) {
        EXPECT_EQ(K(m, comb, j, 1), 7e8);
        EXPECT_EQ(K(m, comb, j, 2), 1000);
        EXPECT_EQ(K(m, disp, j, 1), 6e8);
        EXPECT_EQ(K(m, disp, j, 2), 900);
    }
    // The self-pair A/A after them writes nothing: A's own constants stand.
    EXPECT_EQ(K(m, Propagation(1), 1, 1), 1000);
    EXPECT_EQ(K(m, Combination(1), 1, 1), 3e9);
}

TEST_F(ComponentLookup, OneMonomerReadsNoPair)
{
    const CaseModel m = Looked({{"A"}, {}, {}, {}});
    EXPECT_EQ(K(m, Propagation(1), 1), 1000);
    for (int code : {4, 5, 34, 29}) EXPECT_EQ(K(m, code, 1), kRateBefore) << code;
}

TEST_F(ComponentLookup, AZeroRatioKeepsTheCrossFactorButCopiesTheRest)
{
    // A/C: A's ratio is 0, C's is 4; C is in no homopolymer table, so its
    // homopropagation is the case's own (in seconds here) and what is derived
    // from it is not converted.
    CaseModel m = MakeCase({{"A", "C"}, {}, {}, {}}, kSeconds, kCalories);
    m.RateConst(Propagation(2), 2, 1, 1) = 800;  // kp of C, typed in 1/s
    ASSERT_TRUE(GetCompDB(m, folders));
    EXPECT_EQ(K(m, Propagation(2), 1, 1), kRateBefore);  // C on A: ratio 0
    EXPECT_EQ(K(m, Propagation(2), 1, 2), 5000);         // A's energy, copied
    EXPECT_EQ(K(m, Combination(2), 1, 1), 5e8 / 60);
    EXPECT_EQ(K(m, Disproportionation(2), 1, 2), 400);
    EXPECT_EQ(K(m, Propagation(1), 2, 1), 800.0 / 4);  // A on C from C's typed kp, as it is
    EXPECT_EQ(K(m, Propagation(1), 2, 2), kRateBefore);
    EXPECT_EQ(K(m, Combination(1), 2, 1), 5e8 / 60);
}

TEST_F(ComponentLookup, AMonomerWithoutHomopropagationFactorDerivesNoCrossPropagation)
{
    // C is in no homopolymer table and its kp is 0 in the case: A on a chain
    // ending in C keeps both its values; the cross-termination is copied.
    CaseModel m = MakeCase({{"A", "C"}, {}, {}, {}});
    m.RateConst(Propagation(2), 2, 1, 1) = 0;
    ASSERT_TRUE(GetCompDB(m, folders));
    EXPECT_EQ(K(m, Propagation(1), 2, 1), kRateBefore);
    EXPECT_EQ(K(m, Propagation(1), 2, 2), kRateBefore);
    EXPECT_EQ(K(m, Combination(1), 2, 1), 5e8);
}

TEST_F(ComponentLookup, DensitiesAreWrittenAsPairs)
{
    // A and B of the density from the same record: B = 0 with a single
    // density, nothing at all without A.
    test::TempFolder pairs;
    test::WriteDatabase(pairs.file(kComponentDbFile), test::kFixtureSchema + R"sql(
INSERT INTO Homop_Prop (Monomer, DensA, DensB) VALUES ('Fit', 1249, -0.6), ('Single', 1190, NULL), ('None', NULL, -0.6);
INSERT INTO Monomero (Name, Mw, DensA, DensB) VALUES ('Fit', 1, 1174.75, -0.918), ('Single', 1, 944, NULL),
                                                     ('None', 1, NULL, -0.9);
)sql");
    const struct {
        const char* name;
        double species[2], polymer[2];
    } cases[] = {
        {"Fit", {1174.75, -0.918}, {1249, -0.6}},
        {"Single", {944, 0}, {1190, 0}},
        {"None", {kPropBefore, kPropBefore}, {kPolymerBefore, kPolymerBefore}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseModel m = MakeCase({{c.name}, {}, {}, {}});
        ASSERT_TRUE(GetCompDB(m, {pairs.path(), ""}));
        EXPECT_EQ(m.SpeciesProps(1, 1), c.species[0]);
        EXPECT_EQ(m.SpeciesProps(1, 2), c.species[1]);
        EXPECT_EQ(m.PolymerProps(3), c.polymer[0]);
        EXPECT_EQ(m.PolymerProps(4), c.polymer[1]);
    }
}

// A pair whose one half is not a finite number (an edited database) stays
// as the case has it, both halves: density A and B, a factor and its energy.
TEST_F(ComponentLookup, AHalfThatIsNoNumberLeavesItsPairAsTheCaseHasIt)
{
    test::TempFolder edited;
    test::WriteDatabase(edited.file(kComponentDbFile), test::kFixtureTables + R"sql(
UPDATE Monomero SET DensB = 'abc' WHERE Name = 'A';
UPDATE Homop_Prop SET DensA = 1e999 WHERE Monomer = 'A';
UPDATE Homop_Cte SET PA = 'x1000', FE = 'six', CE = x'00', DA = 1e999 WHERE Monomer = 'A';
UPDATE Solv SET TE = 'x' WHERE Monomer = 'A';
UPDATE Iniciadores SET KE = '' WHERE Name = 'Init';
UPDATE Cop_Cte SET CE = 'y' WHERE M1 = 'A' AND M2 = 'B';
)sql");
    CaseModel m = MakeCase({{"A", "B"}, {"S1"}, {"Init"}, {}});
    const ComponentLookupReport report = GetCompDB(m, {edited.path(), ""});
    ASSERT_TRUE(report);
    const struct {
        const char* what;
        double value, expected;
    } cases[] = {
        {"density A", m.SpeciesProps(1, 1), kPropBefore},
        {"density B", m.SpeciesProps(1, 2), kPropBefore},
        {"polymer density A (B's own monomer, numbered higher, writes it)", m.PolymerProps(3), 1002},
        {"kp factor", K(m, Propagation(1), 1, 1), kRateBefore},
        {"kp energy", K(m, Propagation(1), 1, 2), kRateBefore},
        {"transfer factor", K(m, TransferToMonomer(1), 1, 1), kRateBefore},
        {"transfer energy", K(m, TransferToMonomer(1), 1, 2), kRateBefore},
        {"combination factor", K(m, Combination(1), 1, 1), kRateBefore},
        {"disproportionation energy", K(m, Disproportionation(1), 1, 2), kRateBefore},
        {"thermal initiation, whole", K(m, kThermalInitiation, 1, 1), 1.3e7},
        {"solvent transfer factor", K(m, TransferToSolvent(1), 1, 1), kRateBefore},
        {"decomposition factor", K(m, kInitiatorDecomposition, 1, 1), kRateBefore},
        {"cross-combination factor of A on a chain ending in B", K(m, Combination(1), 2, 1), kRateBefore},
        {"cross-disproportionation of the same record, whole", K(m, Disproportionation(1), 2, 1), 6e8},
        {"B's own pairs", K(m, Propagation(2), 2, 2), 4000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    EXPECT_EQ(report.found.notNumbers,
              (std::vector<std::string>{"A (Homop_Prop)", "A (Monomero)", "A (Homop_Cte)", "A (Cop_Cte)", "B (Cop_Cte)",
                                        "S1 (Solv)", "Init (Iniciadores)"}));
}

// Update names, per species the database holds, the values its records leave
// empty, and the case keeps its own there.
TEST_F(ComponentLookup, UpdateNamesPerSpeciesTheValuesTheDatabaseDoesNotHold)
{
    test::TempFolder sparse;
    test::WriteDatabase(sparse.file(kComponentDbFile), test::kFixtureTables + R"sql(
INSERT INTO Homop_Prop (Monomer) VALUES ('Kp only');
INSERT INTO Monomero (Name, Mw, DensA) VALUES ('Kp only', 128.17, 889.8);
INSERT INTO Homop_Cte (Monomer, PA, PE, DA) VALUES ('Kp only', 1.3e9, 4278, 0);
INSERT INTO Iniciadores (Name, Mw) VALUES ('Bare', 270);
INSERT INTO Homop_Cte (Monomer, PA) VALUES ('Half', 5e8);
)sql");
    CaseModel m = MakeCase({{"Kp only", "Half"}, {"S1"}, {"Bare"}, {"OnlyCta"}});
    const ComponentLookupReport report = GetCompDB(m, {sparse.path(), ""});
    ASSERT_TRUE(report);
    // A disproportionation factor of 0 without its energy is held: the
    // reaction does not run, whatever its energy.
    EXPECT_EQ(LookupMessages(report),
              std::vector<std::string>{
                  kNoValueFor +
                  "Kp only (polymer density, polymer heat capacity, melt index, polymer free volume, free volume, "
                  "monomer-solvent partition coefficient, solvent-polymer partition coefficient, transfer to "
                  "monomer, termination by combination, thermal initiation, gel model, glass model); Half (polymer "
                  "density, polymer heat capacity, melt index, polymer free volume, molecular weight, density, free "
                  "volume, monomer-solvent partition coefficient, solvent-polymer partition coefficient, "
                  "propagation, transfer to monomer, termination by combination, termination by "
                  "disproportionation, thermal initiation, gel model, glass model); Kp only with Half (reactivity "
                  "ratios, cross-termination by combination, cross-termination by disproportionation); Kp only in S1 "
                  "(transfer to the solvent); Half in S1 (transfer to the solvent); Bare (decomposition); OnlyCta "
                  "(molecular weight, monomer-solvent partition coefficient, solvent-polymer partition "
                  "coefficient)."});
    EXPECT_EQ(K(m, Combination(1), 1, 1), kRateBefore);  // kept
    EXPECT_EQ(K(m, Disproportionation(1), 1, 1), 0);
    EXPECT_EQ(K(m, Disproportionation(1), 1, 2), kRateBefore);
    EXPECT_EQ(K(m, Propagation(2), 2, 1), kRateBefore);  // a factor without its energy is not written
    EXPECT_EQ(K(m, Propagation(1), 1, 1), 1.3e9);
    // Species held in full give no such line; a pair without its record does.
    CaseModel full = MakeCase({{"A", "B"}, {"S1"}, {"Init"}, {"T1"}});
    EXPECT_EQ(LookupMessages(GetCompDB(full, {sparse.path(), ""})),
              std::vector<std::string>{kNoValueFor + "B in S1 (transfer to the solvent)."});
    CaseModel pairs = MakeCase({{"A", "B"}, {"S1"}, {"Init"}, {"T1"}});
    pairs.SpeciesCount(species::kMonomer) = 1;
    EXPECT_TRUE(LookupMessages(GetCompDB(pairs, {sparse.path(), ""})).empty());
}

TEST_F(ComponentLookup, SolventsInitiatorsAndTransferAgents)
{
    const CaseModel m = Looked({{"A", "B"}, {"S1"}, {"Init"}, {"T1"}});
    const int solvent = SpeciesSlot(kSolvent, 1);
    EXPECT_EQ(m.SpeciesProps(solvent, 4), 92);
    EXPECT_EQ(m.SpeciesProps(solvent, 1), 867);
    EXPECT_EQ(m.SpeciesProps(solvent, 2), 0);
    EXPECT_EQ(m.SpeciesProps(solvent, 11), kPropBefore);  // partitions are the monomers' and agents'
    // The solvent's free-volume rows follow the two monomers' rows.
    EXPECT_EQ(m.EffectParam(2, 11), 0.023);
    EXPECT_EQ(m.EffectParam(2, 12), 1.3e-3);
    EXPECT_EQ(m.EffectParam(2, 13), 117);
    // Paired with A only: the first pair record, nothing for B.
    EXPECT_EQ(K(m, TransferToSolvent(1), 1, 1), 11);
    EXPECT_EQ(K(m, TransferToSolvent(1), 1, 2), 1100);
    EXPECT_EQ(K(m, TransferToSolvent(1), 2, 1), kRateBefore);

    const int initiator = SpeciesSlot(kInitiator, 1);
    EXPECT_EQ(m.SpeciesProps(initiator, 4), 164);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 1), 9e16);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 2), 30000);

    const int agent = SpeciesSlot(kTransferAgent, 1);
    EXPECT_EQ(m.SpeciesProps(agent, 4), 202);
    EXPECT_EQ(m.SpeciesProps(agent, 11), 1.5);
    EXPECT_EQ(m.SpeciesProps(agent, 12), 1.6);
    EXPECT_EQ(m.SpeciesProps(agent, 1), kPropBefore);  // agents take no density
    EXPECT_EQ(m.SpeciesProps(agent, 2), kPropBefore);
    EXPECT_EQ(m.EffectParam(2, 14), kEffectBefore);  // agents have no free-volume rows
}

TEST_F(ComponentLookup, RateConstantsComeInTheCaseUnitsUnrounded)
{
    // The database holds A per minute and E in cal/mol.
    const double joules = 8.314 / 1.987;
    const struct {
        int time, energy;
        double kp, ep, ktrm;
    } cases[] = {
        {kMinutes, kCalories, 1000, 5000, 0.001},
        {kSeconds, kJoules, 1000 / 60.0, 5000 * joules, 0.001 / 60},
        {kHours, kCalories, 1000 * 60.0, 5000, 0.001 * 60},
        {kHours, kJoules, 1000 * 60.0, 5000 * joules, 0.001 * 60},
        {0, 0, 1000, 5000, 0.001},  // codes without a unit: as read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", energy " << c.energy);
        const CaseModel m = Looked({{"A"}, {}, {}, {}}, c.time, c.energy);
        EXPECT_DOUBLE_EQ(K(m, Propagation(1), 1, 1), c.kp);
        EXPECT_DOUBLE_EQ(K(m, Propagation(1), 1, 2), c.ep);
        EXPECT_DOUBLE_EQ(K(m, TransferToMonomer(1), 1, 1), c.ktrm);
    }
    EXPECT_NEAR(5000 * joules, 20920.986, 5e-4);
}

TEST_F(ComponentLookup, ASecondUpdateGivesTheSameConstantsAndUnknownSpeciesKeepTheirs)
{
    CaseModel m = MakeCase({{"A", "B", "Nope"}, {"S1"}, {"Init"}, {"T1"}}, kSeconds, kJoules);
    m.RateConst(Propagation(3), 3, 1, 1) = 123;  // typed for the unknown monomer
    m.RateConst(Propagation(1), 3, 1, 2) = 456;
    ASSERT_TRUE(GetCompDB(m, folders));
    const CaseModel first = m;
    ASSERT_TRUE(GetCompDB(m, folders));
    EXPECT_TRUE(Same(m.RateConst, first.RateConst));
    EXPECT_EQ(K(m, Propagation(3), 3, 1), 123);
    EXPECT_EQ(K(m, Propagation(1), 3, 2), 456);
    EXPECT_DOUBLE_EQ(K(m, Propagation(2), 1, 1), 2000 / 60.0);  // derived from a converted kp, converted once
}

TEST_F(ComponentLookup, TheDatabaseIsFoundInTheInstalledDataFolderThenBesideTheProgramOnly)
{
    const Species s{{"A"}, {}, {}, {}};
    // The installed data folder when the program's folder has none.
    test::TempFolder emptyProgram;
    test::WriteDatabase(installed.file(kComponentDbFile), test::kFixtureTables);
    CaseModel m = MakeCase(s);
    EXPECT_TRUE(GetCompDB(m, {.installed = installed.path(), .program = emptyProgram.path()}));
    EXPECT_EQ(K(m, Propagation(1), 1), 1000);
    // With both, the installed one.
    EXPECT_EQ(FindComponentDb(folders), std::filesystem::path(installed.file(kComponentDbFile)));
    // The data folder of a program relative to its own folder, in any prefix.
    const ComponentDbFolders of = ComponentDbFoldersOf(std::filesystem::path(program.path()) / "bin");
    EXPECT_EQ(of.program, std::filesystem::path(program.path()) / "bin");
    EXPECT_TRUE(of.installed.is_absolute());
    EXPECT_EQ(of.installed, of.installed.lexically_normal());
    EXPECT_EQ(of.installed.string().rfind(program.path(), 0), 0u) << of.installed;

    // Never the current folder, even when a file dialog made it the one with
    // the database; and a missing file is not created.
    test::TempFolder other;
    const test::CurrentFolderGuard current(program.path());
    const std::vector<ComponentDbFolders> missing = {
        {other.path(), emptyProgram.path()}, {"", ""}, {".", "."}, {"", kComponentDbFile}, ComponentDbFoldersOf("")};
    for (const ComponentDbFolders& where : missing) {
        SCOPED_TRACE(where.installed.string() + " | " + where.program.string());
        CaseModel unchanged = MakeCase(s);
        const CaseModel before = unchanged;
        EXPECT_FALSE(GetCompDB(unchanged, where));
        EXPECT_TRUE(SameData(unchanged, before));
    }
    EXPECT_FALSE(std::filesystem::exists(emptyProgram.file(kComponentDbFile)));
    EXPECT_FALSE(std::filesystem::exists(other.file(kComponentDbFile)));
}

TEST_F(ComponentLookup, AFileThatCannotBeReadIsReportedWithItsCauseAndLeavesTheCaseAsItWas)
{
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    // Not a database; a database cut short after its first page, so that its
    // table list is there but the tables are not.
    test::TempFolder text, cut, none;
    std::ofstream(text.file(kComponentDbFile)) << "not a database";
    const std::vector<char> whole = bytes(program.file(kComponentDbFile));
    ASSERT_GT(whole.size(), 8192u);
    std::ofstream(cut.file(kComponentDbFile), std::ios::binary).write(whole.data(), 4096);
    const struct {
        const test::TempFolder& folder;
        std::string start, end;
    } cases[] = {
        {text, "The component database " + text.file(kComponentDbFile) + " cannot be read: ", "it is not a database."},
        {cut, "The component database " + cut.file(kComponentDbFile) + " cannot be read: ", "."},
        {none, msg::kComponentDatabaseNotFound, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.path());
        CaseModel m = MakeCase({{"A"}, {"S1"}, {"Init"}, {"T1"}});
        const CaseModel before = m;
        const std::vector<char> file = bytes(c.folder.file(kComponentDbFile));
        const ComponentLookupReport report = GetCompDB(m, {c.folder.path(), ""});
        EXPECT_FALSE(report);
        EXPECT_TRUE(SameData(m, before));
        EXPECT_EQ(report.failure.rfind(c.start, 0), 0u) << report.failure;
        EXPECT_TRUE(report.failure.size() >= c.end.size() &&
                    report.failure.compare(report.failure.size() - c.end.size(), c.end.size(), c.end) == 0)
            << report.failure;
        EXPECT_EQ(LookupMessages(report), std::vector<std::string>{report.failure});
        EXPECT_EQ(bytes(c.folder.file(kComponentDbFile)), file);  // left as it was
    }

    // The real one is read, not written: its bytes stay, no journal appears.
    CaseModel m = MakeCase({{"A"}, {}, {}, {}});
    const std::vector<char> file = bytes(program.file(kComponentDbFile));
    EXPECT_TRUE(GetCompDB(m, folders));
    EXPECT_EQ(bytes(program.file(kComponentDbFile)), file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program.path()), {}), 1);
}

TEST_F(ComponentLookup, EmptyFieldsAndFieldsThatAreNoNumberSkipOnlyThoseValues)
{
    test::TempFolder partial;
    test::WriteDatabase(partial.file(kComponentDbFile), test::kFixtureSchema + R"sql(
INSERT INTO Monomero (Name, CAS, Mw, DensA) VALUES ('A', 'a', 100, 900);
INSERT INTO Homop_Cte (Monomer, PA, PE, FA, FE) VALUES ('A', NULL, 'abc', 0.001, 'x6000');
INSERT INTO Iniciadores (Name, KA, KE) VALUES ('Init', 9e16, ' 30000 ');
)sql");
    CaseModel m = MakeCase({{"A"}, {}, {"Init"}, {}});
    const ComponentLookupReport report = GetCompDB(m, {partial.path(), ""});
    ASSERT_TRUE(report);
    EXPECT_EQ(m.SpeciesProps(1, 4), 100);
    EXPECT_EQ(m.SpeciesProps(1, 1), 900);
    EXPECT_EQ(m.SpeciesProps(1, 11), kPropBefore);  // empty
    EXPECT_EQ(m.EffectParam(2, 5), kEffectBefore);
    EXPECT_EQ(K(m, Propagation(1), 1, 1), kRateBefore);  // empty
    EXPECT_EQ(K(m, Propagation(1), 1, 2), kRateBefore);  // not a number
    // A factor whose energy is no number: the pair stays the case's.
    EXPECT_EQ(K(m, TransferToMonomer(1), 1, 1), kRateBefore);
    EXPECT_EQ(K(m, TransferToMonomer(1), 1, 2), kRateBefore);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 1), 9e16);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 2), 30000);  // a number stored as text
    EXPECT_EQ(m.SpeciesProps(SpeciesSlot(kInitiator, 1), 4), kPropBefore);
    EXPECT_EQ(m.PolymerProps(3), kPolymerBefore);  // no Homop_Prop record
    // An empty field is no value; a text that is no number is reported, once.
    EXPECT_EQ(report.found.notNumbers, std::vector<std::string>{"A (Homop_Cte)"});
    EXPECT_TRUE(report.found.notHeld.empty());
}

// What the lookup could not do is said in one message, and what it could not
// read stays as the case had it.
TEST_F(ComponentLookup, WhatTheLookupCannotDoIsSaidInOneMessageAndTheCaseKeepsItsValues)
{
    test::TempFolder folder;
    const std::string file = folder.file(kComponentDbFile);
    const std::string cannot = "The component database " + file + " cannot be read: ";
    const std::string notNumbers = "Fields of the component database that are not finite numbers were not read: ";
    const std::string notHeld = "The component database does not hold (names must match exactly): ";
    const Species known{{"A"}, {"S1"}, {"Init"}, {}};
    const int solvent = SpeciesSlot(kSolvent, 1);
    const struct {
        const char* what;
        std::string sql;  // empty: a file of 0 bytes
        Species species;
        std::string message;
    } cases[] = {
        {"empty file", "", known, cannot + "it is empty."},
        {"no table at all", "CREATE TABLE Other (X DOUBLE);", known, cannot + "it is empty."},
        {"missing table", test::kFixtureTables + "DROP TABLE Homop_Gel;", known,
         cannot + "it lacks the table Homop_Gel."},
        {"missing tables", test::kFixtureTables + "DROP TABLE Solv; DROP TABLE CTA;", known,
         cannot + "it lacks the tables Solv, CTA."},
        {"missing field", test::kFixtureTables + "ALTER TABLE Solv DROP COLUMN TE;", known,
         cannot + "its table Solv has 5 fields of 6."},
        {"unknown species", test::kFixtureTables, {{"a", "Styrene"}, {"S9"}, {"Azobisisobutyronitrile"}, {"t1"}},
         notHeld + "a, Styrene, S9, Azobisisobutyronitrile, t1."},
        // The earlier layout: a single density and its temperature (293.15 K)
        // in the field now read as density B, told by the field's name.
        {"earlier layout",
         test::kFixtureTables + "ALTER TABLE Monomero RENAME COLUMN DensB TO DensityTemperature;"
                                "UPDATE Monomero SET DensityTemperature = 293.15;",
         known, cannot + "it has the earlier layout: field 4 of Monomero is DensityTemperature where density B is read."},
        {"earlier layout of the polymer", test::kFixtureTables + "ALTER TABLE Homop_Prop RENAME COLUMN DensB TO DensTemp;",
         known, cannot + "it has the earlier layout: field 3 of Homop_Prop is DensTemp where density B is read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (c.sql.empty())
            std::ofstream(file, std::ios::binary).flush();
        else
            test::WriteDatabase(file, c.sql);
        CaseModel m = MakeCase(c.species);
        const CaseModel before = m;
        EXPECT_EQ(LookupMessages(GetCompDB(m, {folder.path(), ""})), std::vector<std::string>{c.message});
        EXPECT_TRUE(SameData(m, before));
    }

    // Text with a decimal comma, an infinite value and binary data where
    // numbers are read, and a species not held: one message, a line for
    // each kind; those values stay the case's, the rest is read.
    std::filesystem::remove(file);
    test::WriteDatabase(file, test::kFixtureTables + R"sql(
UPDATE Homop_Cte SET PA = '2,559e9' WHERE Monomer = 'A';
UPDATE Monomero SET Mw = x'00ff' WHERE Name = 'S1';
UPDATE Iniciadores SET KA = 1e999 WHERE Name = 'Init';
)sql");
    CaseModel m = MakeCase({{"A", "Nope"}, {"S1"}, {"Init"}, {}});
    EXPECT_EQ(LookupMessages(GetCompDB(m, {folder.path(), ""})),
              std::vector<std::string>{notHeld + "Nope.\n" + notNumbers +
                                       "A (Homop_Cte), S1 (Monomero), Init (Iniciadores)."});
    EXPECT_EQ(K(m, Propagation(1), 1, 1), kRateBefore);
    EXPECT_EQ(m.SpeciesProps(solvent, 4), kPropBefore);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 1), kRateBefore);
    // A pair with a half that is no number stays the case's; the rest of the
    // record is read.
    EXPECT_EQ(K(m, Propagation(1), 1, 2), kRateBefore);
    EXPECT_EQ(K(m, kInitiatorDecomposition, 1, 2), kRateBefore);
    EXPECT_EQ(K(m, TransferToMonomer(1), 1, 2), 6000);
    EXPECT_EQ(m.SpeciesProps(solvent, 1), 867);
}

TEST_F(ComponentLookup, AValueThatWouldNotBeFiniteIsNotWrittenAndIsReportedOnce)
{
    // In hours a factor of 1e307 per minute is 6e308 per hour, beyond a
    // double; Tiny's ratio 1e-310 would make Big on a chain ending in Tiny
    // 1000 / 1e-310.
    test::TempFolder huge;
    test::WriteDatabase(huge.file(kComponentDbFile), test::kFixtureSchema + R"sql(
INSERT INTO Homop_Cte (Monomer, PA, PE, FA, FE) VALUES ('Big', 1e307, 5000, 1e307, 6000), ('Tiny', 1000, 4000, NULL, NULL);
INSERT INTO Cop_Cte (M1, M2, T, R1, R2) VALUES ('Tiny', 'Big', 333, 1e-310, 0.5);
)sql");
    CaseModel m = MakeCase({{"Big", "Tiny"}, {}, {}, {}}, kHours);
    const ComponentLookupReport report = GetCompDB(m, {huge.path(), ""});
    ASSERT_TRUE(report);
    EXPECT_EQ(K(m, Propagation(1), 1, 1), kRateBefore);  // Big's kp: the case's
    EXPECT_EQ(K(m, Propagation(1), 1, 2), 5000);         // its energy is written
    EXPECT_EQ(K(m, TransferToMonomer(1), 1, 1), kRateBefore);
    EXPECT_EQ(K(m, Propagation(2), 1, 1), kRateBefore);  // Tiny on Big: 2e307 per minute
    EXPECT_EQ(K(m, Propagation(1), 2, 1), kRateBefore);  // Big on Tiny: the tiny ratio
    EXPECT_EQ(K(m, Propagation(2), 2, 1), 1000 * 60.0);  // the rest as usual
    // The case saves: nothing that a case file refuses was written.
    m.NTOT = 2;
    const Outcome saved = SaveCaseFile(m, huge.path(), "looked.qvc");
    EXPECT_TRUE(saved.ok()) << saved.message();

    std::vector<std::string> named = report.found.notWritten;
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"Big (Cop_Cte)", "Big (Homop_Cte)", "Tiny (Cop_Cte)"}));
    EXPECT_EQ(LookupMessages(report),
              std::vector<std::string>{"Values of the component database out of range were not written: " +
                                       report.found.notWritten[0] + ", " + report.found.notWritten[1] + ", " +
                                       report.found.notWritten[2] + ".\n" + kNoValueFor +
                                       "Big (polymer density, polymer heat capacity, melt index, polymer free "
                                       "volume, molecular weight, density, free volume, monomer-solvent partition "
                                       "coefficient, solvent-polymer partition coefficient, termination by "
                                       "combination, termination by disproportionation, thermal initiation, gel "
                                       "model, glass model); Tiny (polymer density, polymer heat capacity, melt "
                                       "index, polymer free volume, molecular weight, density, free volume, "
                                       "monomer-solvent partition coefficient, solvent-polymer partition "
                                       "coefficient, transfer to monomer, termination by combination, termination "
                                       "by disproportionation, thermal initiation, gel model, glass model); Big with "
                                       "Tiny (cross-termination by combination, cross-termination by "
                                       "disproportionation)."});
    // With the factors within range nothing is reported.
    CaseModel minutes = MakeCase({{"Big", "Tiny"}, {}, {}, {}});
    const ComponentLookupReport fine = GetCompDB(minutes, {huge.path(), ""});
    EXPECT_EQ(fine.found.notWritten, std::vector<std::string>{"Tiny (Cop_Cte)"});
    EXPECT_EQ(K(minutes, Propagation(1), 1, 1), 1e307);
}
