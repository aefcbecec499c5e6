// One case, one answer, whichever time unit it is entered in. Free-radical
// and catalyst cases entered in seconds, minutes and hours, each against a
// fine-step integration of the same quasi-steady model written out here on
// its own (no engine code), and against the same case in minutes; the
// conversion of reactors with feed and outflow; and the work of a run in
// each unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_case.h"
#include "reaction_codes.h"
#include "rk4_steps.h"
#include "steady_chain_count.h"
#include "run_driver.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

struct Unit {
    int code;  // ICHOICE(3)
    const char* name;
    // A time in minutes in this unit, and back (correctly rounded both ways).
    double time(double minutes) const { return code == 1 ? minutes * 60 : code == 3 ? minutes / 60 : minutes; }
    double minutes(double t) const { return code == 1 ? t / 60 : code == 3 ? t * 60 : t; }
    // A rate per minute in this unit.
    double rate(double perMinute) const { return minutes(perMinute); }
};
const Unit kSeconds{1, "s"}, kMinutes{2, "min"}, kHours{3, "h"};
const Unit kUnits[] = {kSeconds, kMinutes, kHours};

// What a record shows, its time in minutes.
struct Point {
    double t, conversion, mn, mw, pdi, production;
};
using Points = std::vector<Point>;

// ---------------------------------------------------------------------------
// The cases, stated in minutes: rate constants per minute, times in minutes,
// flows in L per minute. Every case is isothermal at constant volume (no
// densities, no energy balance), one monomer of `mw` g/mol in 1 L.

struct Case {
    const char* name;
    bool catalyst = false;
    // Free radical: initiator decomposition, efficiency, propagation,
    // combination, disproportionation, transfer to monomer, thermal
    // initiation (k69, L2/mol2/min).
    double m0 = 8.0, i0 = 0.01, mw = 104.15;
    double kd = 0, f = 0.6, kp = 0, ktc = 0, ktd = 0, ktrm = 0, kth = 0;
    // Catalyst: potential sites, their formation (k1) and initiation by
    // monomer (k2), and the first-order loss of live chains (kde).
    double sites = 0, k1 = 0, k2 = 0, kde = 0;
    // Feed and outflow of one reactor step over the whole run.
    double fin = 0, fout = 0, mfeed = 0, ifeed = 0;
    double end = 0, interval = 0;
};

EngineCase Build(const Case& k, const Unit& u)
{
    auto r = [&u](double perMinute) { return u.rate(perMinute); };
    EngineCase c;
    c.option(3, u.code).amount(1, k.m0).prop(1, 4, k.mw);
    c.times(0, u.time(k.end), u.time(k.interval));
    if (k.catalyst) {
        c.option(2, 2).catalyst(1, 1.0).catalyst(5, k.sites).catalyst(6, 1.0);
        c.rate(kSiteFormation, 1, 1, r(k.k1)).rate(kSiteInitiation, 1, 1, r(k.k2));
        c.rate(Deactivation(1), 1, 1, r(k.kde));
    } else {
        const int ini = EngineCase::Slot(3, 1);
        c.count(3, 1).amount(ini, k.i0).rate(kInitiatorDecomposition, 1, 1, r(k.kd));
        c.rate(InitiatorEfficiency(1), 1, 1, k.f);  // a number, not a rate
        c.rate(Combination(1), 1, 1, r(k.ktc)).rate(TransferToMonomer(1), 1, 1, r(k.ktrm));
        c.rate(kThermalInitiation, 1, 1, r(k.kth));
        c.step(1, ini, k.ifeed);
    }
    c.rate(Propagation(1), 1, 1, r(k.kp)).rate(Disproportionation(1), 1, 1, r(k.ktd));
    if (k.fin != 0 || k.fout != 0)
        c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, u.time(2 * k.end))
            .step(1, step::kInflow, r(k.fin)).step(1, step::kOutflow, r(k.fout)).step(1, 1, k.mfeed);
    return c;
}

Points RunEngine(const Case& k, const Unit& u, ostrelle::IntegratorStats* stats = nullptr)
{
    TempFolder dir;
    Points out;
    EngineCase c = Build(k, u);
    const ostrelle::IntegratorStats counts = c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        out.push_back({u.minutes(t), m.PropTable(25, 1), m.PropTable(4, 1), m.PropTable(5, 1), m.PropTable(7, 1),
                       y(m.SiteBase(1) + 9)});
    });
    EXPECT_EQ(c.runStatus, 0) << k.name << " in " << u.name;
    if (stats) *stats = counts;
    return out;
}

// ---------------------------------------------------------------------------
// The reference: the same model, its live chains at their quasi-steady state
// solved from their balance (a catalyst's chain count, which is its sites, by its
// balance), integrated in minutes with fixed fourth-order Runge-Kutta steps
// far finer than any time scale of the cases.

enum : int { kM, kI, kC1, kC2, kL0, kMu0, kMu1, kMu2, kMu3, kBuilt, kHeld, kVolume, kStates };

void Derivatives(const Case& k, const double* y, double* dy)
{
    std::fill(dy, dy + kStates, 0.0);
    const double M = y[kM];
    double U0 = 0, W0 = 0, V0 = 0;
    if (k.catalyst) {
        U0 = k.k2 * M * y[kC2];
        V0 = k.kde;
        dy[kC1] = -k.k1 * y[kC1];
        dy[kC2] = k.k1 * y[kC1] - U0;
        dy[kM] -= U0;
    }
    W0 = k.ktc + k.ktd;
    const double P = k.kp * M;
    double l0 = 0;
    if (k.catalyst) {
        l0 = y[kL0];
    } else {
        // The initiator's primary radicals start chains as far as they add a
        // monomer unit before they terminate with a live chain; that unit is
        // the chain's first, taken from the monomer.
        const double thermal = 2 * k.kth * M * M * M;
        const SteadyChains chains = SteadyChainCount(W0, thermal, 2 * k.f * k.kd * y[kI], P);
        l0 = chains.count;
        const double first = chains.started;
        U0 = thermal + first;
        dy[kI] = -k.kd * y[kI];
        dy[kM] -= k.kth * M * M * M + first;
        dy[kBuilt] += first * y[kVolume];
    }
    if (k.catalyst) dy[kL0] = U0 - V0 * l0 - W0 * l0 * l0;
    const double V = k.kde + k.ktrm * M + W0 * l0;
    const double l1 = (U0 + l0 * P) / V;
    const double l2 = (U0 + P * (2 * l1 + l0)) / V;
    const double l3 = (U0 + P * (3 * l1 + 3 * l2 + l0)) / V;
    const double l[4] = {l0, l1, l2, l3};
    dy[kM] -= (k.kp + k.ktrm) * M * l0;
    // Chains end by their first-order loss, transfer and disproportionation
    // with their own length, by combination two by two.
    const double single = k.kde + k.ktrm * M + k.ktd * l0;
    for (int o = 0; o < 4; ++o) dy[kMu0 + o] = single * l[o];
    dy[kMu0] += 0.5 * k.ktc * l0 * l0;
    dy[kMu1] += k.ktc * l0 * l1;
    dy[kMu2] += k.ktc * (l0 * l2 + l1 * l1);
    dy[kMu3] += k.ktc * (l0 * l3 + 3 * l1 * l2);
    const double volume = y[kVolume];
    // The monomer built into the polymer in the reactor, and the monomer
    // held in it, free and built in: both leave with the outflow.
    dy[kBuilt] += P * l0 * volume - y[kBuilt] * k.fout / volume;
    // The reactor step: fresh feed in, the mixture out; every concentration
    // c changes by (c_feed Fin - c Fout) / V - c (Fin - Fout) / V.
    const double feed[kStates] = {k.mfeed, k.ifeed};
    for (int i : {kM, kI, kC1, kC2, kL0, kMu0, kMu1, kMu2, kMu3})
        dy[i] += (feed[i] * k.fin - y[i] * k.fout - y[i] * (k.fin - k.fout)) / volume;
    dy[kVolume] = k.fin - k.fout;
    dy[kHeld] = k.mfeed * k.fin - (y[kM] + y[kBuilt] / volume) * k.fout;
}

Points Reference(const Case& k, double step)
{
    std::array<double, kStates> y{};
    y[kM] = k.m0;
    y[kI] = k.catalyst ? 0 : k.i0;
    y[kC1] = k.catalyst ? k.sites : 0;
    y[kHeld] = k.m0;
    y[kVolume] = 1.0;
    auto point = [&](double t) {
        const double mn = y[kMu0] > 0 ? y[kMu1] / y[kMu0] * k.mw : 0;
        const double mw = y[kMu1] > 0 ? y[kMu2] / y[kMu1] * k.mw : 0;
        return Point{t, 100 * y[kBuilt] / y[kHeld], mn, mw, mn > 0 ? mw / mn : 0, y[kBuilt] * k.mw / 1000};
    };
    Points out{point(0)};
    const long records = std::lround(k.end / k.interval);
    const long perRecord = std::max(1L, std::lround(k.interval / step));
    const double h = k.interval / static_cast<double>(perRecord);
    for (long r = 1; r <= records; ++r) {
        Rk4Steps(y, h, perRecord, [&k](const double* x, double* dx) { Derivatives(k, x, dx); });
        out.push_back(point(static_cast<double>(r) * k.interval));
    }
    return out;
}

// A quantity of the records, by name.
struct Quantity {
    const char* name;
    double Point::*of;
};
const Quantity kConversion{"conversion", &Point::conversion}, kMn{"Mn", &Point::mn}, kMw{"Mw", &Point::mw},
    kPdi{"Mw/Mn", &Point::pdi}, kProduction{"production", &Point::production};

double Relative(double a, double b) { return b == 0 ? std::abs(a) : std::abs(a / b - 1); }

// The largest relative difference of one quantity over the records after
// the first (the start record holds no polymer).
double Worst(const Points& a, const Points& b, const Quantity& q)
{
    EXPECT_EQ(a.size(), b.size());
    double worst = 0;
    for (std::size_t i = 1; i < std::min(a.size(), b.size()); ++i) {
        EXPECT_NEAR(a[i].t, b[i].t, 1e-9 * std::max(1.0, b[i].t));
        worst = std::max(worst, Relative(a[i].*q.of, b[i].*q.of));
    }
    return worst;
}

// A catalyst making very long chains: one site type, no transfer, its live
// chains lost at 8e-4 per second.
Case LongChains()
{
    Case k;
    k.name = "long-chain catalyst";
    k.catalyst = true;
    k.m0 = 1.0, k.mw = 28.05;
    k.sites = 1e-5, k.k1 = 0.6, k.k2 = 60, k.kp = 6e3, k.kde = 8e-4 * 60;
    k.end = 60, k.interval = 3.75;
    return k;
}

// The same with a negligible disproportionation constant (1e-6 L/(mol s)).
Case NegligibleTermination()
{
    Case k = LongChains();
    k.name = "negligible termination";
    k.ktd = 1e-6 * 60;
    return k;
}

// A fast initiator (0.05 per minute, as at 80 C) used up early: the
// polymerization stops, no transfer.
Case DeadEnd()
{
    Case k;
    k.name = "dead end";
    k.kd = 0.05, k.kp = 3.9e4, k.ktc = 6e9;
    k.end = 900, k.interval = 30;
    return k;
}

// Styrene with a fast initiator, transfer to monomer and thermal
// initiation, a record every half hour.
Case Styrene()
{
    Case k;
    k.name = "styrene, record every 0.5 h";
    k.m0 = 8.35, k.i0 = 0.02, k.kd = 0.05, k.kp = 3.9e4, k.ktc = 6e9, k.ktrm = 2.4, k.kth = 2e-8;
    k.end = 600, k.interval = 30;
    return k;
}

// A continuous stirred tank of residence time 60 min fed with monomer and
// initiator at the initial concentrations, over 50 residence times.
Case StirredTank()
{
    Case k;
    k.name = "continuous stirred tank";
    k.kd = 0.02, k.kp = 3.9e4, k.ktc = 6e9, k.i0 = 0.005;
    k.fin = k.fout = 1.0 / 60, k.mfeed = k.m0, k.ifeed = k.i0;
    k.end = 3000, k.interval = 150;
    return k;
}

// The same tank with a residence time of 5 h, full of feed at the start, a
// record every residence time.
Case SlowTank()
{
    Case k = StirredTank();
    k.name = "stirred tank, 5 h";
    k.fin = k.fout = 1.0 / 300;
    k.end = 1200, k.interval = 300;
    return k;
}

// A tank full of monomer alone, fed with monomer and initiator from the
// start: the initiator, its radicals and the chains start from none. With or
// without transfer to monomer.
Case StartUpTank(bool transfer)
{
    Case k = StirredTank();
    k.name = transfer ? "start-up tank, transfer to monomer" : "start-up tank";
    k.i0 = 0;
    if (transfer) k.ktrm = 2.4;
    k.end = 600, k.interval = 30;
    return k;
}

// Fed with monomer and initiator, nothing leaves.
Case SemiBatch()
{
    Case k = StirredTank();
    k.name = "semi-batch feed";
    k.fout = 0, k.fin = 0.5 / 300;
    k.end = 300, k.interval = 15;
    return k;
}

}  // namespace

// Each case in each unit: within 1e-4 of the threshold-free reference and of
// the same case in minutes, in every record.
TEST(TimeUnits, EveryUnitGivesTheAnswerOfTheReference)
{
    struct Row {
        Case (*make)();
        std::vector<Quantity> compared;
        double step;  // reference step [min]
        std::vector<Quantity> amongUnits;  // against minutes only
    } rows[] = {
        {LongChains, {kMn, kMw, kPdi, kConversion}, 1e-3, {}},
        // The reference holds the live chains quasi-steady; once the
        // initiator is used up the engine's follow their balance and grow
        // while they live, so the dead end's breadth is the units' own.
        {DeadEnd, {kMn, kConversion}, 1e-2, {kPdi}},
        {Styrene, {kConversion, kMn, kPdi}, 1e-2, {}},
    };
    for (const Row& row : rows) {
        const Case k = row.make();
        const Points reference = Reference(k, row.step);
        const Points minutes = RunEngine(k, kMinutes);
        for (const Unit& u : kUnits) {
            const Points run = u.code == kMinutes.code ? minutes : RunEngine(k, u);
            for (const Quantity& q : row.compared) {
                EXPECT_LT(Worst(run, reference, q), 1e-4) << k.name << " in " << u.name << ": " << q.name;
                EXPECT_LT(Worst(run, minutes, q), 1e-4) << k.name << " in " << u.name << ": " << q.name << " of minutes";
            }
            for (const Quantity& q : row.amongUnits)
                EXPECT_LT(Worst(run, minutes, q), 1e-4) << k.name << " in " << u.name << ": " << q.name << " of minutes";
        }
    }
}

// A termination constant too small to matter leaves the production of the
// case without it, in every unit.
TEST(TimeUnits, ANegligibleTerminationConstantChangesNothing)
{
    const Points without = Reference(LongChains(), 1e-3);
    for (const Unit& u : kUnits) {
        const Points with = RunEngine(NegligibleTermination(), u);
        ASSERT_FALSE(with.empty());
        EXPECT_GT(with.back().production, 0.01) << u.name;
        EXPECT_LT(Worst(with, without, kProduction), 1e-4) << u.name;
    }
}

// The conversion of a reactor with feed is that of its contents: the monomer
// built into the polymer in the reactor over that and the monomer in it. In
// a stirred tank it settles at 1 - M/Mf, and from the start it follows the
// reference.
TEST(TimeUnits, ConversionOfAReactorWithFeedIsThatOfItsContents)
{
    for (Case (*make)() : {StirredTank, SlowTank, SemiBatch}) {
        const Case k = make();
        const Points reference = Reference(k, 1e-2);
        for (const Unit& u : kUnits) {
            const Points run = RunEngine(k, u);
            ASSERT_EQ(run.size(), reference.size()) << k.name << " in " << u.name;
            EXPECT_EQ(run[0].conversion, 0.0);
            EXPECT_LT(Worst(run, reference, kConversion), 1e-4) << k.name << " in " << u.name;
        }
    }
    // After 50 residence times the tank's monomer stays at its steady level.
    TempFolder dir;
    const Case k = StirredTank();
    EngineCase c = Build(k, kMinutes);
    double conversion = 0, monomer = 0;
    c.runObserved([&](double, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        conversion = m.PropTable(25, 1);
        monomer = y(1);
    });
    ASSERT_EQ(c.runStatus, 0);
    const double steady = 100 * (1 - monomer / k.mfeed);
    EXPECT_GT(steady, 5);
    EXPECT_LT(steady, 50);
    EXPECT_NEAR(conversion / steady, 1.0, 1e-3);
}

// A tank that starts without initiator runs to its end in every unit with
// the records of minutes, and the conversion of the quasi-steady reference
// once its chains have grown. Its first chains are young, far shorter than
// the root of their balance: their count and lengths follow the balance
// until they have caught up, in every unit alike.
TEST(TimeUnits, ATankStartedWithoutInitiatorRunsInEveryUnit)
{
    for (bool transfer : {false, true}) {
        const Case k = StartUpTank(transfer);
        const Points minutes = RunEngine(k, kMinutes);
        ASSERT_EQ(minutes.size(), 21u) << k.name;
        ASSERT_GT(minutes.back().conversion, 5) << k.name;
        for (const Unit& u : {kSeconds, kHours}) {
            const Points run = RunEngine(k, u);
            ASSERT_EQ(run.size(), minutes.size()) << k.name << " in " << u.name;
            for (const Quantity& q : {kConversion, kMn, kMw, kProduction})
                EXPECT_LT(Worst(run, minutes, q), 1e-6) << k.name << " in " << u.name << ": " << q.name;
        }
        const Points reference = Reference(k, 1e-2);
        EXPECT_LT(Relative(minutes.back().conversion, reference.back().conversion), 1e-3) << k.name;
    }
}

// The same run costs about the same work in every unit: its steps are
// bounded by the same span of time and start alike.
TEST(TimeUnits, ARunTakesTheWorkOfMinutesInEveryUnit)
{
    Case k = Styrene();
    k.interval = 10;
    ostrelle::IntegratorStats minutes;
    RunEngine(k, kMinutes, &minutes);
    ASSERT_GT(minutes.evaluations, 0);
    for (const Unit& u : {kSeconds, kHours}) {
        ostrelle::IntegratorStats stats;
        RunEngine(k, u, &stats);
        EXPECT_NEAR(static_cast<double>(stats.evaluations) / static_cast<double>(minutes.evaluations), 1.0, 0.2)
            << u.name << ": " << stats.evaluations << " evaluations, " << minutes.evaluations << " in minutes";
    }
}

namespace {

// FNV-1a of the six data files of the run in the current folder.
std::uint64_t RecordsFingerprint()
{
    std::uint64_t h = 14695981039346656037ull;
    for (int f = 1; f <= 6; ++f)
        for (unsigned char ch : ReadText("DATA" + std::to_string(f) + ".MWD")) h = (h ^ ch) * 1099511628211ull;
    return h;
}

}  // namespace

// Runs in minutes keep the records the engine wrote before the step control
// of the other units changed, to the last bit: fingerprints of the data
// files of cases whose live-chain moments never met the old thresholds,
// taken with that engine. The representative run's were taken again when
// temperatures came to be measured in kelvin and errors per largest step:
// its temperatures moved by at most 0.06 K (1.5e-4), to the converged
// answer; the example's run did not move. They were taken again when a
// step came to be allowed a tenth of the tolerance: its temperatures moved
// by at most 0.006 K (1.5e-5), the example's run again not at all.
// The example's was taken again when the example took the component
// database's kinetics. The example's, the styrene case's and the semi-batch
// feed's were taken again when chains came to take their first unit from
// the monomer and to start only as far as the primary radicals meet
// monomer (the representative run makes no polymer and did not move).
// The example's, the styrene case's and the semi-batch feed's were taken
// again when the terminal fractions came to be those of the state itself:
// only their start records moved, whose live moments, distribution
// parameters and instantaneous averages had been those of a first
// evaluation without fractions (0); every later record is unchanged.
// The example run's and the semi-batch feed's were taken again when the
// chain-start solver came to stop where its root no longer moves the share
// of radicals that start chains: 92 and 3 values moved, by at most 1e-14
// and 5.5e-16 of themselves (the example's runs 1 and 2 did not move).
TEST(TimeUnits, RunsInMinutesKeepTheirRecordsToTheLastBit)
{
    struct Row {
        const char* name;
        EngineCase c;
        std::uint64_t fingerprint;
    } rows[] = {
        {"representative run with a runaway", JacketedBatchRun(2), 0x458f6bfa341aef30},
        {"example run 3", StyreneBatch(80, 0.05), 0xb2646a51a0bd234b},
        {"styrene", Build(Styrene(), kMinutes), 0x907563c95b5c56c6},
        {"semi-batch feed", Build(SemiBatch(), kMinutes), 0x57874e7caf7886d5},
    };
    for (Row& row : rows) {
        TempFolder dir;
        ASSERT_EQ(row.c.run(), 0) << row.name;
        EXPECT_EQ(RecordsFingerprint(), row.fingerprint) << row.name;
    }
}
