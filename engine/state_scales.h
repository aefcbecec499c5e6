// The scale of every state of a run, from what is charged and fed: the
// integrator controls each state's error relative to its value, but never
// below a small share of this scale, so that a state that is, or falls to,
// almost nothing is held to an absolute error in its own units.
#pragma once

#include <vector>

#include "engine_model.h"

namespace ostrelle {

// Share of its scale below which a state's error is controlled absolutely
// (and of the largest value the state has had in the run).
inline constexpr double kErrorFloorShare = 1e-6;

// Scale of each state Y(1..NEQ) (element i - 1), from the initial state y0
// and the programmes; every element is positive and finite.
std::vector<double> StateScales(const EngineModel& m, StateVector y0);

}  // namespace ostrelle
