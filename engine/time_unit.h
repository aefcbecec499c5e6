// The case's time unit (ICHOICE(3): 1 s, 2 min, 3 h). Rate constants, times
// and flows all come in that unit; the integration's step control is stated
// in minutes and converted, so that a case gives the same answer at the same
// cost whichever unit it was entered in. A tube integrates along its length
// instead: its step control is stated in its own variable, the position, and
// the time unit does not enter it.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Case time units in one minute: 60 for seconds, 1/60 for hours, 1 for
// minutes. A run with any other code is refused before it integrates.
double UnitsPerMinute(const EngineModel& m);

// The span of the integration variable in which the step control's constants
// are stated: one minute in the case's time unit; for a tube (reactor kind
// 2) one unit of its position, whatever the time unit.
double StepSpan(const EngineModel& m);

// The largest integration step: 2 spans (120 s, 2 min, 1/30 h; 2 m along a
// tube).
double LargestStep(const EngineModel& m);

}  // namespace ostrelle
