// The computer's purchases at the start of a turn: the chance of each
// purchase and its limit, the research cap, the units bought, and the
// research sides allocated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "ai/ai_purchases.h"
#include "economy/bomber.h"
#include "economy/research.h"
#include "tests/ai/computer_fixture.h"

namespace {

using ai_test::strings;

// The tests set year, purses, production and units by hand, call one step of the computer's turn
// or one of the functions behind its chances, and read the outcome from unit statuses, purses,
// shown windows and the AI log. The research and bomber records are globals, so they are made
// fresh before a test and again after it, and nothing bought here reaches the next one. Purses
// start at 0, so a power can pay for something only after a test has filled its purse.
class ComputerPurchases : public ai_test::ComputerTest {
protected:
    void SetUp() override {
        ComputerTest::SetUp();
        research = research_state();
        bombers = bomber_state();
        for (int power = 0; power < general_data::powers; ++power) set_purse(power, 0);
    }
    void TearDown() override {
        research = research_state();
        bombers = bomber_state();
        ComputerTest::TearDown();
    }
    // The year counts from 1939: 0 is 1939 and 5 is 1944. The side is the one to move, which
    // matters only where a test buys for the other side.
    void year(int y, int side = AXIS) { calendar(1, y, 1, side); }
    // Units of the power waiting to be bought.
    void buildable(int power, int count) {
        // The cost of 999 is above the purses used with this helper, so these units only raise the
        // count of units waiting to be bought and are never affordable themselves.
        for (int i = 0; i < count; ++i) add_unit(next_id++, CORPS, power, BUILDABLE, 999);
    }
    // Tests hold the returned reference while adding more units, so the unit list must not move
    // its elements when it grows. The nation and status come before the cost, and ids run on from
    // 100 through next_id.
    unit& add(int type, int nation, int status, int cost) { return add_unit(next_id++, type, nation, status, cost); }
    // Lines of every window with this caption are joined in the order shown, so a test sees which
    // lines appeared and in what order, but not how they were split over windows.
    static strings lines_shown_under(const std::string& caption) {
        strings out;
        for (const auto& s : headless_message_window().shown)
            if (s.caption == caption) out.insert(out.end(), s.lines.begin(), s.lines.end());
        return out;
    }
    // Both fleets: points, target type and owner, and a price of 50.
    void fleets(int axis_points, int axis_type, int axis_owner, int allied_points = 0, int allied_type = 0,
                int allied_owner = GERMANY) {
        // The fleets go in through the record's own reader: the Axis row first, then the Allied
        // row, each with points, target type and owner two characters wide and the price three
        // wide. The widths must match what read_bomber expects. A failed ASSERT_TRUE leaves only
        // this helper, and the calling test runs on.
        ASSERT_TRUE(bombers.read_bomber(file(gamefile::format("BOMBER\r\n%2i%2i%2i%3i \r\n%2i%2i%2i%3i \r\n\r\n",
                                                              axis_points, axis_type, axis_owner, 50, allied_points,
                                                              allied_type, allied_owner, 50))));
    }
    int next_id = 100;
};

// --- the chances ---------------------------------------------------------------------

struct engineer_case {
    int power;
    int year;
    bool russia_conquered;
    // The chance to buy is ten times this value: Germany's 11 with Russia conquered gives the 110
    // used further down.
    int value;
};

// Russia's value is 6 plus the year through 1944 (6 + 5 = 11) and starts low again in 1945 at 2.
// Germany in 1941 has 6 + 2 = 8, and a conquered Russia adds 3. Britain, the USA and Italy have 4
// plus the year, so the USA in 1946 reaches 11, while France gets 0.
TEST_F(ComputerPurchases, EngineerValueByPowerAndYear) {
    const engineer_case cases[] = {
        {RUSSIA, 0, false, 6},  {RUSSIA, 5, false, 11}, {RUSSIA, 6, false, 2},  {RUSSIA, 7, false, 3},
        {GERMANY, 2, false, 8}, {GERMANY, 2, true, 11}, {BRITAIN, 1, false, 5}, {USA, 7, false, 11},
        {ITALY, 0, false, 4},   {FRANCE, 3, false, 0},
    };
    for (const engineer_case& c : cases) {
        year(c.year);
        set_nation(RUSSIA, c.russia_conquered ? CONQUERED : ALLIED);
        EXPECT_EQ(engineer_value(c.power), c.value) << c.power << " in year " << c.year;
    }
}

struct percent_case {
    const char* what;
    int power;
    int year;
    // Production base of the tested power; the other four are set to 0. The rows place it at,
    // below or at twice the power's threshold, which is 36 for Germany and 26 for Britain.
    int base;
    int purse;
    int buildable;
    int upgrade;
    int research;
};

// Both chances build on 40 plus twice the year. Twice the threshold adds 30 and a purse above 200
// adds 40. Research also gains 30 above 100 PP and 30 with two or fewer units to build; upgrades
// gain 40 while few units wait. Britain in 1942 with 250 PP and six units waiting: upgrades 46 +
// 30 + 40 = 116, research 46 + 30 + 30 + 40 = 146.
TEST_F(ComputerPurchases, UpgradeAndResearchPercents) {
    const percent_case cases[] = {
        {"at the threshold", GERMANY, 1, 36, 150, 3, 82, 72},
        {"a poor power", GERMANY, 1, 36, 25, 3, 82, 0},
        {"a purse of 30 still researches", GERMANY, 1, 36, 30, 3, 82, 42},
        {"a purse of 100 adds nothing", GERMANY, 1, 36, 100, 3, 82, 42},
        {"a purse of 200 adds 30", GERMANY, 1, 36, 200, 3, 82, 72},
        {"a purse of 201 adds 30 and 40", GERMANY, 1, 36, 201, 3, 122, 112},
        {"a poor power with little to build still researches", GERMANY, 1, 36, 25, 2, 82, 30},
        {"ten below the threshold", GERMANY, 1, 26, 150, 6, 42, 30},
        {"eleven below the threshold", GERMANY, 1, 25, 150, 6, 0, 30},
        {"twice the threshold and rich", BRITAIN, 3, 52, 250, 6, 116, 146},
        {"nothing left to build", ITALY, 0, 10, 0, 0, 80, 30},
    };
    for (const percent_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units left from the row before would count as still to be built and shift both chances.
        units.clear();
        year(c.year);
        std::array<int, 5> base{};
        base[std::size_t(c.power)] = c.base;
        production(base);
        set_purse(c.power, c.purse);
        buildable(c.power, c.buildable);
        EXPECT_EQ(upgrade_percent(c.power), c.upgrade);
        EXPECT_EQ(research_percent(c.power), c.research);
    }
}

// The test passes when the d100 plus one is at most the chance: Britain's
// engineer chance of 40 in 1939 passes on a 39 and fails on a 40.
TEST_F(ComputerPurchases, EngineerBoughtOnTheChance) {
    for (auto [roll, bought] : {std::pair{39, true}, {40, false}}) {
        units.clear();
        year(0, ALLIED);
        set_purse(BRITAIN, 50);
        unit& engineer = add(ENGINEER, BRITAIN, BUILDABLE, 10);
        // Seeded last, just before the call, because only the next d100 is fixed and it has to be
        // the one rolled for Britain's engineer.
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, roll));
        computer_player.buy_engineers(ALLIED);
        EXPECT_EQ(engineer.status(), bought ? IN_PRODUCTION : BUILDABLE) << roll;
    }
}

TEST_F(ComputerPurchases, OneEngineerPerPowerAndTurnAndOnlyWhenThePursePays) {
    year(2);
    set_nation(RUSSIA, CONQUERED);  // Germany's chance is then 110
    // One engineer is new and one dissolved, since both kinds can be bought. A chance of 110
    // passes on any roll, so no seed is needed.
    unit& first = add(ENGINEER, GERMANY, BUILDABLE, 10);
    unit& second = add(ENGINEER, GERMANY, DISSOLVED, 10);
    set_purse(GERMANY, 9);
    computer_player.buy_engineers(AXIS);
    // With 9 PP against a cost of 10 both engineers keep their status, so the two counts still add
    // up to 2.
    EXPECT_EQ(units.count_nation_status(GERMANY, BUILDABLE) + units.count_nation_status(GERMANY, DISSOLVED), 2);
    set_purse(GERMANY, 100);
    computer_player.buy_engineers(AXIS);
    // The 100 PP would pay for both, yet one call buys a single engineer. Which of the two it
    // takes is left open.
    EXPECT_EQ(int(first.is_bought()) + int(second.is_bought()), 1);
}

// --- harbours and army groups ------------------------------------------------------------

struct harbor_case {
    const char* what;
    int power;
    int purse;
    int units_in_britain;
    int france;
    int russia;
    int year;
    bool may;
};

// Each refused row for Britain or Germany changes one value of that power's accepted row, so a
// failure points to a single condition. At a cost of 20 Britain needs 40 PP and Germany 60, tested
// at the limit and one below. The other conditions bind only these two powers: Italy passes in
// 1939 with an empty purse.
TEST_F(ComputerPurchases, HarborConditions) {
    const int cost = 20;
    const harbor_case cases[] = {
        {"Britain", BRITAIN, 40, 5, CONQUERED, ALLIED, 2, true},
        {"Britain short of money", BRITAIN, 39, 5, CONQUERED, ALLIED, 2, false},
        {"Britain with four units at home", BRITAIN, 40, 4, CONQUERED, ALLIED, 2, false},
        {"Britain with France fighting", BRITAIN, 40, 5, ALLIED, ALLIED, 2, false},
        {"Britain in 1940", BRITAIN, 40, 5, CONQUERED, ALLIED, 1, false},
        {"Germany", GERMANY, 60, 0, ALLIED, CONQUERED, 2, true},
        {"Germany short of money", GERMANY, 59, 0, ALLIED, CONQUERED, 2, false},
        {"Germany with Russia fighting", GERMANY, 60, 0, ALLIED, ALLIED, 2, false},
        {"Germany in 1940", GERMANY, 60, 0, ALLIED, CONQUERED, 1, false},
        {"any other power", ITALY, 0, 0, ALLIED, ALLIED, 0, true},
    };
    for (const harbor_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        year(c.year);
        set_purse(c.power, c.purse);
        set_nation(FRANCE, c.france);
        set_nation(RUSSIA, c.russia);
        for (int i = 0; i < c.units_in_britain; ++i) unit_at(next_id++, CORPS, BRITAIN, 5, 5);
        EXPECT_EQ(ai_player::may_buy_harbor(c.power, cost), c.may);
    }
}

TEST_F(ComputerPurchases, GermanyBuysItsCheapestHarborOnTheAxisCallOnly) {
    year(2);
    set_nation(RUSSIA, CONQUERED);
    set_purse(GERMANY, 200);
    // The dear harbour is added first, so taking the first one found would fail the test. After
    // the cheap one 170 PP remain, more than the other costs, which shows that a call buys one
    // harbour.
    unit& dear = add(HARBOR, GERMANY, BUILDABLE, 40);
    unit& cheap = add(HARBOR, GERMANY, BUILDABLE, 30);
    computer_player.buy_harbor(ALLIED);
    EXPECT_FALSE(cheap.is_bought());
    computer_player.buy_harbor(AXIS);
    EXPECT_TRUE(cheap.is_bought());
    EXPECT_FALSE(dear.is_bought());
}

// The Allies' harbour is Britain's: an American one is left alone even with
// the money to pay for it.
TEST_F(ComputerPurchases, BritainBuysTheHarborOnTheAlliedCall) {
    year(2);
    set_nation(FRANCE, CONQUERED);
    set_purse(BRITAIN, 40);
    set_purse(USA, 200);
    // Britain stands exactly at its limits here: five units at home and 40 PP for a harbour
    // costing 20.
    for (int i = 0; i < 5; ++i) unit_at(next_id++, CORPS, BRITAIN, 5, 5);
    unit& british = add(HARBOR, BRITAIN, BUILDABLE, 20);
    unit& american = add(HARBOR, USA, BUILDABLE, 20);
    computer_player.buy_harbor(ALLIED);
    EXPECT_TRUE(british.is_bought());
    EXPECT_FALSE(american.is_bought());
}

struct army_group_case {
    const char* what;
    int year;
    std::vector<int> held;  // the statuses of the army groups the power has
    bool buys;
};

// The number held must be below both the year and four. In 1944 three held is under both, so a
// fourth is bought. In 1946 four held stops it although the year would allow seven. That last row
// also proves that its four statuses all count: leaving one out would make it three held, and a
// group would be bought.
TEST_F(ComputerPurchases, ArmyGroupsFewerThanTheYearAndNeverAFifth) {
    const army_group_case cases[] = {
        {"none in 1939", 0, {}, false},
        {"the first in 1940", 1, {}, true},
        {"none more in 1940", 1, {ON_MAP}, false},
        // One bought last turn and not yet placed counts as well.
        {"a new one counts", 1, {NEW}, false},
        {"a fourth in 1944", 5, {ON_MAP, IN_RESERVE, IN_PRODUCTION}, true},
        {"never a fifth", 7, {ON_MAP, NEW, SEA_TRANS, IN_PROD_DIS}, false},
    };
    for (const army_group_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        year(c.year);
        set_purse(GERMANY, 500);
        for (int status : c.held) add(ARMY_GROUP, GERMANY, status, 50);
        // The group on offer is of the limited type while those held are ordinary ones, so both
        // types share the same limit. The purse of 500 keeps money from deciding any row.
        unit& group = add(LIMITED_AG, GERMANY, BUILDABLE, 50);
        computer_player.buy_army_groups(AXIS);
        EXPECT_EQ(group.is_bought(), c.buys);
    }
}

TEST_F(ComputerPurchases, NoArmyGroupThePurseCannotPay) {
    // In 1942 with no group held the count allows a purchase, so the purse, 1 PP short of the
    // cost, is the only thing that can stop it.
    year(3);
    set_purse(GERMANY, 49);
    unit& group = add(ARMY_GROUP, GERMANY, BUILDABLE, 50);
    computer_player.buy_army_groups(AXIS);
    EXPECT_FALSE(group.is_bought());
}

// --- upgrades ---------------------------------------------------------------------------------

// Both sides buy at the start of a turn, so the side that is not to move
// upgrades as well.
TEST_F(ComputerPurchases, UpgradeOfASideNotToMove) {
    year(1, ALLIED);
    // The array is indexed by power: Russia, Germany, Britain, USA, Italy. The 112 is 42 for 1940,
    // 30 for twice the threshold of 36 and 40 for having nothing waiting to be built, so the
    // upgrade does not depend on the die.
    production({0, 72, 0, 0, 0});  // Germany's chance is 112
    add_researched(7, GERMANY, 1);
    nation_record(GERMANY).upgrade_cost = 20;
    nation_record(ITALY).upgrade_cost = 20;  // Italy cannot pay
    set_purse(GERMANY, 50);
    computer_player.upgrade_units(AXIS);
    EXPECT_EQ(nations.upgrade_level(GERMANY), 1);
    EXPECT_EQ(nations.purse(GERMANY), 30);
    EXPECT_EQ(lines_shown_under("Upgrading AXIS units."), strings{"German units upgraded."});
    // The research allows one level only.
    headless_message_window().shown.clear();
    computer_player.upgrade_units(AXIS);
    EXPECT_EQ(nations.upgrade_level(GERMANY), 1);
    EXPECT_TRUE(headless_message_window().shown.empty());
}

TEST_F(ComputerPurchases, RussiaUpgradesOnlyAtWarOrFrom1943) {
    production({99, 0, 0, 0, 0});
    add_researched(7, RUSSIA, 2);
    nation_record(RUSSIA).upgrade_cost = 10;
    set_nation(RUSSIA, ALLIED_FRIENDLY);
    // The rows share one upgrade level and must run in this order: 1942 leaves it at 0 and 1943
    // raises it to 1. Research allows two levels and 300 PP is plenty at a cost of 10, so the 1
    // also shows that a call upgrades by one level.
    for (auto [y, level] : {std::pair{3, 0}, {4, 1}}) {
        year(y, ALLIED);
        set_purse(RUSSIA, 300);
        computer_player.upgrade_units(ALLIED);
        EXPECT_EQ(nations.upgrade_level(RUSSIA), level) << y;
    }
}

// --- bombers ---------------------------------------------------------------------------------------

struct bomber_case {
    const char* what;
    int power;
    int side;
    int base;
    int purse;
    int buildable;
    int fleet_points;
    int percent;
    // Rows that leave the year out are played in 1940.
    int year = 1;
};

// The sum runs like the research chance, but the purse must hold 40 PP for the basic part. The
// rich row is 42 + 30 for twice the threshold + 30 above 100 PP + 40 above 200 PP + 30 for little
// to build = 172. A side without bombers is then lifted, the Axis to 75 and the Allies to 50. For
// the Axis this happens only below 50, so 72 stays 72.
TEST_F(ComputerPurchases, BomberPercents) {
    const bomber_case cases[] = {
        {"at the threshold", GERMANY, AXIS, 36, 150, 3, 1, 72},
        {"below 40 PP", GERMANY, AXIS, 36, 30, 3, 1, 0},
        {"40 PP", GERMANY, AXIS, 36, 40, 3, 1, 42},
        {"an Axis without bombers", GERMANY, AXIS, 36, 30, 3, 0, 75},
        {"Allies without bombers", BRITAIN, ALLIED, 26, 30, 3, 0, 50},
        {"a keen side keeps a higher chance", GERMANY, AXIS, 36, 150, 3, 0, 72},
        {"rich, twice the threshold, little to build", GERMANY, AXIS, 72, 250, 2, 1, 172},
        // 40 + 2 x 5: a chance of 50 is not below 50 and stays.
        {"an Axis without bombers keeps a chance of 50", GERMANY, AXIS, 36, 50, 3, 0, 50, 5},
        {"an Axis without bombers lifts a chance of 48", GERMANY, AXIS, 36, 50, 3, 0, 75, 4},
    };
    for (const bomber_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        year(c.year);
        // The side not under test gets one point, so the lift for having no bombers can come only
        // from the tested side's own fleet.
        fleets(c.side == AXIS ? c.fleet_points : 1, BOMB_FACTORIES, BRITAIN, c.side == ALLIED ? c.fleet_points : 1);
        std::array<int, 5> base{};
        base[std::size_t(c.power)] = c.base;
        production(base);
        set_purse(c.power, c.purse);
        buildable(c.power, c.buildable);
        EXPECT_EQ(bomber_percent(c.power, c.side), c.percent);
    }
}

// A side buys three bomber points in a turn; a power after the third adds one.
TEST_F(ComputerPurchases, BombersThreePerSideThenOneMorePerPower) {
    year(1);
    fleets(0, BOMB_FACTORIES, BRITAIN);
    production({0, 72, 0, 0, 20});  // both chances are above 100
    set_purse(GERMANY, 1000);
    set_purse(ITALY, 1000);
    computer_player.buy_bombers(AXIS);
    // Germany takes the side's three points at 50 PP each, 1000 - 150 = 850, and Italy still gets
    // its one. The four log entries below match the four purchases: Germany is not rolled for
    // again once the third is bought.
    EXPECT_EQ(bombers.bomber_points(AXIS), 4);
    EXPECT_EQ(lines_shown_under("Buying AI Bombers."),
              (strings{"N1 bought 1 bomber.", "N1 bought 1 bomber.", "N1 bought 1 bomber.", "N4 bought 1 bomber."}));
    EXPECT_EQ(nations.purse(GERMANY), 850);
    EXPECT_EQ(logged("BOMB: Buying Bomber. Chance:"), 4);
}

// With 95 PP and a price of 50 one point is bought: the 45 left do not buy
// a second one.
TEST_F(ComputerPurchases, NoBomberPointForLessThanItsPrice) {
    year(1);
    fleets(1, BOMB_FACTORIES, BRITAIN);
    // At 45 PP the chance is 42 + 30 for twice the threshold + 30 for little to build = 102, so
    // the die cannot be what stops the second point. The single log entry shows that the price is
    // checked before the roll.
    production({0, 72, 0, 0, 0});  // the chance stays above 100 at 45 PP
    set_purse(GERMANY, 95);
    computer_player.buy_bombers(AXIS);
    EXPECT_EQ(bombers.bomber_points(AXIS), 2);
    EXPECT_EQ(nations.purse(GERMANY), 45);
    EXPECT_EQ(logged("BOMB:"), 1);
}

struct target_case {
    int side;
    int year;
    int britain;
    int russia;
    // Owner of the target bombed before the call. It decides the result only for the Axis in the
    // first two years, when both enemies are at war.
    int current_owner;
    int type;
    int owner;
};

// The Allies always bomb Germany: harbours through 1941, factories in 1942 and 1943, oil from
// 1944. The Axis leaves harbours for factories in 1941. With both enemies at war it picks Britain
// in 1943 and Russia in 1944, and if the preferred one is out of the war it turns to the other.
TEST_F(ComputerPurchases, BomberTargetByYear) {
    const target_case cases[] = {
        {ALLIED, 0, ALLIED, ALLIED, GERMANY, BOMB_HARBORS, GERMANY},
        {ALLIED, 2, ALLIED, ALLIED, GERMANY, BOMB_HARBORS, GERMANY},
        {ALLIED, 3, ALLIED, ALLIED, GERMANY, BOMB_FACTORIES, GERMANY},
        {ALLIED, 4, ALLIED, ALLIED, GERMANY, BOMB_FACTORIES, GERMANY},
        {ALLIED, 5, ALLIED, ALLIED, GERMANY, BOMB_OIL, GERMANY},
        {ALLIED, 7, ALLIED, ALLIED, GERMANY, BOMB_OIL, GERMANY},
        // 1939 and 1940: the harbours of the enemy at war, or of the one
        // bombed already, else of Britain.
        {AXIS, 0, ALLIED, ALLIED_FRIENDLY, RUSSIA, BOMB_HARBORS, BRITAIN},
        {AXIS, 0, ALLIED_FRIENDLY, ALLIED, BRITAIN, BOMB_HARBORS, RUSSIA},
        {AXIS, 1, ALLIED, ALLIED, RUSSIA, BOMB_HARBORS, RUSSIA},
        {AXIS, 1, ALLIED, ALLIED, FRANCE, BOMB_HARBORS, BRITAIN},
        {AXIS, 2, ALLIED, ALLIED_FRIENDLY, BRITAIN, BOMB_FACTORIES, BRITAIN},
        {AXIS, 4, ALLIED, ALLIED, RUSSIA, BOMB_FACTORIES, BRITAIN},
        {AXIS, 4, CONQUERED, ALLIED, BRITAIN, BOMB_FACTORIES, RUSSIA},
        {AXIS, 5, ALLIED, ALLIED, BRITAIN, BOMB_FACTORIES, RUSSIA},
        {AXIS, 6, ALLIED, CONQUERED, RUSSIA, BOMB_FACTORIES, BRITAIN},
        // Neither at war: Russia first, then Britain over it.
        {AXIS, 0, ALLIED_FRIENDLY, ALLIED_FRIENDLY, RUSSIA, BOMB_HARBORS, BRITAIN},
        {AXIS, 5, CONQUERED, CONQUERED, RUSSIA, BOMB_FACTORIES, BRITAIN},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " in year " + std::to_string(c.year));
        year(c.year);
        set_nation(BRITAIN, c.britain);
        set_nation(RUSSIA, c.russia);
        fleets(0, BOMB_FACTORIES, c.side == AXIS ? c.current_owner : BRITAIN, 0, BOMB_FACTORIES, c.current_owner);
        computer_player.change_bomber_target(c.side);
        EXPECT_EQ(bombers.target_type(c.side), c.type);
        EXPECT_EQ(bombers.target_owner(c.side), c.owner);
    }
}

TEST_F(ComputerPurchases, BomberTargetChangeIsTold) {
    year(2);
    fleets(0, BOMB_HARBORS, BRITAIN);
    computer_player.change_bomber_target(AXIS);
    EXPECT_EQ(lines_shown_under("Change Bomber Target."), strings{"AXIS AI now bombing British Factories."});
    headless_message_window().shown.clear();
    // The target already fits the year, so a second call changes nothing and must stay silent.
    computer_player.change_bomber_target(AXIS);
    EXPECT_TRUE(headless_message_window().shown.empty());
    // A human Germany chooses its own target.
    year(5);
    computer(false, true, true);
    computer_player.change_bomber_target(AXIS);
    EXPECT_EQ(bombers.target_owner(AXIS), BRITAIN);
}

// --- research points -------------------------------------------------------------------------------

// A side buys three points in a turn; each power after the third purchase
// adds one more.
TEST_F(ComputerPurchases, ResearchThreePerSideThenOneMorePerPower) {
    year(0, ALLIED);
    production({99, 0, 52, 40, 0});  // every chance is above 100
    // Adding the negative of the current stock empties it, so the count at the end is exactly what
    // Russia bought, whatever a fresh record holds.
    research.add_spare_bulbs(RUSSIAN_RESEARCH, -research.spare_bulbs(RUSSIAN_RESEARCH));
    for (int power : {RUSSIA, BRITAIN, USA}) set_purse(power, 1000);
    computer_player.buy_research(ALLIED);
    // The price rises by 2 with each point and is kept per research side. Russia's own runs 101,
    // 103, 105, while Britain and the USA share the Allied one and pay 2 and then 4. Russia uses
    // up the side's three, which leaves one purchase each for the other two.
    EXPECT_EQ(lines_shown_under("Buying AI Research."),
              (strings{"N0 spent $101 on Research.", "N0 spent $103 on Research.", "N0 spent $105 on Research.",
                       "N2 spent $2 on Research.", "N3 spent $4 on Research."}));
    EXPECT_EQ(research.spare_bulbs(RUSSIAN_RESEARCH), 3);
    EXPECT_EQ(research.spare_bulbs(ALLIED_RESEARCH), 2);
    EXPECT_EQ(logged("BULB: Buying Research. Chance:"), 5);
}

// A research side holding 20 bulbs buys no more: the chance is still
// rolled and logged, then refused.
TEST_F(ComputerPurchases, ResearchCapOfTwentyBulbs) {
    year(0, ALLIED);
    production({0, 0, 52, 0, 0});
    // Two below the cap, so the third purchase the side would still be allowed is the one refused.
    research.add_spare_bulbs(ALLIED_RESEARCH, 18);
    set_purse(BRITAIN, 1000);
    computer_player.buy_research(ALLIED);
    EXPECT_EQ(research.spare_bulbs(ALLIED_RESEARCH), 20);
    EXPECT_EQ(lines_shown_under("Buying AI Research.").size(), 2u);
    EXPECT_EQ(logged("BULB: Buying Research FALSE! No bulbs left!."), 1);
    // The chance is 40 for 1939 + 30 for twice the threshold of 26 + 30 and 40 for the large purse
    // + 30 for little to build = 170. It appears three times for two purchases, because the cap is
    // checked after the roll.
    EXPECT_EQ(logged("BULB: Buying Research. Chance:170."), 3);
}

TEST_F(ComputerPurchases, ResearchStopsWhenThePurseIsBelowThePrice) {
    year(0, ALLIED);
    production({0, 0, 52, 0, 0});
    research.add_to_price_base(ALLIED_RESEARCH, 99);  // the first costs 101, the second 103
    // With 150 PP the chance is 130, so the first point is certain. It leaves 49, below the next
    // price of 103.
    set_purse(BRITAIN, 150);
    computer_player.buy_research(ALLIED);
    EXPECT_EQ(lines_shown_under("Buying AI Research."), strings{"N2 spent $101 on Research."});
    EXPECT_EQ(nations.purse(BRITAIN), 49);
}

// --- units -----------------------------------------------------------------------------------------------

// Rebuilds come first; the purse is held against the cheapest unit's full
// cost, so a rebuild priced 20 of cost 40 waits for a purse of 40.
TEST_F(ComputerPurchases, UnitsRebuildsFirstThenNewOnesWhileThePurseCoversTheCheapest) {
    year(1);
    unit& rebuild = add(CORPS, GERMANY, DISSOLVED, 40);
    unit& a = add(CORPS, GERMANY, BUILDABLE, 10);
    unit& b = add(CORPS, GERMANY, BUILDABLE, 10);
    unit& dear = add(AFV, GERMANY, BUILDABLE, 30);
    set_purse(GERMANY, 39);
    computer_player.buy_units(AXIS);
    // At 39 PP the units costing 10 are not bought either: the rebuild comes first, and a purse
    // below its full cost of 40 ends the buying instead of passing on to new units.
    EXPECT_FALSE(rebuild.is_bought() || a.is_bought() || b.is_bought() || dear.is_bought());
    set_purse(GERMANY, 45);
    computer_player.buy_units(AXIS);
    EXPECT_TRUE(rebuild.is_bought() && a.is_bought() && b.is_bought());
    EXPECT_FALSE(dear.is_bought());
    // The rebuild is paid at half its cost: 45 - 20 - 10 - 10 = 5. Before the last purchase 15 PP
    // were left, too few for the unit costing 30.
    EXPECT_EQ(nations.purse(GERMANY), 5);
    EXPECT_EQ(lines_shown_under("Buying Units.").size(), 3u);
}

TEST_F(ComputerPurchases, AHumanSideIsNotBoughtForNorShownItsUnits) {
    // The flags stand for the Axis, the Allies and Russia in that order, true meaning played by
    // the computer. The purse of 100 could pay for the unit, so only the human Axis prevents the
    // purchase.
    computer(false, true, true);
    year(1);
    unit& u = add(CORPS, GERMANY, BUILDABLE, 10);
    set_purse(GERMANY, 100);
    computer_player.buy_units(AXIS);
    EXPECT_FALSE(u.is_bought());
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// --- the research allocation ------------------------------------------------------------------------------

struct allocation_case {
    const char* what;
    int side;
    int russia;
    bool axis_box, allied_box, russia_box;
    // Compared as a list, so the order counts too: Britain's entry comes before Russia's.
    strings allocated;
};

TEST_F(ComputerPurchases, ResearchSidesAllocated) {
    const allocation_case cases[] = {
        {"the Allies and Russia", ALLIED, ALLIED, true, true, true, {"N2", "N0"}},
        {"not a neutral Russia", ALLIED, NEUTRAL, true, true, true, {"N2"}},
        {"Russia alone", ALLIED, ALLIED, true, false, true, {"N0"}},
        {"the Axis", AXIS, ALLIED, true, true, true, {"N1"}},
        {"a human Axis", AXIS, ALLIED, false, true, true, {}},
    };
    for (const allocation_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log for each row, or the entries of earlier rows would be collected again below.
        ai_log.open_new(ai_log_name);
        set_nation(RUSSIA, c.russia);
        computer(c.axis_box, c.allied_box, c.russia_box);
        computer_player.allocate_research(c.side);
        strings allocated;
        for (const std::string& line : ai_lines()) {
            const std::string prefix = "RESRCH: Resetting ";
            // Searching backwards from position 0 can match only at the start of the line. The two
            // characters after the prefix are the nation's name, such as N2, which is enough for
            // powers with a single digit.
            if (line.rfind(prefix, 0) == 0) allocated.push_back(line.substr(prefix.size(), 2));
        }
        EXPECT_EQ(allocated, c.allocated);
    }
}

}  // namespace
