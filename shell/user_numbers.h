// Numbers as the user types and reads them: the user's regional format,
// group separators refused, and only finite numbers.
#pragma once

#include <QString>
#include <optional>

namespace quarvel {

// A finite number, or nothing: empty text, letters, "nan", "inf" and a
// number beyond the range of a double all fail.
std::optional<double> ParseUserNumber(const QString& text);
// The general form with up to 15 significant digits; where that text would
// not read back (a value within 5e-15 of the largest double rounds up past
// it), the shortest text that reads back as the same value.
QString ShowUserNumber(double value);

}  // namespace quarvel
