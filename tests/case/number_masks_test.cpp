#include <gtest/gtest.h>

#include <cmath>

#include "number_masks.h"
#include "number_text.h"

using namespace quarvel;

TEST(NumberText, ReadsTheEngineNumberForms)
{
    struct Row {
        const char* text;
        bool ok;
        double value;
    };
    const Row rows[] = {
        {"12.345678", true, 12.345678}, {"  -1.5E-03", true, -0.0015}, {"+2", true, 2},
        {".5", true, 0.5},              {"5.", true, 5},               {"1e3", true, 1000},
        {"0.000E+00", true, 0},         {"4.9E-324", true, 4.9e-324},  {"1E-400", true, 0},
        {"-0", true, 0},                {"1.5 ", true, 1.5},           {"", false, 0},
        {"  ", false, 0},               {"1,5", false, 0},             {"abc", false, 0},
        {"1.5.2", false, 0},            {"E5", false, 0},              {"1E", false, 0},
        {"1E+", false, 0},              {"- 1", false, 0},             {"nan", false, 0},
        {"inf", false, 0},              {"1E400", false, 0},           {"0x10", false, 0},
    };
    for (const auto& row : rows) {
        const auto v = ParseNumber(row.text);
        EXPECT_EQ(v.has_value(), row.ok) << '"' << row.text << '"';
        if (v && row.ok) {
            EXPECT_EQ(*v, row.value) << row.text;
        }
    }
}

TEST(NumberMasks, RoundLikeTheFormattedTextOfTheirMask)
{
    struct Row {
        const char* mask;
        const char* value;
        double stored;
    };
    const Row rows[] = {
        // The examples of the results file.
        {"#.0000", "12.345678", 12.3457},
        {"0.000E+00", "0.00012346", 1.235E-04},
        {"#.00", "987.654", 987.65},
        {"#.00000", "0.000004", 0},
        // An exact half goes away from zero, in either sign.
        {"#.00", "0.125", 0.13},
        {"#.00", "-0.125", -0.13},
        {"#.0000", "2.00005", 2.0001},
        {"#.000", "1.0005", 1.001},
        {"0.000E+00", "1.2345E-07", 1.235E-07},
        {"#.000E+00", "-2.5675E+10", -2.568E+10},
        // Just below a half stays down.
        {"#.00", "0.12499999", 0.12},
        // Carries through nines.
        {"#.0000", "9.99995", 10},
        {"0.000E+00", "9.9995E+03", 1.000E+04},
        // Values that lose every digit, and zero, are 0 (never -0).
        {"#.0000", "-0.00004", 0},
        {"#.0000", "0", 0},
        {"0.000E+00", "0.0", 0},
        // Large values keep their integer digits.
        {"#.00", "123456789012.345", 123456789012.35},
        {"#.0000", "1E+20", 1E+20},
        {"#.000E+00", "1.23456E+200", 1.235E+200},
        // Fewer digits than the mask: unchanged.
        {"#.0000", "0.5", 0.5},
        {"0.000E+00", "3", 3},
    };
    for (const auto& row : rows) {
        DecimalNumber n;
        ASSERT_TRUE(ParseDecimal(row.value, n)) << row.value;
        const double stored = ApplyMask(n, ParseMask(row.mask));
        EXPECT_EQ(stored, row.stored) << row.mask << " " << row.value;
        EXPECT_FALSE(std::signbit(stored) && stored == 0) << row.mask << " " << row.value;
    }
}

TEST(NumberMasks, ParsesTheMasks)
{
    EXPECT_EQ(ParseMask("#.0000").digits, 4);
    EXPECT_EQ(ParseMask("#.00000").digits, 5);
    EXPECT_EQ(ParseMask("#.00").digits, 2);
    EXPECT_EQ(ParseMask("0.000E+00").kind, NumberMask::Kind::Scientific);
    EXPECT_EQ(ParseMask("0.000E+00").digits, 4);
    EXPECT_EQ(ParseMask("#.000E+00").digits, 4);
    // A double takes its shortest text: 0.125 is exact, and still rounds up.
    EXPECT_EQ(ApplyMask(0.125, ParseMask("#.00")), 0.13);
    EXPECT_EQ(ApplyMask(1.005, ParseMask("#.00")), 1.01);
}
