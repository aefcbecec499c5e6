// Cases for the species screen tests: a new case of a reactor kind and
// polymerization kind with given class counts, captions set, every species
// named after its slot.
#pragma once

#include <string>
#include <vector>

#include "captions.h"
#include "case_model.h"

namespace quarvel::test {

inline void SpeciesCase(CaseModel& m, int reactor, int kind, std::vector<int> counts)
{
    m.ICHOICE(1) = static_cast<std::int16_t>(reactor);
    NewCase(m);
    SetSpeciesSlots(m);
    m.ICHOICE(2) = static_cast<std::int16_t>(kind);
    m.ICHOICE(3) = 1;
    m.ICHOICE(8) = 1;
    counts.resize(8, 0);
    if (counts[7] == 0) counts[7] = 1;
    int total = 0;
    for (int k = 1; k <= 8; ++k) {
        m.SpeciesCount(k) = counts[static_cast<std::size_t>(k - 1)];
        if (k <= 7) total += counts[static_cast<std::size_t>(k - 1)];
    }
    m.NTOT = static_cast<std::int16_t>(total);
    for (int s = 1; s <= 20; ++s) m.CmpNames(s) = "S" + std::to_string(s);
    SetCaptions(m);
}

}  // namespace quarvel::test
