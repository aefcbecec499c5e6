// A save that fails, at any point and in any table, reports the failure and
// leaves the previous file byte for byte.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "case_file_writer.h"
#include "case_fixture.h"
#include "case_model.h"

using namespace quarvel;
namespace fs = std::filesystem;

namespace {

class CaseSaveFaultTest : public ::testing::Test {
protected:
    casetest::TempFolder folder;
    std::string path = folder.file("case.qvc");
    std::unique_ptr<CaseModel> m = std::make_unique<CaseModel>();
    std::string original;

    void SetUp() override
    {
        casetest::FullCase(*m);
        ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "case.qvc").ok());
        original = casetest::ReadFile(path);
        ASSERT_FALSE(original.empty());
        casetest::FillStoredValues(*m, 42);  // the edits the next save carries
        m->CaseFileName = "case.qvc";
        m->CaseDir = folder.path();
    }

    // The save failed, said why, and left the folder as it was.
    void ExpectFailedAndUnchanged(const Outcome& outcome, const std::string& reason)
    {
        EXPECT_FALSE(outcome.ok());
        EXPECT_NE(outcome.message().find(reason), std::string::npos) << outcome.message();
        EXPECT_EQ(casetest::ReadFile(path), original);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"case.qvc"});
    }
};

}  // namespace

TEST_F(CaseSaveFaultTest, AValueRefusedInALateTableKeepsTheOldFile)
{
    m->SpeciesProps(21, 12) = std::numeric_limits<double>::quiet_NaN();  // PFIS, the last record
    ExpectFailedAndUnchanged(SaveCaseFile(*m, folder.path(), "case.qvc"), "PFIS");
    m->SpeciesProps(21, 12) = 1;
    m->PrePolData(50, 27) = std::numeric_limits<double>::infinity();  // the last table
    ExpectFailedAndUnchanged(SaveCaseFile(*m, folder.path(), "case.qvc"), "PrePol");
}

TEST_F(CaseSaveFaultTest, AnIntegerOverflowInAnEssentialTableKeepsTheOldFile)
{
    m->BedGeomData(50, 7) = 40000;  // REAT field TREAT of run 50
    ExpectFailedAndUnchanged(SaveCaseFile(*m, folder.path(), "case.qvc"), "REAT");
}

TEST_F(CaseSaveFaultTest, ADiskThatFillsUpHalfWayKeepsTheOldFile)
{
    // Files may grow to 64 KiB: the new case file (several hundred KiB) fails
    // while it is written.
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Outcome outcome = SaveCaseFile(*m, folder.path(), "case.qvc");
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    ExpectFailedAndUnchanged(outcome, "disk I/O error");
}

TEST_F(CaseSaveFaultTest, ACaseTheReaderWouldRefuseIsNotSaved)
{
    m->NTOT = 13;
    ExpectFailedAndUnchanged(SaveCaseFile(*m, folder.path(), "case.qvc"), "NTOT");
    m->NTOT = 14;
    m->StepProg(8, 11, 1) = 12;
    ExpectFailedAndUnchanged(SaveCaseFile(*m, folder.path(), "case.qvc"), "Run 8");
}

TEST_F(CaseSaveFaultTest, AFailedSaveKeepsTheNameOfTheOpenCase)
{
    m->CaseFileName = "case.qvc";
    const Outcome outcome = SaveCaseFile(*m, folder.path() + "missing/", "new.qvc");
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.message().find("missing/new.qvc"), std::string::npos) << outcome.message();
    EXPECT_EQ(m->CaseFileName, "case.qvc");
    EXPECT_EQ(m->CaseDir, folder.path());
}

TEST_F(CaseSaveFaultTest, ATargetThatCannotBeReplacedKeepsEverything)
{
    fs::create_directory(folder.file("taken.qvc"));
    casetest::WriteFile(folder.file("taken.qvc/inside"), "x");
    const Outcome outcome = SaveCaseFile(*m, folder.path(), "taken.qvc");
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(casetest::ReadFile(folder.file("taken.qvc/inside")), "x");
    fs::remove_all(folder.file("taken.qvc"));
    ExpectFailedAndUnchanged(outcome, "taken.qvc");
}

TEST_F(CaseSaveFaultTest, AReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    const Outcome outcome = SaveCaseFile(*m, folder.path(), "case.qvc");
    chmod(folder.path().c_str(), 0755);
    ExpectFailedAndUnchanged(outcome, "case.qvc");
}
