// The times where the reactor and temperature programmes switch: the start
// and end of every reactor step and, under the temperature programme, of
// every cycle. The right-hand side jumps there, so the integration stops
// there, and between two stops the programme's windows are those in force
// at the earlier one.
#pragma once

#include <vector>

#include "engine_model.h"

namespace ostrelle {

// The switching times of the run, finite, ascending, each once.
std::vector<double> ProgrammeStops(const EngineModel& m);

}  // namespace ostrelle
