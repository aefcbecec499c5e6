// Numbers as the user types and reads them: the user's regional format,
// group separators refused.
#pragma once

#include <QString>
#include <optional>

namespace quarvel {

std::optional<double> ParseUserNumber(const QString& text);
// The general form with up to 15 significant digits.
QString ShowUserNumber(double value);

}  // namespace quarvel
