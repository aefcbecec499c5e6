// The two header tables that the case file and the results file share:
// COMPONENTS (counts, options, names in compact order, stage, catalyst) and
// CONDINIC (per run: initial amounts in compact order, operating conditions,
// catalyst data, emulsion data).
#pragma once

#include "database.h"

namespace quarvel {

struct CaseModel;

// Which row of EmulsionParam the EMULS fields of record r hold.
enum class EmulsionRows {
    ByRun,     // the case file: row min(r, 5)
    FirstRow,  // the results file: row 1 in every record
};

// Write the one COMPONENTS record and the 50 CONDINIC records; the tables
// exist with the schema of the model. The species counts must be sound.
void WriteComponents(Database& db, const CaseModel& m);
void WriteCondinic(Database& db, const CaseModel& m, EmulsionRows rows);

// Read them back into the model. COMPONENTS checks the counts and the stage
// before they are used (DbError when they are not sound); CONDINIC relies on
// the counts and options just read.
void ReadComponents(Database& db, CaseModel& m);
void ReadCondinic(Database& db, CaseModel& m);

}  // namespace quarvel
