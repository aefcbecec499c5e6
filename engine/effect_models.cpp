#include "effect_models.h"

namespace ostrelle {

// No diffusion-control model yet: the multipliers stay at their neutral 1.0.
void GelEffectModel(EngineModel& m, StateVector) { m.TERMMULT.fill(1.0); }
void GlassEffectModel(EngineModel& m, StateVector) { m.PROPMULT.fill(1.0); }

}  // namespace ostrelle
