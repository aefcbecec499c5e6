// The engine arguments of one calculation, built from the case model: local
// arrays of doubles with lower bound 0, zero-filled, first index fastest,
// each passed as the address of its element whose indices are all 1.
// Copied once per calculation or per run as the engines expect.
#pragma once

#include <cstdint>
#include <vector>

#include "case_model.h"

namespace quarvel {

// A zero-filled array of doubles with bounds (0..n1, 0..n2, ...).
class ArgArray {
public:
    explicit ArgArray(std::vector<int> upper);
    double& operator()(int i);
    double& operator()(int i, int j);
    double& operator()(int i, int j, int k, int l);
    // The address of the element whose indices are all 1.
    double* First();
    const std::vector<double>& Values() const { return values_; }

private:
    std::size_t Offset(std::initializer_list<int> index) const;
    std::vector<int> extent_;
    std::vector<double> values_;
};

// DSLINIT's 17 arguments (and DSLEM's 16, which share them).
struct RunArguments {
    double status = 0;
    std::int16_t workDim = 0;
    ArgArray ichoice{{15}};
    ArgArray reactor{{9}};
    ArgArray flow{{9}};
    ArgArray initAmount{{22}};
    ArgArray time{{3}};
    ArgArray catalyst{{12}};
    ArgArray counts{{8}};
    ArgArray polymer{{50}};
    ArgArray speciesProps{{22, 12}};
    ArgArray rates{{107, 5, 5, 2}};
    ArgArray opCond{{3}};
    ArgArray effect{{4, 30}};
    ArgArray steps{{11, 35}};
    ArgArray temps{{11, 5}};
    ArgArray emulsion{{5, 10}};  // DSLEM only
};

// Case slot of the redox species and the engine's: the engine's third
// impurity slot 20 stays empty, so neither side reads the other's species.
inline constexpr int kCaseRedoxSlot = 20;
inline constexpr int kEngineRedoxSlot = 21;

// Engine slot of a case slot for the species-indexed arguments.
int EngineSlotOf(int caseSlot);

// The elements copied once per calculation. Type 3 gets its rate constants
// with every site index taking the first site's values, except the
// termination codes 28..37.
void CopyOnce(const CaseModel& m, RunArguments& a);
// The elements copied for one run: amounts, catalyst, conditions, reactor
// and temperature programmes (the end of the last step := the end time),
// and for type 2 the flow element 2 from the bed operating data.
void CopyPerRun(const CaseModel& m, int run, RunArguments& a);

// The vectors of the fluidized-bed and multizone engines (DSLLF, DSLMZ).
struct BedArguments {
    double status = 0;
    std::int16_t workDim = 0;
    std::int16_t flag = 0;  // DSLLF's third argument, 0 before every call
    ArgArray reactor{{9}};
    ArgArray bedOp{{9}};
    ArgArray catalyst{{12}};
    ArgArray counts{{8}};
    ArgArray polymer{{50}};
    ArgArray opCond{{70}};
    ArgArray aux{{10}};
    ArgArray species{{21}};
    ArgArray species2{{21}};
    ArgArray speciesProps{{21, 10}};
    ArgArray prepol{{25, 5}};
    ArgArray rates{{107, 5, 5, 2}};
};

// The count vector holds the case's SpeciesCount of classes 1..6 at 1..6,
// the work dimension LegacyCounts(7) at 7 and class 7 at 8. The species
// vector takes, class by class in the order 1, 2, 6, 3, 5, 4, 7, as many
// species as SpeciesCount gives each class, from the class's slots of the
// case model.
void BuildBedArguments(const CaseModel& m, int run, BedArguments& a);

// Rounding to the nearest whole number with halves to even.
double RoundHalfEven(double v);
// A double held in a 16-bit integer, saturating; NaN becomes 0.
std::int16_t ToInt16(double v);

}  // namespace quarvel
