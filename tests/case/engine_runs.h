// Runs of the in-process engine for the import and results tests: a small
// case of given species counts run in the current folder, and the case model
// that reads its output files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_model.h"
#include "case_shape.h"

namespace casetest {

struct EngineRun {
    const char* what;
    quarvel::test::CaseShape shape;  // a batch reactor in seconds
    // A monomer that polymerizes on every site type, each at its own rate
    // (coordination); otherwise the runs make no polymer.
    bool polymerizes = false;
};

// A free-radical batch run, a coordination run with branching and an
// impurity, and one with two site types.
extern const std::vector<EngineRun> kEngineRuns;

// Runs the engine for `run` (one hour, a record every quarter) in the current
// folder, `folder`, and starts `m` as the case it ran, its results file
// folder/engine.qvr.
::testing::AssertionResult RunEngine(const EngineRun& run, quarvel::CaseModel& m, const std::string& folder);

}  // namespace casetest
