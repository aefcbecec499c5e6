// The parameter calculator: six auxiliary quantities of gas-solid and
// fluidized-bed work, computed by CALCAUX of the outside library Brissel.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "grid_edit_state.h"
#include "image_button.h"
#include "parameter_calculator.h"
#include "qt_flex_grid.h"
#include "shell_context.h"

namespace quarvel {

class MwdParam : public QWidget {
    Q_OBJECT
public:
    // `calcaux` binds the entry (Brissel's CALCAUX by default); it returns
    // null with a reason when the entry cannot be bound.
    MwdParam(ShellContext& context, std::function<CalcauxFn(QString& error)> calcaux = {});

    ImageButton* BtCalc[kParameterCalculations];
    QLabel* ImgBola;
    QtFlexGrid& GridCalc() { return *gridCalc_; }
    QtFlexGrid& GridRes() { return *gridRes_; }
    ImageButton* BtCalcul;
    ImageButton* BtReturn;

    int CalcIndex() const { return calcIndex_; }
    const CheckedArray<double, Dim<0, 10>>& ParIn() const { return parIn_; }

    void Choose(int calculation);
    void Calculate();

private:
    ShellContext& ctx_;
    std::function<CalcauxFn(QString&)> calcaux_;
    ParameterNames parName_;
    CheckedArray<double, Dim<0, 10>> parIn_;
    CheckedArray<double, Dim<0, 1>> parOut_;
    std::int16_t calcIndex_ = 0;
    QTableWidget* tableCalc_;
    QTableWidget* tableRes_;
    std::unique_ptr<QtFlexGrid> gridCalc_;
    std::unique_ptr<QtFlexGrid> gridRes_;
};

}  // namespace quarvel
