// Error control that holds for every state: a case gives the same results in
// seconds, minutes and hours, states of very different sizes are each held to
// their own scale, and a solution that leaves what the model allows is not
// reported as a success.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_case.h"
#include "model_fixture.h"
#include "site_inventory.h"
#include "reaction_codes.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// Lines of a record: DATA2 (production at 1), DATA3 (T, then per site type a
// block of 13 states: moments, polymer mass, catalyst sites C1..C4 at 10..13)
// and DATA5 (Mn at 4, Mw / Mn at 7; per-site extras with several site types).
constexpr int kLines2 = 12, kSiteBlock = 13, kLines5 = 14, kSiteExtras5 = 8;
constexpr int kProduction = 1, kMn = 4, kPdi = 7, kLive0 = 5, kSite1 = 10;

struct Results {
    double status = -1;
    Records d2, d3, d5;
};

Results RunCase(EngineCase c, const ostrelle::RunSettings& settings = {}, int sites = 1)
{
    TempFolder dir;
    Results r;
    c.runStatus = 0;
    c.runObserved({}, settings);
    r.status = c.runStatus;
    r.d2 = ReadRecords(2, kLines2);
    r.d3 = ReadRecords(3, 1 + sites * kSiteBlock);
    r.d5 = ReadRecords(5, kLines5 + (sites > 1 ? sites * kSiteExtras5 : 0));
    return r;
}

// Catalyst sites on propylene with hydrogen as transfer agent, no
// termination: sites form (0.01/s), are initiated (k M = 0.05/s), transfer to
// monomer, hydrogen and spontaneously, are reactivated by monomer (0.05/s)
// and deactivated, for 4 hours with a record every 15 minutes. The site
// states are 1e-5 mol/L; their fast modes (about 180 per hour) are what a
// large step in minutes or hours must not lose. `unit` is the time unit in
// seconds: every rate constant is per unit, the times in units.
EngineCase CatalystCase(double unit)
{
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    c.option(2, 2).count(4, 1).count(8, 1);
    c.amount(1, 5.0).prop(1, 4, 42.08).amount(h2, 0.01).prop(h2, 4, 2.016);
    c.catalyst(1, 0.1).catalyst(5, 1e-4).catalyst(6, 1.0);
    struct {
        int code, j;
        double perSecond;
    } rates[] = {
        {kSiteFormation, 1, 0.01},
        {kSiteInitiation, 1, 0.01},
        {Propagation(1), 1, 1.0},
        {TransferToMonomer(1), 1, 1e-3},
        {TransferToAgent(1), 1, 0.1},  // hydrogen
        {kSpontaneousTransfer, 1, 1e-3},
        {kReactivationByMonomer, 1, 0.01},
        {Deactivation(1), 1, 1e-4},             // live chains
        {kDeactivationFreed, 1, 1e-5},  // freed sites
        {kDeactivationVacant, 1, 1e-5},     // vacant sites
    };
    for (const auto& r : rates) c.rate(r.code, r.j, 1, r.perSecond * unit);
    c.times(0, 4 * 3600 / unit, 900 / unit);
    return c;
}

double Relative(double a, double b) { return a == b ? 0 : std::abs(a - b) / std::max(std::abs(a), std::abs(b)); }

// Largest relative difference of production, Mn and Mw/Mn over the records.
double Worst(const Results& a, const Results& b)
{
    EXPECT_EQ(a.d2.size(), b.d2.size());
    double worst = 0;
    for (std::size_t i = 0; i < std::min(a.d2.size(), b.d2.size()); ++i) {
        worst = std::max(worst, Relative(a.d2[i][kProduction], b.d2[i][kProduction]));
        worst = std::max(worst, Relative(a.d5[i][kMn], b.d5[i][kMn]));
        worst = std::max(worst, Relative(a.d5[i][kPdi], b.d5[i][kPdi]));
    }
    return worst;
}

const ostrelle::RunSettings kFineSteps{1e-9, 1.0};

}  // namespace

TEST(ErrorControl, CatalystCaseIsTheSameInSecondsMinutesAndHours)
{
    const Results reference = RunCase(CatalystCase(1), kFineSteps);
    ASSERT_EQ(reference.status, 0);
    ASSERT_EQ(reference.d2.size(), 17u);
    // Something is made: the comparison is not one of zeros.
    EXPECT_GT(reference.d2.back()[kProduction], 0.01);
    EXPECT_GT(reference.d5.back()[kMn], 1000);

    const double charged = 0.1 * 1e-4;
    std::vector<Results> units;
    for (double unit : {1.0, 60.0, 3600.0}) {
        units.push_back(RunCase(CatalystCase(unit)));
        const Results& r = units.back();
        ASSERT_EQ(r.status, 0) << unit;
        EXPECT_LT(Worst(r, reference), 1e-4) << "unit " << unit << " s";
        // The sites in all their states, those carrying a live chain (moment
        // 0 at 5) included, are the charge: none is made, none is lost.
        for (const auto& rec : r.d3) {
            double sites = rec[kLive0];
            for (int i = 0; i < 4; ++i) sites += rec[kSite1 + i];
            EXPECT_NEAR(sites, charged, 1e-6 * charged) << "unit " << unit << " s, t " << rec[0];
        }
    }
    EXPECT_LT(Worst(units[1], units[0]), 1e-4) << "minutes against seconds";
    EXPECT_LT(Worst(units[2], units[0]), 1e-4) << "hours against seconds";
}

// Two site types on ethylene with hydrogen, a fast one (its sites form at
// 0.05/s and are initiated at 0.2/s) and a slow one, each with deactivation,
// for 2 hours with a record every 30 minutes; `unit` as for CatalystCase.
EngineCase TwoSiteCase(double unit)
{
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    c.option(2, 2).count(4, 1).count(8, 2).amount(1, 1.0).prop(1, 4, 28.05).amount(h2, 0.01);
    c.catalyst(1, 0.1).catalyst(5, 1e-4).catalyst(6, 0.6).catalyst(7, 0.4);
    const double k1[2] = {0.05, 0.002}, k2[2] = {0.2, 0.01}, kp[2] = {2.0, 0.5}, ktr[2] = {0.5, 0.01}, k43[2] = {1e-3, 1e-4};
    for (int s = 1; s <= 2; ++s)
        c.rate(kSiteFormation, 1, s, k1[s - 1] * unit).rate(kSiteInitiation, 1, s, k2[s - 1] * unit)
            .rate(Propagation(1), 1, s, kp[s - 1] * unit)
            .rate(TransferToAgent(1), 1, s, ktr[s - 1] * unit).rate(Deactivation(1), 1, s, k43[s - 1] * unit)
                .rate(kReactivationByMonomer, 1, s, k2[s - 1] * unit)
            .rate(kDeactivationVacant, 1, s, 1e-4 * unit);
    c.times(0, 2 * 3600 / unit, 1800 / unit);
    return c;
}

TEST(ErrorControl, CasesUnstableUnderAnAbsoluteToleranceAreComputedRightOrFail)
{
    // Site states of 1e-5 mol/L held to an absolute 0.01 would take steps of
    // up to 2 hours across modes of hundreds per hour: the sites oscillate,
    // their clipping makes new ones and production comes out 30 % high. Held
    // to their own scale they are either computed right or the run fails.
    struct Case {
        const char* name;
        EngineCase (*make)();
        int sites;
    };
    for (const Case& k : {Case{"catalyst sites in hours", [] { return CatalystCase(3600); }, 1},
                          Case{"two site types in hours", [] { return TwoSiteCase(3600); }, 2},
                          Case{"two site types in minutes", [] { return TwoSiteCase(60); }, 2}}) {
        const Results reference = RunCase(k.make(), kFineSteps, k.sites);
        ASSERT_EQ(reference.status, 0) << k.name;
        const Results r = RunCase(k.make(), {}, k.sites);
        if (r.status == ostrelle::kStatusIntegratorFailure) continue;
        ASSERT_EQ(r.status, 0) << k.name;
        EXPECT_LT(Worst(r, reference), 1e-4) << k.name;
    }
}

TEST(ErrorControl, SitesBeyondTheChargeEndTheRunAsAFailure)
{
    // A negative constant for the conversion of an initiator at vacant
    // sites would take back sites it deactivated, of which there are none:
    // it is refused before the run, with the constant named.
    {
        TempFolder dir;
        EngineCase c = CatalystCase(1);
        const int ini = EngineCase::Slot(3, 1);
        c.count(3, 1).amount(ini, 0.1).rate(InitiatorConversion(1), 1, 1, -0.5);
        EXPECT_EQ(c.run(), ostrelle::kStatusOutOfRange);
        const std::string log = ReadText("MWD.LOG");
        EXPECT_EQ(log.rfind(" Input Value out of Range: Rate Constant 85 ", 0), 0u) << log;
        EXPECT_FALSE(FileExists("DATA2.MWD"));
    }
    // Every flow of the model keeps the sites; the monitor of every accepted
    // step names a solution that holds more than were charged and fed, beyond
    // the tolerance, by site type.
    ostrelle::ModelFixture f({1, 0, 0, 0, 0, 0, 0, 1}, true);
    const int cat = f.m.JCAT;
    f.Y(f.m.JTEMP + ostrelle::kReactionVolume) = 2.0;
    f.Y(cat + 1) = 1e-5;
    const ostrelle::SiteInventory inventory(f.m, f.y());
    f.Y(cat + 1) = 0.5e-5;
    f.Y(cat + 2) = 0.504e-5;  // within the tolerance
    f.Y(f.m.SiteBase(1) + 5) = 0;
    EXPECT_EQ(inventory.Check(1.0, f.data.data()), "");
    f.Y(f.m.SiteBase(1) + 5) = 0.2e-5;  // live chains are sites too
    const std::string why = inventory.Check(1.0, f.data.data());
    EXPECT_EQ(why.rfind("the sites of site type 1", 0), 0u) << why;
    EXPECT_NE(why.find("exceed those charged and fed"), std::string::npos) << why;
}

TEST(SiteInventory, CountsEveryStateAgainstTheChargeAndTheFeed)
{
    using ostrelle::SiteInventory;
    ostrelle::ModelFixture f({1, 0, 0, 0, 0, 1, 0, 2}, true);  // one impurity: poisoned sites too
    const int cat1 = f.m.JCAT, cat2 = f.m.JCAT + f.m.NSB, poisoned1 = f.m.JIMP + 1;
    f.Y(f.m.JTEMP + ostrelle::kReactionVolume) = 2.0;  // litres
    f.Y(cat1 + 1) = 1e-4;
    f.Y(cat2 + 1) = 3e-4;
    f.m.STEPP(step::kCountRow, step::kCountColumn) = 1;  // catalyst fed to site type 1 from t = 10 to 20
    f.m.STEPP(1, step::kCatalystFeed) = 1e-3;
    f.m.STEPP(1, step::kInflow) = 0.01;
    f.m.STEPP(1, step::kStart) = 10;
    f.m.STEPP(1, step::kEnd) = 20;
    const SiteInventory inventory(f.m, f.y());
    EXPECT_EQ(inventory.Check(0, f.data.data()), "");

    // Moved between states: fine; more in all of them: not.
    f.Y(cat1 + 1) = 0.2e-4;
    f.Y(cat1 + 2) = 0.3e-4;
    f.Y(cat1 + 4) = 0.2e-4;
    f.Y(poisoned1) = 0.3e-4;
    EXPECT_EQ(inventory.Check(0, f.data.data()), "");
    f.Y(poisoned1) = 0.32e-4;
    EXPECT_NE(inventory.Check(0, f.data.data()).find("site type 1"), std::string::npos);
    // The feed accounts for 1e-5 mol per time unit from t = 10.
    EXPECT_EQ(inventory.Check(12, f.data.data()), "");
    f.Y(cat2 + 3) = 3.1e-4;
    EXPECT_NE(inventory.Check(12, f.data.data()).find("site type 2"), std::string::npos);

    // Chains started without a site (an initiator) free sites no charge
    // accounts for: nothing to check then.
    ostrelle::ModelFixture g({1, 0, 1, 0, 0, 0, 0, 1}, true);
    g.Y(g.m.JTEMP + ostrelle::kReactionVolume) = 1.0;
    g.Y(g.m.JCAT + 1) = 1e-4;
    g.m.AKC(kInitiatorDecomposition, 1, 1, kFactor) = 1e-3;
    const SiteInventory unchecked(g.m, g.y());
    g.Y(g.m.JCAT + 3) = 1.0;
    EXPECT_EQ(unchecked.Check(0, g.data.data()), "");
}

TEST(ErrorControl, AConcentrationDrivenBelowZeroEndsTheRunAsAFailure)
{
    // A reactor step feeding a negative solvent concentration drives the
    // solvent below zero: the run fails where it reaches zero, instead of
    // going on with the solvent clipped.
    TempFolder dir;
    const int sol = EngineCase::Slot(2, 1);
    EngineCase c;
    c.count(2, 1).amount(sol, 0.5).prop(sol, 4, 50.0);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.1).step(1, step::kOutflow, 0.1).step(1, sol, -1.0);
    c.times(0, 20, 1);
    EXPECT_EQ(c.run(), ostrelle::kStatusIntegratorFailure);
    const std::string log = ReadText("MWD.LOG");
    EXPECT_NE(log.find("Integrator failure: "), std::string::npos) << log;
    EXPECT_NE(log.find("Y(2) is 0 and its derivative -0.1 drives it below zero at T = 4.05"), std::string::npos)
        << log;
    // S = -1 + 1.5 exp(-0.1 t) reaches zero at t = 10 ln 1.5 = 4.05: the
    // records up to 4 are written, with the solvent above zero.
    const Records d1 = ReadRecords(1, 4);
    ASSERT_EQ(d1.size(), 5u);
    for (const auto& r : d1) EXPECT_NEAR(r[3], -1 + 1.5 * std::exp(-0.1 * r[0]), 1e-6) << r[0];
}

TEST(SiteInventory, TheLimitIsTheChargePlusTheShareOfTheFeedSinceTheStart)
{
    // Two site types charged 2e-4 and 6e-4 mol in 2 L; catalyst fed at
    // 1e-5 mol per time unit from t = 10 to 20 and at 2e-5 from 25 to 35,
    // split 1 : 3, each step counted from the later of its own start and the
    // run's start at 12. Just below the limit (with its 1 % tolerance) a site
    // type passes, just above it does not, at every time.
    ostrelle::ModelFixture f({1, 0, 0, 0, 0, 0, 0, 2}, true);
    const int cat[3] = {0, f.m.CatalystBase(1), f.m.CatalystBase(2)};
    f.Y(f.m.JTEMP + ostrelle::kReactionVolume) = 2.0;
    f.Y(cat[1] + 1) = 1e-4;
    f.Y(cat[2] + 1) = 3e-4;
    f.m.CAT(quarvel::catalyst::SiteShare(1)) = 0.25;
    f.m.CAT(quarvel::catalyst::SiteShare(2)) = 0.75;
    f.m.TINIC = 12;
    f.m.STEPP(step::kCountRow, step::kCountColumn) = 2;
    f.m.STEPP(1, step::kCatalystFeed) = 1e-3;
    f.m.STEPP(1, step::kInflow) = 0.01;
    f.m.STEPP(1, step::kStart) = 10;
    f.m.STEPP(1, step::kEnd) = 20;
    f.m.STEPP(2, step::kCatalystFeed) = 4e-3;
    f.m.STEPP(2, step::kInflow) = 0.005;
    f.m.STEPP(2, step::kStart) = 25;
    f.m.STEPP(2, step::kEnd) = 35;
    const ostrelle::SiteInventory inventory(f.m, f.y());
    const struct {
        double t, fed;  // mol fed up to t
    } rows[] = {{5, 0}, {12, 0}, {15, 3e-5}, {20, 8e-5}, {25, 8e-5}, {30, 1.8e-4}, {35, 2.8e-4}, {40, 2.8e-4}};
    const double charged[3] = {0, 2e-4, 6e-4}, share[3] = {0, 0.25, 0.75};
    for (const auto& r : rows)
        for (int s = 1; s <= 2; ++s)
            for (const double by : {1 - 1e-6, 1 + 1e-6}) {
                const double limit = (charged[s] + share[s] * r.fed) * 1.01;
                // All of type s vacant (the other type as charged).
                std::vector<double> y = f.data;
                ostrelle::StateVector v(y.data(), static_cast<int>(y.size()));
                v(cat[s] + 1) = 0;
                v(cat[s] + 2) = limit * by / 2.0;
                const std::string why = inventory.Check(r.t, y.data());
                if (by < 1)
                    EXPECT_EQ(why, "") << "t " << r.t << " type " << s;
                else
                    EXPECT_EQ(why.rfind("the sites of site type " + std::to_string(s), 0), 0u)
                        << "t " << r.t << " type " << s << ": " << why;
            }
}
