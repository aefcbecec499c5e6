// The main window: a multiple-document frame captioned "Quarvel" in which
// every working screen lives. It owns the screen host, the dialogs and the
// clipboard that the screens share; its Load shows the reactor type screen.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <memory>

#include "qt_flex_grid.h"
#include "shell_context.h"

namespace quarvel {

class MwdMain : public QMainWindow {
    Q_OBJECT
public:
    // `screens` adds the named screens of the other parts of the program.
    MwdMain(CaseModel& model, const std::function<void(ShellContext&)>& registerScreens = {});
    ShellContext& Context() { return *context_; }

private:
    QMdiArea* area_;
    std::unique_ptr<ScreenHost> host_;
    QtClipboard clipboard_;
    std::unique_ptr<ShellContext> context_;
};

// The screens of the program's shell: reactor type, process options, case
// menu, About.
void RegisterShellScreens(ShellContext& context);

}  // namespace quarvel
