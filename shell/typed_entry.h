// An entry screen whose Return writes what it shows into the case model.
// Before the program ends with such a screen open (its window closed, the
// desktop session ending), what the screen shows is taken as its Return
// takes it, so the question about unsaved changes sees it and Save writes it.
#pragma once

#include <optional>

#include "case_model.h"

namespace quarvel {

class TypedEntry {
public:
    virtual ~TypedEntry() = default;
    // What the screen shows into the case model with Return's checks, its
    // stage and its steps of the case menu, the screen staying open; false
    // after a refusal, shown as Return shows it (its message, its cell).
    virtual bool CollectTyped() = 0;

protected:
    TypedEntry() = default;
    TypedEntry(const TypedEntry&) = default;
    TypedEntry& operator=(const TypedEntry&) = default;
};

// What `screen` shows collected into `model`; the case as the user typed it,
// which is the collected case at the stage it had before (accepting alone
// raises the stage, which is no change the user made), or nothing after a
// refusal.
std::optional<CaseModel> CollectTypedCase(CaseModel& model, TypedEntry& screen);

}  // namespace quarvel
