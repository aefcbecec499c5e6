#include "number_masks.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace quarvel {

NumberMask ParseMask(std::string_view mask)
{
    NumberMask m;
    const auto e = mask.find_first_of("Ee");
    const auto point = mask.find('.');
    if (e != std::string_view::npos) {
        m.kind = NumberMask::Kind::Scientific;
        for (char c : mask.substr(0, e))
            if (c == '0' || c == '#') ++m.digits;
    } else {
        m.kind = NumberMask::Kind::Fixed;
        if (point != std::string_view::npos)
            for (char c : mask.substr(point + 1))
                if (c == '0') ++m.digits;
    }
    if (m.kind == NumberMask::Kind::Scientific && m.digits == 0)
        throw std::invalid_argument("number mask without digits");
    return m;
}

double ApplyMask(const DecimalNumber& number, NumberMask mask)
{
    const int len = static_cast<int>(number.digits.size());
    if (len == 0) return 0.0;

    // Digits to drop from the right.
    const int drop = mask.kind == NumberMask::Kind::Fixed ? -mask.digits - number.exponent
                                                          : len - mask.digits;
    DecimalNumber rounded;
    rounded.negative = number.negative;
    if (drop <= 0) {
        rounded = number;
    } else if (drop > len) {
        return 0.0;
    } else {
        rounded.digits.assign(number.digits, 0, static_cast<std::size_t>(len - drop));
        rounded.exponent = number.exponent + drop;
        if (number.digits[static_cast<std::size_t>(len - drop)] >= '5') {
            // Round the magnitude up: a half goes away from zero.
            int i = static_cast<int>(rounded.digits.size()) - 1;
            while (i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9')
                rounded.digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) ++rounded.digits[static_cast<std::size_t>(i)];
            else rounded.digits.insert(rounded.digits.begin(), '1');
        }
        const auto first = rounded.digits.find_first_not_of('0');
        if (first == std::string::npos) return 0.0;
        rounded.digits.erase(0, first);
    }
    auto v = ToDouble(rounded);
    if (!v) v = ToDouble(number);  // rounding up past the largest double
    return v && *v != 0.0 ? *v : 0.0;
}

double ApplyMask(double value, NumberMask mask)
{
    DecimalNumber number;
    if (!std::isfinite(value) || !ParseDecimal(ShowNumber(value), number)) return value;
    return ApplyMask(number, mask);
}

}  // namespace quarvel
