// The example case entered from nothing on the screens, as a user types it:
// a new batch case, the process options, the species and reactor screen and
// the kinetic constants screen with mouse clicks and key presses, every value
// as a text of 15 significant digits, then the calculation screen. The model
// entered equals the example file's in every value to the last bit, and so do
// its results those of the example itself.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "kinetic_sheet.h"
#include "mwd_calc.h"
#include "mwd_comp.h"
#include "mwd_const.h"
#include "mwd_plmz.h"
#include "reaction_codes.h"
#include "run_tables.h"
#include "screen_fixture.h"
#include "slot_layout.h"
#include "species_classes.h"
#include "temp_folder.h"
#include "var_form.h"

using namespace quarvel;
using namespace quarvel::kinetics;
using namespace quarvel::reaction;

namespace {

const int kStyrene = SpeciesSlot(species::kMonomer, 1);
const int kAibn = SpeciesSlot(species::kInitiator, 1);
constexpr int kExampleRuns = 4;

QString Text(double v) { return QString::number(v, 'g', 15); }

// A value typed into a grid cell with a click and key presses.
void TypeIntoCell(QTableWidget& t, int row, int col, double value)
{
    QTableWidgetItem* item = t.item(row, col);
    QVERIFY2(item, qPrintable(QStringLiteral("%1 (%2, %3)").arg(t.objectName()).arg(row).arg(col)));
    t.scrollToItem(item);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(item).center());
    QCOMPARE(t.currentRow(), row);
    QCOMPARE(t.currentColumn(), col);
    QTest::keyClicks(&t, Text(value));
    QTest::keyClick(&t, Qt::Key_Return);
}

// A value typed into a text box, replacing what it shows.
void TypeIntoBox(QLineEdit* box, double value)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, Text(value));
}

// The row of a grid whose caption (column 0) is `caption`; -1 when none.
int RowOf(DataGrid* grid, const QString& caption)
{
    for (int r = 0; r < grid->Grid().Rows(); ++r)
        if (grid->Grid().TextMatrix(r, 0) == caption) return r;
    return -1;
}

// The column of a grid whose header (row 0) is `caption`; -1 when none.
int ColOf(DataGrid* grid, const QString& caption)
{
    for (int c = 0; c < grid->Grid().Cols(); ++c)
        if (grid->Grid().TextMatrix(0, c) == caption) return c;
    return -1;
}

// Where a value of the example's kinetics is entered: a grid cell and its
// element.
struct Entry {
    const char* grid;
    int row, col;
    const double* value;
};

// Every value cell of the example's kinetic grids (free radical, styrene and
// AIBN, one site type), placed by hand from the grids' captions.
std::vector<Entry> KineticEntries(const CaseModel& m)
{
    std::vector<Entry> e;
    auto rate = [&](const char* grid, int row, int col, int code, int j, int v) {
        e.push_back({grid, row, col, &m.RateConst(code, j, 1, v)});
    };
    const int form[] = {kInitiatorDecomposition, InitiatorWithMonomer(1), kMonomerCombination, kThermalInitiation};
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 2; ++col) rate("FormGrid", row, col, form[row - 1], 1, col);
    rate("InicEfGrid", 1, 1, InitiatorEfficiency(1), 1, 1);
    rate("InicEfGrid", 1, 2, InitiatorEfficiency(1), 2, 1);
    rate("PropGrid", 2, 1, Propagation(1), 1, kFactor);
    rate("PropGrid", 2, 3, Propagation(1), 1, kActivation);
    const int transfer[] = {TransferToMonomer(1), TransferToInitiator(1), TransferToPolymer(1), TerminalDoubleBond(1),
                            kSpontaneousTransfer, kBetaScission, kInternalTransfer, kBackbiting};
    for (int r = 0; r < 8; ++r) {
        rate("TransfGrid", 2 + r, 1, transfer[r], 1, kFactor);
        rate("TransfGrid", 2 + r, 3, transfer[r], 1, kActivation);
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) rate("GridTPol", 1 + r, c, DoubleBondCoefficient(r), c, 1);
    for (int row : {2, 3}) {
        rate("TermGrid", row, 1, row == 2 ? Disproportionation(1) : Combination(1), 1, kFactor);
        rate("TermGrid", row, 3, row == 2 ? Disproportionation(1) : Combination(1), 1, kActivation);
    }
    const int energy[] = {1, 2, 4, 5, 6};
    for (int r = 0; r < 5; ++r) e.push_back({"EBalGrid", r, 1, &m.EffectParam(1, energy[r])});
    for (int r = 0; r < 6; ++r) e.push_back({"VLGrid", r, 1, &m.EffectParam(2, r + 2)});
    return e;
}

// Tab of each kinetic grid.
int TabOf(const QString& grid)
{
    static const std::map<QString, int> tabs = {
        {"FormGrid", kInitiationTab}, {"InicEfGrid", kInitiationTab}, {"PropGrid", kPropagationTab},
        {"TransfGrid", kTransferTab}, {"GridTPol", kTransferTab},     {"TermGrid", kTerminationTab},
        {"EBalGrid", kEnergyBalanceTab}, {"VLGrid", kFreeVolumeTab}};
    return tabs.at(grid);
}

void ClickOption(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); }

}  // namespace

class ExampleEntry : public QObject, public test::ScreenFixture {
    Q_OBJECT

    VarForm* menu = nullptr;

    // A grid cell found by its row caption and column header.
    void typeAt(DataGrid* grid, const QString& row, const QString& col, double value)
    {
        const int r = RowOf(grid, row), c = ColOf(grid, col);
        QVERIFY2(r > 0 && c > 0, qPrintable(row + QStringLiteral(" / ") + col));
        TypeIntoCell(*grid, r, c, value);
    }
    // The species and reactor screen: the example's species, initial
    // conditions, reactor, temperature programme and properties.
    void enterSpecies(const CaseModel& x)
    {
        QTest::mouseClick(menu->BtComp, Qt::LeftButton);
        auto* options = screen<MwdPlmz>();
        QVERIFY(options);
        QCOMPARE(options->CmbPolmz->currentIndex(), x.ICHOICE(kPolymerizationOption) - 1);  // free radical is the first entry
        options->CmbTime->setFocus();
        for (int i = options->CmbTime->currentIndex() + 1; i < x.ICHOICE(kTimeUnitOption); ++i)
            QTest::keyClick(options->CmbTime, Qt::Key_Down);
        options->CmbEnerg->setFocus();
        for (int i = options->CmbEnerg->currentIndex() + 1; i < x.ICHOICE(kEnergyUnitOption); ++i)
            QTest::keyClick(options->CmbEnerg, Qt::Key_Down);
        QCOMPARE(options->CmbEnerg->currentIndex(), x.ICHOICE(kEnergyUnitOption) - 1);
        QTest::mouseClick(options->BtNext, Qt::LeftButton);
        MwdComp* s = screen<MwdComp>();
        QVERIFY(s);

        // Components: one monomer (the new case's), one initiator.
        QCOMPARE(s->ListANM[0]->value(), 1);
        s->ListANM[2]->setFocus();
        QTest::keyClick(s->ListANM[2], Qt::Key_Up);
        for (auto [grid, slot] : {std::pair{0, kStyrene}, std::pair{1, kAibn}}) {
            DataGrid* names = s->GridComp[static_cast<std::size_t>(grid)];
            QTableWidgetItem* item = names->item(1, 1);
            QVERIFY(item);
            QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(item).center());
            QTest::keyClicks(names, QString::fromStdString(x.CmpNames(slot).str()));
            QTest::keyClick(names, Qt::Key_Return);
        }
        QTest::mouseClick(s->BtUpdate, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

        // Initial conditions of the runs.
        const QString styrene = QString::fromStdString(x.CmpNames(kStyrene).str());
        const QString aibn = QString::fromStdString(x.CmpNames(kAibn).str());
        QTest::mouseClick(s->TabComp->header(1), Qt::LeftButton);
        QVERIFY(x.ReactorData(kAmountModeItem) == 1 && s->ReagSpOpt[0]->isChecked());  // concentrations
        for (int r = 1; r <= kExampleRuns; ++r) {
            TypeIntoCell(*s->GridInit, RowOf(s->GridInit, styrene), r, x.InitAmount(r, kStyrene));
            TypeIntoCell(*s->GridInit, RowOf(s->GridInit, aibn), r, x.InitAmount(r, kAibn));
            TypeIntoCell(*s->GridInit, RowOf(s->GridInit, QStringLiteral("Temperature [K]")), r, x.OpCond(r, 1));
            TypeIntoCell(*s->GridInit, RowOf(s->GridInit, QStringLiteral("Pressure [atm]")), r, x.OpCond(r, 2));
        }

        // The reactor: height and diameter; no step programme.
        QTest::mouseClick(s->TabComp->header(2), Qt::LeftButton);
        TypeIntoBox(s->RHText, x.ReactorData(kHeightItem));
        TypeIntoBox(s->RDText, x.ReactorData(kDiameterItem));

        // One temperature cycle per run over the whole time.
        QTest::mouseClick(s->TabComp->header(3), Qt::LeftButton);
        ClickOption(s->OptTimeT[1]);
        const QString unit = QStringLiteral(" [min]");
        const QString cycle[] = {QStringLiteral("Time - Cycle Start") + unit, QStringLiteral("Time - Cycle End") + unit,
                                 QStringLiteral("Temperature - Initial [K]"), QStringLiteral("Temperature - Final [K]")};
        for (int r = 1; r <= kExampleRuns; ++r)
            for (int item = 1; item <= 4; ++item)
                if (x.TempProg(r, 1, item) != 0) {
                    const int row = RowOf(s->GridTimeT, cycle[item - 1]);
                    QVERIFY2(row > 0, qPrintable(cycle[item - 1]));
                    TypeIntoCell(*s->GridTimeT, row, r, x.TempProg(r, 1, item));
                }

        // Polymer properties: coefficients A and B of each property.
        const QString heatCapacity = x.ICHOICE(kEnergyUnitOption) == kCalories ? QStringLiteral("Heat Capacity [cal/g.K]")
                                                                               : QStringLiteral("Heat Capacity [J/g.K]");
        QTest::mouseClick(s->TabComp->header(4), Qt::LeftButton);
        const std::pair<QString, int> polymer[] = {{QStringLiteral("Density [g/L]"), 3}, {heatCapacity, 7}};
        for (const auto& [caption, first] : polymer) {
            const int row = RowOf(s->GridPol, caption);
            QVERIFY2(row >= 0, qPrintable(caption));
            for (int j = 0; j < 2; ++j) {
                QCOMPARE(s->GridPol->Grid().TextMatrix(row + j, 1), j == 0 ? QStringLiteral("A") : QStringLiteral("B"));
                if (x.PolymerProps(first + j) != 0) TypeIntoCell(*s->GridPol, row + j, 2, x.PolymerProps(first + j));
            }
        }

        // Component properties.
        QTest::mouseClick(s->TabComp->header(5), Qt::LeftButton);
        const std::pair<QString, int> property[] = {{QStringLiteral("Molecular Weight [g/mol]"), 4},
                                                    {QStringLiteral("Density A [g/L]"), 1},
                                                    {QStringLiteral("Density B [g/L.K]"), 2},
                                                    {heatCapacity, 3}};
        for (auto [name, slot] : {std::pair{styrene, kStyrene}, std::pair{aibn, kAibn}})
            for (const auto& [caption, p] : property)
                if (x.SpeciesProps(slot, p) != 0) typeAt(s->GridPFis, name, caption, x.SpeciesProps(slot, p));

        QTest::mouseClick(s->BtReturn, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(visible(), menu);
    }

    // The kinetic constants screen: every value cell of the example's grids
    // and its closure technique.
    void enterKinetics(const CaseModel& x)
    {
        QTest::mouseClick(menu->BtKin, Qt::LeftButton);
        auto* k = screen<MwdConst>();
        QVERIFY(k);
        for (const Entry& e : KineticEntries(x)) {
            const QString grid = QString::fromLatin1(e.grid);
            QTest::mouseClick(k->SSTab1->header(TabOf(grid)), Qt::LeftButton);
            const bool doubleBond = grid == QStringLiteral("GridTPol");
            if (doubleBond == k->FrameTPol->isHidden() && TabOf(grid) == kTransferTab)
                QTest::mouseClick(k->BtNextCT, Qt::LeftButton);
            QTableWidget& t = k->Table(grid);
            QVERIFY2(t.isVisible(), e.grid);
            TypeIntoCell(t, e.row, e.col, *e.value);
        }
        const int technique = static_cast<int>(x.ReactorData(kClosureItem));
        QVERIFY(technique >= 1 && technique <= 3);
        QTest::mouseClick(k->SSTab1->header(kSimulationOptionsTab), Qt::LeftButton);
        ClickOption(k->CTOpt[static_cast<std::size_t>(technique - 1)]);
        QTest::mouseClick(k->BtReturn, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(visible(), menu);
        QCOMPARE(ctx().model.ETAPA, std::int16_t{kStageKinetics});
    }

    // The calculation screen with the example's time and print interval.
    void calculate(const CaseModel& x, const QString& results)
    {
        QTest::mouseClick(menu->BtCalc, Qt::LeftButton);
        auto* calc = screen<MwdCalc>();
        QVERIFY(calc);
        TypeIntoBox(calc->TxtTime, x.TimeSettings(2));
        TypeIntoBox(calc->TxtPrint, x.TimeSettings(3));
        chosenFiles << results;
        QTest::mouseClick(calc->BtStart, Qt::LeftButton);
        QTest::mouseClick(calc->BtReturn, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(visible(), menu);
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        menu = StartOnCaseMenu({RegisterSpeciesScreens, RegisterKineticsScreens});
    }
    void cleanup() { Stop(); }

    void theExampleEnteredFromNothingGivesItsResults()
    {
        test::TempFolder folder;
        test::CurrentFolderGuard keep;

        // What to type: the example as the program reads it.
        chosenFiles << test::ExampleCaseFile();
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        const auto example = std::make_unique<const CaseModel>(ctx().model);
        const QString reference = QString::fromStdString(folder.file("reference.qvr"));
        Calculate(menu, reference);
        messages.clear();
        const auto calculated = std::make_unique<const CaseModel>(ctx().model);

        // A new case of the batch reactor, entered on the screens.
        QTest::mouseClick(menu->NewLab, Qt::LeftButton);
        QCOMPARE(ctx().model.ETAPA, std::int16_t{kStageNew});
        QCOMPARE(ctx().model.NTOT, std::int16_t{1});
        enterSpecies(*example);
        if (QTest::currentTestFailed()) return;
        enterKinetics(*example);
        if (QTest::currentTestFailed()) return;
        const QString entered = QString::fromStdString(folder.file("entered.qvr"));
        calculate(*example, entered);
        if (QTest::currentTestFailed()) return;

        // The same model to the last bit, but for where it lives.
        auto typed = std::make_unique<CaseModel>(ctx().model);
        typed->CaseFileName = calculated->CaseFileName;
        typed->CaseDir = calculated->CaseDir;
        typed->ResultsFileName = calculated->ResultsFileName;
        typed->ResultsDir = calculated->ResultsDir;
        typed->ResultsEntry = calculated->ResultsEntry;
        QCOMPARE(QString::fromStdString(casetest::FirstDifference(*typed, *calculated)), QString());

        const auto a = test::ReadRunTables(reference);
        QCOMPARE(a.size(), std::size_t{2 * kExampleRuns});
        const QString difference = test::FirstRunDifference(a, test::ReadRunTables(entered), 0.0);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(ExampleEntry)
#include "example_entry_test.moc"
