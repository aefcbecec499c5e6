// The catalyst's sites by site type: those charged, and how the catalyst fed
// by a reactor step divides over the site types.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Share of site type s (1..SiteBlocks()) in the catalyst fed: the charge's
// share CAT(catalyst::SiteShare(s)) over the shares of all site types, so that the fed catalyst
// is made up like the charged one and holds the sites its feed states. One
// site type, or shares that make no split (a negative one, one that is not a
// number, or none above 0), take the whole feed into site type 1.
double CatalystFeedShare(const EngineModel& m, int s);

// Sites of type s (1..NSA) charged, the run's initial potential sites of that
// type: the catalyst quantity times its active sites times the type's share.
double ChargedSites(const EngineModel& m, int s);

}  // namespace ostrelle
