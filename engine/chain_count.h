// Live chains come whole: a concentration of chains that amounts to fewer
// than one chain in the reactor is none. The quasi-steady live moments obey
// this wherever they are solved, so that a polymerization that dies out
// (its initiator used up) ends with no live chains instead of ever fewer,
// ever longer ones whose higher moments overflow.
#pragma once

namespace ostrelle {

inline constexpr double kAvogadro = 6.02214076e23;  // chains per mol

// Concentration [mol/L] of one chain in `volume` [L].
inline double OneChain(double volume) { return 1.0 / (kAvogadro * volume); }

// True when `concentration` [mol/L] in `volume` [L] is fewer than one chain.
inline bool FewerThanOneChain(double concentration, double volume)
{
    return concentration * volume * kAvogadro < 1.0;
}

}  // namespace ostrelle
