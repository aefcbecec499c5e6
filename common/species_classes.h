// The species classes: index k of SpeciesCount, SlotWidth, SlotOffset,
// Captions and TypeLayout(1, k). Class 8 counts the active-site types of the
// catalyst.
#pragma once

namespace quarvel::species {

inline constexpr int kMonomer = 1;
inline constexpr int kSolvent = 2;
inline constexpr int kInitiator = 3;
inline constexpr int kTransferAgent = 4;  // C.T.A.
inline constexpr int kCocatalyst = 5;     // the emulsifier in the emulsion reactor
inline constexpr int kImpurity = 6;
inline constexpr int kRedoxCouple = 7;
inline constexpr int kSiteTypes = 8;

}  // namespace quarvel::species
