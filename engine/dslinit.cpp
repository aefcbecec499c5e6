// The library's one exported entry.
#include "ostrelle.h"
#include "run_driver.h"

// C linkage and default visibility export this entry under its unmangled name; every argument is a
// pointer into an array the caller keeps.
extern "C" __attribute__((visibility("default"))) void DSLINIT(
    double* RunStatus, std::int16_t* WorkDim, std::int16_t* NTOT, double* ICHOICE,
    double* ReactorData, double* FlowData, double* InitAmount, double* TimeSettings,
    double* CatData, double* SpeciesCount, double* PolymerProps, double* SpeciesProps,
    double* RateConst, double* OpCond, double* EffectParam, double* StepProg,
    double* TempProg)
{
    const ostrelle::EngineArgs args{RunStatus,   WorkDim,      NTOT,         ICHOICE,
                                    ReactorData, FlowData,     InitAmount,   TimeSettings,
                                    CatData,     SpeciesCount, PolymerProps, SpeciesProps,
                                    RateConst,   OpCond,       EffectParam,  StepProg,
                                    TempProg};
    // The default folder is empty, so the files are opened by bare name in the current folder; the
    // destructor closes any still open when DSLINIT returns.
    ostrelle::EngineFiles files;
    ostrelle::RunEngine(ostrelle::ModuleModel(), args, files);
}
