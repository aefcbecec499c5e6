#include "emulsion.h"

#include <algorithm>
#include <cmath>

#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

namespace {

constexpr int kCodesRow = 2;

MappedGrid ParameterGrid()
{
    MappedGrid g;
    g.layout.fixedRows = 0;
    g.layout.fixedCols = 1;
    g.layout.cols = 2;
    g.layout.rows = 0;
    g.layout.colWidths = {4000, 2000};
    return g;
}

void AddParameter(MappedGrid& g, const QString& caption, double* value)
{
    const int row = static_cast<int>(g.layout.rowCaptions.size());
    g.layout.rowCaptions.push_back(caption);
    if (value) g.cells.push_back({row, 1, value});
    g.layout.rows = row + 1;
}

int Code(const CaseModel& m, int column) { return static_cast<int>(m.EmulsionParam(kCodesRow, column)); }

}  // namespace

const std::array<EmulsionGroup, 7>& EmulsionGroups()
{
    static const std::array<EmulsionGroup, 7> groups = {{
        {"OptEm01", 1, "Micelar Nucleation",
         {"Not Existent", "Equal to Initiation Rate", "Use Kcm [dm/time]", "Use Kcm [dm2/time]"}, 0, 1},
        {"OptEm02", 2, "Homogeneous Nucleation", {"Not Existent", "Use Lenght Expression", "Use jcrt Expression"}, 0, 0},
        {"OptEm03", 3, "Coagulative Nucleation", {"No", "Yes"}, 0, 0},
        {"OptEm04", 5, "Partition", {"Use Partition Coefficients", "Use Critical Conversion ( Xc )"}, 1, 0},
        {"OptEm05", 4, "Desorption Constant", {"Use Dorvik", "Use Kde [dm/time]", "Use Kde [dm2/time]"}, 1, 0},
        {"OptEm06", 7, "Absorption Constant", {"Use Kcp [dm/time]", "Use Kcp [dm2/time]"}, 1, 0},
        {"OptEm07", 6, "Moment Equations", {"Do not Use QSS", "Use QSS with Y0"}, 0, 0},
    }};
    return groups;
}

std::optional<int> OptionOfCode(const EmulsionGroup& group, double code)
{
    const int index = static_cast<int>(code) - group.offset;
    if (index < 0 || index >= static_cast<int>(group.options.size())) return std::nullopt;
    return index;
}

void DefaultEmulsionCodes(CaseModel& m)
{
    for (const EmulsionGroup& g : EmulsionGroups())
        if (g.offset == 1 && m.EmulsionParam(kCodesRow, g.column) == 0) m.EmulsionParam(kCodesRow, g.column) = 1;
}

EmulsionGrids BuildEmulsionGrids(CaseModel& m)
{
    EmulsionGrids e;
    for (MappedGrid& g : e.grids) g = ParameterGrid();
    const int emulsifiers = static_cast<int>(m.SpeciesCount(species::kCocatalyst));
    const auto emulsifier = [&](int i) { return QString::fromStdString(m.CmpNames(SlotOffsetOf(species::kCocatalyst) + i)); };
    for (int i = 1; i <= emulsifiers; ++i)
        AddParameter(e.grids[0], emulsifier(i) + QStringLiteral(" Critical Micelle Conc. [mol/L]"), &m.EmulsionParam(1, i));
    for (int i = 1; i <= emulsifiers; ++i)
        AddParameter(e.grids[0], emulsifier(i) + QStringLiteral(" Surface Coverage Area [dm2/mol]"), &m.EmulsionParam(1, 3 + i));
    AddParameter(e.grids[0], QStringLiteral("Micelle Diameter [dm]"), &m.EmulsionParam(1, 8));

    const int homogeneous = Code(m, 2);
    e.shown[1] = homogeneous != 0;
    if (homogeneous == 1) {
        AddParameter(e.grids[1], QStringLiteral("Fraction of Homogeneous Nucleation"), &m.EmulsionParam(4, 3));
        AddParameter(e.grids[1], QStringLiteral("Length"), &m.EmulsionParam(4, 4));
    } else if (homogeneous == 2) {
        AddParameter(e.grids[1], QStringLiteral("jcrt"), &m.EmulsionParam(4, 1));
        AddParameter(e.grids[1], QStringLiteral("zcrt"), &m.EmulsionParam(4, 2));
    } else {
        AddParameter(e.grids[1], QString(), nullptr);
        AddParameter(e.grids[1], QString(), nullptr);
    }
    if (Code(m, 3) == 1) AddParameter(e.grids[1], QStringLiteral("Number of Aggregates"), &m.EmulsionParam(3, 1));

    const int partition = Code(m, 5);
    e.shown[2] = partition == 2;
    e.keepThird = partition != 1 && partition != 2;
    if (partition == 2)
        for (int i = 1; i <= static_cast<int>(m.SpeciesCount(species::kMonomer)); ++i)
            AddParameter(e.grids[2], QString::fromStdString(m.CmpNames(i)) + QStringLiteral(" Critical Conversion"),
                         &m.EmulsionParam(5, i));
    return e;
}

bool EmulsionGridsHold(const std::array<MappedGrid, 3>& shown, CaseModel& m)
{
    const EmulsionGrids needed = BuildEmulsionGrids(m);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!needed.shown[i]) continue;  // a hidden grid asks for nothing
        for (const CellRef& c : needed.grids[i].cells) {
            const auto& held = shown[i].cells;
            if (std::none_of(held.begin(), held.end(), [&](const CellRef& h) { return h.value == c.value; })) return false;
        }
    }
    return true;
}

}  // namespace quarvel
