#include "emulsion.h"

#include <algorithm>
#include <cmath>

#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

namespace {

// Codes of the groups whose parameters the grids ask for.
constexpr int kHomogeneousByLength = 1;
constexpr int kHomogeneousByJcrt = 2;
constexpr int kCoagulation = 1;
constexpr int kPartitionCoefficients = 1;
constexpr int kCriticalConversions = 2;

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

int Code(const CaseModel& m, int group) { return static_cast<int>(m.EmulsionParam(kEmulsionCodesRow, group)); }

}  // namespace

const std::array<EmulsionGroup, 7>& EmulsionGroups()
{
    static const std::array<EmulsionGroup, 7> groups = {{
        {"OptEm01", kMicellarNucleationGroup, "Micelar Nucleation",
         {"Not Existent", "Equal to Initiation Rate", "Use Kcm [dm/time]", "Use Kcm [dm2/time]"}, 0, 1},
        {"OptEm02", kHomogeneousNucleationGroup, "Homogeneous Nucleation", {"Not Existent", "Use Lenght Expression", "Use jcrt Expression"}, 0, 0},
        {"OptEm03", kCoagulativeNucleationGroup, "Coagulative Nucleation", {"No", "Yes"}, 0, 0},
        {"OptEm04", kPartitionGroup, "Partition", {"Use Partition Coefficients", "Use Critical Conversion ( Xc )"}, 1, 0},
        {"OptEm05", kDesorptionGroup, "Desorption Constant", {"Use Dorvik", "Use Kde [dm/time]", "Use Kde [dm2/time]"}, 1, 0},
        {"OptEm06", kAbsorptionGroup, "Absorption Constant", {"Use Kcp [dm/time]", "Use Kcp [dm2/time]"}, 1, 0},
        {"OptEm07", kMomentEquationsGroup, "Moment Equations", {"Do not Use QSS", "Use QSS with Y0"}, 0, 0},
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
        if (g.offset == 1 && m.EmulsionParam(kEmulsionCodesRow, g.column) == 0) m.EmulsionParam(kEmulsionCodesRow, g.column) = 1;
}

EmulsionGrids BuildEmulsionGrids(CaseModel& m)
{
    EmulsionGrids e;
    for (MappedGrid& g : e.grids) g = ParameterGrid();
    const int emulsifiers = static_cast<int>(m.SpeciesCount(species::kCocatalyst));
    const auto emulsifier = [&](int i) { return QString::fromStdString(m.CmpNames(SlotOffsetOf(species::kCocatalyst) + i)); };
    for (int i = 1; i <= emulsifiers; ++i)
        AddParameter(e.grids[0], emulsifier(i) + QStringLiteral(" Critical Micelle Conc. [mol/L]"), &m.EmulsionParam(kMicelleRow, CriticalMicelleColumn(i)));
    for (int i = 1; i <= emulsifiers; ++i)
        AddParameter(e.grids[0], emulsifier(i) + QStringLiteral(" Surface Coverage Area [dm2/mol]"), &m.EmulsionParam(kMicelleRow, CoverageAreaColumn(i)));
    AddParameter(e.grids[0], QStringLiteral("Micelle Diameter [dm]"), &m.EmulsionParam(kMicelleRow, kMicelleDiameterColumn));

    const int homogeneous = Code(m, kHomogeneousNucleationGroup);
    e.shown[1] = homogeneous != 0;
    if (homogeneous == kHomogeneousByLength) {
        AddParameter(e.grids[1], QStringLiteral("Fraction of Homogeneous Nucleation"),
                     &m.EmulsionParam(kHomogeneousRow, kHomogeneousFractionColumn));
        AddParameter(e.grids[1], QStringLiteral("Length"), &m.EmulsionParam(kHomogeneousRow, kLengthColumn));
    } else if (homogeneous == kHomogeneousByJcrt) {
        AddParameter(e.grids[1], QStringLiteral("jcrt"), &m.EmulsionParam(kHomogeneousRow, kJcrtColumn));
        AddParameter(e.grids[1], QStringLiteral("zcrt"), &m.EmulsionParam(kHomogeneousRow, kZcrtColumn));
    } else {
        AddParameter(e.grids[1], QString(), nullptr);
        AddParameter(e.grids[1], QString(), nullptr);
    }
    if (Code(m, kCoagulativeNucleationGroup) == kCoagulation)
        AddParameter(e.grids[1], QStringLiteral("Number of Aggregates"), &m.EmulsionParam(kAggregatesRow, 1));

    const int partition = Code(m, kPartitionGroup);
    e.shown[2] = partition == kCriticalConversions;
    e.keepThird = partition != kPartitionCoefficients && partition != kCriticalConversions;
    if (partition == kCriticalConversions)
        for (int i = 1; i <= static_cast<int>(m.SpeciesCount(species::kMonomer)); ++i)
            AddParameter(e.grids[2], QString::fromStdString(m.CmpNames(i)) + QStringLiteral(" Critical Conversion"),
                         &m.EmulsionParam(kCriticalConversionRow, i));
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
