// Cases for the kinetic constants screen tests: the counts, kinds and species
// names the grids are laid out from (case_shape.h).
#pragma once

#include "case_shape.h"

namespace quarvel::kinetics {

using test::CaseShape;
using test::MakeCase;

}  // namespace quarvel::kinetics
