// The end of a case with changes never saved, as a user meets it with a
// copy of the example case: the main window closed, the desktop session
// ending, Save in the question on a named case, and what a calculation alone
// changes.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QTest>

#include "case_file_reader.h"
#include "case_file_writer.h"
#include "mwd_calc.h"
#include "mwd_comp.h"
#include "mwd_reac.h"
#include "run_tables.h"
#include "screen_fixture.h"
#include "session_end.h"
#include "temp_folder.h"
#include "user_numbers.h"
#include "var_form.h"

using namespace quarvel;

namespace {

// The session manager as a test answers it.
struct ScriptedSessionEnd : SessionEnd {
    bool interaction = true;
    bool cancelled = false;
    bool released = false;
    bool AllowsInteraction() override { return interaction; }
    void Cancel() override { cancelled = true; }
    void Release() override { released = true; }
};

}  // namespace

class CaseEndScreens : public QObject, public test::ScreenFixture {
    Q_OBJECT

    std::unique_ptr<test::TempFolder> folder;
    std::unique_ptr<test::CurrentFolderGuard> current;
    VarForm* menu = nullptr;
    QString caseFile;

    QString unsavedQuestion() const
    {
        return QStringLiteral("The case %1 has changes that have not been saved. Save them first?")
            .arg(QStringLiteral("example.qvc"));
    }
    // Run 1's styrene amount typed on the species screen, taken by Return.
    void changeAnAmount(const QString& amount)
    {
        QTest::mouseClick(menu->BtComp, Qt::LeftButton);
        auto* s = screen<MwdComp>();
        QVERIFY(s);
        QTest::mouseClick(s->TabComp->header(kTabInitial), Qt::LeftButton);
        QTableWidget& t = *s->GridInit;
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualRect(t.model()->index(1, 1)).center());
        QTest::keyClicks(&t, amount);
        QTest::keyClick(&t, Qt::Key_Return);
        QTest::mouseClick(s->BtReturn, Qt::LeftButton);
        QCOMPARE(visible(), static_cast<QWidget*>(menu));
    }
    double storedAmount() const
    {
        CaseModel back;
        const QFileInfo file(caseFile);
        if (!ReadCaseFile(back, file.absolutePath().toStdString(), file.fileName().toStdString()).ok()) return -1;
        return back.InitAmount(1, 1);
    }
    // The window's close button (or Alt+F4): the window system's close
    // request reaches the window as a close event.
    bool closeWindow()
    {
        QCloseEvent event;
        QApplication::sendEvent(main.get(), &event);
        return event.isAccepted();
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        folder = std::make_unique<test::TempFolder>();
        current = std::make_unique<test::CurrentFolderGuard>();
        caseFile = QString::fromStdString(folder->file("example.qvc"));
        QVERIFY(QFile::copy(test::ExampleCaseFile(), caseFile));
        QFile::setPermissions(caseFile, QFile::ReadOwner | QFile::WriteOwner);
        menu = StartOnCaseMenu({RegisterSpeciesScreens});
        chosenFiles << caseFile;
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    }
    void cleanup()
    {
        Stop();
        current.reset();
        folder.reset();
    }

    // Closing the window with a changed amount asks as Exit does: Cancel
    // keeps the program and the change, Save writes the case to its own file
    // without a dialog, Discard ends; an unchanged case ends without a word.
    void closingTheWindowAsksAboutUnsavedChanges()
    {
        QVERIFY(closeWindow());
        QVERIFY(questions.isEmpty());

        Start({RegisterSpeciesScreens});
        menu = CaseMenu();
        chosenFiles << caseFile;
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        const double stored = storedAmount();
        changeAnAmount(QStringLiteral("7.25"));
        unsavedAnswer = UnsavedChoice::Cancel;
        QVERIFY(!main->close());
        QCOMPARE(questions, QStringList{unsavedQuestion()});
        QVERIFY(main->isVisible());
        QCOMPARE(visible(), static_cast<QWidget*>(menu));
        QCOMPARE(model->InitAmount(1, 1), 7.25);
        QCOMPARE(storedAmount(), stored);

        questions.clear();
        unsavedAnswer = UnsavedChoice::Save;
        QVERIFY(closeWindow());
        QCOMPARE(questions, QStringList{unsavedQuestion()});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(storedAmount(), 7.25);

        // Discard, from a sub-screen of the case menu.
        Start({RegisterSpeciesScreens});
        menu = CaseMenu();
        chosenFiles << caseFile;
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        changeAnAmount(QStringLiteral("3.5"));
        QTest::mouseClick(menu->BtComp, Qt::LeftButton);
        unsavedAnswer = UnsavedChoice::Discard;
        QVERIFY(main->close());
        QCOMPARE(questions, QStringList{unsavedQuestion()});
        QVERIFY(!main->isVisible());
        QCOMPARE(storedAmount(), 7.25);
    }

    // The session manager's commit-data request asks the same question when
    // it lets the program ask: Cancel cancels the session's end, Discard lets
    // it go on and the windows then close without a second question. A
    // session that lets no program ask is not cancelled and nothing is
    // written.
    void theSessionsEndAsksAboutUnsavedChanges()
    {
        changeAnAmount(QStringLiteral("6.5"));
        const double stored = storedAmount();
        const struct {
            bool interaction;
            UnsavedChoice answer;
            bool asked, cancelled;
        } cases[] = {
            {false, UnsavedChoice::Save, false, false},
            {true, UnsavedChoice::Cancel, true, true},
            {true, UnsavedChoice::Discard, true, false},
        };
        for (const auto& c : cases) {
            questions.clear();
            unsavedAnswer = c.answer;
            ScriptedSessionEnd end;
            end.interaction = c.interaction;
            main->CommitData(end);
            QCOMPARE(questions.isEmpty(), !c.asked);
            QCOMPARE(end.cancelled, c.cancelled);
            QCOMPARE(end.released, c.interaction);
            QCOMPARE(storedAmount(), stored);
        }
        questions.clear();
        QVERIFY(main->close());
        QVERIFY(questions.isEmpty());
    }

    // Open, Calculation, Return, Exit with nothing typed: the stage the runs
    // reached and the printing interval they derived from 0 are no unsaved
    // change. A time typed on the calculation screen is.
    void aCalculationAloneLeavesNothingUnsaved()
    {
        // The example stored with a printing interval of 0.
        model->TimeSettings(kPrintInterval) = 0;
        const QFileInfo file(caseFile);
        QVERIFY(SaveCaseFile(*model, file.absolutePath().toStdString(), file.fileName().toStdString()).ok());
        chosenFiles << caseFile;
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        questions.clear();
        const std::int16_t stage = model->ETAPA;
        QVERIFY(stage < kStageRuns);

        Calculate(menu, QString::fromStdString(folder->file("runs.qvr")));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(model->ETAPA, std::int16_t{kStageRuns});
        QCOMPARE(model->TimeSettings(kPrintInterval), model->TimeSettings(kEndTime) / 20);
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QVERIFY2(questions.isEmpty(), qPrintable(questions.join('\n')));
        QVERIFY(screen<MwdReac>());

        menu = CaseMenu();
        chosenFiles << caseFile;
        QTest::mouseClick(menu->OpenLab, Qt::LeftButton);
        QTest::mouseClick(menu->BtCalc, Qt::LeftButton);
        auto* calc = screen<MwdCalc>();
        QVERIFY(calc);
        QTest::keyClick(calc->TxtTime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(calc->TxtTime, QStringLiteral("300"));
        chosenFiles << QString::fromStdString(folder->file("runs.qvr"));
        replaceAnswer = true;
        QTest::mouseClick(calc->BtStart, Qt::LeftButton);
        QTest::mouseClick(calc->BtReturn, Qt::LeftButton);
        questions.clear();
        unsavedAnswer = UnsavedChoice::Cancel;
        QTest::mouseClick(menu->BtExit, Qt::LeftButton);
        QCOMPARE(questions, QStringList{unsavedQuestion()});
        QCOMPARE(visible(), static_cast<QWidget*>(menu));
    }
};

QTEST_MAIN(CaseEndScreens)
#include "case_end_screens_test.moc"
