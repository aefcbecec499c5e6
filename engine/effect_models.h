// Gel and glass effect models: multipliers of the termination and propagation
// rate constants as the polymer accumulates.
#pragma once

#include "engine_model.h"

namespace ostrelle {

void GelEffectModel(EngineModel& m, StateVector y);
void GlassEffectModel(EngineModel& m, StateVector y);

}  // namespace ostrelle
