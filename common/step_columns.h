// Columns of the step programme StepProg (step, column) and of the engine's
// STEPP: columns 1 to 20 hold the feed of each species slot (its inlet
// concentration), the columns below the rest of a step; row 11 holds the
// number of steps in its first column. Files store the programme by position;
// the engine and the screens write these names.
#pragma once

namespace quarvel::step {

inline constexpr int kCatalystFeed = 30;      // catalyst fed with the inflow
inline constexpr int kStart = 31;             // the step applies from this time ...
inline constexpr int kEnd = 32;               // ... up to (not including) this one
inline constexpr int kInflow = 33;            // L per time unit
inline constexpr int kOutflow = 34;           // L per time unit
inline constexpr int kInletTemperature = 35;  // K
inline constexpr int kColumns = 35;

// The cell holding the number of steps.
inline constexpr int kCountRow = 11;
inline constexpr int kCountColumn = 1;

}  // namespace quarvel::step
