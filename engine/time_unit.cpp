#include "time_unit.h"

namespace ostrelle {
namespace {

constexpr double kLargestStepMinutes = 2.0;

}  // namespace

double UnitsPerMinute(const EngineModel& m)
{
    switch (m.ICHOICE(option::kTimeUnitOption)) {
    case option::kSeconds: return 60.0;
    case option::kHours: return 1.0 / 60.0;
    default: return 1.0;
    }
}

double LargestStep(const EngineModel& m) { return kLargestStepMinutes * UnitsPerMinute(m); }

}  // namespace ostrelle
