#include "state_layout.h"

namespace ostrelle {

void DeriveLayout(EngineModel& m)
{
    m.CLASSOFF(1) = 0;
    for (int k = 2; k <= 8; ++k) m.CLASSOFF(k) = m.CLASSOFF(k - 1) + m.NC(k - 1);
    m.NCT = 0;
    for (int k = 1; k <= 7; ++k) m.NCT += m.NC(k);

    const int branch = m.Branching() ? site::kBranchingStates : 0;
    const int cat = m.Coordination() ? site::kCatalystStates : 0;
    const int imp = m.NIMP() > 0 ? 1 : 0;
    m.NSB = site::kFixedStates + branch + cat + imp;
    m.JMON1 = m.NTOT;
    m.JMON2 = m.JMON1 + m.SiteBlocks() * m.NMON();
    m.JMOM = m.JMON2 + m.NMON();
    m.JCAT = m.JMOM + site::kFixedStates + branch;
    m.JIMP = m.JCAT + cat;
    m.JTEMP = m.JMOM + m.SiteBlocks() * m.NSB;
    m.NEQ = m.JTEMP + kVesselStates;
}

}  // namespace ostrelle
