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

// The hot run of the distribution tests: more than half of its polymer is
// made in its first 10 min while the initiator is being spent, and the
// chains made afterwards are many times longer. With the example's kinetics
// its curve from records 10 min apart has Mn 3.7 times the run's, and from
// records a minute apart is within 1 % of it, with 99 % of its polymer
// below 6.2 times the run's Mw. At 120 C with 0.1 mol/L the curve from
// records a minute apart is already nearly 3 % off, by the stored averages
// counting more chains than the instantaneous distributions.
inline constexpr AddedRun kHotRun{115, 0.05};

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
