// Quarvel: the splash, then the main window with the reactor type screen.
// "quarvel --check-install" instead says where the program finds its
// component database and its engine library, and ends (0 when it finds both
// and the report is written).
#include <QApplication>
#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "case_model.h"
#include "component_db.h"
#include "engine_entries.h"
#include "entrada.h"
#include "file_errors.h"
#include "mwd_main.h"
#include "mwd_comp.h"
#include "mwd_const.h"
#include "results_screens.h"

namespace {

// Whether the standard output is an open descriptor: with it closed, the
// first file the check opens would take its number and the report would
// go there.
bool StandardOutputOpen() { return ::fcntl(STDOUT_FILENO, F_GETFD) != -1; }

// 0 when the database and the engine library are found and the report is
// written, 1 when either is missing, 2 when the report cannot be written
// (the standard output closed, a full device): a caller that reads nothing
// must not take the install as checked.
int CheckInstall()
{
    if (!StandardOutputOpen()) {
        std::fputs("quarvel --check-install: the report cannot be written: the standard output is closed.\n", stderr);
        return 2;
    }
    const quarvel::ComponentDbRead db = quarvel::ReadComponentDb(
        quarvel::ComponentDbFoldersOf(QCoreApplication::applicationDirPath().toStdString()));
    QString error;
    const bool engine = quarvel::BindEntry(QStringLiteral("Ostrelle"), "DSLINIT", error) != nullptr;
    const QString report =
        QStringLiteral("Component database: ") +
        QString::fromStdString(db.db ? db.file.string() : quarvel::ComponentDbFailure(db)) + QLatin1Char('\n') +
        QStringLiteral("Engine library: ") + (engine ? quarvel::EngineLibraryFile(QStringLiteral("Ostrelle")) : error) +
        QLatin1Char('\n');
    const QByteArray text = report.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout) ==
                             static_cast<std::size_t>(text.size()) &&
                         std::fflush(stdout) == 0;
    if (!written) {
        const std::string cause = errno != 0 ? quarvel::PlainCause(errno) : std::string("the write failed");
        std::fprintf(stderr, "quarvel --check-install: the report cannot be written: %s.\n", cause.c_str());
        return 2;
    }
    return db.db && engine ? 0 : 1;
}

// The install check needs no display: it is read before any window exists.
bool AsksForInstallCheck(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check-install") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // A save or an import that reaches the file size limit fails with a
    // message instead of ending the program.
    quarvel::IgnoreFileSizeSignal();
    if (AsksForInstallCheck(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quarvel"));
        return CheckInstall();
    }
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
