// One calculation: every run of the case through the engine of its reactor
// type, each run whose status comes back 0 imported into the results file.
// Runs 1 always, then 2..50 while the next run's first-slot amount is not 0
// (type 6: run 1 only).
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "case_model.h"
#include "engine_entries.h"
#include "outcome.h"

namespace quarvel {

struct CalculationReport {
    std::vector<int> imported;     // runs now in the results file
    std::vector<int> notImported;  // runs whose status was not 0, or that failed
    int failedRun = 0;             // the run that ended the calculation, 0 if none
    QString failure;               // why it ended (library, entry or import)
};

struct CalculationHooks {
    std::function<Outcome(int run)> import;
    std::function<void(const QString& caption)> caption;
    std::function<void(const QString& text)> message;
};

CalculationReport RunCalculation(CaseModel& m, EngineEntries& entries, const CalculationHooks& hooks);

// The run loop's progress captions.
QString RunCaption(int run);

// The engine's log "MWD.LOG" in a folder, noted before the runs; after them
// it tells whether they wrote it (a log left by an earlier calculation does
// not count).
class EngineLog {
public:
    explicit EngineLog(const QString& folder);
    bool Written() const;
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    bool existed_ = false;
    qint64 size_ = 0;
    QDateTime modified_;
};

// What the user is told after the runs when a run was not imported; empty
// when every run was. `logFolder` holds the engine's log written by the
// runs; empty when they wrote none, and the text then points to no log.
QString SummaryOf(const CalculationReport& report, const QString& logFolder);

}  // namespace quarvel
