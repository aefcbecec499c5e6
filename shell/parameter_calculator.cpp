#include "parameter_calculator.h"

#include <QLocale>
#include <cmath>

#include "number_masks.h"
#include "user_numbers.h"

namespace quarvel {
namespace {

struct Calculation {
    const char* result;
    std::initializer_list<const char*> inputs;
};

const Calculation kCalculations[kParameterCalculations] = {
    {"Diffusivity [m2/s]",
     {"Temperature [K]", "Pressure [atm]", "Molecular Weight [g/mol]", "Critical Volume [L/mol]",
      "Ea/k (Lennard-Jones Coef.) [K]"}},
    {"Terminal Velocity [m/s]",
     {"Particle Diameter [um]", "Particle Density [kg/m3]", "Fluid Density [kg/m3]", "Fluid Viscosity [cP]"}},
    {"Segregation Index",
     {"Larger Particle Diameter [um]", "Smaller Particle Diameter [um]", "Particle Density [kg/m3]",
      "Fluid Density [kg/m3]", "Fluid Viscosity [cP]", "Gas Velocity [m/s]", "Minimum Fluidizing Velocity [m/s]"}},
    {"Porosity at Minimum Fludization",
     {"Particle Diameter [um]", "Particle Density [kg/m3]", "Fluid Density [kg/m3]", "Fluid Viscosity [cP]",
      "Sphericity"}},
    {"Minimum Fluidizing Velocity [m/s]",
     {"Particle Diameter [um]", "Particle Density [kg/m3]", "Fluid Density [kg/m3]", "Fluid Viscosity [cP]",
      "Porosity at Minimum Fluidization", "Sphericity"}},
    {"Pressure Drop in the Bed [Pa]", {"Particle Density [kg/m3]", "Porosity", "Bed Height [m]"}},
};

// Three decimals and an exponent with its sign and no leading zeros.
QString ExponentForm(double value)
{
    if (!std::isfinite(value)) return QLocale().toString(value);
    const QString s = QLocale().toString(value, 'e', 3);  // d.dddE[+-]XX
    const qsizetype e = s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0) return s;
    const QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    const QChar sign = exponent.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
    if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-'))) exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

}  // namespace

void DefStrPar(ParameterNames& names)
{
    for (int c = 0; c < kParameterCalculations; ++c) {
        names(10 * c) = QString::fromLatin1(kCalculations[c].result);
        int i = 1;
        for (const char* input : kCalculations[c].inputs) names(10 * c + i++) = QString::fromLatin1(input);
    }
}

int ParameterRows(int calculation)
{
    return static_cast<int>(kCalculations[calculation].inputs.size());
}

QString ParameterResultText(int calculation, double value)
{
    if (calculation == 0) return ExponentForm(value);
    if (!std::isfinite(value)) return QLocale().toString(value);
    return ShowUserNumber(ApplyMask(value, ParseMask("#.000")));
}

}  // namespace quarvel
