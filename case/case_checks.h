// Checks of the case values that the files and the engine use as counts or
// indices. Each returns an empty string when the values are sound, else a
// message that names the offending value. The reader refuses a file that
// fails them; the writer refuses to save a case that the reader would refuse.
#pragma once

#include <string>

#include "checked_array.h"

namespace quarvel {

struct CaseModel;

// Class counts whole and 0 <= count <= slot width, at least one monomer,
// 1..5 active-site types, and NTOT equal to the sum of the class counts.
std::string CheckSpeciesCounts(const CaseModel& m);
// The same for counts SpeciesCount(1..8) and NTOT held elsewhere (the header
// of a results file).
std::string CheckSpeciesCounts(const CheckedArray<double, Dim<0, 8>>& counts, int ntot);

// ETAPA is one of 0, 1, 2, 4, 5.
std::string CheckStage(int stage);

// Step count StepProg(run, 11, 1) and cycle count TempProg(run, 11, 1) of
// run 1..50 are whole numbers 0..10.
std::string CheckProgrammeCounts(const CaseModel& m, int run);

// All of the above, for every run.
std::string CheckCase(const CaseModel& m);

}  // namespace quarvel
