// Every run agrees with the converged answer of its model: a runaway whose
// temperature climbs a hundred kelvin in minutes, an initiator gone within a
// minute (with transfer to monomer, and without it, a dead end whose chains
// die out), the example's four runs and a tube under every time-unit code,
// each against an integration of the model written out here on its own (no
// engine code) with fixed steps far finer than any time scale of the cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_case.h"
#include "radau_steps.h"
#include "reaction_codes.h"
#include "run_driver.h"
#include "state_layout.h"
#include "steady_chain_count.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// What a record shows, its time in minutes.
struct Point {
    double t, temperature, conversion, mn, mw;
};
using Points = std::vector<Point>;

// ---------------------------------------------------------------------------
// The reference: bulk free-radical polymerization of one monomer started by
// one initiator (decomposition with an efficiency, thermal initiation third
// order in monomer), propagation, transfer to monomer, termination by
// combination (slowed by a gel effect exp(-A phi) above a polymer volume
// fraction), the live chains at their quasi-steady state; a primary radical
// of the initiator starts a chain only by adding a monomer unit, before it
// terminates with a live chain, and that unit is the chain's first; the volume
// shrinks as monomer turns into polymer; the temperature is held, or follows
// the heat of polymerization against a jacket. Its constants are read from
// the case's own argument arrays, its time is in minutes.

struct Arrhenius {
    double a = 0, theta = 0;  // per minute; activation temperature E/R [K]
    double at(double T) const { return a == 0 ? 0 : a * std::exp(-theta / T); }
};

struct Model {
    Arrhenius kd, kp, ktrm, ktc, kth;
    double efficiency = 0;
    double gelCritical = 0, gelA = 0;               // no gel effect when gelA is 0
    double m0 = 0, i0 = 0, weight = 0;              // mol/L, mol/L, g/mol of the monomer
    double monomerDensity = 0, monomerDensityB = 0;  // g/L as A + B.T
    double monomerHeat = 0;                          // J/(g K)
    double polymerDensityA = 0, polymerDensityB = 0, polymerHeat = 0;
    double volume = 0, temperature = 0;             // L, K
    bool energyBalance = false;
    double heat = 0, ua = 0, jacket = 0;            // J/g, J/(K min), K
    double end = 0, interval = 0;                   // min
};

double RateArg(const EngineCase& c, int code, int v)
{
    return c.rateConst.at(code + ostrelle::kRateCodes * (1 + ostrelle::kRateSpecies * (1 + ostrelle::kRateSites * v)));
}
double Prop(const EngineCase& c, int slot, int col) { return c.speciesProps.at(slot + ostrelle::kSpeciesPropsRows * col); }
double Effect(const EngineCase& c, int col, int row) { return c.effectParam.at(col + ostrelle::kEffectRows * row); }

// The model of a case entered in minutes (or of a tube whose constants are
// per unit of its length).
Model ModelOf(const EngineCase& c)
{
    Model k;
    const double gas = c.opCond.at(3);
    auto rate = [&](int code) { return Arrhenius{RateArg(c, code, kFactor), RateArg(c, code, kActivation) / gas}; };
    k.kd = rate(kInitiatorDecomposition);
    k.kp = rate(Propagation(1));
    k.ktrm = rate(TransferToMonomer(1));
    k.ktc = rate(Combination(1));
    k.kth = rate(kThermalInitiation);
    k.efficiency = RateArg(c, InitiatorEfficiency(1), kFactor);
    if (Effect(c, 3, 1) == 1) {  // the simplified gel model
        k.gelCritical = Effect(c, 3, 2);
        k.gelA = Effect(c, 3, 3);
    }
    const int ini = EngineCase::Slot(3, 1);
    k.m0 = c.initAmount.at(1);
    k.i0 = c.initAmount.at(ini);
    k.weight = Prop(c, 1, 4);
    k.monomerDensity = Prop(c, 1, 1);
    k.monomerDensityB = Prop(c, 1, 2);
    k.monomerHeat = Prop(c, 1, 3);
    k.polymerDensityA = c.polymerProps.at(3);
    k.polymerDensityB = c.polymerProps.at(4);
    k.polymerHeat = c.polymerProps.at(7);
    k.volume = c.reactorData.at(3) * c.reactorData.at(4) * 1000;
    k.temperature = c.opCond.at(1);
    k.energyBalance = c.ichoice.at(4) == 0 && Effect(c, 1, 1) != 0;
    k.heat = Effect(c, 1, 1);
    k.ua = Effect(c, 1, 4) * Effect(c, 1, 6);
    k.jacket = Effect(c, 1, 5);
    k.end = c.timeSettings.at(2);
    k.interval = c.timeSettings.at(3);
    return k;
}

enum : int { kM, kI, kMu0, kMu1, kMu2, kBuilt, kT, kV, kStates };
using State = std::array<double, kStates>;

constexpr double kAvogadro = 6.02214076e23;

State Derivatives(const Model& k, const State& y)
{
    State dy{};
    const double M = y[kM], I = y[kI], T = y[kT], V = y[kV];
    const double kp = k.kp.at(T), ktrm = k.ktrm.at(T), kth = k.kth.at(T);
    const double monomerDensity = k.monomerDensity + k.monomerDensityB * T;
    const double polymerFraction = 1 - M * k.weight / monomerDensity;
    const double ktc = k.ktc.at(T) * (k.gelA != 0 && polymerFraction > k.gelCritical ? std::exp(-k.gelA * polymerFraction) : 1);
    const double P = kp * M;
    // Radicals from the monomer, two per event, and the initiator's primary
    // radicals, as far as they add a monomer unit.
    const double thermal = 2 * kth * M * M * M;
    const SteadyChains chains = SteadyChainCount(ktc, thermal, 2 * k.efficiency * k.kd.at(T) * I, P);
    double l0 = chains.count;
    if (l0 * V * kAvogadro < 1) l0 = 0;  // fewer than one chain in the reactor
    const double firstUnits = l0 > 0 ? chains.started : 0;
    const double started = thermal + firstUnits;
    const double loss = ktrm * M + ktc * l0;
    const double l1 = l0 > 0 ? (started + l0 * P) / loss : 0;
    const double l2 = l0 > 0 ? (started + P * (2 * l1 + l0)) / loss : 0;

    const double consumed = (kp + ktrm) * M * l0 + kth * M * M * M + firstUnits;  // mol/(L min)
    dy[kM] = -consumed;
    dy[kI] = -k.kd.at(T) * I;
    dy[kMu0] = ktrm * M * l0 + 0.5 * ktc * l0 * l0;
    dy[kMu1] = ktrm * M * l1 + ktc * l0 * l1;
    dy[kMu2] = ktrm * M * l2 + ktc * (l0 * l2 + l1 * l1);
    dy[kBuilt] = (P * l0 + firstUnits) * V;
    // The liquid shrinks by the volume monomer loses as it becomes polymer;
    // every concentration rises with it.
    const double polymerDensity = k.polymerDensityA + k.polymerDensityB * T;
    dy[kV] = -(1 / monomerDensity - 1 / polymerDensity) * consumed * k.weight * V;
    for (int i : {kM, kI, kMu0, kMu1, kMu2}) dy[i] -= y[i] * dy[kV] / V;
    if (k.energyBalance) {
        // Volume and mass fractions of monomer and polymer; the mixture's
        // heat capacity per litre.
        const double monomerVolume = M * k.weight / monomerDensity;
        const double density = monomerVolume * monomerDensity + (1 - monomerVolume) * k.polymerDensityA;
        const double monomerMass = M * k.weight * V, polymerMass = y[kBuilt] * k.weight;
        const double w = monomerMass / (monomerMass + polymerMass);
        const double capacity = (w * k.monomerHeat + (1 - w) * k.polymerHeat) * density;  // J/(L K)
        dy[kT] = k.ua * (k.jacket - T) / (capacity * V) + k.heat * (-consumed) * k.weight / capacity;
    }
    return dy;
}

// Classic fourth-order Runge-Kutta in fixed steps of at most `step`
// minutes, a record at every interval.
Points Reference(const Model& k, double step)
{
    State y{};
    y[kM] = k.m0;
    y[kI] = k.i0;
    y[kT] = k.temperature;
    y[kV] = k.volume;
    const double charged = k.m0 * k.volume;
    auto point = [&](double t) {
        return Point{t, y[kT], 100 * y[kBuilt] / charged, y[kMu0] > 0 ? y[kMu1] / y[kMu0] * k.weight : 0,
                     y[kMu1] > 0 ? y[kMu2] / y[kMu1] * k.weight : 0};
    };
    auto add = [](const State& a, double h, const State& b) {
        State r;
        for (int i = 0; i < kStates; ++i) r[i] = a[i] + h * b[i];
        return r;
    };
    Points out{point(0)};
    const long records = std::lround(k.end / k.interval);
    const long perRecord = std::max(1L, std::lround(std::ceil(k.interval / step)));
    const double h = k.interval / static_cast<double>(perRecord);
    for (long r = 1; r <= records; ++r) {
        for (long n = 0; n < perRecord; ++n) {
            const State k1 = Derivatives(k, y);
            const State k2 = Derivatives(k, add(y, h / 2, k1));
            const State k3 = Derivatives(k, add(y, h / 2, k2));
            const State k4 = Derivatives(k, add(y, h, k3));
            for (int i = 0; i < kStates; ++i) y[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        }
        out.push_back(point(static_cast<double>(r) * k.interval));
    }
    return out;
}

// The same model with the live chains integrated (isothermal): their count
// starts at none and follows its balance, S - ktc l0^2, their lengths theirs,
// so that chains started before the initiator ran out live on and grow as
// long as they last. Where the count relaxes fast against the initiator this
// is the quasi-steady model; in a dead end it keeps the chains that model
// loses. Radau IIA steps (the count is stiff while chains start), each of
// `share` of the time since the start, at least `first` and at most `last`
// minutes, ending on every record.
enum : int { jM, jI, jL0, jL1, jL2, jMu0, jMu1, jMu2, jBuilt, jV, jStates };

void LiveDerivatives(const Model& k, const double* y, double* dy)
{
    const double T = k.temperature, M = y[jM], V = y[jV];
    const double kp = k.kp.at(T), ktrm = k.ktrm.at(T), ktc = k.ktc.at(T);
    const double l0 = y[jL0], l1 = y[jL1], l2 = y[jL2];
    const double loss = ktrm * M + ktc * l0, P = kp * M;
    // A primary radical starts a chain, with one unit of monomer, as far as
    // it adds one before it terminates with a live chain.
    const double firstUnits = P > 0 ? 2 * k.efficiency * k.kd.at(T) * y[jI] * P / (P + ktc * l0) : 0;
    const double started = firstUnits + 2 * k.kth.at(T) * M * M * M;
    const double consumed = (kp + ktrm) * M * l0 + k.kth.at(T) * M * M * M + firstUnits;
    dy[jM] = -consumed;
    dy[jI] = -k.kd.at(T) * y[jI];
    dy[jL0] = started - ktc * l0 * l0;
    dy[jL1] = started + P * l0 - loss * l1;
    dy[jL2] = started + P * (2 * l1 + l0) - loss * l2;
    dy[jMu0] = ktrm * M * l0 + 0.5 * ktc * l0 * l0;
    dy[jMu1] = ktrm * M * l1 + ktc * l0 * l1;
    dy[jMu2] = ktrm * M * l2 + ktc * (l0 * l2 + l1 * l1);
    dy[jBuilt] = (P * l0 + firstUnits) * V;
    const double monomerDensity = k.monomerDensity + k.monomerDensityB * T;
    const double polymerDensity = k.polymerDensityA + k.polymerDensityB * T;
    dy[jV] = -(1 / monomerDensity - 1 / polymerDensity) * consumed * k.weight * V;
    for (int i : {jM, jI, jL0, jL1, jL2, jMu0, jMu1, jMu2}) dy[i] -= y[i] * dy[jV] / V;
}

Points IntegratedReference(const Model& k, double first, double last, double share = 2e-3)
{
    EXPECT_FALSE(k.energyBalance) << "the integrated reference is isothermal";
    std::vector<double> y(jStates, 0.0);
    y[jM] = k.m0;
    y[jI] = k.i0;
    y[jV] = k.volume;
    // Typical sizes: one chain in the reactor for the live chains.
    std::vector<double> scale(jStates, 1e-30);
    scale[jM] = k.m0, scale[jI] = k.i0, scale[jV] = k.volume, scale[jBuilt] = k.m0 * k.volume;
    for (int i : {jL0, jL1, jL2}) scale[i] = 1 / (kAvogadro * k.volume);
    const double charged = k.m0 * k.volume;
    auto point = [&](double t) {
        return Point{t, k.temperature, 100 * y[jBuilt] / charged, y[jMu0] > 0 ? y[jMu1] / y[jMu0] * k.weight : 0,
                     y[jMu1] > 0 ? y[jMu2] / y[jMu1] * k.weight : 0};
    };
    auto f = [&k](const double* x, double* dx) { LiveDerivatives(k, x, dx); };
    Points out{point(0)};
    const long records = std::lround(k.end / k.interval);
    double t = 0;
    for (long r = 1; r <= records; ++r) {
        const double to = static_cast<double>(r) * k.interval;
        while (t < to) {
            const double h = std::min(to - t, std::clamp(share * t, first, last));
            RadauStep(y, h, scale, f);
            t = to - t <= h ? to : t + h;
        }
        out.push_back(point(to));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The engine.

struct Unit {
    int code;  // ICHOICE(3)
    const char* name;
    double perMinute;  // units in a minute
};
const Unit kSeconds{1, "s", 60}, kMinutes{2, "min", 1}, kHours{3, "h", 1.0 / 60};

// A case entered in minutes, entered in another unit: times in that unit,
// every rate per that unit.
EngineCase InUnit(EngineCase c, const Unit& u)
{
    c.option(3, u.code);
    for (int code : {kInitiatorDecomposition, Propagation(1), TransferToMonomer(1), Combination(1), kThermalInitiation})
        c.rate(code, 1, 1, RateArg(c, code, kFactor) / u.perMinute, RateArg(c, code, kActivation));
    c.effect(1, 4, Effect(c, 1, 4) / u.perMinute);
    c.times(c.timeSettings.at(1) * u.perMinute, c.timeSettings.at(2) * u.perMinute, c.timeSettings.at(3) * u.perMinute);
    for (int item : {cycle::kStart, cycle::kEnd}) c
        .cycle(1, item, c.tempProg.at(1 + ostrelle::kTempRows * item) * u.perMinute);
    return c;
}

struct EngineRun {
    double status = -1;
    Points points;
    ostrelle::IntegratorStats stats;
    std::string files;  // the six data files
};

EngineRun RunEngine(EngineCase c, double perMinute)
{
    TempFolder dir;
    EngineRun r;
    r.stats = c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        r.points.push_back({t / perMinute, y(m.JTEMP + ostrelle::kReactorTemperature), m.PropTable(25, 1), m.PropTable(4, 1), m.PropTable(5, 1)});
    });
    r.status = c.runStatus;
    for (int f = 1; f <= 6; ++f) r.files += ReadText("DATA" + std::to_string(f) + ".MWD");
    return r;
}

double Relative(double a, double b) { return b == 0 ? std::abs(a) : std::abs(a / b - 1); }

// Every record against the reference: conversion, Mn and Mw within 1e-3,
// the temperature within 0.5 K.
void ExpectConverged(const EngineRun& run, const Points& reference, const std::string& what)
{
    ASSERT_EQ(run.status, 0) << what;
    ASSERT_EQ(run.points.size(), reference.size()) << what;
    double conversion = 0, mn = 0, mw = 0, temperature = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const Point& a = run.points[i];
        const Point& b = reference[i];
        ASSERT_NEAR(a.t, b.t, 1e-9 * std::max(1.0, b.t)) << what;
        ASSERT_TRUE(std::isfinite(a.mw)) << what << " at " << a.t;
        temperature = std::max(temperature, std::abs(a.temperature - b.temperature));
        if (i == 0) continue;  // no polymer yet
        conversion = std::max(conversion, Relative(a.conversion, b.conversion));
        mn = std::max(mn, Relative(a.mn, b.mn));
        mw = std::max(mw, Relative(a.mw, b.mw));
    }
    EXPECT_LT(conversion, 1e-3) << what << ": conversion";
    EXPECT_LT(mn, 1e-3) << what << ": Mn";
    EXPECT_LT(mw, 1e-3) << what << ": Mw";
    EXPECT_LT(temperature, 0.5) << what << ": temperature [K]";
}

// The example's reaction at 80 C in a tube: its variable the position, its
// rate constants per metre as entered, 600 m with a record every 10 m.
EngineCase Tube(int timeUnit)
{
    EngineCase c = StyreneBatch(80, 0.05);
    c.reactor(6, 2).option(3, timeUnit);
    return c;
}

// An initiator of the given half-life [s] in the fast initiator's case,
// `end` minutes with a record every `interval`.
EngineCase HalfLife(double seconds, bool transferToMonomer, double end, double interval)
{
    EngineCase c = FastInitiator(transferToMonomer);
    c.rate(kInitiatorDecomposition, 1, 1, std::log(2.0) / seconds * 60, 0);
    c.times(0, end, interval);
    return c;
}

// Bulk methyl methacrylate at 70 C (100 g/mol, 940 g/L, polymer 1180 g/L),
// 0.02 mol/L of an initiator (kd 3e-5 /s, efficiency 0.6), kp 200 and
// combination 1e7 L/(mol s), termination slowed by exp(-8 phi) above a
// polymer volume fraction of 0.2: the gel effect runs it to full conversion
// within about 200 min; 400 min, a record every 10 min.
EngineCase MethacrylateToFullConversion()
{
    EngineCase c;
    const int ini = EngineCase::Slot(3, 1);
    c.count(3, 1).amount(1, 9.4).prop(1, 1, 940).prop(1, 4, 100).amount(ini, 0.02).prop(ini, 4, 164.2);
    c.polymer(3, 1180).conditions(343.15, 1, 8.314);
    c.rate(kInitiatorDecomposition, 1, 1, 3e-5 * 60).rate(InitiatorEfficiency(1), 1, 1, 0.6)
        .rate(Propagation(1), 1, 1, 200 * 60).rate(Combination(1), 1, 1, 1e7 * 60);
    c.effect(3, 1, 1).effect(3, 2, 0.2).effect(3, 3, 8);
    c.times(0, 400, 10);
    return c;
}

}  // namespace

TEST(ConvergedAnswers, NoChainStartsWithoutMonomer)
{
    // Past full conversion the initiator still forms radicals, but they meet
    // no monomer and start no chains: the polymer is what it was. Every
    // record agrees with the reference, and Mn and Mw hold from the record
    // where the monomer is gone (less than 1e-6 of the charge left) to the
    // end; the last traces of monomer before it still make short chains.
    const Points reference = Reference(ModelOf(MethacrylateToFullConversion()), 1e-3);
    const EngineRun run = RunEngine(MethacrylateToFullConversion(), 1);
    ExpectConverged(run, reference, "methacrylate to full conversion");
    const auto gone = std::find_if(run.points.begin(), run.points.end(), [](const Point& p) { return p.conversion >= 100 - 1e-4; });
    ASSERT_NE(gone, run.points.end());
    EXPECT_LT(gone->t, 300);
    for (auto p = gone; p != run.points.end(); ++p) {
        EXPECT_NEAR(p->mn / gone->mn, 1, 1e-3) << p->t;
        EXPECT_NEAR(p->mw / gone->mw, 1, 1e-3) << p->t;
    }
    std::printf("monomer gone at %g min: Mn %.6g, Mw %.6g; at %g min: Mn %.6g, Mw %.6g\n", gone->t, gone->mn, gone->mw,
                run.points.back().t, run.points.back().mn, run.points.back().mw);
}

TEST(ConvergedAnswers, TransientsOfSecondsToMinutesAgreeWithTheConvergedAnswer)
{
    // Initiators gone within seconds to an hour, each over tens of steps:
    // the errors of those steps add up, and the records must still hold.
    // The reference integrates the live chains: where they relax fast
    // against the initiator it is the quasi-steady model, and where they do
    // not (the dead ends, the radicals of the fastest initiators) it keeps
    // the chains that model loses.
    struct Row {
        double halfLife;  // s
        bool transfer;
        double end, interval, step;  // min (intervals whole in hours too); step of the reference
    } rows[] = {
        {0.3, true, 30, 3.75, 2e-5}, {3, true, 30, 3.75, 2e-4}, {10, true, 30, 3.75, 5e-4}, {600, true, 240, 15, 1e-2},
        {30, false, 60, 3.75, 1e-3}, {60, false, 120, 7.5, 2e-3}, {300, false, 300, 15, 1e-2},
        // Spent within the first minutes of 10 hours: the lengths, whose
        // transfer relaxes fast, are held at their root once the initiator
        // no longer starts chains.
        {1, true, 600, 15, 1e-4}, {20, true, 600, 15, 1e-4}, {90, true, 600, 15, 1e-4},
    };
    for (const Row& row : rows) {
        const Points reference = IntegratedReference(ModelOf(HalfLife(row.halfLife, row.transfer, row.end, row.interval)), row.step / 100, row.step * 100);
        for (const Unit& u : {kMinutes, kSeconds, kHours})
            ExpectConverged(RunEngine(InUnit(HalfLife(row.halfLife, row.transfer, row.end, row.interval), u), u.perMinute),
                            reference,
                            "half-life " + std::to_string(row.halfLife) + " s" + (row.transfer ? "" : ", a dead end") + " in " + u.name);
    }
}

TEST(ConvergedAnswers, EveryRunAgreesWithTheConvergedAnswerOfItsModel)
{
    struct Row {
        const char* name;
        EngineCase (*make)();
        std::vector<Unit> units;
        double step;  // of the reference [min]; 0: the reference with the live chains integrated
    } rows[] = {
        {"thermal runaway", StyreneRunaway, {kMinutes, kSeconds, kHours}, 1e-3},
        {"fast initiator with transfer to monomer", [] { return FastInitiator(true); }, {kMinutes, kSeconds, kHours}, 0},
        {"fast initiator, a dead end", [] { return FastInitiator(false); }, {kMinutes, kSeconds, kHours}, 0},
        {"example run 1", [] { return StyreneBatch(60, 0.05); }, {kMinutes}, 1e-2},
        {"example run 2", [] { return StyreneBatch(70, 0.05); }, {kMinutes}, 1e-2},
        {"example run 3", [] { return StyreneBatch(80, 0.05); }, {kMinutes}, 1e-2},
        {"example run 4", [] { return StyreneBatch(70, 0.10); }, {kMinutes}, 1e-2},
    };
    for (const Row& row : rows) {
        const Points reference = row.step > 0 ? Reference(ModelOf(row.make()), row.step) : IntegratedReference(ModelOf(row.make()), 1e-6, 0.5);
        for (const Unit& u : row.units) ExpectConverged(RunEngine(InUnit(row.make(), u), u.perMinute), reference, std::string(row.name) + " in " + u.name);
    }
}

TEST(ConvergedAnswers, TheRunawayPeaksWhereItsModelDoes)
{
    // The comparison is not one of runs that stay near the jacket: the
    // reference climbs past 440 K within the first 20 minutes, and the
    // engine's peak record is the reference's to 0.5 K.
    const Points reference = Reference(ModelOf(StyreneRunaway()), 1e-3);
    const EngineRun run = RunEngine(StyreneRunaway(), 1);
    auto peak = [](const Points& p) {
        return *std::max_element(p.begin(), p.end(), [](const Point& a, const Point& b) { return a.temperature < b.temperature; });
    };
    EXPECT_GT(peak(reference).temperature, 440);
    EXPECT_LT(peak(reference).t, 20);
    EXPECT_EQ(peak(run.points).t, peak(reference).t);
    EXPECT_NEAR(peak(run.points).temperature, peak(reference).temperature, 0.5);
}

TEST(ConvergedAnswers, ADeadEndRunsToItsEndWithTheChainsItMade)
{
    // The initiator is gone within a minute; its last chains live on, die
    // two at a time and grow while they live, and the run writes every
    // record: the dead polymer's Mw rises from record to record, as the
    // chains that end are ever longer.
    const EngineRun run = RunEngine(FastInitiator(false), 1);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.points.size(), 5u);
    for (std::size_t i = 1; i < run.points.size(); ++i) {
        EXPECT_GT(run.points[i].conversion, 1) << run.points[i].t;
        EXPECT_TRUE(std::isfinite(run.points[i].mw) && run.points[i].mw > 0) << run.points[i].t;
        if (i > 1) { EXPECT_GT(run.points[i].mw, 1.2 * run.points[i - 1].mw) << run.points[i].t; }
    }
}

TEST(ConvergedAnswers, ATubeIsTheSameUnderEveryTimeUnitCode)
{
    // A tube integrates along its length: the time-unit code changes
    // neither its records nor its cost, and it converges like any run.
    const EngineRun minutes = RunEngine(Tube(2), 1);
    ExpectConverged(minutes, Reference(ModelOf(Tube(2)), 1e-2), "tube");
    for (int code : {1, 3}) {
        const EngineRun other = RunEngine(Tube(code), 1);
        EXPECT_EQ(other.status, 0) << code;
        EXPECT_EQ(other.files, minutes.files) << "code " << code;
        EXPECT_EQ(other.stats.steps, minutes.stats.steps) << "code " << code;
        EXPECT_EQ(other.stats.evaluations, minutes.stats.evaluations) << "code " << code;
    }
}

TEST(ConvergedAnswers, EveryUnitWritesTheSameRecords)
{
    // The example's second run, and a case whose interval no unit holds
    // exactly (a tenth of a minute), in seconds, minutes and hours: the
    // same records at the same times, the last at the end, the same final
    // Mn. Hours turn 10 minutes into 1/6 h, which sixty additions leave
    // short of 10 h.
    struct Row {
        const char* name;
        EngineCase c;
        std::size_t records;
    } rows[] = {
        {"example run 2", StyreneBatch(70, 0.05), 61},
        {"a tenth of a minute", HalfLife(600, true, 1, 0.1), 11},
    };
    for (Row& row : rows) {
        const EngineRun minutes = RunEngine(row.c, 1);
        for (const Unit& u : {kSeconds, kMinutes, kHours}) {
            const std::string what = std::string(row.name) + " in " + u.name;
            const EngineRun run = RunEngine(InUnit(row.c, u), u.perMinute);
            ASSERT_EQ(run.status, 0) << what;
            ASSERT_EQ(run.points.size(), row.records) << what;
            const double interval = row.c.timeSettings.at(3), end = row.c.timeSettings.at(2);
            for (std::size_t i = 0; i < run.points.size(); ++i)
                EXPECT_NEAR(run.points[i].t, static_cast<double>(i) * interval, 1e-9 * end) << what;
            EXPECT_NEAR(run.points.back().mn / minutes.points.back().mn, 1, 1e-6) << what;
            EXPECT_NEAR(run.points.back().mw / minutes.points.back().mw, 1, 1e-6) << what;
        }
    }
}

TEST(ConvergedAnswers, DeadEndsKeepTheChainsTheirInitiatorLeft)
{
    // Once the initiator is gone the live chains die as 1 / (ktc t), two at
    // a time, and grow while they live; a quasi-steady count falls with the
    // initiator and loses them. Every record within 1e-2 of the model with
    // its live chains integrated, in every unit. The 1-s initiator's dead
    // polymer: Mw 4.81e5 at 30 min and 9.54e6 at 10 h (4.5e5 and 8.9e6
    // where a primary radical starts a chain without taking a unit of
    // monomer, every radical a chain).
    struct Row {
        const char* name;
        EngineCase c;
        double first, last;  // reference steps [min]
    } rows[] = {
        {"1-s initiator, a dead end, 10 h", [] { EngineCase c = FastInitiator(false); c.times(0, 600, 30); return c; }(), 1e-6, 0.5},
        {"60-s initiator, a dead end, 20 h", HalfLife(60, false, 1200, 60), 1e-5, 0.5},
    };
    for (const Row& row : rows) {
        const Points reference = IntegratedReference(ModelOf(row.c), row.first, row.last);
        if (std::string(row.name).rfind("1-s", 0) == 0) {
            EXPECT_NEAR(reference[1].mw / 4.81e5, 1, 1e-2);
            EXPECT_NEAR(reference.back().mw / 9.54e6, 1, 1e-2);
        }
        for (const Unit& u : {kMinutes, kSeconds, kHours}) {
            const EngineRun run = RunEngine(InUnit(row.c, u), u.perMinute);
            const std::string what = std::string(row.name) + " in " + u.name;
            ASSERT_EQ(run.status, 0) << what;
            ASSERT_EQ(run.points.size(), reference.size()) << what;
            double worst = 0;
            for (std::size_t i = 1; i < reference.size(); ++i) {
                const Point &a = run.points[i], &b = reference[i];
                worst = std::max(worst, Relative(a.mw, b.mw));
                EXPECT_LT(Relative(a.conversion, b.conversion), 1e-2) << what << " at " << b.t << ": conversion " << a.conversion << " against " << b.conversion;
                EXPECT_LT(Relative(a.mn, b.mn), 1e-2) << what << " at " << b.t << ": Mn " << a.mn << " against " << b.mn;
                EXPECT_LT(Relative(a.mw, b.mw), 1e-2) << what << " at " << b.t << ": Mw " << a.mw << " against " << b.mw;
            }
            std::printf("%s: final Mw %.6g against %.6g, worst record %.2g\n", what.c_str(), run.points.back().mw, reference.back().mw, worst);
        }
    }
}
