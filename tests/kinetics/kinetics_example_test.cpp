// The example case's kinetics entered from nothing on the kinetic constants
// screen with key presses and mouse clicks, every value as a text of 15
// significant digits: the entered constants equal the example's to 15
// significant digits, and the calculation through the calculation screen
// writes the results the example itself gives, to 1e-6 relative.
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "kinetic_sheet.h"
#include "mwd_const.h"
#include "mwd_reac.h"
#include "reaction_codes.h"
#include "run_tables.h"
#include "screen_fixture.h"
#include "temp_folder.h"
#include "user_numbers.h"
#include "var_form.h"

using namespace quarvel;
using namespace quarvel::kinetics;
using namespace quarvel::reaction;

namespace {

// Where the example's values are entered: a grid cell and its element.
struct Entry {
    const char* grid;
    int row, col;
    double* value;
};

// Every value cell of the example's grids (free radical, styrene and AIBN,
// one site type), placed by hand from the grids' captions.
std::vector<Entry> ExampleEntries(CaseModel& m)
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

// Tab of each grid.
int TabOf(const QString& grid)
{
    static const std::map<QString, int> tabs = {
        {"FormGrid", kInitiationTab}, {"InicEfGrid", kInitiationTab}, {"PropGrid", kPropagationTab},
        {"TransfGrid", kTransferTab}, {"GridTPol", kTransferTab},     {"TermGrid", kTerminationTab},
        {"EBalGrid", kEnergyBalanceTab}, {"VLGrid", kFreeVolumeTab}};
    return tabs.at(grid);
}

}  // namespace

class KineticsExample : public QObject, public test::ScreenFixture {
    Q_OBJECT

    VarForm* menu = nullptr;

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        Start([](ShellContext& c) { RegisterKineticsScreens(c); });
        MwdReac* reac = screen<MwdReac>();
        reac->Image1->Click();
        reac->BtPSim->Click();
        menu = screen<VarForm>();
    }
    void cleanup() { Stop(); }

    void theExampleKineticsEnteredFromNothing()
    {
        test::TempFolder folder;
        test::CurrentFolderGuard keep;
        chosenFiles << test::ExampleCaseFile();
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        const CaseModel example = ctx().model;
        const QString reference = QString::fromStdString(folder.file("reference.qvr"));
        Calculate(menu, reference);

        // Nothing of the kinetics left: as a new case has them.
        CaseModel& m = ctx().model;
        for (int c = kFirstCode; c <= kLastCode; ++c)
            for (int j = 1; j <= 5; ++j)
                for (int s = 1; s <= 5; ++s)
                    for (int v = 1; v <= 2; ++v) m.RateConst(c, j, s, v) = 0;
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 30; ++r) m.EffectParam(c, r) = 0;
        m.EffectParam(2, 1) = 1;
        m.ReactorData(7) = 0;
        m.ETAPA = kStageSpecies;

        QTest::mouseClick(menu->BtKin, Qt::LeftButton);
        auto* k = screen<MwdConst>();
        QVERIFY(k);
        CaseModel source = example;
        for (const Entry& e : ExampleEntries(source)) {
            const QString grid = QString::fromLatin1(e.grid);
            QTest::mouseClick(k->SSTab1->header(TabOf(grid)), Qt::LeftButton);
            const bool doubleBond = grid == QStringLiteral("GridTPol");
            if (doubleBond == k->FrameTPol->isHidden() && TabOf(grid) == kTransferTab)
                QTest::mouseClick(k->BtNextCT, Qt::LeftButton);
            QTableWidget& t = k->Table(grid);
            QVERIFY2(t.isVisible(), e.grid);
            QTableWidgetItem* item = t.item(e.row, e.col);
            QVERIFY(item);
            t.scrollToItem(item);
            QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(item).center());
            QCOMPARE(t.currentRow(), e.row);
            QCOMPARE(t.currentColumn(), e.col);
            QTest::keyClicks(&t, QString::number(*e.value, 'g', 15));
            QTest::keyClick(&t, Qt::Key_Return);
        }
        const int technique = static_cast<int>(example.ReactorData(7));
        QVERIFY(technique >= 1 && technique <= 3);
        QRadioButton* option = k->CTOpt[static_cast<std::size_t>(technique - 1)];
        QTest::mouseClick(k->SSTab1->header(kSimulationOptionsTab), Qt::LeftButton);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        QTest::mouseClick(k->BtReturn, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(visible(), menu);
        QCOMPARE(m.ETAPA, std::int16_t{kStageKinetics});

        for (int c = kFirstCode; c <= kLastCode; ++c)
            for (int j = 1; j <= 5; ++j)
                for (int s = 1; s <= 5; ++s)
                    for (int v = 1; v <= 2; ++v)
                        QVERIFY2(ShowUserNumber(m.RateConst(c, j, s, v)) == ShowUserNumber(example.RateConst(c, j, s, v)),
                                 qPrintable(QStringLiteral("RateConst(%1, %2, %3, %4)").arg(c).arg(j).arg(s).arg(v)));
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 30; ++r)
                QVERIFY2(ShowUserNumber(m.EffectParam(c, r)) == ShowUserNumber(example.EffectParam(c, r)),
                         qPrintable(QStringLiteral("EffectParam(%1, %2)").arg(c).arg(r)));
        QCOMPARE(m.ReactorData(7), example.ReactorData(7));
        QCOMPARE(m.ICHOICE(9), example.ICHOICE(9));

        const QString entered = QString::fromStdString(folder.file("entered.qvr"));
        Calculate(menu, entered);
        const auto a = test::ReadRunTables(reference);
        QCOMPARE(a.size(), std::size_t{8});
        const QString difference = test::FirstRunDifference(a, test::ReadRunTables(entered), 1e-6);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(KineticsExample)
#include "kinetics_example_test.moc"
