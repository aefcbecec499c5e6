// The gas constant in each of the case's energy units, as the species screen
// stores it into every run's OpCond(r, 3); the component database's
// energies in cal/mol convert to J/mol by their ratio.
#pragma once

namespace quarvel {

inline constexpr double kGasConstantJoules = 8.314;    // J/(mol·K)
inline constexpr double kGasConstantCalories = 1.987;  // cal/(mol·K)

}  // namespace quarvel
