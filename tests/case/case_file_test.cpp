// Case files: round trips of whole cases, and the layout of the file read
// with the sqlite3 C API directly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "case_fixture.h"
#include "case_file_reader.h"
#include "case_file_writer.h"
#include "case_model.h"
#include "database.h"

using namespace quarvel;
using casetest::Column;

namespace {

std::vector<Column> Numbered(const std::string& stem, int first, int last, const std::string& type, int width = 0)
{
    std::vector<Column> c;
    for (int i = first; i <= last; ++i) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width) n = "0" + n;
        c.push_back({stem + n, type});
    }
    return c;
}

std::vector<Column> Named(std::initializer_list<const char*> names, const std::string& type)
{
    std::vector<Column> c;
    for (const char* n : names) c.push_back({n, type});
    return c;
}

std::vector<Column> operator+(std::vector<Column> a, const std::vector<Column>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kInt = "SMALLINT", kDouble = "DOUBLE", kText = "VARCHAR(30)";

// The case file layout, written out from the format's description.
std::vector<Column> ExpectedComponents(int n, bool coordination)
{
    auto c = Named({"NTOT", "NMON", "NSOLV", "NINIC", "NCNTR", "NCOCAT", "NIMP", "NREDOX", "NSA"}, kInt) +
             Numbered("ICHOICE", 1, 15, kInt) + Numbered("CMPNAME", 1, n, kText) + Named({"ETAPA"}, kInt);
    if (coordination) c = c + Named({"CATNAME"}, kText);
    return c;
}

std::vector<Column> ExpectedCondinic(int n, bool coordination, bool emulsion)
{
    auto c = Numbered("SCONC", 1, n, kDouble) + Numbered("OP", 1, 3, kDouble);
    if (coordination) c = c + Numbered("SCAT", 1, 12, kDouble);
    if (emulsion) c = c + Numbered("EMULS", 1, 10, kDouble);
    return c;
}

void ExpectCaseFileLayout(const std::string& path, int n, bool coordination, int type)
{
    std::vector<std::string> tables = {"COMPONENTS", "CONDINIC", "TEMPO", "CINETICA", "PFIS",
                                       "REAT",       "PPOL",     "DELTAH", "RCSTR"};
    if (type == 2 || type == 5) tables.push_back("PrePol");
    EXPECT_EQ(casetest::TableNames(path), tables);
    EXPECT_EQ(casetest::Columns(path, "COMPONENTS"), ExpectedComponents(n, coordination));
    EXPECT_EQ(casetest::Columns(path, "CONDINIC"), ExpectedCondinic(n, coordination, type == 3));
    EXPECT_EQ(casetest::Columns(path, "TEMPO"), Named({"TINIC", "TFIM", "TPRINT"}, kDouble));
    EXPECT_EQ(casetest::Columns(path, "CINETICA"),
              Numbered("AKC", 1, 107, kDouble, 2) + Numbered("TMVida", 1, 3, kDouble, 2));
    EXPECT_EQ(casetest::Columns(path, "PFIS"),
              Named({"DENS", "CP", "CPM", "MW", "TCE", "TBE", "REL", "VC", "EAK", "DIFF", "CPARTMA", "CPARTAP"},
                    kDouble));
    EXPECT_EQ(casetest::Columns(path, "REAT"),
              Named({"U0", "UMF", "UB", "UE", "UT", "VE", "VB", "VOID", "EMF", "G", "DB", "AR", "HR", "DR"}, kDouble) +
                  Named({"TFECH", "QSS", "TREAT", "CONCMASS"}, kInt));
    EXPECT_EQ(casetest::Columns(path, "PPOL"), Numbered("CCPP", 1, 50, kDouble, 2));
    EXPECT_EQ(casetest::Columns(path, "DELTAH"), Named({"BE", "VLIVRE", "EFGEL", "EFGLASS"}, kDouble));
    EXPECT_EQ(casetest::Columns(path, "RCSTR"),
              Numbered("SCONC", 1, 22, kDouble) +
                  Named({"CATAL", "TINIC", "TFINAL", "FLUXIN", "FLUXOUT", "TEMP", "TPTINIC", "TPTFINL", "TPTEMPI",
                         "TPTEMPF", "TPDTDT"},
                        kDouble));
    if (type == 2 || type == 5) {
        EXPECT_EQ(casetest::Columns(path, "PrePol"),
                  Numbered("SCONC", 1, 20, kDouble) +
                      Named({"SCAT", "TRESID", "TEMP", "PRES", "HREAT", "DREAT", "AREAT"}, kDouble));
    }

    const std::pair<const char*, std::size_t> records[] = {
        {"COMPONENTS", 1}, {"CONDINIC", 50}, {"TEMPO", 1},  {"CINETICA", 50}, {"PFIS", 21},
        {"REAT", 50},      {"PPOL", 1},      {"DELTAH", 30}, {"RCSTR", 550}};
    for (const auto& [table, count] : records) EXPECT_EQ(casetest::Rows(path, table).size(), count) << table;
}

double Num(const std::string& text) { return std::stod(text); }

void ExpectNear(const std::string& text, double value)
{
    EXPECT_NEAR(Num(text), value, std::abs(value) * 1e-13) << text;
}

}  // namespace

TEST(CaseFileRoundTrip, FullCoordinationCaseComesBackEqualAndLaidOutAsTheFormatSays)
{
    casetest::TempFolder folder;
    auto saved = std::make_unique<CaseModel>();
    casetest::FullCase(*saved);
    ASSERT_TRUE(SaveCaseFile(*saved, folder.path(), "full.qvc").ok());

    auto read = std::make_unique<CaseModel>();
    test::BuildCase(*read, {.timeUnit = kSeconds});
    const Outcome outcome = ReadCaseFile(*read, folder.path(), "full.qvc");
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(casetest::FirstDifference(*saved, *read), "");

    const std::string path = folder.file("full.qvc");
    const int n = 14;
    ExpectCaseFileLayout(path, n, true, 5);

    // Values at their positions, read without the layer.
    const auto comp = casetest::Rows(path, "COMPONENTS")[0];
    EXPECT_EQ(comp[0], "14");
    EXPECT_EQ(comp[1], "3");
    EXPECT_EQ(comp[8], "3");
    EXPECT_EQ(comp[9], "5");
    EXPECT_EQ(comp[24], "Ethylene");
    EXPECT_EQ(comp[25], "2,2'-azobis(isobutyronitrile)");
    EXPECT_EQ(comp[26], "Say \"cheese\"; DROP TABLE PFIS");
    EXPECT_EQ(comp[27], "Hexane (n-)");
    EXPECT_EQ(comp[24 + 11], "Wasserstoff \xc3\xa4");  // first impurity, slot 18, 12th species
    EXPECT_EQ(comp[24 + n], "4");                       // ETAPA
    EXPECT_EQ(comp[25 + n], saved->CATNAME.str());

    const auto cond = casetest::Rows(path, "CONDINIC");
    ExpectNear(cond[6][3], saved->InitAmount(7, 6));      // 4th species: solvent 1 in slot 6
    ExpectNear(cond[6][n + 2], saved->OpCond(7, 3));
    ExpectNear(cond[6][n + 3 + 11], saved->CatData(7, 12));

    // CINETICA record 10(l-1) + 2(j-1) + v holds RateConst(c, j, l, v) in AKCc.
    const auto kin = casetest::Rows(path, "CINETICA");
    ExpectNear(kin[10 * 1 + 2 * 2 + 2 - 1][4], saved->RateConst(5, 3, 2, 2));
    ExpectNear(kin[49][106], saved->RateConst(107, 5, 5, 2));
    ExpectNear(kin[0][108], saved->TMVida(2));

    // Bed reactors: one REAT record per run from the bed arrays.
    const auto reat = casetest::Rows(path, "REAT");
    ExpectNear(reat[9][0], saved->BedOpData(10, 1));
    ExpectNear(reat[9][13], saved->BedGeomData(10, 5));
    EXPECT_EQ(reat[9][14], std::to_string(static_cast<int>(saved->BedGeomData(10, 6))));

    // RCSTR record 11(r-1) + s; the counts in SCONC1 and TPTINIC of row 11.
    const auto rcstr = casetest::Rows(path, "RCSTR");
    EXPECT_EQ(Num(rcstr[11 * 6 + 10][0]), saved->StepProg(7, 11, 1));
    EXPECT_EQ(Num(rcstr[11 * 6 + 10][28]), saved->TempProg(7, 11, 1));
    ExpectNear(rcstr[11 * 6 + 2][22], saved->StepProg(7, 3, 30));
    ExpectNear(rcstr[11 * 6 + 2][32], saved->TempProg(7, 3, 5));

    const auto prepol = casetest::Rows(path, "PrePol");
    ExpectNear(prepol[49][26], saved->PrePolData(50, 27));
}

TEST(CaseFileRoundTrip, EveryReactorTypeAndKindComesBackEqual)
{
    const test::CaseShape shapes[] = {
        // the free-radical batch case
        {.solvents = 1, .initiators = 1, .timeUnit = kSeconds},
        // tubular with prepolymerization
        {.kind = 2, .monomers = 2, .cocatalysts = 1, .sites = 2, .reactor = 2, .timeUnit = kSeconds},
        // emulsion, two phases
        {.monomers = 2, .solvents = 1, .initiators = 2, .agents = 1, .cocatalysts = 3, .redox = 1, .reactor = 3,
         .phases = 2, .timeUnit = kSeconds},
        // emulsion with a catalyst
        {.kind = 2, .cocatalysts = 1, .reactor = 3, .phases = 2, .timeUnit = kSeconds},
        // every slot
        {.monomers = 5, .solvents = 3, .initiators = 3, .agents = 3, .cocatalysts = 3, .impurities = 2, .redox = 1,
         .sites = 5, .reactor = 4, .timeUnit = kSeconds},
        // multizone
        {.kind = 2, .impurities = 2, .sites = 4, .reactor = 6, .timeUnit = kSeconds},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE("reactor type " + std::to_string(s.reactor) + ", kind " + std::to_string(s.kind));
        casetest::TempFolder folder;
        auto saved = std::make_unique<CaseModel>();
        test::BuildCase(*saved, s);
        casetest::FillStoredValues(*saved, s.reactor * 10.0 + s.kind);
        ASSERT_TRUE(SaveCaseFile(*saved, folder.path(), "c.qvc").ok());
        auto read = std::make_unique<CaseModel>();
        test::BuildCase(*read, {.timeUnit = kSeconds});
        const Outcome outcome = ReadCaseFile(*read, folder.path(), "c.qvc");
        ASSERT_TRUE(outcome.ok()) << outcome.message();
        EXPECT_EQ(casetest::FirstDifference(*saved, *read), "");
        ExpectCaseFileLayout(folder.file("c.qvc"), saved->NTOT, s.kind == 2, s.reactor);
    }
}

TEST(CaseFileLayout, EmulsionFieldsFollowTheOperatingConditionsOrTheCatalystData)
{
    casetest::TempFolder folder;
    for (int kind : {1, 2}) {
        auto m = std::make_unique<CaseModel>();
        test::BuildCase(*m, {.kind = kind, .monomers = 2, .solvents = 1, .initiators = 1, .cocatalysts = 1,
                             .reactor = 3, .phases = 2, .timeUnit = kSeconds});
        casetest::FillStoredValues(*m, 3);
        const std::string name = "emulsion" + std::to_string(kind) + ".qvc";
        ASSERT_TRUE(SaveCaseFile(*m, folder.path(), name).ok());
        const int n = 5;
        const auto columns = casetest::Columns(folder.file(name), "CONDINIC");
        const int emuls1 = kind == 2 ? n + 15 : n + 3;
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(emuls1 + 10));
        EXPECT_EQ(columns[static_cast<std::size_t>(emuls1)].name, "EMULS1");
        EXPECT_EQ(casetest::Columns(folder.file(name), "COMPONENTS").size(), static_cast<std::size_t>(kind == 2 ? 26 + n : 25 + n));
        // Records 5 to 50 all carry row 5 of the emulsion data.
        const auto rows = casetest::Rows(folder.file(name), "CONDINIC");
        for (int r : {1, 4, 5, 50})
            EXPECT_NEAR(Num(rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(emuls1 + 9)]),
                        m->EmulsionParam(std::min(r, 5), 10), 1e-12);
    }
}

TEST(CaseFileLayout, WithoutSpeciesEtapaAndCatnameMoveUp)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    test::BuildCase(*m, {.kind = 2, .monomers = 0, .timeUnit = kSeconds});
    m->ETAPA = 2;
    {
        // Written below the checks, which refuse to save a case without a
        // monomer because no reader could take it back.
        Database db = Database::Create(folder.file("n0.qvc"));
        WriteCaseDatabase(db, *m);
        db.Close();
    }
    const auto comp = casetest::Columns(folder.file("n0.qvc"), "COMPONENTS");
    ASSERT_EQ(comp.size(), 26u);
    EXPECT_EQ(comp[24].name, "ETAPA");
    EXPECT_EQ(comp[25].name, "CATNAME");
    EXPECT_EQ(casetest::Rows(folder.file("n0.qvc"), "COMPONENTS")[0][24], "2");
    EXPECT_EQ(casetest::Columns(folder.file("n0.qvc"), "CONDINIC")[0].name, "OP1");

    const Outcome saved = SaveCaseFile(*m, folder.path(), "refused.qvc");
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("monomers"), std::string::npos) << saved.message();
}

TEST(CaseFileLayout, TheSpeciesWalkWritesNamesAndAmountsInCompactOrder)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    test::BuildCase(*m, {.monomers = 2, .solvents = 1, .impurities = 1, .timeUnit = kSeconds});
    for (int s = 1; s <= 20; ++s) m->InitAmount(3, s) = s;
    ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "walk.qvc").ok());
    const auto comp = casetest::Rows(folder.file("walk.qvc"), "COMPONENTS")[0];
    EXPECT_EQ(comp[24], "M1");  // slot 1
    EXPECT_EQ(comp[25], "M2");  // slot 2
    EXPECT_EQ(comp[26], "S1");  // slot 6
    EXPECT_EQ(comp[27], "X1");  // slot 18
    const auto cond = casetest::Rows(folder.file("walk.qvc"), "CONDINIC")[2];
    EXPECT_EQ((std::vector<double>{Num(cond[0]), Num(cond[1]), Num(cond[2]), Num(cond[3])}),
              (std::vector<double>{1, 2, 6, 18}));
}

TEST(CaseFileLayout, BatchToMultipurposeReactorsWriteFiftyEqualReactorRecords)
{
    for (int type : {1, 2, 3, 4}) {
        casetest::TempFolder folder;
        auto m = std::make_unique<CaseModel>();
        test::BuildCase(*m, {.reactor = type, .phases = type == 3 ? 2 : 1, .timeUnit = kSeconds});
        casetest::FillStoredValues(*m, 1);
        m->BedOpData(3, 1) = 77;  // not written for these types
        ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "r.qvc").ok());
        const auto reat = casetest::Rows(folder.file("r.qvc"), "REAT");
        for (const auto& record : reat) EXPECT_EQ(record, reat[0]) << type;
        EXPECT_EQ(reat[0][15], std::to_string(static_cast<int>(m->ReactorData(kClosureItem))));
    }
}

TEST(CaseFileLayout, ANewCaseSavesWithItsBlankCatalystNameAndReopens)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    test::BuildCase(*m, {.kind = 2, .timeUnit = kSeconds});
    ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "new.qvc").ok());
    EXPECT_EQ(casetest::Rows(folder.file("new.qvc"), "COMPONENTS")[0][26], " ");
    auto read = std::make_unique<CaseModel>();
    test::BuildCase(*read, {.timeUnit = kSeconds});
    ASSERT_TRUE(ReadCaseFile(*read, folder.path(), "new.qvc").ok());
    EXPECT_EQ(casetest::FirstDifference(*m, *read), "");
}

TEST(CaseFileLayout, SavingOverAFileReplacesItEntirely)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    test::BuildCase(*m, {.kind = 2, .reactor = 2, .timeUnit = kSeconds});
    casetest::FillStoredValues(*m, 2);
    ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "over.qvc").ok());
    ASSERT_EQ(casetest::TableNames(folder.file("over.qvc")).back(), "PrePol");

    test::BuildCase(*m, {.timeUnit = kSeconds});
    ASSERT_TRUE(SaveCaseFile(*m, folder.path(), "over.qvc").ok());
    EXPECT_EQ(casetest::TableNames(folder.file("over.qvc")).back(), "RCSTR");
    EXPECT_EQ(casetest::Columns(folder.file("over.qvc"), "COMPONENTS").size(), 26u);
}

TEST(CaseFileSave, SetsTheFileNameOfTheCaseAndKeepsTheFolderSpelling)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    test::BuildCase(*m, {.timeUnit = kSeconds});
    std::string dir = folder.path();
    dir.pop_back();  // no trailing "/"
    ASSERT_TRUE(SaveCaseFile(*m, dir, "My Case.qvc").ok());
    EXPECT_EQ(m->CaseDir, folder.path());
    EXPECT_EQ(m->CaseFileName, "My Case.qvc");
    // The file keeps the permissions of a new file, not those of a private
    // temporary one.
    struct stat st {};
    ASSERT_EQ(::stat(folder.file("My Case.qvc").c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(casetest::ReadFile(folder.file("My Case.qvc")).substr(0, 15), "SQLite format 3");
}
