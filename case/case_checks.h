// Checks of the case values that the files and the engine use as counts or
// indices. Each returns an empty string when the values are sound, else a
// message that names the offending value. The reader refuses a file that
// fails them; the writer refuses to save a case that the reader would refuse.
#pragma once

#include <cstdint>
#include <span>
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

// Every option code that the program or the engine reads, each with the
// range of its values: the one table that the case readers, the case writer
// and the results files check them by. Codes 10 to 15 have no meaning here:
// they are stored and passed on as they are.
struct OptionRange {
    int index;         // ICHOICE(index)
    const char* what;  // "the time unit"
    int low;
    int high;
};
std::span<const OptionRange> CheckedOptions();

// Whether a code of 0 passes: a case file may hold 0 for an option that was
// never chosen (a new case saved before its process options, a converted
// older case, which carries the polymerization kind only); results need
// every code chosen.
enum class Unchosen { Allowed, Refused };

// Empty when every code of CheckedOptions lies in its range, else the first
// that does not: "the time unit (ICHOICE3) is 7; it must be 1 to 3.".
std::string CheckOptions(const CheckedArray<std::int16_t, Dim<0, 15>>& ichoice, Unchosen unchosen);

// ETAPA is 0 to 5 (stage 3 is never set by the program, but a file that
// holds it is read: it enables the steps up to the kinetic constants).
std::string CheckStage(int stage);

// Step count StepProg(run, 11, 1) and cycle count TempProg(run, 11, 1) of
// run 1..50 are whole numbers 0..10.
std::string CheckProgrammeCounts(const CaseModel& m, int run);

// The counts, the options (0 allowed), the stage and the programme counts of
// every run.
std::string CheckCase(const CaseModel& m);

}  // namespace quarvel
