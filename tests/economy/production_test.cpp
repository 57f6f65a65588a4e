// The income of each power from its cities, resources, lent resources and
// convoys; the statistics window's figures; the upgrade purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/production.h"
#include "model/effects.h"
#include "tests/economy/economy_fixture.h"

namespace {

using model_test::add_nation;
using model_test::convoy_line;

// A world of 1941: Germany (with a Polish city it took), its ally Hungary,
// Rumania leaning to the Axis outside the war, Italy; Britain with France
// and Poland, Sweden leaning to the Allies; the neutral USA and Russia. The
// rest of the map is Swiss.
class Income : public economy_test::EconomyTest {
protected:
    // The order matters: nations first, then the map drawn in memory, then load, then convoys and
    // turn. Cells and base lines are collected together, so the two files describe the same
    // cities.
    void SetUp() override {
        EconomyTest::SetUp();
        add_nations_of_1940();
        add_nation(SWITZERLAND, NEUTRAL);
        add_nation(RUMANIA, AXIS_FRIENDLY, -60);
        add_nation(SWEDEN, NEUTRAL, 70);
        model_test::test_map m;
        // Fills the whole map with Swiss land, so a power can only count what is placed below.
        for (auto& column : m.cells)
            for (hex_cell& c : column) c = hex_cell{SWITZERLAND, SWITZERLAND, 1, 2, 0};
        std::vector<std::string> base_lines;
        // Places count cities side by side, from x to x + count - 1. Each needs both a cell owned
        // by the nation and a base line, because the value that makes it a city stands in the base
        // line and not in the map.
        auto cities = [&](int nation, int x, int y, int count, int value = 2) {
            for (int i = 0; i < count; ++i) {
                m.at(x + i, y) = hex_cell{static_cast<unsigned char>(nation), static_cast<unsigned char>(nation), 0, 2, 0};
                base_lines.push_back(gamefile::format("%-12s %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i %3i", "City", x + i,
                                                      y, 8, 0, 0, 0, value, 8, 0, 0, 0));
            }
        };
        // A resource is a matter of terrain alone, so no base line goes with it.
        auto resources = [&](int nation, int x, int y, int count) {
            for (int i = 0; i < count; ++i)
                m.at(x + i, y) = hex_cell{static_cast<unsigned char>(nation), static_cast<unsigned char>(nation),
                                          TERRAIN_RESOURCE, 2, 0};
        };
        cities(GERMANY, 10, 10, 2);
        cities(GERMANY, 12, 10, 1);
        // Only the owner changes; the other nation field stays GERMANY. With this city Germany
        // reaches 4: two of its own, this one and Hungary's.
        m.at(12, 10).owner = POLAND;  // held by Germany: it counts for Germany
        cities(GERMANY, 13, 14, 1, 0);  // a base of no value is no city
        resources(GERMANY, 10, 12, 2);
        cities(HUNGARY, 14, 10, 1);
        resources(HUNGARY, 14, 12, 1);
        // A country that leans to a side without being in the war lends its resources but not its
        // cities: Rumania adds 1 lent resource to Germany and leaves its city count at 4. Sweden
        // does the same for Britain with 2.
        cities(RUMANIA, 16, 10, 1);
        resources(RUMANIA, 16, 12, 1);
        cities(ITALY, 18, 10, 3);
        resources(ITALY, 18, 12, 2);
        // Britain also draws on France and Poland: 4 + 2 + 1 = 7 cities and 1 + 2 = 3 resources.
        cities(BRITAIN, 10, 20, 4);
        resources(BRITAIN, 10, 22, 1);
        cities(FRANCE, 15, 20, 2);
        resources(FRANCE, 15, 22, 2);
        cities(POLAND, 18, 20, 1);
        resources(SWEDEN, 20, 22, 2);
        cities(USA, 30, 10, 3);
        resources(USA, 30, 12, 1);
        cities(RUSSIA, 30, 20, 6);
        resources(RUSSIA, 30, 22, 7);
        // The texts are made from m and base_lines at this moment, so anything placed after this
        // call would not reach the grid.
        load(m, base_lines);
        // The second number of a line is what the income counts: 2 for Germany and 6 for Britain,
        // not 3 and 8. The 1 after USA marks the convoy as war-only, and the None lines carry
        // nothing.
        std::vector<std::string> convoys = {
            convoy_line({}, 3, 2, GERMANY, 0, "Baltic"),   convoy_line({}, 8, 6, BRITAIN, 0, "Atlantic"),
            convoy_line({}, 5, 5, USA, 1, "Lend Lease"),    convoy_line({}, 0, 0, SWITZERLAND, 0, "None1"),
            convoy_line({}, 0, 0, SWITZERLAND, 0, "None2"), convoy_line({}, 0, 0, SWITZERLAND, 0, "None3")};
        ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(convoys))));
        // The five numbers are the multipliers in tenths, in the order Russia, Germany, Britain,
        // USA, Italy: 1.0, 1.5, 1.2, 2.0 and 1.5.
        read_turn(2, {10, 15, 12, 20, 15});
        messages().clear_lines();
    }
    // ASSERT_TRUE can only stand in a function that returns void, and a failure leaves this
    // helper, not its caller.
    void load(const model_test::test_map& m, const std::vector<std::string>& base_lines) {
        ASSERT_TRUE(hex_grid.read_map(file(m.text())));
        ASSERT_TRUE(bases.read(file(model_test::bases_text(base_lines))));
    }
};

// One row of the table: a power, Russia's state, the counts expected, and the two results. base is
// 2 x (resources + lent) + cities + convoys, and income is what remains after the multiplier and
// Russia's divisor. Inactive convoys are in neither.
struct income_case {
    const char* name;
    int power;
    int russia;  // 0 neutral, 1 preparing, 2 at war (ALLIED)
    int cities, resources, lent, convoys, inactive;
    int base, income;
};

// GoogleTest finds this overload through the argument's type and prints the row's name instead of
// its raw bytes.
void PrintTo(const income_case& c, std::ostream* os) { *os << c.name; }

class IncomeTable : public Income, public ::testing::WithParamInterface<income_case> {};

TEST_P(IncomeTable, FromCitiesResourcesLentResourcesConvoysAndTheMultiplier) {
    const income_case& c = GetParam();
    // Russia's state must be set before any figure is read. With 0 neither line applies and Russia
    // stays neutral, as the fixture made it.
    if (c.russia == 1) politics.set_russia_preparing(true);
    if (c.russia == 2) nation_record(RUSSIA).alliance = ALLIED;
    const production_figures f = production_figures_of(c.power);
    EXPECT_EQ(f.cities, c.cities);
    EXPECT_EQ(f.resources, c.resources);
    EXPECT_EQ(f.lent_resources, c.lent);
    EXPECT_EQ(f.convoys, c.convoys);
    EXPECT_EQ(f.inactive_convoys, c.inactive);
    EXPECT_EQ(base_production(c.power), c.base);
    EXPECT_EQ(modified_production(c.power), c.income);
}

// Germany: 2 x (3 + 1) + 4 + 2 = 14, x 1.5 = 21. Britain: 2 x (3 + 2) + 7 + 6
// = 23, x 1.2 = 27 (the remainder dropped). The USA's war-only convoy stays
// idle while it is neutral. Italy: 7 x 1.5 = 10. Russia: 20, divided by 4
// while it is neither at war nor preparing.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachPower, IncomeTable,
    ::testing::Values(income_case{"Germany", GERMANY, 0, 4, 3, 1, 2, 0, 14, 21},
                      income_case{"Britain", BRITAIN, 0, 7, 3, 2, 6, 0, 23, 27},
                      income_case{"BritainWithRussiaAtWar", BRITAIN, 2, 7, 3, 2, 6, 0, 23, 27},
                      income_case{"USA", USA, 0, 3, 1, 0, 0, 5, 5, 10},
                      income_case{"Italy", ITALY, 0, 3, 2, 0, 0, 0, 7, 10},
                      income_case{"RussiaAtPeace", RUSSIA, 0, 6, 7, 0, 0, 0, 20, 5},
                      income_case{"RussiaPreparing", RUSSIA, 1, 6, 7, 0, 0, 0, 20, 20},
                      income_case{"RussiaAtWar", RUSSIA, 2, 6, 7, 0, 0, 0, 20, 20}),
    [](const ::testing::TestParamInfo<income_case>& info) { return std::string(info.param.name); });
// clang-format on

// Russia's peace divisor divides the multiplied base: 22 x 2.0 / 4 = 11
// (22 / 4 x 2.0 would give 10).
TEST_F(Income, RussiasPeaceDivisorDividesTheMultipliedBase) {
    // Russia's multiplier goes from 1.0 to 2.0; the others stay as they were.
    read_turn(2, {20, 15, 12, 20, 15});
    // Murmansk adds 2 to Russia's base of 20. At 20 both orders of calculation would give 10, so
    // only a base that 4 does not divide can tell them apart.
    std::vector<std::string> convoys = {
        convoy_line({}, 3, 2, GERMANY, 0, "Baltic"),   convoy_line({}, 8, 6, BRITAIN, 0, "Atlantic"),
        convoy_line({}, 5, 5, USA, 1, "Lend Lease"),    convoy_line({}, 2, 2, RUSSIA, 0, "Murmansk"),
        convoy_line({}, 0, 0, SWITZERLAND, 0, "None2"), convoy_line({}, 0, 0, SWITZERLAND, 0, "None3")};
    ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(convoys))));
    EXPECT_EQ(base_production(RUSSIA), 22);
    EXPECT_EQ(modified_production(RUSSIA), 11);
}

TEST_F(Income, ANegativeMultiplierGivesNoIncomeAndTakesNothing) {
    read_turn(2, {10, 15, 12, 20, -5});
    // Italy's base of 7 at -0.5 is -3.5, cut toward zero to -3. Added to the purse as it stands,
    // it brings 4 down to 1.
    EXPECT_EQ(modified_production(ITALY), -3);
    set_purse(ITALY, 4);
    nations.add_purse(ITALY, modified_production(ITALY));
    EXPECT_EQ(nations.purse(ITALY), 1);
}

TEST_F(Income, TheStatisticsOfGermanyAndItaly) {
    nation_record(GERMANY).adjective = "German";
    set_purse(GERMANY, 12);
    nation_record(GERMANY).upgrade_level = 1;
    nation_record(GERMANY).upgrade_cost = 25;
    // The 2 and the 1 recorded for owner 1 add up to the maximum level of 3 in the last line of
    // the statistics.
    add_researched(7, 1, 2);
    add_researched(8, 1, 1);
    add_researched(8, 2, 4);  // the Allies' tanks raise no German limit
    const power_status g = status_of_power(GERMANY);
    EXPECT_TRUE(g.known);
    EXPECT_EQ(g.caption, "German Production - Stats");
    EXPECT_EQ(g.lines, (std::vector<std::string>{" 4 Cities", " 3 Resources (x2)", " 1 Lent Resources (x2)",
                                                  " 2 Convoys", "12 Spared PP", "", "1.50 current industrial base",
                                                  "21 current modified production", "", " 1 current SP upgrade",
                                                  " 3 current max SP upgrade level"}));
    EXPECT_EQ(g.break_text, "");
    EXPECT_EQ(g.cost_text, "Cost (25)");

    const power_status i = status_of_power(ITALY);
    // The lent line is left out when there is nothing lent, so Italy has 10 lines where Germany
    // has 11.
    EXPECT_EQ(std::count(i.lines.begin(), i.lines.end(), " 0 Lent Resources (x2)"), 0);
    ASSERT_EQ(i.lines.size(), 10u);
    EXPECT_EQ(i.lines[0], " 3 Cities");

    EXPECT_FALSE(status_of_power(SPAIN).known);
}

TEST_F(Income, RussiasIndustrialBaseAndBreakLine) {
    // Russia has no lent line either, so its industrial base stands at index 5, one earlier than
    // Germany's. The value is 1.0 / 4.
    EXPECT_EQ(status_of_power(RUSSIA).lines.at(5), "0.25 current industrial base");
    EXPECT_EQ(status_of_power(RUSSIA).break_text, "");
    politics.set_russia_preparing(true);
    politics.set_russian_entry(2, 3);
    EXPECT_EQ(status_of_power(RUSSIA).lines.at(5), "1.00 current industrial base");
    EXPECT_EQ(status_of_power(RUSSIA).break_text, "War entry on May/Jun 1942");
    // The break value shows once Russia is at war and no longer preparing; while it was neutral
    // the text was empty.
    politics.set_russia_preparing(false);
    nation_record(RUSSIA).alliance = ALLIED;
    politics.add_collapse_points(7);
    EXPECT_EQ(status_of_power(RUSSIA).break_text, "Russian Break Value is at 7");
    // Preparing wins over the break value.
    politics.set_russia_preparing(true);
    EXPECT_EQ(status_of_power(RUSSIA).break_text, "War entry on May/Jun 1942");
}

// --- the upgrade -----------------------------------------------------------------

struct upgrade_case {
    const char* name;
    int power;
    // 0 is the Axis turn, 1 the turn of the Allies and Russia.
    int side_to_move;
    // The level must be below the researched one, while a purse equal to the cost is enough: 30
    // against 30 passes, 29 does not.
    int level, researched, purse, cost;
    bool computer;  // the power's side is played by the computer
    bool enabled;
};

void PrintTo(const upgrade_case& c, std::ostream* os) { *os << c.name; }

class UpgradeButton : public economy_test::EconomyTest, public ::testing::WithParamInterface<upgrade_case> {};

TEST_P(UpgradeButton, IsEnabledByTheRulesOfTheUpgrade) {
    const upgrade_case& c = GetParam();
    add_nations_of_1940();
    // Puts Russia in the war, so that the date rule tested further down does not decide its rows.
    nation_record(RUSSIA).alliance = ALLIED;
    read_turn(2, {10, 10, 10, 10, 10});
    game_data.set_side(c.side_to_move);
    nation& n = nation_record(c.power);
    n.upgrade_level = c.level;
    n.purse = c.purse;
    n.upgrade_cost = c.cost;
    // Research is recorded under the power's tech owner, which need not be the power itself.
    add_researched(7, nations.tech_owner(c.power), c.researched);
    // Russia has a computer switch of its own. Although it is ALLIED here, it must be kept out of
    // the Allied switch, so that a Russian row turns on only the option it tests.
    options.set_axis_computer(c.computer && c.power != RUSSIA && nations.alliance(c.power) == AXIS);
    options.set_allied_computer(c.computer && c.power != RUSSIA && nations.alliance(c.power) == ALLIED);
    options.set_russia_computer(c.computer && c.power == RUSSIA);
    EXPECT_EQ(may_buy_upgrade(c.power), c.enabled);
    // The window's button must agree with the rule itself.
    EXPECT_EQ(status_of_power(c.power).upgrade_enabled, c.enabled);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, UpgradeButton,
    ::testing::Values(upgrade_case{"BelowTheLimitAndPaid", GERMANY, 0, 1, 2, 30, 30, false, true},
                      upgrade_case{"AtTheLimit", GERMANY, 0, 2, 2, 30, 30, false, false},
                      upgrade_case{"PurseShort", GERMANY, 0, 1, 2, 29, 30, false, false},
                      upgrade_case{"NotItsSideToMove", GERMANY, 1, 1, 2, 30, 30, false, false},
                      upgrade_case{"ComputerPlayed", GERMANY, 0, 1, 2, 30, 30, true, false},
                      upgrade_case{"BritainOnItsSide", BRITAIN, 1, 0, 1, 30, 30, false, true},
                      upgrade_case{"RussiaAtWar", RUSSIA, 1, 0, 1, 30, 30, false, true},
                      upgrade_case{"RussiaComputerPlayed", RUSSIA, 1, 0, 1, 30, 30, true, false}),
    [](const ::testing::TestParamInfo<upgrade_case>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Income, RussiaOutsideTheWarUpgradesOnlyFrom1943) {
    // Level, purse and side all allow the purchase here, so the date alone decides between the two
    // answers.
    nation_record(RUSSIA).alliance = ALLIED_FRIENDLY;
    nation_record(RUSSIA).purse = 50;
    nation_record(RUSSIA).upgrade_cost = 10;
    add_researched(7, 0, 1);
    game_data.set_side(1);
    EXPECT_FALSE(may_buy_upgrade(RUSSIA));
    read_turn(4, {10, 10, 10, 10, 10});
    // The side is set again after the new turn is read, so that the check surely runs on the
    // Allied turn.
    game_data.set_side(1);
    EXPECT_TRUE(may_buy_upgrade(RUSSIA));
}

// The upgrade bought reaches the power's units: Germany's upgrade (effect
// 20) here gives the Axis ground units 5 points of efficiency.
TEST_F(Income, ABoughtUpgradeReachesThePowersUnits) {
    // Emptied before, so that no other effect changes the efficiency, and after, so that this one
    // does not outlive the test.
    clear_effects();
    effect* e = new effect;
    e->parse("20 1 0 30 5 0 13 2 0 0");
    effects.push(e);
    unit& corps = add_unit(1, CORPS, GERMANY, ON_MAP);
    corps.set_efficiency(80);
    nation_record(GERMANY).upgrade_cost = 10;
    set_purse(GERMANY, 40);
    buy_upgrade(GERMANY);
    EXPECT_EQ(corps.efficiency(), 85);
    clear_effects();
}

TEST_F(Income, BuyingAnUpgradeRaisesTheLevelAndPaysTheCost) {
    nation_record(GERMANY).upgrade_level = 1;
    nation_record(GERMANY).upgrade_cost = 25;
    set_purse(GERMANY, 40);
    // The purchase goes through although this test records no research: the limits are kept by
    // may_buy_upgrade, which a caller has to ask first. Here 40 - 25 leaves 15.
    buy_upgrade(GERMANY);
    EXPECT_EQ(nations.upgrade_level(GERMANY), 2);
    EXPECT_EQ(nations.purse(GERMANY), 15);
    buy_upgrade(GERMANY);
    EXPECT_EQ(nations.purse(GERMANY), 0);  // a purse never goes below 0
}

}  // namespace
