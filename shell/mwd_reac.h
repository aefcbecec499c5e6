// The reactor type screen: the first working screen. A reactor picture sets
// the reactor type; Simulation leads to the case menu (a new case) or the
// parameter calculator, Results Analysis to the results menu.
#pragma once

#include <QWidget>

#include "image_button.h"
#include "shell_context.h"

namespace quarvel {

class MwdReac : public QWidget {
    Q_OBJECT
public:
    explicit MwdReac(ShellContext& context);

    ImageButton* Image1;   // batch reactor
    ImageButton* BtSBat;   // semi-batch emulsion reactor (hidden)
    ImageButton* BtPCalc;  // parameter calculation (hidden)
    ImageButton* Image2;   // a further reactor (hidden)
    ImageButton* BtLF;     // a further reactor (hidden)
    ImageButton* BtMZ;     // a further reactor (hidden)
    ImageButton* BtPSim;   // go on to the simulation of a case
    ImageButton* BtRAn;    // analyse a results file

    // Clears the marks of the six choice pictures.
    void ResetReacTp();

private:
    void Choose(ImageButton* picture, int reactorType, int phases);
    void Simulate();
    void AnalyseResults();

    ShellContext& ctx_;
};

}  // namespace quarvel
