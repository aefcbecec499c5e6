// Rounding through number masks: a value is shown as text through its mask
// and the number that text shows is what is kept. (Results files of earlier
// versions hold their values rounded so; the import now stores them whole.)
//   "#.0000", "#.00000", "#.00", "#.000"  fixed: 4, 5, 2, 3 decimal places
//   "0.000E+00", "#.000E+00"              scientific: 4 significant digits
// Rounding works on the decimal digits of the value as written and takes an
// exact half away from zero, as the masks' formatter does: 0.125 through
// "#.00" shows .13, -2.5 through "#." would show -3.
#pragma once

#include <string_view>

#include "number_text.h"

namespace quarvel {

struct NumberMask {
    enum class Kind { Fixed, Scientific };
    Kind kind = Kind::Fixed;
    int digits = 0;  // decimal places (Fixed) or significant digits (Scientific)
};

// Reads a mask of the forms above; decimal places are the "0"s after the
// point, significant digits the digit positions before the "E".
NumberMask ParseMask(std::string_view mask);

// The number the masked text of `number` shows. Never -0.
double ApplyMask(const DecimalNumber& number, NumberMask mask);

// The same for a double, taken as its shortest decimal text.
double ApplyMask(double value, NumberMask mask);

}  // namespace quarvel
