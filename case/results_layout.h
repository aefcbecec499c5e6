// Layout of the run tables "RA<n>" and "RB<n>" of the results file and the
// plan that maps each value of one record of the six engine output files to
// its field and number mask.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database.h"
#include "number_masks.h"

#include "ostrelle.h"

namespace quarvel {

struct CaseModel;

struct ResultsShape {
    int reactorType = 1;  // ICHOICE(1), 1..6
    int species = 0;      // N = NTOT
    int monomers = 0;     // NM
    int phases = 1;       // NPH = ICHOICE(7)
    int siteTypes = 1;    // NSA = SpeciesCount(8)
    int nSA = 9;          // moment and site values per block
    int zreat = 0;        // a: 1 for reactor types 5 and 6
    // Blocks of nSA values: one per phase, or one per site type for a
    // one-phase case with several site types.
    int saBlocks = 1;
    bool blocksPerSite = false;
    // Reactor types 1, 2 and 4 run through Ostrelle, whose records carry one
    // phase of concentrations and one block of moment states per site type.
    bool ostrelle = true;

    int Base() const;  // b: position before the first SA field
};

// Empty when the case can be imported, else the reason.
std::string CheckResultsCase(const CaseModel& m);
// The case must have passed CheckResultsCase.
ResultsShape ShapeForResults(const CaseModel& m);

std::vector<FieldDef> RaFields(const ResultsShape& s);
std::vector<FieldDef> RbFields(const ResultsShape& s);

// Where one value of an engine record goes.
struct ValueTarget {
    enum class Table { Skip, RA, RB };
    Table table = Table::Skip;
    int position = 0;
    NumberMask mask;
};

// For each file 1..6, one target per line of its record.
struct ImportPlan {
    std::array<std::vector<ValueTarget>, ostrelle::kDataFileCount> files;
    int raFields = 0;
    int rbFields = 0;
};

ImportPlan PlanImport(const ResultsShape& s);

}  // namespace quarvel
