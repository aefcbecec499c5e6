#include "user_numbers.h"

#include <QLocale>
#include <cmath>

namespace quarvel {

std::optional<double> ParseUserNumber(const QString& text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString ShowUserNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString text = locale.toString(value, 'g', 15);
    if (!std::isfinite(value) || ParseUserNumber(text)) return text;
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace quarvel
