// One representative batch run through the engine: one monomer, one
// initiator, one solvent, energy balance with a cooling jacket, 10 hours in
// seconds with a record every 10 minutes. Reports integrator steps and
// right-hand-side evaluations per run beside the time.
#include <benchmark/benchmark.h>

#include "engine_case.h"

using namespace enginetest;

namespace {

EngineCase RepresentativeRun()
{
    EngineCase c;
    const int sol = EngineCase::Slot(2, 1), ini = EngineCase::Slot(3, 1);
    c.count(1, 1).count(2, 1).count(3, 1).count(8, 1);
    // Monomer 100 g/mol, 940 g/L; solvent 92 g/mol, 870 g/L; 2 L reactor.
    c.amount(1, 4.7).prop(1, 1, 940).prop(1, 3, 1.9).prop(1, 4, 100.12);
    c.amount(sol, 4.7).prop(sol, 1, 870).prop(sol, 3, 1.7).prop(sol, 4, 92.14);
    c.amount(ini, 0.02).prop(ini, 4, 164.2);
    c.reactor(3, 0.02).reactor(4, 0.1);
    c.polymer(3, 1180).polymer(7, 1.45);
    c.conditions(343.15, 1, 8.314);
    // Initiator decomposition and first-order monomer consumption, both
    // with an activation energy [J/mol].
    c.rate(61, 1, 1, 1.05e15, 128.9e3).rate(88, 1, 1, 5.0e9, 85.0e3);
    // Energy balance: heat of reaction [J/g], jacket U [W/m2K], T and area.
    c.effect(1, 1, -550).effect(1, 4, 250).effect(1, 5, 340.15).effect(1, 6, 0.05);
    c.times(0, 36000, 600);
    return c;
}

void BM_RepresentativeRun(benchmark::State& state)
{
    TempFolder dir;
    EngineCase c = RepresentativeRun();
    ostrelle::IntegratorStats stats;
    for (auto _ : state) {
        c.runStatus = 0;
        stats = c.runObserved({});
        if (c.runStatus != 0) state.SkipWithError("run failed");
    }
    state.counters["steps"] = static_cast<double>(stats.steps);
    state.counters["rejected"] = static_cast<double>(stats.rejected);
    state.counters["rhs_evaluations"] = static_cast<double>(stats.evaluations);
}
BENCHMARK(BM_RepresentativeRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
