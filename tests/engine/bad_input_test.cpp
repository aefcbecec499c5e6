// Input a run cannot use is refused before the run starts, with a status
// other than 0 and a log line that names the value; what a run does not read
// is not refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine_case.h"
#include "reaction_codes.h"

using namespace enginetest;
using namespace quarvel::reaction;

namespace {

// The quiet NaN and kNaN below are the values the run must refuse with status 207 and the line
// that begins with notFinite, wherever the run reads the field.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity, and -kInf in the monomer heat capacity row, are refused with the same 207 line as NaN,
// so the finite check covers both signs of infinity.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The default case with an initiator, a solvent and one reactor step of
// feed and outflow, so that every value below is one the run reads.
EngineCase FullCase()
{
    // Every row starts from this case and changes one value, so the refusal it expects comes from
    // that one change and not from the base.
    EngineCase c;
    // The first argument of Slot and count is a species kind: the expected lines show 1 is
    // monomers, 2 solvents, 3 initiators and 4 chain transfer agents. Slot gives the column of
    // species i of that kind.
    const int sol = EngineCase::Slot(2, 1), ini = EngineCase::Slot(3, 1);
    // amount(1, ...) is Monomer 1, going by the logs. The initiator charge of 0.01 lets the sign
    // check be hit with -0.01 later.
    c.count(2, 1).count(3, 1).amount(sol, 1.0).amount(ini, 0.01);
    // The rate arguments are the constant, index, site, pre-exponential factor and activation
    // energy. The activation energy row puts kInf in the fifth place and the log names "Activation
    // Energy".
    c.rate(kInitiatorDecomposition, 1, 1, 0.1, 100).rate(InitiatorEfficiency(1), 1, 1, 0.5);
    // Only Propagation(1) is set for the one monomer, so Propagation(2) names a monomer not in the
    // case. That row expects no refusal.
    c.rate(Propagation(1), 1, 1, 100).rate(Disproportionation(1), 1, 1, 1e4);
    // Two reactor steps. Step 1 runs from 0 to 0.5 with inflow 0.2, outflow 0.1 and 5.0 in column
    // 1, the same index amount() uses for monomer 1.
    c.step(step::kCountRow, step::kCountColumn, 2).step(1, step::kStart, 0).step(1, step::kEnd, 0.5)
        .step(1, step::kInflow, 0.2).step(1, step::kOutflow, 0.1).step(1, 1, 5.0);
    // Step 2 has an outflow but no inflow. This lets the negative outflow row fault step 2 while
    // step 1 stays valid.
    c.step(2, step::kStart, 0.5).step(2, step::kEnd, 1).step(2, step::kOutflow, 0.1);
    return c;
}

// With the energy balance: heat of polymerization, a jacket and its area.
EngineCase& EnergyBalance(EngineCase& c)
{
    // Option 4 at 0 turns the energy balance on. No heat capacity is set here, so this case alone
    // is refused with 212 ("all 0"). Rows that test one jacket value add polymer(7, 1) first so
    // that only their own fault remains.
    return c.option(4, 0).effect(1, 1, -500).effect(1, 4, 1).effect(1, 5, 350).effect(1, 6, 0.1);
}

// The temperature programme on with two cycles.
EngineCase& Cycles(EngineCase& c)
{
    // Option 4 at 1 turns the programme on, and the two cycles 0 to 0.5 and 0.5 to 1 line up with
    // the two reactor steps. With the programme on, a NaN heat capacity is not read and not
    // refused.
    return c.option(4, 1).cycle(cycle::kCountRow, cycle::kCountColumn, 2).cycle(1, cycle::kStart, 0)
        .cycle(1, cycle::kEnd, 0.5).cycle(2, cycle::kStart, 0.5).cycle(2, cycle::kEnd, 1);
}

}  // namespace

// Each row expects an exact status and log line. The statuses group by kind: 205 negative flow,
// 206 time unit code, 207 not finite, 209 option code, 210 time outside 0 to 1E+09, 211 density,
// 212 out of range, 26 temperature below 1 K, 16 reactor volume. A NaN height gives 207, not 16,
// so the finite check comes first. 1e-308 for option 4 or a count is refused as not a whole number
// rather than taken as 0.
TEST(BadInput, IsRefusedWithAStatusAndALineNamingIt)
{
    // This prefix plus the field name is the whole line for status 207. The value itself is not
    // printed, unlike the range lines.
    const std::string notFinite = " Input Value not a Finite Number: ";
    // status is a double because run() returns one; the first row of the next test hands back
    // 16.9. log is the exact line without its CRLF. An empty log goes with status 0, where no log
    // file may exist.
    struct Row {
        const char* what;
        std::function<void(EngineCase&)> change;
        double status;
        std::string log;
    } rows[] = {
        {"negative inflow", [](EngineCase& c) { c.step(1, step::kInflow, -0.2); }, 205,
         " Negative Flow Rate: Inflow of Reactor Step 1"},
        {"negative outflow", [](EngineCase& c) { c.step(2, step::kOutflow, -1e-9); }, 205,
         " Negative Flow Rate: Outflow of Reactor Step 2"},
        {"time unit 0", [](EngineCase& c) { c.option(3, 0); }, 206, " Error on Time Unit Code: 0 (1 s, 2 min, 3 h)"},
        {"time unit 4", [](EngineCase& c) { c.option(3, 4); }, 206, " Error on Time Unit Code: 4 (1 s, 2 min, 3 h)"},
        {"end time NaN", [](EngineCase& c) { c.times(0, kNaN, 0.25); }, 207, notFinite + "Polymerization Time"},
        {"end time infinite", [](EngineCase& c) { c.times(0, kInf, 0.25); }, 207, notFinite + "Polymerization Time"},
        {"start time NaN", [](EngineCase& c) { c.times(kNaN, 1, 0.25); }, 207, notFinite + "Start Time"},
        {"record interval NaN", [](EngineCase& c) { c.times(0, 1, kNaN); }, 207, notFinite + "Printing Interval"},
        {"record interval infinite", [](EngineCase& c) { c.times(0, 1, kInf); }, 207, notFinite + "Printing Interval"},
        {"inflow NaN", [](EngineCase& c) { c.step(1, step::kInflow, kNaN); }, 207,
         notFinite + "Inflow of Reactor Step 1"},
        {"propagation NaN", [](EngineCase& c) { c.rate(Propagation(1), 1, 1, kNaN); }, 207,
         notFinite + "Rate Constant 3 (propagation of monomer i on a chain with terminal j), Index 1, Site 1, "
                     "Pre-Exponential Factor"},
        {"activation energy infinite", [](EngineCase& c) { c.rate(kInitiatorDecomposition, 1, 1, 0.1, kInf); }, 207,
         notFinite + "Rate Constant 61 (decomposition of initiator j), Index 1, Site 1, Activation Energy"},
        {"efficiency NaN", [](EngineCase& c) { c.rate(InitiatorEfficiency(1), 1, 1, kNaN); }, 207,
         notFinite + "Efficiency of Initiator 1"},
        {"gas constant NaN", [](EngineCase& c) { c.conditions(350, 1, kNaN); }, 207, notFinite + "Gas Constant"},
        {"initial amount infinite", [](EngineCase& c) { c.amount(1, kInf); }, 207, notFinite + "Initial Amount of Monomer 1"},
        {"feed NaN", [](EngineCase& c) { c.step(1, EngineCase::Slot(2, 1), kNaN); }, 207,
         notFinite + "Feed of Solvent 1 in Reactor Step 1"},
        {"catalyst sites NaN",
         [](EngineCase& c) { c.option(2, 2).catalyst(1, 1).catalyst(5, kNaN).catalyst(6, 1); }, 207,
         notFinite + "Active Sites of the Catalyst"},
        {"temperature programme NaN", [](EngineCase& c) { c.option(4, kNaN); }, 207,
         notFinite + "Temperature Programme (ICHOICE4)"},
        {"temperature programme 1e-308", [](EngineCase& c) { c.option(4, 1e-308); }, 209,
         " Error on Option Code: Temperature Programme (ICHOICE4) is 1E-308; it must be a whole number"},
        {"polymerization kind NaN", [](EngineCase& c) { c.option(2, kNaN); }, 207,
         notFinite + "Polymerization Kind (ICHOICE2)"},
        {"time unit 2.5", [](EngineCase& c) { c.option(3, 2.5); }, 209,
         " Error on Option Code: Time Unit (ICHOICE3) is 2.5; it must be a whole number"},
        {"start time 1e308", [](EngineCase& c) { c.times(1e308, 1, 0.25); }, 210,
         " Time out of Range: Start Time 1E+308 (0 to 1E+09)"},
        {"start time -1", [](EngineCase& c) { c.times(-1, 1, 0.25); }, 210, " Time out of Range: Start Time -1 (0 to 1E+09)"},
        {"start time 4e9", [](EngineCase& c) { c.times(4e9, 4e9 + 1, 0.25); }, 210,
         " Time out of Range: Start Time 4E+09 (0 to 1E+09)"},
        {"end time -1", [](EngineCase& c) { c.times(0, -1, 0.25); }, 210,
         " Time out of Range: Polymerization Time -1 (0 to 1E+09)"},
        {"end time -1e308", [](EngineCase& c) { c.times(0, -1e308, 0.25); }, 210,
         " Time out of Range: Polymerization Time -1E+308 (0 to 1E+09)"},
        {"temperature 1e-308 K", [](EngineCase& c) { c.conditions(1e-308, 1, 0); }, 26,
         " Negative or Null Temperature on Entry Data: Initial Temperature 1E-308 K (at least 1 K)"},
        {"temperature 0.5 K", [](EngineCase& c) { c.conditions(0.5, 1, 0); }, 26,
         " Negative or Null Temperature on Entry Data: Initial Temperature 0.5 K (at least 1 K)"},
        {"polymer heat capacity NaN", [](EngineCase& c) { EnergyBalance(c).polymer(7, kNaN); }, 207,
         notFinite + "Heat Capacity of the Polymer"},
        {"monomer heat capacity infinite", [](EngineCase& c) { EnergyBalance(c).prop(1, 3, -kInf); }, 207,
         notFinite + "Heat Capacity of Monomer 1"},
        {"jacket coefficient NaN", [](EngineCase& c) { EnergyBalance(c).effect(1, 4, kNaN); }, 207,
         notFinite + "Jacket Heat Transfer Coefficient"},
        {"jacket temperature NaN", [](EngineCase& c) { EnergyBalance(c).effect(1, 5, kNaN); }, 207,
         notFinite + "Jacket Temperature"},
        {"jacket temperature infinite", [](EngineCase& c) { c.effect(1, 5, kInf); }, 207, notFinite + "Jacket Temperature"},
        {"step start NaN", [](EngineCase& c) { c.step(1, step::kStart, kNaN); }, 207,
         notFinite + "Start of Reactor Step 1"},
        {"step end NaN", [](EngineCase& c) { c.step(2, step::kEnd, kNaN); }, 207, notFinite + "End of Reactor Step 2"},
        {"cycle start NaN", [](EngineCase& c) { Cycles(c).cycle(1, cycle::kStart, kNaN); }, 207,
         notFinite + "Start of Temperature Cycle 1"},
        {"cycle end NaN", [](EngineCase& c) { Cycles(c).cycle(2, cycle::kEnd, kNaN); }, 207,
         notFinite + "End of Temperature Cycle 2"},
        {"monomer density negative at 350 K", [](EngineCase& c) { c.prop(1, 1, 500).prop(1, 2, -2); }, 211,
         " Density not Positive at the Initial Temperature: Monomer 1 -200 g/L at 350 K"},
        {"monomer density 0 at 350 K", [](EngineCase& c) { c.prop(1, 1, 700).prop(1, 2, -2); }, 211,
         " Density not Positive at the Initial Temperature: Monomer 1 0 g/L at 350 K"},
        {"polymer density negative at 350 K", [](EngineCase& c) { c.polymer(3, 1000).polymer(4, -3); }, 211,
         " Density not Positive at the Initial Temperature: Polymer -50 g/L at 350 K"},
        {"polymer density without A, negative at 350 K", [](EngineCase& c) { c.polymer(3, 0).polymer(4, -3); }, 211,
         " Density not Positive at the Initial Temperature: Polymer -1050 g/L at 350 K"},
        {"no height", [](EngineCase& c) { c.reactor(4, 0); }, 16, " Negative or Null Reactor Volume"},
        {"negative area", [](EngineCase& c) { c.reactor(3, -1); }, 16, " Negative or Null Reactor Volume"},
        {"height NaN", [](EngineCase& c) { c.reactor(4, kNaN); }, 207, notFinite + "Reactor Height"},
        // Values of a sign or a bound of their own.
        {"negative monomer charge", [](EngineCase& c) { c.amount(1, -1); }, 15,
         " Negative or Zero Concentration of First Monomer Found on Entry Data: Initial Amount of Monomer 1 -1"},
        {"negative initiator charge", [](EngineCase& c) { c.amount(EngineCase::Slot(3, 1), -0.01); }, 14,
         " Negative Concentration Found on Entry Data: Initial Amount of Initiator 1 -0.01"},
        {"negative hydrogen charge",
         [](EngineCase& c) { c.count(4, 1).amount(EngineCase::Slot(4, 1), -5e-3); }, 14,
         " Negative Concentration Found on Entry Data: Initial Amount of Chain Transfer Agent 1 -0.005"},
        {"kp -1", [](EngineCase& c) { c.rate(Propagation(1), 1, 1, -1); }, 212,
         " Input Value out of Range: Rate Constant 3 (propagation of monomer i on a chain with terminal j), Index 1, "
         "Site 1, Pre-Exponential Factor -1 (at least 0)"},
        {"kd -0.1", [](EngineCase& c) { c.rate(kInitiatorDecomposition, 1, 1, -0.1); }, 212,
         " Input Value out of Range: Rate Constant 61 (decomposition of initiator j), Index 1, Site 1, "
         "Pre-Exponential Factor -0.1 (at least 0)"},
        {"efficiency 3", [](EngineCase& c) { c.rate(InitiatorEfficiency(1), 1, 1, 3); }, 212,
         " Input Value out of Range: Efficiency of Initiator 1 3 (0 to 1)"},
        {"efficiency -0.5", [](EngineCase& c) { c.rate(InitiatorEfficiency(1), 1, 1, -0.5); }, 212,
         " Input Value out of Range: Efficiency of Initiator 1 -0.5 (0 to 1)"},
        {"negative jacket coefficient", [](EngineCase& c) { EnergyBalance(c).polymer(7, 1).effect(1, 4, -1); }, 212,
         " Input Value out of Range: Jacket Heat Transfer Coefficient -1 (at least 0)"},
        {"negative jacket area", [](EngineCase& c) { EnergyBalance(c).polymer(7, 1).effect(1, 6, -0.1); }, 212,
         " Input Value out of Range: Jacket Heat Transfer Area -0.1 (at least 0)"},
        {"no heat capacity with the energy balance", [](EngineCase& c) { EnergyBalance(c); }, 212,
         " Input Value out of Range: Heat Capacities with the Energy Balance on: all 0 (one at least above 0)"},
        {"negative heat capacity", [](EngineCase& c) { EnergyBalance(c).polymer(7, 1).prop(1, 3, -2); }, 212,
         " Input Value out of Range: Heat Capacity of Monomer 1 -2 (at least 0)"},
        {"negative active sites",
         [](EngineCase& c) { c.option(2, 2).catalyst(1, 1).catalyst(5, -1e-4).catalyst(6, 1); }, 212,
         " Input Value out of Range: Active Sites of the Catalyst -1E-04 (at least 0)"},
        {"negative site share",
         [](EngineCase& c) { c.option(2, 2).count(8, 2).catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 1.2).catalyst(7, -0.2); },
         212, " Input Value out of Range: Share of Site Type 2 -0.2 (at least 0)"},
        {"a species count of 1e-308", [](EngineCase& c) { c.count(2, 1e-308); }, 6,
         " Error on Component Number: Number of Solvents is 1E-308; it must be a whole number"},
        {"polymerization kind 7", [](EngineCase& c) { c.option(2, 7); }, 209,
         " Error on Option Code: Polymerization Kind (ICHOICE2) is 7 (1 or 2)"},
        {"temperature programme -1", [](EngineCase& c) { c.option(4, -1); }, 209,
         " Error on Option Code: Temperature Programme (ICHOICE4) is -1 (0 or 1)"},
        {"transfer to polymer 32767", [](EngineCase& c) { c.option(9, 32767); }, 209,
         " Error on Option Code: Transfer to Polymer (ICHOICE9) is 32767 (0 or 1)"},
        {"step count -1", [](EngineCase& c) { c.step(step::kCountRow, step::kCountColumn, -1); }, 212,
         " Input Value out of Range: Number of Reactor Steps -1 (a whole number from 0 to 10)"},
        {"step count 11", [](EngineCase& c) { c.step(step::kCountRow, step::kCountColumn, 11); }, 212,
         " Input Value out of Range: Number of Reactor Steps 11 (a whole number from 0 to 10)"},
        {"step count NaN", [](EngineCase& c) { c.step(step::kCountRow, step::kCountColumn, kNaN); }, 207,
         notFinite + "Number of Reactor Steps"},
        {"cycle count 11", [](EngineCase& c) { Cycles(c).cycle(cycle::kCountRow, cycle::kCountColumn, 11); }, 212,
         " Input Value out of Range: Number of Temperature Cycles 11 (a whole number from 0 to 10)"},
        {"cycle count NaN", [](EngineCase& c) { c.cycle(cycle::kCountRow, cycle::kCountColumn, kNaN); }, 207,
         notFinite + "Number of Temperature Cycles"},
        {"monomer molecular weight NaN", [](EngineCase& c) { c.prop(1, 4, kNaN); }, 207,
         notFinite + "Molecular Weight of Monomer 1"},
        {"negative monomer molecular weight", [](EngineCase& c) { c.prop(1, 4, -100); }, 113,
         " Negative or Null Monomer Molecular Weight: Molecular Weight of Monomer 1 -100"},
        {"feed temperature NaN", [](EngineCase& c) { c.step(1, step::kInletTemperature, kNaN); }, 207,
         notFinite + "Inlet Temperature of Reactor Step 1"},
        {"feed temperature -10 K", [](EngineCase& c) { c.step(1, step::kInletTemperature, -10); }, 114,
         " Negative or Null Temperature: Inlet Temperature of Reactor Step 1 -10 K"},
        {"negative gas constant", [](EngineCase& c) { c.conditions(350, 1, -1.987); }, 25,
         " Negative or Null Gas Constant: Gas Constant -1.987"},
        {"negative reactivation constant",
         [](EngineCase& c) {
             // The case is first made a kind 2 polymerization with a catalyst of positive sites,
             // as in the other catalyst rows. That way the negative factor of constant 50 is the
             // only fault.
             c.option(2, 2).catalyst(1, 1).catalyst(5, 1e-4).catalyst(6, 1).rate(kReactivationByMonomer, 1, 1, -3);
         },
         212,
         " Input Value out of Range: Rate Constant 50 (reactivation with monomer j), Index 1, Site 1, "
         "Pre-Exponential Factor -3 (at least 0)"},
        // Values no run reads: a second monomer's constant with one monomer,
        // an activation energy without its factor.
        {"constant of a monomer not in the case", [](EngineCase& c) { c.rate(Propagation(2), 1, 1, kNaN); }, 0, ""},
        {"activation energy without a factor", [](EngineCase& c) { c.rate(Combination(1), 1, 1, 0, kNaN); }, 0, ""},
        // The lowest initial temperature itself.
        {"temperature 1 K", [](EngineCase& c) { c.conditions(1, 1, 0); }, 0, ""},
        // Heat data without the energy balance (the programme holds the
        // temperature); the B of a density without its A.
        {"heat capacity with the programme on", [](EngineCase& c) { Cycles(c).polymer(7, kNaN); }, 0, ""},
        {"density slope without a density", [](EngineCase& c) { c.prop(1, 1, 0).prop(1, 2, kNaN); }, 0, ""},
    };
    // Each row gets a new TempFolder and a new FullCase, so one row's change or files do not carry
    // into the next.
    for (const Row& row : rows) {
        TempFolder dir;
        // The density rows show the density is A + B·T at the initial temperature of 350 K. For
        // example, 500 + (-2)(350) = -200 g/L and 700 - 700 = 0, both refused; the polymer's 1000
        // - 3(350) = -50. With A at 0 the polymer is still refused (-1050), but a monomer's NaN B
        // with A at 0 is accepted.
        EngineCase c = FullCase();
        row.change(c);
        // The status is compared exactly as a double. A 0 means the run went ahead.
        EXPECT_EQ(c.run(), row.status) << row.what;
        // An accepted case must not write MWD.LOG at all. The data file is not checked here, since
        // the run is allowed to produce it.
        if (row.status == 0) {
            EXPECT_FALSE(FileExists("MWD.LOG")) << row.what;
            continue;
        }
        // The log must hold exactly one line ending in CRLF, with nothing before or after it.
        EXPECT_EQ(ReadText("MWD.LOG"), row.log + "\r\n") << row.what;
        // A refused case writes no DATA1.MWD, which shows the refusal comes before any output.
        EXPECT_FALSE(FileExists("DATA1.MWD")) << row.what;
    }
}

// A non-zero status on entry is handed back as it came and nothing runs; a
// code with a message writes that line, any other status none.
TEST(BadInput, AStatusOnEntryIsReturnedAsItCame)
{
    // status is what the case carries on entry, set with c.status below. log is the full expected
    // file text including CRLF.
    const struct {
        double status;
        const char* log;  // nullptr: no log file
    } rows[] = {{22, " Species Volume Greater than Actual Reactor Volume\r\n"},
                {16.9, " Negative or Null Reactor Volume\r\n"},
                {50, nullptr},
                {-1, nullptr},
                {kInf, nullptr},
                {kNaN, nullptr}};
    // 16.9 is handed back as 16.9 but writes the same line as status 16 in the first test. So the
    // line is picked from a status that is not a whole number, yet the status itself is not
    // rounded.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        TempFolder dir;
        EngineCase c = FullCase();
        c.status(row.status);
        const double back = c.run();
        // NaN never equals itself, so a NaN status on entry can only be matched with isnan.
        EXPECT_TRUE(std::isnan(row.status) ? std::isnan(back) : back == row.status) << back;
        // 50, -1, infinity and NaN have no message and must leave no log file. 22 and 16.9 must
        // write one.
        EXPECT_EQ(FileExists("MWD.LOG"), row.log != nullptr);
        if (row.log) { EXPECT_EQ(ReadText("MWD.LOG"), row.log); }
        // In every row, including those with no log, nothing runs and no data file is written.
        EXPECT_FALSE(FileExists("DATA1.MWD"));
    }
}

// A case with two faults is refused with the one checked first, within one
// list of checks and from one list to the next; each fault alone is refused
// with its own line.
TEST(BadInput, OfTwoFaultsTheFirstCheckedIsRefused)
{
    using Change = std::function<void(EngineCase&)>;
    // Six monomers are refused with status 5, "Error on Monomer Number", ahead of every other
    // check in the table.
    const Change monomers = [](EngineCase& c) { c.count(1, 6); };
    // Option 9 at 1 on this case is refused with status 2 and the closure line. It is checked
    // after the counts but before the temperature.
    const Change noClosure = [](EngineCase& c) { c.option(9, 1); };
    // 0 K is below the 1 K minimum and gives 26. This comes before the 209 of a time unit of 2.5.
    const Change atZeroKelvin = [](EngineCase& c) { c.conditions(0, 1, 0); };
    const Change halfUnit = [](EngineCase& c) { c.option(3, 2.5); };
    const Change propagationNaN = [](EngineCase& c) { c.rate(Propagation(1), 1, 1, kNaN); };
    // A record interval of 0 is only ever the second fault. Its own refusal is checked just for a
    // non-zero status and a line different from the rate constant's.
    const Change noInterval = [](EngineCase& c) { c.times(0, 1, 0); };
    // 1e9 / 1000 = 1e6 records. These are refused with 202 for the work limit, not for the record
    // count; the last check in this test shows an interval of 1 gets the other 202 line.
    const Change tooLong = [](EngineCase& c) { c.times(0, 1e9, 1000); };
    // 1 kg of monomer of 1000 g/L in a reactor of 1 m2 and 0.5 mm.
    const Change tallCharge = [](EngineCase& c) {
        // By the comment above, 1 kg at 1000 g/L takes 1 L. A reactor of 1 m² by 0.0005 m holds
        // 0.0005 m³ = 0.5 L, so the charge does not fit and is refused with 22.
        c.reactor(9, 2).reactor(3, 1).reactor(4, 0.0005).amount(1, 1).prop(1, 1, 1000).prop(1, 4, 100);
    };
    // A height of 0 gives a null volume and status 16, like the first test's "no height" row.
    const Change noHeight = [](EngineCase& c) { c.reactor(4, 0); };
    // This change is only ever the second fault. The test needs only that it is refused alone with
    // a line different from the fault checked before it.
    const Change gelDivides = [](EngineCase& c) { c.effect(3, 1, 2).effect(3, 2, 0.5); };
    const Change stepStartNaN = [](EngineCase& c) { c.step(1, step::kStart, kNaN); };
    const Change cycleStartNaN = [](EngineCase& c) { Cycles(c).cycle(1, cycle::kStart, kNaN); };
    // Eleven steps is one above the limit of 0 to 10 that the first test shows, and is refused
    // with 212.
    const Change elevenSteps = [](EngineCase& c) { c.step(step::kCountRow, step::kCountColumn, 11); };
    // Cycles() is applied inside the change, so when combined with elevenSteps the programme is on
    // as well.
    const Change elevenCycles = [](EngineCase& c) { Cycles(c).cycle(cycle::kCountRow, cycle::kCountColumn, 11); };
    // log here is only the start of the line. Lines such as the work limit one go on with numbers
    // that are not checked.
    const struct {
        const char* what;
        Change first, second;
        double status;
        std::string log;  // the start of the line
    } rows[] = {
        {"counts before the closure", monomers, noClosure, 5, " Error on Monomer Number"},
        {"closure before the temperature", noClosure, atZeroKelvin, 2, " Error on Closure Technique Code"},
        {"temperature before the option codes", atZeroKelvin, halfUnit, 26, " Negative or Null Temperature on Entry Data"},
        {"steps before the cycles", stepStartNaN, cycleStartNaN, 207,
         " Input Value not a Finite Number: Start of Reactor Step 1"},
        {"step count before the cycle count", elevenSteps, elevenCycles, 212,
         " Input Value out of Range: Number of Reactor Steps 11"},
        {"rate constants before the record interval", propagationNaN, noInterval, 207,
         " Input Value not a Finite Number: Rate Constant 3 (propagation of monomer i on a chain with terminal j), "
         "Index 1, Site 1, Pre-Exponential Factor"},
        {"work before the charge", tooLong, tallCharge, 202,
         " Polymerization Time too Long for the Work Limit of a Run: at least "},
        {"charge before the effect models", tallCharge, gelDivides, 22,
         " Species Volume Greater than Actual Reactor Volume"},
        {"initial volume before the effect models", noHeight, gelDivides, 16, " Negative or Null Reactor Volume"},
    };
    struct Refusal {
        double status;
        std::string log;
    };
    // Applies the changes in the order given to a new FullCase in a new folder. It returns the
    // status and the whole log text, and checks on the way that no data file was written.
    const auto refusal = [](const std::vector<Change>& changes) {
        TempFolder dir;
        EngineCase c = FullCase();
        for (const Change& change : changes) change(c);
        const double status = c.run();
        EXPECT_FALSE(FileExists("DATA1.MWD"));
        return Refusal{status, ReadText("MWD.LOG")};
    };
    // For each pair, the first fault is run alone, then the second alone, then both together.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Refusal first = refusal({row.first});
        EXPECT_EQ(first.status, row.status);
        // rfind with position 0 only matches at the start, so this checks the log begins with the
        // expected text.
        EXPECT_EQ(first.log.rfind(row.log, 0), 0u) << first.log;
        const Refusal second = refusal({row.second});
        // The second fault must be refused on its own. Otherwise, both together giving the first
        // line would prove nothing about the order of checks.
        EXPECT_NE(second.status, 0);
        EXPECT_NE(second.log, first.log);
        // With both faults applied, the status and full log must equal the first fault's alone,
        // not the second's and not a mix.
        const Refusal both = refusal({row.first, row.second});
        EXPECT_EQ(both.status, first.status);
        EXPECT_EQ(both.log, first.log);
    }
    // A record every 1 up to 1e9 makes too many records, and would take
    // more steps than a run may: refused for the records.
    const Refusal both = refusal({[](EngineCase& c) { c.times(0, 1e9, 1); }});
    // Both too-many-records and too-long-for-work end in 202. The line tells them apart, and here
    // the record count is the one reported.
    EXPECT_EQ(both.status, 202);
    // The line is the whole log text with CRLF, so the work limit line must not be written after
    // it.
    EXPECT_EQ(both.log, " Printing Interval too Small for the Polymerization Time\r\n");
}
