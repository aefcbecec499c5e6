// One output record: completes the property evaluation on the record's state
// and writes one record to each of the six engine output files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine_files.h"
#include "engine_model.h"

namespace ostrelle {

using TimePointRecord = std::array<std::vector<double>, kDataFiles>;

// Computes the record of time T (updating the model's record-time items).
TimePointRecord BuildTimePoint(EngineModel& m, double t, StateVector y);

// Builds and writes the record. Returns false, with a log-ready reason, when a
// value is not finite (nothing of the record is written) or a write fails.
bool WriteTimePoint(EngineModel& m, double t, StateVector y, EngineFiles& files,
                    std::string& reason);

}  // namespace ostrelle
