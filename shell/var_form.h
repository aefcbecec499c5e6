// The case menu: the file commands New, Open and Save, the four steps of a
// case (species and reactor, kinetics, calculation, results), About and Exit.
// Entering it starts a new case; the case stage decides which steps are
// enabled. New, Open and Exit ask before they drop changes that were never
// saved, and so does the end of the program (its window closed, the desktop
// session ending).
#pragma once

#include <QWidget>
#include <memory>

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
    void Exit();
    void Open();
    void Save();
    void Convert();

    // Before the program ends: the same question as Exit when the case has
    // changes that were never saved; true when the program may end. At the
    // session's end a case answered Discard is not asked about again while
    // it stays as it is (the windows close after the answer).
    bool MayEnd(bool sessionEnd = false);

    // After a step that changes the case beyond what the user typed (the
    // runs of the calculation screen, an entry screen's acceptance before
    // the program ends): `typed` is the case as the user left it. What the
    // step alone changed (the stage, the reactor type item, a printing
    // interval derived from 0) is no unsaved change: when `typed` was the
    // saved case, the case now is too.
    void NoteTyped(const CaseModel& typed);

private:
    void SpeciesStep();
    void OpenScreen(const QString& name);
    // After NewCase: the steps of a new case disabled, the case noted as saved.
    void DisableStepsOfNewCase();
    // The case file dialog, offering the case's file name to save to; the
    // chosen full path or empty after "No File has been Selected".
    QString ChooseCaseFile(FileRequest::Mode mode);
    // Save's dialog, its checks of the name chosen and the write; true when
    // the case was saved.
    bool SaveCase();
    // The checks of a target (with the Replace question when `askReplace`)
    // and the write; true when the case was saved there, which becomes its
    // own file.
    bool WriteCase(const QString& path, bool askReplace);
    // True when the case may be dropped: nothing unsaved, or the user saved
    // it or chose to discard it.
    bool MayDropCase();
    void NoteSaved();

    ShellContext& ctx_;
    // The case as it was last started, opened or saved.
    std::unique_ptr<CaseModel> saved_;
    // The case the session's end was told to discard.
    std::unique_ptr<CaseModel> discarded_;
    // The file the case was read from or last saved to (full path), where
    // Save in the unsaved-changes question writes it; empty for a new or a
    // converted case, which Save asks a name for.
    QString ownFile_;
};

}  // namespace quarvel
