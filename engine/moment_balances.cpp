#include "moment_balances.h"

#include <cmath>

#include "site_moment_terms.h"

namespace ostrelle {
namespace {

enum Class { kMonomer = 1, kSolvent, kInitiator, kTransferAgent, kCocatalyst, kImpurity };

// Closure estimate of the fourth dead moment from moments 1..3; false when
// the closure code gives none (the previous estimate stays).
bool ClosureEstimate(int code, double mu1, double mu2, double mu3, double& mu4)
{
    double d = mu1 * mu2;
    if (d == 0) d = 1;
    const double hk = mu3 * (2 * mu1 * mu3 - mu2 * mu2) / d;
    const double ln = mu2 == 0 ? 0 : mu1 * std::pow(mu3 / mu2, 3.0);
    switch (code) {
    case 1: mu4 = hk; return true;
    case 2: mu4 = ln; return true;
    case 3: mu4 = mu2 == 0 ? 0 : std::sqrt(hk * ln); return true;
    default: return false;
    }
}

// Terms of one site type s, in the order of the reactions.
void SiteBalances(EngineModel& m, int s, StateVector y, StateVector yp)
{
    const double T = y(m.JTEMP + 1);
    const double V = y(m.JTEMP + 3);
    const int nmon = m.NMON();
    const int H = m.SiteBase(s);
    const int cat = m.JCAT + (s - 1) * m.NSB;
    auto k = [&](int code, int j) { return m.k(code, j, s, T); };
    auto f = [&](int j) { return m.TERMFRAC(j, s); };
    auto conc = [&](int cls, int j) { return y(m.CLASSOFF(cls) + j); };
    auto col = [&](int row) -> double& { return m.SITESUM(row, s + 1); };
    const double l[4] = {y(H + 5), y(H + 6), y(H + 7), y(H + 8)};
    const double mu[5] = {y(H + 1), y(H + 2), y(H + 3), y(H + 4), m.DMOM4(s)};
    auto dmu = [&](int order) -> double& { return yp(H + 1 + order); };
    auto deadFromLive = [&](double r) {  // dead chains formed like the live ones
        for (int o = 0; o < 4; ++o) dmu(o) += r * l[o];
    };
    auto doubleBond = [&](double r) {
        if (m.Branching()) yp(H + 10) += r;
    };
    auto freeSite = [&](double r) {
        if (m.Coordination()) yp(cat + 3) += r;
    };

    if (m.Coordination() && nmon >= 1) {
        const double r1 = k(1, 1) * y(cat + 1);
        yp(cat + 1) -= r1;
        yp(cat + 2) += r1;
        for (int i = 1; i <= nmon; ++i) yp(cat + 2) -= k(2, i) * conc(kMonomer, i) * y(cat + 2);
    }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double r = k(2 + i, j) * m.PROPMULT(i, j, s) * conc(kMonomer, i) * f(j);
            const double rp = r * l[0];
            yp(m.BuiltIn(i, s)) += rp * V;
            m.RPMON(i, s) += rp * V;
            col(6) += rp;
            col(10) += r;
        }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double r = k(8 + i, j) * conc(kMonomer, i) * f(j);
            deadFromLive(r);
            doubleBond(r * l[0]);
            col(3) += r;
        }
    for (int a = 1; a <= m.NCNTR(); ++a)
        for (int j = 1; j <= nmon; ++j) {
            const double r = k(16 + a, j) * conc(kTransferAgent, a) * f(j);
            deadFromLive(r);
            doubleBond(r * l[0]);
            freeSite(r * l[0]);
            col(3) += r;
        }
    // Transfer to cocatalysts, solvents and initiators.
    const struct {
        int cls, count, base;
    } transfers[] = {{kCocatalyst, m.NCOCAT(), 19}, {kSolvent, m.NSOLV(), 13}, {kInitiator, m.NINIC(), 69}};
    for (const auto& t : transfers)
        for (int c = 1; c <= t.count; ++c)
            for (int j = 1; j <= nmon; ++j) {
                const double r = k(t.base + c, j) * conc(t.cls, c) * f(j);
                deadFromLive(r);
                doubleBond(r * l[0]);
                col(3) += r;
            }
    for (int j = 1; j <= nmon; ++j) {
        const double r = k(23, j) * f(j);
        deadFromLive(r);
        freeSite(r * l[0]);
        col(3) += r;
    }
    // Termination: disproportionation, then combination. The coefficients
    // summed for the instantaneous distribution carry the same terminal
    // fraction weights as the rates.
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double kd = k(27 + i, j) * m.TERMMULT(5 + i, j, s);
            const double R = kd * l[0] * f(j) * f(i);
            deadFromLive(R);
            doubleBond(R * l[0]);
            col(2) += kd * f(i) * f(j);
        }
    for (int i = 1; i <= nmon; ++i)
        for (int j = 1; j <= nmon; ++j) {
            const double kc = k(32 + i, j) * m.TERMMULT(i, j, s);
            const double g = kc * f(i) * f(j);
            dmu(0) += 0.5 * g * l[0] * l[0];
            dmu(1) += g * l[0] * l[1];
            dmu(2) += g * (l[0] * l[2] + l[1] * l[1]);
            dmu(3) += g * (l[0] * l[3] + 3 * l[1] * l[2]);
            col(4) += g;
        }
    if (m.Branching()) {
        for (int j = 1; j <= nmon; ++j) yp(H + 13) += k(73, j) * l[0] * f(j);
        for (int j = 1; j <= nmon; ++j) yp(H + 11) += k(27, j) * l[0] * f(j);
        auto toPolymer = [&](double r) {
            dmu(1) -= r * (l[0] * mu[2] - l[1] * mu[1]);
            dmu(2) -= r * (l[0] * mu[3] - l[2] * mu[1]);
            dmu(3) -= r * (l[0] * mu[4] - l[3] * mu[1]);
            yp(H + 11) += r * l[0] * mu[1];
        };
        for (int base : {37, 73})
            for (int i = 1; i <= nmon; ++i)
                for (int j = 1; j <= nmon; ++j) toPolymer(k(base + i, j) * f(j) * f(i));
        for (int j = 1; j <= nmon; ++j) {
            const double r = k(24, j) * f(j);
            dmu(0) += r * l[0] * mu[1];
            dmu(1) += r * (l[1] * mu[1] - 0.5 * l[0] * mu[2]);
            dmu(2) += r * (l[2] * mu[1] - 0.667 * l[0] * mu[3]);
            dmu(3) += r * (l[3] * mu[1] - 0.75 * l[0] * mu[4]);
            yp(H + 11) += r * l[0] * mu[1];
        }
        const double phi = TerminalDoubleBondFactor(m, T);
        for (int i = 1; i <= nmon; ++i)
            for (int j = 1; j <= nmon; ++j) {
                const double r = k(78 + i, j) * f(j) * f(i) * phi;
                for (int o = 0; o < 4; ++o) dmu(o) -= r * l[0] * mu[o];
                yp(H + 11) += r * l[0] * mu[0];
            }
    }
    if (m.Coordination()) {
        for (int i = 1; i <= nmon; ++i) yp(cat + 3) -= k(50, i) * conc(kMonomer, i) * y(cat + 3);
        for (int c = 1; c <= m.NCOCAT(); ++c) yp(cat + 3) -= k(51, c) * conc(kCocatalyst, c) * y(cat + 3);
        const double d49 = k(49, 1) * y(cat + 2);
        const double d48 = k(48, 1) * y(cat + 3);
        yp(cat + 2) -= d49;
        yp(cat + 3) -= d48;
        yp(cat + 4) += d49 + d48;
    }
    for (int i = 1; i <= nmon; ++i) deadFromLive(k(42 + i, 1) * f(i));
    if (m.Coordination())
        for (int mi = 1; mi <= m.NINIC(); ++mi) {
            const double I = conc(kInitiator, mi);
            const double R = k(84, mi) * I * y(cat + 2);
            yp(cat + 2) -= R;
            yp(cat + 4) += R;
            for (int n = 1; n <= m.NINIC(); ++n) yp(cat + 2) -= k(84 + mi, n) * I * y(cat + 2);
        }
    for (int q = 1; q <= m.NIMP(); ++q) {
        const double X = conc(kImpurity, q);
        if (m.Coordination()) {
            const double a57 = k(57, q) * X * y(cat + 2);
            const double a58 = k(58, q) * X * y(cat + 3);
            yp(m.JIMP + (s - 1) * m.NSB + 1) += a57 + a58;
            yp(cat + 2) -= a57;
            yp(cat + 3) -= a58;
        }
        // Live chains with terminal unit j poisoned by impurity q.
        for (int j = 1; j <= nmon; ++j) deadFromLive(k(51 + j, q) * X * f(j));
    }
    for (int i = 1; i <= nmon; ++i) {
        m.RPMON(i, s) = m.RPMON(i, s) * m.PFIS(i, 4) / 1000.0;
        yp(H + 9) += m.RPMON(i, s);
    }
    for (int row = 1; row <= 10; ++row) m.SITESUM(row, 1) += m.SITESUM(row, s + 1);
}

}  // namespace

void LiveChainMoments(EngineModel& m, StateVector y)
{
    const int code = TruncToInt(m.RDAT(7));
    for (int s = 1; s <= m.NSA(); ++s) {
        const int H = m.SiteBase(s);
        double mu4;
        if (ClosureEstimate(code, y(H + 2), y(H + 3), y(H + 4), mu4)) m.DMOM4(s) = mu4;
    }
    SiteMomentTerms(m, y);
}

void MomentBalances(EngineModel& m, double, StateVector y, StateVector yp)
{
    m.RPMON.fill(0.0);
    for (int s = 1; s <= m.NSA(); ++s) SiteBalances(m, s, y, yp);
}

void TerminalFractions(EngineModel& m, StateVector)
{
    for (int c = 1; c <= 6; ++c)
        for (int j = 19; j <= 23; ++j) m.PropTable(j, c) = 0;
    m.TERMFRAC.fill(0.0);
    m.TFSUM.fill(0.0);
    const int nmon = m.NMON();
    for (int s = 1; s <= m.NSA(); ++s) {
        // Monomer consumption by reaction alone: feed and outflow change the
        // amounts in the reactor, not the make-up of the chains being formed.
        double sum = 0;
        for (int j = 1; j <= nmon; ++j) sum += m.DMONREAC(j);
        if (sum == 0) sum = 1;
        m.TFSUM(s) = sum;
        for (int j = 1; j <= nmon; ++j) m.TERMFRAC(j, s) = m.DMONREAC(j) / sum;
        if (nmon >= 1) {
            for (int jj = 1; jj <= 5; ++jj)
                for (int ss = 1; ss <= 5; ++ss)
                    if (m.TERMFRAC(jj, ss) == 0) m.TERMFRAC(jj, ss) = 1.0 / nmon;
            for (int j = 1; j <= nmon; ++j) {
                m.PropTable(18 + j, s + 1) = m.TERMFRAC(j, s);
                m.PropTable(18 + j, 1) += m.TERMFRAC(j, s);
            }
        }
    }
}

}  // namespace ostrelle
