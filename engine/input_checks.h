// Checks of a run's input before it starts: the values the run reads must be
// numbers it can use, so that a bad value is refused with a line naming it
// rather than giving a run without polymer or a record that is not a number.
// A run is refused at the first fault of three lists, each run where the
// model first holds what its checks read: CheckSpeciesCounts on the copied
// arguments, CheckRunInput on the compacted model with its layout, and
// CheckChargedReactor on the charge as the run starts.
#pragma once

#include <string>

#include "engine_model.h"
#include "run_settings.h"

namespace ostrelle {

// The first fault found: a status code and the log line (without the leading
// space); code 0 when there is none.
struct InputFault {
    int code = 0;
    std::string line;
};

// On the copied arguments: the species counts fit the engine's tables. The
// species are compacted by these counts, so they are checked first.
InputFault CheckSpeciesCounts(const EngineModel& m);

// On the compacted model with its layout, in this order: a closure of the
// fourth moment where transfer to polymer needs one; the initial
// temperature above 0; the option codes the engine reads whole numbers; the
// time unit code and the start and end times within range; the initial
// temperature at least 1 K and, with the energy balance, the heat data
// finite; the densities positive at the initial temperature; the flows and
// times of the reactor steps and the temperature cycles; every amount, rate
// constant and efficiency the run reads being finite; the record interval
// above 0 and not too small for the polymerization time; the record times
// within the work a run may take with `settings`; and a charge entered as
// masses fitting the reactor.
InputFault CheckRunInput(const EngineModel& m, const RunSettings& settings);

// On the charge as the run starts (one entered as masses converted by
// ConvertMassCharge): the reactor holds a volume, and the selected gel and
// glass models can be evaluated with the initial amounts.
InputFault CheckChargedReactor(const EngineModel& m);

}  // namespace ostrelle
