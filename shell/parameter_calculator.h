// The six auxiliary calculations of the parameter calculator: their captions,
// their inputs and how their results are shown. The numbers come from the
// entry CALCAUX of the outside library Brissel.
#pragma once

#include <QString>
#include <cstdint>

#include "checked_array.h"

namespace quarvel {

inline constexpr int kParameterCalculations = 6;

// ParName: element 10c the result caption of calculation c, 10c+1 .. 10c+n
// its input captions.
using ParameterNames = CheckedArray<QString, Dim<0, 200>>;
void DefStrPar(ParameterNames& names);

// Inputs of calculation c (0..5).
int ParameterRows(int calculation);

// The result as the result grid shows it: calculation 0 in the exponent form
// of the mask "#.000E+##", the others rounded through "#.000" and shown as
// the shortest text of that number.
QString ParameterResultText(int calculation, double value);

// CALCAUX(status, calculation, result, inputs).
using CalcauxFn = void (*)(double* status, std::int16_t* calculation, double* result, double* inputs);

}  // namespace quarvel
