#include "var_form.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>

#include "artwork.h"
#include "case_changes.h"
#include "case_file_reader.h"
#include "case_file_writer.h"
#include "case_target.h"
#include "legacy_case_reader.h"
#include "screen_parts.h"
#include "screen_size.h"
#include "screen_style.h"

namespace quarvel {
namespace {

ImageButton* Button(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w = 220)
{
    auto* b = StandardButton(parent, name, caption, QPoint(x, y), QSize(w, 40));
    return b;
}

}  // namespace

VarForm::VarForm(ShellContext& context) : ctx_(context)
{
    MakeScreen(*this, QStringLiteral("VarForm"), QSize(kScreenWidth, kScreenHeight));

    auto* logo = new QLabel(this);
    logo->setPixmap(artwork::Logo(220, 100));
    logo->setGeometry(30, 20, 220, 100);
    CaptionLabel(this, QStringLiteral("Case Menu"), 18, {292, 50});

    BtComp = Button(this, QStringLiteral("BtComp"), QStringLiteral("Species and Reactor"), 300, 150);
    BtKin = Button(this, QStringLiteral("BtKin"), QStringLiteral("Kinetics"), 300, 210);
    BtCalc = Button(this, QStringLiteral("BtCalc"), QStringLiteral("Calculation"), 300, 270);
    BtRes = Button(this, QStringLiteral("BtRes"), QStringLiteral("Results"), 300, 330);
    BtExit = Button(this, QStringLiteral("BtExit"), QStringLiteral("Exit"), 300, 430);

    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setStyleSheet(QStringLiteral("color: %1;").arg(style::kFrame.name()));
    shape->setGeometry(40, 140, 170, 190);
    NewLab = Button(this, QStringLiteral("NewLab"), QStringLiteral("New"), 60, 160, 130);
    OpenLab = Button(this, QStringLiteral("OpenLab"), QStringLiteral("Open"), 60, 215, 130);
    SaveLab = Button(this, QStringLiteral("SaveLab"), QStringLiteral("Save"), 60, 270, 130);
    BtConv = Button(this, QStringLiteral("BtConv"), QStringLiteral("Convert"), 60, 350, 130);
    BtConv->setVisible(false);
    AboutLab = Button(this, QStringLiteral("AboutLab"), QStringLiteral("About"), 60, 430, 130);

    connect(BtComp, &ImageButton::clicked, this, &VarForm::SpeciesStep);
    connect(BtKin, &ImageButton::clicked, this, [this] { OpenScreen(QStringLiteral("MwdConst")); });
    connect(BtCalc, &ImageButton::clicked, this, [this] { OpenScreen(QStringLiteral("MwdCalc")); });
    connect(BtRes, &ImageButton::clicked, this, [this] {
        ctx_.model.ResultsEntry = 1;
        OpenScreen(QStringLiteral("MwdResult"));
    });
    connect(AboutLab, &ImageButton::clicked, this, [this] { OpenScreen(QStringLiteral("MwdAbout")); });
    connect(BtExit, &ImageButton::clicked, this, &VarForm::Exit);
    connect(NewLab, &ImageButton::clicked, this, &VarForm::New);
    connect(OpenLab, &ImageButton::clicked, this, &VarForm::Open);
    connect(SaveLab, &ImageButton::clicked, this, &VarForm::Save);
    connect(BtConv, &ImageButton::clicked, this, &VarForm::Convert);

    NewCase(ctx_.model);
    SetSpeciesSlots(ctx_.model);
    DisableStepsOfNewCase();
}

void VarForm::EnableStepsForStage(int stage)
{
    const CaseSteps steps = StepsForStage(stage);
    if (steps.species) BtComp->setEnabled(true);
    if (steps.kinetics) BtKin->setEnabled(true);
    if (steps.calculation) BtCalc->setEnabled(true);
    if (steps.results) BtRes->setEnabled(true);
}

void VarForm::ReturnTo(ShellContext& context, QWidget* from)
{
    VarForm* menu = context.host.Loaded<VarForm>();
    context.host.Hide(from);
    if (menu) context.host.Show(menu);
    context.host.Unload(from);
}

void VarForm::New()
{
    if (!MayDropCase()) return;
    NewCase(ctx_.model);
    DisableStepsOfNewCase();
}

void VarForm::DisableStepsOfNewCase()
{
    BtKin->setEnabled(false);
    BtCalc->setEnabled(false);
    BtRes->setEnabled(false);
    NoteSaved();
    ownFile_.clear();
}

void VarForm::NoteSaved()
{
    saved_ = std::make_unique<CaseModel>(ctx_.model);
    discarded_.reset();
}

bool VarForm::MayDropCase()
{
    if (saved_ && SameStoredCase(ctx_.model, *saved_)) return true;
    const QString text = QStringLiteral("The case %1 has changes that have not been saved. Save them first?")
                             .arg(QString::fromStdString(ctx_.model.CaseFileName));
    switch (ctx_.dialogs.askUnsaved(text)) {
    case UnsavedChoice::Save: return ownFile_.isEmpty() ? SaveCase() : WriteCase(ownFile_, false);
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Cancel: break;
    }
    return false;
}

bool VarForm::MayEnd(bool sessionEnd)
{
    if (discarded_ && SameStoredCase(ctx_.model, *discarded_)) return true;
    if (!MayDropCase()) return false;
    if (sessionEnd && !(saved_ && SameStoredCase(ctx_.model, *saved_)))
        discarded_ = std::make_unique<CaseModel>(ctx_.model);
    return true;
}

void VarForm::NoteTyped(const CaseModel& typed)
{
    if (saved_ && SameStoredCase(typed, *saved_)) saved_ = std::make_unique<CaseModel>(ctx_.model);
}

QString VarForm::ChooseCaseFile(FileRequest::Mode mode)
{
    FileRequest request{mode, QString::fromStdString(ctx_.model.CaseDir), QStringLiteral("Data File (*.qvc)|*.qvc"),
                        mode == FileRequest::Save ? QString::fromStdString(ctx_.model.CaseFileName) : QString()};
    QString path = ctx_.dialogs.chooseFile(request);
    if (mode == FileRequest::Save) path = WithFilterExtension(path, request.filter);
    if (QFileInfo(path).fileName().isEmpty()) {
        ctx_.Message(QStringLiteral("No File has been Selected"));
        return QString();
    }
    return path;
}

void VarForm::Open()
{
    if (!MayDropCase()) return;
    const QString path = ChooseCaseFile(FileRequest::Open);
    if (path.isEmpty()) return;
    const QFileInfo file(path);
    const Outcome read = ReadCaseFile(ctx_.model, file.absolutePath().toStdString(), file.fileName().toStdString());
    if (!read) {
        ctx_.Message(QString::fromStdString(read.message()));
        return;
    }
    // The results of the previous case do not belong to this one.
    ctx_.model.ResultsFileName = kUntitledResults;
    EnableStepsForStage(ctx_.model.ETAPA);
    NoteSaved();
    ownFile_ = file.absoluteFilePath();
}

void VarForm::Save() { SaveCase(); }

bool VarForm::SaveCase()
{
    const QString path = ChooseCaseFile(FileRequest::Save);
    if (path.isEmpty()) return false;
    return WriteCase(path, true);
}

bool VarForm::WriteCase(const QString& path, bool askReplace)
{
    const QFileInfo file(path);
    const std::string folder = file.absolutePath().toStdString(), name = file.fileName().toStdString();
    if (const std::string problem = CaseTargetProblem(ctx_.model, folder, name); !problem.empty()) {
        ctx_.Message(QString::fromStdString(problem));
        return false;
    }
    if (askReplace && file.isFile() &&
        !ctx_.dialogs.askReplace(QStringLiteral("%1 already exists. Replace it?").arg(file.filePath())))
        return false;
    const Outcome saved = SaveCaseFile(ctx_.model, folder, name);
    if (!saved) {
        ctx_.Message(QString::fromStdString(saved.message()));
        return false;
    }
    NoteSaved();
    ownFile_ = file.absoluteFilePath();
    return true;
}

// An older-layout case file into the current layout: read it into the case,
// then save the case as a current case file under a new name. The writer
// writes the new file beside the target and renames it over the target, so
// nothing is deleted before the new file is complete.
void VarForm::Convert()
{
    if (!MayDropCase()) return;
    const QString older = ChooseCaseFile(FileRequest::Open);
    if (older.isEmpty()) return;
    const QFileInfo from(older);
    const Outcome read =
        ReadLegacyCaseFile(ctx_.model, from.absolutePath().toStdString(), from.fileName().toStdString());
    if (!read) {
        ctx_.Message(QString::fromStdString(read.message()));
        return;
    }
    // The case is the converted one from here on, saved or not; it has no
    // file of its own until it is saved.
    ownFile_.clear();
    ctx_.model.ResultsFileName = kUntitledResults;
    EnableStepsForStage(ctx_.model.ETAPA);

    SaveCase();
}

void VarForm::SpeciesStep()
{
    if (ctx_.model.ETAPA == kStageNew) {
        OpenScreen(QStringLiteral("MwdPlmz"));
        return;
    }
    switch (ctx_.model.ICHOICE(kReactorKindOption)) {
    case kBatchReactor:
    case kReactorKind4: OpenScreen(QStringLiteral("MwdCompBat")); break;
    case kTubularReactor:
    case kEmulsionReactor:
    case kFluidizedBedReactor:
    case kMultizoneReactor: OpenScreen(QStringLiteral("MwdComp")); break;
    default: ctx_.Message(QStringLiteral("Under Development")); break;
    }
}

void VarForm::OpenScreen(const QString& name)
{
    if (QWidget* screen = ctx_.Create(name)) ctx_.host.Open(this, screen);
}

void VarForm::Exit()
{
    if (!MayDropCase()) return;
    QWidget* reac = ctx_.Create(QStringLiteral("MwdReac"));
    ctx_.host.Load(reac);
    ctx_.host.Hide(this);
    ctx_.model.ResultsFileName = kUntitledResults;
    ctx_.host.Show(reac);
    ctx_.host.Unload(this);
}

}  // namespace quarvel
