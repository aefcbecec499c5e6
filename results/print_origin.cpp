#include "print_origin.h"

namespace quarvel {

TwipsPoint PrintOrigin(bool portrait, int paper)
{
    const bool letter = paper == kPaperLetter || paper == kPaperLetterSmall;
    if (portrait) {
        if (letter) return {1710, 4835};
        if (paper == kPaperLegal) return {1710, 6200};
        if (paper == kPaperExecutive) return {1610, 4500};
        return {1755, 5260};
    }
    if (letter) return {3755, 2550};
    if (paper == kPaperLegal) return {5355, 2550};
    if (paper == kPaperExecutive) return {3550, 2400};
    return {4220, 2710};
}

}  // namespace quarvel
