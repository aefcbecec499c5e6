// The work one run may take: a budget of integration attempts (accepted and
// rejected steps together) that keeps any run to about the same computing
// time, whatever the size of its model, and the least number of steps a
// run's record times already need.
#pragma once

#include <vector>

#include "engine_model.h"

namespace ostrelle {

// Work of one evaluation of the right-hand side, in units of about one state:
// a fixed part, the states, and the site-by-monomer terms of the balances.
double EvaluationWork(const EngineModel& m);

// Attempts a run may take: the same total work for every model, about ten
// seconds of computing on a current machine (about two million attempts for
// a one-monomer batch run, about a hundred thousand for five site types of five
// monomers with branching).
long AttemptBudget(const EngineModel& m);

// The least number of steps from the start to the last record time with
// steps of at most `largestStep`, each output interval and programme stop
// ending one.
double PlannedSteps(const EngineModel& m, double largestStep, const std::vector<double>& stops);

}  // namespace ostrelle
