// How a run is integrated: the caller's tolerance, and the largest step and
// attempt budget it asks for or the case's own.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// DSLINIT uses the defaults; a reference run of a test may ask for a tighter
// tolerance and shorter steps.
struct RunSettings {
    double tolerance = 0.01;
    double largestStep = 0;  // 0: 2 minutes in the case's time unit
    long attemptBudget = 0;  // 0: AttemptBudget of the case
};

// The run's largest integration step: the caller's, or the case's own.
double RunLargestStep(const EngineModel& m, const RunSettings& settings);

// The attempts a run may take: the caller's budget, or the case's own.
long RunAttemptBudget(const EngineModel& m, const RunSettings& settings);

}  // namespace ostrelle
