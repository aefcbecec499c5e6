#include "model_derivatives.h"

#include <algorithm>
#include <vector>

#include "effect_models.h"
#include "effect_rows.h"
#include "moment_balances.h"
#include "properties.h"
#include "reactor_balances.h"
#include "state_layout.h"
#include "terminal_fractions.h"

namespace ostrelle {

void LiveChainsOfState(EngineModel& m, StateVector y)
{
    // The ends first: everything after weighs by them.
    TerminalFractions(m, y);
    LiveChainMoments(m, y);
    FormedComposition(m, y);
}

namespace {

// Every balance of the state y at time t, into yp.
void Balances(EngineModel& m, double t, StateVector y, StateVector yp)
{
    std::fill(yp.data(), yp.data() + yp.size(), 0.0);
    m.SITESUM.fill(0.0);
    // The polymer averages enter the derivatives only through the gel model
    // of Marten and Hamielec (its Mw); records compute their own.
    if (SelectedGelModel(m) == 5) PolymerAverages(m, y);
    EvaluateMixture(m, y);
    if (m.EFFPAR(quarvel::effect::kGelColumn, quarvel::effect::kModelRow) != 0) GelEffectModel(m, y);
    if (m.EFFPAR(quarvel::effect::kGlassColumn, quarvel::effect::kModelRow) != 0) GlassEffectModel(m, y);
    LiveChainsOfState(m, y);
    SpeciesBalances(m, t, y, yp);
    MomentBalances(m, t, y, yp);
}

bool AnyPoolHeld(const EngineModel& m)
{
    for (int s = 1; s <= m.NSA(); ++s)
        if (m.POOLS[s].vacant || m.POOLS[s].freed) return true;
    return false;
}

// The balances of a state where site pools may be held (a catalyst run).
// The balance of a held pool moves with the rates of change of the species
// and the vacant sites (site_exchange.h), and those are the state's own: a
// first pass of the balances holds the pools without that lag and gives
// them. Where it holds none, no rate is read and its balances are the
// state's.
void BalancesWithHeldPools(EngineModel& m, double t, StateVector y, StateVector yp)
{
    const std::vector<double> arrived(y.data(), y.data() + y.size());
    Balances(m, t, y, yp);
    if (!AnyPoolHeld(m)) return;
    for (int c = 1; c <= m.NCT; ++c) m.SPECIESRATE(c) = yp(c);
    for (int s = 1; s <= m.NSA(); ++s) m.POOLS[s].vacantRate = yp(m.CatalystBase(s) + site::kVacantSites);
    std::copy(arrived.begin(), arrived.end(), y.data());
    Balances(m, t, y, yp);
}

}  // namespace

void ModelDerivatives(EngineModel& m, int neq, double t, double* ydata, double* ypdata)
{
    const int n = neq > 0 ? neq : 0;
    StateVector y(ydata, n);
    StateVector yp(ypdata, n);
    m.evaluationTime = t;
    for (int i = 0; i < n; ++i)
        if (ydata[i] < 0) ydata[i] = 0;
    m.rates.At(y(m.JTEMP + kReactorTemperature));
    // Only a catalyst's held pools read the rates of change of the state.
    if (m.Coordination()) {
        m.SPECIESRATE.fill(0.0);
        for (auto& p : m.POOLS) p.vacantRate = 0;
    }
    if (m.Coordination() && m.insideRun) BalancesWithHeldPools(m, t, y, yp);
    else Balances(m, t, y, yp);

    // Instantaneous distribution parameters tau (row 1) and beta (row 5).
    for (int c = 1; c <= m.NSA() + 1; ++c) {
        m.SITESUM(1, c) = 0;
        m.SITESUM(5, c) = 0;
        const double p = m.SITESUM(10, c);
        if (p == 0) continue;
        const double r = m.SITESUM(6, c);
        m.SITESUM(1, c) = m.SITESUM(2, c) * r / (p * p) + m.SITESUM(3, c) / p;
        m.SITESUM(5, c) = m.SITESUM(4, c) * r / (p * p);
    }
}

}  // namespace ostrelle
