// The stages of the species screen's Return in each profile's order, each
// with its messages. A stage whose condition does not hold becomes the
// current stage and reads nothing; every stage of the order needs a reader.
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

// The two messages of a value of the stage that is not a number: the fixed
// one, then the stage's.
std::vector<QString> StageMessages(int stage);

using StageReader = std::function<StageResult()>;

// Stage `number` with its messages.
EntryStageDef SpeciesStage(int number, StageReader read);

// The stages of the profile, in order, with the readers given by number. A
// stage of the order without a reader is a wiring fault: std::invalid_argument.
std::vector<EntryStageDef> SpeciesStages(SpeciesProfile profile, const std::map<int, StageReader>& readers);

}  // namespace quarvel
