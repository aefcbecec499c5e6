#include "properties.h"

#include <array>
#include <cmath>

#include "state_layout.h"

namespace ostrelle {

namespace {

// PropTable items.
constexpr int kRMN = 1, kRMW = 2, kRMZ = 3;
constexpr int kAMN = 4, kAMW = 5, kAMZ = 6, kZ = 7;
constexpr int kMWMON = 8, kCX = 8;  // CX of monomer j is item kCX + j
constexpr int kMNINST = 14, kMWINST = 15, kMZINST = 16, kZINST = 17;
constexpr int kMWMONINST = 18, kCXI = 18;
constexpr int kCONV = 24;

// Columns of PropTable (and SITESUM) in use: totals plus one per site type.
int ColumnsInUse(const EngineModel& m) { return 1 + m.NSA(); }

// Monomers and solvents, the species of the phase fractions.
int PhaseSpecies(const EngineModel& m) { return m.NMON() + m.NSOLV(); }

double Ratio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

}  // namespace

void EvaluateState(EngineModel& m, StateVector y)
{
    PolymerAverages(m, y);
    EvaluateMixture(m, y);
}

void PolymerAverages(EngineModel& m, StateVector y)
{
    CopolymerComposition(m, y);
    SiteMomentAverages(m, y);
    MonomerUnitWeight(m);
    MolecularWeightAverages(m);
}

void EvaluateMixture(EngineModel& m, StateVector y)
{
    m.PolyDensity = CalcPolyDensity(m, y);
    CalcVolumeFractions(m, y);
    CalcMassFractions(m, y);
    CalcFreeVolume(m, y);
    m.MixDensity = CalcMixDensity(m, y);
    m.MixHeatCap = CalcMixHeatCap(m);
}

void CopolymerComposition(EngineModel& m, StateVector y)
{
    const int nmon = m.NMON();
    const int nsa = m.NSA();
    double total = 0.0;
    for (int s = 1; s <= nsa; ++s) {
        double site = 0.0;
        for (int j = 1; j <= nmon; ++j) site += y(m.BuiltIn(j, s));
        total += site;
        for (int j = 1; j <= nmon; ++j) m.PropTable(kCX + j, s + 1) = Ratio(y(m.BuiltIn(j, s)), site);
    }
    for (int j = 1; j <= nmon; ++j) {
        double sum = 0.0;
        for (int s = 1; s <= nsa; ++s) sum += y(m.BuiltIn(j, s));
        m.PropTable(kCX + j, 1) = Ratio(sum, total);
    }
}

void SiteMomentAverages(EngineModel& m, StateVector y)
{
    for (int c = 1; c <= 6; ++c)
        for (int i = kRMN; i <= kRMZ; ++i) m.PropTable(i, c) = 0.0;

    auto averages = [&m](int c, const std::array<double, 4>& mom) {
        m.PropTable(kRMN, c) = Ratio(mom[1], mom[0]);
        m.PropTable(kRMW, c) = Ratio(mom[2], mom[1]);
        m.PropTable(kRMZ, c) = Ratio(mom[3], mom[2]);
    };

    std::array<double, 4> total{};
    for (int s = 1; s <= m.NSA(); ++s) {
        std::array<double, 4> mom{};
        for (int k = 0; k < 4; ++k) {
            mom[k] = y(m.SiteBase(s) + site::kDeadMoments + k);
            total[k] += mom[k];
        }
        averages(s + 1, mom);
    }
    averages(1, total);
}

void MonomerUnitWeight(EngineModel& m)
{
    for (int c = 1; c <= ColumnsInUse(m); ++c) {
        double mw = 0.0, mwInst = 0.0;
        for (int j = 1; j <= m.NMON(); ++j) {
            mw += m.PropTable(kCX + j, c) * m.PFIS(j, 4);
            mwInst += m.PropTable(kCXI + j, c) * m.PFIS(j, 4);
        }
        m.PropTable(kMWMON, c) = mw;
        m.PropTable(kMWMONINST, c) = mwInst;
    }
}

void MolecularWeightAverages(EngineModel& m)
{
    for (int c = 1; c <= ColumnsInUse(m); ++c) {
        const double unit = m.PropTable(kMWMON, c);
        const double amn = m.PropTable(kRMN, c) * unit;
        const double amw = m.PropTable(kRMW, c) * unit;
        m.PropTable(kAMN, c) = amn;
        m.PropTable(kAMW, c) = amw;
        m.PropTable(kAMZ, c) = m.PropTable(kRMZ, c) * unit;
        m.PropTable(kZ, c) = Ratio(amw, amn);
    }
}

void InstantAverages(EngineModel& m)
{
    for (int c = 1; c <= ColumnsInUse(m); ++c) {
        for (int i = kMNINST; i <= kZINST; ++i) m.PropTable(i, c) = 0.0;
        const double tau = m.SITESUM(1, c);
        const double beta = m.SITESUM(5, c);
        if (tau == 0.0 && beta == 0.0) continue;
        const double unit = m.PropTable(kMWMONINST, c);
        // Rate sums are not negative in a run; should the divisors still
        // vanish, the affected averages stay 0 rather than go non-finite.
        const double sum = tau + beta;
        const double mn = Ratio(unit, tau + 0.5 * beta);
        const double mw = Ratio(unit * (2.0 * tau + 3.0 * beta), sum * sum);
        m.PropTable(kMNINST, c) = mn;
        m.PropTable(kMWINST, c) = mw;
        m.PropTable(kMZINST, c) = Ratio(unit * (6.0 * tau + 12.0 * beta), sum * (2.0 * tau + 3.0 * beta));
        m.PropTable(kZINST, c) = Ratio(mw, mn);
    }
}

void MonomerConversion(EngineModel& m, StateVector y)
{
    const int kind = TruncToInt(m.RDAT(option::kReactorKindItem));
    for (int j = 1; j <= m.NMON(); ++j) {
        double conv = 0.0;
        if (option::TakesProgrammes(kind)) {
            // Built into the polymer in the reactor at every site over the
            // monomer in the reactor, free and built in: the conversion of
            // the contents, whatever has left with the outflow.
            double built = 0.0;
            for (int s = 1; s <= m.SiteBlocks(); ++s) built += y(m.BuiltIn(j, s));
            conv = Ratio(100.0 * built, y(m.JMON2 + j));
        } else if (option::IsBed(kind)) {
            conv = 100.0 * (m.C0(j) - y(j));
        }
        m.PropTable(kCONV + j, 1) = conv > 100.0 ? 100.0 : conv;
    }
}

double CalcPolyDensity(const EngineModel& m, StateVector y)
{
    return m.CCPP(3) + m.CCPP(4) * y(m.JTEMP + kReactorTemperature);
}

void CalcVolumeFractions(EngineModel& m, StateVector y)
{
    const double t = y(m.JTEMP + kReactorTemperature);
    const int n = PhaseSpecies(m);
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        double phi = 0.0;
        // A species without a density (A = 0), or whose density vanishes at
        // this temperature, has no volume of its own; the polymer takes it.
        if (HasDensity(m, i, t)) phi = y(i) * m.PFIS(i, 4) / SpeciesDensity(m, i, t);
        m.PhaseFractions(1, 1 + i) = phi;
        sum += phi;
    }
    m.PhaseFractions(1, 1) = 1.0 - sum;
}

void CalcMassFractions(EngineModel& m, StateVector y)
{
    const double v = y(m.JTEMP + kReactionVolume);
    const int n = PhaseSpecies(m);
    double g = 0.0;
    for (int i = 1; i <= n; ++i) g += y(i) * m.PFIS(i, 4) * v;
    for (int s = 1; s <= m.SiteBlocks(); ++s)
        for (int j = 1; j <= m.NMON(); ++j) g += y(m.BuiltIn(j, s)) * m.PFIS(j, 4);

    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double w = Ratio(y(i) * m.PFIS(i, 4) * v, g);
        m.PhaseFractions(2, 1 + i) = w;
        sum += w;
    }
    m.PhaseFractions(2, 1) = 1.0 - sum;
}

void CalcFreeVolume(EngineModel& m, StateVector y)
{
    const int code = TruncToInt(m.EFFPAR(2, 1));
    const double t = y(m.JTEMP + kReactorTemperature);
    const int n = PhaseSpecies(m);
    // Phase p = 0 is the polymer (parameters 2..4), p = i species i (3i+2..3i+4).
    auto a = [&m](int p) { return m.EFFPAR(2, 3 * p + 2); };
    auto b = [&m](int p) { return m.EFFPAR(2, 3 * p + 3); };
    auto tg = [&m](int p) { return m.EFFPAR(2, 3 * p + 4); };

    double vf = m.FreeVolume;
    if (code == 1 || code == 2) {
        vf = 0.0;
        for (int p = 0; p <= n; ++p) {
            const double phi = m.PhaseFractions(1, 1 + p);
            vf += code == 1 ? phi * (a(p) + b(p) * (t - tg(p))) : phi * a(p) * (b(p) - tg(p) + t);
        }
    }
    if (vf <= 0.0) vf = kMinFreeVolume;
    m.FreeVolume = vf;
}

// Volume fractions times the densities at the reactor temperature.
double CalcMixDensity(const EngineModel& m, StateVector y)
{
    const double t = y(m.JTEMP + kReactorTemperature);
    double d = m.PhaseFractions(1, 1) * CalcPolyDensity(m, y);
    for (int i = 1; i <= PhaseSpecies(m); ++i) d += m.PhaseFractions(1, 1 + i) * SpeciesDensity(m, i, t);
    return d;
}

double CalcMixHeatCap(const EngineModel& m)
{
    double cp = m.PhaseFractions(2, 1) * m.CCPP(7);
    for (int i = 1; i <= PhaseSpecies(m); ++i) cp += m.PhaseFractions(2, 1 + i) * m.PFIS(i, 3);
    return cp;
}

double CalcParticleDiameter(const EngineModel& m, double production)
{
    if (m.PolyDensity == 0.0 || m.CAT(catalyst::kParticleDiameter) == 0.0 || m.CAT(catalyst::kParticleDensity) == 0.0) return 0.0;
    const double porosity = m.CAT(catalyst::kPorosity);
    const double d = m.CAT(catalyst::kParticleDiameter);
    const double vc = 0.5235833333333334 * d * d * d;  // one catalyst particle, pi taken as 3.1415
    const double vp = production / m.PolyDensity * 1000000.0;
    const double vt = m.CAT(catalyst::kQuantity) / m.CAT(catalyst::kParticleDensity) * 1000000.0;
    const int n = vc != 0.0 ? TruncToInt(vt / vc) : 1;
    if (porosity == 1.0) return 0.0;
    // Less catalyst than one particle: no particle to grow.
    if (n == 0) return 0.0;
    const double w = (1.0 - porosity) * (vc + vp / ((1.0 - porosity) * n));
    return w > 0.0 ? std::pow(6.0 * w / 3.1415, 0.33) : 0.0;
}

}  // namespace ostrelle
