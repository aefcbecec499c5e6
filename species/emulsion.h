// The emulsion pages of the semi-batch emulsion reactor: seven option groups
// whose codes stand in EmulsionParam(kEmulsionCodesRow, 1..7), and three
// parameter grids asking only for what the chosen sub-models need.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "case_model.h"
#include "mapped_grid.h"

namespace quarvel {

struct EmulsionGroup {
    const char* name;   // control array
    int column;         // EmulsionParam(kEmulsionCodesRow, column)
    const char* label;
    std::vector<const char*> options;
    int offset;         // code = option index + offset
    int initial;        // option selected when the screen is created
};

// In the order of the controls OptEm01 .. OptEm07.
const std::array<EmulsionGroup, 7>& EmulsionGroups();

// The option a stored code selects; none for a code outside the group.
std::optional<int> OptionOfCode(const EmulsionGroup& group, double code);
// SetTabEmOpt's rewrite: a code 0 of a group counted from 1 becomes 1.
void DefaultEmulsionCodes(CaseModel& m);

struct EmulsionGrids {
    std::array<MappedGrid, 3> grids;
    std::array<bool, 3> shown{true, false, false};
    bool keepThird = false;  // a partition code of neither kind leaves GridEm(2) as it was
};

// The three grids by the codes stored in the model now.
EmulsionGrids BuildEmulsionGrids(CaseModel& m);

// True when the grids shown hold every parameter that the codes and counts
// stored in the model now ask for in a grid that is shown.
bool EmulsionGridsHold(const std::array<MappedGrid, 3>& shown, CaseModel& m);

}  // namespace quarvel
