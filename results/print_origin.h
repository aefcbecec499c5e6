// Where a printed chart goes on the page: its top-left corner by the
// printer's orientation and paper size, in twips from the page's corner.
// The chart is printed 9000 x 8000 twips.
#pragma once

namespace quarvel {

inline constexpr int kPrintedChartWidth = 9000;  // twips
inline constexpr int kPrintedChartHeight = 8000;

// Paper sizes by their printer codes: 1 letter, 2 letter small, 5 legal,
// 7 executive; any other code (A4 among them) is the rest.
inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperLetterSmall = 2;
inline constexpr int kPaperLegal = 5;
inline constexpr int kPaperExecutive = 7;

struct TwipsPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TwipsPoint&) const = default;
};

TwipsPoint PrintOrigin(bool portrait, int paperCode);

}  // namespace quarvel
