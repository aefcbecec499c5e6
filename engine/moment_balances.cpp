#include "moment_balances.h"

#include <algorithm>
#include <cmath>

#include "site_exchange.h"
#include "site_moment_terms.h"
#include "reaction_codes.h"
#include "site_view.h"
#include "state_layout.h"

namespace ostrelle {

using namespace quarvel::reaction;

namespace {

// Closure estimate of the fourth dead moment from moments 1..3; false when
// the closure code gives none (the previous estimate stays).
bool ClosureEstimate(int code, double mu1, double mu2, double mu3, double& mu4)
{
    if (code < option::kHulburtKatz || code > option::kGeometricMean) return false;
    auto hk = [&] {
        double d = mu1 * mu2;
        if (d == 0) d = 1;
        return mu3 * (2 * mu1 * mu3 - mu2 * mu2) / d;
    };
    auto ln = [&] { return mu2 == 0 ? 0 : mu1 * std::pow(mu3 / mu2, 3.0); };
    switch (code) {
    case option::kHulburtKatz: mu4 = hk(); break;
    case option::kLogNormal: mu4 = ln(); break;
    default: mu4 = mu2 == 0 ? 0 : std::sqrt(hk() * ln()); break;
    }
    return true;
}

// Terms of one site type s, in the order of the reactions. A reaction
// without a rate constant adds nothing and is skipped.
void SiteBalances(EngineModel& m, int s, StateVector y, StateVector yp)
{
    const double T = y(m.JTEMP + kReactorTemperature);
    const double V = y(m.JTEMP + kReactionVolume);
    const int nmon = m.NMON();
    const int H = m.SiteBase(s);
    // Catalyst-site states of this site type.
    const int cat = m.CatalystBase(s);
    const int potential = cat + site::kPotentialSites, vacant = cat + site::kVacantSites;
    const int freed = cat + site::kFreedSites, deactivated = cat + site::kDeactivatedSites;
    const SiteView v(m, y, s, T);
    auto k = [&v](int code, int j) { return v.k(code, j); };
    auto f = [&v](int j) { return v.f(j); };
    auto conc = [&v](int cls, int j) { return v.conc(cls, j); };
    // Rate sums of the site's SITESUM column, cleared before the evaluation.
    double col2 = 0, col3 = 0, col4 = 0, col6 = 0, col10 = 0;
    double* const ypd = yp.data();
    double* const yd = y.data();
    auto at = [H](int p) { return H + p - 1; };  // element of site position p
    auto live = [&](int order) { return yd[at(site::kLiveMoments + order)]; };
    auto dead = [&](int order) { return yd[at(site::kDeadMoments + order)]; };
    const double l[4] = {live(0), live(1), live(2), live(3)};
    const double mu[5] = {dead(0), dead(1), dead(2), dead(3), m.DMOM4(s)};
    auto dmu = [&](int order) -> double& { return ypd[at(site::kDeadMoments + order)]; };
    auto deadFromLive = [&](double r) {  // dead chains formed like the live ones
        for (int o = 0; o < 4; ++o) dmu(o) += r * l[o];
    };
    auto doubleBond = [&](double r) {
        if (m.Branching()) ypd[at(site::kDoubleBonds)] += r;
    };
    auto freeSite = [&](double r) {
        if (m.Coordination()) yp(freed) += r;
    };
    // Where the live chains are sites, a chain that ends by termination
    // gives its site back, and one deactivated or poisoned takes it along.
    const bool chainSites = m.LiveChainsAreSites();
    auto freeChainSites = [&](double r) {
        if (chainSites) yp(freed) += r;
    };
    const int poisoned = m.NIMP() > 0 ? m.ImpurityBase(s) + site::kPoisonedSites : 0;
    if (chainSites) ypd[at(site::kLiveMoments)] += m.LIVERATE(s);
    else
        for (int o = 0; o < 4; ++o) ypd[at(site::kLiveMoments + o)] += m.RADICALRATE(o + 1, s);

    if (m.Coordination() && nmon >= 1) {
        const double r1 = k(kSiteFormation, 1) * y(potential);
        yp(potential) -= r1;
        yp(vacant) += r1;
        for (int i = 1; i <= nmon; ++i) yp(vacant) -= k(kSiteInitiation, i) * conc(kMonomer, i) * y(vacant);
    }
    // The first units of the chains the initiators start are built in as
    // those added by propagation are; so is the unit of monomer with which a
    // vacant site starts a chain and a freed site starts its next one: it is
    // polymer, and leaves the reactor with the polymer.
    double rpmon[6] = {};
    for (int i = 1; i <= nmon; ++i) {
        double first = m.FIRSTUNITS(i, s);
        if (m.Coordination())
            first += (k(kSiteInitiation, i) * y(vacant) + k(kReactivationByMonomer, i) * y(freed)) * conc(kMonomer, i);
        yp(m.BuiltIn(i, s)) += first * V;
        rpmon[i] += first * V;
    }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double kp = k(Propagation(i), j);
            if (kp == 0) continue;
            const double r = kp * m.PROPMULT(i, j, s) * conc(kMonomer, i) * f(j);
            const double rp = r * l[0];
            yp(m.BuiltIn(i, s)) += rp * V;
            rpmon[i] += rp * V;
            col6 += rp;
            col10 += r;
        }
    // Transfer to monomers, chain transfer agents, cocatalysts, solvents
    // and initiators.
    const struct {
        int cls, count;
        int first;  // code of species 1 of the class
        bool frees;
    } transfers[] = {{kMonomer, nmon, TransferToMonomer(1), false},
                     {kTransferAgent, m.NCNTR(), TransferToAgent(1), true},
                     {kCocatalyst, m.NCOCAT(), TransferToCocatalyst(1), false},
                     {kSolvent, m.NSOLV(), TransferToSolvent(1), false},
                     {kInitiator, m.NINIC(), TransferToInitiator(1), false}};
    for (const auto& t : transfers)
        for (int c = 1; c <= t.count; ++c)
            for (int j = 1; j <= nmon; ++j) {
                const double kt = k(t.first + c - 1, j);
                if (kt == 0) continue;
                const double r = kt * conc(t.cls, c) * f(j);
                deadFromLive(r);
                doubleBond(r * l[0]);
                if (t.frees) freeSite(r * l[0]);
                col3 += r;
            }
    for (int j = 1; j <= nmon; ++j) {
        const double kt = k(kSpontaneousTransfer, j);
        if (kt == 0) continue;
        const double r = kt * f(j);
        deadFromLive(r);
        freeSite(r * l[0]);
        col3 += r;
    }
    // Termination: disproportionation, then combination. The coefficients
    // summed for the instantaneous distribution carry the same terminal
    // fraction weights as the rates.
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double kt = k(Disproportionation(i), j);
            if (kt == 0) continue;
            const double kd = kt * m.TERMMULT(5 + i, j, s);
            const double R = kd * l[0] * f(j) * f(i);
            deadFromLive(R);
            doubleBond(R * l[0]);
            freeChainSites(R * l[0]);
            col2 += kd * f(i) * f(j);
        }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double kt = k(Combination(i), j);
            if (kt == 0) continue;
            const double kc = kt * m.TERMMULT(i, j, s);
            const double g = kc * f(i) * f(j);
            dmu(0) += 0.5 * g * l[0] * l[0];
            dmu(1) += g * l[0] * l[1];
            dmu(2) += g * (l[0] * l[2] + l[1] * l[1]);
            dmu(3) += g * (l[0] * l[3] + 3 * l[1] * l[2]);
            freeChainSites(g * l[0] * l[0]);
            col4 += g;
        }
    if (m.Branching()) {
        for (int j = 1; j <= nmon; ++j) yp(H + site::kShortBranches) += k(kBackbiting, j) * l[0] * f(j);
        for (int j = 1; j <= nmon; ++j) yp(H + site::kLongBranches) += k(kInternalTransfer, j) * l[0] * f(j);
        auto toPolymer = [&](double r) {
            dmu(1) -= r * (l[0] * mu[2] - l[1] * mu[1]);
            dmu(2) -= r * (l[0] * mu[3] - l[2] * mu[1]);
            dmu(3) -= r * (l[0] * mu[4] - l[3] * mu[1]);
            yp(H + site::kLongBranches) += r * l[0] * mu[1];
        };
        for (int first : {TransferToPolymer(1), TransferToPolymerSecond(1)})
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j) toPolymer(k(first + i - 1, j) * f(j) * f(i));
        for (int j = 1; j <= nmon; ++j) {
            const double r = k(kBetaScission, j) * f(j);
            dmu(0) += r * l[0] * mu[1];
            dmu(1) += r * (l[1] * mu[1] - 0.5 * l[0] * mu[2]);
            dmu(2) += r * (l[2] * mu[1] - 0.667 * l[0] * mu[3]);
            dmu(3) += r * (l[3] * mu[1] - 0.75 * l[0] * mu[4]);
            yp(H + site::kLongBranches) += r * l[0] * mu[1];
        }
        const double phi = TerminalDoubleBondFactor(m, T);
        for (int i = 1; i <= nmon; ++i)
            for (int j = 1; j <= nmon; ++j) {
                const double r = k(TerminalDoubleBond(i), j) * f(j) * f(i) * phi;
                for (int o = 0; o < 4; ++o) dmu(o) -= r * l[0] * mu[o];
                yp(H + site::kLongBranches) += r * l[0] * mu[0];
            }
    }
    if (m.Coordination()) {
        for (int i = 1; i <= nmon; ++i) yp(freed) -= k(kReactivationByMonomer, i) * conc(kMonomer, i) * y(freed);
        for (int c = 1; c <= m.NCOCAT(); ++c)
            yp(freed) -= k(kReactivationByCocatalyst, c) * conc(kCocatalyst, c) * y(freed);
        const double d49 = k(kDeactivationVacant, 1) * y(vacant);
        const double d48 = k(kDeactivationFreed, 1) * y(freed);
        yp(vacant) -= d49;
        yp(freed) -= d48;
        yp(deactivated) += d49 + d48;
    }
    for (int i = 1; i <= nmon; ++i)
        if (const double kt = k(Deactivation(i), 1); kt != 0) {
            deadFromLive(kt * f(i));
            if (chainSites) yp(deactivated) += kt * f(i) * l[0];
        }
    if (m.Coordination())
        for (int mi = 1; mi <= m.NINIC(); ++mi) {
            const double I = conc(kInitiator, mi);
            const double R = k(kInitiatorWithSites, mi) * I * y(vacant);
            yp(vacant) -= R;
            yp(deactivated) += R;
            // The initiator converted at a vacant site leaves it deactivated,
            // as the initiator that reacts with it does.
            for (int n = 1; n <= m.NINIC(); ++n) {
                const double Rn = k(InitiatorConversion(mi), n) * I * y(vacant);
                yp(vacant) -= Rn;
                yp(deactivated) += Rn;
            }
        }
    for (int q = 1; q <= m.NIMP(); ++q) {
        const double X = conc(kImpurity, q);
        if (m.Coordination()) {
            const double a57 = k(kImpurityToVacant, q) * X * y(vacant);
            const double a58 = k(kImpurityToFreed, q) * X * y(freed);
            yp(m.ImpurityBase(s) + site::kPoisonedSites) += a57 + a58;
            yp(vacant) -= a57;
            yp(freed) -= a58;
        }
        // Live chains with terminal unit j poisoned by impurity q.
        for (int j = 1; j <= nmon; ++j)
            if (const double kt = k(ImpurityToPolymer(j), q); kt != 0) {
                deadFromLive(kt * X * f(j));
                if (chainSites) yp(poisoned) += kt * X * f(j) * l[0];
            }
    }
    if (m.Coordination()) MoveHeldPairs(m, s, y, yp);
    for (int i = 1; i <= nmon; ++i) {
        m.RPMON(i, s) = rpmon[i] * m.PFIS(i, 4) / 1000.0;
        ypd[at(site::kPolymerMass)] += m.RPMON(i, s);
    }
    m.SITESUM(2, s + 1) += col2;
    m.SITESUM(3, s + 1) += col3;
    m.SITESUM(4, s + 1) += col4;
    m.SITESUM(6, s + 1) += col6;
    m.SITESUM(10, s + 1) += col10;
    for (int row = 1; row <= 10; ++row) m.SITESUM(row, 1) += m.SITESUM(row, s + 1);
}

}  // namespace

void LiveChainMoments(EngineModel& m, StateVector y)
{
    const int code = TruncToInt(m.RDAT(option::kClosureItem));
    for (int s = 1; s <= m.NSA(); ++s) {
        double mu4;
        const int dead = m.SiteBase(s) + site::kDeadMoments;
        if (ClosureEstimate(code, y(dead + 1), y(dead + 2), y(dead + 3), mu4)) m.DMOM4(s) = mu4;
    }
    BalanceVacantSites(m, y);
    SiteMomentTerms(m, y);
}

void MomentBalances(EngineModel& m, double, StateVector y, StateVector yp)
{
    m.RPMON.fill(0.0);
    for (int s = 1; s <= m.NSA(); ++s) SiteBalances(m, s, y, yp);
}

}  // namespace ostrelle
