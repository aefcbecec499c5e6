// The effect parameters EffectParam(column, row) as the kinetic constants
// screen shows them: the energy balance (column 1), the free-volume model
// (column 2), the gel effect (column 3) and the glass effect (column 4).
// Row 1 of columns 2..4 holds the model number; the model's parameters
// follow from row 2 in the order of its grid rows.
#pragma once

#include <QStringList>
#include <vector>

#include "case_model.h"
#include "cell_map.h"
#include "effect_rows.h"
#include "grid_layout.h"

namespace quarvel::kinetics {

inline constexpr int kEnergyColumn = effect::kEnergyColumn;
inline constexpr int kFreeVolumeColumn = effect::kFreeVolumeColumn;
inline constexpr int kGelColumn = effect::kGelColumn;
inline constexpr int kGlassColumn = effect::kGlassColumn;
inline constexpr int kModelRow = effect::kModelRow;  // model number of columns 2..4
inline constexpr int kFirstParameterRow = effect::kFirstParameterRow;

inline constexpr int kGelModels = effect::kGelModels;
inline constexpr int kGlassModels = effect::kGlassModels;
inline constexpr int kFreeVolumeModels = 3;  // pictures for 1..3; only 1 is offered

// The entries of EGList, EVList and VLList; entry position = gel or glass
// model number, free-volume model number - 1.
QStringList GelEntries();
QStringList GlassEntries();
QStringList FreeVolumeEntries();

// List position for a stored model number. A number that has no entry (out
// of range, or not whole) selects entry 0.
int GelPosition(double stored);
int GlassPosition(double stored);
int FreeVolumePosition(double stored);

// Parameter captions of a model, grid row 0 first, from the rows the engine
// reads (effect_rows.h); none for model 0.
std::vector<QString> GelCaptions(int model);
std::vector<QString> GlassCaptions(const CaseModel& m, int model);
std::vector<QString> FreeVolumeCaptions(const CaseModel& m);

// A model grid: caption column and value column, no header row.
GridLayout ModelGridLayout(const std::vector<QString>& captions);
// The shape of EGGrid while gel model 0 is chosen.
GridLayout NoGelModelLayout();

// A value cell of an effect grid and its element EffectParam(column, row).
struct EffectCell {
    int row = 0;  // grid row; the value is in grid column 1
    int column = 0;
    int paramRow = 0;
    bool operator==(const EffectCell&) const = default;
};
using EffectCells = std::vector<EffectCell>;

// Grid row r of a model grid of `rows` rows ↔ EffectParam(column, r + 2).
EffectCells ModelGridCells(int column, int rows);

// The energy-balance grid by reactor kind: 6 rows for the fluidized bed
// (with the gas thermal conductivity), 5 otherwise.
GridLayout EBalGridLayout(const CaseModel& m);
EffectCells EBalGridCells(const CaseModel& m);

CellMap EffectCellMap(CaseModel& m, const EffectCells& cells);

}  // namespace quarvel::kinetics
