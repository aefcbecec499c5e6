// Which catalyst-site pool the site deactivation and impurity codes act on
// in the engine's balances, against what reaction_codes.h says of them
// (which the kinetic constants screen's captions follow).
#include <gtest/gtest.h>

#include <string_view>

#include "model_fixture.h"
#include "moment_balances.h"
#include "reaction_codes.h"

namespace ostrelle {
namespace {

using namespace quarvel::reaction;

TEST(SitePools, DeactivationAndImpurityCodesActOnThePoolTheirNamesSay)
{
    struct Case {
        int code;
        bool vacant;  // else the sites freed by transfer
    };
    for (const Case c : {Case{kDeactivationVacant, true}, Case{kDeactivationFreed, false}, Case{kImpurityToVacant, true},
                         Case{kImpurityToFreed, false}}) {
        // One monomer, one impurity, one site type, coordination.
        ModelFixture f({1, 0, 0, 0, 0, 1, 0, 1}, true);
        const int cat = f.m.JCAT;
        f.Y(f.m.JTEMP + kReactorTemperature) = 350;
        f.Y(cat + 2) = 2;  // vacant active sites
        f.Y(cat + 3) = 3;  // sites freed by transfer
        f.Y(f.m.CLASSOFF(6) + 1) = 0.5;
        f.m.AKC(c.code, 1, 1, kFactor) = 0.1;
        std::vector<double> rates(f.data.size(), 0.0);
        MomentBalances(f.m, 0, f.y(), StateVector(rates.data(), static_cast<int>(rates.size())));
        const std::string_view meaning = FamilyOf(c.code)->meaning;
        const double vacant = rates[static_cast<std::size_t>(cat + 2 - 1)];
        const double freed = rates[static_cast<std::size_t>(cat + 3 - 1)];
        if (c.vacant) {
            EXPECT_LT(vacant, 0) << c.code;
            EXPECT_EQ(freed, 0) << c.code;
            EXPECT_NE(meaning.find("vacant"), std::string_view::npos) << meaning;
        } else {
            EXPECT_EQ(vacant, 0) << c.code;
            EXPECT_LT(freed, 0) << c.code;
            EXPECT_NE(meaning.find("freed by transfer"), std::string_view::npos) << meaning;
        }
    }
}

}  // namespace
}  // namespace ostrelle

namespace ostrelle {
namespace {

using namespace quarvel::reaction;

TEST(SitePools, AnInitiatorAtVacantSitesLeavesThemDeactivated)
{
    // Initiator m reacting with vacant sites (code 84) or converted there
    // into initiator n (codes 85..87): the sites it takes from the vacant
    // ones are deactivated, none vanishes.
    struct Case {
        int code, m, j;  // j: the second index, the initiator m for 84, the one made for 85..87
    } cases[] = {{kInitiatorWithSites, 1, 1}, {InitiatorConversion(1), 1, 1}, {InitiatorConversion(2), 2, 3},
                 {InitiatorConversion(3), 3, 2}};
    for (const Case c : cases) {
        // One monomer, three initiators, one site type, coordination.
        ModelFixture f({1, 0, 3, 0, 0, 0, 0, 1}, true);
        const int cat = f.m.JCAT;
        f.Y(f.m.JTEMP + kReactorTemperature) = 350;
        f.Y(cat + 2) = 2;  // vacant active sites
        f.Y(f.m.CLASSOFF(3) + c.m) = 0.5;
        f.m.AKC(c.code, c.j, 1, kFactor) = 0.1;
        std::vector<double> rates(f.data.size(), 0.0);
        MomentBalances(f.m, 0, f.y(), StateVector(rates.data(), static_cast<int>(rates.size())));
        EXPECT_DOUBLE_EQ(rates[static_cast<std::size_t>(cat + 2 - 1)], -0.1) << c.code;
        EXPECT_DOUBLE_EQ(rates[static_cast<std::size_t>(cat + 4 - 1)], 0.1) << c.code;
    }
}

}  // namespace
}  // namespace ostrelle
