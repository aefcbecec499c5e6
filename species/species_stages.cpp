#include "species_stages.h"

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

std::vector<EntryStageDef> SpeciesStages(SpeciesProfile profile, const std::map<int, std::function<bool()>>& readers)
{
    std::vector<EntryStageDef> stages;
    for (int number : StageOrder(profile)) {
        const auto it = readers.find(number);
        std::function<bool()> read = it != readers.end() ? it->second : [] { return true; };
        stages.push_back({number, StageMessage(number), std::move(read)});
    }
    return stages;
}

}  // namespace quarvel
