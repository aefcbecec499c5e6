// The right-hand side of the engine's differential equations.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Fills YPRIME(1..NEQ) = dY/dT at time T. Changes Y in place: negative
// entries are set to 0 first, and the live moments are rewritten by the
// moment balances.
void ModelDerivatives(EngineModel& m, int neq, double t, double* y, double* yprime);

}  // namespace ostrelle
