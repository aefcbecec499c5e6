// Screen sizes: the designs are in twips, 15 twips to a pixel.
#pragma once

namespace quarvel {

constexpr int Twips(int twips) { return twips / 15; }

// Full-size working screens: 11700 x 8100 twips.
inline constexpr int kScreenWidth = Twips(11700);
inline constexpr int kScreenHeight = Twips(8100);

}  // namespace quarvel
