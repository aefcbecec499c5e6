// Reaction codes: the first index of the rate-constant table RateConst(code,
// j, s, v) of the case and of the engine's copy of it. A family of codes is
// written base + i, i numbering a species of its class (at most 5 monomers,
// 3 of every other class). The second index j counts what the family's entry
// below says; s is the active-site type (or the phase on the termination
// grid, or always 1); v = 1 the pre-exponential factor, 2 the activation
// energy, or a plain coefficient in v = 1 only.
//
// The names are what every layer writes instead of bare numbers; the table
// lists every family once, with where the kinetic constants screen enters it.
#pragma once

#include <array>
#include <string_view>

namespace quarvel::reaction {

inline constexpr int kFirstCode = 1;
inline constexpr int kLastCode = 107;

// Value index of a rate constant.
inline constexpr int kFactor = 1;      // pre-exponential factor k (or a plain coefficient)
inline constexpr int kActivation = 2;  // activation energy Ea

// Catalyst sites (coordination).
inline constexpr int kSiteFormation = 1;   // formation of active sites; j = 1
inline constexpr int kSiteInitiation = 2;  // initiation of a site by monomer j
// Propagation: monomer i adds to a chain with terminal unit j.
constexpr int Propagation(int i) { return 2 + i; }
// Chain transfer, j the terminal unit.
constexpr int TransferToMonomer(int i) { return 8 + i; }
constexpr int TransferToSolvent(int i) { return 13 + i; }
constexpr int TransferToAgent(int i) { return 16 + i; }
constexpr int TransferToCocatalyst(int i) { return 19 + i; }
inline constexpr int kSpontaneousTransfer = 23;
inline constexpr int kBetaScission = 24;
inline constexpr int kInternalTransfer = 27;
// Termination of a chain with terminal i with one with terminal j.
constexpr int Disproportionation(int i) { return 27 + i; }
constexpr int Combination(int i) { return 32 + i; }
constexpr int TransferToPolymer(int i) { return 37 + i; }  // at monomer-i units
// Deactivation and reactivation (coordination).
constexpr int Deactivation(int i) { return 42 + i; }  // chains with terminal i; j = 1
inline constexpr int kDeactivationFreed = 48;   // sites freed by transfer; j = 1
inline constexpr int kDeactivationVacant = 49;  // vacant active sites; j = 1
inline constexpr int kReactivationByMonomer = 50;     // j the monomer
inline constexpr int kReactivationByCocatalyst = 51;  // j the cocatalyst
// Impurities, j the impurity.
constexpr int ImpurityToPolymer(int i) { return 51 + i; }  // chains with terminal i
inline constexpr int kImpurityToVacant = 57;  // vacant active sites
inline constexpr int kImpurityToFreed = 58;   // sites freed by transfer
inline constexpr int kImpurityFromInitiated = 59;  // desorption
inline constexpr int kImpurityFromPotential = 60;  // desorption
// Initiation (free radical), j the initiator or the monomer.
inline constexpr int kInitiatorDecomposition = 61;                   // j the initiator
constexpr int InitiatorWithMonomer(int i) { return 61 + i; }         // j the initiator
inline constexpr int kMonomerCombination = 68;                       // j the monomer
inline constexpr int kThermalInitiation = 69;                        // j the monomer
constexpr int TransferToInitiator(int i) { return 69 + i; }          // j the terminal unit
inline constexpr int kBackbiting = 73;                               // j the terminal unit
constexpr int TransferToPolymerSecond(int i) { return 73 + i; }      // handled as 37 + i
constexpr int TerminalDoubleBond(int i) { return 78 + i; }           // j the terminal unit
inline constexpr int kInitiatorWithSites = 84;                       // j the initiator
constexpr int InitiatorConversion(int m) { return 84 + m; }          // j the initiator made
inline constexpr int kMonomerConsumption = 88;                       // j the monomer
// Emulsion reactor, j = 1.
inline constexpr int kMicelleAbsorption = 95;
inline constexpr int kParticleAbsorption = 96;
inline constexpr int kParticleDesorption = 97;
// Coefficient r (1..3) of the terminal double-bond adjustment a + b·T:
// j = 1 for a, 2 for b; s = 1 and v = 1.
constexpr int DoubleBondCoefficient(int r) { return 101 + r; }
// Efficiency of initiator i: j = 1 "Effectivity", 2 "Exp Factor"; s = 1, v = 1.
constexpr int InitiatorEfficiency(int i) { return 104 + i; }

// What a family's second index counts.
enum class Second {
    kOne,         // always 1
    kMonomer,     // the monomer of the reaction
    kTerminal,    // the terminal unit of the growing chain (a monomer)
    kInitiator,   // the initiator of the reaction
    kCocatalyst,  // the cocatalyst of the reaction
    kImpurity,    // the impurity of the reaction
    kColumn,      // the coefficient column of the grid
};

// What the third index is.
enum class Third {
    kSite,   // the site type chosen on the grid's tab
    kPhase,  // the site, or the phase where the termination tab offers phases
    kOne,    // always 1
};

// Where the kinetic constants screen enters a family; after the rate-constant
// grids, the screen's grids of the energy balance and the effect models,
// which hold no family.
enum class Grid {
    kNone,  // no screen writes it
    kFormGrid,
    kInicEfGrid,
    kPropGrid,
    kDesorpGrid,
    kTransfGrid,
    kGridTPol,
    kTermGrid,
    kDesatGrid,
    kReativGrid,
    kImpGrid,
    kDesorGrid,
    kEBalGrid,
    kEGGrid,
    kEVGrid,
    kVLGrid,
};

struct Family {
    int first;  // code of species 1 (or the code itself)
    int count;  // codes in the family
    std::string_view meaning;
    Grid grid;
    std::string_view row;  // where on the grid; "" when no screen writes it
    Second second;
    Third third;
};

// Every family of codes, in code order. Codes in no family mean nothing.
inline constexpr std::array kFamilies = {
    Family{kSiteFormation, 1, "formation of active sites", Grid::kFormGrid, "coordination row 1", Second::kOne, Third::kSite},
    Family{kSiteInitiation, 1, "initiation of active sites with monomer j", Grid::kFormGrid, "coordination rows 1 + i", Second::kMonomer, Third::kSite},
    Family{Propagation(1), 5, "propagation of monomer i on a chain with terminal j", Grid::kPropGrid, "1 + i", Second::kTerminal, Third::kSite},
    Family{TransferToMonomer(1), 5, "chain transfer to monomer i", Grid::kTransfGrid, "group 1", Second::kTerminal, Third::kSite},
    Family{TransferToSolvent(1), 3, "chain transfer to solvent i", Grid::kTransfGrid, "group 3", Second::kTerminal, Third::kSite},
    Family{TransferToAgent(1), 3, "chain transfer to chain-transfer agent i", Grid::kTransfGrid, "group 2", Second::kTerminal, Third::kSite},
    Family{TransferToCocatalyst(1), 3, "chain transfer to cocatalyst i", Grid::kTransfGrid, "group 4, coordination", Second::kTerminal, Third::kSite},
    Family{kSpontaneousTransfer, 1, "spontaneous transfer", Grid::kTransfGrid, "\"Spontaneous\"", Second::kTerminal, Third::kSite},
    Family{kBetaScission, 1, "beta scission", Grid::kTransfGrid, "\"Beta Scission\"", Second::kTerminal, Third::kSite},
    Family{kInternalTransfer, 1, "internal transfer", Grid::kTransfGrid, "\"Internal Transfer\"", Second::kTerminal, Third::kSite},
    Family{Disproportionation(1), 5, "termination by disproportionation, terminal i with terminal j", Grid::kTermGrid, "1 + i", Second::kTerminal, Third::kPhase},
    Family{Combination(1), 5, "termination by combination, terminal i with terminal j", Grid::kTermGrid, "1 + NMON + i", Second::kTerminal, Third::kPhase},
    Family{TransferToPolymer(1), 5, "chain transfer to polymer at monomer-i units", Grid::kTransfGrid, "group 5", Second::kTerminal, Third::kSite},
    Family{Deactivation(1), 5, "deactivation of a site whose chain has terminal i", Grid::kDesatGrid, "i", Second::kOne, Third::kSite},
    Family{kDeactivationFreed, 1, "deactivation of sites freed by transfer", Grid::kDesatGrid, "NMON + 1", Second::kOne, Third::kSite},
    Family{kDeactivationVacant, 1, "deactivation of vacant active sites", Grid::kDesatGrid, "NMON + 2", Second::kOne, Third::kSite},
    Family{kReactivationByMonomer, 1, "reactivation with monomer j", Grid::kReativGrid, "j", Second::kMonomer, Third::kSite},
    Family{kReactivationByCocatalyst, 1, "reactivation with cocatalyst j", Grid::kReativGrid, "NMON + j", Second::kCocatalyst, Third::kSite},
    Family{ImpurityToPolymer(1), 5, "absorption of impurity j to polymer with terminal i", Grid::kImpGrid, "1 + i", Second::kImpurity, Third::kSite},
    Family{kImpurityToVacant, 1, "absorption of impurity j to vacant active sites", Grid::kImpGrid, "NMON + 2", Second::kImpurity, Third::kSite},
    Family{kImpurityToFreed, 1, "absorption of impurity j to sites freed by transfer", Grid::kImpGrid, "NMON + 3", Second::kImpurity, Third::kSite},
    Family{kImpurityFromInitiated, 1, "desorption of impurity j from an initiated site", Grid::kDesorGrid, "2", Second::kImpurity, Third::kSite},
    Family{kImpurityFromPotential, 1, "desorption of impurity j from a potential site", Grid::kDesorGrid, "3", Second::kImpurity, Third::kSite},
    Family{kInitiatorDecomposition, 1, "decomposition of initiator j", Grid::kFormGrid, "j", Second::kInitiator, Third::kSite},
    Family{InitiatorWithMonomer(1), 5, "reaction of initiator j with monomer i", Grid::kFormGrid, "NINIC + (j - 1) NMON + i", Second::kInitiator, Third::kSite},
    Family{kMonomerCombination, 1, "combination of monomer j", Grid::kFormGrid, "NINIC (1 + NMON) + j; coordination 1 + NMON + j", Second::kMonomer, Third::kSite},
    Family{kThermalInitiation, 1, "thermal decomposition of monomer j", Grid::kFormGrid, "NINIC (1 + NMON) + NMON + j; coordination 1 + 2 NMON + j", Second::kMonomer, Third::kSite},
    Family{TransferToInitiator(1), 3, "chain transfer to initiator i", Grid::kTransfGrid, "group 4, free radical", Second::kTerminal, Third::kSite},
    Family{kBackbiting, 1, "backbiting", Grid::kTransfGrid, "\"BackBitting\"", Second::kTerminal, Third::kSite},
    Family{TransferToPolymerSecond(1), 5, "chain transfer to polymer at monomer-i units, second family", Grid::kNone, "", Second::kTerminal, Third::kSite},
    Family{TerminalDoubleBond(1), 5, "reaction with a terminal double bond at monomer-i units", Grid::kTransfGrid, "group 6", Second::kTerminal, Third::kSite},
    Family{kInitiatorWithSites, 1, "reaction of initiator j with vacant sites", Grid::kNone, "", Second::kInitiator, Third::kSite},
    Family{InitiatorConversion(1), 3, "conversion of initiator m into initiator j at vacant sites", Grid::kNone, "", Second::kInitiator, Third::kSite},
    Family{kMonomerConsumption, 1, "first-order consumption of monomer j", Grid::kNone, "", Second::kMonomer, Third::kSite},
    Family{kMicelleAbsorption, 1, "absorption of radicals by the micelles", Grid::kDesorpGrid, "1", Second::kOne, Third::kSite},
    Family{kParticleAbsorption, 1, "absorption of radicals by the particles", Grid::kDesorpGrid, "2", Second::kOne, Third::kSite},
    Family{kParticleDesorption, 1, "desorption of radicals from the particles", Grid::kDesorpGrid, "3", Second::kOne, Third::kSite},
    Family{DoubleBondCoefficient(1), 3, "coefficient r of the terminal double-bond adjustment a + b T", Grid::kGridTPol, "1 + r", Second::kColumn, Third::kSite},
    Family{InitiatorEfficiency(1), 3, "efficiency of initiator i", Grid::kInicEfGrid, "i", Second::kColumn, Third::kOne},
};

// The family holding a code, or null for a code that means nothing.
constexpr const Family* FamilyOf(int code)
{
    for (const Family& f : kFamilies)
        if (code >= f.first && code < f.first + f.count) return &f;
    return nullptr;
}

}  // namespace quarvel::reaction
