// The import reads what the engine writes: runs of Ostrelle imported record
// for record, the six files in step.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "case_model.h"
#include "engine_case.h"
#include "results_file.h"

using namespace quarvel;

namespace {

struct EngineRun {
    const char* what;
    std::vector<int> counts;  // classes 1..8
    int kind;
    int branching;
};

}  // namespace

TEST(EngineImport, RunsOfTheEngineImportRecordForRecord)
{
    const EngineRun runs[] = {
        {"free-radical batch", {1, 0, 0, 0, 0, 0, 0, 1}, 1, 0},
        {"coordination, branching, impurity", {1, 0, 0, 0, 1, 1, 0, 1}, 2, 1},
        {"coordination with two site types", {2, 0, 0, 0, 1, 0, 0, 2}, 2, 0},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        enginetest::TempFolder cwd;  // the engine writes into the current folder
        enginetest::EngineCase engine;
        for (int k = 1; k <= 8; ++k) engine.count(k, run.counts[static_cast<std::size_t>(k - 1)]);
        engine.option(2, run.kind).option(9, run.branching).reactor(7, 1);
        if (run.kind == 2) engine.catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 60).catalyst(7, 40);
        engine.times(0, 1, 0.25);
        ASSERT_EQ(engine.run(), 0);

        auto m = std::make_unique<CaseModel>();
        casetest::StartCase(*m, 1, run.kind);
        casetest::SetCounts(*m, run.counts);
        m->ICHOICE(9) = static_cast<std::int16_t>(run.branching);
        m->ResultsDir = cwd.path();
        m->ResultsFileName = "engine.qvr";
        const Outcome outcome = WriteRunResults(*m, 1, true, "");
        ASSERT_TRUE(outcome.ok()) << outcome.message();
        const std::string results = cwd.path() + "/engine.qvr";
        const auto ra = casetest::Rows(results, "RA1");
        const auto rb = casetest::Rows(results, "RB1");
        ASSERT_EQ(ra.size(), 5u);  // t = 0, 0.25, ..., 1.0
        ASSERT_EQ(rb.size(), 5u);
        for (std::size_t r = 0; r < ra.size(); ++r) {
            EXPECT_NEAR(std::stod(ra[r][0]), 0.25 * static_cast<double>(r), 1e-9);
            EXPECT_EQ(ra[r][0], rb[r][0]);  // RA and RB records of the same time
            for (const auto& v : ra[r]) EXPECT_NE(v, "NULL");
            for (const auto& v : rb[r]) EXPECT_NE(v, "NULL");
        }
    }
}
