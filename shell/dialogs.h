// Message boxes and file dialogs of the program, behind functions that tests
// can replace: an OK-only message box captioned "Quarvel", and a file dialog
// that returns the chosen file's full path, or an empty text on Cancel.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace quarvel {

struct FileRequest {
    enum Mode { Open, Save } mode = Open;
    QString initialFolder;  // empty: the current folder
    QString filter;  // "Data File (*.qvc)|*.qvc"
};

struct Dialogs {
    std::function<void(const QString& text)> message;
    std::function<QString(const FileRequest& request)> chooseFile;

    // The real dialogs, parented to the main window.
    static Dialogs Standard(QWidget* parent);
};

// "Data File (*.qvc)|*.qvc" as the file dialog's name filter.
QString NameFilterOf(const QString& filter);

// Gives the program's file dialog the request's mode, filter and start
// folder: no overwrite prompt, an existing file for Open.
void SetUpFileDialog(QFileDialog& dialog, const FileRequest& request);

}  // namespace quarvel
