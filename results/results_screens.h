// The results screens by form name, for the program's screen table.
#pragma once

#include "shell_context.h"

namespace quarvel {

// The results menu (MwdResult); the table and chart screens are opened
// from it.
void RegisterResultsScreens(ShellContext& context);

}  // namespace quarvel
