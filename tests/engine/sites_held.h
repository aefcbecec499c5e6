// Test helper: the catalyst sites a state holds.
#pragma once

#include "engine_model.h"
#include "state_layout.h"

namespace enginetest {

// The sites of site type s in every state, live chains included [mol/L].
inline double SitesHeld(const ostrelle::EngineModel& m, ostrelle::StateVector y, int s)
{
    double held = y(m.SiteBase(s) + ostrelle::site::kLiveMoments);
    for (int i = 1; i <= ostrelle::site::kCatalystStates; ++i) held += y(m.CatalystBase(s) + i);
    if (m.NIMP() > 0) held += y(m.ImpurityBase(s) + ostrelle::site::kPoisonedSites);
    return held;
}

}  // namespace enginetest
