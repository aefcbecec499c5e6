// Opening case files: refusals that leave the open case as it was, the
// tolerant tables, and what the reader leaves untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "case_file_reader.h"
#include "case_file_writer.h"
#include "case_fixture.h"
#include "case_model.h"
#include "case_schema.h"
#include "file_paths.h"
#include "species_classes.h"

using namespace quarvel;

namespace {

class CaseReaderTest : public ::testing::Test {
protected:
    casetest::TempFolder folder;
    std::string path = folder.file("case.qvc");
    std::unique_ptr<CaseModel> open = std::make_unique<CaseModel>();

    // Saves a full case of `type` and `kind` with the species of `shape` as
    // case.qvc and leaves a different case open.
    void SaveFile(int type = 1, int kind = 1,
                  test::CaseShape shape = {.monomers = 3, .solvents = 1, .initiators = 1, .impurities = 1})
    {
        shape.kind = kind;
        shape.reactor = type;
        shape.phases = type == 3 ? 2 : 1;
        shape.timeUnit = kSeconds;
        auto file = std::make_unique<CaseModel>();
        test::BuildCase(*file, shape);
        casetest::FillStoredValues(*file, 100);
        ASSERT_TRUE(SaveCaseFile(*file, folder.path(), "case.qvc").ok());
        saved = std::move(file);

        test::BuildCase(*open, {.kind = 2, .monomers = 2, .initiators = 1, .sites = 2, .reactor = 2,
                                .timeUnit = kSeconds});
        casetest::FillStoredValues(*open, 7);
        open->CaseDir = "/elsewhere/";
        open->CaseFileName = "open.qvc";
        open->ETAPA = 2;
    }

    Outcome Read() { return ReadCaseFile(*open, folder.path(), "case.qvc"); }

    // "The case file <path> cannot be read: <cause>." with the path once and
    // no second sentence.
    void ExpectOneSentenceNamingTheFile(const std::string& message, const std::string& file = "case.qvc") const
    {
        const std::string start = "The case file " + folder.file(file) + " cannot be read: ";
        EXPECT_EQ(message.substr(0, start.size()), start) << message;
        const std::string cause = message.substr(std::min(start.size(), message.size()));
        EXPECT_EQ(cause.find(folder.path()), std::string::npos) << message;
        EXPECT_EQ(cause.find(". "), std::string::npos) << message;
        EXPECT_EQ(cause.find(": "), std::string::npos) << message;
        EXPECT_TRUE(!cause.empty() && std::islower(static_cast<unsigned char>(cause[0]))) << message;
        EXPECT_EQ(message.back(), '.') << message;
    }

    std::unique_ptr<CaseModel> saved;
};

}  // namespace

TEST_F(CaseReaderTest, RefusedFilesLeaveTheOpenCaseItsNameAndStageAsTheyWere)
{
    struct Fault {
        const char* what;
        const char* sql;
        const char* message;  // part of the message
    };
    const Fault faults[] = {
        {"7 monomers", "UPDATE COMPONENTS SET NMON = 7, NTOT = 10", "monomers"},
        {"no monomer", "UPDATE COMPONENTS SET NMON = 0, NTOT = 2", "monomers"},
        {"3 impurities", "UPDATE COMPONENTS SET NIMP = 3, NTOT = 7", "impurities"},
        {"2 redox species", "UPDATE COMPONENTS SET NREDOX = 2, NTOT = 7", "redox"},
        {"negative count", "UPDATE COMPONENTS SET NSOLV = -1, NTOT = 3", "solvents"},
        {"no site type", "UPDATE COMPONENTS SET NSA = 0", "active-site"},
        {"6 site types", "UPDATE COMPONENTS SET NSA = 6", "active-site"},
        {"NTOT not the sum", "UPDATE COMPONENTS SET NTOT = 5", "NTOT"},
        {"stage -1", "UPDATE COMPONENTS SET ETAPA = -1", "ETAPA"},
        {"stage 7", "UPDATE COMPONENTS SET ETAPA = 7", "ETAPA"},
        {"11 steps", "UPDATE RCSTR SET SCONC1 = 11 WHERE rowid = 22", "reactor steps"},
        {"2.5 steps", "UPDATE RCSTR SET SCONC1 = 2.5 WHERE rowid = 550", "reactor steps"},
        {"-1 cycles", "UPDATE RCSTR SET TPTINIC = -1 WHERE rowid = 33", "temperature cycles"},
        {"count beside a failing value", "UPDATE RCSTR SET SCONC1 = 12, TFINAL = NULL WHERE rowid = 11",
         "reactor steps"},
        {"no COMPONENTS", "DROP TABLE COMPONENTS", "COMPONENTS"},
        {"no CONDINIC", "DROP TABLE CONDINIC", "CONDINIC"},
        {"49 runs", "DELETE FROM CONDINIC WHERE rowid = 50", "CONDINIC"},
        {"empty amount", "UPDATE CONDINIC SET SCONC2 = NULL WHERE rowid = 30", "CONDINIC"},
        {"text in TEMPO", "UPDATE TEMPO SET TFIM = 'ten'", "TEMPO"},
        {"no CINETICA", "DROP TABLE CINETICA", "CINETICA"},
        {"short REAT", "DELETE FROM REAT WHERE rowid > 10", "REAT"},
        {"missing REAT field", "ALTER TABLE REAT DROP COLUMN CONCMASS", "REAT"},
        {"missing name field", "ALTER TABLE COMPONENTS DROP COLUMN CATNAME", "COMPONENTS"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        SaveFile(1, 2);
        casetest::Exec(path, f.sql);
        const auto before = std::make_unique<CaseModel>(*open);
        const Outcome outcome = Read();
        EXPECT_FALSE(outcome.ok());
        EXPECT_NE(outcome.message().find(f.message), std::string::npos) << outcome.message();
        ExpectOneSentenceNamingTheFile(outcome.message());
        EXPECT_EQ(casetest::FirstDifference(*before, *open), "");
    }
}

TEST_F(CaseReaderTest, MissingFilesAndOtherFilesAreRefused)
{
    SaveFile();
    const auto before = std::make_unique<CaseModel>(*open);
    EXPECT_EQ(ReadCaseFile(*open, folder.path(), "other.qvc").message(), "File not Found");
    EXPECT_EQ(ReadCaseFile(*open, folder.path() + "no such folder/", "case.qvc").message(), "File not Found");
    EXPECT_EQ(ReadCaseFile(*open, folder.path(), "CASE.QVC").message(), "File not Found");  // case-sensitive
    casetest::WriteFile(folder.file("text.qvc"), "not a database");
    EXPECT_EQ(ReadCaseFile(*open, folder.path(), "text.qvc").message(),
              "The case file " + folder.file("text.qvc") + " cannot be read: it is not a database.");
    EXPECT_EQ(casetest::FirstDifference(*before, *open), "");
}

TEST_F(CaseReaderTest, AReadCaseKeepsWhatTheFileDoesNotCarry)
{
    // A case with three monomers is open; the file has two.
    SaveFile(1, 1, {.monomers = 2, .initiators = 1});
    test::SetSpecies(*open, {.monomers = 3, .initiators = 1});
    open->CmpNames(3) = "third monomer";
    open->InitAmount(4, 3) = 33;
    open->PrePolData(2, 2) = 5;
    open->BedOpData(3, 3) = 6;
    open->BedGeomData(4, 4) = 7;
    open->StepProg(9, 2, 25) = 8;  // items 23..29 are not in the file
    open->SpeciesProps(22, 1) = 9;
    open->LegacyCounts(3) = 4;
    open->SlotOffset(2) = 3;
    open->ResultsFileName = "kept.qvr";
    const Outcome outcome = Read();
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(open->SpeciesCount(quarvel::species::kMonomer), 2);
    EXPECT_EQ(open->CmpNames(3).str(), "third monomer");
    EXPECT_EQ(open->InitAmount(4, 3), 33);
    EXPECT_EQ(open->InitAmount(4, 2), saved->InitAmount(4, 2));
    EXPECT_EQ(open->PrePolData(2, 2), 5);
    EXPECT_EQ(open->BedOpData(3, 3), 6);
    EXPECT_EQ(open->BedGeomData(4, 4), 7);
    EXPECT_EQ(open->StepProg(9, 2, 25), 8);
    EXPECT_EQ(open->SpeciesProps(22, 1), 9);
    EXPECT_EQ(open->LegacyCounts(3), 4);
    EXPECT_EQ(open->SlotOffset(2), 3);
    EXPECT_EQ(open->ResultsFileName, "kept.qvr");
    EXPECT_EQ(open->CaseFileName, "case.qvc");
    EXPECT_EQ(open->CaseDir, folder.path());
}

TEST_F(CaseReaderTest, BedReactorsTakeTheReactorGeometryOfRunOne)
{
    SaveFile(5, 2);
    open->ReactorData(kGravityItem) = 11;
    open->ReactorData(kReactorKindItem) = 12;
    open->ReactorData(kAmountModeItem) = 2;
    open->FlowData(4) = 13;
    ASSERT_TRUE(Read().ok());
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(open->ReactorData(i), saved->BedGeomData(1, i));
    EXPECT_EQ(open->ReactorData(kGravityItem), 11);
    EXPECT_EQ(open->ReactorData(kReactorKindItem), 12);
    EXPECT_EQ(open->ReactorData(kAmountModeItem), 2);
    EXPECT_EQ(open->FlowData(4), 13);
    EXPECT_EQ(open->BedGeomData(50, 9), saved->BedGeomData(50, 9));
    EXPECT_EQ(open->PrePolData(50, 27), saved->PrePolData(50, 27));
}

TEST_F(CaseReaderTest, LaterTablesAreReadTolerantly)
{
    SaveFile(2, 2);
    // PFIS: one empty value and one missing record; PPOL missing; DELTAH
    // shortened; RCSTR ends after run 3; no PrePol.
    casetest::Exec(path,
                   "UPDATE PFIS SET CP = NULL WHERE rowid = 4; DELETE FROM PFIS WHERE rowid = 21;"
                   "DROP TABLE PPOL; DELETE FROM DELTAH WHERE rowid > 20;"
                   "DELETE FROM RCSTR WHERE rowid > 33; DROP TABLE PrePol");
    const auto before = std::make_unique<CaseModel>(*open);
    const Outcome outcome = Read();
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(open->ETAPA, saved->ETAPA);
    EXPECT_EQ(open->SpeciesProps(4, 2), before->SpeciesProps(4, 2));
    EXPECT_EQ(open->SpeciesProps(4, 3), saved->SpeciesProps(4, 3));
    EXPECT_EQ(open->SpeciesProps(21, 5), before->SpeciesProps(21, 5));
    EXPECT_EQ(open->PolymerProps(7), before->PolymerProps(7));
    EXPECT_EQ(open->EffectParam(3, 20), saved->EffectParam(3, 20));
    EXPECT_EQ(open->EffectParam(3, 21), before->EffectParam(3, 21));
    EXPECT_EQ(open->StepProg(3, 11, 1), saved->StepProg(3, 11, 1));
    EXPECT_EQ(open->StepProg(4, 1, 31), before->StepProg(4, 1, 31));
    EXPECT_EQ(open->TempProg(50, 11, 1), before->TempProg(50, 11, 1));
    EXPECT_EQ(open->PrePolData(7, 7), before->PrePolData(7, 7));
    EXPECT_EQ(StepsForStage(open->ETAPA), StepsForStage(4));
}

TEST_F(CaseReaderTest, AFailureInsideRcstrEndsItsReading)
{
    SaveFile();
    casetest::Exec(path, "UPDATE RCSTR SET TEMP = 'hot' WHERE rowid = 40");
    const auto before = std::make_unique<CaseModel>(*open);
    ASSERT_TRUE(Read().ok());
    EXPECT_EQ(open->StepProg(4, 7, 22), saved->StepProg(4, 7, 22));  // record 40, read before TEMP
    EXPECT_EQ(open->StepProg(4, 7, 35), before->StepProg(4, 7, 35));
    EXPECT_EQ(open->TempProg(4, 7, 1), before->TempProg(4, 7, 1));
    EXPECT_EQ(open->StepProg(4, 8, 1), before->StepProg(4, 8, 1));
}

TEST_F(CaseReaderTest, NamesLongerThanThirtyCharactersInAFileAreCut)
{
    SaveFile();
    casetest::Exec(path, "UPDATE COMPONENTS SET CMPNAME2 = '" + std::string(40, 'n') + "'");
    ASSERT_TRUE(Read().ok());
    EXPECT_EQ(open->CmpNames(2).str(), std::string(30, 'n'));
}

TEST(CaseSteps, EachStageEnablesItsSteps)
{
    struct Row {
        int stage;
        CaseSteps steps;
    };
    const Row rows[] = {{0, {false, false, false, false}},
                        {1, {true, false, false, false}},
                        {2, {true, true, false, false}},
                        {4, {true, true, true, false}},
                        {5, {true, true, true, true}}};
    for (const auto& r : rows) EXPECT_EQ(StepsForStage(r.stage), r.steps) << r.stage;
}

TEST(FileExistsTest, KeepsTheFolderSpellingAndComparesNamesExactly)
{
    casetest::TempFolder folder;
    casetest::WriteFile(folder.file("Case One.qvc"), "x");
    std::string dir = folder.path();
    dir.pop_back();
    EXPECT_TRUE(FileExists(dir, "Case One.qvc"));
    EXPECT_EQ(dir, folder.path());  // a "/" is added, nothing else changes
    EXPECT_TRUE(FileExists(dir, "Case One.qvc"));
    EXPECT_EQ(dir, folder.path());
    // Linux file names are case-sensitive: another spelling is another file.
    EXPECT_FALSE(FileExists(dir, "CASE ONE.QVC"));
    EXPECT_FALSE(FileExists(dir, "Case One.qvc "));
    std::string missing = folder.path() + "missing";
    EXPECT_FALSE(FileExists(missing, "Case One.qvc"));
    EXPECT_EQ(missing, folder.path() + "missing/");
    std::string parent = folder.path();
    parent.pop_back();
    const auto slash = parent.rfind('/');
    std::string up = parent.substr(0, slash);
    EXPECT_FALSE(FileExists(up, parent.substr(slash + 1)));  // a folder is not a file
    std::string empty;
    EXPECT_FALSE(FileExists(empty, "no-such-file-in-the-current-folder.qvc"));
    EXPECT_EQ(empty, "");
    EXPECT_EQ(JoinPath("", "a.qvc"), "a.qvc");
    EXPECT_EQ(JoinPath("/x", "a.qvc"), "/x/a.qvc");
}

TEST_F(CaseReaderTest, SixteenBitFieldsTakeOnlyWholeNumbersInTheirRange)
{
    // Every field the writer stores as a 16-bit integer, in its last record;
    // REAT also in a bed case, where it holds the bed data of each run.
    for (int type : {1, 5}) {
        SaveFile(type, 2);
        const std::string bytes = casetest::ReadFile(path);
        for (const TableDef& table : CaseTables(ShapeOf(*saved))) {
            if (type == 5 && table.name != "REAT") continue;
            const std::string last = std::to_string(casetest::Rows(path, table.name).size());
            for (const FieldDef& field : table.fields) {
                if (field.type != FieldType::Int16) continue;
                for (const char* value : {"1.5", "40000", "-32769"}) {
                    SCOPED_TRACE("type " + std::to_string(type) + ", " + table.name + "." + field.name + " = " + value);
                    casetest::WriteFile(path, bytes);
                    casetest::Exec(path, "UPDATE " + table.name + " SET " + field.name + " = " + value +
                                             " WHERE rowid = " + last);
                    const auto before = std::make_unique<CaseModel>(*open);
                    const Outcome outcome = Read();
                    ASSERT_FALSE(outcome.ok());
                    EXPECT_NE(outcome.message().find("is not a 16-bit integer in table " + table.name + ", record " +
                                                     last + ", field " + field.name + " "),
                              std::string::npos)
                        << outcome.message();
                    EXPECT_EQ(casetest::FirstDifference(*before, *open), "");
                }
            }
        }
    }

    // Whole numbers at the ends of the range, also stored as real numbers,
    // open as they are.
    SaveFile(1, 2);
    casetest::Exec(path, "UPDATE REAT SET TFECH = 32767, QSS = -32768, TREAT = 2.0, CONCMASS = '3'");
    const Outcome outcome = Read();
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(open->ReactorData(kReactorKindItem), 32767);
    EXPECT_EQ(open->ReactorData(kClosureItem), -32768);
    EXPECT_EQ(open->ReactorData(kSteadyStateItem), 2);
    EXPECT_EQ(open->ReactorData(kAmountModeItem), 3);
}

TEST_F(CaseReaderTest, OptionCodesOutOfTheirRangesAreRefusedInTheResultsReadersWords)
{
    struct Code {
        int index;
        int value;
        const char* refusal;  // "" when the file is read
    };
    const Code codes[] = {
        {1, 0, ""}, {1, 1, ""}, {1, 2, ""}, {1, 4, ""}, {1, 5, ""}, {1, 6, ""},
        {1, 7, "the reactor type (ICHOICE1) is 7; it must be 1 to 6."},
        {1, 10, "the reactor type (ICHOICE1) is 10; it must be 1 to 6."},
        {1, -1, "the reactor type (ICHOICE1) is -1; it must be 1 to 6."},
        {2, 0, ""}, {2, 1, ""}, {2, 2, ""},
        {2, 3, "the polymerization kind (ICHOICE2) is 3; it must be 1 or 2."},
        {2, 7, "the polymerization kind (ICHOICE2) is 7; it must be 1 or 2."},
        {3, 0, ""}, {3, 1, ""}, {3, 2, ""}, {3, 3, ""},
        {3, 4, "the time unit (ICHOICE3) is 4; it must be 1 to 3."},
        {3, 7, "the time unit (ICHOICE3) is 7; it must be 1 to 3."},
        {7, 0, ""}, {7, 1, ""}, {7, 2, ""},
        {7, 3, "the number of phases (ICHOICE7) is 3; it must be 1 or 2."},
        {8, 0, ""}, {8, 1, ""}, {8, 2, ""},
        {8, 3, "the energy unit (ICHOICE8) is 3; it must be 1 or 2."},
        {9, 0, ""}, {9, 1, ""},
        {9, 2, "the transfer to polymer code (ICHOICE9) is 2; it must be 0 or 1."},
        {9, -1, "the transfer to polymer code (ICHOICE9) is -1; it must be 0 or 1."},
        {4, 0, ""}, {4, 1, ""},
        {4, 7, "the temperature programme code (ICHOICE4) is 7; it must be 0 or 1."},
        {4, -1, "the temperature programme code (ICHOICE4) is -1; it must be 0 or 1."},
        {4, 32767, "the temperature programme code (ICHOICE4) is 32767; it must be 0 or 1."},
        {5, 0, ""}, {5, 1, ""},
        {5, 2, "the prepolymerization code (ICHOICE5) is 2; it must be 0 or 1."},
        {5, -3, "the prepolymerization code (ICHOICE5) is -3; it must be 0 or 1."},
        {6, 0, ""}, {6, 1, ""}, {6, 2, ""},
        {6, 3, "the prepolymerization reactor type (ICHOICE6) is 3; it must be 0 to 2."},
        {6, -1, "the prepolymerization reactor type (ICHOICE6) is -1; it must be 0 to 2."},
        {10, 99, ""}, {15, -5, ""},  // no meaning: stored and passed on
    };
    for (const Code& c : codes) {
        SCOPED_TRACE("ICHOICE" + std::to_string(c.index) + " = " + std::to_string(c.value));
        // A file of the reactor type itself where the type has a layout of its own.
        const bool ownType = c.index == 1 && c.value >= 1 && c.value <= 6;
        SaveFile(ownType ? c.value : 1, 2);
        casetest::Exec(path, "UPDATE COMPONENTS SET ICHOICE" + std::to_string(c.index) + " = " + std::to_string(c.value));
        const auto before = std::make_unique<CaseModel>(*open);
        const Outcome outcome = Read();
        if (*c.refusal) {
            EXPECT_EQ(outcome.message(),
                      "The case file " + path + " cannot be read: in table COMPONENTS, " + c.refusal);
            EXPECT_EQ(casetest::FirstDifference(*before, *open), "");
        } else {
            ASSERT_TRUE(outcome.ok()) << outcome.message();
            EXPECT_EQ(open->ICHOICE(c.index), c.value);
        }
    }
}

TEST_F(CaseReaderTest, AFileAtStageThreeIsReadAndEnablesSpeciesAndKinetics)
{
    SaveFile();
    casetest::Exec(path, "UPDATE COMPONENTS SET ETAPA = 3");
    const Outcome outcome = Read();
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(open->ETAPA, 3);
    EXPECT_EQ(StepsForStage(open->ETAPA), (CaseSteps{.species = true, .kinetics = true}));
    // And it saves as it was read.
    EXPECT_TRUE(SaveCaseFile(*open, folder.path(), "again.qvc").ok());
    EXPECT_EQ(casetest::Rows(folder.file("again.qvc"), "COMPONENTS"), casetest::Rows(path, "COMPONENTS"));
}
