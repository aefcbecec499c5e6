// The gel and glass models switch where the state crosses their thresholds:
// the integration ends a step there and goes on with the model on, so a run
// across the gel onset gives the same results whatever its time unit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect_models.h"
#include "effect_switches.h"
#include "engine_case.h"
#include "model_fixture.h"
#include "properties.h"
#include "reaction_codes.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

constexpr int kLines5 = 14, kLines6 = 7;  // Mw at 5; conversion of monomer 1 at 4
constexpr int kMw = 5, kConversion = 4;

// Bulk polymerization of a methacrylate-like monomer (100 g/mol, 940 g/L,
// polymer 1180 g/L) at constant temperature: the gel effect (simplified
// model) lowers termination above a polymer volume fraction of 0.2, the
// glass effect propagation above 0.8; 16 hours, a record every half hour.
// `unit` is the time unit in seconds.
EngineCase GelCase(double unit)
{
    EngineCase c;
    const int ini = EngineCase::Slot(3, 1);
    c.count(3, 1).amount(1, 9.0).prop(1, 1, 940).prop(1, 4, 100.0).amount(ini, 0.02).prop(ini, 4, 164.2);
    c.polymer(3, 1180);
    c.rate(kInitiatorDecomposition, 1, 1, 3e-5 * unit).rate(InitiatorEfficiency(1), 1, 1, 0.6)
        .rate(Propagation(1), 1, 1, 200 * unit).rate(Disproportionation(1), 1, 1, 1e7 * unit);
    c.effect(3, 1, 1).effect(3, 2, 0.2).effect(3, 3, 4);
    c.effect(4, 1, 1).effect(4, 2, 0.8).effect(4, 3, 2);
    c.times(0, 16 * 3600 / unit, 1800 / unit);
    return c;
}

struct GelResults {
    double status;
    Records d5, d6;
};

GelResults RunGel(EngineCase c, const ostrelle::RunSettings& settings = {})
{
    TempFolder dir;
    c.runObserved({}, settings);
    return {c.runStatus, ReadRecords(5, kLines5), ReadRecords(6, kLines6)};
}

}  // namespace

TEST(EffectSwitch, GelCaseAcrossItsSwitchInHoursMatchesAFineStepReference)
{
    // The gel and glass effects set in inside output intervals, where a step
    // of up to 2 h would straddle them (the conversion came out 2 % low at the
    // next record).
    const GelResults reference = RunGel(GelCase(3600), {1e-10, 1e-3});
    ASSERT_EQ(reference.status, 0);
    EXPECT_GT(reference.d6.back()[kConversion], 95);
    for (double unit : {3600.0, 60.0, 1.0}) {
        const GelResults r = RunGel(GelCase(unit));
        ASSERT_EQ(r.status, 0) << unit;
        ASSERT_EQ(r.d6.size(), reference.d6.size());
        for (std::size_t i = 1; i < r.d6.size(); ++i) {
            const double x = r.d6[i][kConversion], xr = reference.d6[i][kConversion];
            const double mw = r.d5[i][kMw], mwr = reference.d5[i][kMw];
            EXPECT_NEAR(x, xr, 1e-3 * xr) << "unit " << unit << " s, record " << i;
            EXPECT_NEAR(mw, mwr, 1e-3 * mwr) << "unit " << unit << " s, record " << i;
        }
    }
}

TEST(EffectSwitch, ARunLatchesTheModelsSidesAndTheyCompareAgainAfterIt)
{
    ostrelle::ModelFixture f({2, 0, 0, 0, 0, 0, 0, 1});
    ostrelle::EngineModel& m = f.m;
    m.PFIS(1, 1) = m.PFIS(2, 1) = 1000;
    m.PFIS(1, 4) = m.PFIS(2, 4) = 100;
    f.Y(1) = 2.0;  // polymer volume fraction 1 - 0.2 - 0.3 = 0.5
    f.Y(2) = 3.0;
    m.EFFPAR(3, 1) = 1;  // gel 1 above 0.6: off here
    m.EFFPAR(3, 2) = 0.6;
    m.EFFPAR(3, 3) = 2;
    m.EFFPAR(4, 1) = 3;  // glass 3: one switch per monomer
    EXPECT_EQ(ostrelle::EffectSwitchList(m), (std::vector<int>{0, 1, 2}));
    {
        ostrelle::EffectSwitches switches(m, f.y());
        ASSERT_EQ(switches.Count(), 3);
        EXPECT_FALSE(switches.On(0));
        // The integrator turns the gel switch: the model applies although the
        // state it sees lies below the threshold.
        switches.Set(0, true);
        ostrelle::EvaluateState(m, f.y());
        ostrelle::GelEffectModel(m, f.y());
        EXPECT_DOUBLE_EQ(m.TERMMULT(1, 1, 1), std::exp(-2 * 0.5));
        // The switch values come from the state given, and leave the model's
        // own results as they were.
        const double vf = m.FreeVolume, phi = m.PhaseFractions(1, 1);
        std::vector<double> g(3);
        f.Y(1) = 0.5;
        switches.Values(0, f.data.data(), g.data());
        EXPECT_NEAR(g[0], (1 - 0.05 - 0.3) - 0.6, 1e-12);
        EXPECT_EQ(m.FreeVolume, vf);
        EXPECT_EQ(m.PhaseFractions(1, 1), phi);
    }
    EXPECT_FALSE(m.effectSides.latched);
    f.Y(1) = 2.0;
    ostrelle::EvaluateState(m, f.y());
    ostrelle::GelEffectModel(m, f.y());
    EXPECT_EQ(m.TERMMULT(1, 1, 1), 1.0);
}

TEST(EffectSwitch, ASwitchOnItsThresholdAtTheStartTurnsThereWithoutASearch)
{
    // Pure monomer filling the reactor: the polymer volume fraction is
    // exactly 0 at the start, so a glass critical fraction of 0 is met
    // there. The run turns the model on at once, as one with the model on
    // from the start does, instead of redoing some sixty trial steps.
    struct Run {
        ostrelle::IntegratorStats stats;
        Records d6;
    };
    auto run = [](double critical, double unit) {
        TempFolder dir;
        EngineCase c = GelCase(unit);
        c.prop(1, 1, 900).effect(3, 1, 0).effect(4, 2, critical);
        Run r{c.runObserved({}), {}};
        EXPECT_EQ(c.runStatus, 0);
        r.d6 = ReadRecords(6, kLines6);
        return r;
    };
    for (double unit : {3600.0, 60.0, 1.0}) {
        const Run atZero = run(0.0, unit), onFromStart = run(-1e-12, unit);
        EXPECT_LE(atZero.stats.rejected, onFromStart.stats.rejected + 1) << unit;
        ASSERT_EQ(atZero.d6.size(), onFromStart.d6.size());
        for (std::size_t i = 1; i < atZero.d6.size(); ++i)
            EXPECT_NEAR(atZero.d6[i][kConversion], onFromStart.d6[i][kConversion], 1e-9 * onFromStart.d6[i][kConversion])
                << unit << " " << i;
    }
}
