// For the references of the tests: the quasi-steady live-chain count of a
// free-radical model whose primary radicals start chains only as far as they
// add a monomer unit (frequency P) before they terminate with a live chain
// (W0 l0), solving W0 l0^2 = other + primary P / (P + W0 l0) by bisection:
// its left side rises with l0, its right side falls.
#pragma once

#include <cmath>

namespace enginetest {

struct SteadyChains {
    double count = 0;    // l0
    double started = 0;  // chains the primary radicals start, each with one unit of monomer
};

inline SteadyChains SteadyChainCount(double W0, double other, double primary, double P)
{
    auto share = [&](double l) { return P > 0 ? P / (P + W0 * l) : 0.0; };
    if (!(W0 > 0)) return {};
    double lo = 0, hi = std::sqrt((other + primary) / W0);
    for (int n = 0; n < 200 && hi - lo > 1e-15 * hi; ++n) {
        const double mid = (lo + hi) / 2;
        (W0 * mid * mid > other + primary * share(mid) ? hi : lo) = mid;
    }
    const double l = (lo + hi) / 2;
    return {l, primary * share(l)};
}

}  // namespace enginetest
