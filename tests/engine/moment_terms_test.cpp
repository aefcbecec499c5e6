// The live-moment quasi-steady state, the closure, the terminal fractions and
// single balance terms, on hand-set states.
#include <gtest/gtest.h>

#include <cmath>

#include "model_derivatives.h"
#include "model_fixture.h"
#include "moment_balances.h"
#include "reaction_codes.h"
#include "reactor_balances.h"
#include "site_moment_terms.h"

namespace ostrelle {
namespace {

using namespace quarvel::reaction;

constexpr std::array<int, 8> kOneMonomer = {1, 0, 1, 0, 0, 0, 0, 1};
constexpr std::array<int, 8> kTwoMonomersImpurity = {2, 0, 0, 0, 0, 1, 0, 1};

// One monomer at 5 mol/L, one initiator at 0.01 mol/L, 350 K, 1 L.
struct Radical : ModelFixture {
    Radical() : ModelFixture(kOneMonomer)
    {
        Y(1) = 5;
        Y(2) = 0.01;
        Y(m.JTEMP + 1) = 350;
        Y(m.JTEMP + 3) = 1;
        m.PROPMULT.fill(1);
        m.TERMMULT.fill(1);
        m.TERMFRAC(1, 1) = 1;
        m.AKC(kInitiatorDecomposition, 1, 1, kFactor) = 0.1;   // kd
        m.AKC(InitiatorEfficiency(1), 1, 1, kFactor) = 0.5;  // efficiency
        m.AKC(Propagation(1), 1, 1, kFactor) = 100;    // kp
    }
    double lambda(int k) { return Y(m.SiteBase(1) + 5 + k); }
};

TEST(SiteMomentTerms, LiveChainCountSolvedForAnyPositiveLoss)
{
    // U0 = 2 f kd I = 1e-3. However small termination or first-order loss
    // is (rates per time unit: small in seconds), the count is solved; the
    // root stays accurate where W0 U0 is tiny against V0^2.
    const double nan = std::nan("");
    struct Case {
        double w0, v0, expected;  // expected < 0: keeps the entry value 7
    } cases[] = {
        {0.001, 0, 1.0},                      // what a threshold of 0.001 froze
        {1e-9, 0, std::sqrt(1e-3 / 1e-9)},    // V0 = 0: sqrt(U0 / W0)
        {0, 0, -1},                           // nothing ends chains: no steady state
        {0, 0.5, 1e-3 / 0.5},                 // first-order loss only
        {0, 8e-7, 1e-3 / 8e-7},
        {1e4, 0.5, 2e-3 / (0.5 + std::sqrt(0.25 + 4e4 * 1e-3))},
        {1e-12, 0.5, 2e-3 / (0.5 + std::sqrt(0.25 + 4e-15))},  // not 0 by cancellation
        {nan, 0, -1},                         // a sum that is no number
        {1e4, nan, -1},
    };
    for (const Case& k : cases) {
        Radical f;
        f.m.AKC(Disproportionation(1), 1, 1, kFactor) = k.w0;  // disproportionation
        f.m.AKC(Deactivation(1), 1, 1, kFactor) = k.v0;  // deactivation of live chains
        f.Y(f.m.SiteBase(1) + 5) = 7;
        SiteMomentTerms(f.m, f.y());
        const double expected = k.expected < 0 ? 7 : k.expected;
        EXPECT_NEAR(f.lambda(0) / expected, 1.0, 1e-15) << k.w0 << " " << k.v0;
    }
}

TEST(SiteMomentTerms, HigherMomentsSolvedForAnyPositiveLossAndZeroWithoutChains)
{
    // A loss of 1e-6 per time unit (chains deactivated, no termination):
    // the moments of a long-chain distribution, not the entry values.
    Radical slow;
    slow.m.AKC(Deactivation(1), 1, 1, kFactor) = 1e-6;
    for (int k = 1; k <= 3; ++k) slow.Y(slow.m.SiteBase(1) + 5 + k) = 7;
    SiteMomentTerms(slow.m, slow.y());
    const double l0 = 1e-3 / 1e-6, P = 100 * 5, V = 1e-6, S = 1e-3;
    const double l1 = (S + l0 * P) / V;
    EXPECT_DOUBLE_EQ(slow.lambda(0), l0);
    EXPECT_DOUBLE_EQ(slow.lambda(1), l1);
    EXPECT_DOUBLE_EQ(slow.lambda(2), (S + P * (2 * l1 + l0)) / V);

    // No initiator, so no live chains: no chain length either, whatever
    // the entry held.
    Radical none;
    none.Y(2) = 0;
    none.m.AKC(Disproportionation(1), 1, 1, kFactor) = 1e4;
    for (int k = 0; k <= 3; ++k) none.Y(none.m.SiteBase(1) + 5 + k) = 7;
    SiteMomentTerms(none.m, none.y());
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(none.lambda(k), 0.0) << k;

    // Chains that nothing ends (no termination, loss or transfer) keep
    // their count and their length.
    Radical endless;
    for (int k = 0; k <= 3; ++k) endless.Y(endless.m.SiteBase(1) + 5 + k) = 7;
    SiteMomentTerms(endless.m, endless.y());
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(endless.lambda(k), 7.0) << k;
}

TEST(SiteMomentTerms, HigherMomentsSolvedFromTheNewChainCount)
{
    Radical f;
    f.m.AKC(Disproportionation(1), 1, 1, kFactor) = 1e4;
    f.Y(f.m.SiteBase(1) + 5) = 1;  // a stale entry value must not be used
    SiteMomentTerms(f.m, f.y());
    const double l0 = std::sqrt(1e-3 / 1e4), P = 100 * 5, V = 1e4 * l0, S = 1e-3;
    EXPECT_DOUBLE_EQ(f.lambda(0), l0);
    const double l1 = (S + l0 * P) / V;
    const double l2 = (S + P * (2 * l1 + l0)) / V;
    const double l3 = (S + P * (3 * l1 + 3 * l2 + l0)) / V;
    EXPECT_DOUBLE_EQ(f.lambda(1), l1);
    EXPECT_DOUBLE_EQ(f.lambda(2), l2);
    EXPECT_DOUBLE_EQ(f.lambda(3), l3);
    // The quasi-steady state of a Flory distribution: l2 l0 / l1^2 near 2.
    EXPECT_NEAR(f.lambda(2) * f.lambda(0) / (f.lambda(1) * f.lambda(1)), 2.0, 0.01);
}

TEST(SiteMomentTerms, NothingWithoutTerminalFractionsOrSites)
{
    Radical first;  // first evaluation after loading: all fractions 0
    first.m.TERMFRAC.fill(0);
    first.m.AKC(Disproportionation(1), 1, 1, kFactor) = 1e4;
    SiteMomentTerms(first.m, first.y());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(first.lambda(k), 0.0);

    Radical none;
    none.m.NC(8) = 0;
    none.m.AKC(Disproportionation(1), 1, 1, kFactor) = 1e4;
    SiteMomentTerms(none.m, none.y());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(none.lambda(k), 0.0);
}

TEST(ClosureAndFractions, FourthMomentEstimates)
{
    const double mu1 = 2, mu2 = 6, mu3 = 24;
    const double hk = mu3 * (2 * mu1 * mu3 - mu2 * mu2) / (mu1 * mu2);
    const double ln = mu1 * std::pow(mu3 / mu2, 3.0);
    struct Case {
        double code, expected;
    } cases[] = {{1, hk}, {2, ln}, {3, std::sqrt(hk * ln)}, {3.7, std::sqrt(hk * ln)}, {0, 42}, {4, 42}};
    for (const Case& k : cases) {
        Radical f;
        f.m.RDAT(7) = k.code;
        f.m.DMOM4(1) = 42;  // kept when there is no closure
        f.Moments(1, 1, mu1, mu2, mu3);
        LiveChainMoments(f.m, f.y());
        EXPECT_DOUBLE_EQ(f.m.DMOM4(1), k.expected) << k.code;
    }
    for (double code : {1.0, 2.0, 3.0}) {  // no polymer yet
        Radical f;
        f.m.RDAT(7) = code;
        f.m.DMOM4(1) = 42;
        LiveChainMoments(f.m, f.y());
        EXPECT_EQ(f.m.DMOM4(1), 0.0) << code;
    }
}

TEST(ClosureAndFractions, UnconsumedMonomerGetsTheEvenShare)
{
    ModelFixture f(kTwoMonomersImpurity);
    f.m.DMONREAC(1) = -0.3;
    f.m.DMONREAC(2) = 0;
    TerminalFractions(f.m, f.y());
    EXPECT_EQ(f.m.TERMFRAC(1, 1), 1.0);
    EXPECT_EQ(f.m.TERMFRAC(2, 1), 0.5);
    EXPECT_EQ(f.m.TERMFRAC(5, 5), 0.5);  // every zero entry of the table
    EXPECT_EQ(f.m.PropTable(19, 1), 1.0);
    EXPECT_EQ(f.m.PropTable(20, 2), 0.5);
}

TEST(BalanceTerms, LiveChainPoisoningUsesTheTerminalUnitOfItsCode)
{
    // Impurity 1 poisons chains ending in monomer 2 only (ImpurityToPolymer(2)).
    ModelFixture f(kTwoMonomersImpurity);
    const int X = f.m.CLASSOFF(6) + 1, H = f.m.SiteBase(1);
    f.Y(1) = 1;
    f.Y(2) = 1;
    f.Y(X) = 0.2;
    f.Y(f.m.JTEMP + 1) = 350;
    f.Y(f.m.JTEMP + 3) = 1;
    f.Y(H + 5) = 1e-4;
    f.m.PROPMULT.fill(1);
    f.m.TERMMULT.fill(1);
    f.m.TERMFRAC(1, 1) = 0.8;
    f.m.TERMFRAC(2, 1) = 0.2;
    f.m.AKC(ImpurityToPolymer(2), 1, 1, kFactor) = 3.0;
    std::vector<double> d(f.data.size());
    StateVector yp(d.data(), static_cast<int>(d.size()));
    SpeciesBalances(f.m, 0, f.y(), yp);
    EXPECT_DOUBLE_EQ(yp(X), -3.0 * 0.2 * 1e-4 * 0.2);

    // The same rate ends live chains (no termination: l0 = U0 / V0) and
    // makes dead ones.
    f.m.AKC(kSiteInitiation, 1, 1, kFactor) = 0;
    f.m.ICHOICE(2) = 1;
    f.m.AKC(kThermalInitiation, 1, 1, kFactor) = 0.05;  // thermal initiation: U0 = 2 k M^3
    SiteMomentTerms(f.m, f.y());
    EXPECT_DOUBLE_EQ(f.Y(H + 5), 2 * 0.05 / (3.0 * 0.2 * 0.2));
    MomentBalances(f.m, 0, f.y(), yp);
    EXPECT_DOUBLE_EQ(yp(H + 1), 3.0 * 0.2 * 0.2 * f.Y(H + 5));
}

TEST(BalanceTerms, CopolymerTerminationCoefficientsCarryTheFractionWeights)
{
    // Equal constants for every pair of terminal units: the copolymer's
    // disproportionation and combination coefficients and propagation
    // frequency equal those of the homopolymer.
    double rows[2][3];
    for (int nmon = 1; nmon <= 2; ++nmon) {
        ModelFixture f({nmon, 0, 0, 0, 0, 0, 0, 1});
        f.m.RDAT(6) = 1;
        for (int i = 1; i <= nmon; ++i) {
            f.Y(i) = 4.0 / nmon;
            f.m.PFIS(i, 4) = 100;
            for (int j = 1; j <= nmon; ++j) {
                f.m.AKC(Propagation(i), j, 1, kFactor) = 100;
                f.m.AKC(Disproportionation(i), j, 1, kFactor) = 3e3;
                f.m.AKC(Combination(i), j, 1, kFactor) = 7e3;
            }
            f.m.TERMFRAC(i, 1) = 1.0 / nmon;
        }
        f.m.AKC(kThermalInitiation, 1, 1, kFactor) = 1e-3;
        f.m.PROPMULT.fill(1);
        f.m.TERMMULT.fill(1);
        f.Y(f.m.JTEMP + 1) = 350;
        f.Y(f.m.JTEMP + 3) = 1;
        std::vector<double> d(f.data.size());
        ModelDerivatives(f.m, f.m.NEQ, 0, f.data.data(), d.data());
        rows[nmon - 1][0] = f.m.SITESUM(2, 1);
        rows[nmon - 1][1] = f.m.SITESUM(4, 1);
        rows[nmon - 1][2] = f.m.SITESUM(10, 1);
    }
    EXPECT_DOUBLE_EQ(rows[0][0], 3e3);
    EXPECT_DOUBLE_EQ(rows[0][1], 7e3);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(rows[1][r], rows[0][r], 1e-12 * rows[0][r]) << r;
}

}  // namespace
}  // namespace ostrelle
