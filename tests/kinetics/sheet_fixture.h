// A kinetic sheet over in-memory grids, with the messages it showed.
#pragma once

#include <QStringList>
#include <array>
#include <memory>

#include "kinetic_case.h"
#include "kinetic_sheet.h"
#include "memory_grid.h"

namespace quarvel::kinetics {

struct SheetFixture {
    std::unique_ptr<CaseModel> m;
    std::array<MemoryGrid, kGridCount> grids{
        MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2),
        MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2),
        MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2), MemoryGrid(3, 2)};
    QStringList messages;
    std::unique_ptr<KineticSheet> sheet;

    MemoryGrid& Form() { return grids[0]; }
    MemoryGrid& InicEf() { return grids[1]; }
    MemoryGrid& Prop() { return grids[2]; }
    MemoryGrid& Desorp() { return grids[3]; }
    MemoryGrid& Transf() { return grids[4]; }
    MemoryGrid& TPol() { return grids[5]; }
    MemoryGrid& Term() { return grids[6]; }
    MemoryGrid& Desat() { return grids[7]; }
    MemoryGrid& Reativ() { return grids[8]; }
    MemoryGrid& Imp() { return grids[9]; }
    MemoryGrid& Desor() { return grids[10]; }
    MemoryGrid& EBal() { return grids[11]; }
    MemoryGrid& EG() { return grids[12]; }
    MemoryGrid& EV() { return grids[13]; }
    MemoryGrid& VL() { return grids[14]; }

    explicit SheetFixture(const CaseShape& shape) : m(MakeCase(shape)) {}

    // The screen's Load.
    KineticSheet& Load()
    {
        KineticGrids g;
        for (std::size_t i = 0; i < grids.size(); ++i) g[i] = &grids[i];
        sheet = std::make_unique<KineticSheet>(*m, g, [this](const QString& t) { messages << t; });
        sheet->DefConstGrid();
        return *sheet;
    }
};

}  // namespace quarvel::kinetics
