// Beta scission typed on the Chain Transfer tab reaches the engine: the
// harvest sets the branching flag, under which alone the engine applies the
// scission, and the run then differs from the same run without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calculation.h"
#include "case_file_reader.h"
#include "kinetic_cells.h"
#include "linked_engine.h"
#include "reaction_codes.h"
#include "sheet_fixture.h"
#include "slot_layout.h"
#include "temp_folder.h"

namespace quarvel::kinetics {
namespace {

using namespace reaction;
namespace fs = std::filesystem;

// Run 1 of the example case, with the kinetic constants screen loaded on it.
struct ExampleSheet : SheetFixture {
    ExampleSheet() : SheetFixture({})
    {
        m = std::make_unique<CaseModel>();
        m->ICHOICE(kReactorKindOption) = kBatchReactor;
        NewCase(*m);
        SetSpeciesSlots(*m);
        const fs::path file = QUARVEL_EXAMPLE_CASE;
        const Outcome read = ReadCaseFile(*m, file.parent_path().string(), file.filename().string());
        EXPECT_TRUE(read.ok()) << read.message();
        m->InitAmount(2, 1) = 0;  // run 1 only
        Load();
    }
    // The row of TransfGrid holding a code.
    int TransferRow(int code) const
    {
        const std::vector<int> codes = TransferRowCodes(*m);
        return 2 + static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    }
};

// The engine's output files of run 1, as text.
std::string RunOutput(CaseModel& m)
{
    const test::TempCurrentFolder dir;
    m.ReactorData(kReactorKindItem) = m.ICHOICE(kReactorKindOption);
    m.ResultsDir = fs::current_path().string() + "/";
    m.ResultsFileName = "branching.qvr";
    std::string files;
    LinkedEngine engine;
    const CalculationHooks hooks{[&files](int) {
                                     for (int f = 1; f <= 6; ++f) {
                                         std::ifstream in("DATA" + std::to_string(f) + ".MWD", std::ios::binary);
                                         std::ostringstream text;
                                         text << in.rdbuf();
                                         files += text.str() + "|";
                                     }
                                     return Outcome::Ok();
                                 },
                                 nullptr, [](const QString& text) { ADD_FAILURE() << text.toStdString(); }};
    const CalculationReport report = RunCalculation(m, engine, hooks);
    EXPECT_EQ(report.imported, std::vector<int>{1});
    return files;
}

TEST(BranchingRun, BetaScissionAloneSetsTheFlagAndChangesTheRun)
{
    ExampleSheet with;
    ASSERT_EQ(with.m->ICHOICE(kBranchingOption), kOptionOff);
    with.Transf().SetTextMatrix(with.TransferRow(kBetaScission), 1, "1000");
    ASSERT_TRUE(with.sheet->DefMwdConst());
    EXPECT_EQ(with.m->RateConst(kBetaScission, 1, 1, kFactor), 1000);
    EXPECT_EQ(with.m->ICHOICE(kBranchingOption), kOptionOn);

    // The same run without it, with the flag on so that both write the same
    // records.
    ExampleSheet without;
    ASSERT_TRUE(without.sheet->DefMwdConst());
    EXPECT_EQ(without.m->ICHOICE(kBranchingOption), kOptionOff);
    without.m->ICHOICE(kBranchingOption) = kOptionOn;

    const std::string scission = RunOutput(*with.m);
    const std::string plain = RunOutput(*without.m);
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(scission, plain);
}

}  // namespace
}  // namespace quarvel::kinetics
