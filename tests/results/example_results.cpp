#include "example_results.h"

#include <gtest/gtest.h>

#include <memory>

#include "calculation.h"
#include "case_file_reader.h"
#include "case_model.h"
#include "cycle_columns.h"
#include "linked_engine.h"
#include "reaction_codes.h"
#include "results_file.h"
#include "run_tables.h"
#include "slot_layout.h"

using namespace quarvel;

namespace resultstest {

ExampleResults::ExampleResults(const std::vector<AddedRun>& added, const ExampleChanges& changes)
{
    const std::string example = test::ExampleCaseFile().toStdString();
    const auto slash = example.rfind('/');
    auto m = std::make_unique<CaseModel>();
    m->ICHOICE(kReactorKindOption) = 1;
    NewCase(*m);
    SetSpeciesSlots(*m);
    const Outcome read = ReadCaseFile(*m, example.substr(0, slash + 1), example.substr(slash + 1));
    if (!read) {
        ADD_FAILURE() << read.message();
        return;
    }
    if (changes.endTime > 0) m->TimeSettings(kEndTime) = changes.endTime;
    if (changes.printInterval > 0) m->TimeSettings(kPrintInterval) = changes.printInterval;
    if (!changes.thermalInitiation) m->RateConst(reaction::kThermalInitiation, 1, 1, 1) = 0;

    // The added runs copy run 1 at their own temperature and initiator.
    const int aibn = SpeciesSlot(3, 1);
    const int exampleRuns = changes.exampleRuns ? 4 : 0;
    int run = exampleRuns;
    for (const AddedRun& a : added) {
        ++run;
        for (int i = 0; i <= 22; ++i) m->InitAmount(run, i) = m->InitAmount(1, i);
        for (int i = 0; i <= 12; ++i) m->CatData(run, i) = m->CatData(1, i);
        for (int i = 0; i <= 70; ++i) m->OpCond(run, i) = m->OpCond(1, i);
        for (int row = 0; row <= 11; ++row) {
            for (int i = 0; i <= 35; ++i) m->StepProg(run, row, i) = m->StepProg(1, row, i);
            for (int i = 0; i <= 5; ++i) m->TempProg(run, row, i) = m->TempProg(1, row, i);
        }
        const double kelvin = 273.15 + a.celsius;
        m->InitAmount(run, aibn) = a.aibn;
        m->OpCond(run, 1) = kelvin;
        m->TempProg(run, 1, cycle::kInitialTemperature) = kelvin;  // the one cycle starts and ends there
        m->TempProg(run, 1, cycle::kFinalTemperature) = kelvin;
    }
    // The calculation ends at the first run without monomer.
    for (int later = run + 1; later <= 4; ++later) m->InitAmount(later, 1) = 0;

    m->ReactorData(kReactorKindItem) = m->ICHOICE(kReactorKindOption);
    m->ResultsDir = folder_.path();
    m->ResultsFileName = "example.qvr";
    path_ = folder_.file("example.qvr");
    test::CurrentFolderGuard current(folder_.path());  // the engine writes into the current folder
    CalculationResults results(*m);
    LinkedEngine engine;
    const CalculationHooks hooks{[&results](int r) { return results.Import(r); }, nullptr,
                                 [](const QString& text) { ADD_FAILURE() << text.toStdString(); }};
    const CalculationReport report = RunCalculation(*m, engine, hooks);
    runs_ = static_cast<int>(report.imported.size());
    EXPECT_EQ(runs_, run) << report.failure.toStdString();
}

}  // namespace resultstest
