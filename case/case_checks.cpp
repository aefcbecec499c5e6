#include "case_checks.h"

#include <cmath>

#include "case_model.h"
#include "cycle_columns.h"
#include "number_text.h"
#include "slot_layout.h"
#include "step_columns.h"

namespace quarvel {

namespace {

const char* const kClassNames[8] = {"monomers (NMON)",          "solvents (NSOLV)",
                                    "initiators (NINIC)",       "chain-transfer agents (NCNTR)",
                                    "cocatalysts (NCOCAT)",     "impurities (NIMP)",
                                    "redox species (NREDOX)",   "active-site types (NSA)"};

bool WholeIn(double v, int lo, int hi) { return v == std::floor(v) && v >= lo && v <= hi; }

}  // namespace

std::string CheckSpeciesCounts(const CaseModel& m) { return CheckSpeciesCounts(m.SpeciesCount, m.NTOT); }

std::string CheckSpeciesCounts(const CheckedArray<double, Dim<0, 8>>& counts, int ntot)
{
    int sum = 0;
    for (int cls = 1; cls <= kSpeciesClasses + 1; ++cls) {
        const double n = counts(cls);
        const int lo = cls == 1 || cls == 8 ? 1 : 0;
        const int hi = SlotWidthOf(cls);
        if (!WholeIn(n, lo, hi))
            return "The number of " + std::string(kClassNames[cls - 1]) + " is " + ShowNumber(n) +
                   "; it must be a whole number from " + std::to_string(lo) + " to " +
                   std::to_string(hi) + ".";
        if (cls <= kSpeciesClasses) sum += static_cast<int>(n);
    }
    if (ntot != sum)
        return "The total number of species (NTOT) is " + std::to_string(ntot) +
               " but the classes hold " + std::to_string(sum) + ".";
    return {};
}

std::span<const OptionRange> CheckedOptions()
{
    static constexpr OptionRange kOptions[] = {
        {kReactorKindOption, "the reactor type", kBatchReactor, kMultizoneReactor},
        {kPolymerizationOption, "the polymerization kind", kFreeRadical, kCoordination},
        {kTimeUnitOption, "the time unit", kSeconds, kHours},
        {kTemperatureProgrammeOption, "the temperature programme code", kOptionOff, kOptionOn},
        {kPrePolymerizationOption, "the prepolymerization code", kOptionOff, kOptionOn},
        // 0 until the prepolymerization reactor's type is chosen.
        {kPrePolReactorOption, "the prepolymerization reactor type", 0, kPrePolCstr},
        {kPhasesOption, "the number of phases", kOnePhase, kTwoPhases},
        {kEnergyUnitOption, "the energy unit", kJoules, kCalories},
        {kBranchingOption, "the transfer to polymer code", kOptionOff, kOptionOn},
    };
    return kOptions;
}

std::string CheckOptions(const CheckedArray<std::int16_t, Dim<0, 15>>& ichoice, Unchosen unchosen)
{
    for (const OptionRange& o : CheckedOptions()) {
        const int v = ichoice(o.index);
        if ((v >= o.low && v <= o.high) || (unchosen == Unchosen::Allowed && v == 0)) continue;
        return std::string(o.what) + " (" + OptionField(o.index) + ") is " + std::to_string(v) +
               "; it must be " + std::to_string(o.low) + (o.high == o.low + 1 ? " or " : " to ") +
               std::to_string(o.high) + ".";
    }
    return {};
}

std::string CheckStage(int stage)
{
    if (stage >= kStageNew && stage <= kStageRuns) return {};
    return "The case stage (ETAPA) is " + std::to_string(stage) + "; it must be " + std::to_string(kStageNew) + " to " +
           std::to_string(kStageRuns) + ".";
}

std::string CheckProgrammeCounts(const CaseModel& m, int run)
{
    const double steps = m.StepProg(run, step::kCountRow, step::kCountColumn);
    if (!WholeIn(steps, 0, kSteps))
        return "Run " + std::to_string(run) + " has " + ShowNumber(steps) +
               " reactor steps; the count must be a whole number from 0 to " + std::to_string(kSteps) + ".";
    const double cycles = m.TempProg(run, cycle::kCountRow, cycle::kCountColumn);
    if (!WholeIn(cycles, 0, kSteps))
        return "Run " + std::to_string(run) + " has " + ShowNumber(cycles) +
               " temperature cycles; the count must be a whole number from 0 to " + std::to_string(kSteps) + ".";
    return {};
}

std::string CheckCase(const CaseModel& m)
{
    if (auto e = CheckSpeciesCounts(m); !e.empty()) return e;
    if (auto e = CheckStage(m.ETAPA); !e.empty()) return e;
    if (auto e = CheckOptions(m.ICHOICE, Unchosen::Allowed); !e.empty()) return e;
    for (int run = 1; run <= kRuns; ++run)
        if (auto e = CheckProgrammeCounts(m, run); !e.empty()) return e;
    return {};
}

}  // namespace quarvel
