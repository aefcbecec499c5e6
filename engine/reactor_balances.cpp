#include "reactor_balances.h"

#include <cmath>

#include "catalyst_feed.h"
#include "properties.h"
#include "reaction_codes.h"
#include "site_view.h"
#include "state_layout.h"

namespace ostrelle {

using namespace quarvel::reaction;

namespace {

// Consumption and formation of the low-molecular species by the reactions
// at one site type. A reaction without a rate constant is skipped.
void ReactionTerms(const EngineModel& m, StateVector y, StateVector yp, int s, double T)
{
    const SiteView v(m, y, s, T);
    const int nmon = m.NMON();
    const double lambda0 = y(m.SiteBase(s) + site::kLiveMoments);
    auto k = [&v](int code, int j) { return v.k(code, j); };
    auto f = [&v](int j) { return v.f(j); };
    auto conc = [&v](int cls, int j) { return v.conc(cls, j); };
    double* const ypd = yp.data();
    auto rate = [&m, ypd](int cls, int j) -> double& { return ypd[m.CLASSOFF(cls) + j - 1]; };

    for (int i = 1; i <= m.NINIC(); ++i) {
        rate(kInitiator, i) -= k(kInitiatorDecomposition, i) * conc(kInitiator, i);
        for (int mon = 1; mon <= nmon; ++mon) {
            const double kk = k(InitiatorWithMonomer(mon), i);
            if (kk == 0) continue;
            const double r = kk * conc(kMonomer, mon) * conc(kInitiator, i);
            rate(kMonomer, mon) -= r;
            rate(kInitiator, i) -= r;
        }
    }
    if (m.Coordination())
        for (int i = 1; i <= nmon; ++i) rate(kMonomer, i) -= k(kSiteInitiation, i) * conc(kMonomer, i) * v.vacant();
    for (int i = 1; i <= nmon; ++i) {
        const double k68 = k(kMonomerCombination, i), k69 = k(kThermalInitiation, i);
        if (k68 == 0 && k69 == 0) continue;
        const double cube = m.monomerCube.at(i)(conc(kMonomer, i));
        rate(kMonomer, i) -= k68 * cube;
        rate(kMonomer, i) -= k69 * cube;
    }
    for (int i = 1; i <= nmon; ++i) {
        for (int j = 1; j <= nmon; ++j)
            if (const double kk = k(Propagation(i), j); kk != 0)
                rate(kMonomer, i) -= kk * m.PROPMULT(i, j, s) * conc(kMonomer, i) * lambda0 * f(j);
        rate(kMonomer, i) -= m.FIRSTUNITS(i, s);  // the first units of the chains the initiators start
    }
    const struct {
        int cls, count;
        int first;  // code of species 1 of the class
    } transfers[] = {{kMonomer, nmon, TransferToMonomer(1)},
                     {kSolvent, m.NSOLV(), TransferToSolvent(1)},
                     {kInitiator, m.NINIC(), TransferToInitiator(1)},
                     {kTransferAgent, m.NCNTR(), TransferToAgent(1)},
                     {kCocatalyst, m.NCOCAT(), TransferToCocatalyst(1)}};
    for (int u = 1; u <= nmon; ++u) {
        const double g = lambda0 * f(u);
        for (const auto& t : transfers)
            for (int c = 1; c <= t.count; ++c)
                if (const double kk = k(t.first + c - 1, u); kk != 0) rate(t.cls, c) -= kk * conc(t.cls, c) * g;
    }
    if (m.Coordination()) {
        const double vacant = v.vacant();
        const double freed = v.freed();
        for (int i = 1; i <= nmon; ++i) rate(kMonomer, i) -= k(kReactivationByMonomer, i) * conc(kMonomer, i) * freed;
        for (int c = 1; c <= m.NCOCAT(); ++c)
            rate(kCocatalyst, c) -= k(kReactivationByCocatalyst, c) * conc(kCocatalyst, c) * freed;
        for (int i = 1; i <= m.NINIC(); ++i) {
            rate(kInitiator, i) -= k(kInitiatorWithSites, i) * conc(kInitiator, i) * vacant;
            for (int n = 1; n <= m.NINIC(); ++n) {
                const double r = k(InitiatorConversion(i), n) * conc(kInitiator, i) * vacant;
                rate(kInitiator, i) -= r;
                rate(kInitiator, n) += r;
            }
        }
    }
    for (int q = 1; q <= m.NIMP(); ++q) {
        if (m.Coordination()) {
            rate(kImpurity, q) -= k(kImpurityToVacant, q) * conc(kImpurity, q) * v.vacant();
            rate(kImpurity, q) -= k(kImpurityToFreed, q) * conc(kImpurity, q) * v.freed();
        }
        // Live chains with terminal unit i poisoned by impurity q.
        for (int i = 1; i <= nmon; ++i)
            if (const double kk = k(ImpurityToPolymer(i), q); kk != 0)
                rate(kImpurity, q) -= kk * conc(kImpurity, q) * lambda0 * f(i);
    }
    for (int i = 1; i <= nmon; ++i) rate(kMonomer, i) -= k(kMonomerConsumption, i) * conc(kMonomer, i);
}

// Whether state x is a live moment held at its root in this evaluation.
bool HeldLiveMoment(const EngineModel& m, int x)
{
    const int offset = x - m.JMOM - 1;
    if (offset < 0 || m.NSB <= 0) return false;
    const int s = offset / m.NSB + 1, k = offset % m.NSB + 1 - site::kLiveMoments;
    return s <= m.NSA() && k >= 0 && k < 4 && m.LIVEHELD(k + 1, s) != 0;
}

void StepProgramme(EngineModel& m, double t, StateVector y, StateVector yp, double& dV)
{
    const int steps = m.Steps();
    const int temp = m.JTEMP + kReactorTemperature;
    for (int v = 1; v <= steps; ++v) {
        if (!(m.STEPP(v, step::kStart) <= t && t < m.STEPP(v, step::kEnd))) continue;  // t: the window time
        const double fin = m.STEPP(v, step::kInflow);
        const double fout = m.STEPP(v, step::kOutflow);
        const double V = y(m.JTEMP + kReactionVolume);
        for (int c = 1; c <= m.NCT; ++c) yp(c) += (m.STEPP(v, c) * fin - y(c) * fout) / V;
        // A live moment held at its root has no rate: the outflow is in its
        // root already, and a rate would only carry the root of the step's
        // start into its later stages.
        for (int x = m.JMOM + 1; x <= m.JTEMP; ++x)
            if (!HeldLiveMoment(m, x)) yp(x) -= y(x) * fout / V;
        if (m.Coordination())  // fresh catalyst: potential sites of every type
            for (int s = 1; s <= m.SiteBlocks(); ++s)
                yp(m.CatalystBase(s) + site::kPotentialSites) += m.STEPP(v, step::kCatalystFeed) * CatalystFeedShare(m, s) * fin / V;
        // The monomer built into the polymer in the reactor leaves with it;
        // the monomer in the reactor, free or consumed (built in, or taken by
        // initiation, reactivation and transfer), is fed and leaves as the
        // contents do, so that the conversion is that of the contents.
        for (int i = 1; i <= m.NMON(); ++i) {
            for (int s = 1; s <= m.SiteBlocks(); ++s) yp(m.BuiltIn(i, s)) -= y(m.BuiltIn(i, s)) * fout / V;
            yp(m.JMON2 + i) += m.STEPP(v, i) * fin - y(m.JMON2 + i) * fout / V;
        }
        if (m.MixHeatCap > 0 && m.MixDensity > 0 && m.TemperatureProgrammeOff() && V != 0)
            for (int c = 1; c <= m.NMON() + m.NSOLV(); ++c)
                yp(temp) += fin * m.STEPP(v, c) * m.PFIS(c, 3) * m.PFIS(c, 4) * (m.STEPP(v, step::kInletTemperature) - y(temp)) /
                            (m.MixHeatCap * V * m.MixDensity);
        dV += fin - fout;
    }
}

// A concentration changes with the volume it is held in: -C (dV/dt) / V for
// the species and every site-block state except the polymer mass (an amount).
void Dilution(const EngineModel& m, StateVector y, StateVector yp, double dV)
{
    if (dV == 0) return;
    const double rate = dV / y(m.JTEMP + kReactionVolume);
    for (int c = 1; c <= m.NCT; ++c) yp(c) -= y(c) * rate;
    for (int s = 1; s <= m.SiteBlocks(); ++s)
        for (int p = 1; p <= m.NSB; ++p)
            if (p != site::kPolymerMass) yp(m.SiteBase(s) + p) -= y(m.SiteBase(s) + p) * rate;
}

// Share of the initial volume below which a reactor that is being drawn
// from counts as empty: the balances divide by the volume.
constexpr double kEmptyShare = 1e-6;

}  // namespace

bool DrawnEmpty(const EngineModel& m, double t, StateVector y, double v0)
{
    if (!(y(m.JTEMP + kReactionVolume) <= kEmptyShare * v0)) return false;
    const int steps = m.Steps();
    for (int v = 1; v <= steps; ++v)
        if (m.STEPP(v, step::kStart) <= t && t < m.STEPP(v, step::kEnd) && m.STEPP(v, step::kOutflow) > 0) return true;
    return false;
}

void SpeciesBalances(EngineModel& m, double t, StateVector y, StateVector yp)
{
    const int temp = m.JTEMP + kReactorTemperature;
    const double Tr = y(temp);
    for (int s = 1; s <= m.NSA(); ++s) ReactionTerms(m, y, yp, s, Tr);
    for (int i = 1; i <= m.NMON(); ++i) m.DMONREAC(i) = yp(i);

    const double V = y(m.JTEMP + kReactionVolume);
    if (m.TemperatureProgrammeOff() && m.MixHeatCap > 0 && m.MixDensity > 0 && m.EFFPAR(1, 1) != 0 && V > 0) {
        double heat = 0;
        for (int i = 1; i <= m.NMON(); ++i) heat += m.DMONREAC(i) * m.PFIS(i, 4);
        const double cap = m.MixHeatCap * m.MixDensity;
        yp(temp) = m.EFFPAR(1, 6) * m.EFFPAR(1, 4) * (y(m.JTEMP + kJacketTemperature) - Tr) / (cap * V) + m.EFFPAR(1, 1) * heat / cap;
    }
    if (m.TemperatureProgrammeOn()) {
        const int cycles = static_cast<int>(m.TEMPP(cycle::kCountRow, cycle::kCountColumn));
        const double tw = m.WindowTime(t);
        for (int v = 1; v <= cycles; ++v)
            if (m.TEMPP(v, cycle::kStart) <= tw && tw < m.TEMPP(v, cycle::kEnd)) yp(temp) = m.TEMPP(v, cycle::kRamp);
    }

    // The monomer turned into polymer gives up its room at the densities of
    // both at the reactor temperature.
    double dV = 0;
    for (int i = 1; i <= m.NMON(); ++i)
        if (m.PolyDensity != 0 && HasDensity(m, i, Tr))
            dV += (1.0 / SpeciesDensity(m, i, Tr) - 1.0 / m.PolyDensity) * m.DMONREAC(i) * m.PFIS(i, 4) * V;
    StepProgramme(m, m.WindowTime(t), y, yp, dV);
    yp(m.JTEMP + kReactionVolume) += dV;
    Dilution(m, y, yp, dV);
}

}  // namespace ostrelle
