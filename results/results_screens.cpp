#include "results_screens.h"

#include "mwd_result.h"
#include "screen_names.h"

namespace quarvel {

void RegisterResultsScreens(ShellContext& c)
{
    c.screens[QString::fromLatin1(screen::kResults)] = [](ShellContext& ctx) -> QWidget* { return MwdResult::Load(ctx); };
}

}  // namespace quarvel
