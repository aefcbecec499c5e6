#include "chain_starts.h"

#include <cmath>

#include "stable_root.h"

namespace ostrelle {

// A primary radical meets a monomer at kp M and is lost, by termination
// with the live chains and by the first-order losses of a live chain, at
// termination l0 + firstOrder, the same constants a chain radical has (the
// only ones the case holds). The share that adds monomer is the ratio of
// these rates: a ratio of rates, so it does not depend on the time unit,
// needs no threshold, and goes to 0 with the monomer.
double StartingShare(const PrimaryRadicals& r, double liveChains)
{
    if (!(r.propagation > 0)) return 0;
    const double loss = r.termination * liveChains + r.firstOrder;
    return r.propagation / (r.propagation + (loss > 0 ? loss : 0));
}

double StartsAtSteadyCount(const PrimaryRadicals& r)
{
    if (!(r.formed > 0) || !(r.propagation > 0)) return 0;
    if (!(r.termination > 0) || !std::isfinite(r.termination)) return r.formed * StartingShare(r, 0);
    // The balance g(l) = W l^2 + V l - S - F share(l) rises with l (the share
    // falls as l rises), and its root lies between 0 and the count every
    // radical would give (share 1). From that count Newton's steps fall to
    // the root from above, as g is convex wherever radicals propagate faster
    // than they terminate (F W < kp^2); a step that leaves the bracket is
    // bisected. This runs at every evaluation: it stops as soon as the share
    // is exact, and takes the reciprocal of the radicals' loss once a step.
    const double W = r.termination, V = r.firstOrder > 0 ? r.firstOrder : 0, S = r.otherStarts > 0 ? r.otherStarts : 0;
    const double F = r.formed, p = r.propagation;
    double lo = 0, hi = NonNegativeRoot(W, V, S + F).x;
    double l = hi;
    for (int n = 0; n < 100; ++n) {
        const double perLoss = 1 / (p + W * l + V);  // 1 / (kp M + loss of a radical)
        const double share = p * perLoss;
        const double g = W * l * l + V * l - S - F * share;
        if (g == 0) break;
        (g > 0 ? hi : lo) = l;
        const double slope = 2 * W * l + V + F * share * W * perLoss;
        const double step = g / slope;
        const double next = l - step;
        if (next > lo && next < hi) {
            l = next;
            // Only the share is returned, and it moves with l at W / (kp M +
            // loss) per unit of l: stop where what this step leaves, at most
            // W step^2 / slope, moves it by less than a unit of its last bit.
            if (W * (W * step * step / slope) * perLoss <= 0x1p-54) break;
        } else if (std::abs(step) <= 1e-15 * l) {
            break;  // a step lost in the last bits of l: at the root
        } else {
            l = (lo + hi) / 2;
        }
    }
    return F * StartingShare(r, l);
}

}  // namespace ostrelle
