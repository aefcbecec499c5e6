// The engine's module-wide model data: what DSLINIT copies from its arguments,
// the state-vector layout derived from them, the working tables the model
// routines share during the integration and the property results.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "catalyst_items.h"
#include "checked_array.h"
#include "cycle_columns.h"
#include "option_codes.h"
#include "rate_constants.h"
#include "step_columns.h"
#include "value_cube.h"

namespace ostrelle {

using quarvel::FArray;
namespace option = quarvel::option;
namespace step = quarvel::step;
namespace cycle = quarvel::cycle;
namespace catalyst = quarvel::catalyst;

// 1-based view of the state vector (or of its derivative), bounds-checked.
class StateVector {
public:
    StateVector(double* data, int n) : data_(data), n_(n) {}
    double& operator()(int i) const
    {
        if (i < 1 || i > n_) quarvel::IndexOutOfRange(1, i, 1, n_);
        return data_[i - 1];
    }
    int size() const { return n_; }
    double* data() const { return data_; }

private:
    double* data_;
    int n_;
};

// Site types a run holds at most: the extent of the rate constants' site
// index and of every table kept per site type.
inline constexpr int kMostSiteTypes = RateConstants::kSites;

struct EngineModel {
    // Argument-derived items, refilled at every call.
    FArray<int, 15> ICHOICE;
    FArray<double, 15> OptionArgs;  // ICHOICE as the caller passed them, before truncation
    FArray<int, 8> NC;          // NMON, NSOLV, NINIC, NCNTR, NCOCAT, NIMP, NREDOX, NSA
    FArray<double, 8> CountArgs;  // NC as the caller passed them, before truncation
    FArray<double, 2> ProgrammeCountArgs;  // reactor steps, temperature cycles as passed
    FArray<int, 8> CLASSOFF;    // compact offset of each class
    int NCT = 0;
    int NTOT = 0;
    FArray<double, 9> RDAT;
    FArray<double, 9> FLOW;
    FArray<double, 22> C0;
    double TINIC = 0, TFIM = 0, TPRINT = 0;
    FArray<double, 12> CAT;
    FArray<double, 50> CCPP;
    FArray<double, 22, 12> PFIS;
    RateConstants::Table AKC;
    double TEMP0 = 0, PRES0 = 0, RGAS = 0;
    FArray<double, 4, 30> EFFPAR;
    FArray<double, step::kCountRow, step::kColumns> STEPP;
    FArray<double, cycle::kCountRow, cycle::kColumns> TEMPP;

    // State-vector layout.
    int NSB = 0, JMON1 = 0, JMON2 = 0, JMOM = 0, JCAT = 0, JIMP = 0, JTEMP = 0, NEQ = 0;

    // Working tables of the model routines.
    FArray<double, 5, 5, 5> PROPMULT;
    FArray<double, 10, 5, 5> TERMMULT;
    FArray<double, 5, 5> TERMFRAC;
    FArray<double, 10, 6> SITESUM;
    FArray<double, 5> DMOM4;
    FArray<double, 5, 5> RPMON;  // (monomer, site): propagation rate x V, then mass rate
    FArray<double, 5> TFSUM;     // per site type: how fast a live chain adds monomer
    // Rate of change of the live chains of each site type where their count
    // is a state (a catalyst's chains, which are its sites), from the rates
    // of the evaluation: started - lost at first order - terminated.
    FArray<double, 5> LIVERATE;
    // (monomer, site): the first units of the chains that primary radicals
    // start, per volume and time unit, taken from the monomer and built in.
    FArray<double, 5, 5> FIRSTUNITS;
    // (order + 1, s): rate of change of the free-radical live moments of
    // order 0..3 that follow their balance; 0 where they are quasi-steady.
    FArray<double, 4, 5> RADICALRATE;
    FArray<double, 4, 5> LIVEHELD;  // 1: live moment k of site s held at its root this evaluation
    // Per site type (1..5): the pools this evaluation holds at their balance
    // (site_exchange.h).
    struct HeldPools {
        bool vacant = false;  // vacant with potential sites
        bool freed = false;   // freed sites with live chains
        double vacantRate = 0;  // rate of change of the vacant sites at the state evaluated
    };
    std::array<HeldPools, kMostSiteTypes + 1> POOLS{};  // by site type, 1-based
    // Whether the evaluations are those of a run the driver integrates:
    // outside one (a lone evaluation, the records after a run) every live
    // moment is quasi-steady and no pool is held.
    bool insideRun = false;
    // The run's largest integration step (0 outside a run) and the time of
    // the evaluation in progress, or of the last one.
    double largestStep = 0;
    double evaluationTime = 0;

    // Property results.
    FArray<double, 50, 6> PropTable;
    FArray<double, 3, 9> PhaseFractions;
    double PolyDensity = 0, MixDensity = 0, MixHeatCap = 0, FreeVolume = 0;

    // Output-record scalars.
    double TXREAC = 0, TXCALR = 0, TXCALRREM = 0, PRODPREV = 0, XPOS = 0;

    // Monomer derivatives from the reaction terms alone (before feed and
    // outflow), for the energy balance, the contraction and the terminal
    // fractions.
    FArray<double, 5> DMONREAC;
    // Rates of change of the species at the state evaluated, feed and
    // outflow included: how fast the balance of a held pool moves. Taken in
    // a first pass of the evaluation (model_derivatives.cpp) in a catalyst
    // run, 0 elsewhere.
    FArray<double, 22> SPECIESRATE;

    // AKC evaluated at the temperature of the current evaluation.
    RateConstants rates;
    // The cube of each monomer's concentration (thermal initiation, combination of three monomers).
    std::array<ValueCube, RateConstants::kSpecies + 1> monomerCube{};  // by monomer, 1-based

    // The time at which the reactor-step and temperature-cycle windows are
    // tested: the start of the integration segment the driver is in, so
    // that a whole segment, its end included, sees the windows in force at
    // its start. NaN: the time of the evaluation itself.
    double windowTime = std::nan("");
    double WindowTime(double t) const { return std::isnan(windowTime) ? t : windowTime; }

    // Sides of the gel and glass models' switches (effect_models.h) while a
    // run integrates: the driver sets them from the initial state and the
    // integrator turns them where the state crosses a switch. Not latched,
    // every model compares the state of its evaluation itself.
    struct EffectSides {
        bool latched = false;
        bool on[6] = {};
    } effectSides;

    int NMON() const { return NC(1); }
    int NSOLV() const { return NC(2); }
    int NINIC() const { return NC(3); }
    int NCNTR() const { return NC(4); }
    int NCOCAT() const { return NC(5); }
    int NIMP() const { return NC(6); }
    int NREDOX() const { return NC(7); }
    int NSA() const { return NC(8); }
    // Number of site blocks in the state vector: one even without site types.
    int SiteBlocks() const { return NSA() > 1 ? NSA() : 1; }
    bool Coordination() const { return ICHOICE(option::kPolymerizationOption) == option::kCoordination; }
    // A catalyst's live chains sit on its sites: their count is integrated
    // with the site states instead of being held at a quasi-steady value.
    bool LiveChainsAreSites() const { return Coordination(); }
    bool Branching() const { return ICHOICE(option::kBranchingOption) == option::kOptionOn; }
    // The temperature programme holds the reactor temperature (on), or the
    // energy balance moves it (off); a code other than 0 and 1 is neither.
    bool TemperatureProgrammeOn() const { return ICHOICE(option::kTemperatureProgrammeOption) == option::kOptionOn; }
    bool TemperatureProgrammeOff() const { return ICHOICE(option::kTemperatureProgrammeOption) == option::kOptionOff; }

    // Origin of site block s (positions 1..NSB follow it).
    int SiteBase(int s) const { return JMOM + (s - 1) * NSB; }
    // Origin of the catalyst-site states of site s (positions site::kPotentialSites..).
    int CatalystBase(int s) const { return SiteBase(s) + (JCAT - JMOM); }
    // Origin of the impurity states of site s (positions site::kPoisonedSites..),
    // with impurities only.
    int ImpurityBase(int s) const { return SiteBase(s) + (JIMP - JMOM); }
    // Number of reactor steps, 0..10.
    int Steps() const { return static_cast<int>(STEPP(step::kCountRow, step::kCountColumn)); }
    // Position of the monomer m built into polymer at site s.
    int BuiltIn(int m, int s) const { return JMON1 + (s - 1) * NMON() + m; }

    // Rate constant of a reaction code at temperature T. A reaction without
    // a pre-exponential factor does not take place (and costs no exponential).
    double k(int code, int j, int s, double T) const
    {
        if (rates.Holds(T)) return rates(code, j, s);
        const double a = AKC(code, j, s, quarvel::reaction::kFactor);
        return a == 0 ? 0 : a * std::exp(-AKC(code, j, s, quarvel::reaction::kActivation) / T);
    }
};

// Truncation toward zero of a float argument into a 32-bit integer, saturating
// at the integer range; NaN becomes 0.
inline int TruncToInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace ostrelle
