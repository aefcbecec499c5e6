#include "mwd_chart.h"

#include <QFrame>

#include "chart_drawing.h"
#include "database.h"
#include "messages.h"
#include "mwd_graf.h"
#include "mwd_result.h"
#include "plot_data.h"
#include "screen_names.h"
#include "screen_parts.h"
#include "screen_size.h"
#include "screen_style.h"
#include "selection.h"
#include "results_widgets.h"
#include "stored_runs.h"

namespace quarvel {

namespace {

const QString kListStyle =
    QStringLiteral("background: %1; color: %2; font-size: 10pt; selection-background-color: %3;")
        .arg(style::kResultsInput.name(), style::kLightText.name(), style::kFrame.name());

}  // namespace

MwdChart::MwdChart(ShellContext& context, MwdResult& menu) : ctx_(context), menu_(menu)
{
    MakeScreen(*this, QString::fromLatin1(screen::kChartDefinition), QSize(kScreenWidth, kScreenHeight));
    setWindowTitle(QStringLiteral("Charts - Definition"));
    CaptionLabel(this, QStringLiteral("Charts - Definition"), 18, {40, 24})->setObjectName(QStringLiteral("Image1"));

    Shape(this, QStringLiteral("Shape1"), QRect(30, 80, 470, 130));
    Label3[0] = TextCaption(this, QStringLiteral("Label3_0"), QStringLiteral("Y"), QRect(50, 105, 30, 30), 12);
    Label3[1] = TextCaption(this, QStringLiteral("Label3_1"), QStringLiteral("X"), QRect(50, 160, 30, 30), 12);
    VarYList = new QComboBox(this);
    VarYList->setObjectName(QStringLiteral("VarYList"));
    VarYList->setGeometry(90, 105, 390, 30);
    VarXList = new QComboBox(this);
    VarXList->setObjectName(QStringLiteral("VarXList"));
    VarXList->setGeometry(90, 160, 390, 30);

    Shape(this, QStringLiteral("Shape2"), QRect(530, 80, 220, 300));
    TextCaption(this, QStringLiteral("LabelRun"), QStringLiteral("Run"), QRect(550, 100, 50, 30), 12);
    RunCombo = new QComboBox(this);
    RunCombo->setObjectName(QStringLiteral("RunCombo"));
    RunCombo->setGeometry(610, 100, 120, 30);
    for (QComboBox* c : {VarYList, VarXList, RunCombo})
        c->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox QAbstractItemView { %1 }").arg(kListStyle));
    BtAdd = StandardButton(this, QStringLiteral("BtAdd"), QStringLiteral("Add"), QPoint(550, 145), QSize(80, 30));
    BtDel2 = StandardButton(this, QStringLiteral("BtDel2"), QStringLiteral("Del"), QPoint(650, 145), QSize(80, 30));
    RunList = new QListWidget(this);
    RunList->setObjectName(QStringLiteral("RunList"));
    RunList->setGeometry(550, 190, 180, 170);
    RunList->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(kListStyle));

    BtSChart = StandardButton(this, QStringLiteral("BtSChart"), QStringLiteral("Draw"), QPoint(165, 250), QSize(200, 40));
    BtReturn = ReturnButton(this);

    connect(BtAdd, &ImageButton::clicked, this, &MwdChart::Add);
    connect(BtDel2, &ImageButton::clicked, this, &MwdChart::Del);
    connect(BtSChart, &ImageButton::clicked, this, &MwdChart::Draw);
    connect(BtReturn, &ImageButton::clicked, this, &MwdChart::Return);

    ClearRuns();
    runs_ = ListStoredRuns(ctx_, menu_.Header(), menu_.ResultsPath(), *RunCombo);

    catalogue_ = ChartCatalog(menu_.Header());
    QStringList ys, xs;
    for (const ChartVariable& v : catalogue_) {
        ys << QString::fromStdString(v.caption);
        if (v.xPosition >= 0) xs << QString::fromStdString(v.caption);
    }
    const ChartDefaults defaults = DefaultChartSelection(menu_.Header().ICHOICE(kReactorKindOption));
    LayOutCombo(*VarYList, ys, defaults.yRow < ys.size() ? defaults.yRow : -1);
    LayOutCombo(*VarXList, xs, defaults.xPosition < xs.size() ? defaults.xPosition : -1);
}

void MwdChart::ClearRuns()
{
    ChartRuns.fill(-1);
    ChartRunCount = 0;
    RunList->clear();
}

int MwdChart::ComboRun() const
{
    const int index = RunCombo->currentIndex();
    return index >= 0 && index < static_cast<int>(runs_.size()) ? runs_[static_cast<std::size_t>(index)] : 0;
}

void MwdChart::Add()
{
    const int run = ComboRun();
    if (run == 0 || ChartRunCount >= kMostCurves) return;
    for (int j = 1; j <= ChartRunCount; ++j)
        if (ChartRuns(j) == run) return;
    ChartRuns(++ChartRunCount) = static_cast<std::int16_t>(run);
    // The list shows the runs in increasing order.
    int at = 0;
    while (at < RunList->count() && RunList->item(at)->text().toInt() < run) ++at;
    RunList->insertItem(at, QString::number(run));
}

void MwdChart::Del()
{
    if (RunList->count() == 0) return;
    QListWidgetItem* selected = RunList->currentItem();
    if (!selected || !selected->isSelected()) {
        ctx_.Message(QString::fromLatin1(msg::kSelectRun));
        return;
    }
    const int run = selected->text().toInt();
    delete selected;
    // The other curves keep the order they were added in.
    int j = 1;
    while (j <= ChartRunCount && ChartRuns(j) != run) ++j;
    for (; j < ChartRunCount; ++j) ChartRuns(j) = ChartRuns(j + 1);
    if (ChartRunCount > 0) ChartRuns(ChartRunCount--) = -1;
}

void MwdChart::Draw()
{
    // Nothing to draw without both variables and a run.
    const int yRow = VarYList->currentIndex();
    const int xRow = RowOfXPosition(catalogue_, VarXList->currentIndex());
    const int comboRun = ComboRun();
    if (yRow < 0 || xRow < 0 || comboRun == 0) return;
    ChartAxisRow(1) = static_cast<std::int16_t>(xRow);
    ChartAxisRow(2) = static_cast<std::int16_t>(yRow);
    for (int axis = 1; axis <= 2; ++axis) {
        const ChartVariable& v = catalogue_[static_cast<std::size_t>(ChartAxisRow(axis))];
        AxisSource(axis) = static_cast<std::int16_t>(v.table);
        AxisField(axis) = static_cast<std::int16_t>(v.ordinal);
        AxisTitles(axis) = v.axisTitle;
    }

    // A variable of several fields or the distribution is of the combo's
    // run; an ordinary one of the listed runs, or of the combo's.
    const bool special = catalogue_[static_cast<std::size_t>(yRow)].special != kOrdinary;
    std::vector<int> runs;
    if (!special)
        for (int j = 1; j <= ChartRunCount; ++j) runs.push_back(ChartRuns(j));
    if (runs.empty()) runs.push_back(comboRun);

    PlotData plot;
    const Outcome made = BuildPlot(menu_.Header(), menu_.ResultsPath(), catalogue_, yRow, xRow, runs, plot);
    if (!made) {
        ctx_.Message(QString::fromStdString(made.message()));
        return;
    }
    if (plot.curves.empty()) return;
    AxisTitles(1) = plot.xTitle;
    AxisTitles(2) = plot.yTitle;
    auto* viewer = new MwdGraf(ctx_, *this);
    viewer->Draw(plot);
    ctx_.host.Open(this, viewer);
    // After a chart of one run's fields the runs are chosen anew.
    if (special) ClearRuns();
}

void MwdChart::Return() { ctx_.host.ReturnTo(this, &menu_); }

}  // namespace quarvel
