// The fast site exchanges held at their balance, each against the slow
// solution of its own pair of balances integrated here from far back (RK4 in
// small steps), and the rule that decides where a pool is held.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model_fixture.h"
#include "reaction_codes.h"
#include "site_exchange.h"
#include "state_scales.h"

namespace ostrelle {
namespace {

using namespace quarvel::reaction;

// x(0) of x' = f(t, x) from x(t0), in n RK4 steps.
std::vector<double> Integrated(const std::function<std::vector<double>(double, const std::vector<double>&)>& f,
                               std::vector<double> x, double t0, int n)
{
    const double h = -t0 / n;
    auto plus = [](const std::vector<double>& a, const std::vector<double>& b, double c) {
        std::vector<double> r = a;
        for (std::size_t i = 0; i < r.size(); ++i) r[i] += c * b[i];
        return r;
    };
    double t = t0;
    for (int i = 0; i < n; ++i, t = t0 + i * h) {
        const auto k1 = f(t, x), k2 = f(t + h / 2, plus(x, k1, h / 2)), k3 = f(t + h / 2, plus(x, k2, h / 2)),
                   k4 = f(t + h, plus(x, k3, h));
        for (std::size_t j = 0; j < x.size(); ++j) x[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
    }
    return x;
}

// A model inside a run of largest step 100, well past its start.
void InsideARun(EngineModel& m)
{
    m.insideRun = true;
    m.largestStep = 100;
    m.TINIC = 0;
    m.evaluationTime = 1000;
}

TEST(SiteExchange, APoolIsHeldWhereItRelaxesFastEnoughAndItsBalanceIsCloseEnough)
{
    struct Row {
        const char* name;
        bool inside;
        double largestStep, time, rate, error;
        bool held;
    } rows[] = {
        {"fast, settled, exact", true, 100, 1000, 3, 0, true},
        {"at the error bound", true, 100, 1000, 3, kHeldError, true},
        {"past the error bound", true, 100, 1000, 3, 1.01 * kHeldError, false},
        {"an error that is not a number", true, 100, 1000, 3, std::nan(""), false},
        {"outside a run", false, 100, 1000, 3, 0, false},
        {"below the relaxations within a largest step", true, 100, 1000, 2.99, 0, false},
        {"just after the start of the run", true, 100, 3, 3, 0, false},
        {"past the hand-over", true, 100, 3.34, 3, 0, true},
        {"no rate", true, 100, 1000, 0, 0, false},
    };
    for (const Row& r : rows) {
        EngineModel m;
        m.insideRun = r.inside;
        m.largestStep = r.largestStep;
        m.TINIC = 0;
        m.evaluationTime = r.time;
        EXPECT_EQ(HeldAtBalance(m, r.rate, r.error), r.held) << r.name;
    }
}

TEST(SiteExchange, HeldVacantSitesLagTheirBalanceAsTheMonomerAndImpuritiesAreUsedUp)
{
    // Potential sites form at k1 and the vacant ones are used at
    // D(t) = deactivation + ki M(t) + kx X(t); the monomer and the impurity
    // fall linearly, each taking half of D's change.
    const double k1 = 0.1, kd = 1, ki = 4, kx = 50, M = 2, X = 0.02;
    const double dM = -0.125, dX = -0.005;  // D' = -0.5 - 0.25
    struct Row {
        const char* name;
        double dM, dX;
    } rows[] = {{"monomer and impurity used up", dM, dX}, {"the impurity alone", 0, dX}, {"steady species", 0, 0}};
    for (const Row& r : rows) {
        ModelFixture f({1, 0, 0, 0, 0, 1, 0, 1}, true);
        InsideARun(f.m);
        const int cat = f.m.CatalystBase(1), c1 = cat + site::kPotentialSites, c2 = cat + site::kVacantSites;
        const int monomer = f.m.CLASSOFF(1) + 1, impurity = f.m.CLASSOFF(6) + 1;
        f.Y(f.m.JTEMP + kReactorTemperature) = 350;
        f.Y(monomer) = M;
        f.Y(impurity) = X;
        f.Y(c1) = 3e-6;
        f.Y(c2) = 1e-6;
        f.m.SPECIESRATE(monomer) = r.dM;
        f.m.SPECIESRATE(impurity) = r.dX;
        f.m.AKC(kSiteFormation, 1, 1, kFactor) = k1;
        f.m.AKC(kDeactivationVacant, 1, 1, kFactor) = kd;
        f.m.AKC(kSiteInitiation, 1, 1, kFactor) = ki;
        f.m.AKC(kImpurityToVacant, 1, 1, kFactor) = kx;
        BalanceVacantSites(f.m, f.y());
        ASSERT_TRUE(f.m.POOLS[1].vacant) << r.name;
        const double B = f.Y(c1) + f.Y(c2);
        EXPECT_NEAR(B, 4e-6, 1e-21) << r.name;
        // C1' = -k1 C1, C2' = k1 C1 - D(t) C2 from 60 relaxations back,
        // started on the balance of that time.
        auto D = [&](double t) { return kd + ki * (M + r.dM * t) + kx * (X + r.dX * t); };
        const double t0 = -6;
        const std::vector<double> start{1, k1 / (D(t0) - k1)};
        const std::vector<double> x = Integrated(
            [&](double t, const std::vector<double>& v) {
                return std::vector<double>{-k1 * v[0], k1 * v[0] - D(t) * v[1]};
            },
            start, t0, 60000);
        const double want = x[1] / (x[0] + x[1]);
        // The lag is 0.7 % of the share; its error the next order.
        EXPECT_NEAR(f.Y(c2) / B, want, 2e-4 * want) << r.name << ": share " << f.Y(c2) / B << " against " << want;
    }
}

TEST(SiteExchange, HeldLiveChainsFollowTheSlowSolutionOfChainsAndFreedSites)
{
    // Chains start at S(t) = S0 + S' t, free their sites by transfer (f)
    // and by termination (W λ0²: two chains end, their sites are freed),
    // are lost with their sites (chain losses); freed sites restart chains
    // (r) or are lost (freed losses).
    struct Row {
        const char* name;
        double S0, dS, r, freeing, W, chainLoss, freedLoss;
    } rows[] = {
        {"transfer and termination alike", 10, -2, 10, 5, 100, 2, 1},
        {"transfer alone", 10, -2, 10, 5, 0, 5, 1},
        {"rising starts, termination the most", 10, 2, 20, 5, 300, 3, 0.5},
        {"little transfer", 10, -2, 10, 1, 300, 2, 1},
    };
    for (const Row& r : rows) {
        auto S = [&](double t) { return r.S0 + r.dS * t; };
        auto rates = [&](double t, const std::vector<double>& v) {
            const double l = v[0], c = v[1];
            return std::vector<double>{S(t) - r.freeing * l - r.W * l * l - r.chainLoss * l + r.r * c,
                                       r.freeing * l + r.W * l * l - (r.r + r.freedLoss) * c};
        };
        // From no chains and no freed sites 5 time units back: the pair
        // relaxes at 18 to 570 per time unit.
        const std::vector<double> x = Integrated(rates, {0, 0}, -5, 50000);
        EngineModel m;
        InsideARun(m);
        const ChainExchange e{x[0] + x[1], r.S0, r.dS, r.r, r.freeing, r.W, r.chainLoss, r.freedLoss, 0};
        const double held = BalancedLiveChains(m, e);
        ASSERT_GE(held, 0) << r.name;
        // The lag behind the chains started is 2e-5 to 3e-3 of the chains,
        // the balance right to 4e-7 of them.
        EXPECT_NEAR(held, x[0], 4e-6 * x[0]) << r.name << ": " << held << " against " << x[0];
    }
}

TEST(SiteExchange, LiveChainsAreNotHeldWhereTheyRelaxTooSlowlyOrNoSitesAreLeft)
{
    EngineModel m;
    InsideARun(m);
    // The pair relaxes at about r + f: within the largest step 100 only 2.5 times.
    EXPECT_LT(BalancedLiveChains(m, ChainExchange{1e-3, 1e-6, 0, 0.02, 0.005, 0, 0, 0, 0}), 0);
    EXPECT_LT(BalancedLiveChains(m, ChainExchange{0, 1e-6, 0, 200, 50, 1e3, 0, 0, 0}), 0);
    // The species the rates depend on move too fast against the pair; held
    // where they are steady.
    EXPECT_LT(BalancedLiveChains(m, ChainExchange{1.2e-2, 1.0, 0, 200, 50, 1e3, 0, 0, 1}), 0);
    EXPECT_GT(BalancedLiveChains(m, ChainExchange{1.2e-2, 1.0, 0, 200, 50, 1e3, 0, 0, 0}), 0);
}

TEST(SiteExchange, HeldPairsMoveAsOneSharedAsTheyAreHeld)
{
    ModelFixture f({1, 0, 0, 0, 0, 0, 0, 1}, true);
    const int cat = f.m.CatalystBase(1), live = f.m.SiteBase(1) + site::kLiveMoments;
    f.Y(cat + site::kPotentialSites) = 3;
    f.Y(cat + site::kVacantSites) = 1;
    f.Y(live) = 2;
    f.Y(cat + site::kFreedSites) = 6;
    std::vector<double> rates(f.data.size(), 0.0);
    StateVector yp(rates.data(), static_cast<int>(rates.size()));
    yp(cat + site::kPotentialSites) = -5;
    yp(cat + site::kVacantSites) = 1;
    yp(live) = 7;
    yp(cat + site::kFreedSites) = 1;
    f.m.POOLS[1].vacant = f.m.POOLS[1].freed = true;
    MoveHeldPairs(f.m, 1, f.y(), yp);
    EXPECT_DOUBLE_EQ(yp(cat + site::kPotentialSites), -3);
    EXPECT_DOUBLE_EQ(yp(cat + site::kVacantSites), -1);
    EXPECT_DOUBLE_EQ(yp(live), 2);
    EXPECT_DOUBLE_EQ(yp(cat + site::kFreedSites), 6);
}

TEST(StateScales, TheCatalystStatesScaleWithTheCatalystChargedOrFed)
{
    struct Row {
        const char* name;
        double charged, fed, scale;
    } rows[] = {
        {"charged only", 4e-7, 0, 4e-7},
        {"fed only, none charged", 0, 5e-7, 5e-7},
        {"fed more than charged", 2e-7, 5e-7, 5e-7},
        {"charged more than fed", 8e-7, 5e-7, 8e-7},
        {"neither", 0, 0, 1},
    };
    for (const Row& r : rows) {
        ModelFixture f({1, 0, 0, 0, 0, 0, 0, 1}, true);
        f.m.CAT(catalyst::kQuantity) = r.charged;
        f.m.CAT(catalyst::kActiveSites) = 1;
        f.m.CAT(catalyst::SiteShare(1)) = 1;
        f.m.STEPP(step::kCountRow, step::kCountColumn) = 1;
        f.m.STEPP(1, step::kCatalystFeed) = r.fed;
        f.Y(1) = 2;
        f.Y(f.m.JTEMP + kReactionVolume) = 1;
        const std::vector<double> scale = StateScales(f.m, f.y());
        for (int i = 1; i <= site::kCatalystStates; ++i)
            EXPECT_EQ(scale[static_cast<std::size_t>(f.m.CatalystBase(1) + i - 1)], r.scale) << r.name << ", state " << i;
        EXPECT_EQ(scale[static_cast<std::size_t>(f.m.SiteBase(1) + site::kLiveMoments - 1)], r.scale) << r.name;
    }
}

}  // namespace
}  // namespace ostrelle
