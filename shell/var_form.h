// The case menu: the file commands New, Open and Save, the four steps of a
// case (species and reactor, kinetics, calculation, results), About and Exit.
// Entering it starts a new case; the case stage decides which steps are
// enabled.
#pragma once

#include <QWidget>

#include "image_button.h"
#include "shell_context.h"

namespace quarvel {

class VarForm : public QWidget {
    Q_OBJECT
public:
    explicit VarForm(ShellContext& context);

    ImageButton* BtComp;
    ImageButton* BtKin;
    ImageButton* BtCalc;
    ImageButton* BtRes;
    ImageButton* BtExit;
    ImageButton* NewLab;
    ImageButton* OpenLab;
    ImageButton* SaveLab;
    ImageButton* BtConv;  // never visible in the delivered layout
    ImageButton* AboutLab;

    // Enables the steps a case stage allows; never disables one.
    void EnableStepsForStage(int stage);

    // A sub-screen's return: hide it, show the case menu, unload it.
    static void ReturnTo(ShellContext& context, QWidget* from);

    // The handlers, callable as a click is.
    void New();
    void Open();
    void Save();
    void Convert();

private:
    void SpeciesStep();
    void OpenScreen(const QString& name);
    void Exit();
    // The case file dialog; the chosen full path or empty after "No File has
    // been Selected".
    QString ChooseCaseFile(FileRequest::Mode mode);

    ShellContext& ctx_;
};

}  // namespace quarvel
