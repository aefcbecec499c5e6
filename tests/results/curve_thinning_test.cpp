// Curves cut down to the pixel columns of a plot: at most four points per
// column for a curve whose X grows, every column's lowest and highest point
// kept, the points a subsequence of the curve's in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "curve_thinning.h"

using namespace quarvel;

namespace {

// Lowest and highest Y per column of [lo, hi].
std::map<int, std::pair<double, double>> Extremes(const std::vector<ChartPoint>& p, double lo, double hi, int columns)
{
    std::map<int, std::pair<double, double>> out;
    for (const ChartPoint& q : p) {
        const int c = std::clamp(static_cast<int>(std::floor((q.x - lo) / (hi - lo) * columns)), 0, columns - 1);
        auto [it, fresh] = out.try_emplace(c, q.y, q.y);
        it->second.first = std::min(it->second.first, q.y);
        it->second.second = std::max(it->second.second, q.y);
    }
    return out;
}

bool IsSubsequence(const std::vector<ChartPoint>& part, const std::vector<ChartPoint>& whole)
{
    std::size_t k = 0;
    for (const ChartPoint& p : whole)
        if (k < part.size() && p == part[k]) ++k;
    return k == part.size();
}

}  // namespace

TEST(CurveThinning, PeaksAndEndsStayWithinFourPointsPerColumn)
{
    struct Case {
        const char* what;
        int points;
        double (*x)(int k);
        double (*y)(int k);
        std::size_t most;  // points kept at most
    };
    const Case cases[] = {
        {"a rise with a one-record spike", 200000, [](int k) { return 0.05 * k; },
         [](int k) { return (1 - std::exp(-k / 40000.0)) + (k == 123457 ? 5.0 : 0.0); }, 4 * 600},
        {"a curve that goes back and forth", 50000, [](int k) { return std::sin(k / 3000.0); },
         [](int k) { return std::cos(k / 700.0); }, 50000},
        {"a dip in a falling rate", 100000, [](int k) { return 1.0 * k; },
         [](int k) { return 1e-5 / (1 + k) - (k == 99998 ? 1.0 : 0.0); }, 4 * 600},
        {"one X for every point", 10000, [](int) { return 3.0; }, [](int k) { return std::sin(k * 0.01); }, 4},
    };
    const int columns = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChartPoint> curve;
        for (int k = 0; k < c.points; ++k) curve.push_back({c.x(k), c.y(k)});
        double lo = curve[0].x, hi = curve[0].x;
        for (const ChartPoint& p : curve) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        const std::vector<ChartPoint> kept = ThinToColumns(curve, lo, hi, columns);
        EXPECT_LE(kept.size(), c.most);
        EXPECT_LT(kept.size(), curve.size());
        EXPECT_EQ(kept.front(), curve.front());
        EXPECT_EQ(kept.back(), curve.back());
        EXPECT_TRUE(IsSubsequence(kept, curve));
        if (hi > lo) {
            EXPECT_EQ(Extremes(kept, lo, hi, columns), Extremes(curve, lo, hi, columns));
        }
        const auto byY = [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; };
        EXPECT_EQ(*std::max_element(kept.begin(), kept.end(), byY), *std::max_element(curve.begin(), curve.end(), byY));
        EXPECT_EQ(*std::min_element(kept.begin(), kept.end(), byY), *std::min_element(curve.begin(), curve.end(), byY));
    }
}

TEST(CurveThinning, ShortCurvesAndThePlotsCommonColumns)
{
    const std::vector<ChartPoint> few = {{0, 1}, {1, 3}, {2, 2}};
    EXPECT_EQ(ThinToColumns(few, 0, 2, 1), few);  // 3 points: no more than 4 per column

    // Two runs over different times share the columns of the whole X range;
    // a record without a value is not drawn; a run of one record stays.
    PlotData plot;
    Curve& long_ = plot.curves.emplace_back();
    for (int k = 0; k < 10000; ++k) {
        long_.xs.push_back(k * 0.1);
        long_.ys.push_back(k == 5000 ? std::optional<double>() : std::optional<double>(k % 7));
    }
    Curve& one = plot.curves.emplace_back();
    one.xs = {2000.0};
    one.ys = {4.0};
    one.name = "Run 2";
    ThinPlot(plot, 100);
    // Columns of 20: the first curve spans 50 of them.
    EXPECT_LE(plot.curves[0].xs.size(), 4u * 50u);
    EXPECT_EQ(plot.curves[0].xs.size(), plot.curves[0].ys.size());
    for (const auto& y : plot.curves[0].ys) EXPECT_TRUE(y.has_value());
    EXPECT_EQ(plot.curves[1].Points(), (std::vector<ChartPoint>{{2000, 4}}));
    EXPECT_EQ(plot.curves[1].name, "Run 2");
}
