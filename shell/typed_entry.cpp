#include "typed_entry.h"

namespace quarvel {

std::optional<CaseModel> CollectTypedCase(CaseModel& model, TypedEntry& screen)
{
    const auto stage = model.ETAPA;
    if (!screen.CollectTyped()) return std::nullopt;
    std::optional<CaseModel> typed(model);
    typed->ETAPA = stage;
    return typed;
}

}  // namespace quarvel
