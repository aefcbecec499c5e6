// Captions, input counts and result formats of the parameter calculator.
#include "parameter_calculator.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

namespace quarvel {
namespace {

TEST(ParameterCalculator, CaptionsAndInputs)
{
    auto names = std::make_unique<ParameterNames>();
    DefStrPar(*names);
    const int rows[] = {5, 4, 7, 5, 6, 3};
    for (int c = 0; c < kParameterCalculations; ++c) {
        EXPECT_EQ(ParameterRows(c), rows[c]);
        EXPECT_FALSE((*names)(10 * c + rows[c]).isEmpty()) << c;
        EXPECT_TRUE((*names)(10 * c + rows[c] + 1).isEmpty()) << c;
    }
    EXPECT_EQ((*names)(0), "Diffusivity [m2/s]");
    EXPECT_EQ((*names)(5), "Ea/k (Lennard-Jones Coef.) [K]");
    EXPECT_EQ((*names)(27), "Minimum Fluidizing Velocity [m/s]");
    // Two different texts, as the screen shows them.
    EXPECT_EQ((*names)(30), "Porosity at Minimum Fludization");
    EXPECT_EQ((*names)(45), "Porosity at Minimum Fluidization");
    EXPECT_EQ((*names)(53), "Bed Height [m]");
}

TEST(ParameterCalculator, ResultFormats)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        int calc;
        double value;
        const char* text;
    } cases[] = {
        {0, 0.00001234, "1.234E-5"}, {0, 2.5e-11, "2.500E-11"}, {0, 123456.0, "1.235E+5"}, {0, 3.0, "3.000E+0"},
        {1, 2.5, "2.5"},           {1, 12.34567, "12.346"},   {2, 0.5, "0.5"},          {3, 0.4004, "0.4"},
        {5, 0.0005, "0.001"},      {5, 1e-4, "0"},            {4, -1.23456, "-1.235"},
    };
    for (const Case& k : cases) EXPECT_EQ(ParameterResultText(k.calc, k.value).toStdString(), k.text) << k.value;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ParameterResultText(1, 2.5), "2,5");
    EXPECT_EQ(ParameterResultText(0, 0.00001234), "1,234E-5");
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace quarvel
