#include "grid_edit_state.h"

#include <memory>

namespace quarvel {

GridEditState& GridEdit()
{
    static const auto state = std::make_unique<GridEditState>();
    return *state;
}

}  // namespace quarvel
