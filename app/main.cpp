// Quarvel: the splash, then the main window with the reactor type screen.
// "quarvel --check-install" instead says where the program finds its
// component database and its engine library, and ends (0 when it finds both).
#include <QApplication>
#include <QTextStream>

#include "case_model.h"
#include "component_db.h"
#include "engine_entries.h"
#include "entrada.h"
#include "mwd_main.h"
#include "mwd_comp.h"
#include "mwd_const.h"
#include "results_screens.h"

namespace {

int CheckInstall()
{
    const quarvel::ComponentDbRead db = quarvel::ReadComponentDb(
        quarvel::ComponentDbFoldersOf(QCoreApplication::applicationDirPath().toStdString()));
    QString error;
    const bool engine = quarvel::BindEntry(QStringLiteral("Ostrelle"), "DSLINIT", error) != nullptr;
    QTextStream out(stdout);
    out << "Component database: "
        << QString::fromStdString(db.db ? db.file.string() : quarvel::ComponentDbFailure(db)) << '\n'
        << "Engine library: " << (engine ? quarvel::EngineLibraryFile(QStringLiteral("Ostrelle")) : error) << '\n';
    return db.db && engine ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvel"));
    if (QApplication::arguments().contains(QStringLiteral("--check-install"))) return CheckInstall();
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
