#include "case_checks.h"

#include <cmath>

#include "case_model.h"
#include "number_text.h"
#include "slot_layout.h"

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

std::string CheckStage(int stage)
{
    for (const int known : {kStageNew, kStageOptions, kStageSpecies, kStageKinetics, kStageRuns})
        if (stage == known) return {};
    return "The case stage (ETAPA) is " + std::to_string(stage) + "; it must be 0, 1, 2, 4 or 5.";
}

std::string CheckProgrammeCounts(const CaseModel& m, int run)
{
    const double steps = m.StepProg(run, kCountRow, 1);
    if (!WholeIn(steps, 0, kSteps))
        return "Run " + std::to_string(run) + " has " + ShowNumber(steps) +
               " reactor steps; the count must be a whole number from 0 to 10.";
    const double cycles = m.TempProg(run, kCountRow, 1);
    if (!WholeIn(cycles, 0, kSteps))
        return "Run " + std::to_string(run) + " has " + ShowNumber(cycles) +
               " temperature cycles; the count must be a whole number from 0 to 10.";
    return {};
}

std::string CheckCase(const CaseModel& m)
{
    if (auto e = CheckSpeciesCounts(m); !e.empty()) return e;
    if (auto e = CheckStage(m.ETAPA); !e.empty()) return e;
    for (int run = 1; run <= kRuns; ++run)
        if (auto e = CheckProgrammeCounts(m, run); !e.empty()) return e;
    return {};
}

}  // namespace quarvel
