#include "run_settings.h"

#include "time_unit.h"
#include "work_budget.h"

namespace ostrelle {

double RunLargestStep(const EngineModel& m, const RunSettings& settings)
{
    return settings.largestStep > 0 ? settings.largestStep : LargestStep(m);
}

long RunAttemptBudget(const EngineModel& m, const RunSettings& settings)
{
    return settings.attemptBudget > 0 ? settings.attemptBudget : AttemptBudget(m);
}

}  // namespace ostrelle
