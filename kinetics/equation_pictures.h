// The equation pictures of the effect models (the picture store Figs): one
// rich text per model, the equation the engine evaluates for it and what
// each symbol is, with the grid row the engine reads it from.
#pragma once

#include <QString>

namespace quarvel::kinetics {

// Gel model 1..9, glass model 1..5, free-volume model 1..3; an empty text
// for any other number.
QString FigGel(int model);
QString FigGlass(int model);
QString FigVf(int model);

}  // namespace quarvel::kinetics
