// The two layouts of species-indexed data. Slot layout (the case model's):
// species j of class k sits in slot SlotOffsetOf(k) + j, the classes taking
// 5, 3, 3, 3, 3, 2, 1 slots. Compact layout (files and engine): species
// 1..NTOT in class order, each class taking exactly its count.
#pragma once

#include <vector>

namespace quarvel {

struct CaseModel;

inline constexpr int kSpeciesClasses = 7;  // class 8 counts active-site types
inline constexpr int kMaxSiteTypes = 5;
inline constexpr int kSlots = 20;

// Slots per class 1..8 (8: most active-site types).
int SlotWidthOf(int cls);
// First slot of class 1..7 minus one: 0, 5, 8, 11, 14, 17, 19.
int SlotOffsetOf(int cls);
// Slot of species j (1-based) of class cls.
int SpeciesSlot(int cls, int j);

// One visit of the species walk: the k-th species of the compact layout.
struct SpeciesVisit {
    int compact;  // 1..NTOT
    int cls;      // 1..7
    int j;        // 1..count of the class
    int slot;     // slot layout
};

// The species walk over classes 1..7 and species 1..SpeciesCount(k), built
// from the fixed slot widths (the values SetSpeciesSlots gives SlotWidth).
// The counts must have passed CheckSpeciesCounts.
std::vector<SpeciesVisit> SpeciesWalk(const CaseModel& m);

}  // namespace quarvel
