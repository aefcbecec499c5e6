// A catalyst's live chains are its sites: every chain sits on a site that was
// initiated, and gives it back when it ends. Two-site catalysts on ethylene
// with hydrogen against an integration of the model written out here (no
// engine code), the site balance at every record, and the catalyst a
// continuous reactor is fed divided over the site types like the charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "catalyst_feed.h"
#include "engine_case.h"
#include "model_fixture.h"
#include "reaction_codes.h"
#include "rk4_steps.h"
#include "sites_held.h"
#include "state_layout.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// One monomer (ethylene, 1 mol/L, 28.05 g/mol) and hydrogen as chain transfer
// agent in 1 L, two site types, in seconds. Per site type: formation of
// active sites, initiation of vacant sites, propagation, transfer to monomer
// and to hydrogen (which frees the site), reactivation of freed sites by
// monomer, first-order deactivation of live chains.
struct Catalyst {
    const char* name;
    double hydrogen = 0.01;
    double k1 = 0.1, k2 = 100, kr = 1000;
    double kp[2] = {100, 60}, kh[2] = {4500, 1000};
    double ktrm = 0.01, kde = 1e-3;
    double sites = 5e-6, share[2] = {0.6, 0.4};
    double end = 180, interval = 10;
};

EngineCase Build(const Catalyst& k)
{
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    c.option(2, 2).option(3, 1).count(4, 1).count(8, 2);
    c.amount(1, 1.0).prop(1, 4, 28.05).amount(h2, k.hydrogen).prop(h2, 4, 2.016);
    c.catalyst(1, k.sites / 1e-4).catalyst(5, 1e-4).catalyst(6, k.share[0]).catalyst(7, k.share[1]);
    for (int s = 1; s <= 2; ++s)
        c.rate(kSiteFormation, 1, s, k.k1)
            .rate(kSiteInitiation, 1, s, k.k2)
            .rate(Propagation(1), 1, s, k.kp[s - 1])
            .rate(TransferToMonomer(1), 1, s, k.ktrm)
            .rate(TransferToAgent(1), 1, s, k.kh[s - 1])
            .rate(kReactivationByMonomer, 1, s, k.kr)
            .rate(Deactivation(1), 1, s, k.kde);
    c.times(0, k.end, k.interval);
    return c;
}

// What a record shows.
struct Point {
    double conversion, mn, pdi, live[2];
};

// ---------------------------------------------------------------------------
// The reference: per site type the potential, vacant, freed and deactivated
// sites and the live chains on the others, their count integrated; the chain
// lengths (live moments 1, 2) at their quasi-steady state; fixed fourth-order
// Runge-Kutta steps far below the fastest time scale (reactivation, 1 ms).

enum : int { kC1, kC2, kC3, kLive, kC4, kMu0, kMu1, kMu2, kSiteStates };
enum : int { kM = 2 * kSiteStates, kH, kBuilt, kStates };

void Derivatives(const Catalyst& k, const double* y, double* dy)
{
    std::fill(dy, dy + kStates, 0.0);
    const double M = y[kM], H = y[kH];
    for (int s = 0; s < 2; ++s) {
        const double* x = y + s * kSiteStates;
        double* d = dy + s * kSiteStates;
        const double initiated = k.k2 * M * x[kC2], reactivated = k.kr * M * x[kC3];
        const double l0 = x[kLive], freeing = k.kh[s] * H, ending = freeing + k.ktrm * M + k.kde;
        d[kC1] = -k.k1 * x[kC1];
        d[kC2] = k.k1 * x[kC1] - initiated;
        d[kLive] = initiated + reactivated - (freeing + k.kde) * l0;
        d[kC3] = freeing * l0 - reactivated;
        d[kC4] = k.kde * l0;
        const double started = initiated + reactivated, P = k.kp[s] * M;
        const double l1 = (started + l0 * P) / ending;
        const double l2 = (started + P * (2 * l1 + l0)) / ending;
        d[kMu0] = ending * l0;
        d[kMu1] = ending * l1;
        d[kMu2] = ending * l2;
        dy[kM] -= started + (k.kp[s] + k.ktrm) * M * l0;
        dy[kH] -= freeing * l0;
        dy[kBuilt] += started + P * l0;  // a chain starts with a unit of monomer
    }
}

std::vector<Point> Reference(const Catalyst& k, double h)
{
    std::array<double, kStates> y{};
    for (int s = 0; s < 2; ++s) y[s * kSiteStates + kC1] = k.sites * k.share[s];
    y[kM] = 1.0;
    y[kH] = k.hydrogen;
    auto point = [&] {
        const double mu0 = y[kMu0] + y[kSiteStates + kMu0], mu1 = y[kMu1] + y[kSiteStates + kMu1],
                     mu2 = y[kMu2] + y[kSiteStates + kMu2];
        const double mn = mu0 > 0 ? mu1 / mu0 * 28.05 : 0, mw = mu1 > 0 ? mu2 / mu1 * 28.05 : 0;
        return Point{100 * y[kBuilt], mn, mn > 0 ? mw / mn : 0, {y[kLive], y[kSiteStates + kLive]}};
    };
    std::vector<Point> out{point()};
    const long perRecord = std::lround(k.interval / h);
    for (long r = 1; r <= std::lround(k.end / k.interval); ++r) {
        Rk4Steps(y, h, perRecord, [&k](const double* x, double* dx) { Derivatives(k, x, dx); });
        out.push_back(point());
    }
    return out;
}

// Runs the case and checks at every record that the sites of each type in
// all their states, chains included, are those charged (`fed`: per litre of
// a tank that holds its feed), and that no more chains live than sites were
// initiated (formed and not deactivated or poisoned). The balance holds to
// 1e-4: a state that decays to zero is clipped where a step leaves it a
// little below, which adds a few round-offs of sites a step; a term of the
// balance lost or counted twice moves it by a whole share.
std::vector<Point> RunChecked(EngineCase c, const double charged[2], const char* name, const ostrelle::RunSettings& settings = {})
{
    TempFolder dir;
    std::vector<Point> out;
    c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        Point p{m.PropTable(25, 1), m.PropTable(4, 1), m.PropTable(7, 1), {}};
        for (int s = 1; s <= 2; ++s) {
            const double live = y(m.SiteBase(s) + ostrelle::site::kLiveMoments);
            const int cat = m.JCAT + (s - 1) * m.NSB;
            EXPECT_NEAR(SitesHeld(m, y, s), charged[s - 1], 1e-4 * charged[s - 1]) << name << ", site " << s << ", t " << t;
            const double initiated = SitesHeld(m, y, s) - y(cat + ostrelle::site::kPotentialSites) -
                                     y(cat + ostrelle::site::kVacantSites) - y(cat + ostrelle::site::kDeactivatedSites);
            EXPECT_LE(live, initiated * (1 + 1e-6)) << name << ", site " << s << ", t " << t;
            p.live[s - 1] = live;
        }
        out.push_back(p);
    }, settings);
    EXPECT_EQ(c.runStatus, 0) << name;
    return out;
}

double Relative(double a, double b) { return b == 0 ? std::abs(a) : std::abs(a / b - 1); }

const ostrelle::RunSettings kTight{1e-6, 0};

}  // namespace

TEST(CatalystSites, LiveChainsAreSitesAndFollowTheReference)
{
    Catalyst fast;
    fast.name = "fast reactivation, hydrogen";
    Catalyst dry = fast;
    dry.name = "no hydrogen";
    dry.hydrogen = 0;
    Catalyst once = fast;
    once.name = "no reactivation";
    once.kr = 0;
    // Reactivation slow against transfer: the live chains are a small share
    // of the sites.
    Catalyst slow = fast;
    slow.name = "slow reactivation";
    slow.kr = 0.05, slow.k2 = 10;

    struct Row {
        const Catalyst& k;
        double conversion;  // at the end, from the reference [%]: not a run of zeros
    } rows[] = {{fast, 3}, {dry, 3}, {once, 1e-5}, {slow, 1e-3}};
    for (const Row& row : rows) {
        const Catalyst& k = row.k;
        const std::vector<Point> reference = Reference(k, 5e-4);
        ASSERT_GT(reference.back().conversion, row.conversion) << k.name;
        const double charged[2] = {k.sites * k.share[0], k.sites * k.share[1]};
        // The model against the reference, with an integration error well
        // below the comparison's.
        const std::vector<Point> run = RunChecked(Build(k), charged, k.name, kTight);
        ASSERT_EQ(run.size(), reference.size()) << k.name;
        // Live chains are compared down to a millionth of the sites: below,
        // their count is under the integrator's error floor.
        const double floor = 1e-6 * k.sites;
        double worst[4] = {};
        for (std::size_t r = 1; r < run.size(); ++r) {
            worst[0] = std::max(worst[0], Relative(run[r].conversion, reference[r].conversion));
            for (int s = 0; s < 2; ++s)
                worst[1] = std::max(worst[1], std::abs(run[r].live[s] - reference[r].live[s]) / std::max(reference[r].live[s], floor));
            if (k.hydrogen == 0) continue;  // no dead polymer to speak of
            worst[2] = std::max(worst[2], Relative(run[r].mn, reference[r].mn));
            worst[3] = std::max(worst[3], Relative(run[r].pdi, reference[r].pdi));
        }
        const char* what[4] = {"conversion", "live chains", "Mn", "Mw/Mn"};
        for (int q = 0; q < 4; ++q) EXPECT_LT(worst[q], 1e-3) << k.name << ": " << what[q];
    }
    // Without hydrogen nothing frees a site: every initiated site carries a
    // chain until it is deactivated. The sites form at 0.1/s, so they carry
    // chains for the last 170 s on average.
    const std::vector<Point> dryRun = Reference(dry, 5e-4);
    EXPECT_NEAR(dryRun.back().live[0] + dryRun.back().live[1], dry.sites * std::exp(-dry.kde * 170), 0.01 * dry.sites);
}

TEST(CatalystSites, ChainsEndedEveryWayGiveTheirSitesBackOrTakeThemAlong)
{
    // Termination frees both sites, spontaneous transfer frees one, live
    // chains deactivated or poisoned take theirs; sites are also lost while
    // vacant or freed. The sites in all their states stay those charged.
    Catalyst k;
    k.name = "every way a chain ends";
    EngineCase c = Build(k);
    const int x = EngineCase::Slot(6, 1);
    c.count(6, 1).amount(x, 1e-6);
    for (int s = 1; s <= 2; ++s)
        c.rate(Disproportionation(1), 1, s, 1e6)
            .rate(Combination(1), 1, s, 2e6)
            .rate(kSpontaneousTransfer, 1, s, 0.5)
            .rate(ImpurityToPolymer(1), 1, s, 100)
            .rate(kImpurityToVacant, 1, s, 50)
            .rate(kImpurityToFreed, 1, s, 50)
            .rate(kDeactivationVacant, 1, s, 1e-2)
            .rate(kDeactivationFreed, 1, s, 1e-2);
    const double charged[2] = {k.sites * k.share[0], k.sites * k.share[1]};
    const std::vector<Point> run = RunChecked(c, charged, k.name);
    ASSERT_FALSE(run.empty());
    EXPECT_GT(run.back().conversion, 0.1);
}

namespace {

// A stirred tank of 1 L, residence time 1 h (in minutes), full of its feed
// at the start: monomer, hydrogen and catalyst fed as charged.
EngineCase Tank(int siteTypes, double share1)
{
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    const double sites = 5e-6;
    c.option(2, 2).count(4, 1).count(8, siteTypes);
    c.amount(1, 1.0).prop(1, 4, 28.05).amount(h2, 0.01).prop(h2, 4, 2.016);
    c.catalyst(1, sites / 1e-4).catalyst(5, 1e-4).catalyst(6, share1).catalyst(7, 1 - share1);
    const double kp[2] = {6e3, 6e3}, kh[2] = {3e4, 600};  // per minute: site type 2 makes longer chains
    for (int s = 1; s <= siteTypes; ++s)
        c.rate(kSiteFormation, 1, s, 6.0)
            .rate(kSiteInitiation, 1, s, 60)
            .rate(Propagation(1), 1, s, kp[s - 1])
            .rate(TransferToAgent(1), 1, s, kh[s - 1])
            .rate(kReactivationByMonomer, 1, s, 60)
            .rate(Deactivation(1), 1, s, 0.06);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 1e6)
        .step(1, step::kInflow, 1.0 / 60).step(1, step::kOutflow, 1.0 / 60);
    c.step(1, 1, 1.0).step(1, h2, 0.01).step(1, step::kCatalystFeed, sites);
    c.times(0, 300, 30);
    return c;
}

}  // namespace

TEST(CatalystSites, ATankIsFedEverySiteTypeInTheShareOfTheCharge)
{
    // The feed holds what the tank holds: each site type keeps its share of
    // the sites at every record, and the product is that of both.
    TempFolder dir;
    EngineCase c = Tank(2, 0.6);
    double pdi = 0;
    c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        EXPECT_NEAR(SitesHeld(m, y, 1), 0.6 * 5e-6, 1e-6 * 5e-6) << t;
        EXPECT_NEAR(SitesHeld(m, y, 2), 0.4 * 5e-6, 1e-6 * 5e-6) << t;
        pdi = m.PropTable(7, 1);
    });
    ASSERT_EQ(c.runStatus, 0);
    EXPECT_GT(pdi, 2.5);  // two Flory distributions of different length

    // One site type takes the whole feed, whatever the share it is given:
    // the same records to the last bit.
    Records records[2];
    for (int k = 0; k < 2; ++k) {
        TempFolder each;
        EngineCase one = Tank(1, 1.0);
        if (k == 1) one.catalyst(5, 2e-4).catalyst(6, 0.5);  // the same charge
        ASSERT_EQ(one.run(), 0);
        records[k] = ReadRecords(3, 1 + 13);
    }
    EXPECT_EQ(records[0], records[1]);
}

TEST(CatalystSites, TheFeedSplitsByTheSharesOfTheChargeOrGoesWholeToTheFirstType)
{
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        int types;
        double share1, share2;
        double into1, into2;
    } rows[] = {
        {2, 0.6, 0.4, 0.6, 0.4},
        {2, 0.2, 0.2, 0.5, 0.5},   // shares below one in all: each over their sum
        {2, 0.0, 1.0, 0.0, 1.0},   // a share of 0 takes none of it
        {2, 1.0, 0.0, 1.0, 0.0},
        {2, 0.0, 0.0, 1.0, 0.0},   // no share above 0: no split
        {2, -0.5, 1.5, 1.0, 0.0},  // a negative share: no split, though the sum is 1
        {2, nan, 1.0, 1.0, 0.0},
        {2, inf, 1.0, 1.0, 0.0},
        {2, 1e308, 1e308, 1.0, 0.0},  // shares whose sum is not finite
        {1, 0.3, 0.7, 1.0, 0.0},      // one site type takes it all
    };
    for (const auto& r : rows) {
        ostrelle::ModelFixture f({1, 0, 0, 0, 0, 0, 0, r.types}, true);
        f.m.CAT(quarvel::catalyst::SiteShare(1)) = r.share1;
        f.m.CAT(quarvel::catalyst::SiteShare(2)) = r.share2;
        const std::string row = std::to_string(r.share1) + ", " + std::to_string(r.share2);
        EXPECT_DOUBLE_EQ(ostrelle::CatalystFeedShare(f.m, 1), r.into1) << row;
        if (r.types > 1) { EXPECT_DOUBLE_EQ(ostrelle::CatalystFeedShare(f.m, 2), r.into2) << row; }
    }
}
