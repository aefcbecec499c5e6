// The program's shell on the offscreen platform: start-up, reactor type,
// process options, case menu with real case files, About, and the Qt grid
// adapter with real key presses and the system clipboard.
#include <QApplication>
#include <functional>
#include <QTimer>
#include <QAbstractButton>
#include <QMessageBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>
#include <limits>
#include <memory>

#include "reaction_codes.h"
#include "artwork.h"
#include "calculation_folder.h"
#include "case_file_reader.h"
#include "case_file_writer.h"
#include "entrada.h"
#include "grid_helpers.h"
#include "database.h"
#include "engine_entries.h"
#include "linked_engine.h"
#include "mwd_about.h"
#include "mwd_calc.h"
#include "mwd_main.h"
#include "mwd_plmz.h"
#include "mwd_reac.h"
#include "qt_flex_grid.h"
#include "screen_parts.h"
#include "screen_style.h"
#include "screen_fixture.h"
#include "species_classes.h"
#include "var_form.h"

using namespace quarvel;

namespace {


// A free-radical batch case of three runs at 60, 70 and 80 C: monomer,
// initiator, propagation and termination; 1 L, concentrations.
void PolymerizationCase(CaseModel& m)
{
    m.ICHOICE(kReactorKindOption) = 1;
    NewCase(m);
    SetSpeciesSlots(m);
    m.ICHOICE(kPolymerizationOption) = 1;
    m.ICHOICE(kTimeUnitOption) = 2;
    m.ICHOICE(kPhasesOption) = 1;
    m.ICHOICE(kEnergyUnitOption) = 1;
    m.SpeciesCount(quarvel::species::kInitiator) = 1;
    m.NTOT = 2;
    m.CmpNames(1) = "Styrene";
    m.CmpNames(9) = "AIBN";
    m.SpeciesProps(1, 1) = 906;
    m.SpeciesProps(1, 4) = 104.15;
    m.SpeciesProps(9, 4) = 164.21;
    m.ReactorData(kAreaItem) = 0.01;
    m.ReactorData(kHeightItem) = 0.1;
    m.ReactorData(kClosureItem) = 1;
    m.ReactorData(kAmountModeItem) = 1;
    m.RateConst(reaction::kInitiatorDecomposition, 1, 1, 1) = 6e-4;
    m.RateConst(reaction::InitiatorEfficiency(1), 1, 1, 1) = 0.6;
    m.RateConst(reaction::Propagation(1), 1, 1, 1) = 1.0e4;
    m.RateConst(reaction::Combination(1), 1, 1, 1) = 6.0e9;
    for (int run = 1; run <= 3; ++run) {
        m.InitAmount(run, 1) = 8.7;
        m.InitAmount(run, 9) = 0.01 * run;
        m.OpCond(run, 1) = 343.15;
        m.OpCond(run, 3) = 8.314;
    }
    m.TimeSettings(2) = 120;
    m.TimeSettings(3) = 0;
    m.ETAPA = kStageKinetics;
}

// A case file of the older layout: two monomers and an initiator (counts of
// classes 1, 2, 3, 6, 4, 5, 7, then names and amounts class after class),
// coordination, stage 4. Amount p of run r is 10r + p; `runs` records of Data1.
void WriteOlderCaseFile(const QString& file, int runs = 50)
{
    Database db = Database::Create(file.toStdString());
    const auto doubles = [](int n) { return std::vector<FieldDef>(static_cast<std::size_t>(n), FieldDef{"", FieldType::Double}); };
    const auto named = [](std::vector<FieldDef> f) {
        for (std::size_t i = 0; i < f.size(); ++i) f[i].name = 'F' + std::to_string(i);
        return f;
    };
    std::vector<FieldDef> comp = doubles(32);
    for (int p = 7; p <= 27; ++p) comp[static_cast<std::size_t>(p)].type = FieldType::Text30;  // names
    comp[30].type = FieldType::Text30;  // catalyst
    db.Begin();
    db.CreateTable("MwdComp", named(comp));
    const std::pair<const char*, int> tables[] = {{"Data1", 33}, {"CINETICA", 89}, {"TEMPO", 3}, {"REAT", 17},
                                                  {"PFIS", 9},   {"PPOL", 50},     {"DELTAH", 4}};
    for (const auto& [name, fields] : tables) db.CreateTable(name, named(doubles(fields)));
    RecordWriter w(db, "MwdComp");
    const double counts[7] = {2, 0, 1, 0, 0, 0, 0};
    for (int p = 0; p < 7; ++p) w.Set(p, counts[p]);
    const char* names[3] = {"Ethylene", "Propylene", "Peroxide"};
    for (int p = 7; p <= 27; ++p) w.Set(p, std::string_view(p <= 9 ? names[p - 7] : ""));
    w.Set(28, 5.0);
    w.Set(29, 2.0);
    w.Set(30, std::string_view("Ziegler-Natta"));
    w.Set(31, 4.0);
    w.Update();
    const auto fill = [&](const char* table, int records, int fields) {
        RecordWriter t(db, table);
        for (int r = 1; r <= records; ++r) {
            for (int p = 0; p < fields; ++p) t.Set(p, 10.0 * r + p);
            t.Update();
        }
    };
    fill("Data1", runs, 33);
    fill("CINETICA", 50, 89);
    fill("TEMPO", 1, 3);
    fill("REAT", 1, 17);
    fill("PFIS", 5, 9);
    fill("PPOL", 1, 50);
    fill("DELTAH", 30, 4);
    db.Commit();
    db.Close();
}

// True when the picture shows text on a background that is even along each
// row, and its two outer columns on either side are background: no part of
// the text is cut off there.
bool HoldsItsWholeText(const QImage& picture)
{
    bool drawn = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == picture.pixel(0, y)) continue;
            if (x < 2 || x >= picture.width() - 2) return false;
            drawn = true;
        }
    return drawn;
}

}  // namespace

class ShellScreens : public QObject, public test::ScreenFixture {
    Q_OBJECT

    QTemporaryDir folder;

    // Reactor type screen: batch reactor, Simulation.
    VarForm* enterCaseMenu()
    {
        MwdReac* reac = screen<MwdReac>();
        reac->Image1->Click();
        reac->BtPSim->Click();
        return screen<VarForm>();
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

private slots:
    void init() { Start(); }
    void cleanup() { Stop(); }

    // On the dark screens the chosen option of a pair is told at a glance:
    // its ring is white and filled with the frame colour, the other's ring
    // is the frame colour around the grid background, as drawn.
    void theChosenOptionIsPlainOnTheDarkScreens()
    {
        QWidget screen;
        MakeScreen(screen, QStringLiteral("Probe"), QSize(300, 40));
        const auto pair = OptionPair(&screen, QStringLiteral("Opt"), QStringLiteral("Yes"), QStringLiteral("No"),
                                     QRect(10, 5, 200, 26), 90);
        pair[1]->setChecked(true);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const auto centre = [](QRadioButton* option) {
            const QImage image = option->grab().toImage();
            // The indicator is the square at the left, centred in height.
            int x = 0;
            while (x < image.width() && image.pixelColor(x, image.height() / 2) == image.pixelColor(0, 0)) ++x;
            return image.pixelColor(x + 8, image.height() / 2);
        };
        QCOMPARE(centre(pair[1]), style::kFrame);
        QCOMPARE(centre(pair[0]), style::kGridBackground);
    }

    void splashTicksOnceAndOpensTheMainWindow()
    {
        int loads = 0;
        QPointer<QWidget> mainWindow;
        auto* splash = new Entrada([&]() -> QWidget* {
            ++loads;
            auto* w = new MwdMain(*model);
            mainWindow = w;
            return w;
        });
        QPointer<Entrada> alive(splash);
        splash->show();
        QCOMPARE(splash->Timer1().interval(), 2000);
        QVERIFY(splash->Timer1().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 4000);
        QTest::qWait(2200);  // no second tick
        QCOMPARE(loads, 1);
        QVERIFY(mainWindow);
        QVERIFY(mainWindow->isMaximized());
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Quarvel"));
        auto* m = static_cast<MwdMain*>(mainWindow.data());
        QVERIFY(m->Context().host.Loaded<MwdReac>());
        QCOMPARE(m->Context().host.Visible()->objectName(), QStringLiteral("MwdReac"));
        QCOMPARE(model->ICHOICE(kReactorKindOption), std::int16_t(0));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        delete mainWindow;
    }

    void reactorTypeScreen()
    {
        QWidget* reac = screen<MwdReac>();
        QCOMPARE(visible(), reac);
        QCOMPARE(reac->parentWidget()->pos(), QPoint(0, 0));
        screen<MwdReac>()->BtPSim->Click();
        QCOMPARE(messages, QStringList{"No Reactor was Selected"});
        QCOMPARE(visible(), reac);
        // Hidden choices are on the screen but not shown.
        QVERIFY(!screen<MwdReac>()->BtSBat->isVisible());
        QVERIFY(!screen<MwdReac>()->BtPCalc->isVisible());
        QVERIFY(screen<MwdReac>()->Image1->isVisible());
    }

    void batchReactorLeadsToANewCase()
    {
        model->ETAPA = 5;
        VarForm* menu = enterCaseMenu();
        QVERIFY(menu);
        QCOMPARE(visible(), menu);
        QVERIFY(!screen<MwdReac>());  // unloaded
        QCOMPARE(model->ICHOICE(kReactorKindOption), std::int16_t(1));
        QCOMPARE(model->ICHOICE(kPhasesOption), std::int16_t(1));
        QCOMPARE(model->ETAPA, std::int16_t(0));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("Untitled.qvc"));
        QVERIFY(menu->BtComp->isEnabled());
        QVERIFY(!menu->BtKin->isEnabled());
        QVERIFY(!menu->BtCalc->isEnabled());
        QVERIFY(!menu->BtRes->isEnabled());
        QVERIFY(!menu->BtConv->isVisible());
        QCOMPARE(model->SlotOffset(7), std::int16_t(19));
    }

    void exitAndReenterGivesAnotherNewCase()
    {
        VarForm* menu = enterCaseMenu();
        model->ETAPA = 4;
        model->ResultsFileName = "run.qvr";
        menu->BtKin->setEnabled(true);
        menu->BtExit->Click();
        QVERIFY(!screen<VarForm>());
        QCOMPARE(visible(), screen<MwdReac>());
        QCOMPARE(model->ICHOICE(kReactorKindOption), std::int16_t(0));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        QCOMPARE(model->ETAPA, std::int16_t(4));  // kept until the next new case
        screen<MwdReac>()->BtPSim->Click();
        QCOMPARE(messages.last(), QStringLiteral("No Reactor was Selected"));
        menu = enterCaseMenu();
        QCOMPARE(model->ETAPA, std::int16_t(0));
        QVERIFY(!menu->BtKin->isEnabled());
    }

    void processOptionsDefaultsThenTheSpeciesStep()
    {
        VarForm* menu = enterCaseMenu();
        model->ICHOICE(kPolymerizationOption) = 2;
        menu->BtComp->Click();
        MwdPlmz* options = screen<MwdPlmz>();
        QVERIFY(options);
        QCOMPARE(visible(), options);
        QCOMPARE(options->CmbPolmz->currentText(), QStringLiteral("Free-Radical"));
        QCOMPARE(options->CmbTime->count(), 3);
        QCOMPARE(options->CmbEnerg->itemText(1), QStringLiteral("Calories [cal]"));
        options->BtNext->Click();
        QCOMPARE(model->ICHOICE(kPolymerizationOption), std::int16_t(1));
        QCOMPARE(model->ICHOICE(kTimeUnitOption), std::int16_t(1));
        QCOMPARE(model->ICHOICE(kEnergyUnitOption), std::int16_t(1));
        QCOMPARE(model->ETAPA, std::int16_t(1));
        QVERIFY(!screen<MwdPlmz>());
        // The species screen comes with a later part of the program.
        QCOMPARE(messages, QStringList{"Under Development"});
        QCOMPARE(visible(), menu);
        // At stage 1 the species step goes to the species screen directly.
        menu->BtComp->Click();
        QVERIFY(!screen<MwdPlmz>());
        QCOMPARE(visible(), menu);
    }

    void otherReactorTypesNeverLeaveTheWindowEmpty()
    {
        for (int type : {2, 3, 4, 5, 6, 7}) {
            VarForm* menu = screen<VarForm>() ? screen<VarForm>() : enterCaseMenu();
            messages.clear();
            model->ICHOICE(kReactorKindOption) = static_cast<std::int16_t>(type);
            model->ETAPA = 1;
            menu->BtComp->Click();
            QCOMPARE(messages, QStringList{"Under Development"});
            QCOMPARE(visible(), menu);
            model->ETAPA = 0;
            menu->BtComp->Click();
            screen<MwdPlmz>()->BtNext->Click();
            QCOMPARE(visible(), menu);
        }
        // The names the screens of later parts plug in under.
        QCOMPARE(SpeciesScreenAfterOptions(4), QStringLiteral("MwdCompBat"));
        QCOMPARE(SpeciesScreenAfterOptions(5), QStringLiteral("MwdComp"));
    }

    void cancelInTheFileDialogChangesNothing()
    {
        VarForm* menu = enterCaseMenu();
        model->CmpNames(1) = "styrene";
        chosenFiles << "" << "";
        menu->Open();
        menu->Save();
        QCOMPARE(messages, (QStringList{"No File has been Selected", "No File has been Selected"}));
        QCOMPARE(model->CmpNames(1).str(), std::string("styrene"));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("Untitled.qvc"));
    }

    void fileDialogsStartInTheCaseFolderOrElseTheCurrentOne()
    {
        VarForm* menu = enterCaseMenu();
        // Each request and the folder the program's dialog shows for it (the
        // dialog's own directory() reports the current folder even while it
        // shows the computer's top view).
        QList<FileRequest> requests;
        QStringList startFolders;
        ctx().dialogs.chooseFile = [&](const FileRequest& r) {
            requests << r;
            QFileDialog dialog;
            SetUpFileDialog(dialog, r);
            auto* shown = dialog.findChild<QFileSystemModel*>();
            startFolders << (shown ? shown->rootPath() : QStringLiteral("no folder view"));
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        };
        QTemporaryDir started;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(started.path());
        chosenFiles << path("first.qvc");
        menu->Save();  // no case folder yet
        chosenFiles << "";
        menu->Open();  // the folder of the saved case
        QDir::setCurrent(previous);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].mode, FileRequest::Save);
        QCOMPARE(requests[0].initialFolder, QString());
        QCOMPARE(startFolders[0], QDir(started.path()).absolutePath());
        QCOMPARE(requests[1].mode, FileRequest::Open);
        QCOMPARE(startFolders[1], QDir(folder.path()).absolutePath());

        QFileDialog open;
        SetUpFileDialog(open, requests[1]);
        QCOMPARE(open.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(open.nameFilters(), QStringList{"Data File (*.qvc)"});
        QVERIFY(open.testOption(QFileDialog::DontConfirmOverwrite));
    }

    // Save offers the case's file name, refuses a results file with the
    // calculation's kind of message and asks before it replaces a file: No
    // leaves the file as it was, Yes replaces it.
    void saveOffersTheNameRefusesResultsFilesAndAsksBeforeReplacing()
    {
        VarForm* menu = enterCaseMenu();
        QList<FileRequest> requests;
        ctx().dialogs.chooseFile = [&](const FileRequest& r) {
            requests << r;
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        };
        const auto storedName = [&] {
            CaseModel back;
            return ReadCaseFile(back, folder.path().toStdString(), "offered.qvc").ok() ? back.CmpNames(1).str() : std::string();
        };
        model->CmpNames(1) = "styrene";
        chosenFiles << path("offered.qvc");
        QTest::mouseClick(menu->SaveLab, Qt::LeftButton);
        QVERIFY(questions.isEmpty());
        model->CmpNames(1) = "methyl methacrylate";
        const QString replace = path("offered.qvc") + " already exists. Replace it?";
        for (const bool yes : {false, true}) {
            replaceAnswer = yes;
            chosenFiles << path("offered.qvc");
            QTest::mouseClick(menu->SaveLab, Qt::LeftButton);
            QCOMPARE(questions, QStringList{replace});
            QCOMPARE(storedName(), std::string(yes ? "methyl methacrylate" : "styrene"));
            questions.clear();
        }
        QVERIFY(messages.isEmpty());
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].fileName, QStringLiteral("Untitled.qvc"));
        QCOMPARE(requests[2].fileName, QStringLiteral("offered.qvc"));
        // The program's file dialog shows the name offered in its folder.
        QFileDialog dialog;
        SetUpFileDialog(dialog, requests[2]);
        QCOMPARE(dialog.selectedFiles(), QStringList{path("offered.qvc")});

        // A results file, whatever its extension, is never replaced by a case.
        for (const char* name : {"results.qvr", "results2.qvc"}) {
            {
                Database results = Database::Create(path(name).toStdString());
                results.CreateTable("COMPONENTS", {{"NTOT", FieldType::Int16}});
                results.CreateTable("RA1", {{"T", FieldType::Double}});
                results.Close();
            }
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray before = file.readAll();
            file.close();
            chosenFiles << path(name);
            QTest::mouseClick(menu->SaveLab, Qt::LeftButton);
            QCOMPARE(messages, QStringList{"The case cannot be saved to " + path(name) +
                                           ": it is a results file. Choose another name for the case file."});
            QVERIFY(questions.isEmpty());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("offered.qvc"));
            messages.clear();
        }
    }

    // The menu entered from the reactor type holds the case as started: a
    // case typed there before any New or Open is asked about on Exit. Save
    // makes the saved case the one compared with, by either way to save it
    // (the Save command, and Save in the question); a change after it asks
    // again.
    void saveMakesTheCaseUnchangedFromTheFirstMenuOn()
    {
        VarForm* menu = enterCaseMenu();
        PolymerizationCase(*model);
        const QString unsaved = QStringLiteral("The case %1 has changes that have not been saved. Save them first?");
        unsavedAnswer = UnsavedChoice::Cancel;
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QCOMPARE(questions, QStringList{unsaved.arg("Untitled.qvc")});
        QCOMPARE(visible(), menu);
        questions.clear();
        chosenFiles << path("first.qvc");
        QTest::mouseClick(menu->SaveLab, Qt::LeftButton);
        QVERIFY(messages.isEmpty());
        QTest::mouseClick(menu->NewLab, Qt::LeftButton);
        QVERIFY(questions.isEmpty());
        // The new case typed again, saved through the question, then New.
        PolymerizationCase(*model);
        unsavedAnswer = UnsavedChoice::Save;
        chosenFiles << path("second.qvc");
        QTest::mouseClick(menu->NewLab, Qt::LeftButton);
        QCOMPARE(questions, QStringList{unsaved.arg("Untitled.qvc")});
        questions.clear();
        QVERIFY(messages.isEmpty());
        chosenFiles << path("second.qvc");
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        QVERIFY(questions.isEmpty());
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QVERIFY(questions.isEmpty());
        QVERIFY(screen<MwdReac>());
    }

    // Exit, New and Open ask before they drop changes that were never saved:
    // Cancel keeps the case and the menu, Save saves first (a named case to
    // its own file, an unnamed one under the name asked for) and goes on only
    // once saved, Discard goes on. An untouched or just saved case is left
    // without a question.
    void exitNewAndOpenAskBeforeDroppingUnsavedChanges()
    {
        VarForm* menu = enterCaseMenu();
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QVERIFY(questions.isEmpty());
        QVERIFY(screen<MwdReac>());
        menu = enterCaseMenu();
        PolymerizationCase(*model);
        menu->EnableStepsForStage(model->ETAPA);
        chosenFiles << path("unsaved.qvc");
        QTest::mouseClick(menu->SaveLab, Qt::LeftButton);
        // A value changed on a screen and taken by its Return.
        QTest::mouseClick(menu->BtCalc, Qt::LeftButton);
        auto* calc = screen<MwdCalc>();
        QVERIFY(calc);
        QTest::keyClick(calc->TxtTime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(calc->TxtTime, "3600");
        QTest::mouseClick(calc->BtReturn, Qt::LeftButton);
        QCOMPARE(visible(), menu);
        QCOMPARE(model->TimeSettings(kEndTime), 3600.0);
        QVERIFY(questions.isEmpty());

        const QString unsaved = QStringLiteral("The case unsaved.qvc has changes that have not been saved. Save them first?");
        unsavedAnswer = UnsavedChoice::Cancel;
        for (ImageButton* command : {menu->BtExit, menu->NewLab, menu->OpenLab}) {
            QTest::mouseClick(command, Qt::LeftButton);
            QCOMPARE(questions, QStringList{unsaved});
            QCOMPARE(visible(), menu);
            QCOMPARE(model->TimeSettings(kEndTime), 3600.0);
            questions.clear();
        }
        QVERIFY(messages.isEmpty());
        // Save writes the named case to its own file: no file dialog, no
        // Replace question.
        unsavedAnswer = UnsavedChoice::Save;
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QCOMPARE(questions, QStringList{unsaved});
        QVERIFY(messages.isEmpty());
        QVERIFY(screen<MwdReac>());
        CaseModel back;
        QVERIFY(ReadCaseFile(back, folder.path().toStdString(), "unsaved.qvc").ok());
        QCOMPARE(back.TimeSettings(kEndTime), 3600.0);
        // Discard: New starts a new case.
        menu = enterCaseMenu();
        questions.clear();
        model->CmpNames(1) = "styrene";
        unsavedAnswer = UnsavedChoice::Discard;
        QTest::mouseClick(menu->NewLab, Qt::LeftButton);
        QCOMPARE(questions, QStringList{"The case Untitled.qvc has changes that have not been saved. Save them first?"});
        QCOMPARE(model->CmpNames(1).str(), std::string());
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QCOMPARE(questions.size(), 1);
        // An unnamed case: Save asks for its name; a cancelled file dialog
        // saves nothing and goes nowhere; a name taken asks to replace it.
        menu = enterCaseMenu();
        questions.clear();
        model->CmpNames(1) = "styrene";
        unsavedAnswer = UnsavedChoice::Save;
        chosenFiles << "";
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QCOMPARE(messages, QStringList{"No File has been Selected"});
        QCOMPARE(visible(), menu);
        questions.clear();
        chosenFiles << path("unsaved.qvc");
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        const QString untitled = QStringLiteral("The case Untitled.qvc has changes that have not been saved. Save them first?");
        QCOMPARE(questions, (QStringList{untitled, path("unsaved.qvc") + " already exists. Replace it?"}));
        QVERIFY(screen<MwdReac>());
        QVERIFY(ReadCaseFile(back, folder.path().toStdString(), "unsaved.qvc").ok());
        QCOMPARE(back.CmpNames(1).str(), std::string("styrene"));
    }

    // The questions are message boxes captioned "Quarvel": Save / Discard /
    // Cancel with Escape as Cancel, and Yes / No with Escape as No.
    void theQuestionsAreMessageBoxesCaptionedQuarvel()
    {
        const Dialogs real = Dialogs::Standard(main.get());
        QStringList seen;
        const auto answer = [&](std::function<void(QMessageBox*)> press) {
            QTimer::singleShot(0, [&seen, press] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                QStringList buttons;
                for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
                buttons.sort();
                seen << box->windowTitle() + ": " + box->text() + " [" + buttons.join(", ") + "]";
                press(box);
            });
        };
        const auto clickOn = [](QMessageBox::StandardButton which) {
            return [which](QMessageBox* box) { QTest::mouseClick(box->button(which), Qt::LeftButton); };
        };
        const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
        const struct {
            std::function<void(QMessageBox*)> press;
            UnsavedChoice choice;
        } unsaved[] = {{clickOn(QMessageBox::Save), UnsavedChoice::Save},
                       {clickOn(QMessageBox::Discard), UnsavedChoice::Discard},
                       {escape, UnsavedChoice::Cancel}};
        for (const auto& u : unsaved) {
            answer(u.press);
            QCOMPARE(real.askUnsaved("Changes?"), u.choice);
        }
        answer(escape);
        QCOMPARE(real.askReplace("Replace?"), false);
        answer(clickOn(QMessageBox::Yes));
        QCOMPARE(real.askReplace("Replace?"), true);
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0], QStringLiteral("Quarvel: Changes? [Cancel, Discard, Save]"));
        QCOMPARE(seen[4], QStringLiteral("Quarvel: Replace? [No, Yes]"));
    }

    // A name without an extension gets the filter's, as a desktop file dialog
    // with a file-type filter does, so the saved case shows in the Open
    // dialog; a name with an extension keeps it. A failed Save to a new name
    // leaves no file behind.
    void saveAddsTheCaseExtensionAndAFailedSaveLeavesNoFile()
    {
        VarForm* menu = enterCaseMenu();
        QTemporaryDir own;
        const auto at = [&own](const char* name) { return own.filePath(QString::fromLatin1(name)); };
        const auto files = [&own] { return QDir(own.path()).entryList(QDir::Files | QDir::Hidden); };
        model->CmpNames(1) = "styrene";
        chosenFiles << at("styrene") << at("styrene.v2") << at("dot.");
        menu->Save();
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("styrene.qvc"));
        menu->Save();
        menu->Save();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        QCOMPARE(files(),
                 (QStringList{"dot.qvc", "styrene.qvc", "styrene.v2"}));
        QCOMPARE(QDir(own.path()).entryList(QStringList{"*.qvc"}, QDir::Files), (QStringList{"dot.qvc", "styrene.qvc"}));
        CaseModel back;
        QVERIFY(ReadCaseFile(back, own.path().toStdString(), "styrene.qvc").ok());
        QCOMPARE(back.CmpNames(1).str(), std::string("styrene"));

        model->InitAmount(1, 1) = std::numeric_limits<double>::quiet_NaN();
        chosenFiles << at("broken");
        menu->Save();
        QCOMPARE(messages.size(), 1);
        // One sentence that names the user's file and the cause.
        QVERIFY2(messages[0].startsWith("The case could not be saved to " + at("broken.qvc") + ": cannot store nan"),
                 qPrintable(messages[0]));
        QVERIFY2(!messages[0].contains(".new-"), qPrintable(messages[0]));
        QCOMPARE(files(),
                 (QStringList{"dot.qvc", "styrene.qvc", "styrene.v2"}));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("dot.qvc"));
    }

    void openingEnablesStepsAndNeverDisablesThem()
    {
        VarForm* menu = enterCaseMenu();
        model->ETAPA = 5;
        chosenFiles << path("five.qvc");
        menu->Save();
        NewCase(*model);
        model->ICHOICE(kReactorKindOption) = 1;
        model->ETAPA = 2;
        chosenFiles << path("two.qvc");
        menu->Save();
        QVERIFY(messages.isEmpty());

        model->ResultsFileName = "old.qvr";
        chosenFiles << path("five.qvc");
        menu->Open();
        QCOMPARE(model->ETAPA, std::int16_t(5));
        QVERIFY(menu->BtRes->isEnabled());
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        chosenFiles << path("two.qvc");
        menu->Open();
        QCOMPARE(model->ETAPA, std::int16_t(2));
        QVERIFY(menu->BtKin->isEnabled());
        QVERIFY(menu->BtCalc->isEnabled());
        QVERIFY(menu->BtRes->isEnabled());
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("two.qvc"));
    }

    void aFailedReadIsShownAndLosesNothing()
    {
        VarForm* menu = enterCaseMenu();
        model->CmpNames(1) = "styrene";
        QFile bad(path("bad.qvc"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a database");
        bad.close();
        chosenFiles << path("bad.qvc") << path("missing.qvc");
        menu->Open();
        menu->Open();
        QCOMPARE(messages, (QStringList{"The case file " + path("bad.qvc") + " cannot be read: it is not a database.",
                                        "File not Found"}));
        QCOMPARE(model->CmpNames(1).str(), std::string("styrene"));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("Untitled.qvc"));
        QCOMPARE(visible(), menu);
        QVERIFY(!menu->BtKin->isEnabled());
    }

    void convertTurnsAnOlderCaseFileIntoACurrentOne()
    {
        VarForm* menu = enterCaseMenu();
        QList<FileRequest::Mode> dialogs;
        ctx().dialogs.chooseFile = [&](const FileRequest& r) {
            dialogs << r.mode;
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        };
        WriteOlderCaseFile(path("older.qvc"));
        QFile older(path("older.qvc"));
        QVERIFY(older.open(QIODevice::ReadOnly));
        const QByteArray olderBytes = older.readAll();
        older.close();
        model->OpCond(2, 1) = 350;
        model->ResultsFileName = "old.qvr";
        chosenFiles << path("older.qvc") << path("converted.qvc");
        menu->Convert();
        QCOMPARE(messages, QStringList{});
        QCOMPARE(dialogs, (QList<FileRequest::Mode>{FileRequest::Open, FileRequest::Save}));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("converted.qvc"));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        QVERIFY(menu->BtKin->isEnabled());
        QVERIFY(menu->BtCalc->isEnabled());
        QVERIFY(!menu->BtRes->isEnabled());
        QVERIFY(!menu->BtConv->isVisible());
        QCOMPARE(visible(), menu);

        CaseModel back;
        QVERIFY(ReadCaseFile(back, folder.path().toStdString(), "converted.qvc").ok());
        QCOMPARE(back.NTOT, std::int16_t(3));
        QCOMPARE(back.CmpNames(2).str(), std::string("Propylene"));
        QCOMPARE(back.CmpNames(9).str(), std::string("Peroxide"));  // the initiator's slot
        QCOMPARE(back.InitAmount(50, 9), 502.0);
        QCOMPARE(back.CatData(3, 12), 62.0);
        QCOMPARE(back.CATNAME.str(), std::string("Ziegler-Natta"));
        QCOMPARE(back.RateConst(89, 4, 1, 1), 158.0);  // record 7
        QCOMPARE(back.OpCond(1, 1), 24.0);
        QCOMPARE(back.OpCond(2, 1), 350.0);  // runs 2..50 are the case's own
        QCOMPARE(back.ETAPA, std::int16_t(4));
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), olderBytes);  // the older file stays as it was

        // Converting onto an existing file replaces it; a save that fails
        // leaves it as it was.
        chosenFiles << path("older.qvc") << path("converted.qvc");
        model->TMVida(1) = std::numeric_limits<double>::quiet_NaN();  // the writer refuses it
        QFile target(path("converted.qvc"));
        QVERIFY(target.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = target.readAll();
        target.close();
        menu->Convert();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("The case could not be saved to " + path("converted.qvc") + ": "),
                 qPrintable(messages[0]));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), savedBytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter("converted").size(), 1);
    }

    void convertStopsAtCancelAndAtAFileItCannotRead()
    {
        VarForm* menu = enterCaseMenu();
        QList<FileRequest::Mode> dialogs;
        ctx().dialogs.chooseFile = [&](const FileRequest& r) {
            dialogs << r.mode;
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        };
        model->CmpNames(1) = "styrene";

        chosenFiles << "";
        menu->Convert();
        QCOMPARE(messages, QStringList{"No File has been Selected"});
        QCOMPARE(dialogs, QList<FileRequest::Mode>{FileRequest::Open});
        QCOMPARE(model->CmpNames(1).str(), std::string("styrene"));

        // A Data1 of 49 runs: the read fails and the Save dialog never shows.
        WriteOlderCaseFile(path("short.qvc"), 49);
        messages.clear();
        dialogs.clear();
        chosenFiles << path("short.qvc") << path("never.qvc");
        menu->Convert();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("The older case file " + path("short.qvc") + " cannot be read: "));
        QVERIFY(messages[0].contains("Data1"));
        QCOMPARE(dialogs, QList<FileRequest::Mode>{FileRequest::Open});
        QCOMPARE(chosenFiles, QStringList{path("never.qvc")});
        chosenFiles.clear();
        QVERIFY(!QFile::exists(path("never.qvc")));
        QCOMPARE(model->CmpNames(1).str(), std::string("styrene"));
        QCOMPARE(model->ETAPA, std::int16_t(0));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("Untitled.qvc"));
        QVERIFY(!menu->BtKin->isEnabled());

        // Cancel in the Save dialog: the case holds the converted data and
        // the older file's name, with its steps enabled.
        WriteOlderCaseFile(path("kept.qvc"));
        messages.clear();
        dialogs.clear();
        chosenFiles << path("kept.qvc") << "";
        menu->Convert();
        QCOMPARE(messages, QStringList{"No File has been Selected"});
        QCOMPARE(dialogs, (QList<FileRequest::Mode>{FileRequest::Open, FileRequest::Save}));
        QCOMPARE(model->CmpNames(1).str(), std::string("Ethylene"));
        QCOMPARE(model->CmpNames(9).str(), std::string("Peroxide"));
        QCOMPARE(model->ETAPA, std::int16_t(4));
        QCOMPARE(QString::fromStdString(model->CaseFileName), QStringLiteral("kept.qvc"));
        QVERIFY(menu->BtKin->isEnabled());
        QVERIFY(menu->BtCalc->isEnabled());
    }

    void aboutAndBack()
    {
        VarForm* menu = enterCaseMenu();
        model->ETAPA = 2;
        menu->AboutLab->Click();
        MwdAbout* about = screen<MwdAbout>();
        QVERIFY(about);
        QCOMPARE(visible(), about);
        QCOMPARE(about->parentWidget()->windowTitle(), QStringLiteral("About Quarvel"));
        auto* title = about->findChild<QLabel*>(QStringLiteral("Image1_1"));
        QVERIFY(title);
        const QImage picture = title->pixmap().toImage();
        QVERIFY(HoldsItsWholeText(picture));
        QCOMPARE(title->size(), picture.size());
        QVERIFY(about->rect().contains(title->geometry()));
        about->BtReturn->Click();
        QVERIFY(!screen<MwdAbout>());
        QCOMPARE(visible(), menu);
        QCOMPARE(model->ETAPA, std::int16_t(2));  // the case is not reset
    }

    void captionsAndButtonsAreAsWideAsTheirText()
    {
        for (int points : {9, 12, 20})
            for (const char* text : {"I", "Polymerization Reactor Simulator", "WWWWWWWWWWWWWWWWWWWWWWWW"}) {
                QVERIFY2(HoldsItsWholeText(artwork::Caption(QString::fromLatin1(text), points).toImage()), text);
                // A button keeps its size unless its caption needs more.
                const QImage button = artwork::Button(QString::fromLatin1(text), 120, 34).toImage();
                QVERIFY(button.width() >= 120);
                QCOMPARE(button.height(), 34);
                QImage inside = button.copy(4, 4, button.width() - 8, button.height() - 8);
                QVERIFY2(HoldsItsWholeText(inside), text);
            }
    }

    void resultsWithoutTheResultsMenuComeBack()
    {
        MwdReac* reac = screen<MwdReac>();
        reac->Image1->Click();
        reac->BtRAn->Click();
        QCOMPARE(messages, QStringList{"Under Development"});
        QCOMPARE(visible(), reac);
        QVERIFY(reac->Image1->Marked());
        QCOMPARE(model->ResultsEntry, std::int16_t(2));
        QCOMPARE(model->ICHOICE(kReactorKindOption), std::int16_t(1));
        VarForm* menu = enterCaseMenu();
        model->ICHOICE(kReactorKindOption) = 4;
        menu->BtRes->setEnabled(true);
        menu->BtRes->Click();
        QCOMPARE(visible(), menu);
        QCOMPARE(model->ResultsEntry, std::int16_t(1));
        QCOMPARE(model->ICHOICE(kReactorKindOption), std::int16_t(4));
    }

    void disabledStepsIgnoreClicks()
    {
        VarForm* menu = enterCaseMenu();
        menu->BtKin->Click();
        QTest::mouseClick(menu->BtCalc, Qt::LeftButton);
        QVERIFY(messages.isEmpty());
        QCOMPARE(visible(), menu);
    }

    MwdCalc* openCalculation(std::shared_ptr<EngineEntries> engine)
    {
        VarForm* menu = enterCaseMenu();
        PolymerizationCase(*model);
        model->CaseDir = folder.path().toStdString();
        menu->EnableStepsForStage(model->ETAPA);
        auto* calc = new MwdCalc(ctx(), std::move(engine));
        ctx().host.Open(menu, calc);
        return calc;
    }

    void calculationScreenTexts()
    {
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        QCOMPARE(calc->LabelTime->text(), QStringLiteral("Polymerization Time [time]"));
        QCOMPARE(calc->LabelPrint->text(), QStringLiteral("Printing Interval [time]"));
        QCOMPARE(calc->TxtTime->text(), QStringLiteral("120"));
        QCOMPARE(calc->TxtPrint->text(), QStringLiteral("0"));
        QVERIFY(!calc->FrameMsg->isVisible());
        for (int type : {2, 5}) {
            model->ICHOICE(kReactorKindOption) = static_cast<std::int16_t>(type);
            model->TimeSettings(1) = 4;
            MwdCalc screen(ctx(), std::make_shared<LinkedEngine>());
            if (type == 2) {
                QVERIFY(screen.TxtTime->isHidden());
                QCOMPARE(screen.LabelPrint->text(), QStringLiteral("Printing Interval [m]"));
            } else {
                QCOMPARE(screen.TxtTime->text(), QStringLiteral("Auto"));
                QVERIFY(!screen.TxtPrint->isEnabled());
                QCOMPARE(model->TimeSettings(1), 0.0);
            }
        }
    }

    void calculationRefusesBadTimesAndCancel()
    {
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        calc->TxtTime->setText("12,,5");
        calc->BtStart->Click();
        QCOMPARE(messages, QStringList{"Non-Numerical Character Detected - Please Check all Data Fields"});
        calc->TxtTime->setText("0");
        calc->BtStart->Click();
        QCOMPARE(messages.last(), QStringLiteral("Polymerization Time not Defined"));
        calc->TxtTime->setText("120");
        calc->TxtPrint->setText("0");
        chosenFiles << "";
        calc->BtStart->Click();
        QCOMPARE(messages.last(), QStringLiteral("No File was Selected"));
        QCOMPARE(model->TimeSettings(3), 6.0);  // a zero interval is a twentieth of the time
        QCOMPARE(model->ETAPA, std::int16_t(kStageKinetics));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        QVERIFY(!calc->FrameMsg->isVisible());
        calc->TxtTime->setText("xyz");
        calc->BtReturn->Click();
        QCOMPARE(visible(), calc);  // a bad time is not stored: the screen stays
    }

    void calculationRunsEveryRunIntoTheResultsFile()
    {
        QTemporaryDir results;
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        calc->TxtTime->setText("120");
        calc->TxtPrint->setText("10");
        chosenFiles << QDir(results.path()).filePath("styrene.qvr");
        calc->BtStart->Click();
        QCOMPARE(messages, QStringList{});
        QCOMPARE(calc->LabMsg->text(), QStringLiteral("Finished Calculations"));
        QCOMPARE(QDir::current().absolutePath(), QDir(results.path()).absolutePath());
        QCOMPARE(model->ETAPA, std::int16_t(kStageRuns));
        QVERIFY(screen<VarForm>()->BtRes->isEnabled());
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("styrene.qvr"));
        Database db = Database::OpenReadOnly(QDir(results.path()).filePath("styrene.qvr").toStdString());
        for (const char* t : {"COMPONENTS", "CONDINIC", "RA1", "RB1", "RA2", "RB2", "RA3", "RB3"})
            QVERIFY2(db.HasTable(t), t);
        QVERIFY(!db.HasTable("RA4"));
        RecordReader ra(db, "RA3");
        int records = 0;
        while (ra.Next()) ++records;
        QCOMPARE(records, 13);  // 0, 10, ..., 120
        calc->BtReturn->Click();
        QCOMPARE(visible(), screen<VarForm>());
        QCOMPARE(model->TimeSettings(2), 120.0);
    }

    // The results file name gets ".qvr" when it has no extension.
    void calculationAddsTheResultsExtension()
    {
        QTemporaryDir results;
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        calc->TxtTime->setText("120");
        chosenFiles << QDir(results.path()).filePath("styrene");
        calc->BtStart->Click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("styrene.qvr"));
        QCOMPARE(QDir(results.path()).entryList(QStringList{"*.qvr"}, QDir::Files), QStringList{"styrene.qvr"});
        QVERIFY(!QFile::exists(QDir(results.path()).filePath("styrene")));
    }

    void calculationRefusesACaseFileOrAFolderItCannotWriteBeforeAnyRun()
    {
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        calc->TxtTime->setText("120");
        QVERIFY(SaveCaseFile(*model, folder.path().toStdString(), "open.qvc").ok());
        CaseModel other;
        PolymerizationCase(other);
        QVERIFY(SaveCaseFile(other, folder.path().toStdString(), "other.qvc").ok());
        const auto bytes = [&](const char* name) {
            QFile f(path(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray open = bytes("open.qvc"), otherBytes = bytes("other.qvc");
        const QString current = QDir::currentPath();
        const struct {
            QString target;
            QString message;
        } refused[] = {
            {path("open.qvc"), "The results cannot be saved to " + path("open.qvc") +
                                   ": it is the open case file. Choose another name for the results file."},
            {path("other.qvc"), "The results cannot be saved to " + path("other.qvc") +
                                    ": it is a case file. Choose another name for the results file."},
            {path("missing/new.qvr"), "The folder " + path("missing") +
                                          " cannot be written: the folder does not exist. No run was made."},
        };
        for (const auto& r : refused) {
            messages.clear();
            chosenFiles << r.target;
            calc->BtStart->Click();
            QCOMPARE(messages, QStringList{r.message});
            QVERIFY(!calc->FrameMsg->isVisible());
            QCOMPARE(model->ETAPA, std::int16_t(kStageKinetics));
            QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
            QCOMPARE(QDir::currentPath(), current);
        }
        QCOMPARE(bytes("open.qvc"), open);
        QCOMPARE(bytes("other.qvc"), otherBytes);
        QVERIFY(!QFile::exists(path("DATA1.MWD")));
        QVERIFY(!QFile::exists(path("MWD.LOG")));
        QCOMPARE(ReadCaseFile(other, folder.path().toStdString(), "open.qvc").message(), std::string());
    }

    // Another calculation holds the results file: this one is told so and
    // runs nothing; once that one has ended, the same file is taken.
    void calculationIntoAFileInUseIsRefusedBeforeAnyRun()
    {
        QTemporaryDir results;
        const QString target = QDir(results.path()).filePath("busy.qvr");
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        calc->TxtTime->setText("120");
        const QString current = QDir::currentPath();
        std::string refusal;
        auto other = CalculationFolder::Claim(target.toStdString(), refusal);
        QVERIFY(other);
        chosenFiles << target;
        QTest::mouseClick(calc->BtStart, Qt::LeftButton);
        QCOMPARE(messages, QStringList{"The results cannot be saved to " + target +
                                       ": it is in use by another calculation. Wait until that calculation has "
                                       "ended, or choose another name for the results file."});
        QVERIFY(!calc->FrameMsg->isVisible());
        QCOMPARE(model->ETAPA, std::int16_t(kStageKinetics));
        QCOMPARE(QString::fromStdString(model->ResultsFileName), QStringLiteral("Untitled.qvr"));
        QCOMPARE(QDir::currentPath(), current);
        QVERIFY(!QFile::exists(target));

        other.reset();
        messages.clear();
        chosenFiles << target;
        QTest::mouseClick(calc->BtStart, Qt::LeftButton);
        QCOMPARE(messages, QStringList{});
        QCOMPARE(calc->LabMsg->text(), QStringLiteral("Finished Calculations"));
        // The engine's files went with the calculation's own folder.
        QCOMPARE(QDir(results.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"busy.qvr"});
    }

    void calculationWithoutTheEngineSaysSoAndKeepsTheStage()
    {
        QTemporaryDir results;
        auto engine = std::make_shared<LinkedEngine>();
        engine->ostrelle = false;
        MwdCalc* calc = openCalculation(engine);
        calc->TxtTime->setText("120");
        // A log of an earlier calculation: these runs wrote none.
        QFile earlier(QDir(results.path()).filePath("MWD.LOG"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(" Negative or Null Reactor Volume\r\n");
        earlier.close();
        chosenFiles << QDir(results.path()).filePath("none.qvr");
        calc->BtStart->Click();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].startsWith("Mathematical Error\nIt was not Possible to Perform Run 1"));
        QVERIFY(messages[1].startsWith("No run was saved to the results file."));
        QVERIFY(messages[1].contains("Ostrelle"));
        QVERIFY(!messages[1].contains("MWD.LOG"));
        QCOMPARE(calc->LabMsg->text(), QStringLiteral("Calculation Error"));
        QCOMPARE(model->ETAPA, std::int16_t(kStageKinetics));
        QVERIFY(!screen<VarForm>()->BtRes->isEnabled());
        QVERIFY(!QFile::exists(QDir(results.path()).filePath("none.qvr")));
    }

    void calculationReportsRunsTheEngineRefused()
    {
        QTemporaryDir results;
        MwdCalc* calc = openCalculation(std::make_shared<LinkedEngine>());
        model->OpCond(2, 1) = 0;  // run 2: no temperature, refused by the engine
        calc->TxtTime->setText("120");
        chosenFiles << QDir(results.path()).filePath("two.qvr");
        calc->BtStart->Click();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("Runs not saved to the results file: 2."));
        // The log that tells why stays where the message says.
        const QString logFolder = QDir(results.path()).filePath(".two.qvr.run");
        QVERIFY(messages[0].contains("MWD.LOG in " + logFolder));
        QCOMPARE(QDir(logFolder).entryList(QDir::Files), QStringList{"MWD.LOG"});
        Database db = Database::OpenReadOnly(QDir(results.path()).filePath("two.qvr").toStdString());
        QVERIFY(db.HasTable("RA1"));
        QVERIFY(!db.HasTable("RA2"));
        QVERIFY(db.HasTable("RA3"));
        QCOMPARE(model->ETAPA, std::int16_t(kStageRuns));
    }

    void programLibrariesAreBoundFromTheProgramsFolderOnly()
    {
        LibraryEntries libraries;
        QString error;
        DslinitFn dslinit = libraries.Dslinit(error);
        QVERIFY2(dslinit, qPrintable(error));
        QVERIFY(dslinit != &DSLINIT);  // the library's entry, not this test's copy
        QVERIFY(libraries.Dslinit(error) == dslinit);  // bound once, kept
        // A library in the current folder is never taken.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QFile::copy(QCoreApplication::applicationDirPath() + "/libOstrelle.so", folder.filePath("libVanquor.so"));
        QVERIFY(!libraries.Dslem(error));
        QVERIFY(error.contains("Vanquor"));
        QDir::setCurrent(previous);
    }

    void gridAdapterTakesRealKeysAndTheClipboard()
    {
        QTableWidget table;
        QtFlexGrid grid(table, 4, 4);
        GridEditState state;
        QtClipboard clipboard;
        grid.OnKey([&](int key) { GridKeyDispatch(grid, key, clipboard, state); });
        grid.OnCellEntered([&] { state.EditActive = 0; });
        table.show();
        table.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Col(), 1);
        QTest::keyClicks(&table, "12.5");
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("12.5"));
        QTest::keyClick(&table, Qt::Key_Backspace);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("12."));
        QTest::keyClick(&table, Qt::Key_Return);
        QTest::keyClick(&table, Qt::Key_Right);  // navigation still moves
        QCOMPARE(grid.Col(), 2);
        QTest::keyClicks(&table, "7");
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("7"));
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("12."));
        QVERIFY(!(table.item(0, 1)->flags() & Qt::ItemIsEditable));  // fixed cells

        grid.SetRow(1);
        grid.SetCol(1);
        table.setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 2), true);
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.\t7\r\n"));
        grid.SetRow(2);
        grid.SetCol(2);
        QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid.TextMatrix(2, 2), QStringLiteral("12."));
        QCOMPARE(grid.TextMatrix(2, 3), QStringLiteral("7"));
        QGuiApplication::clipboard()->setText("a\tb\nc\td\n");  // LF row ends
        grid.SetRow(1);
        grid.SetCol(1);
        QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid.TextMatrix(2, 2), QStringLiteral("d"));
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    }
};

QTEST_MAIN(ShellScreens)
#include "shell_screens_test.moc"
