// The chart definition screen: the Y and X variables of the file's reactor
// kind, up to five runs as curves, and Draw, which computes the plot data,
// draws it on a fresh chart viewer and shows it. It stays loaded under the
// viewer, with its lists, selections and runs.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "chart_catalog.h"
#include "checked_array.h"
#include "image_button.h"
#include "shell_context.h"

namespace quarvel {

class MwdResult;

class MwdChart : public QWidget {
    Q_OBJECT
public:
    MwdChart(ShellContext& context, MwdResult& menu);

    QComboBox* VarYList;
    QComboBox* VarXList;
    QComboBox* RunCombo;
    QListWidget* RunList;  // the runs of the curves, in increasing order
    ImageButton* BtAdd;
    ImageButton* BtDel2;
    ImageButton* BtSChart;
    ImageButton* BtReturn;
    QLabel* Label3[2];

    // Slots 1..5: the runs of the curves in the order added; -1 empty.
    CheckedArray<std::int16_t, Dim<0, 5>> ChartRuns;
    std::int16_t ChartRunCount = 0;
    // 1 the X-axis title, 2 the Y-axis title.
    CheckedArray<std::string, Dim<0, 50>> AxisTitles;
    // Per axis (1 X, 2 Y): catalogue row, run table and field of its variable.
    CheckedArray<std::int16_t, Dim<0, 2>> ChartAxisRow;
    CheckedArray<std::int16_t, Dim<0, 2>> AxisSource;
    CheckedArray<std::int16_t, Dim<0, 2>> AxisField;

    const std::vector<ChartVariable>& Catalogue() const { return catalogue_; }

    void Add();
    void Del();
    void Draw();
    void Return();

private:
    // The run RunCombo shows, or 0 when the file holds none.
    int ComboRun() const;
    void ClearRuns();

    ShellContext& ctx_;
    MwdResult& menu_;
    std::vector<ChartVariable> catalogue_;
    std::vector<int> runs_;  // the stored runs, as RunCombo lists them
};

}  // namespace quarvel
