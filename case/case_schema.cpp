#include "case_schema.h"

#include "case_model.h"

namespace quarvel {

namespace {

void AddNumbered(std::vector<FieldDef>& fields, const std::string& stem, int first, int last,
                 FieldType type, int width = 0)
{
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        while (static_cast<int>(number.size()) < width) number.insert(number.begin(), '0');
        fields.push_back({stem + number, type});
    }
}

void AddNamed(std::vector<FieldDef>& fields, std::initializer_list<const char*> names, FieldType type)
{
    for (const char* n : names) fields.push_back({n, type});
}

}  // namespace

SchemaShape ShapeOf(const CaseModel& m)
{
    SchemaShape s;
    s.species = m.NTOT;
    const int kind = m.ICHOICE(kReactorKindOption);
    s.coordination = m.ICHOICE(kPolymerizationOption) == kCoordination;
    s.emulsion = kind == kEmulsionReactor;
    s.prepolymer = HasPrePolymerTable(kind);
    s.bedReactor = kind >= kFluidizedBedReactor;
    return s;
}

TableDef ComponentsTable(const SchemaShape& shape)
{
    TableDef t{"COMPONENTS", {}};
    AddNamed(t.fields, {"NTOT", "NMON", "NSOLV", "NINIC", "NCNTR", "NCOCAT", "NIMP", "NREDOX", "NSA"},
             FieldType::Int16);
    AddNumbered(t.fields, kOptionFieldStem, 1, kOptionCount, FieldType::Int16);
    AddNumbered(t.fields, "CMPNAME", 1, shape.species, FieldType::Text30);
    t.fields.push_back({"ETAPA", FieldType::Int16});
    if (shape.coordination) t.fields.push_back({"CATNAME", FieldType::Text30});
    return t;
}

TableDef CondinicTable(const SchemaShape& shape)
{
    TableDef t{"CONDINIC", {}};
    AddNumbered(t.fields, "SCONC", 1, shape.species, FieldType::Double);
    AddNumbered(t.fields, "OP", 1, 3, FieldType::Double);
    if (shape.coordination) AddNumbered(t.fields, "SCAT", 1, 12, FieldType::Double);
    if (shape.emulsion) AddNumbered(t.fields, "EMULS", 1, 10, FieldType::Double);
    return t;
}

TableDef TempoTable()
{
    TableDef t{"TEMPO", {}};
    AddNamed(t.fields, {"TINIC", "TFIM", "TPRINT"}, FieldType::Double);
    return t;
}

TableDef CineticaTable()
{
    TableDef t{"CINETICA", {}};
    AddNumbered(t.fields, "AKC", 1, kRateCodeCount, FieldType::Double, 2);
    AddNumbered(t.fields, "TMVida", 1, 3, FieldType::Double, 2);
    return t;
}

TableDef PfisTable()
{
    TableDef t{"PFIS", {}};
    AddNamed(t.fields, {"DENS", "CP", "CPM", "MW", "TCE", "TBE", "REL", "VC", "EAK", "DIFF", "CPARTMA", "CPARTAP"},
             FieldType::Double);
    return t;
}

TableDef ReatTable()
{
    TableDef t{"REAT", {}};
    AddNamed(t.fields, {"U0", "UMF", "UB", "UE", "UT", "VE", "VB", "VOID", "EMF", "G", "DB", "AR", "HR", "DR"},
             FieldType::Double);
    AddNamed(t.fields, {"TFECH", "QSS", "TREAT", "CONCMASS"}, FieldType::Int16);
    return t;
}

TableDef PpolTable()
{
    TableDef t{"PPOL", {}};
    AddNumbered(t.fields, "CCPP", 1, 50, FieldType::Double, 2);
    return t;
}

TableDef DeltahTable()
{
    TableDef t{"DELTAH", {}};
    AddNamed(t.fields, {"BE", "VLIVRE", "EFGEL", "EFGLASS"}, FieldType::Double);
    return t;
}

TableDef RcstrTable()
{
    TableDef t{"RCSTR", {}};
    AddNumbered(t.fields, "SCONC", 1, 22, FieldType::Double);
    AddNamed(t.fields, {"CATAL", "TINIC", "TFINAL", "FLUXIN", "FLUXOUT", "TEMP", "TPTINIC", "TPTFINL", "TPTEMPI",
                        "TPTEMPF", "TPDTDT"},
             FieldType::Double);
    return t;
}

TableDef PrePolTable()
{
    TableDef t{"PrePol", {}};
    AddNumbered(t.fields, "SCONC", 1, 20, FieldType::Double);
    AddNamed(t.fields, {"SCAT", "TRESID", "TEMP", "PRES", "HREAT", "DREAT", "AREAT"}, FieldType::Double);
    return t;
}

std::vector<TableDef> CaseTables(const SchemaShape& shape)
{
    std::vector<TableDef> tables = {ComponentsTable(shape), CondinicTable(shape), TempoTable(), CineticaTable(),
                                    PfisTable(),           ReatTable(),           PpolTable(),  DeltahTable(),
                                    RcstrTable()};
    if (shape.prepolymer) tables.push_back(PrePolTable());
    return tables;
}

}  // namespace quarvel
