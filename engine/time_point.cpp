#include "time_point.h"

#include <cmath>

#include "properties.h"
#include "state_layout.h"

namespace ostrelle {

namespace {

struct Branching {
    double scb = 0.0, lcb = 0.0, tcb = 0.0;
};

// Branch counts per dead chain, scaled by 500, summed over the site types.
Branching BranchFrequencies(const EngineModel& m, StateVector y)
{
    Branching br;
    if (!m.Branching()) return br;
    for (int s = 1; s <= m.NSA(); ++s) {
        const int b = m.SiteBase(s);
        const double chains = y(b + site::kDeadMoments);
        if (chains == 0.0) continue;
        br.lcb += 500.0 * y(b + site::kLongBranches) / chains;
        br.tcb += 500.0 * y(b + site::kThirdBranches) / chains;
        br.scb += 500.0 * y(b + site::kShortBranches) / chains;
    }
    return br;
}

double MeltIndex(const EngineModel& m)
{
    const double amw = m.PropTable(5, 1);
    if (m.CCPP(1) == 0.0 || amw == 0.0) return 0.0;
    const double ami = std::pow(m.CCPP(1) / amw, m.CCPP(2));
    // A negative base with a fractional exponent, or an overflow, has no
    // meaningful melt index.
    return std::isfinite(ami) ? ami : 0.0;
}

}  // namespace

TimePointRecord BuildTimePoint(EngineModel& m, double t, StateVector y)
{
    CopolymerComposition(m, y);
    SiteMomentAverages(m, y);
    MonomerUnitWeight(m);
    MolecularWeightAverages(m);
    InstantAverages(m);

    const Branching br = BranchFrequencies(m, y);

    double prod = 0.0;
    for (int s = 1; s <= m.NSA(); ++s) prod += y(m.SiteBase(s) + site::kPolymerMass);

    // A zero interval only reaches here for a run that writes its start
    // record alone; there is no rate to report.
    m.TXREAC = m.TPRINT != 0.0 ? (prod - m.PRODPREV) / m.TPRINT : 0.0;
    m.TXCALR = -m.TXREAC * m.EFFPAR(1, 1);
    m.PRODPREV = prod;

    MonomerConversion(m, y);
    const double ami = MeltIndex(m);
    m.PropTable(24, 1) = m.Coordination() ? CalcParticleDiameter(m, prod) : 0.0;

    const int nmon = m.NMON();
    const int nsa = m.NSA();
    double fracMon = 0.0, fracSol = 0.0;
    for (int j = 1; j <= nmon; ++j) fracMon += m.PhaseFractions(1, 1 + j);
    for (int k = 1; k <= m.NSOLV(); ++k) fracSol += m.PhaseFractions(1, 1 + nmon + k);

    if (m.RDAT(option::kReactorKindItem) == option::kTubularReactor) m.XPOS = t;

    const bool siteExtras = nsa > 1;
    TimePointRecord rec;

    auto& d1 = rec[0];
    d1.reserve(2 + m.NCT);
    d1.push_back(t);
    d1.push_back(m.XPOS);
    for (int i = 1; i <= m.NCT; ++i) d1.push_back(y(i));

    rec[1] = {t,
              prod,
              m.TXREAC,
              m.TXCALR,
              m.TXCALRREM,
              y(m.JTEMP + kReactorTemperature),
              y(m.JTEMP + kJacketTemperature),
              y(m.JTEMP + kReactionVolume),
              m.FreeVolume,
              m.PhaseFractions(1, 1),
              fracMon,
              fracSol};

    auto& d3 = rec[2];
    const int siteStates = m.SiteBlocks() * m.NSB;
    d3.reserve(1 + siteStates);
    d3.push_back(t);
    for (int i = 1; i <= siteStates; ++i) d3.push_back(y(m.JMOM + i));

    auto& d4 = rec[3];
    d4 = {t, br.scb, br.lcb, br.tcb, m.SITESUM(1, 1), m.SITESUM(5, 1)};
    if (siteExtras)
        for (int s = 1; s <= nsa; ++s) {
            d4.push_back(m.SITESUM(1, s + 1));
            d4.push_back(m.SITESUM(5, s + 1));
        }

    auto& d5 = rec[4];
    d5.push_back(t);
    for (int i = 1; i <= 8; ++i) d5.push_back(m.PropTable(i, 1));
    for (int i = 14; i <= 18; ++i) d5.push_back(m.PropTable(i, 1));
    if (siteExtras)
        for (int s = 1; s <= nsa; ++s)
            for (int i = 1; i <= 8; ++i) d5.push_back(m.PropTable(i, s + 1));

    auto& d6 = rec[5];
    d6 = {t, ami, m.PolyDensity, m.PropTable(24, 1)};
    for (int j = 1; j <= nmon; ++j) d6.push_back(m.PropTable(24 + j, 1));
    // Cumulative, then instantaneous composition: totals, then each site.
    for (int first : {9, 19}) {
        for (int j = 0; j < nmon; ++j) d6.push_back(m.PropTable(first + j, 1));
        if (siteExtras)
            for (int s = 1; s <= nsa; ++s)
                for (int j = 0; j < nmon; ++j) d6.push_back(m.PropTable(first + j, s + 1));
    }
    return rec;
}

bool WriteTimePoint(EngineModel& m, double t, StateVector y, EngineFiles& files,
                    std::string& reason)
{
    const TimePointRecord rec = BuildTimePoint(m, t, y);

    // The importer cannot read a non-finite number back; refuse the whole
    // record so the six files stay aligned on the records already written.
    for (int f = 1; f <= kDataFiles; ++f) {
        const auto& values = rec[f - 1];
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::isfinite(values[i])) continue;
            reason = "Non-finite value in output record at T = " + FormatNumber(t) + " (" +
                     EngineFiles::DataFileName(f) + ", line " + std::to_string(i + 1) +
                     " of the record)";
            return false;
        }
    }

    for (int f = 1; f <= kDataFiles; ++f) {
        if (!files.WriteRecord(f, rec[f - 1])) {
            reason = "Cannot write " + EngineFiles::DataFileName(f) + " at T = " + FormatNumber(t);
            return false;
        }
    }
    return true;
}

}  // namespace ostrelle
