#include "catalyst_feed.h"

#include <cmath>

namespace ostrelle {

double CatalystFeedShare(const EngineModel& m, int s)
{
    const int types = m.SiteBlocks();
    if (types > 1) {
        double sum = 0;
        bool split = true;
        for (int k = 1; k <= types; ++k) {
            const double share = m.CAT(catalyst::SiteShare(k));
            split = split && std::isfinite(share) && share >= 0;
            sum += share;
        }
        if (split && sum > 0 && std::isfinite(sum)) return m.CAT(catalyst::SiteShare(s)) / sum;
    }
    return s == 1 ? 1.0 : 0.0;
}

double ChargedSites(const EngineModel& m, int s)
{
    return m.CAT(catalyst::kQuantity) * m.CAT(catalyst::kActiveSites) * m.CAT(catalyst::SiteShare(s));
}

}  // namespace ostrelle
