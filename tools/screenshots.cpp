// Renders the main window with its screens to PNG files, for looking at the
// program without a display: the reactor type screen, the case menu and the
// process options.
#include <QApplication>
#include <QDir>

#include "case_model.h"
#include "mwd_main.h"
#include "mwd_reac.h"
#include "var_form.h"

using namespace quarvel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(out);
    MwdMain main(TheCase());
    main.resize(1024, 640);
    main.show();
    app.processEvents();
    auto save = [&](const char* name) {
        app.processEvents();
        main.grab().save(out + QLatin1Char('/') + QLatin1String(name));
    };
    save("reactor-type.png");
    MwdReac* reac = main.Context().host.Loaded<MwdReac>();
    reac->Image1->Click();
    save("reactor-type-batch.png");
    reac->BtPSim->Click();
    save("case-menu.png");
    main.Context().host.Loaded<VarForm>()->BtComp->Click();
    save("process-options.png");
    return 0;
}
