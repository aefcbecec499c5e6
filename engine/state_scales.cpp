#include "state_scales.h"

#include <algorithm>
#include <cmath>

#include "catalyst_feed.h"
#include "chain_count.h"
#include "state_layout.h"

namespace ostrelle {
namespace {

double Finite(double v) { return std::isfinite(v) ? std::abs(v) : 0.0; }

// The scale itself, or 1 for a class with nothing charged or fed (its states
// then stay 0, or are held to the absolute error of the engine's unit).
double OrOne(double scale) { return scale > 0 ? scale : 1.0; }

}  // namespace

std::vector<double> StateScales(const EngineModel& m, StateVector y0)
{
    const int steps = m.Steps();
    // Species: charged or fed concentration; one that is neither takes the
    // largest of all species (it can only be formed from them).
    std::vector<double> species(static_cast<std::size_t>(m.NCT) + 1, 0.0);
    double anySpecies = 0, monomers = 0, catalyst = 0;
    for (int c = 1; c <= m.NCT; ++c) {
        double s = Finite(y0(c));
        for (int v = 1; v <= steps; ++v) s = std::max(s, Finite(m.STEPP(v, c)));
        species[c] = s;
        anySpecies = std::max(anySpecies, s);
        if (c <= m.NMON()) monomers = std::max(monomers, s);
    }
    monomers = OrOne(monomers > 0 ? monomers : anySpecies);
    for (int s = 1; s <= m.NSA(); ++s) catalyst = std::max(catalyst, Finite(ChargedSites(m, s)));
    for (int v = 1; v <= steps; ++v) catalyst = std::max(catalyst, Finite(m.STEPP(v, step::kCatalystFeed)));
    catalyst = OrOne(catalyst);

    const double volume = OrOne(Finite(y0(m.JTEMP + kReactionVolume)));
    double unitWeight = 0;
    for (int i = 1; i <= m.NMON(); ++i) unitWeight = std::max(unitWeight, Finite(m.PFIS(i, 4)));
    const double monomerAmount = monomers * volume;           // mol
    const double polymerMass = OrOne(monomerAmount * unitWeight / 1000.0);  // kg

    std::vector<double> scale(static_cast<std::size_t>(m.NEQ), 0.0);
    auto at = [&scale](int i) -> double& { return scale[static_cast<std::size_t>(i - 1)]; };
    for (int c = 1; c <= m.NCT; ++c) at(c) = OrOne(species[c] > 0 ? species[c] : anySpecies);
    for (int i = m.NCT + 1; i <= m.NTOT; ++i) at(i) = OrOne(anySpecies);
    for (int i = m.JMON1 + 1; i <= m.JMOM; ++i) at(i) = monomerAmount;  // built in, charged
    // Site blocks: moments and branching counters in monomer units per
    // litre, the polymer mass in kg, the catalyst and poisoned sites in
    // sites per litre.
    for (int s = 1; s <= m.SiteBlocks(); ++s) {
        const int base = m.SiteBase(s);
        for (int p = 1; p <= m.NSB; ++p) at(base + p) = monomers;
        at(base + site::kPolymerMass) = polymerMass;
        const int cat = m.CatalystBase(s);
        if (m.Coordination())
            for (int i = 1; i <= site::kCatalystStates; ++i) at(cat + i) = catalyst;
        if (m.LiveChainsAreSites()) at(base + site::kLiveMoments) = catalyst;  // chains are sites
        else
            // Radicals, far fewer than the monomer: where they follow their
            // balance, each moment is held relative to itself, down to one
            // chain in the reactor.
            for (int o = 0; o < 4; ++o) at(base + site::kLiveMoments + o) = OneChain(volume) / kErrorFloorShare;
        if (m.NIMP() > 0) at(m.ImpurityBase(s) + site::kPoisonedSites) = catalyst;
    }
    at(m.JTEMP + kReactorTemperature) = OrOne(Finite(y0(m.JTEMP + kReactorTemperature)));
    at(m.JTEMP + kJacketTemperature) = OrOne(std::max(Finite(y0(m.JTEMP + kJacketTemperature)), Finite(y0(m.JTEMP + kReactorTemperature))));
    at(m.JTEMP + kReactionVolume) = volume;
    return scale;
}

std::vector<double> FixedScales(const EngineModel& m)
{
    std::vector<double> fixed(static_cast<std::size_t>(m.NEQ), 0.0);
    for (int i : {kReactorTemperature, kJacketTemperature}) fixed[static_cast<std::size_t>(m.JTEMP + i - 1)] = kTemperatureScale;
    return fixed;
}

}  // namespace ostrelle
