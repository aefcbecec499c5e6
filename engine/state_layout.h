// Offsets of the state vector, derived from the species counts and options.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Sets CLASSOFF, NCT, NSB, JMON1, JMON2, JMOM, JCAT, JIMP, JTEMP and NEQ from
// NC, NTOT and ICHOICE. Layout: species (NTOT positions); per site block the
// monomer built into polymer (max(1, NSA) x NMON amounts, site s monomer m at
// JMON1 + (s-1) NMON + m); the monomer supplied, the initial charge plus
// every feed (NMON amounts, from JMON2); max(1, NSA) site blocks of NSB
// states from JMOM; reactor temperature, jacket temperature and reaction
// volume after JTEMP. JCAT and JIMP are the offsets of the catalyst-site and
// poisoned-site states inside the first block.
void DeriveLayout(EngineModel& m);

}  // namespace ostrelle
