#include "user_numbers.h"

#include <QLocale>

namespace quarvel {

std::optional<double> ParseUserNumber(const QString& text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

QString ShowUserNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

}  // namespace quarvel
