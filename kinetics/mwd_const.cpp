#include "mwd_const.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "artwork.h"
#include "captions.h"
#include "data_grid.h"
#include "effect_grids.h"
#include "equation_pictures.h"
#include "grid_helpers.h"
#include "kinetic_layouts.h"
#include "screen_names.h"
#include "screen_parts.h"
#include "screen_size.h"
#include "screen_style.h"
#include "selection.h"
#include "var_form.h"

namespace quarvel::kinetics {
namespace {

constexpr int kTabHeight = Twips(520);
constexpr int kRowHeight = 20;

// An equation picture box.
QLabel* Picture(QWidget* parent, const QString& name, const QRect& at)
{
    QLabel* l = NamedLabel(parent, name, QString(), at);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMargin(6);
    l->setStyleSheet(QStringLiteral("QLabel { color: %3; background: %1; border: 1px solid %2; }")
                         .arg(style::kInput.name(), style::kGridLines.name(), style::kText.name()));
    return l;
}

void FitTable(QTableWidget& t, const QRect& room)
{
    const int frame = 2 * t.frameWidth();
    int width = frame;
    for (int c = 0; c < t.columnCount(); ++c) width += t.columnWidth(c);
    int height = frame;
    for (int r = 0; r < t.rowCount(); ++r) height += t.rowHeight(r);
    const int bar = t.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool wide = width > room.width();
    const bool tall = height + (wide ? bar : 0) > room.height();
    if (tall) width += bar;
    if (wide || width > room.width()) height += bar;
    t.setGeometry(room.x(), room.y(), std::min(width, room.width()), std::min(height, room.height()));
}

void ShowListQuietly(QListWidget& list, int row)
{
    const QSignalBlocker quiet(list);
    const QSignalBlocker quietBar(list.verticalScrollBar());
    list.setCurrentRow(row);
    list.verticalScrollBar()->setValue(row);
}

void LayOutList(QListWidget& list, const QStringList& entries, int row)
{
    {
        const QSignalBlocker quiet(list);
        const QSignalBlocker quietBar(list.verticalScrollBar());
        list.clear();
        list.addItems(entries);
        list.setFixedHeight(list.sizeHintForRow(0) + 2 * list.frameWidth());
    }
    ShowListQuietly(list, row);
}

}  // namespace

MwdConst::MwdConst(ShellContext& context) : ctx_(context)
{
    MakeScreen(*this, QString::fromLatin1(screen::kKinetics), QSize(kScreenWidth, kScreenHeight));
    setWindowTitle(QStringLiteral("Kinetics"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(artwork::Caption(QStringLiteral("Kinetic Constants"), 15));
    Image1->setGeometry(6, 0, kScreenWidth - 12, 30);

    SSTab1 = new TabRows(this, QStringLiteral("SSTab1"), QRect(6, 32, kScreenWidth - 12, kScreenHeight - 32 - 46), 4,
                         {QStringLiteral("Initiation"), QStringLiteral("Propagation"), QStringLiteral("Chain Transfer"),
                          QStringLiteral("Termination"), QStringLiteral("DeActivation"), QStringLiteral("Impurities"),
                          QStringLiteral("Free Volume"), QStringLiteral("Energy Balance"),
                          QStringLiteral("Gel and Glass Effects"), QStringLiteral("Simulation Options")},
                         kTabHeight);

    BtReturn = new ImageButton(QStringLiteral("BtReturn"), artwork::Button(QStringLiteral("Return")), this);
    BtReturn->move(kScreenWidth - 160, kScreenHeight - 42);
    connect(BtReturn, &ImageButton::clicked, this, &MwdConst::Return);

    BuildTabs();

    // Load: the caption words of the case, then every grid from the case.
    CaseModel& m = ctx_.model;
    SetCaptions(m);
    KineticGrids g;
    g.FormGrid = &Grid(QStringLiteral("FormGrid"));
    g.InicEfGrid = &Grid(QStringLiteral("InicEfGrid"));
    g.PropGrid = &Grid(QStringLiteral("PropGrid"));
    g.DesorpGrid = &Grid(QStringLiteral("DesorpGrid"));
    g.TransfGrid = &Grid(QStringLiteral("TransfGrid"));
    g.GridTPol = &Grid(QStringLiteral("GridTPol"));
    g.TermGrid = &Grid(QStringLiteral("TermGrid"));
    g.DesatGrid = &Grid(QStringLiteral("DesatGrid"));
    g.ReativGrid = &Grid(QStringLiteral("ReativGrid"));
    g.ImpGrid = &Grid(QStringLiteral("ImpGrid"));
    g.DesorGrid = &Grid(QStringLiteral("DesorGrid"));
    g.EBalGrid = &Grid(QStringLiteral("EBalGrid"));
    g.EGGrid = &Grid(QStringLiteral("EGGrid"));
    g.EVGrid = &Grid(QStringLiteral("EVGrid"));
    g.VLGrid = &Grid(QStringLiteral("VLGrid"));
    sheet_ = std::make_unique<KineticSheet>(m, g, [this](const QString& text) { ctx_.Message(text); });
    sheet_->DefConstGrid();

    const KineticVisibility shown = VisibilityFor(m);
    InicEfLab->setVisible(shown.inicEf);
    Table(QStringLiteral("InicEfGrid")).setVisible(shown.inicEf);
    Table(QStringLiteral("DesorpGrid")).setVisible(shown.desorp);
    for (const char* name : {"DesatGrid", "ReativGrid"}) Table(QString::fromLatin1(name)).setVisible(shown.desat);
    for (QLabel* l : Label4) l->setVisible(shown.desat);
    for (const char* name : {"ImpGrid", "DesorGrid"}) Table(QString::fromLatin1(name)).setVisible(shown.impurity);
    for (QLabel* l : Label5) l->setVisible(shown.impurity);

    LayOutList(*EGList, GelEntries(), sheet_->GelPosition());
    LayOutList(*EVList, GlassEntries(), sheet_->GlassPosition());
    LayOutList(*VLList, FreeVolumeEntries(), sheet_->FreeVolumePosition());
    ShowModels();

    for (int i = 0; i < kSiteTabs; ++i) {
        const TabSelector selector = SelectorFor(m, i == kTerminationTab);
        FrameSite[static_cast<std::size_t>(i)]->setVisible(selector.shown);
        if (selector.shown) LayOutCombo(*CmbSite[static_cast<std::size_t>(i)], selector.entries, 0);
        if (selector.phases) {
            Lab[static_cast<std::size_t>(i)]->setText(QStringLiteral("Phase"));
            FramePhs->setVisible(true);
        }
    }
    for (int i = 0; i < kSiteTabs; ++i)
        OnComboClick(*CmbSite[static_cast<std::size_t>(i)], [this, i](int position) { SiteClick(i, position); });

    // The closure technique shows what is stored; none is checked until one is chosen.
    const double technique = m.ReactorData(7);
    for (int i = 0; i < 3; ++i) {
        QRadioButton* option = CTOpt[static_cast<std::size_t>(i)];
        ShowQuietly(*option, technique == i + 1);
        OnOptionClick(*option, [this, i] { ctx_.model.ReactorData(7) = i + 1; });
    }

    FitCaptionColumns();
}

MwdConst::~MwdConst() = default;

QtFlexGrid* MwdConst::AddGrid(QWidget* page, const QString& name, const QRect& at, int fixedRows)
{
    GridLayout design;
    design.rows = 3;
    design.fixedRows = fixedRows;
    DataGrid* t = AddDataGrid(page, ctx_, name, at, design);
    t->verticalHeader()->setMinimumSectionSize(kRowHeight);
    t->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // No copy, cut or paste on these grids: every key is typed into the cell.
    t->Grid().OnKey([this, t](int key) {
        GridKeyEdit(t->Grid(), key, ctx_.gridEdit);
        FitGrid(*t);
    });
    tables_[name] = t;
    room_[name] = at;
    return &t->Grid();
}

QtFlexGrid& MwdConst::Grid(const QString& name) { return tables_.at(name)->Grid(); }
QTableWidget& MwdConst::Table(const QString& name) { return *tables_.at(name); }

void MwdConst::BuildTabs()
{
    for (int i = 0; i < kSiteTabs; ++i) {
        QWidget* page = SSTab1->page(i);
        QFrame* frame = Frame(page, QStringLiteral("FrameSite%1").arg(i), QRect(612, 8, 140, 62));
        Lab[static_cast<std::size_t>(i)] =
            NamedLabel(frame, QStringLiteral("Lab%1").arg(i), QStringLiteral("Site"), QRect(10, 4, 120, 20));
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("CmbSite%1").arg(i));
        combo->setGeometry(10, 28, 120, 26);
        combo->addItem(QStringLiteral("Combo1"));
        CmbSite[static_cast<std::size_t>(i)] = combo;
        FrameSite[static_cast<std::size_t>(i)] = frame;
        frame->hide();
    }

    // 0 Initiation.
    QWidget* p = SSTab1->page(kInitiationTab);
    AddGrid(p, QStringLiteral("FormGrid"), QRect(8, 8, 596, 200));
    InicEfLab = NamedLabel(p, QStringLiteral("InicEfLab"), QStringLiteral("Initiator Efficiency"), QRect(8, 214, 300, 20));
    AddGrid(p, QStringLiteral("InicEfGrid"), QRect(8, 236, 596, 4 * kRowHeight + 6));

    // 1 Propagation.
    p = SSTab1->page(kPropagationTab);
    AddGrid(p, QStringLiteral("PropGrid"), QRect(8, 8, 596, 7 * kRowHeight + 6), 2);
    AddGrid(p, QStringLiteral("DesorpGrid"), QRect(8, 160, 596, 4 * kRowHeight + 6));
    Table(QStringLiteral("DesorpGrid")).hide();

    // 2 Chain Transfer: the transfer grid, or in its place the frame of the
    // terminal double-bond equation.
    p = SSTab1->page(kTransferTab);
    AddGrid(p, QStringLiteral("TransfGrid"), QRect(8, 8, 596, 340), 2);
    FrameTPol = Frame(p, QStringLiteral("FrameTPol"), QRect(8, 8, 596, 160));
    Label6[2] = NamedLabel(FrameTPol, QStringLiteral("Label6_2"), QStringLiteral("Adjust Equation for Terminal Double-Bond Reactions"),
                     QRect(10, 6, 560, 20));
    AddGrid(FrameTPol, QStringLiteral("GridTPol"), QRect(10, 32, 340, 5 * kRowHeight + 6), 2);
    FrameTPol->hide();
    BtNextCT = new ImageButton(QStringLiteral("BtNextCT"), artwork::Button(QStringLiteral("Next"), 140, 34), p);
    BtNextCT->move(612, 80);
    connect(BtNextCT, &ImageButton::clicked, this, [this] { ShowTransferGrid(Table(QStringLiteral("TransfGrid")).isHidden()); });

    // 3 Termination, with the phase legend.
    p = SSTab1->page(kTerminationTab);
    AddGrid(p, QStringLiteral("TermGrid"), QRect(8, 8, 596, 12 * kRowHeight + 6), 2);
    FramePhs = Frame(p, QStringLiteral("FramePhs"), QRect(612, 80, 140, 80));
    Lab[6] = NamedLabel(FramePhs, QStringLiteral("Lab6"), QStringLiteral("Phases"), QRect(10, 4, 120, 20));
    Lab[7] = NamedLabel(FramePhs, QStringLiteral("Lab7"), QStringLiteral("1 - Particles"), QRect(10, 28, 120, 20));
    Lab[8] = NamedLabel(FramePhs, QStringLiteral("Lab8"), QStringLiteral("2 - Water"), QRect(10, 50, 120, 20));
    FramePhs->hide();

    // 4 DeActivation.
    p = SSTab1->page(kDeactivationTab);
    Label4[0] = NamedLabel(p, QStringLiteral("Label4_0"), QStringLiteral("DeActivation"), QRect(8, 4, 300, 20));
    AddGrid(p, QStringLiteral("DesatGrid"), QRect(8, 26, 596, 7 * kRowHeight + 6));
    Label4[1] = NamedLabel(p, QStringLiteral("Label4_1"), QStringLiteral("ReActivation"), QRect(8, 180, 300, 20));
    AddGrid(p, QStringLiteral("ReativGrid"), QRect(8, 202, 596, 7 * kRowHeight + 6));
    QFrame* shape = Frame(p, QStringLiteral("Shape3_0"), QRect(612, 90, 150, 56));
    for (QLabel* note :
         {NamedLabel(shape, QStringLiteral("Label7_5"), QStringLiteral(" Only for"), QRect(6, 6, 140, 20)),
          NamedLabel(shape, QStringLiteral("Label17_0"), QStringLiteral("Coordination Reactions"), QRect(6, 28, 142, 20))})
        StyleLabel(*note, 9, false);
    for (const char* name : {"DesatGrid", "ReativGrid"}) Table(QString::fromLatin1(name)).hide();

    // 5 Impurities.
    p = SSTab1->page(kImpuritiesTab);
    Label5[0] = NamedLabel(p, QStringLiteral("Label5_0"), QStringLiteral("Impurities Absorption"), QRect(8, 4, 300, 20));
    AddGrid(p, QStringLiteral("ImpGrid"), QRect(8, 26, 596, 9 * kRowHeight + 6), 2);
    Label5[1] = NamedLabel(p, QStringLiteral("Label5_1"), QStringLiteral("Impurities Desorption"), QRect(8, 222, 300, 20));
    AddGrid(p, QStringLiteral("DesorGrid"), QRect(8, 244, 596, 4 * kRowHeight + 6), 2);
    for (const char* name : {"ImpGrid", "DesorGrid"}) Table(QString::fromLatin1(name)).hide();

    // 6 Free Volume.
    p = SSTab1->page(kFreeVolumeTab);
    VLList = SpinList(p, QStringLiteral("VLList"), QRect(8, 8, 310, 26));
    AddGrid(p, QStringLiteral("VLGrid"), QRect(8, 42, 310, 300), 0);
    ImVf = Picture(p, QStringLiteral("ImVf"), QRect(330, 8, 420, 334));
    pictureRoom_[ImVf] = ImVf->geometry();

    // 7 Energy Balance.
    p = SSTab1->page(kEnergyBalanceTab);
    AddGrid(p, QStringLiteral("EBalGrid"), QRect(8, 8, 700, 6 * kRowHeight + 6), 0);

    // 8 Gel and Glass Effects.
    p = SSTab1->page(kGelGlassTab);
    Label6[0] = NamedLabel(p, QStringLiteral("Label6_0"), QStringLiteral("Gel Effect"), QRect(8, 2, 300, 20));
    EGList = SpinList(p, QStringLiteral("EGList"), QRect(8, 22, 300, 26));
    AddGrid(p, QStringLiteral("EGGrid"), QRect(8, 50, 310, 8 * kRowHeight + 6), 0);
    ImGel = Picture(p, QStringLiteral("ImGel"), QRect(8, 214, 368, 140));
    pictureRoom_[ImGel] = ImGel->geometry();
    Label6[1] = NamedLabel(p, QStringLiteral("Label6_1"), QStringLiteral("Glass Effect"), QRect(386, 2, 300, 20));
    EVList = SpinList(p, QStringLiteral("EVList"), QRect(386, 22, 300, 26));
    AddGrid(p, QStringLiteral("EVGrid"), QRect(386, 50, 310, 8 * kRowHeight + 6), 0);
    ImGlass = Picture(p, QStringLiteral("ImGlass"), QRect(386, 214, 368, 140));
    pictureRoom_[ImGlass] = ImGlass->geometry();
    for (QListWidget* list : {EGList, EVList, VLList})
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, list](int top) { ModelScroll(list, top); });

    // 9 Simulation Options.
    p = SSTab1->page(kSimulationOptionsTab);
    NamedLabel(p, QStringLiteral("Label1"), QStringLiteral("Closure Technique"), QRect(40, 24, 300, 20));
    QFrame* options = Frame(p, QStringLiteral("Shape1"), QRect(30, 48, 460, 110));
    const char* const captions[3] = {"Hulburt and Katz", "Log Normal", "Geometric Mean between Hulburt and Log Normal"};
    for (int i = 0; i < 3; ++i)
        CTOpt[static_cast<std::size_t>(i)] =
            Option(options, QStringLiteral("CTOpt%1").arg(i), QString::fromLatin1(captions[i]), QRect(16, 10 + 32 * i, 430, 26));
}

void MwdConst::ShowTransferGrid(bool transfer)
{
    FrameTPol->setVisible(!transfer);
    Table(QStringLiteral("TransfGrid")).setVisible(transfer);
}

void MwdConst::ShowFailedGrid()
{
    const FlexGrid* failed = sheet_->FailedGrid();
    for (auto& [name, table] : tables_) {
        if (&table->Grid() != failed) continue;
        // The failing cell stays current whatever showing its tab does.
        const int row = table->Grid().Row();
        const int col = table->Grid().Col();
        if (FrameTPol->isAncestorOf(table) && FrameTPol->isHidden()) ShowTransferGrid(false);
        if (name == QLatin1String("TransfGrid") && table->isHidden()) ShowTransferGrid(true);
        for (int tab = 0; tab < SSTab1->count(); ++tab)
            if (SSTab1->page(tab)->isAncestorOf(table)) SSTab1->setCurrentIndex(tab);
        table->Grid().SetRow(row);
        table->Grid().SetCol(col);
        table->setFocus();
    }
}

void MwdConst::SiteClick(int index, int position)
{
    const int tab = SSTab1->currentIndex();
    if (sheet_->SwitchSite(tab, position)) {
        FitCaptionColumns();
        return;
    }
    ShowFailedGrid();
    // The old site stays, with the typed text, and so does its entry.
    if (tab < kSiteTabs) ShowQuietly(*CmbSite[static_cast<std::size_t>(index)], sheet_->CurSite(tab + 1) - 1);
}

void MwdConst::ModelScroll(QListWidget* list, int top)
{
    ShowListQuietly(*list, top);
    if (list == EGList) sheet_->EGDefGrid(top);
    if (list == EVList) sheet_->EVDefGrid(top);
    if (list == VLList) sheet_->VLDefGrid(top);
    ShowModels();
    FitCaptionColumns();
}

// Each model grid and picture shown while its list stands on a model.
void MwdConst::ShowModels()
{
    const int gel = sheet_->GelPosition();
    const int glass = sheet_->GlassPosition();
    QTableWidget& eg = Table(QStringLiteral("EGGrid"));
    QTableWidget& ev = Table(QStringLiteral("EVGrid"));
    eg.setVisible(gel > 0);
    eg.setEnabled(gel > 0);
    ImGel->setVisible(gel > 0);
    ImGel->setText(FigGel(gel));
    ev.setVisible(glass > 0);
    ev.setEnabled(glass > 0);
    ImGlass->setVisible(glass > 0);
    ImGlass->setText(FigGlass(glass));
    ImVf->setText(FigVf(sheet_->FreeVolumePosition() + 1));
}

// Texts longer than their column's width get the room they need; each grid
// takes the size of its cells within its room, scroll bars where they do not
// fit.
void MwdConst::FitGrid(QTableWidget& table)
{
    for (int c = 0; c < table.columnCount(); ++c) {
        int needed = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            if (const QTableWidgetItem* item = table.item(r, c))
                needed = std::max(needed, table.fontMetrics().horizontalAdvance(item->text()) + 14);
        if (needed > table.columnWidth(c)) table.setColumnWidth(c, needed);
    }
    FitTable(table, room_.at(table.objectName()));
}

void MwdConst::FitCaptionColumns()
{
    for (auto& [name, table] : tables_) FitGrid(*table);
    // A model's picture stands right under its grid.
    const QRect gel = Table(QStringLiteral("EGGrid")).geometry();
    const QRect glass = Table(QStringLiteral("EVGrid")).geometry();
    const int under = std::max(gel.bottom(), glass.bottom()) + 6;
    for (QLabel* picture : {ImGel, ImGlass, ImVf}) {
        QRect room = pictureRoom_.at(picture);
        if (picture != ImVf) room.setTop(std::min(room.top(), under));
        const int height = picture->heightForWidth(room.width()) + 8;
        picture->setGeometry(room.x(), room.y(), room.width(), std::min(room.height(), height));
    }
}

void MwdConst::Return()
{
    CaseModel& m = ctx_.model;
    m.DataError = 0;
    if (!sheet_->DefMwdConst()) {
        ShowFailedGrid();
        return;
    }
    if (RaiseStageForKinetics(m))
        if (VarForm* menu = ctx_.host.Loaded<VarForm>()) menu->EnableStepsForStage(kStageKinetics);
    VarForm::ReturnTo(ctx_, this);
}

void RegisterKineticsScreens(ShellContext& context)
{
    context.screens[QString::fromLatin1(screen::kKinetics)] = [](ShellContext& c) { return new MwdConst(c); };
}

}  // namespace quarvel::kinetics
