// Items of a run's catalyst data CatData (run, item) and of the engine's CAT:
// the charge, its particles and the share of each site type. Files store
// them by position; the engine writes these names.
#pragma once

namespace quarvel::catalyst {

inline constexpr int kQuantity = 1;          // catalyst charged
inline constexpr int kParticleDiameter = 2;  // um
inline constexpr int kParticleDensity = 3;   // g/L
inline constexpr int kPorosity = 4;
inline constexpr int kActiveSites = 5;       // sites per quantity charged
// Share of site type s (1..5) in the sites.
constexpr int SiteShare(int s) { return kActiveSites + s; }
inline constexpr int kItems = 12;

}  // namespace quarvel::catalyst
