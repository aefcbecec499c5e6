// Balances of the dead-polymer moments, branching and catalyst-site states,
// the quasi-steady live moments and the terminal fractions of the live chains.
#pragma once

#include "engine_model.h"

namespace ostrelle {

void MomentBalances(EngineModel& m, double t, StateVector y, StateVector yp);
void TerminalFractions(EngineModel& m, StateVector yp);

}  // namespace ostrelle
