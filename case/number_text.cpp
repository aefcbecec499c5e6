#include "number_text.h"

#include <charconv>
#include <cmath>

namespace quarvel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseDecimal(std::string_view text, DecimalNumber& out)
{
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;

    out.negative = false;
    out.digits.clear();
    out.exponent = 0;
    if (i < end && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';

    int digitsSeen = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digitsSeen;
            if (point) ++fractionDigits;
            // Leading zeros carry no digit; after the point they still count
            // as fraction digits and so shift the exponent.
            if (c != '0' || !out.digits.empty()) out.digits += c;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digitsSeen == 0) return false;

    long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negExp = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        if (i == end || !IsDigit(text[i])) return false;
        for (; i < end && IsDigit(text[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        if (negExp) exponent = -exponent;
    }
    if (i != end) return false;

    out.exponent = static_cast<int>(exponent - fractionDigits);
    if (out.digits.empty()) {
        out.exponent = 0;
        out.negative = false;
    }
    return true;
}

std::optional<double> ToDouble(const DecimalNumber& number)
{
    if (number.digits.empty()) return 0.0;
    std::string text;
    text.reserve(number.digits.size() + 16);
    if (number.negative) text += '-';
    text += number.digits;
    text += 'e';
    text += std::to_string(number.exponent);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range &&
        number.exponent + static_cast<int>(number.digits.size()) < 0)
        return 0.0;  // below the smallest double: zero
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view text)
{
    DecimalNumber number;
    if (!ParseDecimal(text, number)) return std::nullopt;
    return ToDouble(number);
}

std::string ShowNumber(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace quarvel
