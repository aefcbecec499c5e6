#include "results_header.h"

#include <memory>

#include "captions.h"
#include "case_checks.h"
#include "case_model.h"
#include "database.h"
#include "slot_layout.h"

namespace quarvel {

namespace {

constexpr int kFirstName = 24;  // COMPONENTS ordinal of CMPNAME1
constexpr int kOptions = 15;
constexpr int kCatalystItems = 12;
constexpr int kConditions = 3;

class HeaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Require(bool ok, const std::string& what)
{
    if (!ok) throw HeaderError(what);
}

void RequireFields(const RecordReader& r, int needed)
{
    Require(r.FieldCount() >= needed, "table " + r.table() + " has " + std::to_string(r.FieldCount()) +
                                          " fields; the counts of the file need " + std::to_string(needed) + ".");
}

void ReadComponents(Database& db, ResultsHeader& h)
{
    RecordReader r(db, "COMPONENTS");
    Require(r.Next(), "table COMPONENTS holds no record.");
    RequireFields(r, kFirstName + 1);
    h.NTOT = r.Int16(0);
    for (int k = 1; k <= kSpeciesClasses + 1; ++k) h.SpeciesCount(k) = r.Number(k);
    for (int i = 1; i <= kOptions; ++i) h.ICHOICE(i) = r.Int16(8 + i);
    // The counts become loop bounds and name positions.
    if (auto e = CheckSpeciesCounts(h.SpeciesCount, h.NTOT); !e.empty()) throw HeaderError(e);
    Require(h.ICHOICE(7) == 1 || h.ICHOICE(7) == 2,
            "the number of phases (ICHOICE7) is " + std::to_string(h.ICHOICE(7)) + "; it must be 1 or 2.");
    const bool coordination = h.ICHOICE(2) == 2;
    RequireFields(r, kFirstName + h.NTOT + 1 + (coordination ? 1 : 0));
    for (int i = 1; i <= h.NTOT; ++i) h.CmpNames(i) = r.Text(kFirstName - 1 + i);
    h.ETAPA = r.Int16(kFirstName + h.NTOT);
    if (coordination) h.CATNAME = r.Text(kFirstName + h.NTOT + 1);
}

void ReadCondinic(Database& db, ResultsHeader& h)
{
    RecordReader r(db, "CONDINIC");
    const bool coordination = h.ICHOICE(2) == 2;
    for (int run = 1; run <= kRuns; ++run) {
        Require(r.Next(), "table CONDINIC holds " + std::to_string(run - 1) + " records; it must hold " +
                              std::to_string(kRuns) + ".");
        if (run == 1) RequireFields(r, h.NTOT + kConditions + (coordination ? kCatalystItems : 0));
        for (int i = 1; i <= h.NTOT; ++i) h.InitAmount(run, i) = r.Number(i - 1);
        for (int k = 1; k <= kConditions; ++k) h.OpCond(run, k) = r.Number(h.NTOT - 1 + k);
        if (coordination)
            for (int k = 1; k <= kCatalystItems; ++k) h.CatData(run, k) = r.Number(h.NTOT + 2 + k);
    }
}

// The compact layout: each class right after the previous one.
void SetCompactOffsets(ResultsHeader& h)
{
    h.SlotOffset(1) = 0;
    for (int k = 2; k <= kSpeciesClasses; ++k)
        h.SlotOffset(k) = static_cast<std::int16_t>(h.SlotOffset(k - 1) + h.SpeciesCount(k - 1));
}

void SetHeaderCaptions(ResultsHeader& h)
{
    auto scratch = std::make_unique<CaseModel>();
    for (int i = 1; i <= kOptions; ++i) scratch->ICHOICE(i) = h.ICHOICE(i);
    SetCaptions(*scratch);
    for (int i = 0; i <= 100; ++i) h.Captions(i) = scratch->Captions(i);
}

}  // namespace

ResultsShape ResultsHeader::Shape() const
{
    ResultsCounts c;
    c.reactorType = ICHOICE(1);
    c.kind = ICHOICE(2);
    c.phases = ICHOICE(7);
    c.branching = ICHOICE(9);
    c.species = NTOT;
    c.monomers = static_cast<int>(SpeciesCount(1));
    c.impurities = static_cast<int>(SpeciesCount(6));
    c.siteTypes = static_cast<int>(SpeciesCount(8));
    return ShapeForResults(c);
}

std::string ResultsHeader::TimeUnit() const
{
    const int unit = ICHOICE(3);
    return unit >= 1 && unit <= 3 ? Captions(kTimeUnitCaption + unit) : std::string();
}

std::string ResultsHeader::EnergyUnit() const
{
    const int unit = ICHOICE(8);
    return unit >= 1 && unit <= 2 ? Captions(kEnergyUnitCaption + unit) : std::string();
}

Outcome ReadResultsHeader(const std::string& path, ResultsHeader& header)
{
    auto fresh = std::make_unique<ResultsHeader>();
    try {
        Database db = Database::OpenReadOnly(path);
        for (const char* table : {"COMPONENTS", "CONDINIC"})
            Require(db.HasTable(table), std::string("the file has no table ") + table + ".");
        ReadComponents(db, *fresh);
        ReadCondinic(db, *fresh);
    } catch (const std::exception& e) {
        return Outcome::Failed(e.what());
    }
    SetCompactOffsets(*fresh);
    SetHeaderCaptions(*fresh);
    header = *fresh;
    return Outcome::Ok();
}

}  // namespace quarvel
