// Cases for the kinetic constants screen tests, built in code: the counts,
// kinds and species names the grids are laid out from.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "captions.h"
#include "case_model.h"

namespace quarvel::kinetics {

struct CaseShape {
    int kind = 1;  // polymerization kind: 1 free radical, 2 coordination
    int monomers = 1;
    int solvents = 0;
    int initiators = 0;
    int agents = 0;
    int cocatalysts = 0;
    int impurities = 0;
    int sites = 1;
    int reactor = 1;
};

// A new case of that shape; species i of class k is named by its class
// letter and number ("M1", "S2", "I1", "T1", "C1", "P1").
inline std::unique_ptr<CaseModel> MakeCase(const CaseShape& shape)
{
    auto m = std::make_unique<CaseModel>();
    m->ICHOICE(1) = static_cast<std::int16_t>(shape.reactor);
    NewCase(*m);
    m->ICHOICE(2) = static_cast<std::int16_t>(shape.kind);
    m->ICHOICE(3) = 2;
    m->ICHOICE(8) = 1;
    const int counts[8] = {shape.monomers, shape.solvents, shape.initiators, shape.agents,
                           shape.cocatalysts, shape.impurities, 0, shape.sites};
    const char letters[8] = {'M', 'S', 'I', 'T', 'C', 'P', 'R', ' '};
    int total = 0;
    for (int k = 1; k <= 8; ++k) {
        m->SpeciesCount(k) = counts[k - 1];
        if (k == 8) break;
        total += counts[k - 1];
        for (int i = 1; i <= counts[k - 1]; ++i)
            m->CmpNames(m->SlotOffset(k) + i) = std::string(1, letters[k - 1]) + std::to_string(i);
    }
    m->NTOT = static_cast<std::int16_t>(total);
    SetCaptions(*m);
    return m;
}

}  // namespace quarvel::kinetics
