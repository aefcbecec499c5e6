// The engine entry end to end: argument checks, status and mass-entry
// handling with their log lines, record times, compaction of the slot layout
// and the files a call leaves behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine_case.h"
#include "reaction_codes.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

constexpr int kLines1 = 3;  // T, X, one monomer

// Mass entry of the default monomer: 1 kg, density 1000 g/L, 100 g/mol.
EngineCase MassEntryCase(double height)
{
    EngineCase c;
    c.reactor(9, 2).reactor(3, 1.0).reactor(4, height).amount(1, 1.0).prop(1, 1, 1000.0).prop(1, 4, 100.0);
    return c;
}

}  // namespace

TEST(RunDriver, RecordTimesStepByRepeatedAdditionPastTheEnd)
{
    TempFolder dir;
    EngineCase c;
    c.times(0, 1.0, 0.3);
    ASSERT_EQ(c.run(), 0);
    const Records r = ReadRecords(1, kLines1);
    ASSERT_EQ(r.size(), 5u);
    const double expect[] = {0, 0.3, 0.6, 0.9, 1.2};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i][0], expect[i], 1e-12);
    // Every file holds the same number of records, each starting with T.
    const int lines[] = {3, 12, 10, 6, 14, 7};
    for (int f = 1; f <= 6; ++f) {
        const Records rf = ReadRecords(f, lines[f - 1]);
        ASSERT_EQ(rf.size(), 5u) << "DATA" << f;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rf[i][0], r[i][0]);
    }
    EXPECT_FALSE(FileExists("MWD.LOG"));
}

TEST(RunDriver, StartAtOrPastTheEndWritesTheStartRecordOnly)
{
    for (double t0 : {1.0, 2.0}) {
        TempFolder dir;
        EngineCase c;
        c.times(t0, 1.0, 0.25);
        ASSERT_EQ(c.run(), 0);
        const Records r = ReadRecords(1, kLines1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0], t0);
        EXPECT_EQ(r[0][2], 5.0);
    }
}

TEST(RunDriver, StatusOnEntryIsReportedAndReturnedUnchanged)
{
    struct Case {
        double status;
        const char* log;
    } cases[] = {
        {22, " Species Volume Greater than Actual Reactor Volume\r\n"},
        {16.9, " Negative or Null Reactor Volume\r\n"},
        {117, " Null SMC\r\n"},
        {50, ""},
        {-3, ""},
        {1e300, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& k : cases) {
        TempFolder dir;
        EngineCase c;
        c.status(k.status);
        const double s = c.run();
        if (std::isnan(k.status))
            EXPECT_TRUE(std::isnan(s));
        else
            EXPECT_EQ(s, k.status);
        EXPECT_EQ(ReadText("MWD.LOG"), k.log) << k.status;
        EXPECT_FALSE(FileExists("DATA1.MWD"));
    }
}

TEST(RunDriver, EarlyReturnLeavesEarlierFilesInPlace)
{
    TempFolder dir;
    EngineCase good;
    ASSERT_EQ(good.run(), 0);
    const std::string data1 = ReadText("DATA1.MWD");
    const std::string data6 = ReadText("DATA6.MWD");
    ASSERT_FALSE(data1.empty());

    EngineCase refused;
    refused.status(50);
    refused.run();
    EXPECT_EQ(ReadText("DATA1.MWD"), data1);
    EXPECT_EQ(ReadText("DATA6.MWD"), data6);
    EXPECT_FALSE(FileExists("MWD.LOG"));  // code 50 has no message

    MassEntryCase(0.0005).run();
    EXPECT_EQ(ReadText("DATA1.MWD"), data1);
    EXPECT_EQ(ReadText("MWD.LOG"), " Species Volume Greater than Actual Reactor Volume\r\n");

    // A later run that logs nothing leaves the log of the earlier call.
    ASSERT_EQ(good.run(), 0);
    EXPECT_EQ(ReadText("MWD.LOG"), " Species Volume Greater than Actual Reactor Volume\r\n");
}

TEST(RunDriver, MassEntryConvertsAndFillsTheReactorToTheCharge)
{
    TempFolder dir;
    EngineCase c = MassEntryCase(2.0);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, kLines1);
    EXPECT_DOUBLE_EQ(d1[0][2], 10.0);  // 1 kg / 100 g/mol / 0.001 m3
    const Records d2 = ReadRecords(2, 12);
    EXPECT_DOUBLE_EQ(d2[0][7], 1.0);  // reaction volume [L]
}

TEST(RunDriver, MassEntryFailuresAndRecovery)
{
    TempFolder dir;
    EngineCase tall = MassEntryCase(0.0005);
    EXPECT_EQ(tall.run(), 22);
    EXPECT_EQ(ReadText("MWD.LOG"), " Species Volume Greater than Actual Reactor Volume\r\n");
    EXPECT_FALSE(FileExists("DATA1.MWD"));

    EngineCase noArea = MassEntryCase(2.0);
    noArea.reactor(3, 0);
    EXPECT_EQ(noArea.run(), 22);

    EngineCase noDensity = MassEntryCase(2.0);
    noDensity.prop(1, 1, 0);
    EXPECT_EQ(noDensity.run(), 16);
    EXPECT_EQ(ReadText("MWD.LOG"), " Negative or Null Reactor Volume\r\n");

    // The same process runs valid data normally afterwards.
    EngineCase ok = MassEntryCase(2.0);
    EXPECT_EQ(ok.run(), 0);
    EXPECT_EQ(ReadRecords(1, kLines1).size(), 5u);
}

TEST(RunDriver, MassEntryOnlyForBatchMassEntry)
{
    TempFolder dir;
    // Concentration entry never checks the charge, whatever the volumes.
    EngineCase conc = MassEntryCase(0.0005);
    conc.reactor(9, 1);
    EXPECT_EQ(conc.run(), 0);
    EXPECT_DOUBLE_EQ(ReadRecords(1, kLines1)[0][2], 1.0);
    // Other reactor kinds use the amounts as concentrations.
    for (double kind : {2.0, 4.0}) {
        EngineCase k = MassEntryCase(0.0005);
        k.reactor(6, kind);
        EXPECT_EQ(k.run(), 0);
        EXPECT_DOUBLE_EQ(ReadRecords(1, kLines1)[0][2], 1.0);
    }
}

TEST(RunDriver, MassEntrySpeciesWithoutDensityOrWeight)
{
    TempFolder dir;
    EngineCase c = MassEntryCase(2.0);
    // A solvent without density is converted with the monomer's volume; an
    // initiator without molecular weight keeps its mass.
    c.count(2, 1).amount(EngineCase::Slot(2, 1), 0.5).prop(EngineCase::Slot(2, 1), 4, 50.0);
    c.count(3, 1).amount(EngineCase::Slot(3, 1), 0.25).prop(EngineCase::Slot(3, 1), 1, 1000.0);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 5);
    // V = 1/1000 + 0.25/1000 m3
    EXPECT_DOUBLE_EQ(d1[0][2], 1.0 / 100.0 / 0.00125 * 1000.0 / 1000.0);
    EXPECT_DOUBLE_EQ(d1[0][3], 0.5 / 50.0 / 0.00125);
    EXPECT_DOUBLE_EQ(d1[0][4], 0.25);
}

TEST(RunDriver, CountsOutsideTheEngineTablesAreRefused)
{
    struct Case {
        int cls;
        double n;
        int ntot;  // -1: sum of the counts
        int code;
        const char* log;
    } cases[] = {
        {1, -1, -1, 5, " Error on Monomer Number\r\n"},
        {1, 6, -1, 5, " Error on Monomer Number\r\n"},
        {1, 1e12, -1, 5, " Error on Monomer Number\r\n"},
        {2, 4, -1, 6, " Error on Component Number\r\n"},
        {6, 4, -1, 6, " Error on Component Number\r\n"},
        {7, 2, -1, 6, " Error on Component Number\r\n"},
        {3, -1, -1, 6, " Error on Component Number\r\n"},
        {8, 6, -1, 6, " Error on Component Number\r\n"},
        {8, -1, -1, 6, " Error on Component Number\r\n"},
        {2, 1, 1, 6, " Error on Component Number\r\n"},  // NTOT below the species count
    };
    for (const Case& k : cases) {
        TempFolder dir;
        EngineCase c;
        c.count(k.cls, k.n);
        if (k.ntot >= 0) c.ntot(k.ntot);
        EXPECT_EQ(c.run(), k.code) << "class " << k.cls << " count " << k.n;
        EXPECT_EQ(ReadText("MWD.LOG"), k.log);
        EXPECT_FALSE(FileExists("DATA1.MWD"));
    }
    // A count that is not a number is refused whatever the class, before
    // anything is written.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [cls, n] : {std::pair{1, nan}, {1, inf}, {3, nan}, {6, -inf}, {8, nan}}) {
        TempFolder dir;
        EngineCase c;
        c.count(cls, n);
        EXPECT_EQ(c.run(), ostrelle::kStatusComponentCount) << "class " << cls << " count " << n;
        EXPECT_EQ(ReadText("MWD.LOG"), " Error on Component Number\r\n");
        EXPECT_FALSE(FileExists("DATA1.MWD"));
    }
}

TEST(RunDriver, TemperatureAndPrintIntervalAreChecked)
{
    TempFolder dir;
    for (double t0 : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        EngineCase c;
        c.conditions(t0, 1, 0);
        EXPECT_EQ(c.run(), 26);
        EXPECT_EQ(ReadText("MWD.LOG"), " Negative or Null Temperature on Entry Data\r\n");
    }
    for (double dt : {0.0, -1.0, 1e-300}) {
        EngineCase c;
        c.times(0, 1, dt);
        EXPECT_EQ(c.run(), ostrelle::kStatusPrintInterval) << dt;
        EXPECT_EQ(ReadText("MWD.LOG").substr(0, 1), " ");
    }
    // A zero interval is harmless when only the start record is written.
    EngineCase once;
    once.times(1, 1, 0);
    EXPECT_EQ(once.run(), 0);
    const Records d2 = ReadRecords(2, 12);
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2[0][2], 0.0);  // rate of polymerisation
}

TEST(RunDriver, SlotLayoutIsCompacted)
{
    TempFolder dir;
    EngineCase c;
    // Two monomers, one solvent, one impurity, the redox species at slot 21.
    c.count(1, 2).count(2, 1).count(6, 1).count(7, 1);
    c.amount(1, 1).amount(2, 2).amount(6, 3).amount(18, 4).amount(21, 5).amount(22, 99);
    c.amount(20, 77);  // third impurity slot: not a species here
    c.times(0, 0, 1);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 2 + 5);
    EXPECT_EQ(std::vector<double>(d1[0].begin() + 2, d1[0].end()), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadRecords(3, 1 + 10).size(), 1u);  // site block: 9 states and the poisoned sites
}

TEST(RunDriver, StepCountSurvivesCompactionWithoutMonomer)
{
    TempFolder dir;
    // No monomer: the solvent is compact species 1. Its feed column must not
    // overwrite the step count kept in row 11 of item 1.
    EngineCase c;
    c.count(1, 0).count(2, 1).amount(1, 0).amount(6, 2.0);
    c.step(1, step::kStart, 0).step(1, step::kEnd, 100).step(1, step::kInflow, 1.0).step(1, step::kOutflow, 1.0)
        .step(1, 6, 4.0);
    c.step(step::kCountRow, step::kCountColumn, 1);   // one step
    c.step(step::kCountRow, 6, 0);   // slot 6 row 11: would reset the count if copied
    c.times(0, 2, 1);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 3);
    // Washout towards the feed: C = 4 - 2 exp(-t).
    EXPECT_NEAR(d1.back()[2], 4 - 2 * std::exp(-2.0), 1e-3);
}

TEST(RunDriver, BoundByNameFromTheSharedLibrary)
{
    TempFolder dir;
    void* lib = dlopen(OSTRELLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto entry = reinterpret_cast<DslinitFn>(dlsym(lib, "DSLINIT"));
    ASSERT_NE(entry, nullptr);
    EngineCase c;
    const ostrelle::EngineArgs a = c.args();
    entry(a.RunStatus, a.WorkDim, a.NTOT, a.ICHOICE, a.ReactorData, a.FlowData, a.InitAmount, a.TimeSettings,
          a.CatData, a.SpeciesCount, a.PolymerProps, a.SpeciesProps, a.RateConst, a.OpCond, a.EffectParam,
          a.StepProg, a.TempProg);
    EXPECT_EQ(c.runStatus, 0);
    EXPECT_EQ(ReadRecords(1, kLines1).size(), 5u);
    dlclose(lib);
}

TEST(RunDriver, FailedOutputWriteIsAFailure)
{
    TempFolder dir;
    std::filesystem::create_directory("DATA3.MWD");  // cannot be opened as a file
    EngineCase c;
    EXPECT_EQ(c.run(), ostrelle::kStatusOutputFailure);
    const std::string log = ReadText("MWD.LOG");
    EXPECT_NE(log.find("DATA3.MWD"), std::string::npos) << log;
}

TEST(RunDriver, NonFiniteResultIsRefusedNotWritten)
{
    TempFolder dir;
    EngineCase c;
    c.polymer(4, 1e308);  // polymer density A + B T overflows
    EXPECT_EQ(c.run(), ostrelle::kStatusIntegratorFailure);
    EXPECT_FALSE(FileExists("DATA1.MWD"));
    EXPECT_NE(ReadText("MWD.LOG").find("Non-finite"), std::string::npos);
}

TEST(RunDriver, NegativeStatesAreClippedInRecordsAndForTheNextInterval)
{
    TempFolder dir;
    EngineCase c;
    // A first-order decay far faster than the output interval drives the
    // monomer to round-off level; no record may show a negative amount.
    c.rate(kMonomerConsumption, 1, 1, 200.0).times(0, 2, 0.5);
    ASSERT_EQ(c.run(), 0);
    for (const auto& rec : ReadRecords(1, kLines1)) EXPECT_GE(rec[2], 0.0);
}

TEST(RunDriver, StepAndCycleCountsRunFromZeroToTenAndAreRefusedBeyond)
{
    // Ten rows at most in either programme table: counts of 0 to 10 run,
    // any other (or NaN) is refused before the run.
    for (double n : {0.0, 10.0, 11.0, 1e9, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        TempFolder dir;
        EngineCase c;
        c.step(step::kCountRow, step::kCountColumn, n).option(4, 1).cycle(cycle::kCountRow, cycle::kCountColumn, n);
        for (int v = 1; v <= 10; ++v)
            c.step(v, step::kEnd, 100).step(v, step::kInflow, 0.1).step(v, step::kOutflow, 0.1)
                .cycle(v, cycle::kEnd, 100).cycle(v, cycle::kRamp, 1);
        if (!(n >= 0 && n <= 10)) {
            EXPECT_NE(c.run(), 0) << n;
            EXPECT_NE(ReadText("MWD.LOG").find("Number of Reactor Steps"), std::string::npos) << n;
            EXPECT_FALSE(FileExists("DATA1.MWD")) << n;
            continue;
        }
        ASSERT_EQ(c.run(), 0) << n;
        const Records d2 = ReadRecords(2, 12);
        // Ten active cycles assign the same ramp; none is active for 0.
        const double ramp = n > 0 ? 1.0 : 0.0;
        EXPECT_NEAR(d2.back()[5], 350 + ramp * d2.back()[0], 1e-9) << n;
    }
}

TEST(RunDriver, EffectParametersThatDivideByZeroAreRefused)
{
    TempFolder dir;
    EngineCase c;
    c.effect(3, 1, 2).effect(3, 2, 0.5);  // gel model 2 without its pre-factor
    EXPECT_EQ(c.run(), ostrelle::kStatusEffectParameters);
    EXPECT_EQ(ReadText("MWD.LOG"), " Gel Effect Model 2 Parameters Lead to a Division by Zero\r\n");
    EXPECT_FALSE(FileExists("DATA1.MWD"));
}

namespace {

// The six output files of the last run, as text.
std::string DataFiles()
{
    std::string all;
    for (int f = 1; f <= 6; ++f) all += ReadText("DATA" + std::to_string(f) + ".MWD") + "|";
    return all;
}

void RunThrough(DslinitFn entry, EngineCase& c)
{
    c.runStatus = 0;
    const ostrelle::EngineArgs a = c.args();
    entry(a.RunStatus, a.WorkDim, a.NTOT, a.ICHOICE, a.ReactorData, a.FlowData, a.InitAmount, a.TimeSettings,
          a.CatData, a.SpeciesCount, a.PolymerProps, a.SpeciesProps, a.RateConst, a.OpCond, a.EffectParam,
          a.StepProg, a.TempProg);
    ASSERT_EQ(c.runStatus, 0);
}

}  // namespace

TEST(RunDriver, ARunsRecordsDoNotDependOnWhatRanBefore)
{
    TempFolder dir;
    // A copolymerization with an initiator: its start record carries the
    // instantaneous composition and averages of its own first evaluation.
    EngineCase target;
    const int ini = EngineCase::Slot(3, 1);
    target.count(1, 2).count(3, 1).amount(2, 2.0).prop(2, 4, 50.0).amount(ini, 0.01);
    target.rate(kInitiatorDecomposition, 1, 1, 0.1).rate(InitiatorEfficiency(1), 1, 1, 0.5)
        .rate(InitiatorWithMonomer(1), 1, 1, 0.5).rate(Propagation(1), 1, 1, 100).rate(Propagation(2), 1, 1, 40);
    target.rate(Propagation(1), 2, 1, 250).rate(Propagation(2), 2, 1, 60).rate(Disproportionation(1), 1, 1, 1e4)
        .rate(Disproportionation(1), 2, 1, 1e4).times(0, 2, 0.5);
    // Something else first: one monomer of another weight, a tubular
    // reactor (its position column), a coordination catalyst.
    EngineCase other;
    other.reactor(6, 2).option(2, 2).prop(1, 4, 28.0).catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 1);
    other.rate(kSiteFormation, 1, 1, 1).rate(kSiteInitiation, 1, 1, 1).rate(Propagation(1), 1, 1, 100)
        .rate(kSpontaneousTransfer, 1, 1, 1).times(0, 3, 1.5);

    RunThrough(&DSLINIT, target);
    const std::string alone = DataFiles();
    RunThrough(&DSLINIT, other);
    RunThrough(&DSLINIT, target);
    EXPECT_EQ(DataFiles(), alone);

    // A freshly loaded copy of the library knows no earlier run at all.
    const std::string copy = dir.path() + "/libOstrelle-fresh.so";
    std::filesystem::copy_file(OSTRELLE_LIBRARY, copy);
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    RunThrough(reinterpret_cast<DslinitFn>(dlsym(lib, "DSLINIT")), target);
    EXPECT_EQ(DataFiles(), alone);
    dlclose(lib);
}
