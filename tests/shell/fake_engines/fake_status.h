// Status values the stand-in engines return. 0 means the run is complete and
// DATA1..DATA6.MWD are written; every other value means nothing was written.
#pragma once

namespace fakeengine {

enum Status : int {
    kComplete = 0,
    // Test hook: the run's own data asks for a failed run (DSLLF and DSLMZ:
    // bed operating element 9 = 99; DSLEM: pressure OpCond(2) = 99).
    kRequestedFailure = 5,
    kWriteFailed = 80,       // an output file could not be written
    kStatusNotZero = 90,     // the status argument was not 0 on entry
    kReactorType = 91,       // the reactor type elements are wrong
    kCounts = 92,            // species counts not whole, too large or inconsistent
    kRatesNotAdjusted = 93,  // DSLEM: a site index does not carry site 1's rate
    kModelNumbers = 94,      // DSLEM: gel or glass model number not whole
    kTimes = 95,             // DSLEM: end time or printing interval not positive
    kStepEnd = 96,           // DSLEM: the last reactor step does not end at the end time
    kStraySpecies = 97,      // an amount outside the places the counts occupy
    kOperatingTail = 98,     // operating vector elements 4..10 not 0
    kAuxiliary = 99,         // auxiliary vector not 0
    kPrepolymerization = 100,  // prepolymerization table not 0
    kFlagNotZero = 101,      // DSLLF: the flag argument not 0
    kSpeciesCopies = 102,    // DSLMZ: the two species vectors differ
};

// The value of the test hook's element that asks for a failed run.
inline constexpr double kFailureMark = 99;

// Every call that completes (or fails by the hook) grows the work dimension
// by this much, so a caller can tell that each call got the value the
// previous one left.
inline constexpr int kWorkDimStep = 6;

// Output times written per run by the bed engines (DSLEM writes the times of
// its time settings).
inline constexpr int kBedOutputTimes = 3;

}  // namespace fakeengine
