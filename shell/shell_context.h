// What every screen of the program works with: the case model, the screen
// host of the main window, the dialogs, the clipboard, the grid editing state
// and the screens of other parts of the program, created by name.
#pragma once

#include <QString>
#include <functional>
#include <map>

#include "case_model.h"
#include "dialogs.h"
#include "flex_grid.h"
#include "grid_edit_state.h"
#include "screen_host.h"

namespace quarvel {

struct ShellContext;

using ScreenFactory = std::function<QWidget*(ShellContext&)>;

struct ShellContext {
    CaseModel& model;
    ScreenHost& host;
    Dialogs dialogs;
    TextClipboard& clipboard;
    // Screens by form name ("MwdCompBat", "MwdConst", ...). A name without a
    // factory is a screen this build does not have.
    std::map<QString, ScreenFactory> screens;
    // The staging table and typing state every grid of the program shares.
    GridEditState gridEdit{};

    // Creates the named screen (its Load runs), or returns null after the
    // message "Under Development".
    QWidget* Create(const QString& name);
    void Message(const QString& text) const { dialogs.message(text); }
};

}  // namespace quarvel
