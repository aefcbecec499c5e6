#include "screen_fixture.h"

#include <QTest>

#include "mwd_calc.h"

namespace quarvel::test {

void ScreenFixture::Start(const std::function<void(ShellContext&)>& registerScreens)
{
    main.reset();
    model = std::make_unique<CaseModel>();
    main = std::make_unique<MwdMain>(*model, registerScreens);
    messages.clear();
    chosenFiles.clear();
    ctx().dialogs.message = [this](const QString& text) { messages << text; };
    ctx().dialogs.chooseFile = [this](const FileRequest&) { return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst(); };
    main->showMaximized();
}

void ScreenFixture::Stop()
{
    main.reset();
    model.reset();
}

QStringList ScreenFixture::TakeMessages()
{
    QStringList taken;
    taken.swap(messages);
    return taken;
}

void ScreenFixture::Calculate(VarForm* menu, const QString& resultsFile)
{
    QTest::mouseClick(menu->BtCalc, Qt::LeftButton);
    auto* calc = screen<MwdCalc>();
    QVERIFY(calc);
    chosenFiles << resultsFile;
    QTest::mouseClick(calc->BtStart, Qt::LeftButton);
    QTest::mouseClick(calc->BtReturn, Qt::LeftButton);
    QCOMPARE(visible(), menu);
}

}  // namespace quarvel::test
