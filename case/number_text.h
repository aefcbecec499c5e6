// Numbers as text, independent of the user's locale: "." is the decimal
// point, an exponent is introduced by "E" or "e". Used for the engine's output
// files and for text stored in number fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarvel {

// A decimal number exactly as written: digits x 10^exponent, the digits
// without leading zeros (empty for zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads one number: optional blanks, optional sign, digits with an optional
// decimal point (at least one digit), an optional exponent, optional blanks.
// False when the text is anything else.
bool ParseDecimal(std::string_view text, DecimalNumber& out);

// The double nearest to the decimal; nullopt when it lies outside the range
// of doubles.
std::optional<double> ToDouble(const DecimalNumber& number);

// ParseDecimal and ToDouble together.
std::optional<double> ParseNumber(std::string_view text);

// Shortest text that reads back to the same double, for messages.
std::string ShowNumber(double v);

}  // namespace quarvel
