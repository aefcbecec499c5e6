#include "work_budget.h"

#include <algorithm>
#include <cmath>

namespace ostrelle {
namespace {

// Total work of a run: evaluations times their work, 8 evaluations an attempt.
constexpr double kRunWork = 1.0e9;
constexpr double kEvaluationsPerAttempt = 8;

}  // namespace

double EvaluationWork(const EngineModel& m)
{
    const double sites = m.SiteBlocks(), monomers = m.NMON();
    return 32 + m.NEQ + 4 * sites * monomers * monomers * (m.Branching() ? 2 : 1);
}

long AttemptBudget(const EngineModel& m)
{
    return static_cast<long>(kRunWork / (kEvaluationsPerAttempt * EvaluationWork(m)));
}

double PlannedSteps(const EngineModel& m, double largestStep, const std::vector<double>& stops)
{
    if (!(m.TINIC < m.TFIM)) return 0;
    const double intervals = std::ceil((m.TFIM - m.TINIC) / m.TPRINT);
    const double last = m.TINIC + intervals * m.TPRINT;
    const double inside = static_cast<double>(std::count_if(
        stops.begin(), stops.end(), [&](double s) { return s > m.TINIC && s < last; }));
    return std::max(intervals, std::ceil((last - m.TINIC) / largestStep)) + inside;
}

}  // namespace ostrelle
