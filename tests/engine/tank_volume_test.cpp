// The reactor balances of tanks other than 1 L: the feed of a step enters per
// litre of the tank, every concentration is diluted by the volume it gains,
// and a tank counts as drawn empty at a share of its own initial volume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model_fixture.h"
#include "reactor_balances.h"
#include "state_layout.h"

using namespace ostrelle;

namespace {

// A catalyst case of one monomer, one impurity and two site types, with no
// reaction: what changes the state is the one reactor step alone.
struct FedTank : ModelFixture {
    static constexpr double kLitres = 2.5, kInflow = 0.5, kOutflow = 0.2;
    static constexpr double kMonomerFeed = 3.0, kCatalystFeed = 1e-3;  // mol/L in the inflow
    static constexpr double kShare[3] = {0, 0.25, 0.75};                 // of the fed catalyst, by site type

    FedTank() : ModelFixture({1, 0, 0, 0, 0, 1, 0, 2}, true)
    {
        m.STEPP(step::kCountRow, step::kCountColumn) = 1;
        m.STEPP(1, step::kStart) = 0;
        m.STEPP(1, step::kEnd) = 100;
        m.STEPP(1, step::kInflow) = kInflow;
        m.STEPP(1, step::kOutflow) = kOutflow;
        m.STEPP(1, 1) = kMonomerFeed;
        m.STEPP(1, step::kCatalystFeed) = kCatalystFeed;
        m.CAT(quarvel::catalyst::SiteShare(1)) = kShare[1];
        m.CAT(quarvel::catalyst::SiteShare(2)) = kShare[2];
        // Every state its own value, so that a term taken from a wrong one shows.
        for (int i = 1; i <= m.NEQ; ++i) Y(i) = 0.01 * i;
        Y(m.JTEMP + kReactorTemperature) = 350;
        Y(m.JTEMP + kReactionVolume) = kLitres;
    }
};

}  // namespace

TEST(TankVolume, TheFeedEntersPerLitreAndEveryConcentrationIsDiluted)
{
    // Amounts n = C V of the tank: dn/dt = Cin Fin - C Fout, and V grows by
    // Fin - Fout; so dC/dt = (Cin Fin - C Fout - C (Fin - Fout)) / V. The
    // polymer mass and the monomer held in the tank are amounts themselves:
    // dn/dt = nin Fin - n Fout / V.
    FedTank f;
    std::vector<double> d(f.data.size());
    StateVector yp(d.data(), static_cast<int>(d.size()));
    SpeciesBalances(f.m, 1.0, f.y(), yp);

    const double V = FedTank::kLitres, fin = FedTank::kInflow, fout = FedTank::kOutflow, dV = fin - fout;
    const auto concentration = [&](double C, double Cin) { return (Cin * fin - C * fout - C * dV) / V; };
    const auto near = [](double expected) { return 1e-14 * std::max(1.0, std::abs(expected)); };
    EXPECT_NEAR(yp(f.m.JTEMP + kReactionVolume), dV, 1e-15);
    const double M = f.Y(1);
    EXPECT_NEAR(yp(1), concentration(M, FedTank::kMonomerFeed), near(yp(1)));
    const double X = f.Y(f.m.CLASSOFF(6) + 1);
    EXPECT_NEAR(yp(f.m.CLASSOFF(6) + 1), concentration(X, 0), near(X));
    const double held = f.Y(f.m.JMON2 + 1);
    EXPECT_NEAR(yp(f.m.JMON2 + 1), FedTank::kMonomerFeed * fin - held * fout / V, 1e-14);

    for (int s = 1; s <= 2; ++s) {
        const int potential = f.m.CatalystBase(s) + site::kPotentialSites;
        for (int p = 1; p <= f.m.NSB; ++p) {
            const int x = f.m.SiteBase(s) + p;
            const double y = f.Y(x);
            double expected = concentration(y, x == potential ? FedTank::kCatalystFeed * FedTank::kShare[s] : 0);
            if (p == site::kPolymerMass) expected = -y * fout / V;
            EXPECT_NEAR(yp(x), expected, near(expected)) << "site type " << s << ", position " << p;
        }
        // The last position of a block is the impurity's poisoned sites.
        EXPECT_EQ(f.m.SiteBase(s) + f.m.NSB, f.m.ImpurityBase(s) + site::kPoisonedSites);
    }
}

TEST(TankVolume, DrawnEmptyAtAMillionthOfItsOwnInitialVolume)
{
    // Tanks of 1 mL, 1 L and 1 m3, each drawn down to half and to twice a
    // millionth of its initial volume; empty only below it and only while a
    // step draws from it.
    const struct {
        double v0, share, outflow;
        bool empty;
    } rows[] = {{1e-3, 0.5e-6, 0.2, true}, {1e-3, 2e-6, 0.2, false}, {1.0, 0.5e-6, 0.2, true},
                {1.0, 2e-6, 0.2, false},   {1e3, 0.5e-6, 0.2, true},  {1e3, 2e-6, 0.2, false},
                {1e3, 0.5e-6, 0.0, false}, {1e-3, 0.0, 0.0, false}};
    for (const auto& r : rows) {
        FedTank f;
        f.m.STEPP(1, step::kOutflow) = r.outflow;
        f.Y(f.m.JTEMP + kReactionVolume) = r.share * r.v0;
        EXPECT_EQ(DrawnEmpty(f.m, 1.0, f.y(), r.v0), r.empty) << r.v0 << " L at " << r.share << " of it";
        EXPECT_FALSE(DrawnEmpty(f.m, 100.0, f.y(), r.v0)) << "after the step, " << r.v0 << " L";
    }
}
