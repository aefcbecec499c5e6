// The import reads what the engine writes: runs of Ostrelle imported record
// for record, the six files in step.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "case_model.h"
#include "engine_case.h"
#include "engine_runs.h"
#include "results_file.h"

using namespace quarvel;

TEST(EngineImport, RunsOfTheEngineImportRecordForRecord)
{
    for (const auto& run : casetest::kEngineRuns) {
        SCOPED_TRACE(run.what);
        enginetest::TempFolder cwd;  // the engine writes into the current folder
        auto m = std::make_unique<CaseModel>();
        ASSERT_TRUE(casetest::RunEngine(run, *m, cwd.path()));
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
