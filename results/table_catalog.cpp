#include "table_catalog.h"

#include <array>
#include <span>

#include "slot_layout.h"
#include "stored_runs.h"

namespace quarvel {

namespace {

constexpr int RA = kTableRA;
constexpr int RB = kTableRB;

// One catalogue row. In the header lines "{name}" is the species' or the
// monomer's name, "{site}" the site type, "{time}" and "{energy}" the units;
// in the field "{j}" is the species' running number and "{i}" the monomer's.
// A row with a moment number names moment field `moment` of the SA block of
// its site type (the first block outside the per-site rows).
struct RowDef {
    const char* line1;
    const char* line2;
    const char* line3;
    int table;
    const char* field;
    int code;
    int moment = 0;
};

// Rows repeated per species (class order), per monomer or per site type, or
// written once; a part may depend on a condition of the file.
enum class Each { Once, Species, Monomer, SiteType };
using Condition = bool (*)(const ResultsHeader&);

struct PartDef {
    int group;  // 0: always
    Each each;
    std::span<const RowDef> rows;
    Condition when = nullptr;
};

bool Tubular(const ResultsHeader& h) { return h.ICHOICE(1) == 2; }
bool NotTubular(const ResultsHeader& h) { return h.ICHOICE(1) != 2; }
bool SeveralMonomers(const ResultsHeader& h) { return h.SpeciesCount(1) > 1; }
bool Branching(const ResultsHeader& h) { return h.ICHOICE(9) == 1; }

// ------------------------------------------------- rows of both catalogues

constexpr RowDef kTime[] = {{"Time", "", "[{time}]", RA, "T", kAtStopTime}};

constexpr RowDef kTemperatures[] = {
    {"Reactor", "Temperature", "[K]", RA, "TEMPREAT", kLastValue},
    {"Jacket", "Temperature", "[K]", RA, "TEMPJAC", kLastValue},
};

constexpr RowDef kProduction[] = {{"Production", "", "[kg]", RA, "PROD", kLastValue}};
constexpr RowDef kRates[] = {
    {"Rate of Polymerization", "", "[kg/{time}]", RA, "TXREAC", kMaximum},
    {"Rate of Heat Release", "", "[k{energy}/{time}]", RA, "TXCALR", kMaximum},
};

// The averages of the polymer made so far (at the stop time) and of the
// polymer being made (code `instant`).
constexpr std::array<RowDef, 11> Averages(int instant)
{
    return {{
        {"Mn", "", "[g/mol]", RB, "AMN", kAtStopTime},
        {"Mw", "", "[g/mol]", RB, "AMW", kAtStopTime},
        {"Mz", "", "[g/mol]", RB, "AMZ", kAtStopTime},
        {"Polidispersity", "", "", RB, "Z", kAtStopTime},
        {"Instant.", "Mn", "[g/mol]", RB, "MNINST", instant},
        {"Instant.", "Mw", "[g/mol]", RB, "MWINST", instant},
        {"Instant.", "Mz", "[g/mol]", RB, "MZINST", instant},
        {"Instant.", "Polidispersity", "", RB, "ZINST", instant},
        {"Rn", "", "[units/mol]", RB, "RMN", kAtStopTime},
        {"Rw", "", "[units/mol]", RB, "RMW", kAtStopTime},
        {"Rz", "", "[units/mol]", RB, "RMZ", kAtStopTime},
    }};
}

constexpr std::array<RowDef, 2> MeltIndexDensity(int code)
{
    return {{
        {"Melt Index", "", "[g/10 min]", RB, "AMI", code},
        {"Density", "", "[g/L]", RB, "DENS", code},
    }};
}

// The ten rows of one site type; Tau and Betta with code `distribution`.
constexpr std::array<RowDef, 10> SiteRows(int distribution)
{
    return {{
        {"Dead Pol.", "Moment 0", "Site {site}", RA, "", kLastValue, 1},
        {"Dead Pol.", "Moment 1", "Site {site}", RA, "", kLastValue, 2},
        {"Dead Pol.", "Moment 2", "Site {site}", RA, "", kLastValue, 3},
        {"Dead Pol.", "Moment 3", "Site {site}", RA, "", kLastValue, 4},
        {"Live Pol.", "Moment 0", "Site {site}", RA, "", kLastValue, 5},
        {"Live Pol.", "Moment 1", "Site {site}", RA, "", kLastValue, 6},
        {"Live Pol.", "Moment 2", "Site {site}", RA, "", kLastValue, 7},
        {"Live Pol.", "Moment 3", "Site {site}", RA, "", kLastValue, 8},
        {"MWD Inst.", "Tau", "Site {site}", RA, "TAU1INST", distribution},
        {"MWD Inst.", "Betta", "Site {site}", RA, "TAU2INST", distribution},
    }};
}

constexpr RowDef kVolumes[] = {
    {"Free Volume", "", "", RA, "VLIVRE", kLastValue},
    {"Polymer", "Fraction", "[L/L]", RA, "FRACPOL", kLastValue},
    {"Monomer", "Fraction", "[L/L]", RA, "FRACMON", kLastValue},
    {"Solvent", "Fraction", "[L/L]", RA, "FRACSOL", kLastValue},
};

// ----------------------------------------------------------- kinds 1, 2, 4

constexpr RowDef kLength[] = {{"Length", "", "[m]", RA, "T", kLastValue}};
constexpr RowDef kConcentration[] = {{"{name}", "Concentration", "[mol/L]", RA, "COMP{j}FASE1", kFirstValue}};
constexpr auto kAverages = Averages(kMaximum);
constexpr RowDef kFraction[] = {{"{name}", "Fraction", " ", RB, "CX{i}", kLastValue}};
constexpr auto kMeltIndexDensity = MeltIndexDensity(kLastValue);
constexpr RowDef kBranches[] = {
    {"SCB", "", "[#/1000 C]", RA, "SCB", kAtStopTime},
    {"LCB", "", "[#/1000 C]", RA, "LCB", kAtStopTime},
};
constexpr auto kSiteRows = SiteRows(kLastValue);

const PartDef kTableParts[] = {
    {0, Each::Once, kTime, NotTubular},
    {0, Each::Once, kLength, Tubular},
    {kGroupConcentrations, Each::Species, kConcentration},
    {kGroupConcentrations, Each::Once, kTemperatures},
    {kGroupProduction, Each::Once, kProduction},
    {kGroupProduction, Each::Once, kRates},
    {kGroupPolymer, Each::Once, kAverages},
    {kGroupPolymer, Each::Monomer, kFraction, SeveralMonomers},
    {kGroupPolymer, Each::Once, kMeltIndexDensity},
    {kGroupPolymer, Each::Once, kBranches, Branching},
    {kGroupMoments, Each::SiteType, kSiteRows},
    {kGroupVolumes, Each::Once, kVolumes},
};

// ------------------------------------------------------ kind 3, emulsion

constexpr RowDef kEmulsionConcentration[] = {
    {"{name}", "Concentration", "[mol/L]", RA, "COMP{j}FASE2", kFirstValue}};
constexpr RowDef kConversion[] = {{"{name}", "Conversion", "", RB, "CONV{i}", kLastValue}};
constexpr auto kEmulsionAverages = Averages(kAtStopTime);
constexpr auto kEmulsionMeltIndexDensity = MeltIndexDensity(kAtStopTime);
constexpr RowDef kParticles[] = {
    {"Particle", "Diameter", "[A]", RA, "DIAMPART", kAtStopTime},
    {"Number of", "Particles", "[#]", RA, "NP", kLastValue},
    {"Radicals per", "Particles", "[#]", RA, "NBAR", kAtStopTime},
    {"SCB", "", "[#/1000 C]", RA, "SCB", kAtStopTime},
    {"Branching", "", "[---]", RA, "", kAtStopTime, 9},
};
constexpr auto kEmulsionSiteRows = SiteRows(kAtStopTime);
constexpr RowDef kPolymerVolume[] = {{"Polymer", "Volume", "[L/L]", RA, "VPOL", kLastValue}};

const PartDef kEmulsionParts[] = {
    {0, Each::Once, kTime},
    {kGroupConcentrations, Each::Species, kEmulsionConcentration},
    {kGroupConcentrations, Each::Once, kTemperatures},
    {kGroupProduction, Each::Once, kProduction},
    {kGroupProduction, Each::Monomer, kConversion},
    {kGroupProduction, Each::Once, kRates},
    {kGroupPolymer, Each::Once, kEmulsionAverages},
    {kGroupPolymer, Each::Once, kEmulsionMeltIndexDensity},
    {kGroupPolymer, Each::Once, kParticles},
    {kGroupMoments, Each::SiteType, kEmulsionSiteRows},
    {kGroupVolumes, Each::Once, kVolumes},
    {kGroupVolumes, Each::Once, kPolymerVolume},
};

// ------------------------------------------------------------ building

void Replace(std::string& text, const std::string& token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// What a repeated row is written for.
struct Instance {
    std::string name;
    int number = 0;  // species j, monomer i or site type s
    int block = 1;   // the SA block of the moment rows
};

class CatalogBuilder {
public:
    CatalogBuilder(const ResultsHeader& h)
        : h_(h), shape_(h.Shape()), ra_(RaFields(shape_)), rb_(RbFields(shape_)), time_(h.TimeUnit()),
          energy_(h.EnergyUnit())
    {
    }

    std::vector<TableColumn> Build(std::span<const PartDef> parts, const GroupFlags& flags)
    {
        std::vector<TableColumn> columns;
        for (const PartDef& part : parts) {
            if (part.group != 0 && flags(part.group) != 1) continue;
            if (part.when && !part.when(h_)) continue;
            for (const Instance& at : InstancesOf(part.each))
                for (const RowDef& row : part.rows) columns.push_back(Column(row, at));
        }
        return columns;
    }

private:
    std::vector<Instance> InstancesOf(Each each) const
    {
        std::vector<Instance> out;
        switch (each) {
        case Each::Once: out.push_back({}); break;
        case Each::Species: {
            int j = 0;
            for (int k = 1; k <= kSpeciesClasses; ++k)
                for (int i = 1; i <= static_cast<int>(h_.SpeciesCount(k)); ++i)
                    out.push_back({h_.CmpNames(h_.SlotOffset(k) + i), ++j});
            break;
        }
        case Each::Monomer:
            for (int i = 1; i <= static_cast<int>(h_.SpeciesCount(1)); ++i) out.push_back({h_.CmpNames(i), i});
            break;
        case Each::SiteType:
            for (int s = 1; s <= static_cast<int>(h_.SpeciesCount(kSpeciesClasses + 1)); ++s)
                out.push_back({"", s, s});
            break;
        }
        return out;
    }

    std::string Text(const char* pattern, const Instance& at) const
    {
        std::string text = pattern;
        Replace(text, "{name}", at.name);
        Replace(text, "{site}", std::to_string(at.number));
        Replace(text, "{time}", time_);
        Replace(text, "{energy}", energy_);
        return text;
    }

    TableColumn Column(const RowDef& row, const Instance& at) const
    {
        TableColumn c;
        c.line1 = Text(row.line1, at);
        c.line2 = Text(row.line2, at);
        c.line3 = Text(row.line3, at);
        c.table = row.table;
        c.code = row.code;
        if (row.moment > 0) {
            // Only the SA blocks the writer made exist.
            if (at.block <= shape_.saBlocks) c.field = MomentField(shape_, at.block, row.moment);
        } else {
            c.field = row.field;
            Replace(c.field, "{j}", std::to_string(at.number));
            Replace(c.field, "{i}", std::to_string(at.number));
        }
        if (!c.field.empty()) c.ordinal = FieldOrdinal(row.table == RB ? rb_ : ra_, c.field);
        return c;
    }

    const ResultsHeader& h_;
    ResultsShape shape_;
    std::vector<FieldDef> ra_, rb_;
    std::string time_, energy_;
};

}  // namespace

std::vector<TableColumn> BuildTableVars(const ResultsHeader& h, const GroupFlags& flags)
{
    return CatalogBuilder(h).Build(kTableParts, flags);
}

std::vector<TableColumn> BuildTableVarsEmulsion(const ResultsHeader& h, const GroupFlags& flags)
{
    return CatalogBuilder(h).Build(kEmulsionParts, flags);
}

std::vector<TableColumn> TableCatalog(const ResultsHeader& h, const GroupFlags& flags)
{
    switch (h.ICHOICE(1)) {
    case 1:
    case 2:
    case 4: return BuildTableVars(h, flags);
    case 3: return BuildTableVarsEmulsion(h, flags);
    default: return {};
    }
}

}  // namespace quarvel
