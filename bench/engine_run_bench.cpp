// Whole engine runs: a representative batch run (one monomer, one initiator,
// one solvent, energy balance with a cooling jacket, 10 hours in seconds with
// a record every 10 minutes), the same as a polymerization with the gel
// effect, and a two-site coordination case. Reports integrator steps and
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

// Free-radical solution polymerization of a methacrylate-like monomer with
// an azo initiator at 70 C, 10 hours, gel effect on (simplified model).
EngineCase Polymerization()
{
    EngineCase c = RepresentativeRun();
    c.rate(88, 1, 1, 0, 0).rate(105, 1, 1, 0.6);
    c.rate(3, 1, 1, 4.92e5, 18.2e3).rate(28, 1, 1, 9.8e7, 2.94e3);
    c.effect(3, 1, 1).effect(3, 2, 0.2).effect(3, 3, 10);
    return c;
}

// Coordination polymerization on two site types that differ in chain
// transfer to hydrogen, 1 hour with a record every minute.
EngineCase TwoSiteCoordination()
{
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    c.option(2, 2).count(4, 1).count(8, 2).amount(1, 1.0).prop(1, 4, 28.05).amount(h2, 0.01);
    c.catalyst(1, 0.1).catalyst(5, 1e-4).catalyst(6, 0.6).catalyst(7, 0.4);
    const double kp[2] = {1e3, 2e3}, ktr[2] = {10, 1};
    for (int s = 1; s <= 2; ++s)
        c.rate(1, 1, s, 1e-2).rate(2, 1, s, 1.0).rate(3, 1, s, kp[s - 1]).rate(17, 1, s, ktr[s - 1]).rate(43, 1, s, 1e-4).rate(50, 1, s, 1.0);
    c.times(0, 3600, 60);
    return c;
}

void RunCase(benchmark::State& state, EngineCase c)
{
    TempFolder dir;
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

void BM_RepresentativeRun(benchmark::State& state) { RunCase(state, RepresentativeRun()); }
void BM_PolymerizationGelEffect(benchmark::State& state) { RunCase(state, Polymerization()); }
void BM_TwoSiteCoordination(benchmark::State& state) { RunCase(state, TwoSiteCoordination()); }
BENCHMARK(BM_RepresentativeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolymerizationGelEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoSiteCoordination)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
