#include "site_inventory.h"

#include <algorithm>
#include <cmath>

#include "catalyst_feed.h"
#include "engine_files.h"
#include "reaction_codes.h"
#include "state_layout.h"

namespace ostrelle {

namespace reaction = quarvel::reaction;

namespace {

// Relative excess of the sites over their charge taken for round-off and the
// integration error: the engine's tolerance.
constexpr double kSiteTolerance = 0.01;

// Whether any chain starts without taking a site: by the monomer alone, or
// by an initiator (its decomposition or its reaction with a monomer).
bool ChainsStartWithoutSites(const EngineModel& m)
{
    constexpr const reaction::Family* kWithMonomer = reaction::FamilyOf(reaction::InitiatorWithMonomer(1));
    constexpr int kLastInitiation = kWithMonomer->first + kWithMonomer->count - 1;
    static_assert(reaction::kInitiatorDecomposition + 1 == kWithMonomer->first);
    for (int s = 1; s <= m.NSA(); ++s)
        for (int j = 1; j <= RateConstants::kSpecies; ++j) {
            if (m.AKC(reaction::kMonomerCombination, j, s, reaction::kFactor) != 0 ||
                m.AKC(reaction::kThermalInitiation, j, s, reaction::kFactor) != 0)
                return true;
            for (int code = reaction::kInitiatorDecomposition; code <= kLastInitiation; ++code)
                if (j <= m.NINIC() && m.AKC(code, j, s, reaction::kFactor) != 0) return true;
        }
    return false;
}

}  // namespace

SiteInventory::SiteInventory(const EngineModel& m, StateVector y0) : m_(m), charged_(6, 0.0)
{
    if (!m.Coordination() || m.NSA() < 1 || ChainsStartWithoutSites(m)) return;
    const double V = y0(m.JTEMP + kReactionVolume);
    for (int s = 1; s <= m.NSA(); ++s) {
        double sites = 0;
        for (int i = 1; i <= site::kCatalystStates; ++i) sites += y0(m.CatalystBase(s) + i);
        if (m.NIMP() > 0) sites += y0(m.ImpurityBase(s) + site::kPoisonedSites);
        charged_[s] = sites * V;
    }
    active_ = std::all_of(charged_.begin(), charged_.end(), [](double v) { return std::isfinite(v); });
    tolerance_ = kSiteTolerance;
}

// Catalyst fed by the reactor steps from the start to t, all site types.
double SiteInventory::FedUntil(double t) const
{
    double fed = 0;
    const int steps = m_.Steps();
    for (int v = 1; v <= steps; ++v) {
        const double rate = m_.STEPP(v, step::kCatalystFeed) * m_.STEPP(v, step::kInflow);
        const double from = std::max(m_.STEPP(v, step::kStart), m_.TINIC);
        const double to = std::min(m_.STEPP(v, step::kEnd), t);
        if (rate > 0 && to > from && std::isfinite(rate * (to - from))) fed += rate * (to - from);
    }
    return fed;
}

std::string SiteInventory::Check(double t, const double* y) const
{
    if (!active_) return {};
    auto Y = [y](int i) { return y[i - 1]; };
    const double V = Y(m_.JTEMP + kReactionVolume);
    for (int s = 1; s <= m_.NSA(); ++s) {
        double sites = 0;
        for (int i = 1; i <= site::kCatalystStates; ++i) sites += Y(m_.CatalystBase(s) + i);
        if (m_.NIMP() > 0) sites += Y(m_.ImpurityBase(s) + site::kPoisonedSites);
        if (m_.LiveChainsAreSites()) sites += Y(m_.SiteBase(s) + site::kLiveMoments);
        const double held = sites * V;
        const double limit = charged_[s] + FedUntil(t) * CatalystFeedShare(m_, s);
        if (held > limit * (1 + tolerance_))
            return "the sites of site type " + std::to_string(s) + " (" + FormatNumber(held) +
                   " mol) exceed those charged and fed (" + FormatNumber(limit) + " mol)";
    }
    return {};
}

}  // namespace ostrelle
