// Puts plot data on a chart: one line series per curve in the curve
// colours (black, red, green, blue, grey), value axes with 12 point titles,
// and for two curves or more a 10 point legend at the bottom naming each
// curve; one curve has no legend. A curve of a single point shows it as a
// marker. The plot's note, where it has one, stands above the plot.
#pragma once

#include <QChart>
#include <QColor>

#include "plot_data.h"

namespace quarvel {

inline constexpr int kMostCurves = 5;

// The line colour of curve j (1..5).
QColor CurveColour(int j);

void DrawRunsChart(QChart& chart, const PlotData& plot);

}  // namespace quarvel
