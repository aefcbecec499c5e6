#include "entry_stages.h"

#include <stdexcept>

namespace quarvel {

bool RunEntryStages(CaseModel& m, const std::vector<EntryStageDef>& stages,
                    const std::function<void(const QString&)>& message)
{
    for (const EntryStageDef& s : stages)
        if (!s.read) throw std::invalid_argument("entry stage " + std::to_string(s.number) + " has no reader");
    for (const EntryStageDef& s : stages) {
        if (s.number != 0) m.EntryStage = static_cast<std::int16_t>(s.number);
        const StageResult result = s.read();
        if (result == StageResult::Read) continue;
        m.DataError = 1;
        if (result == StageResult::NotANumber)
            for (const QString& text : s.messages) message(text);
        return false;
    }
    return true;
}

}  // namespace quarvel
