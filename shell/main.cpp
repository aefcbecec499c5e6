// Quarvel: the splash, then the main window with the reactor type screen.
#include <QApplication>

#include "case_model.h"
#include "entrada.h"
#include "mwd_main.h"
#include "mwd_comp.h"
#include "mwd_const.h"
#include "results_screens.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvel"));
    // The screens of the entry and results subsystems, by form name.
    const auto screens = [](quarvel::ShellContext& c) {
        quarvel::RegisterSpeciesScreens(c);
        quarvel::kinetics::RegisterKineticsScreens(c);
        quarvel::RegisterResultsScreens(c);
    };
    auto* splash = new quarvel::Entrada([screens] { return new quarvel::MwdMain(quarvel::TheCase(), screens); });
    splash->show();
    return app.exec();
}
