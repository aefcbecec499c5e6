#include "species_stages.h"

#include <stdexcept>
#include <string>

#include "messages.h"

namespace quarvel {

std::vector<int> StageOrder(SpeciesProfile profile)
{
    if (profile == SpeciesProfile::Batch) return {1, 4, 2, 3};
    return {1, 4, 6, 2, 5, 3};
}

QString StageMessage(int stage)
{
    switch (stage) {
    case 1: return QString::fromLatin1(msg::kStageInitialCondition);
    case 2: return QString::fromLatin1(msg::kStageComponentsProperties);
    case 3: return QString::fromLatin1(msg::kStagePolymerProperties);
    case 4: return QString::fromLatin1(msg::kStageCatalystProperties);
    case 5: return QString::fromLatin1(msg::kStagePrePolymerization);
    case 6: return QString::fromLatin1(msg::kStageEmulsionProperties);
    default: return QString();
    }
}

std::vector<QString> StageMessages(int stage) { return {QString::fromLatin1(msg::kNonNumerical), StageMessage(stage)}; }

EntryStageDef SpeciesStage(int number, StageReader read) { return {number, StageMessages(number), std::move(read)}; }

std::vector<EntryStageDef> SpeciesStages(SpeciesProfile profile, const std::map<int, StageReader>& readers)
{
    std::vector<EntryStageDef> stages;
    for (int number : StageOrder(profile)) {
        const auto it = readers.find(number);
        if (it == readers.end() || !it->second)
            throw std::invalid_argument("species stage " + std::to_string(number) + " has no reader");
        stages.push_back(SpeciesStage(number, it->second));
    }
    return stages;
}

}  // namespace quarvel
