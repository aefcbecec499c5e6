#include "reactor_balances.h"

#include <cmath>

namespace ostrelle {
namespace {

// Positions of the species of one class and of the states of one site type.
struct Site {
    const EngineModel& m;
    StateVector y;
    StateVector yp;
    int s;
    double T;

    int pos(int cls, int j) const { return m.CLASSOFF(cls) + j; }
    double& conc(int cls, int j) const { return y(pos(cls, j)); }
    double& rate(int cls, int j) const { return yp(pos(cls, j)); }
    double k(int code, int j) const { return m.k(code, j, s, T); }
    double liveChains() const { return y(m.SiteBase(s) + 5); }
    double catState(int i) const { return y(m.JCAT + (s - 1) * m.NSB + i); }
    double f(int j) const { return m.TERMFRAC(j, s); }
};

enum Class { kMonomer = 1, kSolvent, kInitiator, kTransferAgent, kCocatalyst, kImpurity };

void ReactionTerms(const Site& x)
{
    const EngineModel& m = x.m;
    const int nmon = m.NMON();
    const double lambda0 = x.liveChains();

    for (int i = 1; i <= m.NINIC(); ++i) {
        x.rate(kInitiator, i) -= x.k(61, i) * x.conc(kInitiator, i);
        for (int mon = 1; mon <= nmon; ++mon) {
            const double r = x.k(61 + mon, i) * x.conc(kMonomer, mon) * x.conc(kInitiator, i);
            x.rate(kMonomer, mon) -= r;
            x.rate(kInitiator, i) -= r;
        }
    }
    if (m.Coordination())
        for (int i = 1; i <= nmon; ++i) x.rate(kMonomer, i) -= x.k(2, i) * x.conc(kMonomer, i) * x.catState(2);
    for (int i = 1; i <= nmon; ++i) {
        const double cube = std::pow(x.conc(kMonomer, i), 3.0);
        x.rate(kMonomer, i) -= x.k(68, i) * cube;
        x.rate(kMonomer, i) -= x.k(69, i) * cube;
    }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j)
            x.rate(kMonomer, i) -=
                x.k(2 + i, j) * m.PROPMULT(i, j, x.s) * x.conc(kMonomer, i) * lambda0 * x.f(j);
    for (int u = 1; u <= nmon; ++u) {
        const double g = lambda0 * x.f(u);
        for (int i = 1; i <= nmon; ++i) x.rate(kMonomer, i) -= x.k(8 + i, u) * x.conc(kMonomer, i) * g;
        for (int q = 1; q <= m.NSOLV(); ++q) x.rate(kSolvent, q) -= x.k(13 + q, u) * x.conc(kSolvent, q) * g;
        for (int i = 1; i <= m.NINIC(); ++i) x.rate(kInitiator, i) -= x.k(69 + i, u) * x.conc(kInitiator, i) * g;
        for (int a = 1; a <= m.NCNTR(); ++a) x.rate(kTransferAgent, a) -= x.k(16 + a, u) * x.conc(kTransferAgent, a) * g;
        for (int c = 1; c <= m.NCOCAT(); ++c) x.rate(kCocatalyst, c) -= x.k(19 + c, u) * x.conc(kCocatalyst, c) * g;
    }
    if (m.Coordination()) {
        const double vacant = x.catState(2);
        const double freed = x.catState(3);
        for (int i = 1; i <= nmon; ++i) x.rate(kMonomer, i) -= x.k(50, i) * x.conc(kMonomer, i) * freed;
        for (int c = 1; c <= m.NCOCAT(); ++c) x.rate(kCocatalyst, c) -= x.k(51, c) * x.conc(kCocatalyst, c) * freed;
        for (int i = 1; i <= m.NINIC(); ++i) {
            x.rate(kInitiator, i) -= x.k(84, i) * x.conc(kInitiator, i) * vacant;
            for (int n = 1; n <= m.NINIC(); ++n) {
                const double r = x.k(84 + i, n) * x.conc(kInitiator, i) * vacant;
                x.rate(kInitiator, i) -= r;
                x.rate(kInitiator, n) += r;
            }
        }
    }
    for (int q = 1; q <= m.NIMP(); ++q) {
        if (m.Coordination()) {
            x.rate(kImpurity, q) -= x.k(57, q) * x.conc(kImpurity, q) * x.catState(2);
            x.rate(kImpurity, q) -= x.k(58, q) * x.conc(kImpurity, q) * x.catState(3);
        }
        // Live chains with terminal unit i poisoned by impurity q.
        for (int i = 1; i <= nmon; ++i)
            x.rate(kImpurity, q) -= x.k(51 + i, q) * x.conc(kImpurity, q) * lambda0 * x.f(i);
    }
    for (int i = 1; i <= nmon; ++i) x.rate(kMonomer, i) -= x.k(88, i) * x.conc(kMonomer, i);
}

void StepProgramme(EngineModel& m, double t, StateVector y, StateVector yp, double& dV)
{
    const int steps = static_cast<int>(m.STEPP(11, 1));
    const int temp = m.JTEMP + 1;
    for (int v = 1; v <= steps; ++v) {
        if (!(m.STEPP(v, 31) <= t && t < m.STEPP(v, 32))) continue;
        const double fin = m.STEPP(v, 33);
        const double fout = m.STEPP(v, 34);
        const double V = y(m.JTEMP + 3);
        for (int c = 1; c <= m.NCT; ++c) yp(c) += (m.STEPP(v, c) * fin - y(c) * fout) / V;
        for (int x = m.JMOM + 1; x <= m.JTEMP; ++x) yp(x) -= y(x) * fout / V;
        if (m.Coordination()) yp(m.JCAT + 1) += m.STEPP(v, 30) * fin / V;
        for (int i = 1; i <= m.NMON(); ++i) yp(m.JMON2 + i) += m.STEPP(v, i) * fin - y(i) * fout;
        if (m.MixHeatCap > 0 && m.MixDensity > 0 && m.ICHOICE(4) == 0 && V != 0)
            for (int c = 1; c <= m.NMON() + m.NSOLV(); ++c)
                yp(temp) += fin * m.STEPP(v, c) * m.PFIS(c, 3) * m.PFIS(c, 4) * (m.STEPP(v, 35) - y(temp)) /
                            (m.MixHeatCap * V * m.MixDensity);
        dV += fin - fout;
    }
}

// A concentration changes with the volume it is held in: -C (dV/dt) / V for
// the species and every site-block state except the polymer mass (an amount).
void Dilution(const EngineModel& m, StateVector y, StateVector yp, double dV)
{
    if (dV == 0) return;
    const double rate = dV / y(m.JTEMP + 3);
    for (int c = 1; c <= m.NCT; ++c) yp(c) -= y(c) * rate;
    for (int s = 1; s <= m.SiteBlocks(); ++s)
        for (int p = 1; p <= m.NSB; ++p)
            if (p != 9) yp(m.SiteBase(s) + p) -= y(m.SiteBase(s) + p) * rate;
}

}  // namespace

void SpeciesBalances(EngineModel& m, double t, StateVector y, StateVector yp)
{
    const int temp = m.JTEMP + 1;
    const double Tr = y(temp);
    for (int s = 1; s <= m.NSA(); ++s) ReactionTerms(Site{m, y, yp, s, Tr});
    for (int i = 1; i <= m.NMON(); ++i) m.DMONREAC(i) = yp(i);

    const double V = y(m.JTEMP + 3);
    if (m.ICHOICE(4) == 0 && m.MixHeatCap > 0 && m.MixDensity > 0 && m.EFFPAR(1, 1) != 0 && V > 0) {
        double heat = 0;
        for (int i = 1; i <= m.NMON(); ++i) heat += m.DMONREAC(i) * m.PFIS(i, 4);
        const double cap = m.MixHeatCap * m.MixDensity;
        yp(temp) = m.EFFPAR(1, 6) * m.EFFPAR(1, 4) * (y(m.JTEMP + 2) - Tr) / (cap * V) + m.EFFPAR(1, 1) * heat / cap;
    }
    if (m.ICHOICE(4) == 1) {
        const int cycles = static_cast<int>(m.TEMPP(11, 1));
        for (int v = 1; v <= cycles; ++v)
            if (m.TEMPP(v, 1) <= t && t < m.TEMPP(v, 2)) yp(temp) = m.TEMPP(v, 5);
    }

    double dV = 0;
    for (int i = 1; i <= m.NMON(); ++i)
        if (m.PolyDensity != 0 && m.PFIS(i, 1) != 0)
            dV += (1.0 / m.PFIS(i, 1) - 1.0 / m.PolyDensity) * m.DMONREAC(i) * m.PFIS(i, 4) * V;
    StepProgramme(m, t, y, yp, dV);
    yp(m.JTEMP + 3) += dV;
    Dilution(m, y, yp, dV);
}

}  // namespace ostrelle
