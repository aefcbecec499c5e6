// The case's time unit (ICHOICE(3): 1 s, 2 min, 3 h). Rate constants, times
// and flows all come in that unit; the integration's step control is stated
// in minutes and converted, so that a case gives the same answer at the same
// cost whichever unit it was entered in.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Case time units in one minute: 60 for seconds, 1/60 for hours, 1 for
// minutes and for any other code (the unit the engine has always assumed).
double UnitsPerMinute(const EngineModel& m);

// The largest integration step: 2 minutes in the case's time unit (120 s,
// 2 min, 1/30 h).
double LargestStep(const EngineModel& m);

}  // namespace ostrelle
