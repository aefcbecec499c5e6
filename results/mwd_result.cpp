#include "mwd_result.h"

#include <QFileInfo>
#include <QLabel>

#include "artwork.h"
#include "file_paths.h"
#include "messages.h"
#include "mwd_chart.h"
#include "mwd_tab.h"
#include "screen_names.h"
#include "screen_parts.h"
#include "screen_size.h"
#include "screen_style.h"
#include "var_form.h"

namespace quarvel {

namespace {

constexpr const char* kResultsFilter = "Results File - Version 2.5 (*.qvr)|*.qvr";

}  // namespace

MwdResult* MwdResult::Load(ShellContext& ctx)
{
    CaseModel& m = ctx.model;
    if (m.ResultsFileName != kUntitledResults) {
        // A results file is current: no dialog.
        auto header = Res_Versao25(ctx);
        return header ? new MwdResult(ctx, std::move(header)) : nullptr;
    }
    const FileRequest request{FileRequest::Open, QString::fromStdString(m.CaseDir), QString::fromLatin1(kResultsFilter)};
    const QFileInfo chosen(ctx.dialogs.chooseFile(request));
    const std::string title = chosen.fileName().toStdString();
    if (title.empty()) return nullptr;
    m.ResultsFileName = title;
    m.ResultsDir = chosen.absolutePath().toStdString();
    if (!FileExists(m.ResultsDir, title)) {
        m.ResultsFileName = kUntitledResults;
        ctx.Message(QString::fromLatin1(msg::kFileNotFound));
        return nullptr;
    }
    auto header = Res_Versao25(ctx);
    return header ? new MwdResult(ctx, std::move(header)) : nullptr;
}

std::unique_ptr<ResultsHeader> MwdResult::Res_Versao25(ShellContext& ctx)
{
    CaseModel& m = ctx.model;
    auto header = std::make_unique<ResultsHeader>();
    std::vector<LeftOutRun> leftOut;
    const std::string path = JoinPath(m.ResultsDir, m.ResultsFileName);
    std::string note;
    const Outcome read = OpenForResultsMenu(path, *header, leftOut, note);
    if (!note.empty()) ctx.Message(QString::fromStdString(note));
    if (!read) {
        m.ResultsFileName = kUntitledResults;
        ctx.Message(QString::fromLatin1(msg::kResultsNotRead) + QString::fromStdString(read.message()));
        return nullptr;
    }
    if (!leftOut.empty())
        ctx.Message(QString::fromLatin1(msg::kRunsLeftOut) + QLatin1Char('\n') +
                    QString::fromStdString(DescribeLeftOut(leftOut)));
    return header;
}

MwdResult::MwdResult(ShellContext& context, std::unique_ptr<ResultsHeader> header)
    : ctx_(context), header_(std::move(header))
{
    MakeScreen(*this, QString::fromLatin1(screen::kResults), QSize(kScreenWidth, kScreenHeight));
    setWindowTitle(QStringLiteral("Results"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(artwork::Logo(220, 100));
    logo->setGeometry(30, 20, 220, 100);
    CaptionLabel(this, QStringLiteral("Results"), 18, {300, 50})->setObjectName(QStringLiteral("Image2"));
    auto* file = CaptionLabel(this, QString::fromStdString(ctx_.model.ResultsFileName), 11, {300, 100});
    file->setObjectName(QStringLiteral("Image3"));

    BtDTable = StandardButton(this, QStringLiteral("BtDTable"), QStringLiteral("Tables"), QPoint(300, 170), QSize(220, 40));
    BtChart = StandardButton(this, QStringLiteral("BtChart"), QStringLiteral("Charts"), QPoint(300, 230), QSize(220, 40));
    BtReturn = ReturnButton(this);

    connect(BtDTable, &ImageButton::clicked, this, &MwdResult::ShowTableDefinition);
    connect(BtChart, &ImageButton::clicked, this, &MwdResult::ShowChartDefinition);
    connect(BtReturn, &ImageButton::clicked, this, &MwdResult::Return);
}

std::string MwdResult::ResultsPath() const { return JoinPath(ctx_.model.ResultsDir, ctx_.model.ResultsFileName); }

void MwdResult::ShowTableDefinition() { ctx_.host.Open(this, new MwdTab(ctx_, *this)); }

void MwdResult::ShowChartDefinition() { ctx_.host.Open(this, new MwdChart(ctx_, *this)); }

void MwdResult::Return()
{
    if (ctx_.model.ResultsEntry == 1) {
        VarForm::ReturnTo(ctx_, this);
        return;
    }
    ctx_.model.ResultsFileName = kUntitledResults;
    ctx_.host.Navigate(this, ctx_.Create(QString::fromLatin1(screen::kReactorType)));
}

}  // namespace quarvel
