// Renders the main window with its screens to PNG files, for looking at the
// program without a display: the reactor type screen, the case menu, the
// About box, the process options and, given the example case, the
// calculation screen running it.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "case_file_reader.h"
#include "case_model.h"
#include "mwd_about.h"
#include "mwd_calc.h"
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
    main.Context().host.Loaded<VarForm>()->AboutLab->Click();
    save("about.png");
    main.Context().host.Loaded<MwdAbout>()->BtReturn->Click();
    main.Context().host.Loaded<VarForm>()->BtComp->Click();
    save("process-options.png");

    // The example case through the calculation screen.
    if (argc > 2) {
        ShellContext& ctx = main.Context();
        VarForm* menu = ctx.host.Loaded<VarForm>();
        const QFileInfo example(QString::fromLocal8Bit(argv[2]));
        ctx.dialogs.chooseFile = [&](const FileRequest&) { return QString(); };
        ctx.dialogs.message = [](const QString&) {};
        ReadCaseFile(ctx.model, example.absolutePath().toStdString(), example.fileName().toStdString());
        menu->EnableStepsForStage(ctx.model.ETAPA);
        ctx.host.Show(menu);
        save("case-menu-example.png");
        menu->BtCalc->Click();
        save("calculation.png");
        const QString results = QDir(out).absoluteFilePath(QStringLiteral("example.qvr"));
        ctx.dialogs.chooseFile = [&](const FileRequest&) { return results; };
        ctx.host.Loaded<MwdCalc>()->Start();
        save("calculation-finished.png");
    }
    return 0;
}
