// Species, temperature and volume balances against closed forms, run through
// the whole engine: first-order decay, the temperature programme, jacket
// cooling, feed and outflow of the reactor step programme, dilution.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_case.h"
#include "reaction_codes.h"
#include "state_layout.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

constexpr int kTemp = 5, kVolume = 7;  // positions in a DATA2 record (0-based)

// Observed state at every record: time, monomer, reaction volume and the
// monomer held in the reactor, free and built into polymer.
struct Sample {
    double t, monomer, volume, held, temperature;
};

std::vector<Sample> RunSampled(EngineCase& c)
{
    std::vector<Sample> out;
    c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        out.push_back({t, m.NMON() > 0 ? y(1) : 0, y(m.JTEMP + ostrelle::kReactionVolume), m.NMON() > 0 ? y(m.JMON2 + 1) : 0,
                       y(m.JTEMP + ostrelle::kReactorTemperature)});
    });
    return out;
}

// A liquid monomer of 100 g/mol and 900 g/L at its pure concentration, with
// a heat capacity of 2 per g: mixture density 900, heat capacity 2.
EngineCase PureMonomer()
{
    EngineCase c;
    c.amount(1, 9.0).prop(1, 1, 900.0).prop(1, 3, 2.0).prop(1, 4, 100.0);
    return c;
}

// A step that ends exactly where a programme window opens or closes samples
// the new window at its last node (weight 43/616 of the sixth-order
// solution), so each boundary passed adds up to that share of one output
// interval times the jump of the derivative.
double BoundaryError(double dt, double jumps) { return 43.0 / 616.0 * dt * jumps; }

}  // namespace

TEST(Balances, FirstOrderMonomerDecay)
{
    struct Case {
        const char* name;
        double a, e, rgas, k;
    } cases[] = {
        {"no activation energy", 0.5, 0, 0, 0.5},
        {"activation temperature", 0.5, 700, 0, 0.5 * std::exp(-2.0)},
        {"activation energy over the gas constant", 0.5, 700 * 8.314, 8.314, 0.5 * std::exp(-2.0)},
    };
    for (const Case& k : cases) {
        TempFolder dir;
        EngineCase c;
        c.rate(kMonomerConsumption, 1, 1, k.a, k.e).conditions(350, 1, k.rgas).times(0, 4, 0.5);
        ASSERT_EQ(c.run(), 0) << k.name;
        const Records r = ReadRecords(1, 3);
        ASSERT_EQ(r.size(), 9u);
        for (const auto& rec : r) EXPECT_NEAR(rec[2], 5.0 * std::exp(-k.k * rec[0]), 1e-6) << k.name;
    }
}

TEST(Balances, FreeRadicalCaseWithoutCatalystStatesIgnoresSiteCodes)
{
    TempFolder dir;
    EngineCase c;
    // Coordination-only codes with large values change nothing in a
    // free-radical case; the impurity desorption codes never act.
    c.rate(kSiteInitiation, 1, 1, 1e3).rate(kReactivationByMonomer, 1, 1, 1e3).rate(kImpurityFromInitiated, 1, 1, 1e3)
        .rate(kImpurityFromPotential, 1, 1, 1e3).times(0, 1, 0.5);
    ASSERT_EQ(c.run(), 0);
    for (const auto& rec : ReadRecords(1, 3)) EXPECT_EQ(rec[2], 5.0);
}

TEST(Balances, InitiatorDecompositionAndReactionWithMonomer)
{
    TempFolder dir;
    EngineCase c;
    const int ini = EngineCase::Slot(3, 1);
    c.count(3, 1).amount(ini, 0.1).rate(kInitiatorDecomposition, 1, 1, 0.2).rate(InitiatorWithMonomer(1), 1, 1, 0.01)
        .times(0, 2, 0.5);
    ASSERT_EQ(c.run(), 0);
    // dI/dt = -(0.2 + 0.01 M) I and dM/dt = -0.01 M I: M stays near 5, so
    // I decays with a rate near 0.25; check against a fine Euler reference.
    double m = 5, i = 0.1, t = 0;
    const double h = 1e-5;
    const Records r = ReadRecords(1, 4);
    for (const auto& rec : r) {
        while (t < rec[0] - h / 2) {
            const double di = -(0.2 + 0.01 * m) * i, dm = -0.01 * m * i;
            i += h * di;
            m += h * dm;
            t += h;
        }
        EXPECT_NEAR(rec[3], i, 1e-6);
        EXPECT_NEAR(rec[2], m, 1e-6);
    }
}

TEST(Balances, TemperatureProgrammeRampsInsideItsWindows)
{
    TempFolder dir;
    EngineCase c;
    const double dt = 0.0625;  // exact in binary: output times fall on the boundaries
    c.option(4, 1).times(0, 1.5, dt);
    c.cycle(cycle::kCountRow, cycle::kCountColumn, 2);
    c.cycle(1, cycle::kStart, 0).cycle(1, cycle::kEnd, 0.75).cycle(1, cycle::kRamp, 10.0);
    // The second overlaps the first: the later cycle wins.
    c.cycle(2, cycle::kStart, 0.5).cycle(2, cycle::kEnd, 1.0).cycle(2, cycle::kRamp, -4.0);
    ASSERT_EQ(c.run(), 0);
    const Records r = ReadRecords(2, 12);
    auto expected = [](double t) {
        if (t <= 0.5) return 350 + 10 * t;
        if (t <= 1.0) return 355 - 4 * (t - 0.5);
        return 353.0;
    };
    ASSERT_EQ(r.size(), 25u);
    for (const auto& rec : r) EXPECT_NEAR(rec[kTemp], expected(rec[0]), BoundaryError(dt, 14 + 4) + 1e-9) << rec[0];
    EXPECT_NEAR(r[5][kTemp], 353.125, 1e-9);  // inside the first window the ramp is exact
}

TEST(Balances, JacketCoolingWithTheEnergyBalance)
{
    TempFolder dir;
    EngineCase c = PureMonomer();
    // U A / (cp rho V) = 180000 * 0.01 / (2 * 900 * 1) = 1 per time unit.
    c.effect(1, 1, -100.0).effect(1, 4, 180000.0).effect(1, 6, 0.01).effect(1, 5, 300.0).times(0, 3, 0.25);
    ASSERT_EQ(c.run(), 0);
    for (const auto& rec : ReadRecords(2, 12)) {
        EXPECT_NEAR(rec[kTemp], 300 + 50 * std::exp(-rec[0]), 1e-4) << rec[0];
        EXPECT_EQ(rec[kTemp + 1], 300.0);  // the jacket has no balance
    }
}

TEST(Balances, NoEnergyBalanceWithoutHeatOfReactionButFeedHeatActs)
{
    TempFolder dir;
    EngineCase c = PureMonomer();
    c.effect(1, 4, 180000.0).effect(1, 6, 0.01).effect(1, 5, 300.0).times(0, 2, 0.25);
    // Pure monomer fed at 400 K with inflow = outflow 0.5 L per time unit:
    // dT/dt = 0.5 (400 - T).
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.5).step(1, step::kOutflow, 0.5).step(1, step::kInletTemperature, 400).step(1, 1, 9.0);
    ASSERT_EQ(c.run(), 0);
    for (const auto& rec : ReadRecords(2, 12)) EXPECT_NEAR(rec[kTemp], 400 - 50 * std::exp(-0.5 * rec[0]), 1e-4);
}

TEST(Balances, WashoutToTheFeedConcentration)
{
    TempFolder dir;
    EngineCase c;
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.5).step(1, step::kOutflow, 0.5).step(1, 1, 2.0).times(0, 6, 0.5);
    const std::vector<Sample> s = RunSampled(c);
    ASSERT_EQ(c.runStatus, 0);
    ASSERT_EQ(s.size(), 13u);
    for (const Sample& x : s) {
        EXPECT_NEAR(x.monomer, 2 + 3 * std::exp(-0.5 * x.t), 1e-6) << x.t;
        EXPECT_NEAR(x.volume, 1.0, 1e-12);
        EXPECT_NEAR(x.held, x.monomer * x.volume, 1e-6) << x.t;  // what left is not held
    }
}

TEST(Balances, StepWindowIncludesItsStartAndExcludesItsEnd)
{
    TempFolder dir;
    EngineCase c;
    // Feed only between t = 1 and t = 2: the volume grows by exactly 1 L.
    const double dt = 0.0625;  // exact in binary: output times fall on the boundaries
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 1).step(1, step::kEnd, 2)
        .step(1, step::kInflow, 1.0).times(0, 3, dt);
    const std::vector<Sample> s = RunSampled(c);
    ASSERT_EQ(c.runStatus, 0);
    for (const Sample& x : s) {
        const double expected = 1 + std::min(std::max(x.t - 1, 0.0), 1.0);
        EXPECT_NEAR(x.volume, expected, BoundaryError(dt, 2) + 1e-9) << x.t;
        if (x.t < 1) {
            EXPECT_EQ(x.volume, 1.0);  // nothing flows before the window
        }
        EXPECT_NEAR(x.monomer * x.volume, 5.0, 5e-4);  // no monomer fed: only diluted
    }
}

TEST(Balances, MonomerInTheReactorIsWhatWasSuppliedLessWhatFlowedOut)
{
    TempFolder dir;
    EngineCase c;
    // Inflow 0.8 of 3 mol/L, outflow 0.3: the volume grows and the monomer
    // both enters and leaves.
    c.step(step::kCountRow, step::kCountColumn, 2).step(1, step::kStart, 0).step(1, step::kEnd, 2)
        .step(1, step::kInflow, 0.8).step(1, step::kOutflow, 0.3).step(1, 1, 3.0);
    c.step(2, step::kStart, 2).step(2, step::kEnd, 10).step(2, step::kOutflow, 0.2);  // then outflow only
    const double dt = 0.0625;  // exact in binary: output times fall on the boundaries
    c.times(0, 4, dt);
    const std::vector<Sample> s = RunSampled(c);
    ASSERT_EQ(c.runStatus, 0);
    ASSERT_EQ(s.size(), 65u);
    // The monomer that flowed out, M Fout integrated over the records by
    // Simpson's rule, piece by piece of constant outflow (t = 2 is record 32).
    double out = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double supplied = 5 + 0.8 * 3.0 * std::min(s[i].t, 2.0);
        if (i > 0 && i % 2 == 0) {
            const double fout = s[i].t <= 2 ? 0.3 : 0.2;
            out += fout * dt / 3 * (s[i - 2].monomer + 4 * s[i - 1].monomer + s[i].monomer);
            EXPECT_NEAR(s[i].monomer * s[i].volume, supplied - out, 1e-4 * supplied) << s[i].t;
            EXPECT_NEAR(s[i].held, supplied - out, 1e-4 * supplied) << s[i].t;
        }
    }
    EXPECT_NEAR(s.back().volume, 1 + 0.5 * 2 - 0.2 * 2, BoundaryError(dt, 0.7) + 1e-9);
}

TEST(Balances, SolventFedWithoutOutflowFollowsDilution)
{
    TempFolder dir;
    EngineCase c;
    const int sol = EngineCase::Slot(2, 1);
    // 1 L with 5 mol/L monomer and 1 mol/L solvent; 2 mol/L solvent fed at
    // 0.5 L per time unit.
    c.count(2, 1).amount(sol, 1.0).step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0)
        .step(1, step::kEnd, 100).step(1, step::kInflow, 0.5).step(1, sol, 2.0);
    c.times(0, 4, 0.5);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 4);
    const Records d2 = ReadRecords(2, 12);
    for (std::size_t i = 0; i < d1.size(); ++i) {
        const double t = d1[i][0], v = 1 + 0.5 * t;
        EXPECT_NEAR(d2[i][kVolume], v, 1e-9);
        EXPECT_NEAR(d1[i][3], (1.0 + 2.0 * 0.5 * t) / v, 1e-6) << t;
        EXPECT_NEAR(d1[i][2], 5.0 / v, 1e-6) << t;
    }
}

TEST(Balances, RedoxSpeciesOnlyFollowsFeedAndOutflow)
{
    TempFolder dir;
    EngineCase c;
    c.count(7, 1).amount(21, 1.0).amount(20, 50.0).step(1, 20, 9.0).step(1, 21, 3.0);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 1.0).step(1, step::kOutflow, 1.0).times(0, 2, 1);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 4);
    for (const auto& rec : d1) EXPECT_NEAR(rec[3], 3 - 2 * std::exp(-rec[0]), 1e-4);
}

TEST(Balances, ATankThatRunsEmptyStopsThereWithItsRecords)
{
    TempFolder dir;
    EngineCase c;
    // 1 L fed 0.2 and drawn 0.5 L per time unit: empty at t = 10/3.
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.2).step(1, step::kOutflow, 0.5).step(1, 1, 3.0);
    c.times(0, 5, 0.25);
    EXPECT_EQ(c.run(), ostrelle::kStatusReactorEmpty);
    const std::string log = ReadText("MWD.LOG");
    const std::string head = " Reactor Emptied by its Outflow at T = ";
    ASSERT_EQ(log.substr(0, head.size()), head) << log;
    EXPECT_NEAR(std::stod(log.substr(head.size())), 10.0 / 3, 1e-3) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1);  // one line
    // Every record before it, the last at 3.25.
    const Records d2 = ReadRecords(2, 12);
    ASSERT_EQ(d2.size(), 14u);
    EXPECT_NEAR(d2.back()[0], 3.25, 1e-12);
    EXPECT_NEAR(d2.back()[kVolume], 1 - 0.3 * 3.25, 1e-9);
}

TEST(Balances, ATankIsDrawnEmptyWhateverItsSizeAndWithOrWithoutInflow)
{
    const struct {
        double inflow, outflow, litres, emptyAt;
    } rows[] = {{0.0, 0.5, 1.0, 2.0}, {0.2, 0.5, 10.0, 100.0 / 3}, {0.0, 0.25, 20.0, 80.0},
                {0.0, 5e5, 1e6, 2.0}};  // a large tank: empty at a millionth of its own volume
    for (const auto& r : rows) {
        TempFolder dir;
        EngineCase c;
        c.reactor(3, r.litres);  // m2, 1 mm high
        c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 1000)
            .step(1, step::kInflow, r.inflow).step(1, step::kOutflow, r.outflow).step(1, 1, 3.0);
        c.amount(1, 3.0).times(0, 2 * r.emptyAt, 0.5);
        EXPECT_EQ(c.run(), ostrelle::kStatusReactorEmpty) << r.litres;
        const std::string log = ReadText("MWD.LOG");
        const std::string head = " Reactor Emptied by its Outflow at T = ";
        ASSERT_EQ(log.substr(0, head.size()), head) << log;
        EXPECT_NEAR(std::stod(log.substr(head.size())), r.emptyAt, 1e-3 * r.emptyAt) << log;
    }
}
