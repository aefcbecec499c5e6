#include "screen_fixture.h"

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

}  // namespace quarvel::test
