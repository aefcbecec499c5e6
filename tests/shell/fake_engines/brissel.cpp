// Stand-in of the fluidized-bed engine DSLLF of Brissel (reactor type 5).
#include <cstdint>

#include "bed_engine.h"
#include "data_files.h"
#include "fake_arrays.h"
#include "fake_status.h"

FAKE_ENGINE_EXPORT void DSLLF(double* status, std::int16_t* workDim, std::int16_t* flag, double* reactor,
                              double* bedOp, double* catalyst, double* counts, double* polymer, double* opCond,
                              double* aux, double* species, double* speciesProps, double* prepol, double* rates)
{
    using namespace fakeengine;
    const int own = *flag != 0 ? Refuse("DSLLF", kFlagNotZero, "flag is " + std::to_string(*flag)) : kComplete;
    RunBedEngine({"DSLLF", 5, status, workDim, reactor, bedOp, catalyst, counts, polymer, opCond, aux, species,
                  speciesProps, prepol, rates},
                 own);
}

// Stand-in of the parameter calculator's CALCAUX: status 0 and a calculation
// 0..5 on entry, else the result is left alone. Calculation 0 (diffusivity)
// gives the first input times 1e-7, the others the sum of the first two.
FAKE_ENGINE_EXPORT void CALCAUX(double* status, std::int16_t* calculation, double* result, double* inputs)
{
    if (*status != 0 || *calculation < 0 || *calculation > 5) return;
    *result = *calculation == 0 ? inputs[0] * 1e-7 : inputs[0] + inputs[1];
}
