#include "flex_grid.h"

#include <cstdio>
#include <cstdlib>

namespace quarvel {

void GridCellOutOfRange(int row, int col, int rows, int cols)
{
    std::fprintf(stderr, "grid: cell (%d, %d) outside %d rows x %d columns\n", row, col, rows, cols);
    std::abort();
}

}  // namespace quarvel
