#include "grid_layout.h"

#include <algorithm>

namespace quarvel {

void ApplyLayout(FlexGrid& grid, const GridLayout& l)
{
    grid.SetShape(l.rows, l.cols, l.fixedRows, l.fixedCols);
    grid.SetSpacerCols(l.spacerCols);
    for (int c = 0; c < static_cast<int>(l.colWidths.size()) && c < l.cols; ++c)
        if (l.colWidths[static_cast<std::size_t>(c)] > 0) grid.SetColWidth(c, l.colWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.cols; ++c) {
            QString text;
            if (r == 0 && c < static_cast<int>(l.colCaptions.size()))
                text = l.colCaptions[static_cast<std::size_t>(c)];
            else if (c == 0 && r < static_cast<int>(l.rowCaptions.size()))
                text = l.rowCaptions[static_cast<std::size_t>(r)];
            grid.SetTextMatrix(r, c, text);
        }
    for (const CaptionCell& cell : l.cells) grid.SetTextMatrix(cell.row, cell.col, cell.text);
    grid.SetRow(std::min(l.fixedRows, l.rows - 1));
    grid.SetCol(std::min(l.fixedCols, l.cols - 1));
}

QString RunCaption(int run, bool spaced)
{
    const QString word = spaced ? QStringLiteral("Run ") : QStringLiteral("Run");
    return word + (run < 10 ? QStringLiteral("0") : QString()) + QString::number(run);
}

}  // namespace quarvel
