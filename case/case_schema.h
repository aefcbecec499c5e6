// The tables of the case file: names, fields in position order and types.
// The results file copies COMPONENTS and CONDINIC in the same layout.
#pragma once

#include <string>
#include <vector>

#include "database.h"

namespace quarvel {

struct CaseModel;

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
};

// Conditions of the case that shape the schema.
struct SchemaShape {
    int species = 0;            // N = NTOT
    bool coordination = false;  // coordination: CATNAME and SCAT fields
    bool emulsion = false;      // the emulsion reactor: EMULS fields
    bool prepolymer = false;    // tubular or fluidized bed: table PrePol
    bool bedReactor = false;    // reactor kind 5 or above: REAT per run from the bed arrays
};

SchemaShape ShapeOf(const CaseModel& m);

TableDef ComponentsTable(const SchemaShape& shape);
TableDef CondinicTable(const SchemaShape& shape);
TableDef TempoTable();
TableDef CineticaTable();
TableDef PfisTable();
TableDef ReatTable();
TableDef PpolTable();
TableDef DeltahTable();
TableDef RcstrTable();
TableDef PrePolTable();

// The tables of a case file in creation order.
std::vector<TableDef> CaseTables(const SchemaShape& shape);

// Record counts of the tables with a fixed number of records.
inline constexpr int kCineticaRecords = 50;
inline constexpr int kPfisRecords = 21;
inline constexpr int kDeltahRecords = 30;
inline constexpr int kRcstrRecords = 550;

}  // namespace quarvel
