// Balances of the dead-polymer moments, branching and catalyst-site states,
// and the live moments of the state (held or followed).
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Closure estimate of the fourth dead moment (kept where no closure code
// applies), the vacant sites held at their balance (BalanceVacantSites) and
// the live moments of every site type (SiteMomentTerms: held at their
// balance or followed), written into y. Runs before the balances of an
// evaluation so that monomer consumption and polymer growth use the same
// live chains.
void LiveChainMoments(EngineModel& m, StateVector y);

void MomentBalances(EngineModel& m, double t, StateVector y, StateVector yp);

}  // namespace ostrelle
