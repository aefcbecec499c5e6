// Stand-in of the multizone engine DSLMZ of Ferrund (reactor type 6).
#include <cstdint>
#include <string>

#include "bed_engine.h"
#include "data_files.h"
#include "fake_arrays.h"
#include "fake_status.h"

FAKE_ENGINE_EXPORT void DSLMZ(double* status, std::int16_t* workDim, double* reactor, double* bedOp,
                              double* catalyst, double* counts, double* polymer, double* opCond, double* aux,
                              double* species, double* species2, double* speciesProps, double* prepol,
                              double* rates)
{
    using namespace fakeengine;
    int own = kComplete;
    const Vec21 first(species), second(species2);
    for (int i = 1; i <= 21 && own == kComplete; ++i)
        if (first(i) != second(i))
            own = Refuse("DSLMZ", kSpeciesCopies,
                         "species element " + std::to_string(i) + " is " + NumberText(first(i)) + " and " +
                             NumberText(second(i)) + " in the second copy");
    RunBedEngine({"DSLMZ", 6, status, workDim, reactor, bedOp, catalyst, counts, polymer, opCond, aux, species,
                  speciesProps, prepol, rates},
                 own);
}
