// Densities that change with temperature: bulk styrene with its density fit
// A + B T, against the same model integrated here on its own (no engine
// code): the volume contraction, the adiabatic temperature rise and the
// volume of a charge entered by mass, each at the temperature of the moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_case.h"
#include "reaction_codes.h"
#include "state_layout.h"
#include "steady_chain_count.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// Styrene and polystyrene as the component database ships them [g/L, K],
// heat capacities [J/(g K)]; rate constants per minute at 60 C, without
// activation energies, so that only the densities and heat capacities move
// with the temperature.
struct BulkStyrene {
    double mw = 104.15, a = 1174.7517, b = -0.918, cp = 1.8;
    double polyA = 1249.2558, polyB = -0.605, polyCp = 1.2;
    double kd = 6e-4, f = 0.6, i0 = 0.01, kp = 1.06e4, ktc = 4.3e9;
    double t0 = 333.15;
    double heat = 0;  // heat of reaction [J/g]; 0: isothermal

    double density(double T) const { return a + b * T; }
    double polyDensity(double T) const { return polyA + polyB * T; }
    // Pure liquid monomer at the initial temperature.
    double m0() const { return density(t0) / mw; }

    EngineCase build() const
    {
        EngineCase c;
        const int ini = EngineCase::Slot(3, 1);
        c.count(3, 1).amount(1, m0()).prop(1, 1, a).prop(1, 2, b).prop(1, 3, cp).prop(1, 4, mw);
        c.amount(ini, i0).prop(ini, 4, 164.2);
        c.polymer(3, polyA).polymer(4, polyB).polymer(7, polyCp);
        c.rate(kInitiatorDecomposition, 1, 1, kd).rate(InitiatorEfficiency(1), 1, 1, f);
        c.rate(Propagation(1), 1, 1, kp).rate(Combination(1), 1, 1, ktc);
        c.conditions(t0, 1, 0).option(3, 2).times(0, 600, 60);
        // Energy balance without a jacket: adiabatic.
        if (heat != 0) c.effect(1, 1, heat).effect(1, 5, t0);
        return c;
    }
};

struct Point {
    double t, monomer, volume, conversion, temperature;
};

// The model: quasi-steady radicals, the volume giving up the room of the
// monomer turned into polymer at both densities at T, every concentration
// diluted by the volume's change; the temperature rising by the heat of the
// monomer used over the heat capacity of what is in the reactor (mass
// fractions of monomer and polymer) and its density (volume fractions).
// Fourth-order Runge-Kutta with steps of 0.01 min.
std::vector<Point> Reference(const BulkStyrene& k)
{
    enum { kM, kI, kV, kBuilt, kT, kN };
    auto derivatives = [&k](const double* y, double* dy) {
        const double M = y[kM], I = y[kI], V = y[kV], T = y[kT];
        // Propagation, and the first units of the chains the primary
        // radicals start.
        const SteadyChains chains = SteadyChainCount(k.ktc, 0, 2 * k.f * k.kd * I, k.kp * M);
        const double rp = k.kp * M * chains.count + chains.started;
        const double dMreac = -rp;
        dy[kV] = (1 / k.density(T) - 1 / k.polyDensity(T)) * dMreac * k.mw * V;
        dy[kM] = dMreac - M * dy[kV] / V;
        dy[kI] = -k.kd * I - I * dy[kV] / V;
        dy[kBuilt] = rp * V;
        const double phiM = M * k.mw / k.density(T);
        const double rho = phiM * k.density(T) + (1 - phiM) * k.polyDensity(T);
        const double wM = M * k.mw * V / (M * k.mw * V + y[kBuilt] * k.mw);
        const double cp = wM * k.cp + (1 - wM) * k.polyCp;
        dy[kT] = k.heat * dMreac * k.mw / (cp * rho);
    };
    double y[kN] = {k.m0(), k.i0, 1.0, 0.0, k.t0};
    std::vector<Point> out;
    const double h = 0.01;
    for (int record = 0; record <= 10; ++record) {
        out.push_back({60.0 * record, y[kM], y[kV], 100 * y[kBuilt] / k.m0(), y[kT]});
        for (int n = 0; n < 6000; ++n) {
            double k1[kN], k2[kN], k3[kN], k4[kN], tmp[kN];
            derivatives(y, k1);
            for (int i = 0; i < kN; ++i) tmp[i] = y[i] + 0.5 * h * k1[i];
            derivatives(tmp, k2);
            for (int i = 0; i < kN; ++i) tmp[i] = y[i] + 0.5 * h * k2[i];
            derivatives(tmp, k3);
            for (int i = 0; i < kN; ++i) tmp[i] = y[i] + h * k3[i];
            derivatives(tmp, k4);
            for (int i = 0; i < kN; ++i) y[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        }
    }
    return out;
}

std::vector<Point> Engine(const BulkStyrene& k, double* startDensity = nullptr)
{
    TempFolder dir;
    std::vector<Point> out;
    EngineCase c = k.build();
    c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        if (t == 0 && startDensity) *startDensity = m.MixDensity;
        out.push_back({t, y(1), y(m.JTEMP + ostrelle::kReactionVolume), m.PropTable(25, 1), y(m.JTEMP + ostrelle::kReactorTemperature)});
    });
    EXPECT_EQ(c.runStatus, 0);
    return out;
}

}  // namespace

TEST(Densities, BulkStyreneContractsAtTheDensitiesOfItsTemperature)
{
    const BulkStyrene k;
    const std::vector<Point> reference = Reference(k);
    double rho0 = 0;
    const std::vector<Point> run = Engine(k, &rho0);
    ASSERT_EQ(run.size(), reference.size());
    // The liquid at 60 C, not the fit's constant term.
    EXPECT_NEAR(rho0, 868.9, 0.05);
    for (std::size_t r = 1; r < run.size(); ++r) {
        EXPECT_NEAR(run[r].volume, reference[r].volume, 1e-4 * reference[r].volume) << run[r].t;
        EXPECT_NEAR(run[r].monomer, reference[r].monomer, 1e-3 * reference[r].monomer) << run[r].t;
        EXPECT_NEAR(run[r].conversion, reference[r].conversion, 1e-3 * reference[r].conversion) << run[r].t;
        EXPECT_EQ(run[r].temperature, k.t0);
    }
    // The polymer is denser than its monomer at 60 C: the volume shrinks.
    EXPECT_LT(run.back().volume, 0.97);
}

TEST(Densities, AdiabaticRiseCountsTheHeatCapacityAndDensityAtTemperature)
{
    BulkStyrene k;
    k.heat = -672;
    const std::vector<Point> reference = Reference(k);
    const std::vector<Point> run = Engine(k);
    ASSERT_EQ(run.size(), reference.size());
    for (std::size_t r = 1; r < run.size(); ++r) {
        EXPECT_NEAR(run[r].temperature, reference[r].temperature, 0.05) << run[r].t;
        EXPECT_NEAR(run[r].volume, reference[r].volume, 1e-4 * reference[r].volume) << run[r].t;
        EXPECT_NEAR(run[r].conversion, reference[r].conversion, 1e-3 * reference[r].conversion) << run[r].t;
    }
    // The rise per conversion: some kelvin per percent.
    const double risePerConversion = (run.back().temperature - k.t0) / run.back().conversion;
    EXPECT_NEAR(risePerConversion, (reference.back().temperature - k.t0) / reference.back().conversion,
                1e-3 * risePerConversion);
}

TEST(Densities, AChargeEnteredByMassTakesTheRoomOfItsInitialTemperature)
{
    TempFolder dir;
    const BulkStyrene k;
    EngineCase c = k.build();
    // 1 kg of styrene in a reactor of 1 m2 by 1 m, entered by mass.
    c.reactor(9, 2).reactor(4, 1.0).amount(1, 1.0).amount(EngineCase::Slot(3, 1), 0).times(0, 0, 1);
    ASSERT_EQ(c.run(), 0);
    const double litres = 1000 / k.density(k.t0);
    EXPECT_NEAR(ReadRecords(2, 12)[0][7], litres, 1e-12 * litres);
    EXPECT_NEAR(ReadRecords(1, 4)[0][2], 1000 / k.mw / litres, 1e-12 * k.m0());
}
