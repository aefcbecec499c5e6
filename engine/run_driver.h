// One engine call: copies the arguments into the model data, checks them,
// integrates the run from the start time to the end time and writes one
// output record per output time.
#pragma once

#include <cstdint>
#include <functional>

#include "engine_files.h"
#include "engine_model.h"
#include "integrator.h"
#include "run_settings.h"

namespace ostrelle {

// The 17 arguments of DSLINIT, each pointing at the element (1, 1, ...) of
// the caller's array.
struct EngineArgs {
    double* RunStatus;
    std::int16_t* WorkDim;
    std::int16_t* NTOT;
    double* ICHOICE;
    double* ReactorData;
    double* FlowData;
    double* InitAmount;
    double* TimeSettings;
    double* CatData;
    double* SpeciesCount;
    double* PolymerProps;
    double* SpeciesProps;
    double* RateConst;
    double* OpCond;
    double* EffectParam;
    double* StepProg;
    double* TempProg;
};

// Sees the time and state of every output record after it is written.
using RecordObserver = std::function<void(double t, const EngineModel& m, StateVector y)>;

// Runs one call of the engine on the model data m, with the output files and
// log in `files`, and sets *a.RunStatus. Returns the integrator's counts.
IntegratorStats RunEngine(EngineModel& m, const EngineArgs& a, EngineFiles& files,
                          const RecordObserver& observer = {}, const RunSettings& settings = {});

// The run's model data and file set as DSLINIT uses them: one per process.
EngineModel& ModuleModel();

}  // namespace ostrelle
