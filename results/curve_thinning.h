// A curve cut down to what a plot can show: no more points than the plot
// has pixel columns allow, kept so that peaks, dips and steps stay.
#pragma once

#include <vector>

#include "plot_data.h"

namespace quarvel {

// The points in record order, where each run of consecutive points in one
// of `columns` equal columns of [xMin, xMax] becomes its first, lowest,
// highest and last point (in the order they come). A curve whose X grows
// keeps at most 4 points per column; one of fewer points than that is
// returned as it is.
std::vector<ChartPoint> ThinToColumns(const std::vector<ChartPoint>& points, double xMin, double xMax, int columns);

// Every curve of the plot thinned so for a plot `columns` pixels wide, the
// columns spanning the X values of all its curves; a curve keeps only its
// points where both values exist.
void ThinPlot(PlotData& plot, int columns);

}  // namespace quarvel
