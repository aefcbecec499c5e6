#include "entry_stages.h"

#include "messages.h"

namespace quarvel {

bool RunEntryStages(CaseModel& m, const std::vector<EntryStageDef>& stages,
                    const std::function<void(const QString&)>& message)
{
    for (const EntryStageDef& s : stages) {
        m.EntryStage = static_cast<std::int16_t>(s.number);
        if (!s.collect()) {
            m.DataError = 1;
            message(QString::fromLatin1(msg::kNonNumerical));
            message(s.message);
            return false;
        }
    }
    return true;
}

}  // namespace quarvel
