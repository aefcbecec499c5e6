// Message boxes, file and printer dialogs of the program, behind functions
// that tests can replace: an OK-only message box captioned "Quarvel", a file
// dialog that returns the chosen file's full path, or an empty text on
// Cancel, and the printer dialog.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QPrinter;
class QWidget;

namespace quarvel {

struct FileRequest {
    enum Mode { Open, Save } mode = Open;
    QString initialFolder;  // empty: the current folder
    QString filter;  // "Data File (*.qvc)|*.qvc"
};

// What the printer dialog answered: print on the printer it set up, the
// user cancelled, or there is no printer to print on.
enum class PrinterChoice { Print, Cancelled, NoPrinter };

struct Dialogs {
    std::function<void(const QString& text)> message;
    std::function<QString(const FileRequest& request)> chooseFile;
    // The printer dialog on `printer` (no printing to a file, no page range,
    // no selection).
    std::function<PrinterChoice(QPrinter& printer)> choosePrinter;

    // The real dialogs, parented to the main window.
    static Dialogs Standard(QWidget* parent);
};

// "Data File (*.qvc)|*.qvc" as the file dialog's name filter.
QString NameFilterOf(const QString& filter);

// Gives the program's file dialog the request's mode, filter and start
// folder: no overwrite prompt, an existing file for Open.
void SetUpFileDialog(QFileDialog& dialog, const FileRequest& request);

}  // namespace quarvel
