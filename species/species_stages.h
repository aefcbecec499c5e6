// The stages of the species screen's Return in each profile's order, each
// with its message. A stage the screen has no reader for yet, or whose
// condition does not hold, becomes the current stage and reads nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "entry_stages.h"

namespace quarvel {

enum class SpeciesProfile { Batch, General };

// Stage numbers: 1 initial conditions, 2 component properties and reactor,
// 3 polymer properties and temperature programme, 4 catalyst,
// 5 prepolymerization reactor, 6 emulsion.
std::vector<int> StageOrder(SpeciesProfile profile);
QString StageMessage(int stage);

// The stages of the profile, in order, with the readers given by number.
std::vector<EntryStageDef> SpeciesStages(SpeciesProfile profile, const std::map<int, std::function<bool()>>& readers);

}  // namespace quarvel
