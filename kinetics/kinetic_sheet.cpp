#include "kinetic_sheet.h"

#include <algorithm>

#include "effect_grids.h"
#include "grid_layout.h"
#include "kinetic_cells.h"
#include "kinetic_layouts.h"
#include "messages.h"

namespace quarvel::kinetics {
namespace {

// The first value cell becomes current.
void Home(FlexGrid& g)
{
    g.SetRow(std::min(g.FixedRows(), g.Rows() - 1));
    g.SetCol(std::min(g.FixedCols(), g.Cols() - 1));
}

// A layout made by code runs no cell-entered handler.
void LayOut(FlexGrid& g, const GridLayout& layout)
{
    const GridFillScope fill(g);
    ApplyLayout(g, layout);
}

}  // namespace

KineticSheet::KineticSheet(CaseModel& model, const KineticGrids& grids, MessageSink message)
    : m_(model), g_(grids), message_(std::move(message))
{
    form_.grid = g_.FormGrid;
    inicEf_.grid = g_.InicEfGrid;
    prop_.grid = g_.PropGrid;
    desorp_.grid = g_.DesorpGrid;
    transf_.grid = g_.TransfGrid;
    tpol_.grid = g_.GridTPol;
    term_.grid = g_.TermGrid;
    desat_.grid = g_.DesatGrid;
    reativ_.grid = g_.ReativGrid;
    imp_.grid = g_.ImpGrid;
    desor_.grid = g_.DesorGrid;
    ebal_.grid = g_.EBalGrid;
    eg_.grid = g_.EGGrid;
    ev_.grid = g_.EVGrid;
    vl_.grid = g_.VLGrid;
}

void KineticSheet::Fill(KeptGrid& kept, CellMap map)
{
    const GridFillScope fill(*kept.grid);
    kept.map = std::move(map);
    ShowCells(*kept.grid, kept.map);
    Home(*kept.grid);
}

bool KineticSheet::Collect(KeptGrid& kept)
{
    failed_ = nullptr;
    if (CollectCells(*kept.grid, kept.map)) {
        failed_ = kept.grid;
        return false;
    }
    const GridFillScope quiet(*kept.grid);
    Home(*kept.grid);
    return true;
}

void KineticSheet::DefConstGrid()
{
    curSite_.fill(1);
    const KineticVisibility shown = VisibilityFor(m_);

    LayOut(*g_.FormGrid, FormGridLayout(m_));
    SetGridForm();
    if (shown.inicEf) {
        LayOut(*g_.InicEfGrid, InicEfGridLayout(m_));
        Fill(inicEf_, RateCellMap(m_, InicEfGridCells(m_)));
    }
    LayOut(*g_.PropGrid, PropGridLayout(m_));
    SetGridProp();
    if (shown.desorp) {
        LayOut(*g_.DesorpGrid, DesorpGridLayout());
        SetGridDesorp();
    }
    LayOut(*g_.TransfGrid, TransfGridLayout(m_));
    LayOut(*g_.GridTPol, GridTPolLayout());
    SetGridTransf();
    LayOut(*g_.TermGrid, TermGridLayout(m_));
    SetGridTerm();
    if (shown.desat) {
        LayOut(*g_.DesatGrid, DesatGridLayout(m_));
        LayOut(*g_.ReativGrid, ReativGridLayout(m_));
        SetGridDesat();
    }
    if (shown.impurity) {
        LayOut(*g_.ImpGrid, ImpGridLayout(m_));
        LayOut(*g_.DesorGrid, DesorGridLayout(m_));
        SetGridImp();
    }

    LayOut(*g_.EBalGrid, EBalGridLayout(m_));
    Fill(ebal_, EffectCellMap(m_, EBalGridCells(m_)));
    EGDefGrid(kinetics::GelPosition(m_.EffectParam(kGelColumn, kModelRow)));
    EVDefGrid(kinetics::GlassPosition(m_.EffectParam(kGlassColumn, kModelRow)));
    VLDefGrid(kinetics::FreeVolumePosition(m_.EffectParam(kFreeVolumeColumn, kModelRow)));
}

bool KineticSheet::SwitchSite(int tab, int position)
{
    const KineticVisibility shown = VisibilityFor(m_);
    struct Move {
        std::function<bool()> get;
        std::function<void()> set;
    };
    Move move;
    switch (tab) {
    case kInitiationTab: move = {[this] { return GetGridForm(); }, [this] { SetGridForm(); }}; break;
    case kPropagationTab:
        move = {[this, shown] { return GetGridProp() && (!shown.desorp || GetGridDesorp()); },
                [this, shown] {
                    SetGridProp();
                    if (shown.desorp) SetGridDesorp();
                }};
        break;
    case kTransferTab: move = {[this] { return GetGridTransf(); }, [this] { SetGridTransf(); }}; break;
    case kTerminationTab: move = {[this] { return GetGridTerm(); }, [this] { SetGridTerm(); }}; break;
    case kDeactivationTab:
        if (shown.desat) move = {[this] { return GetGridDesat(); }, [this] { SetGridDesat(); }};
        break;
    case kImpuritiesTab:
        if (shown.impurity) move = {[this] { return GetGridImp(); }, [this] { SetGridImp(); }};
        break;
    default: return true;
    }
    if (move.get && !move.get()) {
        message_(QString::fromLatin1(msg::kKineticsNonNumerical));
        return false;
    }
    curSite_.at(static_cast<std::size_t>(tab)) = static_cast<std::int16_t>(position + 1);
    if (move.set) move.set();
    return true;
}

void KineticSheet::SetGridForm() { Fill(form_, RateCellMap(m_, FormGridCells(m_, Site(1)))); }
bool KineticSheet::GetGridForm() { return Collect(form_); }
bool KineticSheet::GetInicEf() { return Collect(inicEf_); }
void KineticSheet::SetGridProp() { Fill(prop_, RateCellMap(m_, PropGridCells(m_, Site(2)))); }
bool KineticSheet::GetGridProp() { return Collect(prop_); }
void KineticSheet::SetGridDesorp() { Fill(desorp_, RateCellMap(m_, DesorpGridCells(Site(2)))); }
bool KineticSheet::GetGridDesorp() { return Collect(desorp_); }

void KineticSheet::SetGridTransf()
{
    Fill(transf_, RateCellMap(m_, TransfGridCells(m_, Site(3))));
    Fill(tpol_, RateCellMap(m_, GridTPolCells()));
}

bool KineticSheet::GetGridTransf()
{
    const bool read = Collect(transf_) && Collect(tpol_);
    m_.ICHOICE(9) = static_cast<std::int16_t>(BranchingFlag(m_));
    return read;
}

void KineticSheet::SetGridTerm() { Fill(term_, RateCellMap(m_, TermGridCells(m_, Site(4)))); }
bool KineticSheet::GetGridTerm() { return Collect(term_); }

void KineticSheet::SetGridDesat()
{
    Fill(desat_, RateCellMap(m_, DesatGridCells(m_, Site(5))));
    Fill(reativ_, RateCellMap(m_, ReativGridCells(m_, Site(5))));
}

bool KineticSheet::GetGridDesat() { return Collect(desat_) && Collect(reativ_); }

void KineticSheet::SetGridImp()
{
    Fill(imp_, RateCellMap(m_, ImpGridCells(m_, Site(6))));
    Fill(desor_, RateCellMap(m_, DesorGridCells(m_, Site(6))));
}

bool KineticSheet::GetGridImp() { return Collect(imp_) && Collect(desor_); }

void KineticSheet::EGDefGrid(int position)
{
    gelPosition_ = position;
    m_.EffectParam(kGelColumn, kModelRow) = position;
    if (position < 1) {
        LayOut(*g_.EGGrid, NoGelModelLayout());
        eg_.map.clear();
        return;
    }
    const std::vector<QString> captions = GelCaptions(position);
    LayOut(*g_.EGGrid, ModelGridLayout(captions));
    Fill(eg_, EffectCellMap(m_, ModelGridCells(kGelColumn, static_cast<int>(captions.size()))));
}

void KineticSheet::EVDefGrid(int position)
{
    glassPosition_ = position;
    m_.EffectParam(kGlassColumn, kModelRow) = position;
    if (position < 1) {
        ev_.map.clear();
        return;
    }
    const std::vector<QString> captions = GlassCaptions(m_, position);
    LayOut(*g_.EVGrid, ModelGridLayout(captions));
    Fill(ev_, EffectCellMap(m_, ModelGridCells(kGlassColumn, static_cast<int>(captions.size()))));
}

void KineticSheet::VLDefGrid(int position)
{
    freeVolumePosition_ = position;
    m_.EffectParam(kFreeVolumeColumn, kModelRow) = position + 1;
    const std::vector<QString> captions = FreeVolumeCaptions(m_);
    LayOut(*g_.VLGrid, ModelGridLayout(captions));
    Fill(vl_, EffectCellMap(m_, ModelGridCells(kFreeVolumeColumn, static_cast<int>(captions.size()))));
}

bool KineticSheet::DefMwdConst()
{
    const KineticVisibility shown = VisibilityFor(m_);
    const std::function<bool()> steps[] = {
        [this] { return GetGridForm(); },
        [this] { return !IsFreeRadical(m_) || GetInicEf(); },
        [this] { return GetGridProp(); },
        [this, shown] { return !shown.desorp || GetGridDesorp(); },
        [this] { return GetGridTransf(); },
        [this] { return GetGridTerm(); },
        [this, shown] { return !shown.desat || GetGridDesat(); },
        [this, shown] { return !shown.impurity || GetGridImp(); },
        [this] { return Collect(ebal_); },
        [this] {
            m_.EffectParam(kGelColumn, kModelRow) = gelPosition_;
            return gelPosition_ < 1 || Collect(eg_);
        },
        [this] {
            m_.EffectParam(kGlassColumn, kModelRow) = glassPosition_;
            return glassPosition_ < 1 || Collect(ev_);
        },
        [this] {
            m_.EffectParam(kFreeVolumeColumn, kModelRow) = freeVolumePosition_ + 1;
            return Collect(vl_);
        },
    };
    for (const auto& step : steps)
        if (!step()) {
            message_(QString::fromLatin1(msg::kKineticsNonNumerical));
            m_.DataError = 1;
            return false;
        }
    return true;
}

bool RaiseStageForKinetics(CaseModel& m)
{
    if (m.ETAPA >= 3) return false;
    m.ETAPA = kStageKinetics;
    return true;
}

}  // namespace quarvel::kinetics
