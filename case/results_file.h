// The results file (*.qvr) of a calculation: the case header COMPONENTS and
// CONDINIC, and per imported run n the tables "RA<n>" and "RB<n>" filled
// from the six engine output files of that run, every value as the engine
// wrote it.
#pragma once

#include <string>

#include "outcome.h"

namespace quarvel {

struct CaseModel;

// Imports run 1..50 into the results file ResultsDir + ResultsFileName of the
// model. With createFile the file is made anew (an older results file of that
// name is replaced, a case file never) with the header of the model;
// otherwise the file must exist.
// The engine output files are read from engineFolder ("" = the current
// folder). On a failure the message names what failed; the header and the
// complete records imported before it stay in the file. `created` tells
// whether the file was created (also when the import failed afterwards).
// Only ResultsDir changes in the model (normalised by FileExists).
Outcome WriteRunResults(CaseModel& m, int run, bool createFile, const std::string& engineFolder,
                        bool* created = nullptr);

// The imports of one calculation: the first import creates the results file,
// whichever run it is, and the later ones add to it.
class CalculationResults {
public:
    explicit CalculationResults(CaseModel& m, std::string engineFolder = "")
        : model_(m), engineFolder_(std::move(engineFolder))
    {
    }
    Outcome Import(int run);

private:
    CaseModel& model_;
    std::string engineFolder_;
    bool created_ = false;
};

}  // namespace quarvel
