// The component database lookup of the general profile's Update (GetCompDB):
// every named monomer, solvent, initiator and chain-transfer agent is looked
// up by its exact name, and what the database holds is written into the case
// model: species and polymer properties, the free-volume, gel and glass
// parameters, and the reference rate constants of the basic reactions at
// site 1, including the copolymer cross-propagation derived from the
// reactivity ratios. The rate constants taken from the database (per minute,
// cal/mol) are then brought into the case's time and energy units, each
// exactly once; values the database did not supply in this lookup keep
// theirs. When several species write the same element, the last one wins.
#pragma once

#include "case_model.h"
#include "component_db.h"

namespace quarvel {

// The lookup on tables in memory.
void LookUpComponents(CaseModel& m, const ComponentDb& db);

// Finds and reads the database, then looks the case's species up. False, with
// the model unchanged, when the database is missing or unreadable; the caller
// then shows "Component Database not Found" and goes on.
bool GetCompDB(CaseModel& m, const ComponentDbFolders& folders);

}  // namespace quarvel
