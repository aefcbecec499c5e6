// Form names of the program's screens, as ShellContext::screens knows them.
#pragma once

namespace quarvel::screen {

inline constexpr const char* kReactorType = "MwdReac";
inline constexpr const char* kProcessOptions = "MwdPlmz";
inline constexpr const char* kCaseMenu = "VarForm";
inline constexpr const char* kAbout = "MwdAbout";
inline constexpr const char* kCalculation = "MwdCalc";
inline constexpr const char* kParameters = "MwdParam";
inline constexpr const char* kSpeciesBatch = "MwdCompBat";
inline constexpr const char* kSpecies = "MwdComp";
inline constexpr const char* kKinetics = "MwdConst";
inline constexpr const char* kResults = "MwdResult";
inline constexpr const char* kTableDefinition = "MwdTab";
inline constexpr const char* kTable = "MwdTable";
inline constexpr const char* kChartDefinition = "MwdChart";
inline constexpr const char* kChartViewer = "MwdGraf";
inline constexpr const char* kComponentPicker = "MwdDB";

}  // namespace quarvel::screen
