// Quarvel: the splash, then the main window with the reactor type screen.
#include <QApplication>

#include "case_model.h"
#include "entrada.h"
#include "mwd_main.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvel"));
    auto* splash = new quarvel::Entrada([] { return new quarvel::MwdMain(quarvel::TheCase()); });
    splash->show();
    return app.exec();
}
