// What the fluidized-bed (DSLLF) and multizone (DSLMZ) stand-ins share: the
// checks of the vectors both receive, and the output files of a run.
//
// Neither entry receives ICHOICE or NTOT, so the stand-in assumes what a
// bed case is: one phase, coordination without transfer to polymer, one
// active-site type. Its species are counted from the count vector:
// N = counts 1..6 + count 8 (class 7), NM = count 1, and
// nSA = 9 + 4 (catalyst sites) + 1 when count 6 (impurities) > 0.
#pragma once

#include <cstdint>

namespace fakeengine {

struct BedCall {
    const char* engine;  // "DSLLF" or "DSLMZ", for messages
    int reactorType;     // 5 or 6, expected in reactor element 6
    double* status;
    std::int16_t* workDim;
    const double* reactor;       // (0..9)
    const double* bedOp;         // (0..9)
    const double* catalyst;      // (0..12)
    const double* counts;        // (0..8)
    const double* polymer;       // (0..50)
    const double* opCond;        // (0..70)
    const double* aux;           // (0..10)
    const double* species;       // (0..21)
    const double* speciesProps;  // (0..21, 0..10)
    const double* prepol;        // (0..25, 0..5)
    const double* rates;         // (0..107, 0..5, 0..5, 0..2)
};

// Checks the call and writes the run's output. `ownCheck` is 0 or the
// status of a check the entry made itself (taken after the entry status).
void RunBedEngine(const BedCall& call, int ownCheck);

}  // namespace fakeengine
