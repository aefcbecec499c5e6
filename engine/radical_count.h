// Where a free-radical run's live moments are quasi-steady and where they
// follow their balance.
//
// A quasi-steady moment is the root of its balance with the sources of the
// moment: it lags the true moment by about (the relative rate at which that
// root moves) / (the rate at which the moment relaxes). The live-chain count
// relaxes at 2 kt λ0 (its loss rate at the root), the lengths (moments 1..3)
// at their loss per chain, transfer plus termination. The root
// λ0 = √(Ri / kt) falls with the radicals, Ri, which fall with their
// initiators at the initiators' loss frequency kd. While an initiator lasts
// the count relaxes fast against kd, and the root is the count. Once it is
// used up it does not: the chains it started die as 1 / (kt t), two chains at
// a time, while the root falls with the initiator, and a dead end's chains
// grow as long as they live. The radicals of an initiator of seconds are
// gone before the count has caught up with them. There the root loses
// chains and the length they reach, so a moment follows its balance (an
// integrated state whose rate of change is its balance) where it relaxes
// less than a ratio times the rate at which its root moves (the count:
// kFollowRatio times kd; the lengths: kLengthsFollowRatio times the rate of
// their sources, where termination ends most chains about half of kd), and
// is the root elsewhere. Both rates are
// those of the current state, so the choice is a function of the state and
// the hand-over is continuous: at the ratio the root is right to about
// 1 / (2 kFollowRatio), and the balance draws that lag out at the moment's
// own rate. Held lengths take their first-order lag into their value (below
// kLagRatio), so that they can be held down to a lower ratio: Mw is the most
// sensitive to it. A test on the run's largest step alone would not do: a fast
// initiator's count relaxes in far less than a step and still lags its root
// by percents, and a gel effect's lowered kt relaxes in several steps with
// the root right. A run whose initiator outlasts it (the example) keeps the
// quasi-steady moments from start to end; so do evaluations outside a run.
// Integrated, a moment is stiff for the explicit steps up to its ratio times
// the rate of its sources, which a fast initiator pays in steps while it
// lasts: the lower the ratios, the fewer. Chains started
// by the monomer itself (thermal initiation) or at sites do not fall with
// an initiator: they weigh against its kd by their share of the starts.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine_model.h"

namespace ostrelle {

inline constexpr double kFollowRatio = 50;
inline constexpr double kLengthsFollowRatio = 100;

// Whether a moment that relaxes at `relaxation` while its sources move at
// `sourcesFall` (both per time unit) is quasi-steady: `ratio` times faster.
inline bool QuasiSteady(const EngineModel& m, double relaxation, double sourcesFall, double ratio)
{
    if (!m.insideRun) return true;  // outside a run
    if (!(relaxation > 0) || !std::isfinite(relaxation)) return false;
    return relaxation >= ratio * sourcesFall;
}

// Below kLagRatio the lag of a held moment behind its moving root (about
// the root's relative rate over the relaxation) is taken into the held
// value; above kLagRatio / 10 in full, fading out smoothly (in the
// logarithm of the ratio) up to kLagRatio, where it is below 1 / (2
// kLagRatio) and left out. A moment that relaxes far faster than its
// sources move (the example's, from start to end) is its bare root.
inline constexpr double kLagRatio = 2000;

// The share of the lag taken into a held moment that relaxes at
// `relaxation` while its sources move at `sourcesMove` (per time unit).
inline double LagWeight(const EngineModel& m, double relaxation, double sourcesMove)
{
    if (!m.insideRun || !(sourcesMove > 0) || !(relaxation > 0)) return 0;  // outside a run, or steady
    const double ratio = relaxation / sourcesMove;
    if (!(ratio < kLagRatio)) return 0;
    const double x = std::clamp(std::log(kLagRatio / ratio) / std::log(10.0), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

}  // namespace ostrelle
