// Checks of a run's input before it starts: the values the run reads must be
// numbers it can use, so that a bad value is refused with a line naming it
// rather than giving a run without polymer or a record that is not a number.
#pragma once

#include <string>

#include "engine_model.h"

namespace ostrelle {

// The first fault found: a status code and the log line (without the leading
// space); code 0 when there is none.
struct InputFault {
    int code = 0;
    std::string line;
};

// On the copied, compacted model with its layout, before the mass-entry
// conversion, in this order: the option codes the engine reads whole
// numbers; the time unit code and the start and end times within range; the
// initial temperature at least 1 K and, with the energy balance, the heat
// data finite; the densities positive at the initial temperature; the flows
// and times of the reactor steps and the temperature cycles; and every
// amount, rate constant and efficiency the run reads being finite.
InputFault CheckRunInput(const EngineModel& m);

// After the mass-entry conversion: the reactor holds a volume at the start.
InputFault CheckInitialVolume(const EngineModel& m);

}  // namespace ostrelle
