// The staged collection of an entry screen's Return: each stage reads one
// kind of data into the case model; the first value that is not a number ends
// the collection with the two messages (the fixed one, then the stage's own),
// DataError = 1 and nothing more read. Adding a stage is adding an entry.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "case_model.h"

namespace quarvel {

struct EntryStageDef {
    int number = 0;   // becomes EntryStage while the stage runs
    QString message;  // second message of a failure in this stage
    // Reads the stage; false when a value was not a number (the failing cell
    // is then current). A stage whose condition does not hold reads nothing.
    // A reader that has shown a message of its own instead sets DataError = 1
    // before it returns false; the two messages are then not shown.
    std::function<bool()> collect;
};

// Runs the stages in order. True when all of them read their values.
bool RunEntryStages(CaseModel& m, const std::vector<EntryStageDef>& stages,
                    const std::function<void(const QString&)>& message);

}  // namespace quarvel
