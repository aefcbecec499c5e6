#include "slot_layout.h"

#include "case_model.h"

namespace quarvel {

namespace {
constexpr int kWidths[8] = {5, 3, 3, 3, 3, 2, 1, kMaxSiteTypes};
}

int SlotWidthOf(int cls) { return kWidths[cls - 1]; }

int SlotOffsetOf(int cls)
{
    int offset = 0;
    for (int k = 1; k < cls; ++k) offset += kWidths[k - 1];
    return offset;
}

int SpeciesSlot(int cls, int j) { return SlotOffsetOf(cls) + j; }

std::vector<SpeciesVisit> SpeciesWalk(const CaseModel& m)
{
    std::vector<SpeciesVisit> walk;
    int base = 0;
    for (int cls = 1; cls <= kSpeciesClasses; ++cls) {
        const int count = static_cast<int>(m.SpeciesCount(cls));
        for (int j = 1; j <= count; ++j)
            walk.push_back({static_cast<int>(walk.size()) + 1, cls, j, base + j});
        base += kWidths[cls - 1];
    }
    return walk;
}

}  // namespace quarvel
