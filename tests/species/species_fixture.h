// Cases for the species screen tests: a new case of a reactor kind and
// polymerization kind with given class counts, captions set, every species
// named after its slot.
#pragma once

#include <string>
#include <vector>

#include "case_model.h"
#include "case_shape.h"
#include "option_codes.h"

namespace quarvel::test {

// counts: classes 1..7, then the site types (0 or missing: one). In seconds
// and joules; the phases and branching options as m has them.
inline void SpeciesCase(CaseModel& m, int reactor, int kind, std::vector<int> counts)
{
    counts.resize(8, 0);
    BuildCase(m, {.kind = kind,
                  .monomers = counts[0],
                  .solvents = counts[1],
                  .initiators = counts[2],
                  .agents = counts[3],
                  .cocatalysts = counts[4],
                  .impurities = counts[5],
                  .redox = counts[6],
                  .sites = counts[7] == 0 ? 1 : counts[7],
                  .reactor = reactor,
                  .phases = m.ICHOICE(kPhasesOption),
                  .branching = m.ICHOICE(kBranchingOption),
                  .timeUnit = kSeconds,
                  .energyUnit = kJoules});
    for (int s = 1; s <= 20; ++s) m.CmpNames(s) = 'S' + std::to_string(s);
}

}  // namespace quarvel::test
