#include "site_exchange.h"

#include <algorithm>
#include <cmath>

#include "site_view.h"
#include "stable_root.h"
#include "state_layout.h"

namespace ostrelle {

using namespace quarvel::reaction;

bool HeldAtBalance(const EngineModel& m, double rate, double error)
{
    if (!m.insideRun) return false;
    const double H = m.largestStep;
    if (!(H > 0) || !(rate > 0) || !std::isfinite(rate) || !(error <= kHeldError)) return false;
    return rate * H >= kHeldRelaxations && rate * std::abs(m.evaluationTime - m.TINIC) >= kHandOverRelaxations;
}

namespace {

// The rate at which vacant sites are used (initiation, deactivation,
// initiators, impurities) and its rate of change.
struct VacantUse {
    double rate = 0, change = 0;
    void add(double k, double conc, double concRate)
    {
        rate += k * conc;
        change += k * concRate;
    }
};

VacantUse VacantSiteUse(const EngineModel& m, const SiteView& v)
{
    VacantUse d;
    d.rate = v.k(kDeactivationVacant, 1);
    auto rate = [&m](int cls, int j) { return m.SPECIESRATE(m.CLASSOFF(cls) + j); };
    for (int i = 1; i <= m.NMON(); ++i) d.add(v.k(kSiteInitiation, i), v.conc(kMonomer, i), rate(kMonomer, i));
    for (int mi = 1; mi <= m.NINIC(); ++mi) {
        double k = v.k(kInitiatorWithSites, mi);
        for (int n = 1; n <= m.NINIC(); ++n) k += v.k(InitiatorConversion(mi), n);
        d.add(k, v.conc(kInitiator, mi), rate(kInitiator, mi));
    }
    for (int q = 1; q <= m.NIMP(); ++q) d.add(v.k(kImpurityToVacant, q), v.conc(kImpurity, q), rate(kImpurity, q));
    return d;
}

}  // namespace

void BalanceVacantSites(EngineModel& m, StateVector y)
{
    for (int s = 1; s <= kMostSiteTypes; ++s) m.POOLS[s].vacant = m.POOLS[s].freed = false;
    if (!m.Coordination()) return;
    const double T = y(m.JTEMP + kReactorTemperature);
    for (int s = 1; s <= m.NSA(); ++s) {
        const SiteView v(m, y, s, T);
        const double k1 = v.k(kSiteFormation, 1);
        const VacantUse use = VacantSiteUse(m, v);
        const double D = use.rate;
        const int cat = m.CatalystBase(s);
        const int c1 = cat + site::kPotentialSites, c2 = cat + site::kVacantSites;
        // The vacant sites' part of the relaxing combination
        // z = k1 C1 - (D - k1) C2 that decays at D, z' = -D z - D' C2: held
        // at z = -D' C2 / D, C2 = k1 B / (D - D' / D), whose error is of the
        // order of (D' / D / (D - k1))².
        const double lag = std::abs(use.change) / D / (D - k1);
        if (D > k1 && HeldAtBalance(m, D - k1, lag * lag)) {
            const double B = y(c1) + y(c2);
            const double C2 = std::clamp(k1 * B / (D - use.change / D), 0.0, B);
            y(c2) = C2;
            y(c1) = B - C2;
            m.POOLS[s].vacant = true;
        }
    }
}

double BalancedLiveChains(const EngineModel& m, const ChainExchange& e)
{
    // The pair x = (λ0, C3) with C3 = A - λ0, termination linearized about
    // the chains at the live chains' own balance l:
    //   λ0' = S + W l² - a λ0 + r C3,     a = f + 2 W l + chain losses
    //   C3' =   - W l² + g λ0 - b C3,     g = f + 2 W l, b = r + freed losses.
    // Its fast combination z = w·x (w the left eigenvector of the rate at
    // which the pair relaxes, κ) follows z' = -κ z + w·(S + W l², -W l²) alone,
    // whatever A does: held at z = w·s / κ - w·s' / κ², it is right to the
    // order of w·s'' / κ³, and λ0 follows from z and A.
    const double A = e.sites, S = e.starts, r = e.reactivation, W = e.termination;
    if (!std::isfinite(A) || !(A > 0)) return -1;
    const double l = std::min(A, NonNegativeRoot(W, r + e.freeing + e.chainLoss, S + r * A).x);
    const double g = e.freeing + 2 * W * l, a = g + e.chainLoss, b = r + e.freedLoss;
    const double kappa = 0.5 * (a + b + std::sqrt((a - b) * (a - b) + 4 * r * g));
    // w ∝ (g, a - κ) ∝ (b - κ, r): the better conditioned of the two.
    double w1 = g, w2 = a - kappa;
    if (std::abs(b - kappa) + r > std::abs(w1) + std::abs(w2)) w1 = b - kappa, w2 = r;
    const double s1 = S + W * l * l, s2 = -W * l * l;
    const double z = (w1 * s1 + w2 * s2) / kappa - w1 * e.startsRate / (kappa * kappa);
    const double l0 = std::clamp((z - w2 * A) / (w1 - w2), 0.0, A);
    // Error: the next term, with s'' ~ s (s'/s)², against λ0; and the
    // rates of the pair change with the species they depend on.
    const double moves = S > 0 ? e.startsRate / S : 0;
    const double next = l0 > 0 ? std::abs(w1 * S * moves * moves / (w1 - w2)) / (kappa * kappa * kappa * l0) : 1;
    if (!HeldAtBalance(m, kappa, std::max(next, e.ratesMove / kappa))) return -1;
    return l0;
}

void MoveHeldPairs(const EngineModel& m, int s, StateVector y, StateVector yp)
{
    const int cat = m.CatalystBase(s);
    // The pair's rate of change, shared as the pair is held.
    auto move = [&](int first, int second) {
        const double sum = y(first) + y(second);
        const double rate = yp(first) + yp(second);
        const double share = sum > 0 ? y(second) / sum : 0;
        yp(second) = rate * share;
        yp(first) = rate - yp(second);
    };
    if (m.POOLS[s].vacant) move(cat + site::kPotentialSites, cat + site::kVacantSites);
    if (m.POOLS[s].freed) move(m.SiteBase(s) + site::kLiveMoments, cat + site::kFreedSites);
}

}  // namespace ostrelle
