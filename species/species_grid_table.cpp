#include "species_grid_table.h"

#include "programmes.h"
#include "property_grids.h"
#include "run_grids.h"
#include "screen_size.h"

namespace quarvel {
namespace {

// A name grid: a name column and a class column.
constexpr int kNameWidth = Twips(1500) + Twips(2500) + 4;
// The step, cycle and bed grids, each in its frame below the frame's selector.
constexpr QRect kProgramme(10, 42, 635, 230);

constexpr QRect EmulsionGrid(int i) { return QRect(10, 8 + 92 * i, Twips(6000) + 4, 86); }

}  // namespace

const std::array<SpeciesGridDef, kSpeciesGridCount>& SpeciesGridTable()
{
    static const std::array<SpeciesGridDef, kSpeciesGridCount> table = {{
        {SpeciesGrid::kComp0, "GridComp0", nullptr, kTabComponents, nullptr, QRect(10, 128, kNameWidth, 154)},
        {SpeciesGrid::kComp1, "GridComp1", nullptr, kTabComponents, nullptr, QRect(20 + kNameWidth, 128, kNameWidth, 214)},
        {SpeciesGrid::kInit, "GridIC", "GridReag", kTabInitial, nullptr, QRect(10, 42, 645, 284), false,
         InitialConditionsGrid},
        {SpeciesGrid::kOPSBat, "GridOPSBat", nullptr, kTabReactor, "FrameSBat", kProgramme},
        {SpeciesGrid::kOPLF, "GridOPLF", nullptr, kTabReactor, "FrameLF", kProgramme, false, BedGrid},
        {SpeciesGrid::kTimeT, "GridTimeT", nullptr, kTabTemperature, "FrameTemp", kProgramme},
        {SpeciesGrid::kPol, "GridPol", nullptr, kTabPolymer, nullptr, QRect(10, 10, Twips(4000) + 4, 8 * 22 + 4), false,
         PolymerPropertiesGrid},
        {SpeciesGrid::kPFis, "GridPFis", nullptr, kTabProperties, nullptr, QRect(10, 10, 645, 300), false,
         ComponentPropertiesGrid},
        {SpeciesGrid::kCat, "GridCat", nullptr, kTabCatalyst, "FrameCat", QRect(10, 72, 635, 240)},
        {SpeciesGrid::kEm0, "GridEm0", nullptr, kTabCatalyst, "FrameEm02", EmulsionGrid(0), true},
        {SpeciesGrid::kEm1, "GridEm1", nullptr, kTabCatalyst, "FrameEm02", EmulsionGrid(1), true},
        {SpeciesGrid::kEm2, "GridEm2", nullptr, kTabCatalyst, "FrameEm02", EmulsionGrid(2), true},
        {SpeciesGrid::kOPPreP, "GridOPPreP", nullptr, kTabPrePol, "FramePreP", QRect(10, 66, 635, 180), true,
         PrePolymerizationGrid},
    }};
    return table;
}

const SpeciesGridDef& DefOf(SpeciesGrid g) { return SpeciesGridTable().at(static_cast<std::size_t>(g)); }

}  // namespace quarvel
