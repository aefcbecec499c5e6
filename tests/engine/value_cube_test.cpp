// The kept cube is std::pow's, for every value in any order of asking.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "value_cube.h"

TEST(ValueCube, IsTheCubeOfTheValueAskedWhateverWasAskedBefore)
{
    const ostrelle::ValueCube cube;
    // Repeats, neighbours one bit apart, both zeros, a NaN and back.
    const double values[] = {8.2548, 8.2548, std::nextafter(8.2548, 9.0), 8.2548, 0.0, -0.0, 0.0,
                             std::nan(""), 1e-120, 8.2548};
    for (double v : values) {
        const double want = std::pow(v, 3.0);
        const double got = cube(v);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << v;
    }
}
