// The staged collection of an entry screen's Return: each stage reads one
// kind of data into the case model and says what happened. The first stage
// that does not read ends the collection with DataError = 1 and nothing more
// read; the user sees the stage's own messages when a value was not a number,
// and none when the reader has already shown its own. Adding a stage is
// adding an entry.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "case_model.h"

namespace quarvel {

enum class StageResult {
    Read,        // every value read, or nothing to read
    NotANumber,  // a value was not read: the failing cell or box is current
    Reported,    // not read, and the reader has shown a message of its own
};

struct EntryStageDef {
    int number = 0;  // becomes EntryStage while the stage runs; 0 leaves EntryStage
    std::vector<QString> messages;  // shown in order after NotANumber
    // Reads the stage. A stage whose condition does not hold reads nothing.
    std::function<StageResult()> read;
};

// Runs the stages in order. True when all of them read their values. A stage
// without a reader is a wiring fault: std::invalid_argument before any stage
// runs.
bool RunEntryStages(CaseModel& m, const std::vector<EntryStageDef>& stages,
                    const std::function<void(const QString&)>& message);

}  // namespace quarvel
