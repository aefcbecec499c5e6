// The right-hand side of the engine's differential equations.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Fills YPRIME(1..NEQ) = dY/dT at time T. Changes Y in place: negative
// entries are set to 0 first, the quasi-steady live moments are set to
// their roots, and the catalyst pools held at their balance (potential and
// vacant sites, live chains and freed sites) are split as it says.
void ModelDerivatives(EngineModel& m, int neq, double t, double* y, double* yprime);

// The live chains of the state y: the fractions of their ends, their moments
// (written into y, with the catalyst pools held at their balance) and the
// composition of the polymer they form. Needs the effect models'
// multipliers of the state.
void LiveChainsOfState(EngineModel& m, StateVector y);

}  // namespace ostrelle
