// Columns of the temperature programme TempProg (cycle, item) and of the
// engine's TEMPP: rows 1 to 10 hold the cycles, row 11 holds the number of
// cycles in its first column. Files store the programme by position; the
// engine and the case checks write these names.
#pragma once

namespace quarvel::cycle {

inline constexpr int kStart = 1;               // the cycle applies from this time (or position) ...
inline constexpr int kEnd = 2;                 // ... up to (not including) this one
inline constexpr int kInitialTemperature = 3;  // K
inline constexpr int kFinalTemperature = 4;    // K
inline constexpr int kRamp = 5;                // K per time unit, where the programme holds the temperature
inline constexpr int kColumns = 5;

// The cell holding the number of cycles.
inline constexpr int kCountRow = 11;
inline constexpr int kCountColumn = 1;

}  // namespace quarvel::cycle
