// The engine's numbered error codes and their fixed English messages.
#pragma once

#include <string_view>

#include "engine_files.h"

namespace ostrelle {

// Message of a code, or an empty view for a code without one.
std::string_view ErrorMessage(int code);

// Writes the code's message line (a space, then the text) to the log, if the
// code has one, and closes the log. Never fails.
void WriteErrorMessage(EngineFiles& files, int code);

// Writes an engine-own failure line (integrator, output interval, output
// files) in the same form and closes the log.
void WriteFailureLine(EngineFiles& files, std::string_view text);

}  // namespace ostrelle
