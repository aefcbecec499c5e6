// The page position of a printed chart by orientation and paper size.
#include <gtest/gtest.h>

#include "print_origin.h"

using namespace quarvel;

TEST(PrintOrigin, ByOrientationAndPaper)
{
    const struct {
        bool portrait;
        int paper;
        TwipsPoint at;
    } cases[] = {
        {true, kPaperLetter, {1710, 4835}},   {true, kPaperLetterSmall, {1710, 4835}},
        {true, kPaperLegal, {1710, 6200}},    {true, kPaperExecutive, {1610, 4500}},
        {true, 9, {1755, 5260}},              {true, 0, {1755, 5260}},
        {false, kPaperLetter, {3755, 2550}},  {false, kPaperLetterSmall, {3755, 2550}},
        {false, kPaperLegal, {5355, 2550}},   {false, kPaperExecutive, {3550, 2400}},
        {false, 9, {4220, 2710}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintOrigin(c.portrait, c.paper), c.at) << c.portrait << " paper " << c.paper;
}
