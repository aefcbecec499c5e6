// Polymer made by the engine against closed forms of the quasi-steady-state
// kinetics: conversion with initiator decay, polydispersity, instantaneous
// distribution parameters, chain transfer, copolymer composition, catalyst
// sites, several site types, and what a tank with outflow holds and loses:
// the polymer that leaves with the outflow, the heat capacity and mass of
// what stays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_case.h"
#include "properties.h"
#include "reaction_codes.h"
#include "run_driver.h"
#include "state_layout.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// Positions in the records (0-based, T first).
constexpr int kD1Monomer = 2;
constexpr int kD3Mu0 = 1, kD3Lambda0 = 5, kD3PolymerMass = 9;
constexpr int kD4Tau = 4, kD4Beta = 5;
constexpr int kD5Rmn = 1, kD5Amn = 4, kD5Amw = 5, kD5Pdi = 7, kD5Mninst = 9, kD5Mwinst = 10, kD5Mwmoninst = 13;
constexpr int kD6Conv = 4;

// Free-radical batch polymerization at constant volume (no polymer density,
// so no contraction): monomer 5 mol/L of 100 g/mol, initiator 0.01 mol/L with
// decomposition kd and efficiency f, propagation kp, termination by
// disproportionation ktd or combination ktc.
struct FreeRadical {
    double kd = 0.1, f = 0.5, i0 = 0.01, kp = 100, ktd = 1e4, ktc = 0;

    EngineCase build() const
    {
        EngineCase c;
        const int ini = EngineCase::Slot(3, 1);
        c.count(3, 1).amount(ini, i0).rate(kInitiatorDecomposition, 1, 1, kd).rate(InitiatorEfficiency(1), 1, 1, f);
        c.rate(Propagation(1), 1, 1, kp).rate(Disproportionation(1), 1, 1, ktd).rate(Combination(1), 1, 1, ktc);
        c.times(0, 10, 0.5);
        return c;
    }
    double lambda0(double t) const { return std::sqrt(2 * f * kd * i0 * std::exp(-kd * t) / (ktd + ktc)); }
    // -ln(1 - X) under the quasi-steady state with initiator decay.
    double logRemaining(double t) const
    {
        return 2 * kp / kd * std::sqrt(2 * f * kd * i0 / (ktd + ktc)) * (1 - std::exp(-kd * t / 2));
    }
};

int DeadBlockLines(int nsb, int sites = 1) { return 1 + nsb * sites; }

}  // namespace

TEST(Polymer, ConversionWithInitiatorDecayFollowsTheClosedForm)
{
    // The closed form has every radical start a chain and no chain take a
    // unit of monomer to start: chains of a million units (kp 1e7, 1e-6
    // mol/L of initiator) make both differences far smaller than its
    // tolerances, 27 % conversion in the 10 min. The closed form is the
    // quasi-steady count: termination fast enough that the count relaxes
    // (2 kt λ0 = 63 per time unit) far faster than the initiator decays
    // (kd 0.1), kp raised with √kt to keep the conversion and the length.
    for (bool combination : {false, true}) {
        TempFolder dir;
        FreeRadical k;
        k.kp = 1e7;
        k.ktd = 1e10;
        k.i0 = 1e-6;
        if (combination) std::swap(k.ktd, k.ktc);
        EngineCase c = k.build();
        ASSERT_EQ(c.run(), 0);
        const Records d1 = ReadRecords(1, 4), d3 = ReadRecords(3, DeadBlockLines(9)), d6 = ReadRecords(6, 7);
        ASSERT_EQ(d1.size(), 21u);
        for (std::size_t r = 1; r < d1.size(); ++r) {
            const double t = d1[r][0];
            const double x = 1 - std::exp(-k.logRemaining(t));
            EXPECT_NEAR(d1[r][kD1Monomer], 5 * (1 - x), 5e-4) << t;
            EXPECT_NEAR(d6[r][kD6Conv], 100 * x, 0.01) << t;
            EXPECT_NEAR(d3[r][kD3Lambda0], k.lambda0(t), 1e-3 * k.lambda0(t)) << t;
            // Polymer mass [kg] is the monomer built in.
            EXPECT_NEAR(d3[r][kD3PolymerMass], 5 * x * 100 / 1000, 1e-5) << t;
        }
    }
}

TEST(Polymer, PolydispersityAtLowConversion)
{
    struct Case {
        const char* name;
        double ktd, ktc, pdi;
    } cases[] = {{"disproportionation", 1e4, 0, 2.0}, {"combination", 0, 1e4, 1.5}};
    for (const Case& k : cases) {
        TempFolder dir;
        FreeRadical fr;
        fr.ktd = k.ktd;
        fr.ktc = k.ktc;
        fr.kd = 1e-3;  // nearly constant radical concentration
        EngineCase c = fr.build();
        c.times(0, 2, 1);
        ASSERT_EQ(c.run(), 0);
        const Records d5 = ReadRecords(5, 14);
        // Kinetic chains of about 160 units: the distribution is Flory's to
        // about one part in the chain length.
        EXPECT_NEAR(d5.back()[kD5Pdi], k.pdi, 0.01) << k.name;
        EXPECT_NEAR(d5.back()[kD5Mwinst] / d5.back()[kD5Mninst], k.pdi, 0.01) << k.name;
    }
}

TEST(Polymer, InstantaneousParametersMatchTheRecordState)
{
    TempFolder dir;
    FreeRadical k;
    k.ktc = 4e3;  // both terminations
    const double ktrm = 0.01;
    EngineCase c = k.build();
    c.rate(TransferToMonomer(1), 1, 1, ktrm);  // transfer to monomer
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 4), d3 = ReadRecords(3, 10), d4 = ReadRecords(4, 6), d5 = ReadRecords(5, 14);
    for (std::size_t r = 2; r < d1.size(); ++r) {
        const double M = d1[r][kD1Monomer], l0 = d3[r][kD3Lambda0];
        const double tau = (k.ktd * l0 + ktrm * M) / (k.kp * M), beta = k.ktc * l0 / (k.kp * M);
        EXPECT_NEAR(d4[r][kD4Tau], tau, 2e-3 * tau) << d1[r][0];
        EXPECT_NEAR(d4[r][kD4Beta], beta, 2e-3 * beta) << d1[r][0];
        EXPECT_NEAR(d5[r][kD5Mninst], 100 / (tau + beta / 2), 2e-3 * 100 / (tau + beta / 2));
        EXPECT_EQ(d5[r][kD5Mwmoninst], 100.0);
    }
}

TEST(Polymer, MayoRelationWithASolvent)
{
    // Chain transfer to solvent leaves the radical concentration alone and
    // shortens the chains: 1/DPn = 1/DPn0 + Cs [S]/[M].
    double inverseDp[2], ratio = 0;
    const double cs = 2e-4, s0 = 4.0;
    for (int withSolvent = 0; withSolvent < 2; ++withSolvent) {
        TempFolder dir;
        FreeRadical k;
        k.kd = 1e-3;
        EngineCase c = k.build();
        c.times(0, 1, 1);
        if (withSolvent) c.count(2, 1).amount(EngineCase::Slot(2, 1), s0).rate(TransferToSolvent(1), 1, 1, cs * k.kp);
        ASSERT_EQ(c.run(), 0);
        const Records d5 = ReadRecords(5, 14);
        inverseDp[withSolvent] = 100.0 / d5.back()[kD5Mninst];
        if (withSolvent) {
            const Records d1 = ReadRecords(1, 5);
            ratio = d1.back()[3] / d1.back()[2];  // [S]/[M] of the record
        }
    }
    EXPECT_NEAR(inverseDp[1] - inverseDp[0], cs * ratio, 1e-3 * cs * ratio);
}

TEST(Polymer, CopolymerConsumptionAndInstantaneousComposition)
{
    TempFolder dir;
    FreeRadical k;
    EngineCase c = k.build();
    // Monomer 2 (slot 2, 3 mol/L, 50 g/mol). Propagation(i) with second index
    // j: monomer i adding to a chain ending in j.
    c.count(1, 2).amount(2, 3.0).prop(2, 4, 50.0);
    c.rate(Propagation(1), 1, 1, 100).rate(Propagation(2), 1, 1, 40).rate(Propagation(1), 2, 1, 250)
        .rate(Propagation(2), 2, 1, 60);
    c.rate(Disproportionation(1), 2, 1, 1e4).rate(Disproportionation(2), 1, 1, 1e4)
        .rate(Disproportionation(2), 2, 1, 1e4);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 5), d6 = ReadRecords(6, 4 + 3 * 2);
    for (std::size_t r = 2; r < d1.size(); ++r) {
        const double m1 = d1[r][2], m2 = d1[r][3];
        const double f1 = d6[r][8], f2 = d6[r][9];  // instantaneous composition
        EXPECT_NEAR(f1 + f2, 1.0, 1e-12);
        // The shares of the consumption that the chains' ends produce, the
        // ends balancing their cross-propagation (2 on an end 1 at 40 m2, 1
        // on an end 2 at 250 m1).
        const double end1 = 250 * m1 / (250 * m1 + 40 * m2), end2 = 1 - end1;
        const double r1 = (100 * end1 + 250 * end2) * m1, r2 = (40 * end1 + 60 * end2) * m2;
        EXPECT_NEAR(f1, r1 / (r1 + r2), 1e-12) << d1[r][0];
    }
    // Cumulative composition from the monomer consumed.
    const double used1 = 5 - d1.back()[2], used2 = 3 - d1.back()[3];
    EXPECT_NEAR(d6.back()[6], used1 / (used1 + used2), 1e-3);
}

TEST(Polymer, TerminalFractionsIgnoreFeedAndOutflow)
{
    // A feed of monomer 2 must not make chains end in monomer 2 more often:
    // with equal reactivities the fractions stay the consumption shares.
    TempFolder dir;
    FreeRadical k;
    EngineCase c = k.build();
    c.count(1, 2).amount(2, 5.0).prop(2, 4, 100.0);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) c.rate(Propagation(i), j, 1, 100).rate(Disproportionation(i), j, 1, 1e4);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.5).step(1, step::kOutflow, 0.5).step(1, 2, 20.0);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, 5), d6 = ReadRecords(6, 10);
    for (std::size_t r = 2; r < d1.size(); ++r) {
        const double m1 = d1[r][2], m2 = d1[r][3];
        EXPECT_GE(d6[r][8], 0.0);
        EXPECT_LE(d6[r][8], 1.0);
        EXPECT_NEAR(d6[r][8], m1 / (m1 + m2), 2e-3) << d1[r][0];
    }
}

TEST(Polymer, WhatIsBuiltInStaysOrLeavesAsPolymerWithFeedOutflowAndContraction)
{
    TempFolder dir;
    FreeRadical k;
    // Kinetic chains of some ten thousand units; termination fast enough
    // that the live chains are quasi-steady (2 kt λ0 = 63 per time unit
    // against kd 0.1).
    k.i0 = 1e-4, k.kp = 1e5, k.ktd = 1e8;
    EngineCase c = k.build();
    // Monomer 900 g/L, polymer 1200 g/L: the volume contracts as it reacts.
    // Fed 0.3 L of 6 mol/L monomer and drawn 0.1 L per time unit.
    c.prop(1, 1, 900).polymer(3, 1200);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.3).step(1, step::kOutflow, 0.1).step(1, 1, 6.0);
    c.times(0, 10, 0.05);
    // The monomer supplied less what flowed out as monomer has been built
    // into polymer: the polymer in the reactor plus what flowed out as
    // polymer. The polymer in the reactor three ways: the monomer built in
    // [mol], the polymer mass [kg] and the first moment of the dead chains
    // [mol/L] (the live chains hold their quasi-steady share on top, about
    // one in 10^4 units); what flows out of each (its concentration times
    // Fout) and of the monomer is integrated by Simpson's rule over records
    // every 0.05.
    struct Held {
        double monomer, builtIn, mass, moments, volume;
    };
    std::vector<Held> held;
    double outMonomer = 0, outBuiltIn = 0, outMass = 0, outMoments = 0;
    double worst[3] = {}, worstHeld = 0, contraction = 0, lastBuilt = 0;  // worst: share of the supplied
    auto simpson = [&](double Held::*of) {
        const std::size_t n = held.size();
        auto c = [&](std::size_t i) { return held[i].*of / held[i].volume; };
        return 0.1 * 0.05 / 3 * (c(n - 3) + 4 * c(n - 2) + c(n - 1));
    };
    c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        const double V = y(m.JTEMP + ostrelle::kReactionVolume);
        const int b = m.SiteBase(1);
        held.push_back({y(1) * V, y(m.JMON1 + 1), y(b + 9) * 1000 / 100, y(b + 2) * V, V});
        // The monomer in the reactor, free and built in, is one state.
        worstHeld = std::max(worstHeld, std::abs(y(m.JMON2 + 1) - y(1) * V - y(m.JMON1 + 1)) / y(m.JMON2 + 1));
        const std::size_t n = held.size();
        if (n >= 3 && n % 2 == 1) {
            outMonomer += simpson(&Held::monomer);
            outBuiltIn += simpson(&Held::builtIn);
            outMass += simpson(&Held::mass);
            outMoments += simpson(&Held::moments);
            const double supplied = 5.0 + 0.3 * 6.0 * t;
            const double built = supplied - outMonomer - held.back().monomer;
            const double ways[3] = {held.back().builtIn + outBuiltIn, held.back().mass + outMass,
                                    held.back().moments + outMoments};
            for (int w = 0; w < 3; ++w) worst[w] = std::max(worst[w], std::abs(ways[w] - built) / supplied);
            lastBuilt = built;
        }
        contraction = V - (1 + 0.2 * t);
    });
    ASSERT_EQ(c.runStatus, 0);
    EXPECT_GT(outMonomer, 1.0);
    // A good share of the polymer has left.
    EXPECT_GT(outBuiltIn, 0.1 * lastBuilt);
    EXPECT_LT(worst[0], 1e-4) << "monomer built in";
    EXPECT_LT(worst[1], 1e-4) << "polymer mass";
    EXPECT_LT(worst[2], 1e-3) << "dead moment";
    EXPECT_LT(worstHeld, 1e-4);
    EXPECT_LT(contraction, -1e-3);  // the polymer took less room than its monomer
}

TEST(Polymer, TheEnergyBalanceOfATankCountsWhatIsInIt)
{
    // A tank drawn for several residence times: most of the polymer made has
    // left. The mixture's heat capacity and density, which the energy
    // balance divides by, are those of the monomer and the polymer mass in
    // the tank (monomer 2.0, polymer 1.2 J/(g K); 900 and 1200 g/L).
    TempFolder dir;
    FreeRadical k;
    EngineCase c = k.build();
    // Bulk monomer, fed pure: the tank holds monomer and polymer only.
    c.amount(1, 9.0).prop(1, 1, 900).prop(1, 3, 2.0).polymer(3, 1200).polymer(7, 1.2);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 100)
        .step(1, step::kInflow, 0.5).step(1, step::kOutflow, 0.5).step(1, 1, 9.0);
    c.times(0, 10, 1);
    double worstCp = 0, worstMass = 0;
    c.runObserved([&](double, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
        ostrelle::EngineModel at = m;
        ostrelle::EvaluateMixture(at, y);
        const double V = y(m.JTEMP + ostrelle::kReactionVolume);
        const double monomer = y(1) * 100 * V, polymer = y(m.SiteBase(1) + 9) * 1000;  // g
        const double cp = (2.0 * monomer + 1.2 * polymer) / (monomer + polymer);
        worstCp = std::max(worstCp, std::abs(at.MixHeatCap / cp - 1));
        worstMass = std::max(worstMass, std::abs(at.MixDensity * V / (monomer + polymer) - 1));
    });
    ASSERT_EQ(c.runStatus, 0);
    EXPECT_LT(worstCp, 1e-4);
    EXPECT_LT(worstMass, 1e-4);
}

TEST(Polymer, CatalystSiteStatesFollowTheirLinearClosedForms)
{
    TempFolder dir;
    EngineCase c;
    const double k1 = 0.7, k49 = 0.3, c10 = 2e-3;  // formation, deactivation of vacant sites
    c.option(2, 2).catalyst(1, 1.0).catalyst(5, c10).catalyst(6, 1.0);
    c.rate(kSiteFormation, 1, 1, k1).rate(kDeactivationVacant, 1, 1, k49).times(0, 5, 0.5);
    ASSERT_EQ(c.run(), 0);
    const Records d3 = ReadRecords(3, 1 + 13);
    for (const auto& r : d3) {
        const double t = r[0];
        const double C1 = c10 * std::exp(-k1 * t);
        const double C2 = c10 * k1 / (k49 - k1) * (std::exp(-k1 * t) - std::exp(-k49 * t));
        EXPECT_NEAR(r[10], C1, 1e-6 * c10) << t;
        EXPECT_NEAR(r[11], C2, 1e-6 * c10) << t;
        EXPECT_EQ(r[12], 0.0);
        EXPECT_NEAR(r[10] + r[11] + r[12] + r[13], c10, 1e-12);
    }
}

TEST(Polymer, CoordinationChainsEndedByDeactivationMakePolymer)
{
    TempFolder dir;
    EngineCase c;
    const double k2 = 5.0, kp = 300, k43 = 0.5;
    c.option(2, 2).catalyst(1, 1.0).catalyst(5, 1e-4).catalyst(6, 1.0);
    c.rate(kSiteFormation, 1, 1, 1.0).rate(kSiteInitiation, 1, 1, k2).rate(Propagation(1), 1, 1, kp)
        .rate(Deactivation(1), 1, 1, k43).times(0, 4, 0.5);
    ASSERT_EQ(c.run(), 0);
    const Records d3 = ReadRecords(3, 14), d5 = ReadRecords(5, 14);
    for (std::size_t r = 1; r < d3.size(); ++r) {
        // The live chains are sites: the potential, vacant and deactivated
        // sites and those carrying a chain add up to the charge.
        const double sites = d3[r][10] + d3[r][11] + d3[r][kD3Lambda0] + d3[r][13];
        EXPECT_GT(d3[r][kD3Lambda0], 0.0);
        EXPECT_EQ(d3[r][12], 0.0);  // nothing frees a site
        EXPECT_NEAR(sites, 1e-4, 1e-8) << d3[r][0];
    }
    EXPECT_GT(d3.back()[kD3PolymerMass], 0.0);
    EXPECT_GT(d5.back()[kD5Rmn], 100.0);
}

TEST(Polymer, TwoEqualSiteTypesGiveTheSameTotalsAsOne)
{
    auto coordination = [](EngineCase& c, int site) {
        c.rate(kSiteFormation, 1, site, 1.0).rate(kSiteInitiation, 1, site, 1.0).rate(Propagation(1), 1, site, 300)
            .rate(Deactivation(1), 1, site, 0.5);
    };
    Records single, both;
    {
        TempFolder dir;
        EngineCase c;
        c.option(2, 2).catalyst(1, 1.0).catalyst(5, 1e-4).catalyst(6, 1.0).times(0, 4, 0.25);
        coordination(c, 1);
        ASSERT_EQ(c.run(), 0);
        single = ReadRecords(5, 14);
    }
    {
        TempFolder dir;
        EngineCase c;
        c.option(2, 2).count(8, 2).catalyst(1, 1.0).catalyst(5, 1e-4).catalyst(6, 0.5).catalyst(7, 0.5).times(0, 4, 0.25);
        coordination(c, 1);
        coordination(c, 2);
        ASSERT_EQ(c.run(), 0);
        both = ReadRecords(5, 14 + 16);
        const Records d3 = ReadRecords(3, 1 + 2 * 13);
        for (const auto& r : d3) EXPECT_NEAR(r[1], r[1 + 13], 1e-12 + 1e-9 * r[1]);  // equal blocks
    }
    ASSERT_EQ(single.size(), both.size());
    for (std::size_t r = 1; r < single.size(); ++r)
        for (int i = 1; i <= 8; ++i) EXPECT_NEAR(both[r][i], single[r][i], 1e-4 * std::abs(single[r][i])) << r << " " << i;
}

TEST(Polymer, TwoIndependentSiteTypesAddTheirPolymer)
{
    // Sites that differ in their chain-ending rate; monomer use is kept tiny
    // so the sites do not see each other through the monomer.
    const double kEnd[2] = {0.5, 20.0};
    auto siteRates = [&](EngineCase& c, int site, double kend) {
        c.rate(kSiteFormation, 1, site, 1.0).rate(kSiteInitiation, 1, site, 1.0).rate(Propagation(1), 1, site, 300)
            .rate(Deactivation(1), 1, site, kend);
    };
    std::vector<double> mu[2];
    for (int s = 0; s < 2; ++s) {
        TempFolder dir;
        EngineCase c;
        c.option(2, 2).catalyst(1, 1.0).catalyst(5, 1e-7).catalyst(6, 0.5).times(0, 4, 0.1);
        siteRates(c, 1, kEnd[s]);
        ASSERT_EQ(c.run(), 0);
        const Records d3 = ReadRecords(3, 14);
        mu[s].assign(d3.back().begin() + 1, d3.back().begin() + 5);
    }
    TempFolder dir;
    EngineCase c;
    c.option(2, 2).count(8, 2).catalyst(1, 1.0).catalyst(5, 1e-7).catalyst(6, 0.5).catalyst(7, 0.5).times(0, 4, 0.1);
    siteRates(c, 1, kEnd[0]);
    siteRates(c, 2, kEnd[1]);
    ASSERT_EQ(c.run(), 0);
    const Records d3 = ReadRecords(3, 1 + 2 * 13), d5 = ReadRecords(5, 14 + 16);
    for (int o = 0; o < 4; ++o) {
        EXPECT_NEAR(d3.back()[1 + o], mu[0][o], 1e-4 * mu[0][o]);
        EXPECT_NEAR(d3.back()[14 + o], mu[1][o], 1e-4 * mu[1][o]);
    }
    // Broad, bimodal product: the whole is broader than either site's.
    const double pdiAll = d5.back()[kD5Pdi];
    const double pdiSite1 = d5.back()[14 + kD5Pdi - 1], pdiSite2 = d5.back()[14 + 8 + kD5Pdi - 1];
    EXPECT_GT(pdiAll, pdiSite1);
    EXPECT_GT(pdiAll, pdiSite2);
}

TEST(Polymer, ARunStartsFromItsOwnTerminalFractions)
{
    // Two copolymer cases with different propagation: the second, run before
    // and after the first, starts from the same fractions and writes the same
    // records, whatever the first left in the engine.
    TempFolder dir;
    FreeRadical k;
    EngineCase first = k.build();
    first.count(1, 2).amount(2, 3.0).prop(2, 4, 50.0).rate(Propagation(2), 1, 1, 40).rate(Propagation(1), 2, 1, 250)
        .rate(Propagation(2), 2, 1, 60);
    EngineCase second = k.build();
    second.count(1, 2).amount(2, 1.0).prop(2, 4, 50.0).rate(Propagation(2), 1, 1, 400).rate(Propagation(1), 2, 1, 25)
        .rate(Propagation(2), 2, 1, 6);
    auto startFraction = [](EngineCase& c, double& f) {
        c.runStatus = 0;
        c.runObserved([&f](double t, const ostrelle::EngineModel& m, ostrelle::StateVector) {
            if (t == 0) f = m.TERMFRAC(1, 1);
        });
        EXPECT_EQ(c.runStatus, 0);
    };
    double alone = -1, after = -1, firstEnd = -1;
    startFraction(second, alone);
    const std::string records = ReadText("DATA5.MWD") + ReadText("DATA6.MWD");
    startFraction(first, firstEnd);
    const double left = ostrelle::ModuleModel().TERMFRAC(1, 1);
    ASSERT_NE(left, alone);
    startFraction(second, after);
    EXPECT_EQ(after, alone);
    EXPECT_EQ(ReadText("DATA5.MWD") + ReadText("DATA6.MWD"), records);
}

TEST(Polymer, BranchingWithoutClosureIsRefused)
{
    TempFolder dir;
    FreeRadical k;
    EngineCase c = k.build();
    c.option(9, 1);
    EXPECT_EQ(c.run(), 2);
    EXPECT_EQ(ReadText("MWD.LOG"), " Error on Closure Technique Code\r\n");
    for (double code : {1.0, 2.0, 3.9}) {
        c.runStatus = 0;
        c.reactor(7, code);
        EXPECT_EQ(c.run(), 0) << code;
    }
}
