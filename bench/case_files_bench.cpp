// Saving and reading a full case file, and importing a run of 1,000 output
// times into a results file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "case_file_reader.h"
#include "case_file_writer.h"
#include "case_fixture.h"
#include "case_model.h"
#include "results_file.h"
#include "results_layout.h"

using namespace quarvel;

namespace {

void SaveFullCase(benchmark::State& state)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    casetest::FullCase(*m);
    for (auto _ : state) {
        const Outcome outcome = SaveCaseFile(*m, folder.path(), "full.qvc");
        if (!outcome.ok()) state.SkipWithError(outcome.message().c_str());
    }
}
BENCHMARK(SaveFullCase)->Unit(benchmark::kMillisecond);

void ReadFullCase(benchmark::State& state)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    casetest::FullCase(*m);
    if (!SaveCaseFile(*m, folder.path(), "full.qvc").ok()) state.SkipWithError("save failed");
    auto open = std::make_unique<CaseModel>();
    for (auto _ : state) {
        const Outcome outcome = ReadCaseFile(*open, folder.path(), "full.qvc");
        if (!outcome.ok()) state.SkipWithError(outcome.message().c_str());
    }
}
BENCHMARK(ReadFullCase)->Unit(benchmark::kMillisecond);

// A coordination batch run of three monomers, 14 species, branching and an
// impurity: 49 RA and 26 RB fields per output time.
void ImportThousandOutputTimes(benchmark::State& state)
{
    casetest::TempFolder folder;
    auto m = std::make_unique<CaseModel>();
    quarvel::test::BuildCase(*m, {.kind = 2, .monomers = 3, .solvents = 3, .initiators = 2, .agents = 1,
                                  .cocatalysts = 2, .impurities = 2, .redox = 1, .branching = 1,
                                  .timeUnit = quarvel::kSeconds});
    m->ResultsDir = folder.path();
    m->ResultsFileName = "run.qvr";
    const ImportPlan plan = PlanImport(ShapeForResults(*m));

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1e3, 1e6);
    for (int f = 0; f < 6; ++f) {
        std::string text;
        for (int t = 0; t < 1000; ++t)
            for (std::size_t i = 0; i < plan.files[static_cast<std::size_t>(f)].size(); ++i) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.17g\r\n", value(random));
                text += buf;
            }
        casetest::WriteFile(folder.file("DATA" + std::to_string(f + 1) + ".MWD"), text);
    }
    for (auto _ : state) {
        const Outcome outcome = WriteRunResults(*m, 1, true, folder.path());
        if (!outcome.ok()) state.SkipWithError(outcome.message().c_str());
    }
    state.counters["RA fields"] = plan.raFields;
    state.counters["RB fields"] = plan.rbFields;
    state.counters["output times/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(ImportThousandOutputTimes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
