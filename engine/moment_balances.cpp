#include "moment_balances.h"

namespace ostrelle {

// Polymer balances are not part of this engine yet: no term is added and the
// terminal fractions keep their values.
void MomentBalances(EngineModel&, double, StateVector, StateVector) {}
void TerminalFractions(EngineModel&, StateVector) {}

}  // namespace ostrelle
