// The example case of examples/: the file in the repository is what the
// example generator writes now, it opens ready for the calculation, and every
// run goes through the engine into a results file with results that agree
// with the textbook kinetics of free-radical polymerization.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "reaction_codes.h"
#include "calculation.h"
#include "linked_engine.h"
#include "case_file_reader.h"
#include "case_model.h"
#include "database.h"
#include "results_file.h"
#include "slot_layout.h"
#include "species_classes.h"
#include "table_records.h"
#include "temp_folder.h"

namespace quarvel {
namespace {

namespace fs = std::filesystem;

const char* const kExampleName = "styrene-aibn-batch.qvc";

fs::path RepositoryExamples() { return fs::path(QUARVEL_SOURCE_DIR) / "examples"; }

// The generator is built beside the test programs.
fs::path Generator() { return fs::read_symlink("/proc/self/exe").parent_path() / "quarvel_example_cases"; }

using TempCurrentFolder = test::TempCurrentFolder;

// The case as the program opens it: the reactor type chosen, a new case,
// then the file.
std::unique_ptr<CaseModel> OpenCase(const fs::path& folder)
{
    auto m = std::make_unique<CaseModel>();
    m->ICHOICE(kReactorKindOption) = 1;
    NewCase(*m);
    SetSpeciesSlots(*m);
    const Outcome read = ReadCaseFile(*m, folder.string(), kExampleName);
    EXPECT_TRUE(read.ok()) << read.message();
    return m;
}

// The first element where two arrays differ, as text; empty when equal.
template <class A>
std::string Difference(const char* name, const A& a, const A& b)
{
    const auto* pa = a.data();
    const auto* pb = b.data();
    const auto end = pa + A::size;
    const auto at = std::mismatch(pa, end, pb);
    if (at.first == end) return {};
    return std::string(name) + " differs at element " + std::to_string(at.first - pa);
}


using test::ReadTable;
using test::Record;

// Rate constant of a code for monomer or initiator 1 at temperature T.
double Rate(const CaseModel& m, int code, double kelvin, double gas)
{
    return m.RateConst(code, 1, 1, 1) * std::exp(-m.RateConst(code, 1, 1, 2) / (gas * kelvin));
}

// Closed-form estimates of an isothermal run: radicals at quasi-steady state
// (initiation by the initiator only), the initiator decaying with kd.
struct Estimate {
    double kd, kp, kt, ktrm, f, m0, i0, mw;
    // Conversion [%] at time t: −ln(1−X) = (2kp/kd)·sqrt(2f·kd·I0/kt)·(1−exp(−kd·t/2)).
    double Conversion(double t) const
    {
        const double y = 2 * kp / kd * std::sqrt(2 * f * kd * i0 / kt) * (1 - std::exp(-kd * t / 2));
        return 100 * (1 - std::exp(-y));
    }
    // Number-average molecular weight of the chains made at monomer M and
    // initiator I: propagation over combination (two radicals, one chain)
    // plus transfer to monomer.
    double InstantMn(double monomer, double initiator) const
    {
        const double radicals = std::sqrt(2 * f * kd * initiator / kt);
        return mw * kp * monomer / (0.5 * kt * radicals + ktrm * monomer);
    }
};

Estimate EstimateFor(const CaseModel& m, int run)
{
    const int styrene = SpeciesSlot(1, 1);
    const int aibn = SpeciesSlot(3, 1);
    const double t = m.OpCond(run, 1);
    const double gas = m.OpCond(run, 3);
    using namespace reaction;
    return Estimate{Rate(m, kInitiatorDecomposition, t, gas), Rate(m, Propagation(1), t, gas),
                    Rate(m, Combination(1), t, gas), Rate(m, TransferToMonomer(1), t, gas),
                    m.RateConst(InitiatorEfficiency(1), 1, 1, 1), m.InitAmount(run, styrene), m.InitAmount(run, aibn),
                    m.SpeciesProps(styrene, 4)};
}

TEST(ExampleCase, RepositoryFileIsWhatTheGeneratorWritesNow)
{
    TempCurrentFolder temp;
    ASSERT_TRUE(fs::exists(Generator())) << Generator();
    const std::string command = Generator().string() + " " + temp.path().string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto committed = OpenCase(RepositoryExamples());
    const auto fresh = OpenCase(temp.path());
    const CaseModel& a = *committed;
    const CaseModel& b = *fresh;
    for (const std::string& d :
         {Difference("ICHOICE", a.ICHOICE, b.ICHOICE), Difference("SpeciesCount", a.SpeciesCount, b.SpeciesCount),
          Difference("CmpNames", a.CmpNames, b.CmpNames), Difference("InitAmount", a.InitAmount, b.InitAmount),
          Difference("CatData", a.CatData, b.CatData), Difference("OpCond", a.OpCond, b.OpCond),
          Difference("TimeSettings", a.TimeSettings, b.TimeSettings), Difference("StepProg", a.StepProg, b.StepProg),
          Difference("TempProg", a.TempProg, b.TempProg), Difference("SpeciesProps", a.SpeciesProps, b.SpeciesProps),
          Difference("PolymerProps", a.PolymerProps, b.PolymerProps),
          Difference("RateConst", a.RateConst, b.RateConst), Difference("EffectParam", a.EffectParam, b.EffectParam),
          Difference("ReactorData", a.ReactorData, b.ReactorData), Difference("FlowData", a.FlowData, b.FlowData),
          Difference("BedOpData", a.BedOpData, b.BedOpData), Difference("BedGeomData", a.BedGeomData, b.BedGeomData),
          Difference("EmulsionParam", a.EmulsionParam, b.EmulsionParam),
          Difference("PrePolData", a.PrePolData, b.PrePolData), Difference("TMVida", a.TMVida, b.TMVida)})
        EXPECT_EQ(d, "") << "regenerate examples/ with quarvel_example_cases";
    EXPECT_EQ(a.NTOT, b.NTOT);
    EXPECT_EQ(a.CATNAME, b.CATNAME);
    EXPECT_EQ(a.ETAPA, b.ETAPA);
}

// The first element of an array whose text of 15 significant digits reads
// back as another number, as text; empty when there is none.
template <class A>
std::string Untypeable(const char* name, const A& a)
{
    for (std::size_t i = 0; i < A::size; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", a.data()[i]);
        if (std::strtod(text, nullptr) != a.data()[i])
            return std::string(name) + " element " + std::to_string(i) + " is not " + text;
    }
    return {};
}

// The example can be typed in on the screens as it stands: entered as texts
// of 15 significant digits it is the same case to the last bit, and gives
// the same results.
TEST(ExampleCase, EveryValueCanBeTypedAsItStands)
{
    const auto m = OpenCase(RepositoryExamples());
    for (const std::string& d :
         {Untypeable("InitAmount", m->InitAmount), Untypeable("OpCond", m->OpCond),
          Untypeable("TimeSettings", m->TimeSettings), Untypeable("TempProg", m->TempProg),
          Untypeable("SpeciesProps", m->SpeciesProps), Untypeable("PolymerProps", m->PolymerProps),
          Untypeable("RateConst", m->RateConst), Untypeable("EffectParam", m->EffectParam),
          Untypeable("ReactorData", m->ReactorData)})
        EXPECT_EQ(d, "");
}

TEST(ExampleCase, OpensReadyForTheCalculation)
{
    const auto m = OpenCase(RepositoryExamples());
    EXPECT_EQ(m->ICHOICE(kReactorKindOption), 1);  // batch
    EXPECT_EQ(m->ICHOICE(kPolymerizationOption), 1);  // free radical
    EXPECT_TRUE(StepsForStage(m->ETAPA).calculation);
    double sum = 0;
    for (int k = 1; k <= kSpeciesClasses; ++k) sum += m->SpeciesCount(k);
    EXPECT_EQ(m->NTOT, sum);
    EXPECT_EQ(m->SpeciesCount(quarvel::species::kSiteTypes), 1);
    EXPECT_EQ(m->CmpNames(SpeciesSlot(1, 1)), "Styrene");
    EXPECT_EQ(m->CmpNames(SpeciesSlot(3, 1)), "AIBN");
    // 1 L of reaction volume from the area and height (to 6e-6 L: the
    // diameter is a round number of the screen's area formula).
    EXPECT_NEAR(m->ReactorData(kAreaItem) * m->ReactorData(kHeightItem) * 1000, 1.0, 1e-5);
    // Exactly four runs are made: the fifth has no first amount.
    for (int run = 1; run <= 4; ++run) {
        EXPECT_GT(m->InitAmount(run, 1), 0) << "run " << run;
        EXPECT_EQ(m->OpCond(run, 3), 1.987) << "run " << run;  // cal/(mol·K), the database's unit
    }
    EXPECT_EQ(m->InitAmount(5, 1), 0);
}

// The engine's output files of every run of one calculation, as text, taken
// as the runs are imported.
std::vector<std::string> CalculateAndKeepRecords(CaseModel& m, DslinitFn entry)
{
    std::vector<std::string> runs;
    LinkedEngine engine;
    engine.entry = entry;
    const CalculationHooks hooks{[&runs](int) {
                                     std::string files;
                                     for (int f = 1; f <= 6; ++f) {
                                         std::ifstream in("DATA" + std::to_string(f) + ".MWD", std::ios::binary);
                                         std::ostringstream text;
                                         text << in.rdbuf();
                                         files += text.str() + "|";
                                     }
                                     runs.push_back(files);
                                     return Outcome::Ok();
                                 },
                                 nullptr, [](const QString& text) { ADD_FAILURE() << text.toStdString(); }};
    const CalculationReport report = RunCalculation(m, engine, hooks);
    EXPECT_EQ(report.failedRun, 0);
    return runs;
}

// Each run stands on its own: the four runs calculated twice in one process
// write the same records, and the same as a freshly loaded engine writes.
TEST(ExampleCase, RunsWriteTheSameRecordsWhateverRanBefore)
{
    TempCurrentFolder dir;
    std::unique_ptr<CaseModel> m = OpenCase(RepositoryExamples());
    m->ReactorData(kReactorKindItem) = m->ICHOICE(kReactorKindOption);
    m->ResultsDir = dir.path().string();
    m->ResultsFileName = "example.qvr";
    const std::vector<std::string> first = CalculateAndKeepRecords(*m, &DSLINIT);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(CalculateAndKeepRecords(*m, &DSLINIT), first);

    // A copy of the library under another name loads afresh, with none of
    // the module data of the one this process has used.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&DSLINIT), &info), 0);
    const fs::path copy = dir.path() / "libOstrelle-fresh.so";
    fs::copy_file(info.dli_fname, copy);
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const auto fresh = reinterpret_cast<DslinitFn>(dlsym(lib, "DSLINIT"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(CalculateAndKeepRecords(*m, fresh), first);
    dlclose(lib);
}

// The whole calculation, as the calculation screen makes it.
class ExampleRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        temp_ = new TempCurrentFolder;
        model_ = OpenCase(RepositoryExamples()).release();
        CaseModel& m = *model_;
        m.ReactorData(kReactorKindItem) = m.ICHOICE(kReactorKindOption);
        m.ResultsDir = temp_->path().string();
        m.ResultsFileName = "example.qvr";
        CalculationResults results(m);
        LinkedEngine engine;
        const CalculationHooks hooks{[&results](int run) { return results.Import(run); }, nullptr,
                                     [](const QString& text) { ADD_FAILURE() << text.toStdString(); }};
        report_ = new CalculationReport(RunCalculation(m, engine, hooks));
        Database db = Database::OpenReadOnly((temp_->path() / "example.qvr").string());
        tables_ = db.Tables();
        for (int run = 1; run <= 4; ++run) {
            ra_[run] = ReadTable(db, "RA" + std::to_string(run));
            rb_[run] = ReadTable(db, "RB" + std::to_string(run));
        }
    }
    static void TearDownTestSuite()
    {
        delete report_;
        delete model_;
        delete temp_;
    }
    static bool HasTable(const std::string& name)
    {
        return std::find(tables_.begin(), tables_.end(), name) != tables_.end();
    }
    // The record at time t (minutes).
    static const Record& RbAt(int run, double t)
    {
        for (const Record& r : rb_[run])
            if (std::abs(r.at("T") - t) < 1e-6) return r;
        throw std::runtime_error("no record at t = " + std::to_string(t));
    }
    static const Record& Last(int run) { return rb_[run].back(); }

    static TempCurrentFolder* temp_;
    static CaseModel* model_;
    static CalculationReport* report_;
    static std::vector<std::string> tables_;
    static std::vector<Record> ra_[5];
    static std::vector<Record> rb_[5];
};

TempCurrentFolder* ExampleRuns::temp_ = nullptr;
CaseModel* ExampleRuns::model_ = nullptr;
CalculationReport* ExampleRuns::report_ = nullptr;
std::vector<std::string> ExampleRuns::tables_;
std::vector<Record> ExampleRuns::ra_[5];
std::vector<Record> ExampleRuns::rb_[5];

TEST_F(ExampleRuns, EveryRunIsImported)
{
    EXPECT_EQ(report_->imported, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(report_->notImported.empty());
    EXPECT_EQ(report_->failedRun, 0);
    for (int run = 1; run <= 4; ++run) {
        EXPECT_TRUE(HasTable("RA" + std::to_string(run)) && HasTable("RB" + std::to_string(run))) << run;
        // 0, 10, ..., 600 minutes.
        ASSERT_EQ(rb_[run].size(), 61u) << "run " << run;
        ASSERT_EQ(ra_[run].size(), 61u) << "run " << run;
        EXPECT_DOUBLE_EQ(Last(run).at("T"), 600);
    }
    EXPECT_FALSE(HasTable("RA5"));
}

TEST_F(ExampleRuns, TemperatureProgrammeHoldsEachRunAtItsTemperature)
{
    for (int run = 1; run <= 4; ++run)
        for (const Record& r : ra_[run]) ASSERT_NEAR(r.at("TEMPREAT"), model_->OpCond(run, 1), 1e-3) << run;
}

// Without a gel effect the run follows the textbook kinetics: the conversion
// of the closed-form estimate (the engine's is a little higher, mostly from
// the volume contraction), and chains of the kinetic chain length of the
// record's own monomer and initiator.
TEST_F(ExampleRuns, ConversionAndChainLengthFollowTheQuasiSteadyEstimate)
{
    for (int run = 1; run <= 4; ++run) {
        const Estimate e = EstimateFor(*model_, run);
        for (std::size_t i = 1; i < rb_[run].size(); ++i) {
            const Record& b = rb_[run][i];
            const Record& a = ra_[run][i];
            const double t = b.at("T");
            ASSERT_NEAR(b.at("CONV1") / e.Conversion(t), 1.0, 0.05) << "run " << run << " t " << t;
            ASSERT_NEAR(b.at("MNINST") / e.InstantMn(a.at("COMP1FASE1"), a.at("COMP2FASE1")), 1.0, 0.05)
                << "run " << run << " t " << t;
        }
        // The first chains: combination alone gives Mw/Mn = 1.5.
        const Record& first = RbAt(run, 10);
        EXPECT_NEAR(first.at("AMN") / e.InstantMn(e.m0, e.i0), 1.0, 0.05) << "run " << run;
        EXPECT_NEAR(first.at("Z"), 1.5, 0.02) << "run " << run;
        // At the end: monomer left, and the drift of the chain length over the
        // run broadens the distribution a little.
        const Record& last = Last(run);
        EXPECT_LT(last.at("CONV1"), 99) << "run " << run;
        EXPECT_GE(last.at("Z"), 1.5) << "run " << run;
        EXPECT_LT(last.at("Z"), 2.0) << "run " << run;
        EXPECT_NEAR(last.at("AMW") / last.at("AMN"), last.at("Z"), 0.01) << "run " << run;
    }
}

// Runs 1..3: 60, 70, 80 °C with the same initiator; run 4: 70 °C with twice
// the initiator of run 2.
TEST_F(ExampleRuns, HotterOrMoreInitiatorMeansFasterAndShorterChains)
{
    const auto conv = [](int run, double t) { return RbAt(run, t).at("CONV1"); };
    const auto mn = [](int run) { return Last(run).at("AMN"); };
    for (double t : {10.0, 60.0, 120.0, 600.0}) {
        EXPECT_LT(conv(1, t), conv(2, t)) << t;
        EXPECT_LT(conv(2, t), conv(3, t)) << t;
        EXPECT_LT(conv(2, t), conv(4, t)) << t;
    }
    EXPECT_GT(mn(1), mn(2));
    EXPECT_GT(mn(2), mn(3));
    EXPECT_GT(mn(2), mn(4));
}


// The figures the README gives of the example, each printed as the engine
// makes it (to retake them: shell_tests --gtest_filter=ExampleRuns.Figures*).
TEST_F(ExampleRuns, FiguresOfTheReadme)
{
    struct Figures {
        double conversion;  // % at 10 h
        double mn;          // g/mol at 10 h
        double widest;      // largest Mw/Mn of the run
    };
    const Figures readme[] = {{35.7, 34800, 1.51}, {60.2, 23200, 1.51}, {69.1, 19700, 1.61}, {73.2, 14300, 1.54}};
    for (int run = 1; run <= 4; ++run) {
        double widest = 0;
        for (const Record& r : rb_[run]) widest = std::max(widest, r.at("Z"));
        const Record& last = Last(run);
        std::printf("run %d: %.4f %% at 10 h (%.2f %% at 8 h), Mn %.1f, Mw %.1f, Mw/Mn %.4f at 10 h, widest %.4f; "
                    "Mn %.0f at 10 min\n",
                    run, last.at("CONV1"), RbAt(run, 480).at("CONV1"), last.at("AMN"), last.at("AMW"), last.at("Z"),
                    widest, RbAt(run, 10).at("AMN"));
        const Figures& f = readme[run - 1];
        EXPECT_NEAR(last.at("CONV1"), f.conversion, 0.1) << "run " << run;
        EXPECT_NEAR(last.at("AMN") / f.mn, 1, 0.005) << "run " << run;
        EXPECT_NEAR(widest, f.widest, 0.005) << "run " << run;
    }
}

}  // namespace
}  // namespace quarvel
