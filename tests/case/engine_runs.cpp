#include "engine_runs.h"

#include "case_fixture.h"
#include "engine_case.h"
#include "reaction_codes.h"

using namespace quarvel::reaction;

namespace casetest {

const std::vector<EngineRun> kEngineRuns = {
    {"free-radical batch", {1, 0, 0, 0, 0, 0, 0, 1}, 1, 0},
    {"coordination, branching, impurity", {1, 0, 0, 0, 1, 1, 0, 1}, 2, 1},
    {"coordination with two site types", {2, 0, 0, 0, 1, 0, 0, 2}, 2, 0},
};

::testing::AssertionResult RunEngine(const EngineRun& run, quarvel::CaseModel& m, const std::string& folder)
{
    enginetest::EngineCase engine;
    for (int k = 1; k <= 8; ++k) engine.count(k, run.counts[static_cast<std::size_t>(k - 1)]);
    engine.option(2, run.kind).option(7, run.phases).option(9, run.branching).reactor(7, 1);
    if (run.kind == 2) engine.catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 60).catalyst(7, 40);
    if (run.polymerizes) {
        engine.amount(1, 1.0).prop(1, 4, 28.05);
        for (int s = 1; s <= run.counts[7]; ++s)
            engine.rate(kSiteFormation, 1, s, 1e-2)
                .rate(kSiteInitiation, 1, s, 1.0)
                .rate(Propagation(1), 1, s, 1e3 * s)
                .rate(Deactivation(1), 1, s, 1e-4);
    }
    engine.times(0, 1, 0.25);
    if (const int status = engine.run(); status != 0)
        return ::testing::AssertionFailure() << "the engine ended with status " << status;

    StartCase(m, 1, run.kind, run.phases);
    SetCounts(m, run.counts);
    m.ICHOICE(9) = static_cast<std::int16_t>(run.branching);
    m.ResultsDir = folder;
    m.ResultsFileName = "engine.qvr";
    return ::testing::AssertionSuccess();
}

}  // namespace casetest
