#include "site_moment_terms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chain_count.h"
#include "chain_starts.h"
#include "radical_count.h"
#include "reaction_codes.h"
#include "site_exchange.h"
#include "site_view.h"
#include "stable_root.h"
#include "state_layout.h"

namespace ostrelle {

using namespace quarvel::reaction;

namespace {

// Coefficients of the quasi-steady live-moment equations of one site:
//   W0 l0^2 + V0 l0 = U0
//   V l_k = U_k, with V = Vc + Vl l0 the same loss for k = 1, 2, 3 and
//   U1 = S1 + l0 (P + B1)
//   U2 = S2 + P (2 l1 + l0) + l0 B2
//   U3 = S3 + P (3 l1 + 3 l2 + l0) + l0 B3
// The system is triangular: l0 first, then l1, l2, l3 from the new values.
struct Sums {
    double S[4] = {};  // chains started (length one)
    double V0 = 0, W0 = 0;
    double Vc = 0, Vl = 0;  // loss of the higher moments: constant, per live chain
    double P = 0;           // propagation frequency
    double B[4] = {};       // transfer to polymer and scission, per live chain
    double freeing = 0;     // the part of V0 that frees the site (coordination)
    double reactivation = 0;  // per freed site: chains restarted on it

    void start(double r)
    {
        for (double& v : S) v += r;
    }
};

// Mean of values by positive weights of any size: the weights are taken
// relative to the largest, so that weights near the smallest numbers (an
// initiator all but used up) neither underflow to nothing nor lose their
// ratios.
struct WeightedMean {
    double top = 0, sum = 0, weights = 0;

    void add(double value, double weight)
    {
        if (!(weight > 0) || !std::isfinite(weight) || !std::isfinite(value)) return;
        if (weight > top) {
            if (top > 0) {
                sum *= top / weight;
                weights *= top / weight;
            }
            top = weight;
        }
        // The largest weight is 1 against itself: no division for it (this
        // runs at every evaluation).
        const double relative = weight == top ? 1 : weight / top;
        sum += value * relative;
        weights += relative;
    }
    // -1 without any weight.
    double mean() const { return weights > 0 ? (weights == 1 ? sum : sum / weights) : -1; }
    bool any() const { return weights > 0; }
};

// Rates of change of the roots of the lengths (moments 1..3, at `root`)
// that lose V per chain, as the starts change at `starts` (relative) and
// the count at `dl0`, propagation and transfer to polymer steady against
// them: the chain rule through the roots' equations.
struct RootRates {
    double d[4] = {};

    RootRates(const Sums& x, const double* root, double V, double starts, double dl0)
    {
        const double dV = x.Vl * dl0;
        d[1] = (starts * x.S[1] + dl0 * (x.P + x.B[1]) - root[1] * dV) / V;
        d[2] = (starts * x.S[2] + x.P * (2 * d[1] + dl0) + dl0 * x.B[2] - root[2] * dV) / V;
        d[3] = (starts * x.S[3] + x.P * (3 * d[1] + 3 * d[2] + dl0) + dl0 * x.B[3] - root[3] * dV) / V;
    }
};

// Concentration of initiator `mi` the reactor steps active now feed into
// `volume`, per time unit.
double InitiatorFed(const EngineModel& m, int mi, double volume)
{
    if (!(volume > 0)) return 0;
    const double t = m.WindowTime(m.evaluationTime);
    const int c = m.CLASSOFF(kInitiator) + mi;
    double fed = 0;
    for (int v = 1; v <= m.Steps(); ++v)
        if (m.STEPP(v, step::kStart) <= t && t < m.STEPP(v, step::kEnd))
            fed += m.STEPP(v, c) * m.STEPP(v, step::kInflow) / volume;
    return fed > 0 && std::isfinite(fed) ? fed : 0;
}

}  // namespace

double TerminalDoubleBondFactor(const EngineModel& m, double T)
{
    const double w = m.PropTable(25, 1) / 100.0;
    double e = 0;
    for (int n = 1; n <= 3; ++n) {
        const int code = DoubleBondCoefficient(n);
        e += (m.AKC(code, 1, 1, kFactor) + m.AKC(code, 2, 1, kFactor) * T) * std::pow(w, n == 3 ? 3.0 : n);
    }
    return std::exp(-e);
}

void SiteMomentTerms(EngineModel& m, StateVector y)
{
    const double T = y(m.JTEMP + kReactorTemperature);
    const double volume = y(m.JTEMP + kReactionVolume);
    const int nmon = m.NMON();

    for (int s = 1; s <= m.NSA(); ++s) {
        const SiteView v(m, y, s, T);
        auto k = [&v](int code, int j) { return v.k(code, j); };
        auto F = [&v](int j) { return v.f(j); };
        auto conc = [&v](int cls, int j) { return v.conc(cls, j); };
        const double C2 = v.vacant();
        const double C3 = v.freed();
        const int dead = m.SiteBase(s) + site::kDeadMoments;
        const int live = m.SiteBase(s) + site::kLiveMoments;
        const double mu1 = y(dead + 1), mu2 = y(dead + 2), mu3 = y(dead + 3);
        const double Q = m.DMOM4(s);
        Sums x;

        // Initiation: active sites, initiators, thermal reactions. A
        // reaction without a rate constant adds nothing to any sum.
        if (m.Coordination())
            for (int i = 1; i <= nmon; ++i)
                if (const double kk = k(kSiteInitiation, i); kk != 0) x.start(kk * conc(kMonomer, i) * C2);
        // The initiators' primary radicals start chains further down, as
        // far as they meet monomer. The chains started fall with the
        // initiators whose radicals start them: at the initiators' loss
        // frequencies, weighted by the radicals each forms, against the
        // starts of the monomer and the sites, which last (the fastest
        // initiator's where nothing starts chains).
        PrimaryRadicals primary;
        double sourcesFall = 0;
        WeightedMean fall;
        WeightedMean change;  // signed relative rates, where a feed raises an initiator
        bool fedAny = false;
        for (int mi = 1; mi <= m.NINIC(); ++mi) {
            const double I = conc(kInitiator, mi);
            double formed = 0, loss = 0;  // this initiator's radicals and its loss frequency
            if (const double kk = k(kInitiatorDecomposition, mi); kk != 0) {
                const double r = 2 * m.AKC(InitiatorEfficiency(mi), 1, 1, kFactor) * kk * I;
                primary.formed += r, formed += r;
                loss += kk;
            }
            for (int i = 1; i <= nmon; ++i)
                if (const double kk = k(InitiatorWithMonomer(i), mi); kk != 0) {
                    const double r = 2 * kk * conc(kMonomer, i) * I;
                    primary.formed += r, formed += r;
                    loss += kk * conc(kMonomer, i);
                }
            // A feed raises the initiator, and its radicals, at feed / I: at
            // a start-up from none far faster than the initiator decays, so
            // the chains it starts are young and their root is not yet
            // their count or their length.
            const double fed = InitiatorFed(m, mi, volume);
            fedAny = fedAny || fed > 0;
            if (formed > 0 && I > 0 && m.Steps() > 0) change.add(fed / I - loss, formed);
            if (fed > 0) loss = std::max(loss, I > 0 ? fed / I : std::numeric_limits<double>::infinity());
            sourcesFall = std::max(sourcesFall, loss);
            fall.add(loss, formed);
        }
        for (int i = 1; i <= nmon; ++i)
            if (const double kk = k(kMonomerCombination, i); kk != 0) x.start(kk * m.monomerCube.at(i)(conc(kMonomer, i)));
        for (int i = 1; i <= nmon; ++i)
            if (const double kk = k(kThermalInitiation, i); kk != 0) x.start(2 * kk * m.monomerCube.at(i)(conc(kMonomer, i)));
        fall.add(0, x.S[0]);
        if (const double mean = fall.mean(); mean >= 0) sourcesFall = mean;
        // How fast the chains started change, relative to themselves: without
        // a feed, they fall as the initiators are lost.
        const double otherStarts = x.S[0];
        auto sourcesMove = [&] {
            if (!fedAny) return fall.any() ? -sourcesFall : 0.0;
            change.add(0, otherStarts);
            return change.any() ? change.mean() : 0.0;
        };

        // Propagation, per monomer added.
        double added[6] = {};
        for (int i = 1; i <= nmon; ++i)
            for (int j = 1; j <= nmon; ++j)
                if (const double kk = k(Propagation(i), j); kk != 0)
                    added[i] += kk * m.PROPMULT(i, j, s) * conc(kMonomer, i) * F(j);
        for (int i = 1; i <= nmon; ++i) x.P += added[i];

        // Transfer to small molecules and spontaneous transfer. In a
        // coordination case, transfer to a chain transfer agent and
        // spontaneous transfer free the site: the live chain is gone.
        for (int i = 1; i <= nmon; ++i) {
            const double f = F(i);
            for (int kk = 1; kk <= nmon; ++kk)
                if (const double r = k(TransferToMonomer(kk), i); r != 0) x.Vc += r * conc(kMonomer, kk) * f;
            for (int q = 1; q <= m.NSOLV(); ++q)
                if (const double r = k(TransferToSolvent(q), i); r != 0) x.Vc += r * conc(kSolvent, q) * f;
            for (int mi = 1; mi <= m.NINIC(); ++mi)
                if (const double r = k(TransferToInitiator(mi), i); r != 0) x.Vc += r * conc(kInitiator, mi) * f;
            for (int a = 1; a <= m.NCNTR(); ++a)
                if (const double kk = k(TransferToAgent(a), i); kk != 0) {
                    const double r = kk * conc(kTransferAgent, a) * f;
                    x.Vc += r;
                    if (m.Coordination()) x.V0 += r, x.freeing += r;
                }
            for (int c = 1; c <= m.NCOCAT(); ++c)
                if (const double r = k(TransferToCocatalyst(c), i); r != 0) x.Vc += r * conc(kCocatalyst, c) * f;
        }
        for (int i = 1; i <= nmon; ++i)
            if (const double kk = k(kSpontaneousTransfer, i); kk != 0) {
                const double r = kk * F(i);
                x.Vc += r;
                if (m.Coordination()) x.V0 += r, x.freeing += r;
            }

        // Termination by disproportionation and by combination; TERMMULT
        // holds combination in rows 1..5, disproportionation in rows 6..10.
        const struct {
            int first;  // code of terminal unit 1
            int rows;   // TERMMULT rows before those of the family
        } terminations[] = {{Disproportionation(1), 5}, {Combination(1), 0}};
        for (const auto& t : terminations)
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j)
                    if (const double kk = k(t.first + i - 1, j); kk != 0) {
                        const int row = t.rows + i;
                        const double R = kk * m.TERMMULT(row, j, s) * F(j) * F(i);
                        x.W0 += R;
                        x.Vl += R;
                    }

        // Deactivation of live chains ends them like termination does.
        for (int i = 1; i <= nmon; ++i)
            if (const double kk = k(Deactivation(i), 1); kk != 0) {
                const double r = kk * F(i);
                x.V0 += r;
                x.Vc += r;
            }

        // Branching: transfer to polymer, scission, terminal double bonds.
        if (m.Branching()) {
            auto toPolymer = [&](double R, double a1, double a2, double a3) {
                x.B[1] += a1 * R * mu2;
                x.B[2] += a2 * R * mu3;
                x.B[3] += a3 * R * Q;
                x.Vc += R * mu1;
            };
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j) toPolymer(k(TransferToPolymer(i), j) * F(j) * F(i), 1, 1, 1);
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j) toPolymer(k(TransferToPolymerSecond(i), j) * F(j) * F(i), 1, 1, 1);
            for (int i = 1; i <= nmon; ++i) toPolymer(k(kBetaScission, i) * F(i), 0.5, 0.333, 0.25);
            const double phi = TerminalDoubleBondFactor(m, T);
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j) toPolymer(k(TerminalDoubleBond(i), j) * F(j) * F(i) * phi, 1, 1, 1);
        }

        // Reactivation of freed sites: chains restarted, counted with the
        // freed sites the exchange below leaves.
        if (m.Coordination()) {
            for (int i = 1; i <= nmon; ++i)
                if (const double kk = k(kReactivationByMonomer, i); kk != 0) x.reactivation += kk * conc(kMonomer, i);
            for (int c = 1; c <= m.NCOCAT(); ++c)
                if (const double kk = k(kReactivationByCocatalyst, c); kk != 0) x.reactivation += kk * conc(kCocatalyst, c);
        }
        double freedSites = C3;

        // Poisoning of live chains with terminal unit i by impurity q.
        for (int q = 1; q <= m.NIMP(); ++q)
            for (int i = 1; i <= nmon; ++i)
                if (const double kk = k(ImpurityToPolymer(i), q); kk != 0) {
                    const double r = kk * conc(kImpurity, q) * F(i);
                    x.V0 += r;
                    x.Vc += r;
                }

        // A primary radical adds its first unit as a chain end would, so
        // the monomers share the first units as they share propagation. The
        // chains of a catalyst are counted as a state; elsewhere at their
        // quasi-steady count.
        primary.propagation = x.P;
        primary.firstOrder = x.V0;
        primary.termination = x.W0;
        primary.otherStarts = x.S[0];
        // A free-radical count follows its balance where it relaxes too
        // slowly to be quasi-steady (radical_count.h), decided at the
        // quasi-steady count: then the radicals meet the chains the state
        // holds.
        double started = m.LiveChainsAreSites() ? primary.formed * StartingShare(primary, y(live)) : StartsAtSteadyCount(primary);
        const double relaxation = std::sqrt(x.V0 * x.V0 + 4 * x.W0 * (x.S[0] + started));
        const bool integrated = !m.LiveChainsAreSites() && std::isfinite(started) && (x.V0 > 0 || x.W0 > 0) &&
                                !QuasiSteady(m, relaxation, sourcesFall, kFollowRatio);
        if (integrated) started = primary.formed * StartingShare(primary, y(live));
        x.start(started);
        for (int i = 1; i <= nmon; ++i) m.FIRSTUNITS(i, s) = started > 0 ? started * added[i] / x.P : 0;

        // The moments are solved wherever their losses are positive, however
        // small (they are rates per time unit, so smallness depends on the
        // unit alone). A moment whose balance cannot be solved keeps the
        // value it has.
        double lambda[4] = {y(live), y(live + 1), y(live + 2), y(live + 3)};
        // Rates of change of the free-radical moments that follow their
        // balance, 0 for those that are quasi-steady.
        double rate[4] = {};
        double countRelaxation = 0;  // of a held free-radical count
        bool finite = std::isfinite(x.S[0]) && std::isfinite(x.V0) && std::isfinite(x.W0);
        if (m.LiveChainsAreSites()) {
            // A catalyst's live chains are its sites: a chain starts on a
            // vacant or freed site and gives its site back when it ends. Their
            // count is integrated with the site states, so that the sites in
            // all their states add up to the sites formed and the chains never
            // outnumber the sites initiated. A quasi-steady count (starts over
            // losses) has no such bound: with fast reactivation it exceeds the
            // sites many times, and without any loss it has no value at all.
            // Nor does a quasi-steady split of the freed and live sites serve:
            // it holds where reactivation and transfer are fast, but where
            // chains end slowly (no transfer, or no reactivation) their count
            // changes as slowly as the sites themselves and only its balance
            // gives it. The lengths (moments 1..3) stay quasi-steady. Where
            // freeing and reactivation are fast, the chains and the freed
            // sites are held at their balance (site_exchange.h).
            const int cat = m.CatalystBase(s);
            ChainExchange e{lambda[0] + C3, x.S[0], 0, x.reactivation, x.freeing, x.W0, x.V0 - x.freeing, 0, 0};
            for (int i = 1; i <= nmon; ++i)
                e.startsRate += k(kSiteInitiation, i) * (conc(kMonomer, i) * m.POOLS[s].vacantRate + m.SPECIESRATE(i) * C2);
            for (int cls : {kMonomer, kTransferAgent, kCocatalyst, kImpurity})
                for (int j = 1; j <= m.NC(cls); ++j)
                    if (const double c = conc(cls, j); c > 0)
                        e.ratesMove = std::max(e.ratesMove, std::abs(m.SPECIESRATE(m.CLASSOFF(cls) + j)) / c);
            e.freedLoss = k(kDeactivationFreed, 1);
            for (int q = 1; q <= m.NIMP(); ++q) e.freedLoss += k(kImpurityToFreed, q) * conc(kImpurity, q);
            const double held = BalancedLiveChains(m, e);
            m.POOLS[s].freed = held >= 0;
            if (held >= 0) {
                lambda[0] = held;
                freedSites = e.sites - held;
                y(cat + site::kFreedSites) = freedSites;
            }
            if (FewerThanOneChain(lambda[0], volume)) {
                if (held >= 0) y(cat + site::kFreedSites) = freedSites = e.sites;
                lambda[0] = 0;
            }
            x.start(x.reactivation * freedSites);
            finite = finite && std::isfinite(x.S[0]);
            const double l0 = lambda[0];
            m.LIVERATE(s) = finite ? x.S[0] - x.V0 * l0 - x.W0 * l0 * l0 : std::nan("");
        } else if (!finite) {
            // A sum that is not a number: no value to solve with.
        } else if (integrated) {
            // The count is the state, its balance its rate. No threshold of
            // one chain here: the balance is continuous in the count, and a
            // count that grows from none must pass it.
            rate[0] = x.S[0] - x.V0 * lambda[0] - x.W0 * lambda[0] * lambda[0];
        } else if (x.W0 == 0) {
            // Chains lost at first order only. With no loss at all there is
            // no steady state (the count would grow without bound).
            if (x.V0 > 0) lambda[0] = x.S[0] / x.V0;
            countRelaxation = x.V0;
        } else if (x.W0 > 0) {
            // The non-negative root of W0 l0^2 + V0 l0 = U0.
            const BalanceRoot root = NonNegativeRoot(x.W0, x.V0, x.S[0]);
            lambda[0] = root.x;
            countRelaxation = root.rate;
        }
        // The catalyst's count was cut above, with its freed sites.
        if (!m.LiveChainsAreSites() && !integrated && FewerThanOneChain(lambda[0], volume)) lambda[0] = 0;
        const double l0 = lambda[0];
        const double V = x.Vc + x.Vl * l0;
        // The lengths of an integrated count are decided at no chains as
        // they are at a few: quasi-steady where their loss per chain
        // (transfer, at no chains) relaxes fast, so that they do not switch
        // from their balance to the root as the count leaves 0.
        // Their roots move as their sources do: the chains started, which
        // fall with the initiators, and the units the live chains add, which
        // change as the count does: held, with its root (at half the
        // initiators' rate where termination ends the chains), integrated,
        // at its rate. A spent initiator starts no chains, so it weighs for
        // nothing against the chains that grow.
        double lengthsFall = sourcesFall;
        if (l0 > 0 && (integrated || countRelaxation > 0)) {
            const double grown = l0 * (x.P + x.B[1]), started1 = x.S[1];
            const double moves = integrated ? std::abs(rate[0]) / l0 : sourcesFall * x.S[0] / (countRelaxation * l0);
            if (grown + started1 > 0 && std::isfinite(moves))
                lengthsFall = (started1 * sourcesFall + grown * moves) / (started1 + grown);
        }
        const bool lengthsSteady = V > 0 && QuasiSteady(m, V, lengthsFall, kLengthsFollowRatio);
        const bool lengthsFollow = !m.LiveChainsAreSites() && finite && std::isfinite(V) &&
                                   ((integrated && l0 == 0 && !lengthsSteady) || (l0 > 0 && V > 0 && !lengthsSteady));
        if (lengthsFollow) {
            // Following their balance, continuous in the count (none: only
            // the starts).
            rate[1] = x.S[1] + l0 * (x.P + x.B[1]) - V * lambda[1];
            rate[2] = x.S[2] + x.P * (2 * lambda[1] + l0) + l0 * x.B[2] - V * lambda[2];
            rate[3] = x.S[3] + x.P * (3 * lambda[1] + 3 * lambda[2] + l0) + l0 * x.B[3] - V * lambda[3];
        } else if (l0 == 0 && !integrated) {
            // No live chains, so no length to carry.
            lambda[1] = lambda[2] = lambda[3] = 0;
        } else if (std::isfinite(V) && V > 0) {
            lambda[1] = (x.S[1] + l0 * (x.P + x.B[1])) / V;
            lambda[2] = (x.S[2] + x.P * (2 * lambda[1] + l0) + l0 * x.B[2]) / V;
            lambda[3] = (x.S[3] + x.P * (3 * lambda[1] + 3 * lambda[2] + l0) + l0 * x.B[3]) / V;
            // Held lengths trail their roots by the roots' rates over V. The
            // roots move with the starts (sourcesMove) and the count (its
            // rate, held or integrated), propagation and transfer to polymer
            // taken as steady against them.
            if (const double w = m.LiveChainsAreSites() ? 0 : LagWeight(m, V, lengthsFall); w > 0 && l0 > 0) {
                // A held count's root moves with the chains started: at
                // sourcesMove S0 / relaxation.
                const double move = sourcesMove();
                const double dl0 = integrated ? rate[0] : countRelaxation > 0 ? move * x.S[0] / countRelaxation : 0;
                const RootRates d(x, lambda, V, move, dl0);
                // At most a tenth of the length: past it the roots move too
                // fast for a first-order lag (a count far from its root).
                for (int kk = 1; kk <= 3; ++kk)
                    if (std::isfinite(d.d[kk]))
                        lambda[kk] -= std::clamp(w * d.d[kk] / V, -0.1 * lambda[kk], 0.1 * lambda[kk]);
            }
        }
        // Otherwise the chains keep their length: nothing ends them.
        for (int kk = 0; kk < 4; ++kk) y(live + kk) = lambda[kk];
        for (int kk = 0; kk < 4; ++kk) m.RADICALRATE(kk + 1, s) = rate[kk];
        // Which moments are held at their root: the balances give them no
        // rate (their value is set anew at every evaluation).
        m.LIVEHELD(1, s) = m.LiveChainsAreSites() || integrated ? 0 : 1;
        for (int kk = 2; kk <= 4; ++kk) m.LIVEHELD(kk, s) = lengthsFollow ? 0 : 1;
    }
}

}  // namespace ostrelle
