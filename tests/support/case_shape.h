// Cases of a given shape built in code: the reactor type, the kind, the
// options and the class counts a test names, everything else as a new case
// has it, with the captions of its options. Every species is named by the
// letter of its class and its number in the class: M monomer, S solvent,
// I initiator, T chain-transfer agent, C cocatalyst, X impurity, R redox
// couple ("M1", "M2", "T1").
//     auto m = test::MakeCase({.monomers = 2, .initiators = 1, .reactor = 3, .phases = 2});
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "captions.h"
#include "case_model.h"
#include "option_codes.h"
#include "slot_layout.h"

namespace quarvel::test {

// Members in the order designated initialisers must follow.
struct CaseShape {
    int kind = kFreeRadical;  // or kCoordination
    int monomers = 1;
    int solvents = 0;
    int initiators = 0;
    int agents = 0;  // chain-transfer agents
    int cocatalysts = 0;
    int impurities = 0;
    int redox = 0;
    int sites = 1;    // active-site types
    int reactor = kBatchReactor;
    int phases = 1;
    int branching = kOptionOff;  // kOptionOn: transfer to polymer
    int timeUnit = kMinutes;
    int energyUnit = kJoules;
};

// The letter of species class cls (1..7).
inline char ClassLetter(int cls) { return "MSITCXR"[cls - 1]; }

// The counts of classes 1..7 and of the active-site types, at 0..7.
inline std::array<int, 8> ClassCounts(const CaseShape& s)
{
    return {s.monomers, s.solvents, s.initiators, s.agents, s.cocatalysts, s.impurities, s.redox, s.sites};
}

// Sets the class counts and NTOT of the shape in m and names every species.
inline void SetSpecies(CaseModel& m, const CaseShape& s)
{
    const std::array<int, 8> counts = ClassCounts(s);
    int total = 0;
    for (int k = 1; k <= 8; ++k) {
        m.SpeciesCount(k) = counts[static_cast<std::size_t>(k - 1)];
        if (k <= kSpeciesClasses) total += counts[static_cast<std::size_t>(k - 1)];
    }
    m.NTOT = static_cast<std::int16_t>(total);
    for (const SpeciesVisit& v : SpeciesWalk(m))
        m.CmpNames(v.slot) = ClassLetter(v.cls) + std::to_string(v.j);
}

// Makes m a new case of the shape.
inline void BuildCase(CaseModel& m, const CaseShape& s)
{
    m.ICHOICE(kReactorKindOption) = static_cast<std::int16_t>(s.reactor);
    NewCase(m);
    m.ICHOICE(kPolymerizationOption) = static_cast<std::int16_t>(s.kind);
    m.ICHOICE(kTimeUnitOption) = static_cast<std::int16_t>(s.timeUnit);
    m.ICHOICE(kPhasesOption) = static_cast<std::int16_t>(s.phases);
    m.ICHOICE(kEnergyUnitOption) = static_cast<std::int16_t>(s.energyUnit);
    m.ICHOICE(kBranchingOption) = static_cast<std::int16_t>(s.branching);
    SetSpecies(m, s);
    SetCaptions(m);
}

inline std::unique_ptr<CaseModel> MakeCase(const CaseShape& s)
{
    auto m = std::make_unique<CaseModel>();
    BuildCase(*m, s);
    return m;
}

}  // namespace quarvel::test
