// Runs of reactor types 3, 5 and 6 through stand-ins of the outside engines
// Vanquor, Brissel and Ferrund, built beside this test so that the program's
// engine binding finds them as it finds its own engine. The stand-ins check
// what they receive (fake_engines/fake_status.h lists the refusals) and echo
// recognisable inputs into their output files, so the results file shows
// which values arrived where.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculation.h"
#include "case_file_reader.h"
#include "case_file_writer.h"
#include "case_model.h"
#include "case_shape.h"
#include "database.h"
#include "engine_entries.h"
#include "parameter_calculator.h"
#include "reaction_codes.h"
#include "fake_status.h"
#include "results_file.h"
#include "results_layout.h"
#include "run_arguments.h"
#include "temp_folder.h"

namespace quarvel {
namespace {

namespace fs = std::filesystem;
using fakeengine::kWorkDimStep;

using CurrentFolder = test::TempCurrentFolder;

// A run table read back: field names and the values of every record.
struct Table {
    std::vector<std::string> names;
    std::vector<std::vector<double>> records;

    double operator()(std::size_t record, const std::string& field) const
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == field) return records.at(record).at(i);
        ADD_FAILURE() << "no field " << field;
        return NAN;
    }
    double Last(const std::string& field) const { return (*this)(records.size() - 1, field); }
};

std::optional<Table> ReadTable(const fs::path& file, const std::string& name)
{
    if (!fs::exists(file)) return std::nullopt;
    Database db = Database::OpenReadOnly(file.string());
    if (!db.HasTable(name)) return std::nullopt;
    RecordReader reader(db, name);
    Table t;
    for (const FieldDef& f : reader.fields()) t.names.push_back(f.name);
    while (reader.Next()) {
        std::vector<double> values;
        for (int i = 0; i < reader.FieldCount(); ++i) values.push_back(reader.IsEmpty(i) ? NAN : reader.Number(i));
        t.records.push_back(values);
    }
    return t;
}

std::string Field(const char* stem, int i, int phase = 0)
{
    return stem + std::to_string(i) + (phase ? "FASE" + std::to_string(phase) : "");
}

// Values of a case whose every passed element tells where it came from.
double Amount(int run, int position) { return run + position / 8.0; }
double BedGeom(int run, int i) { return run + i / 4.0; }
double BedOp(int run, int i) { return 100 * run + i; }  // never the failure mark
double Catalyst(int run, int i) { return 0.5 * run + i; }
double Temperature(int run) { return 300 + run; }
double Pressure(int run) { return 20 + run; }
constexpr double kGasConstant = 8.314;
double Polymer(int i) { return i / 2.0; }
double Props(int slot, int p) { return slot + p / 100.0; }
double SiteRate(int code) { return code * 1e-3; }

class OutsideEngines : public ::testing::Test {
protected:
    CurrentFolder folder;
    std::unique_ptr<CaseModel> m = std::make_unique<CaseModel>();
    LibraryEntries libraries;
    EngineEntries* entries = &libraries;
    // Captions and imports in the order they happened.
    std::vector<std::string> events;
    std::vector<std::string> messages;
    CalculationReport report;

    fs::path ResultsFile() const { return folder.path() / "fake.qvr"; }

    // A new case of the shape, with the folder and the reactor type element
    // set as the calculation screen sets them.
    void StartCase(const test::CaseShape& shape)
    {
        test::BuildCase(*m, shape);
        m->ReactorData(kReactorKindItem) = shape.reactor;
        m->ResultsDir = folder.path().string();
        m->ResultsFileName = "fake.qvr";
        for (int i = 1; i <= 50; ++i) m->PolymerProps(i) = Polymer(i);
        for (int s = 1; s <= 22; ++s)
            for (int p = 1; p <= 12; ++p) m->SpeciesProps(s, p) = Props(s, p);
        for (int code = 1; code <= kRateCodeCount; ++code) m->RateConst(code, 1, 1, 1) = SiteRate(code);
    }

    // The run's amounts at positions 1..n and its bed and conditions data.
    void FillBedRun(int run, int positions)
    {
        for (int p = 1; p <= positions; ++p) m->InitAmount(run, p) = Amount(run, p);
        for (int i = 1; i <= 5; ++i) m->BedGeomData(run, i) = BedGeom(run, i);
        for (int i = 1; i <= 9; ++i) m->BedOpData(run, i) = BedOp(run, i);
        for (int i = 1; i <= 12; ++i) m->CatData(run, i) = Catalyst(run, i);
        m->OpCond(run, 1) = Temperature(run);
        m->OpCond(run, 2) = Pressure(run);
        m->OpCond(run, 3) = kGasConstant;
    }

    void Calculate()
    {
        CalculationResults results(*m);
        const CalculationHooks hooks{[&](int run) {
                                         events.push_back("import " + std::to_string(run));
                                         return results.Import(run);
                                     },
                                     [&](const QString& c) { events.push_back(c.toStdString()); },
                                     [&](const QString& t) { messages.push_back(t.toStdString()); }};
        report = RunCalculation(*m, *entries, hooks);
    }

    Table Run(const char* stem, int run)
    {
        const std::optional<Table> t = ReadTable(ResultsFile(), stem + std::to_string(run));
        if (!t) {
            ADD_FAILURE() << stem << run << " is missing";
            return {};
        }
        return *t;
    }
    bool HasRun(int run) const
    {
        return ReadTable(ResultsFile(), "RA" + std::to_string(run)).has_value() ||
               ReadTable(ResultsFile(), "RB" + std::to_string(run)).has_value();
    }

    std::size_t Position(const std::string& event) const
    {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == event) return i;
        return events.size();
    }

    // The engine files in the folder hold `records` records of exactly the
    // lines the import reads per record for this case, CR LF ended.
    void ExpectFilesFitTheImport(std::size_t records) const
    {
        const ImportPlan plan = PlanImport(ShapeForResults(*m));
        for (int f = 1; f <= 6; ++f) {
            std::ifstream in(folder.path() / ("DATA" + std::to_string(f) + ".MWD"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string content = text.str();
            std::size_t lines = 0;
            for (std::size_t i = 0; i < content.size(); ++i)
                if (content[i] == '\n') {
                    EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << "DATA" << f << " has a bare LF";
                    ++lines;
                }
            EXPECT_EQ(lines, records * plan.files[static_cast<std::size_t>(f - 1)].size()) << "DATA" << f;
        }
    }

    // What a bed run echoes: every vector it received, read through the
    // results file. `compact` holds the amounts expected in the COMP fields,
    // in order, before the import rounds them.
    void ExpectBedRunArrived(int run, const std::vector<double>& compact)
    {
        const Table ra = Run("RA", run), rb = Run("RB", run);
        ASSERT_EQ(ra.records.size(), static_cast<std::size_t>(fakeengine::kBedOutputTimes));
        ASSERT_EQ(rb.records.size(), ra.records.size());
        ASSERT_EQ(ra.names.size(), static_cast<std::size_t>(PlanImport(ShapeForResults(*m)).raFields));
        double sum = 0;
        for (std::size_t i = 0; i < compact.size(); ++i) {
            EXPECT_NEAR(ra(0, Field("COMP", static_cast<int>(i) + 1, 1)), compact[i], 5e-6) << "species " << i + 1;
            sum += compact[i];
        }
        EXPECT_DOUBLE_EQ(ra.Last("T"), fakeengine::kBedOutputTimes - 1);
        EXPECT_DOUBLE_EQ(ra.Last("ZREAT"), BedGeom(run, 4));
        EXPECT_NEAR(ra(0, "PROD"), sum, 5e-5);  // nothing else in the species vector
        EXPECT_DOUBLE_EQ(ra(0, "TXREAC"), Catalyst(run, 1));
        EXPECT_DOUBLE_EQ(ra(0, "TXCALR"), Catalyst(run, 12));
        EXPECT_DOUBLE_EQ(ra(0, "TEMPREAT"), Temperature(run));
        EXPECT_DOUBLE_EQ(ra(0, "TEMPJAC"), Pressure(run));
        EXPECT_DOUBLE_EQ(ra(0, "VOLREAT"), kGasConstant);
        EXPECT_DOUBLE_EQ(ra(0, "FRACPOL"), Polymer(50));
        EXPECT_DOUBLE_EQ(ra(0, "FRACMON"), Props(1, 1));
        EXPECT_DOUBLE_EQ(ra(0, "FRACSOL"), Props(21, 10));  // leading dimension 22
        const int nSA = ShapeForResults(*m).nSA;
        for (int i = 1; i <= nSA; ++i) EXPECT_DOUBLE_EQ(ra(0, Field("SA", i, 1)), SiteRate(i)) << "SA" << i;
        EXPECT_DOUBLE_EQ(ra(0, "SCB"), m->RateConst(reaction::Propagation(3), 1, 2, 1));  // no site adjustment for beds
        EXPECT_DOUBLE_EQ(ra(0, "LCB"), m->RateConst(reaction::kLastCode, 5, 5, 2));
        EXPECT_DOUBLE_EQ(ra(0, "TCB"), BedGeom(run, 5));
        EXPECT_DOUBLE_EQ(ra(0, "TAU1INST"), BedOp(run, 1));
        EXPECT_DOUBLE_EQ(ra(0, "TAU2INST"), BedOp(run, 8));
        const char* averages[] = {"RMN", "RMW", "RMZ", "AMN", "AMW", "AMZ", "Z", "MWMON",
                                  "MNINST", "MWINST", "MZINST", "ZINST", "MWMONINST"};
        for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(rb(0, averages[i - 1]), BedGeom(run, i));
        for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(rb(0, averages[i + 4]), BedOp(run, i));
        EXPECT_DOUBLE_EQ(rb(0, "AMI"), Catalyst(run, 2));
        EXPECT_DOUBLE_EQ(rb(0, "DENS"), Polymer(1));
        EXPECT_DOUBLE_EQ(rb(0, "DIAMP"), BedGeom(run, 5));
    }
};

// --- Fluidized bed and multizone reactor: the species vector -------------

// Two monomers, a solvent, an initiator, a chain-transfer agent, no
// cocatalyst, an impurity and a redox species.
class BedSpeciesVector : public OutsideEngines, public ::testing::WithParamInterface<int> {
protected:
    void StartFullCase()
    {
        StartCase({.kind = 2, .monomers = 2, .solvents = 1, .initiators = 1, .agents = 1, .impurities = 1, .redox = 1,
                   .reactor = GetParam(), .timeUnit = kSeconds});
    }

    // Run 1 imported with each class from its own slots of the case model:
    // monomers 1, 2 at elements 1, 2; solvent 6 at 6; initiator 9 at 9;
    // chain-transfer agent 12 at 12; impurity 18 at 18; redox 20 at 21. In
    // the engine's compact order: monomers, solvent, initiator, transfer
    // agent, impurity, redox. The stand-in refuses any other element.
    void ExpectEverySpeciesArrived()
    {
        EXPECT_EQ(report.imported, std::vector<int>{1});
        EXPECT_TRUE(report.notImported.empty()) << report.failure.toStdString();
        EXPECT_TRUE(messages.empty());
        ExpectBedRunArrived(1, {Amount(1, 1), Amount(1, 2), Amount(1, 6), Amount(1, 9), Amount(1, 12),
                                Amount(1, 18), Amount(1, 20)});
    }
};

TEST_P(BedSpeciesVector, EachClassTakesItsEnginePlace)
{
    StartFullCase();
    FillBedRun(1, 20);
    m->RateConst(reaction::Propagation(3), 1, 2, 1) = 7.25;
    m->RateConst(reaction::kLastCode, 5, 5, 2) = 3.5;

    Calculate();

    ExpectEverySpeciesArrived();
    EXPECT_EQ(m->LegacyCounts(7), 1 + kWorkDimStep);
    ExpectFilesFitTheImport(fakeengine::kBedOutputTimes);
}

TEST_P(BedSpeciesVector, ACaseFileOfTheCurrentLayoutHandsOverEverySpecies)
{
    StartFullCase();
    FillBedRun(1, 20);
    ASSERT_TRUE(SaveCaseFile(*m, folder.path().string(), "bed.qvc").ok());
    // The case as the case menu opens it: the reader sets SpeciesCount and
    // leaves the older layout's counts as the new case had them.
    auto opened = std::make_unique<CaseModel>();
    opened->ICHOICE(kReactorKindOption) = static_cast<std::int16_t>(GetParam());
    NewCase(*opened);
    SetSpeciesSlots(*opened);
    ASSERT_TRUE(ReadCaseFile(*opened, folder.path().string(), "bed.qvc").ok());
    const std::int16_t newCase[8] = {1, 0, 0, 0, 0, 0, 1, 0};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(opened->LegacyCounts(k), newCase[k - 1]) << k;
    opened->ResultsDir = m->ResultsDir;
    opened->ResultsFileName = m->ResultsFileName;
    m = std::move(opened);

    Calculate();

    ExpectEverySpeciesArrived();
}

INSTANTIATE_TEST_SUITE_P(FluidizedBedAndMultizone, BedSpeciesVector, ::testing::Values(5, 6),
                         [](const auto& info) { return info.param == 5 ? "DSLLF" : "DSLMZ"; });

// --- Fluidized bed: the run loop ------------------------------------------

TEST_F(OutsideEngines, FluidizedBedRunsWhileTheNextRunHasAFirstAmount)
{
    // A case with the new-case counts: only the first amount goes to the
    // engine, whatever the other slots hold.
    StartCase({.kind = 2, .reactor = 5, .timeUnit = kSeconds});
    for (int run : {1, 2, 4}) {
        FillBedRun(run, 1);
        for (int s = 2; s <= 22; ++s) m->InitAmount(run, s) = 50 + s;
    }
    m->InitAmount(1, 1) = 1.1234567;  // stored with every digit

    Calculate();

    EXPECT_EQ(report.imported, (std::vector<int>{1, 2}));
    EXPECT_TRUE(report.notImported.empty()) << report.failure.toStdString();
    ExpectBedRunArrived(1, {1.1234567});
    EXPECT_EQ(Run("RA", 1)(0, "COMP1FASE1"), 1.1234567);
    ExpectBedRunArrived(2, {Amount(2, 1)});
    EXPECT_FALSE(HasRun(3));
    EXPECT_FALSE(HasRun(4));
    // Two calls, each given the work dimension the previous one left.
    EXPECT_EQ(m->LegacyCounts(7), 1 + 2 * kWorkDimStep);
    const std::size_t run2 = Position("Calculating Run2");
    EXPECT_LT(Position("import 1"), run2);
    EXPECT_LT(run2, Position("import 2"));
    EXPECT_EQ(events.back(), "Finished Calculations");
    ExpectFilesFitTheImport(fakeengine::kBedOutputTimes);
}

TEST_F(OutsideEngines, FluidizedBedRunWithANonZeroStatusIsLeftOut)
{
    StartCase({.kind = 2, .reactor = 5, .timeUnit = kSeconds});
    for (int run = 1; run <= 3; ++run) FillBedRun(run, 1);
    m->BedOpData(2, 9) = fakeengine::kFailureMark;  // the stand-in's failed run

    Calculate();

    EXPECT_EQ(report.imported, (std::vector<int>{1, 3}));
    EXPECT_EQ(report.notImported, std::vector<int>{2});
    EXPECT_EQ(report.failedRun, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(HasRun(2));
    ExpectBedRunArrived(1, {Amount(1, 1)});
    ExpectBedRunArrived(3, {Amount(3, 1)});  // run 3's own output, not run 1's
    EXPECT_EQ(m->LegacyCounts(7), 1 + 3 * kWorkDimStep);  // written back after the failed run too
}

// --- Multizone reactor ------------------------------------------------------

TEST_F(OutsideEngines, MultizoneMakesOneCallForRunOne)
{
    StartCase({.kind = 2, .reactor = 6, .timeUnit = kSeconds});
    for (int run = 1; run <= 10; ++run) FillBedRun(run, 1);

    Calculate();

    EXPECT_EQ(report.imported, std::vector<int>{1});
    EXPECT_TRUE(report.notImported.empty()) << report.failure.toStdString();
    ExpectBedRunArrived(1, {Amount(1, 1)});
    EXPECT_FALSE(HasRun(2));
    EXPECT_EQ(m->LegacyCounts(7), 1 + kWorkDimStep);
    EXPECT_EQ(Position("Calculating Run2"), events.size());
    EXPECT_EQ(events.back(), "Finished Calculations");
}

TEST_F(OutsideEngines, MultizoneRunWithANonZeroStatusLeavesNoResultsFile)
{
    StartCase({.kind = 2, .reactor = 6, .timeUnit = kSeconds});
    FillBedRun(1, 1);
    FillBedRun(2, 1);
    m->BedOpData(1, 9) = fakeengine::kFailureMark;

    Calculate();

    EXPECT_TRUE(report.imported.empty());
    EXPECT_EQ(report.notImported, std::vector<int>{1});
    EXPECT_FALSE(fs::exists(ResultsFile()));
    EXPECT_EQ(m->LegacyCounts(7), 1 + kWorkDimStep);
}

// --- Semi-batch emulsion reactor ------------------------------------------

TEST_F(OutsideEngines, EmulsionRunsLikeTheBatchTypes)
{
    // Two phases, branching; two monomers, a solvent, an initiator, an
    // impurity and a redox species (case slot 20).
    StartCase({.monomers = 2, .solvents = 1, .initiators = 1, .impurities = 1, .redox = 1, .reactor = 3, .phases = 2,
               .timeUnit = kSeconds});
    m->ICHOICE(kBranchingOption) = 1;
    m->TimeSettings(2) = 2;
    m->TimeSettings(3) = 1;
    const int speciesSlots[] = {1, 2, 6, 9, 18, 20};  // the species in compact order
    for (int run : {1, 2, 3, 5}) {
        for (int s : speciesSlots) m->InitAmount(run, s) = Amount(run, s);
        m->OpCond(run, 1) = Temperature(run);
        m->OpCond(run, 2) = Pressure(run);
        m->StepProg(run, kCountRow, 1) = 2;  // the second step is the last
        m->StepProg(run, kCountRow, 35) = 0.25 * run;
        m->TempProg(run, kCountRow, 5) = 1.5 * run;
    }
    m->OpCond(2, 2) = fakeengine::kFailureMark;  // the stand-in's failed run
    m->RateConst(reaction::Propagation(3), 1, 1, 1) = 2.5;
    m->RateConst(reaction::Propagation(3), 1, 2, 1) = 7.75;   // replaced by site 1's value
    m->RateConst(reaction::Disproportionation(3), 1, 1, 1) = 1.5;
    m->RateConst(reaction::Disproportionation(3), 1, 2, 1) = 3.25;  // termination: its own value
    for (int code = 1; code <= 20; ++code) m->RateConst(code, 1, 1, 2) = SiteRate(code) * 2;
    m->EffectParam(3, 1) = 2.7;  // gel and glass models, made whole
    m->EffectParam(4, 1) = 3.9;
    m->EffectParam(4, 30) = 0.625;
    m->EmulsionParam(1, 1) = 12.5;
    m->EmulsionParam(5, 10) = 0.375;
    m->ReactorData(kAmountModeItem) = 4.5;

    Calculate();

    EXPECT_EQ(report.imported, (std::vector<int>{1, 3}));
    EXPECT_EQ(report.notImported, std::vector<int>{2});
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(HasRun(2));
    EXPECT_FALSE(HasRun(4));
    EXPECT_FALSE(HasRun(5));  // after the gap at run 4
    EXPECT_EQ(m->LegacyCounts(7), 1 + 3 * kWorkDimStep);

    const int nSA = ShapeForResults(*m).nSA;
    ASSERT_EQ(nSA, 9 + 1 + 4 + 1);
    for (int run : {1, 3}) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Table ra = Run("RA", run), rb = Run("RB", run);
        ASSERT_EQ(ra.records.size(), 3u);  // 0, 1, 2
        ASSERT_EQ(rb.records.size(), 3u);
        EXPECT_DOUBLE_EQ(ra.Last("T"), 2);
        double sum = 0;
        for (int i = 1; i <= 6; ++i) {
            const double amount = Amount(run, speciesSlots[i - 1]);
            EXPECT_DOUBLE_EQ(ra(0, Field("COMP", i, 1)), amount) << "species " << i;
            EXPECT_DOUBLE_EQ(ra(0, Field("COMP", i, 2)), 2 * amount) << "species " << i;
            sum += amount;
        }
        EXPECT_DOUBLE_EQ(ra(0, "PROD"), sum);  // no amount anywhere else
        EXPECT_DOUBLE_EQ(ra(0, "NBAR"), Amount(run, 20));  // the redox species in the engine's redox slot
        EXPECT_DOUBLE_EQ(ra(0, "TXREAC"), 2.5);
        EXPECT_DOUBLE_EQ(ra(0, "TXCALR"), 3.25);
        EXPECT_DOUBLE_EQ(ra(0, "TEMPREAT"), Temperature(run));
        EXPECT_DOUBLE_EQ(ra(0, "TEMPJAC"), 1.5 * run);  // TempProg(run, 11, 5)
        EXPECT_DOUBLE_EQ(ra(0, "VOLREAT"), 4.5);
        EXPECT_DOUBLE_EQ(ra(0, "VLIVRE"), 0.625);     // EffectParam(4, 30)
        EXPECT_DOUBLE_EQ(ra(0, "FRACPOL"), 0.375);    // EmulsionParam(5, 10)
        EXPECT_DOUBLE_EQ(ra(0, "FRACMON"), Polymer(50));
        EXPECT_DOUBLE_EQ(ra(0, "FRACSOL"), Props(22, 12));
        EXPECT_DOUBLE_EQ(ra(0, "NP"), 12.5);
        EXPECT_DOUBLE_EQ(ra(0, "DIAMPART"), 0.25 * run);  // StepProg(run, 11, 35)
        for (int k = 1; k <= 2; ++k)
            for (int i = 1; i <= nSA; ++i)
                EXPECT_DOUBLE_EQ(ra(0, Field("SA", i, k)), SiteRate(i) * 2 * k) << "SA" << i << " phase " << k;
        EXPECT_DOUBLE_EQ(ra(0, "SCB"), 2);
        EXPECT_DOUBLE_EQ(ra(0, "LCB"), 3);
        EXPECT_DOUBLE_EQ(rb(0, "RMN"), Props(1, 1));
        EXPECT_DOUBLE_EQ(rb(0, "MWMONINST"), Polymer(1));
        EXPECT_DOUBLE_EQ(rb(0, "CONV2"), Amount(run, 2));
    }
    ExpectFilesFitTheImport(3);
}

// --- Failures of the binding -------------------------------------------------

TEST(EngineBinding, AMissingLibraryOrEntryGivesNullAndNamesIt)
{
    struct Case {
        const char* library;
        const char* entry;
        std::vector<const char*> named;
    };
    for (const Case& c : {Case{"NoSuchVanquor", "DSLEM", {"NoSuchVanquor"}},
                          Case{"Brissel", "DSLNONE", {"Brissel", "DSLNONE"}}}) {
        QString error;
        EXPECT_EQ(BindEntry(QString::fromLatin1(c.library), c.entry, error), nullptr) << c.library;
        for (const char* name : c.named) EXPECT_TRUE(error.contains(QLatin1String(name))) << error.toStdString();
    }
    // The stand-ins beside the test are what the binding finds.
    LibraryEntries libraries;
    QString error;
    EXPECT_NE(libraries.Dslem(error), nullptr) << error.toStdString();
    EXPECT_NE(libraries.Dsllf(error), nullptr) << error.toStdString();
    EXPECT_NE(libraries.Dslmz(error), nullptr) << error.toStdString();
}

// The fluidized-bed engine looked for under a name that does not exist.
class MissingBedEngine : public LibraryEntries {
public:
    DsllfFn Dsllf(QString& error) override
    {
        return reinterpret_cast<DsllfFn>(BindEntry(QStringLiteral("NoSuchBrissel"), "DSLLF", error));
    }
};

TEST_F(OutsideEngines, AnEngineThatCannotBeBoundImportsNothing)
{
    StartCase({.kind = 2, .reactor = 5, .timeUnit = kSeconds});
    FillBedRun(1, 1);
    FillBedRun(2, 1);
    // Output files of an earlier calculation lie in the folder.
    Calculate();
    ASSERT_EQ(report.imported, (std::vector<int>{1, 2}));
    fs::remove(ResultsFile());
    events.clear();
    const std::int16_t workDim = m->LegacyCounts(7);

    MissingBedEngine missing;
    entries = &missing;
    Calculate();

    EXPECT_TRUE(report.imported.empty());
    EXPECT_EQ(report.failedRun, 1);
    EXPECT_TRUE(report.failure.contains(QStringLiteral("NoSuchBrissel"))) << report.failure.toStdString();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("It was not Possible to Perform Run 1"), std::string::npos);
    EXPECT_FALSE(fs::exists(ResultsFile()));
    EXPECT_EQ(m->LegacyCounts(7), workDim);
    EXPECT_EQ(Position("import 1"), events.size());
}

// --- The stand-ins refuse what the program must not pass -------------------
// Valid arguments built by the program, one element spoiled per row.

struct Spoil {
    const char* what;
    std::function<void(BedArguments&)> change;
    int status;
};

class StandIns : public ::testing::Test {
protected:
    CurrentFolder folder;
    std::unique_ptr<CaseModel> m = std::make_unique<CaseModel>();
    LibraryEntries libraries;

    void BedCase(int type)
    {
        m->ICHOICE(kReactorKindOption) = static_cast<std::int16_t>(type);
        m->ICHOICE(kPhasesOption) = 1;
        NewCase(*m);
        SetSpeciesSlots(*m);
        m->ICHOICE(kPolymerizationOption) = 2;
        const double counts[] = {2, 1, 1, 1, 0, 1, 1};
        for (int cls = 1; cls <= 7; ++cls) m->SpeciesCount(cls) = counts[cls - 1];
        m->NTOT = 7;
        for (int p = 1; p <= 7; ++p) m->InitAmount(1, p) = p;
        for (int i = 1; i <= 9; ++i) m->BedOpData(1, i) = i;
    }

    bool Wrote() const { return fs::exists(folder.path() / "DATA1.MWD"); }
};

TEST_F(StandIns, FluidizedBedRefusesSpoiledArguments)
{
    BedCase(5);
    const std::vector<Spoil> rows = {
        {"nothing", [](BedArguments&) {}, fakeengine::kComplete},
        {"status in", [](BedArguments& a) { a.status = 1; }, fakeengine::kStatusNotZero},
        {"reactor type", [](BedArguments& a) { a.reactor(6) = 6; }, fakeengine::kReactorType},
        {"closure place", [](BedArguments& a) { a.reactor(7) = 1; }, fakeengine::kReactorType},
        {"steady-state place", [](BedArguments& a) { a.reactor(8) = 1; }, fakeengine::kReactorType},
        {"amount mode", [](BedArguments& a) { a.reactor(9) = 0; }, fakeengine::kReactorType},
        {"count 7 not the work dimension", [](BedArguments& a) { a.counts(7) = a.workDim + 1; }, fakeengine::kCounts},
        {"count not whole", [](BedArguments& a) { a.counts(2) = 0.5; }, fakeengine::kCounts},
        {"operating element 4", [](BedArguments& a) { a.opCond(4) = 1; }, fakeengine::kOperatingTail},
        {"operating element 10", [](BedArguments& a) { a.opCond(10) = 1; }, fakeengine::kOperatingTail},
        {"auxiliary", [](BedArguments& a) { a.aux(10) = 1; }, fakeengine::kAuxiliary},
        {"prepolymerization", [](BedArguments& a) { a.prepol(25, 5) = 1; }, fakeengine::kPrepolymerization},
        {"second solvent place", [](BedArguments& a) { a.species(7) = 1; }, fakeengine::kStraySpecies},
        {"third impurity place", [](BedArguments& a) { a.species(20) = 1; }, fakeengine::kStraySpecies},
        {"flag", [](BedArguments& a) { a.flag = 1; }, fakeengine::kFlagNotZero},
        {"failure mark", [](BedArguments& a) { a.bedOp(9) = fakeengine::kFailureMark; }, fakeengine::kRequestedFailure},
    };
    QString error;
    const DsllfFn dsllf = libraries.Dsllf(error);
    ASSERT_NE(dsllf, nullptr) << error.toStdString();
    for (const Spoil& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(folder.path() / "DATA1.MWD");
        auto a = std::make_unique<BedArguments>();
        BuildBedArguments(*m, 1, *a);
        a->workDim = m->LegacyCounts(7);
        row.change(*a);
        dsllf(&a->status, &a->workDim, &a->flag, a->reactor.First(), a->bedOp.First(), a->catalyst.First(),
              a->counts.First(), a->polymer.First(), a->opCond.First(), a->aux.First(), a->species.First(),
              a->speciesProps.First(), a->prepol.First(), a->rates.First());
        EXPECT_EQ(a->status, row.status);
        EXPECT_EQ(Wrote(), row.status == fakeengine::kComplete);
    }
}

TEST_F(StandIns, MultizoneRefusesSpeciesCopiesThatDiffer)
{
    BedCase(6);
    QString error;
    const DslmzFn dslmz = libraries.Dslmz(error);
    ASSERT_NE(dslmz, nullptr) << error.toStdString();
    for (bool spoil : {false, true}) {
        fs::remove(folder.path() / "DATA1.MWD");
        auto a = std::make_unique<BedArguments>();
        BuildBedArguments(*m, 1, *a);
        a->workDim = m->LegacyCounts(7);
        if (spoil) a->species2(1) += 1;
        dslmz(&a->status, &a->workDim, a->reactor.First(), a->bedOp.First(), a->catalyst.First(), a->counts.First(),
              a->polymer.First(), a->opCond.First(), a->aux.First(), a->species.First(), a->species2.First(),
              a->speciesProps.First(), a->prepol.First(), a->rates.First());
        EXPECT_EQ(a->status, spoil ? fakeengine::kSpeciesCopies : fakeengine::kComplete);
        EXPECT_EQ(Wrote(), !spoil);
    }
}

TEST_F(StandIns, EmulsionRefusesSpoiledArguments)
{
    m->ICHOICE(kReactorKindOption) = 3;
    m->ICHOICE(kPhasesOption) = 1;
    NewCase(*m);
    SetSpeciesSlots(*m);
    m->ReactorData(kReactorKindItem) = 3;
    m->TimeSettings(2) = 1;
    m->TimeSettings(3) = 0.5;
    m->InitAmount(1, 1) = 1;
    m->StepProg(1, kCountRow, 1) = 1;
    m->RateConst(reaction::Propagation(3), 1, 1, 1) = 2;
    m->RateConst(reaction::Propagation(3), 1, 2, 1) = 3;
    struct Row {
        const char* what;
        std::function<void(RunArguments&)> change;
        int status;
    };
    const std::vector<Row> rows = {
        {"nothing", [](RunArguments&) {}, fakeengine::kComplete},
        {"status in", [](RunArguments& a) { a.status = 2; }, fakeengine::kStatusNotZero},
        {"reactor type", [](RunArguments& a) { a.ichoice(1) = 1; }, fakeengine::kReactorType},
        {"counts and NTOT", [](RunArguments& a) { a.counts(2) = 1; }, fakeengine::kCounts},
        {"site rate of code 5", [](RunArguments& a) { a.rates(5, 1, 2, 1) = 3; }, fakeengine::kRatesNotAdjusted},
        {"gel model number", [](RunArguments& a) { a.effect(3, 1) = 1.5; }, fakeengine::kModelNumbers},
        {"end time", [](RunArguments& a) { a.time(2) = 0; }, fakeengine::kTimes},
        {"end of the last step", [](RunArguments& a) { a.steps(1, 32) = 0.5; }, fakeengine::kStepEnd},
        {"third impurity slot", [](RunArguments& a) { a.initAmount(20) = 1; }, fakeengine::kStraySpecies},
    };
    QString error;
    const DslemFn dslem = libraries.Dslem(error);
    ASSERT_NE(dslem, nullptr) << error.toStdString();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(folder.path() / "DATA1.MWD");
        auto a = std::make_unique<RunArguments>();
        CopyOnce(*m, *a);
        CopyPerRun(*m, 1, *a);
        row.change(*a);
        const std::int16_t workDim = a->workDim;
        dslem(&a->status, &a->workDim, &m->NTOT, a->ichoice.First(), a->reactor.First(), a->emulsion.First(),
              a->initAmount.First(), a->time.First(), a->counts.First(), a->polymer.First(), a->speciesProps.First(),
              a->rates.First(), a->opCond.First(), a->effect.First(), a->steps.First(), a->temps.First());
        EXPECT_EQ(a->status, row.status);
        EXPECT_EQ(Wrote(), row.status == fakeengine::kComplete);
        EXPECT_EQ(a->workDim, row.status == fakeengine::kComplete ? workDim + kWorkDimStep : workDim);
    }
}

}  // namespace
}  // namespace quarvel

TEST(ParameterCalculatorEntry, BoundByNameAndShownInItsFormats)
{
    QString error;
    auto calcaux = reinterpret_cast<quarvel::CalcauxFn>(quarvel::BindEntry(QStringLiteral("Brissel"), "CALCAUX", error));
    ASSERT_NE(calcaux, nullptr) << error.toStdString();
    QLocale::setDefault(QLocale::c());
    double status = 0, result = -1;
    double inputs[10] = {123.4, 1.0};
    std::int16_t calculation = 0;
    calcaux(&status, &calculation, &result, inputs);
    EXPECT_EQ(quarvel::ParameterResultText(calculation, result), "1.234E-5");
    inputs[0] = 1.25;
    inputs[1] = 1.25;
    calculation = 1;
    calcaux(&status, &calculation, &result, inputs);
    EXPECT_EQ(quarvel::ParameterResultText(calculation, result), "2.5");
}

int main(int argc, char** argv)
{
    // The engine binding looks for the libraries in the program's folder.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
