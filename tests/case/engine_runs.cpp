#include "engine_runs.h"

#include "case_fixture.h"
#include "engine_case.h"
#include "reaction_codes.h"

using namespace quarvel::reaction;

namespace casetest {

const std::vector<EngineRun> kEngineRuns = {
    {"free-radical batch", {.timeUnit = quarvel::kSeconds}},
    {"coordination, branching, impurity",
     {.kind = 2, .cocatalysts = 1, .impurities = 1, .branching = 1, .timeUnit = quarvel::kSeconds}},
    {"coordination with two site types",
     {.kind = 2, .monomers = 2, .cocatalysts = 1, .sites = 2, .timeUnit = quarvel::kSeconds}},
};

::testing::AssertionResult RunEngine(const EngineRun& run, quarvel::CaseModel& m, const std::string& folder)
{
    const quarvel::test::CaseShape& shape = run.shape;
    enginetest::EngineCase engine;
    const auto counts = quarvel::test::ClassCounts(shape);
    for (int k = 1; k <= 8; ++k) engine.count(k, counts[static_cast<std::size_t>(k - 1)]);
    engine.option(2, shape.kind).option(7, shape.phases).option(9, shape.branching).reactor(7, 1);
    if (shape.kind == 2) engine.catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 60).catalyst(7, 40);
    if (run.polymerizes) {
        engine.amount(1, 1.0).prop(1, 4, 28.05);
        for (int s = 1; s <= shape.sites; ++s)
            engine.rate(kSiteFormation, 1, s, 1e-2)
                .rate(kSiteInitiation, 1, s, 1.0)
                .rate(Propagation(1), 1, s, 1e3 * s)
                .rate(Deactivation(1), 1, s, 1e-4);
    }
    engine.times(0, 1, 0.25);
    if (const int status = engine.run(); status != 0)
        return ::testing::AssertionFailure() << "the engine ended with status " << status;

    quarvel::test::BuildCase(m, shape);
    m.ResultsDir = folder;
    m.ResultsFileName = "engine.qvr";
    return ::testing::AssertionSuccess();
}

}  // namespace casetest
