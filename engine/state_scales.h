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

// The temperatures' error is measured in kelvin, not against their size
// (the zero of the kelvin scale says nothing of what a degree does to the
// rates): a step may miss a temperature by TOL kelvin.
inline constexpr double kTemperatureScale = 1.0;  // K

// Fixed scales of the states (element i - 1; 0: measured against its size):
// the reactor and jacket temperatures.
std::vector<double> FixedScales(const EngineModel& m);

// The error of a step is measured per largest step: a step of a tenth of it
// may make a tenth of the error, so that a fast change that takes many steps
// (a runaway, an initiator gone within a few steps) is held as tightly over
// its course as a slow one taken in one step, and a run held by the largest
// step is tested as before. Steps shorter than a hundredth of the largest
// are held to a hundredth of TOL.
inline constexpr double kTightestErrorWeight = 100;

// A step may make a tenth of that: a transient of tens of steps (an
// initiator of a few seconds, a dead end) adds the errors of all its steps,
// and a tenth holds their sum to the tolerance. A run held by the largest
// step, whose steps err far less, takes the same steps.
inline constexpr double kStepErrorShare = 0.1;

}  // namespace ostrelle
