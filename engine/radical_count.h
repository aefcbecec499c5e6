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
// less than kFollowRatio times kd, and is the root elsewhere. Both rates are
// those of the current state, so the choice is a function of the state and
// the hand-over is continuous: at the ratio the root is right to about
// 1 / kFollowRatio, and the balance draws that lag out at the moment's own
// rate. A test on the run's largest step alone would not do: a fast
// initiator's count relaxes in far less than a step and still lags its root
// by percents, and a gel effect's lowered kt relaxes in several steps with
// the root right. A run whose initiator outlasts it (the example) keeps the
// quasi-steady moments from start to end; so do evaluations outside a run.
// Integrated, the count is stiff for the explicit steps up to kFollowRatio
// kd, which a fast initiator pays in steps while it lasts. Chains started
// by the monomer itself (thermal initiation) or at sites do not fall with
// an initiator: they weigh against its kd by their share of the starts.
#pragma once

#include <cmath>

#include "engine_model.h"

namespace ostrelle {

inline constexpr double kFollowRatio = 200;

// Whether a moment that relaxes at `relaxation` while the initiators that
// feed it are lost at `sourcesFall` (both per time unit) is quasi-steady.
inline bool QuasiSteady(const EngineModel& m, double relaxation, double sourcesFall)
{
    if (!(m.largestStep > 0)) return true;  // outside a run
    if (!(relaxation > 0) || !std::isfinite(relaxation)) return false;
    return relaxation >= kFollowRatio * sourcesFall;
}

}  // namespace ostrelle
