// The example case of the repository calculated by the engine in this
// process into a results file, as the calculation screen makes it, with
// runs of our own added after the example's four, or in place of them.
#pragma once

#include <string>
#include <vector>

#include "temp_folder.h"

namespace resultstest {

// A run added to the example: held at `celsius` with `aibn` mol/L AIBN.
struct AddedRun {
    double celsius;
    double aibn;
};

// The hot run of the distribution tests: the initiator is spent within
// minutes and the chains made afterwards are far longer (with the example's
// kinetics a run at 100 C with 0.2 mol/L is drawn from records 10 min apart).
inline constexpr AddedRun kHotRun{120, 0.1};

// Changes to the whole example case; a 0 time keeps the example's.
struct ExampleChanges {
    double endTime = 0;        // min
    double printInterval = 0;  // min
    bool thermalInitiation = true;
    // False: the added runs are runs 1, 2, ... and the example's own are
    // not calculated.
    bool exampleRuns = true;
};

class ExampleResults {
public:
    // Calculates the example's runs 1..4 and then `added` as runs 5, 6, ...
    // (with the changes, `added` alone as runs 1, 2, ... when they say so).
    explicit ExampleResults(const std::vector<AddedRun>& added = {}, const ExampleChanges& changes = {});
    const std::string& path() const { return path_; }
    int runs() const { return runs_; }

private:
    quarvel::test::TempFolder folder_;
    std::string path_;
    int runs_ = 0;
};

}  // namespace resultstest
