// The main window: a multiple-document frame captioned "Quarvel" in which
// every working screen lives. It owns the screen host, the dialogs and the
// clipboard that the screens share; its Load shows the reactor type screen.
// Closing it, or the end of the desktop session, asks about a case with
// unsaved changes as the case menu's Exit does, with what an open entry
// screen shows taken into the case first.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <memory>

#include "qt_flex_grid.h"
#include "session_end.h"
#include "shell_context.h"

namespace quarvel {

class MwdMain : public QMainWindow {
    Q_OBJECT
public:
    // `screens` adds the named screens of the other parts of the program.
    MwdMain(CaseModel& model, const std::function<void(ShellContext&)>& registerScreens = {});
    ShellContext& Context() { return *context_; }

    // The session manager's commit-data request: the unsaved-changes
    // question when the session lets the program ask; Cancel cancels the
    // session's end.
    void CommitData(SessionEnd& end);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // True when nothing would be lost, or the user saved or discarded it.
    bool MayEnd(bool sessionEnd);

    QMdiArea* area_;
    std::unique_ptr<ScreenHost> host_;
    QtClipboard clipboard_;
    std::unique_ptr<ShellContext> context_;
};

// The screens of the program's shell: reactor type, process options, case
// menu, About.
void RegisterShellScreens(ShellContext& context);

}  // namespace quarvel
