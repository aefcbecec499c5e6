// The header of a results file read into the results screens' own model:
// the compact layout, the catalyst only for coordination, and every file
// that is not sound refused with what failed, the model left as it was.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "results_fixture.h"
#include "results_header.h"
#include "slot_layout.h"
#include "temp_folder.h"

using namespace quarvel;
using resultstest::MakeCase;
using resultstest::WriteHeader;

TEST(ResultsHeader, NamesAndAmountsLieInTheCompactLayout)
{
    test::TempFolder folder;
    auto m = MakeCase(1, 1, {2, 0, 1, 0, 0, 0, 0, 1});
    m->ETAPA = 5;
    m->CATNAME = "not stored";
    for (int r = 1; r <= kRuns; ++r) {
        m->InitAmount(r, SpeciesSlot(1, 1)) = r + 0.1;
        m->InitAmount(r, SpeciesSlot(1, 2)) = r + 0.2;
        m->InitAmount(r, SpeciesSlot(3, 1)) = r + 0.3;
        for (int k = 1; k <= 3; ++k) m->OpCond(r, k) = 100 * r + k;
    }
    const std::string path = folder.file("r.qvr");
    WriteHeader(path, *m);

    ResultsHeader h;
    ASSERT_TRUE(ReadResultsHeader(path, h).ok());
    EXPECT_EQ(h.NTOT, 3);
    const int offsets[] = {0, 2, 2, 3, 3, 3, 3};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(h.SlotOffset(k), offsets[k - 1]) << "class " << k;
    EXPECT_EQ(h.CmpNames(h.SlotOffset(3) + 1), "I1");
    EXPECT_EQ(h.CmpNames(3), "I1");
    EXPECT_EQ(h.CmpNames(2), "M2");
    EXPECT_EQ(h.ETAPA, 5);       // after the names, with no catalyst name
    EXPECT_EQ(h.CATNAME, "");    // free radical: not read
    EXPECT_EQ(h.ICHOICE(3), 2);  // minutes
    EXPECT_EQ(h.TimeUnit(), "min");
    EXPECT_EQ(h.EnergyUnit(), "cal");
    for (int r : {1, 2, 49, 50}) {
        EXPECT_EQ(h.InitAmount(r, 1), r + 0.1);
        EXPECT_EQ(h.InitAmount(r, 3), r + 0.3);
        EXPECT_EQ(h.OpCond(r, 3), 100 * r + 3);
    }
}

TEST(ResultsHeader, CoordinationCarriesTheCatalyst)
{
    test::TempFolder folder;
    auto m = MakeCase(1, 2, {1, 0, 0, 0, 1, 0, 0, 2});
    m->CATNAME = "Cat Z";
    for (int r = 1; r <= kRuns; ++r)
        for (int k = 1; k <= 12; ++k) m->CatData(r, k) = r * 100 + k;
    const std::string path = folder.file("r.qvr");
    WriteHeader(path, *m);
    ResultsHeader h;
    ASSERT_TRUE(ReadResultsHeader(path, h).ok());
    EXPECT_EQ(h.CATNAME, "Cat Z");
    EXPECT_EQ(h.CatData(1, 1), 101);
    EXPECT_EQ(h.CatData(50, 12), 5012);
    EXPECT_EQ(h.SpeciesCount(8), 2);
}

// Each spoiled file is refused with a message naming what failed, and the
// header read before stays as it was.
TEST(ResultsHeader, UnsoundFilesAreRefused)
{
    struct Spoiled {
        const char* what;
        int kind;
        std::vector<std::string> sql;  // applied to a sound file
        const char* message;           // part of the reason
    };
    const Spoiled cases[] = {
        {"no COMPONENTS", 1, {"DROP TABLE COMPONENTS"}, "COMPONENTS"},
        {"no CONDINIC", 1, {"DROP TABLE CONDINIC"}, "CONDINIC"},
        {"COMPONENTS without a record", 1, {"DELETE FROM COMPONENTS"}, "no record"},
        {"NTOT not the sum of the counts", 1, {"UPDATE COMPONENTS SET NTOT = 4"}, "NTOT"},
        {"more solvents than their slots", 1, {"UPDATE COMPONENTS SET NSOLV = 4, NTOT = 7"}, "solvents"},
        {"no site type", 1, {"UPDATE COMPONENTS SET NSA = 0"}, "active-site types"},
        {"six site types", 1, {"UPDATE COMPONENTS SET NSA = 6"}, "active-site types"},
        {"a count that is not whole", 1, {"UPDATE COMPONENTS SET NMON = 1.5"}, "monomers"},
        {"three phases", 1, {"UPDATE COMPONENTS SET ICHOICE7 = 3"}, "phases"},
        {"a count of phases that is not a number", 1, {"UPDATE COMPONENTS SET ICHOICE7 = 'two'"}, "not a number"},
        {"COMPONENTS without ETAPA", 1, {"ALTER TABLE COMPONENTS DROP COLUMN ETAPA"}, "fields"},
        {"COMPONENTS without CATNAME", 2, {"ALTER TABLE COMPONENTS DROP COLUMN CATNAME"}, "fields"},
        {"more species than names", 1, {"UPDATE COMPONENTS SET NSOLV = 1, NTOT = 4"}, "fields"},
        {"an empty name", 1, {"UPDATE COMPONENTS SET CMPNAME2 = NULL"}, "CMPNAME2"},
        {"49 CONDINIC records", 1, {"DELETE FROM CONDINIC WHERE rowid = 50"}, "49 records"},
        {"CONDINIC without OP3", 1, {"ALTER TABLE CONDINIC DROP COLUMN OP3"}, "fields"},
        {"CONDINIC without catalyst data", 2, {"ALTER TABLE CONDINIC DROP COLUMN SCAT12"}, "fields"},
        {"an empty temperature", 1, {"UPDATE CONDINIC SET OP1 = NULL WHERE rowid = 7"}, "OP1"},
    };
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.file("spoiled.qvr");
        WriteHeader(path, *MakeCase(1, c.kind, {2, 0, 1, 0, c.kind == 2 ? 1 : 0, 0, 0, 1}));
        for (const std::string& sql : c.sql) casetest::Exec(path, sql);

        ResultsHeader h;
        h.NTOT = 17;
        h.CmpNames(1) = "kept";
        const Outcome read = ReadResultsHeader(path, h);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.message().find(c.message), std::string::npos) << read.message();
        EXPECT_EQ(h.NTOT, 17);
        EXPECT_EQ(h.CmpNames(1), "kept");
    }
}

TEST(ResultsHeader, FilesThatAreNoResultsFile)
{
    test::TempFolder folder;
    casetest::WriteFile(folder.file("text.qvr"), "COMPONENTS, CONDINIC\r\n");
    ResultsHeader h;
    const Outcome text = ReadResultsHeader(folder.file("text.qvr"), h);
    EXPECT_FALSE(text.ok());
    EXPECT_FALSE(text.message().empty());
    EXPECT_FALSE(ReadResultsHeader(folder.file("missing.qvr"), h).ok());
}
