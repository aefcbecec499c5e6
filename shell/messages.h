// The system's own message texts, shown exactly as they stand.
#pragma once

namespace quarvel::msg {

inline constexpr const char* kUnderDevelopment = "Under Development";
inline constexpr const char* kNoFileSelected = "No File was Selected";
inline constexpr const char* kFileNotFound = "File not Found";
// A results file that is not sound; followed by what failed.
inline constexpr const char* kResultsNotRead = "Results file could not be read: ";
// Stored runs whose tables do not match the file's header; followed by one
// line per run with the reason.
inline constexpr const char* kRunsLeftOut = "These runs of the results file are left out:";
inline constexpr const char* kNoDistribution = "The molecular weight distribution cannot be computed for this run.";
inline constexpr const char* kSelectRun = "Please Select a Run Number";
inline constexpr const char* kPrinterError = "Printer Error";
inline constexpr const char* kTimeNotDefined = "Polymerization Time not Defined";
inline constexpr const char* kComponentDatabaseNotFound = "Component Database not Found";

// A grid or text box holding a value that is not a number; followed by the
// message of the stage being collected.
inline constexpr const char* kNonNumerical = "Non-Numerical Character Detected - Please Check all Data Fields";
inline constexpr const char* kStageInitialCondition = "Data Error - Initial Condition";
inline constexpr const char* kStageComponentsProperties = "Data Error - Components Properties";
inline constexpr const char* kStagePolymerProperties = "Data Error - Polymer Properties";
inline constexpr const char* kStageCatalystProperties = "Data Error - Catalyst Properties";
inline constexpr const char* kStagePrePolymerization = "Data Error - PrePolymerization Reactor";
inline constexpr const char* kStageEmulsionProperties = "Data Error - Emulsion Properties";

// The kinetic constants screen's one message for a value that is not a number.
inline constexpr const char* kKineticsNonNumerical = "There is a Non-Numerical Value in the Input Grids";

// The programme grids' own conversion message: this line, a line break, then
// the programme's name.
inline constexpr const char* kProgrammeError = "Error Detected - Please Check Data Fields";
inline constexpr const char* kReactorProgramming = "Reactor Programing";
inline constexpr const char* kTemperatureProgramming = "Temperature Programing";

}  // namespace quarvel::msg
