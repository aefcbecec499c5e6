#include "entry_stages.h"

#include "messages.h"

namespace quarvel {

bool RunEntryStages(CaseModel& m, const std::vector<EntryStageDef>& stages,
                    const std::function<void(const QString&)>& message)
{
    for (const EntryStageDef& s : stages) {
        m.EntryStage = static_cast<std::int16_t>(s.number);
        if (!s.collect()) {
            const bool reported = m.DataError == 1;
            m.DataError = 1;
            if (!reported) {
                message(QString::fromLatin1(msg::kNonNumerical));
                message(s.message);
            }
            return false;
        }
    }
    return true;
}

}  // namespace quarvel
