/*
 * Tests the upkeep rules: action points, supply and morale, the HOLD handicap, turn-start
 * countdowns, recruits, winter attrition, upgrades and purchases. A test sets up global state
 * (units, map, options, politics flags, dice), calls one or more rule functions, then checks the
 * unit fields and the texts left in the message window or the popups. Random rules are made
 * certain by seeding the dice so that the next draws give known results, which ties a test to the
 * order in which a rule draws. Expected texts follow the unit list, newest unit first. Because the
 * options and links are global, the fixture sets them back after a test.
 */
#include "model/upkeep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/effects.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/game_options.h"
#include "supply_fixture.h"
#include "model/platform.h"
#include "model/dice.h"

using namespace model_test;

namespace {

// Weather zones of the fixture: both arctic zones are in SNOW, the temperate
// zone DRY and the Mediterranean zone in MUD.
constexpr int arctic_circle = 0, arctic = 1, temperate = 2, mud_zone = 3;

// Adds the nations, spies and helpers these tests share to SupplyWorld. The spies capture this, so
// the links that hold them must be replaced before the fixture is destroyed, which TearDown does.
class Upkeep : public SupplyWorld {
protected:
    void SetUp() override {
        SupplyWorld::SetUp();
        add_nation(FRANCE, ALLIED);
        add_nation(VICHY, NEUTRAL);
        add_nation(POLAND, CONQUERED);
        nations.find_by_id(BRITAIN)->adjective = "British";
        effects.clear();
        calendar(0, 4, 1, 3);
        load(map);
        // Assigning to the whole object clears the flags in place, so the reference winter below
        // stays bound to the live flag.
        politics_flags = {};
        // The links are copied, changed in one member and put back, so that whatever the base
        // fixture linked for units stays in force. The upkeep links, in contrast, are replaced as
        // a whole with just the two spies.
        unit_links l = links_of_units();
        l.counter_changed = [this](unit&) { ++counters_changed; };
        links_of_units() = std::move(l);
        upkeep_links spies;
        spies.draw_fort = [this](int x, int y) { forts_drawn.push_back({x, y}); };
        // The flag is recorded as the suffix " S&D", so one string comparison checks both the unit
        // and the flag it was shown with.
        spies.show_unit_info = [this](unit& u, bool flag) { infos.push_back(u.name() + (flag ? " S&D" : "")); };
        links_of_upkeep() = spies;
        popups.shown.clear();
    }
    // Options outlive a test, so each one set here goes back to off; otherwise a handicap switched
    // on in one test would change dice draws and messages in the next. The links are restored
    // first, while the members the spies write to still exist.
    void TearDown() override {
        test_files::restore_links();
        effects.clear();
        options.set_debug_ap_reset(0);
        options.set_debug_russian_winter(0);
        options.set_debug_unit_upgrade(0);
        options.set_chaos_at_okw(0);
        options.set_hold_stand_and_die(0);
        options.set_japan_war_in_siberia(0);
        options.set_axis_computer(false);
        SupplyWorld::TearDown();
    }

    // Side to move, date, year and impulse; the zones' weather stays fixed.
    void calendar(int side, int date, int year, int impulse) {
        // ASSERT_TRUE ends only this helper when the read fails, not the calling test, which would
        // go on with the failure recorded. Year 1 stands for 1940 and year 2 for 1941, as the
        // cases of the OKW test show.
        ASSERT_TRUE(game_data.read(file(
            test_files::sections(gamefile::format("%2i %i %i %2i 2 2 0 1 1 0 5 6 50", side, date, year, impulse)))));
        messages().clear_lines();
    }
    // A hex in the zone, owned by the nation.
    void paint(int x, int y, int zone, int owner) {
        // Changes just the fixture's own copy of the map. The rules see it after load(map), so a
        // test paints first and loads afterwards.
        map.at(x, y).weather_zone = static_cast<unsigned char>(zone);
        map.at(x, y).owner = static_cast<unsigned char>(owner);
    }
    // Makes a unit at full strength with supply 10 and a maximum of 4 APs, but with 0 APs now. A
    // unit that a reset passes by therefore stays at 0 and can be told from one that was given its
    // APs. The name is "U" and the id, so tests that look for names give each unit its own id.
    static unit& make(int type, int nation, int x, int y, int status = ON_MAP, int id = 100) {
        unit& u = add_unit(id, type, nation, x, y, 10);
        u.set_status(status);
        u.set_name("U" + std::to_string(id));
        u.set_ap_max(4);
        u.set_ap(0);
        u.set_morale(100);
        u.set_efficiency(100);
        u.set_full_strength_tenths(100);
        u.set_strength_tenths(100);
        return u;
    }
    // Puts one effect, written as a line of the effects data, on the global list. That list is
    // cleared in SetUp and TearDown, so a test sees just the effects it adds itself.
    static void effect_line(const std::string& line) {
        effect* e = new effect;
        e->parse(line);
        effects.push(e);
    }
    // The captions of the windows shown so far, in order. An empty result means that no window
    // came up, and a repeated caption would show a second one.
    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const auto& showing : headless_message_window().shown) out.push_back(showing.caption);
        return out;
    }

    test_map map;
    // A reference to the global flag, not a copy: setting winter in a test changes what the rules
    // read.
    bool& winter = politics_flags.russian_winter;
    int counters_changed = 0;
    std::vector<std::pair<int, int>> forts_drawn;
    std::vector<std::string> infos;
};

// ---------------------------------------------------------------------------
// Action points.

struct ap_case {
    const char* what;
    int type, nation, ap_max, supply, zone, owner;
    bool winter;
    int expected;
};

// The table pins down the order of the steps as well as their size. With 4 APs and supply 3 in MUD
// the result is 2: the supply loss gives 3 and then the cap of 2 applies; the other order would
// give 2 - 1 = 1. Supply 0 in arctic SNOW gives 1, where halving for the snow before the supply
// loss would give 2, then 1, then 0. A plane skips the loss of one AP but is still halved at
// supply 0, so 6 becomes 3 and not 2.
TEST_F(Upkeep, ActionPointPipeline) {
    // clang-format off
    const ap_case cases[] = {
        {"full supply, DRY", CORPS, GERMANY, 4, 10, temperate, GERMANY, false, 4},
        {"supply 4 costs one AP", CORPS, GERMANY, 4, 4, temperate, GERMANY, false, 3},
        {"supply 5 costs nothing", CORPS, GERMANY, 4, 5, temperate, GERMANY, false, 4},
        {"supply 0: 4 - 1, then half of 3 rounded down", CORPS, GERMANY, 4, 0, temperate, GERMANY, false, 1},
        {"supply 1 costs one AP and halves nothing", CORPS, GERMANY, 4, 1, temperate, GERMANY, false, 3},
        {"supply 0 with 1 AP", CORPS, GERMANY, 1, 0, temperate, GERMANY, false, 0},
        {"German army group in Russia before the winter", ARMY_GROUP, GERMANY, 3, 10, temperate, RUSSIA, false, 2},
        {"German army group in Russia in the winter", ARMY_GROUP, GERMANY, 3, 10, temperate, RUSSIA, true, 3},
        {"Russian army group in Russia before the winter", ARMY_GROUP, RUSSIA, 3, 10, temperate, RUSSIA, false, 2},
        {"army group with 4 APs in Russia", ARMY_GROUP, GERMANY, 4, 10, temperate, RUSSIA, false, 4},
        {"limited army group in Russia", LIMITED_AG, GERMANY, 3, 10, temperate, RUSSIA, false, 3},
        {"MUD caps at 2", CORPS, GERMANY, 4, 10, mud_zone, GERMANY, false, 2},
        {"MUD with 2 APs", CORPS, GERMANY, 2, 10, mud_zone, GERMANY, false, 2},
        {"MUD and low supply", CORPS, GERMANY, 4, 3, mud_zone, GERMANY, false, 2},
        {"army group in MUD", ARMY_GROUP, GERMANY, 4, 10, mud_zone, GERMANY, false, 1},
        {"limited army group in MUD", LIMITED_AG, GERMANY, 4, 10, mud_zone, GERMANY, false, 1},
        {"plane on a DRY hex", PLANE, GERMANY, 7, 10, temperate, GERMANY, false, 7},
        {"plane in MUD", PLANE, GERMANY, 7, 10, mud_zone, GERMANY, false, 1},
        {"plane in arctic SNOW", PLANE, BRITAIN, 7, 10, arctic, GERMANY, false, 1},
        {"low supply costs a plane nothing", PLANE, GERMANY, 6, 3, temperate, GERMANY, false, 6},
        {"a plane without supply is halved", PLANE, GERMANY, 6, 0, temperate, GERMANY, false, 3},
        {"Axis in arctic SNOW on a Russian hex: half of 3 rounded up", CORPS, GERMANY, 3, 10, arctic, RUSSIA, false,
         2},
        {"Axis in the arctic circle on a Russian hex", CORPS, GERMANY, 4, 10, arctic_circle, RUSSIA, false, 2},
        {"Axis in arctic SNOW, no supply", CORPS, GERMANY, 4, 0, arctic, RUSSIA, false, 1},
        {"Axis in arctic SNOW off Russian hexes", CORPS, GERMANY, 3, 10, arctic, GERMANY, false, 3},
        {"Allied in arctic SNOW on a Russian hex", CORPS, BRITAIN, 3, 10, arctic, RUSSIA, false, 3},
        {"friendly Axis nation in arctic SNOW", CORPS, SPAIN, 3, 10, arctic, RUSSIA, false, 3},
    };
    // clang-format on
    for (const ap_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list and the map start afresh for each case, so neither a unit nor a painted zone of
        // the case before can affect the result. References to earlier units are dead from here
        // on.
        units.clear();
        map = test_map();
        paint(20, 20, c.zone, c.owner);
        load(map);
        winter = c.winter;
        unit& u = make(c.type, c.nation, 20, 20);
        u.set_ap_max(c.ap_max);
        u.set_supply(c.supply);
        reset_action_points();
        EXPECT_EQ(u.aps(), c.expected);
    }
    // Without the debug option nothing is listed or shown.
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// Follows one army group through several reductions: a maximum of 3 becomes 2 in Russia before the
// winter, then 1 through supply 2, and the army group rule for MUD leaves it at 1. The window
// names the steps in the order in which the reset reports them.
TEST_F(Upkeep, ActionPointMessagesWithTheDebugOption) {
    paint(20, 20, mud_zone, RUSSIA);
    paint(22, 20, temperate, RUSSIA);
    load(map);
    options.set_debug_ap_reset(1);
    unit& ag = make(ARMY_GROUP, GERMANY, 20, 20, ON_MAP, 1);
    ag.set_ap_max(3);
    ag.set_supply(2);
    unit& in_russia = make(ARMY_GROUP, GERMANY, 22, 20, ON_MAP, 2);
    in_russia.set_ap_max(3);
    // This line is missing from the expected list below, which shows that the reset clears the
    // window before it lists its own lines.
    messages().add_line("old line");
    reset_action_points();
    // Units are reset in list order, the newest first.
    EXPECT_EQ(popup_lines(),
              (std::vector<std::string>{"U2 reduced to 2 (in Russia).", "U1 is in MUD. 2AP Max.",
                                        "U1 reduced to 2 (in Russia).", "U1 APs reduced by supply. (lose 1.)",
                                        "U1 Army Group in Mud. Get 1 AP."}));
    EXPECT_EQ(captions(), std::vector<std::string>{"Resetting APs."});
    EXPECT_EQ(ag.aps(), 1);
    EXPECT_EQ(in_russia.aps(), 2);
}

TEST_F(Upkeep, ShipsAndUnitsOffTheMap) {
    paint(20, 20, mud_zone, GERMANY);
    load(map);
    unit& ship = make(ESCORT, GERMANY, 0, 0, ON_MAP, 1);
    ship.set_sea_zone(BALTIC_SEA);
    ship.set_ap_max(5);
    // For a ship this field holds damage and not supply, so 0 must not cost it APs as it would a
    // land unit: the full 5 are expected.
    ship.set_supply(0);  // intact
    unit& reserve = make(CORPS, GERMANY, 20, 20, IN_RESERVE, 2);
    unit& neutral = make(CORPS, USA, 20, 20, ON_MAP, 3);
    reset_action_points();
    EXPECT_EQ(ship.aps(), 5);
    // Both land units have a maximum of 4 APs and stand on a MUD hex that would allow 2, so 0
    // shows that the reset gave them nothing at all.
    EXPECT_EQ(reserve.aps(), 0);
    EXPECT_EQ(neutral.aps(), 0);
}

TEST_F(Upkeep, ChaosAtOkwFlipsACoinForGermanArmyGroupsFrom1941) {
    // The first two cases meet the whole rule. Each of the others breaks one condition, so a
    // condition dropped from the rule fails under its own name.
    struct chaos_case {
        const char* what;
        int side, year, nation, type;
        bool handicap;
        bool flips;
    };
    const chaos_case cases[] = {
        {"German army group, Axis to move, 1941", 0, 2, GERMANY, ARMY_GROUP, true, true},
        {"limited army group", 0, 3, GERMANY, LIMITED_AG, true, true},
        {"1940", 0, 1, GERMANY, ARMY_GROUP, true, false},
        {"Allies to move", 1, 2, GERMANY, ARMY_GROUP, true, false},
        {"handicap off", 0, 2, GERMANY, ARMY_GROUP, false, false},
        {"Italian army group", 0, 2, ITALY, ARMY_GROUP, true, false},
        {"German corps", 0, 2, GERMANY, CORPS, true, false},
    };
    for (const chaos_case& c : cases) {
        SCOPED_TRACE(c.what);
        units.clear();
        calendar(c.side, 4, c.year, 3);
        options.set_chaos_at_okw(c.handicap ? 1 : 0);
        options.set_debug_ap_reset(1);
        unit& u = make(c.type, c.nation, 20, 20);
        // Heads: the unit gets 1 AP.
        test_files::seed_for([] { return general_data::coin_flip() ? 1 : 0; }, 1);
        // Taken after seeding, so any difference later comes from a draw made by the reset itself.
        // An extra draw would shift every later random result of a game, which is why the state is
        // compared and not just the APs.
        const auto state = dice::generator_state();
        reset_action_points();
        EXPECT_EQ(u.aps(), c.flips ? 1 : 4);
        EXPECT_EQ(dice::generator_state() != state, c.flips) << "a coin is flipped only when the rule applies";
        // The units have supply 10 and the maximum of 4 APs, so no other reduction applies and a
        // line in the window can come only from the coin.
        EXPECT_EQ(messages().has_lines(), c.flips);
        if (c.flips) {
            ASSERT_FALSE(popup_lines().empty());
            EXPECT_EQ(popup_lines().back(), "Chaos at OKW! U100 gets 1 AP.");
        }
        // Tails: the unit keeps its APs.
        if (c.flips) {
            test_files::seed_for([] { return general_data::coin_flip() ? 1 : 0; }, 0);
            reset_action_points();
            EXPECT_EQ(u.aps(), 4);
        }
    }
}

TEST_F(Upkeep, ImpulseResetClearsUsedFlagsButPlanesAndTransportsAndRestoresTheCursor) {
    // One unit of each kind the impulse reset tells apart: a land unit, a plane, a transport,
    // another ship and a unit off the map. All are marked used first, so a flag that is clear
    // afterwards was cleared by the reset.
    unit& corps = make(CORPS, GERMANY, 20, 20, ON_MAP, 1);
    unit& plane = make(PLANE, GERMANY, 21, 20, ON_MAP, 2);
    unit& transport = make(TRANSPORT, BRITAIN, 0, 0, ON_MAP, 3);
    transport.set_sea_zone(NORTH_SEA);
    unit& ship = make(ESCORT, BRITAIN, 0, 0, ON_MAP, 4);
    ship.set_sea_zone(NORTH_SEA);
    unit& reserve = make(CORPS, BRITAIN, 0, 0, IN_RESERVE, 5);
    for (unit& u : units) u.set_used(true);
    corps.create_counter();
    plane.create_counter();
    // Making the counters may itself report changes, so the count starts again at 0 just before
    // the call under test.
    counters_changed = 0;
    std::vector<bool> cursor;
    // The spy answers with the state before the call, as the reset needs that value to put the
    // cursor back. From an idle cursor the expected calls are busy, then not busy; a reset that
    // ignored the answer could not restore a cursor that was already busy.
    links_of_platform().set_busy_cursor = [&](bool busy) {
        bool was = !cursor.empty() && cursor.back();
        cursor.push_back(busy);
        return was;
    };
    reset_for_impulse();
    EXPECT_FALSE(corps.is_used());
    EXPECT_TRUE(plane.is_used());
    EXPECT_TRUE(transport.is_used());
    EXPECT_FALSE(ship.is_used());
    EXPECT_TRUE(reserve.is_used());
    EXPECT_EQ(corps.aps(), 4);
    EXPECT_EQ(counters_changed, 2);
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    // The lambda refers to the local vector cursor, so the link is removed before that vector goes
    // out of scope; TearDown would be too late for it.
    links_of_platform().set_busy_cursor = nullptr;
}

// ---------------------------------------------------------------------------
// Supply and morale.

TEST_F(Upkeep, RefreshedMorale) {
    // A unit keeps 70 % of its morale and closes the gap to its efficiency by a tenth for each
    // supply point. Morale 50 with efficiency 90 and supply 10 gives 35 + 55 = 90. The gap counts
    // for at most 150, and a unit still above its efficiency gains just 0.1 per point: 150 keeps
    // 105, and supply 10 makes it 106.
    struct morale_case {
        int morale, efficiency, supply, expected;
    };
    // clang-format off
    const morale_case cases[] = {
        {100, 100, 10, 100},  // full supply recovers to the efficiency
        {50, 90, 10, 90},
        {100, 100, 0, 70},  // no supply keeps 70 %
        {70, 100, 0, 49},   // exactly 70 %, not 48.99..
        {50, 100, 3, 54},   // 35 + 65 x 0.3 = 54.5, truncated
        {150, 100, 10, 106},  // 70 % above the efficiency: 0.1 per supply point
        {150, 100, 5, 105},
        {0, 80, 10, 80},
        {0, 300, 10, 150},  // the gap capped at 150
        {100, 300, 10, 220},  // 70 + 150: past what a unit's morale holds
        {100, 999, 10, 220},
    };
    // clang-format on
    unit& u = make(CORPS, GERMANY, 20, 20);
    for (const morale_case& c : cases) {
        u.set_morale(c.morale);
        u.set_efficiency(c.efficiency);
        // Checks the computed value before it is stored. It may lie above MORALE_LIMIT, as 220
        // does; the limit comes in when set_morale stores it.
        EXPECT_EQ(refreshed_morale(u, c.supply), c.expected) << c.morale << " " << c.efficiency << " " << c.supply;
    }
    // A morale the rules compute is held at the top the "UNITS" line keeps:
    // the refresh of an efficiency of 300 stores 150, and so does any rule
    // that sets more (a placement at 60 % of an efficiency of 999).
    u.set_morale(100);
    u.set_efficiency(300);
    u.set_morale(refreshed_morale(u, 10));
    EXPECT_EQ(u.morale(), MORALE_LIMIT);
    u.set_morale(599);
    EXPECT_EQ(u.morale(), MORALE_LIMIT);
    u.set_morale(-3);
    EXPECT_EQ(u.morale(), 0);
}

// The passes depend on each other: army groups must get their supply before the other units trace
// to them, and morale is computed from the supply that results. Starting the army group and the
// corps at supply 0 proves that the values come from this refresh and are not left over.
TEST_F(Upkeep, RefreshSuppliesArmyGroupsFirstThenTheRestThenMorale) {
    // A depot of value 6 at (20,20), a German army group beside it and a corps
    // beside the army group that only the army group can supply.
    load(map, {"Depot         20  20   6   0   0   0   0   0   0   0   0"});
    unit& ag = make(ARMY_GROUP, GERMANY, 25, 20, ON_MAP, 1);
    ag.set_supply(0);
    unit& corps = make(CORPS, GERMANY, 26, 20, ON_MAP, 2);
    corps.set_supply(0);
    corps.set_morale(50);
    unit& at_depot = make(CORPS, GERMANY, 20, 20, ON_MAP, 3);
    // Out of reach of the depot and the army groups, so its supply drops from 10 to 0 and its
    // morale from 100 to the 70 % that is kept.
    unit& far = make(CORPS, GERMANY, 45, 40, ON_MAP, 4);
    unit& stand = make(HARBOR, GERMANY, 30, 30, ON_MAP, 5);
    stand.set_stand_and_die(1);
    stand.set_supply(3);
    unit& stand_ag = make(ARMY_GROUP, GERMANY, 40, 30, ON_MAP, 6);
    stand_ag.set_stand_and_die(1);
    unit& enemy = make(CORPS, BRITAIN, 45, 10, ON_MAP, 7);
    enemy.set_supply(3);
    // Differs from the values make() gives, so a refresh that touched the other side would show up
    // in the morale or the supply.
    enemy.set_morale(40);
    unit& ship = make(ESCORT, GERMANY, 0, 0, ON_MAP, 8);
    ship.set_sea_zone(BALTIC_SEA);
    ship.set_supply(2);  // its damage

    refresh_friendly_units(AXIS);
    const int ag_supply = ag.supply();
    EXPECT_GT(ag_supply, 1);
    // The corps traced to the army group's new supply, one hex away.
    EXPECT_GT(corps.supply(), 0);
    // Supply falls with distance from its source, so a corps one hex from the army group must get
    // less than the army group has. The exact values are left to the supply tracing; only their
    // relation is fixed here.
    EXPECT_LT(corps.supply(), ag_supply);
    EXPECT_EQ(at_depot.supply(), 6);
    EXPECT_EQ(far.supply(), 0);
    // Stand & Die: the fixed supply of the type (9 army groups, 7 the
    // others); harbour units keep their supply through the refresh.
    EXPECT_EQ(stand_ag.supply(), 9);
    EXPECT_EQ(stand.supply(), 3);
    EXPECT_EQ(traced_unit_supply(stand), 7);
    // Morale from the new supply.
    EXPECT_EQ(corps.morale(), (350 * 10 + 650 * corps.supply()) / 100);
    EXPECT_EQ(far.morale(), 70);
    // The other side and ships are left alone.
    EXPECT_EQ(enemy.supply(), 3);
    EXPECT_EQ(enemy.morale(), 40);
    EXPECT_EQ(ship.supply(), 2);
    EXPECT_EQ(messages().caption(), "Done refreshing frienldy units.");
    EXPECT_TRUE(headless_message_window().shown.empty());
}

TEST_F(Upkeep, RefreshListsEveryUnitWithTheUnitSupplyDebugOption) {
    unit& corps = make(CORPS, GERMANY, 20, 20, ON_MAP, 1);
    make(ARMY_GROUP, GERMANY, 30, 20, ON_MAP, 2);
    make(HARBOR, GERMANY, 30, 30, ON_MAP, 3);
    make(CORPS, BRITAIN, 40, 20, ON_MAP, 4);
    std::vector<std::string> seen;
    // Records the title together with the first line, because the window is emptied again by the
    // time the refresh returns; only a watch can see what was listed during it.
    set_message_watch([&](const message_window& w, bool) { seen.push_back(w.caption() + " / " + w.line(0)); });
    options.set_debug_unit_supply(1);
    refresh_friendly_units(AXIS);
    // Two entries for four units: the harbour unit and the British corps are not listed. The army
    // group appears under the title of its own pass, ahead of the general one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Resetting AG units supply. / Calc_supply for U2.",
                                              "Resetting all units supply. / Calc_supply for U1."}));
    // The watch refers to the local vector seen and has to go before the test ends.
    set_message_watch(nullptr);
    EXPECT_EQ(messages().line_count(), 0);
    // No source of supply was loaded, so the corps ends at supply 0 and keeps 70 of its 100
    // morale.
    EXPECT_EQ(corps.morale(), 70);
}

// ---------------------------------------------------------------------------
// The HOLD handicap.

TEST_F(Upkeep, HoldHandicapOnlyForAxisMovesWestInRussiaInTheWinter) {
    // Both starting hexes are Russian, so the case on row 23 is turned down because of its row and
    // not because of the owner of the hex.
    paint(30, 20, temperate, RUSSIA);
    paint(30, 23, temperate, RUSSIA);
    load(map);
    options.set_hold_stand_and_die(1);
    winter = true;
    unit& u = make(CORPS, GERMANY, 30, 20, ON_MAP, 1);
    unit& on_row_23 = make(CORPS, GERMANY, 30, 23, ON_MAP, 2);
    unit& allied = make(CORPS, BRITAIN, 30, 20, ON_MAP, 3);
    u.set_ap(4);
    // A roll below 33, then a loss of 2.
    auto seed_loss = [] {
        // The two draws stand in the order in which the rule makes them, the roll and then the
        // loss; && keeps that order and draws the loss only after a fitting roll.
        test_files::seed_where([] { return general_data::roll_d100() < 33 && general_data::random(3) == 2; },
                               "a roll below 33, then a loss of 2");
    };
    // One way in which the handicap does not apply. The function set breaks a single condition
    // just before the move, or does nothing when the mover or the target already breaks one.
    struct no_case {
        const char* what;
        std::function<void()> set;
        unit* mover;
        int tx, ty;
    };
    const no_case not_applying[] = {
        {"a move east", [] {}, &u, 31, 20},
        {"a move along the column", [] {}, &u, 30, 19},
        {"target below row 22", [] {}, &on_row_23, 29, 23},
        {"an Allied unit", [] {}, &allied, 29, 20},
        {"before the winter", [this] { winter = false; }, &u, 29, 20},
        {"handicap off", [] { options.set_hold_stand_and_die(0); }, &u, 29, 20},
        {"Russia at peace", [] { nations.set_alliance(RUSSIA, NEUTRAL); }, &u, 29, 20},
    };
    for (const no_case& c : not_applying) {
        SCOPED_TRACE(c.what);
        c.set();
        seed_loss();
        // The dice are seeded so that the handicap would strike if it were rolled for. An
        // unchanged state proves that the conditions are tested before any die is drawn.
        const auto state = dice::generator_state();
        EXPECT_FALSE(apply_hold_handicap(*c.mover, c.tx, c.ty));
        EXPECT_EQ(dice::generator_state(), state);
        // Only u was given 4 APs; the other two movers still have the 0 from make(), so that is
        // their unchanged value.
        EXPECT_EQ(c.mover->aps(), c.mover == &u ? 4 : 0);
        // Puts back the three conditions the cases can change, so that each case breaks just its
        // own. The last round also leaves everything in place for the move below, which must be
        // hit.
        winter = true;
        options.set_hold_stand_and_die(1);
        nations.set_alliance(RUSSIA, ALLIED);
    }
    EXPECT_TRUE(infos.empty());
    seed_loss();
    // Row 22 is the last row the handicap covers, and the column goes down from 30 to 29, a move
    // west. The seeded loss of 2 takes the 4 APs to 2.
    EXPECT_TRUE(apply_hold_handicap(u, 29, 22));
    EXPECT_EQ(u.aps(), 2);
    EXPECT_EQ(infos, std::vector<std::string>{"U1 S&D"});
    // A roll of 33 or more costs nothing.
    test_files::seed_where([] { return general_data::roll_d100() >= 33; }, "a roll of 33 or more");
    EXPECT_FALSE(apply_hold_handicap(u, 29, 20));
    EXPECT_EQ(u.aps(), 2);
    // The limit itself: 33 is no longer below 33. The loss die is seeded to 2 as well, so a
    // comparison that let 33 through would take the APs from 2 to 0 and be noticed.
    test_files::seed_where([] { return general_data::roll_d100() == 33 && general_data::random(3) == 2; },
                           "a roll of 33, then a loss die of 2");
    EXPECT_FALSE(apply_hold_handicap(u, 29, 20));
    EXPECT_EQ(u.aps(), 2);
}

// ---------------------------------------------------------------------------
// Reserve elimination and the countdowns of the turn start.

TEST_F(Upkeep, ReserveUnitsAreEliminatedAndComeBackAfterTheirPartitionId) {
    unit& reserve = make(CORPS, GERMANY, 0, 0, IN_RESERVE, 1);
    reserve.set_countdown(12);  // the partition id it was held in
    unit& ship = make(ESCORT, GERMANY, 0, 0, IN_RESERVE, 2);
    unit& plane = make(PLANE, BRITAIN, 0, 0, IN_RESERVE, 3);
    plane.set_countdown(1);
    eliminate_reserve_units();
    EXPECT_EQ(reserve.status(), ELIMINATED);
    // Elimination must leave the countdown alone, since the partition id stored there now serves
    // as the number of turns until the unit can be built again.
    EXPECT_EQ(reserve.countdown(), 12);
    EXPECT_EQ(plane.status(), ELIMINATED);
    EXPECT_EQ(ship.status(), IN_RESERVE);
    EXPECT_EQ(captions(), std::vector<std::string>{"Eliminating units left in reserve."});
    // The popup names only the German unit, while the window lists the units of both sides.
    EXPECT_EQ(popups.shown, std::vector<std::string>{"U1 eliminated!"});
    EXPECT_EQ(popup_lines(), (std::vector<std::string>{"U3 eliminated!", "U1 eliminated!"}));

    // Both sides are counted in each turn, yet the German unit must lose one and not two: from 12
    // it becomes buildable in the twelfth turn and no sooner.
    for (int turn = 1; turn <= 12; ++turn) {
        count_down_eliminated(0);
        count_down_eliminated(1);
        EXPECT_EQ(reserve.status(), turn < 12 ? ELIMINATED : BUILDABLE) << turn;
    }
    // Nothing in reserve: nothing shown.
    headless_message_window().shown.clear();
    // The ship is still in reserve at this point, so the call also shows that a ship alone does
    // not bring up the window.
    eliminate_reserve_units();
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// Runs the turn-start functions one after another on a single set of units. Each unit stands for
// one rule, and the checks afterwards also show that the functions leave the units of the other
// rules alone.
TEST_F(Upkeep, TurnStartCountdownsInTheirOrder) {
    // With the computer playing the Axis, its fort is still built and drawn but not announced, so
    // the expected popup and window come from the British fort alone.
    options.set_axis_computer(true);
    unit& fort = make(ENGINEER, BRITAIN, 20, 21, ON_MAP, 1);
    fort.set_prepared(true);
    fort.set_countdown(1);
    fort.create_counter();
    unit& computer_fort = make(ENGINEER, GERMANY, 22, 21, ON_MAP, 2);
    computer_fort.set_prepared(true);
    computer_fort.set_countdown(1);
    // Its countdown runs out like that of the first fort, but the unit has no place on the map. It
    // reaches 0 and goes on as a fortifying engineer instead of completing a fort.
    unit& reserve_fort = make(ENGINEER, BRITAIN, 0, 0, IN_RESERVE, 3);
    reserve_fort.set_prepared(true);
    reserve_fort.set_countdown(1);
    unit& idle = make(ENGINEER, BRITAIN, 24, 21, ON_MAP, 4);
    idle.set_order(0);
    unit& slow_fort = make(ENGINEER, BRITAIN, 26, 21, ON_MAP, 5);
    slow_fort.set_prepared(true);
    slow_fort.set_countdown(2);

    unit& back = make(CORPS, GERMANY, 0, 0, ELIMINATED, 10);
    back.set_countdown(1);
    unit& waiting = make(CORPS, BRITAIN, 0, 0, ELIMINATED, 11);
    waiting.set_countdown(2);
    unit& neutral = make(CORPS, USA, 0, 0, ELIMINATED, 12);
    // A countdown of 0 makes even the USA unit buildable, while the next one with 3 is not counted
    // down. The pair separates the test for zero from the counting, which is done for the two
    // sides.
    neutral.set_countdown(0);
    unit& neutral_waiting = make(CORPS, USA, 0, 0, ELIMINATED, 13);
    neutral_waiting.set_countdown(3);

    unit& holding = make(ARMY_GROUP, GERMANY, 30, 20, ON_MAP, 20);
    holding.set_stand_and_die(1);
    unit& corps_400 = make(CORPS, GERMANY, 0, 0, IN_PRODUCTION, 21);
    // A corps in production that carries the Stand & Die value as an ordinary countdown. If
    // clear_stand_and_die took it for a holding unit, the countdown would become 0; instead it
    // just loses one in the production count.
    corps_400.set_countdown(COUNTDOWN_STAND_AND_DIE);

    unit& bought = make(CORPS, GERMANY, 0, 0, IN_PRODUCTION, 30);
    bought.set_build_time(3);
    bought.set_countdown(COUNTDOWN_BOUGHT);
    unit& bought_back = make(CORPS, BRITAIN, 0, 0, IN_PROD_DIS, 31);
    bought_back.set_build_time(4);
    bought_back.set_countdown(COUNTDOWN_BOUGHT);
    unit& dissolved = make(CORPS, BRITAIN, 0, 0, DISSOLVED, 32);
    unit& harbor = make(HARBOR, BRITAIN, 0, 0, IN_PRODUCTION, 33);
    harbor.set_countdown(1);

    // start_production has to come before count_down_production. It replaces the marker
    // COUNTDOWN_BOUGHT with the build time, so the count that follows works on a real number of
    // turns: 3 becomes 2 in the same turn start.
    complete_forts();
    count_down_eliminated(0);
    count_down_eliminated(1);
    clear_stand_and_die();
    start_production();
    make_dissolved_buildable();
    count_down_production(0);
    count_down_production(1);

    // Forts: built on the map, drawn and reported for a human player.
    EXPECT_EQ(fort.order(), 0);
    EXPECT_TRUE(hex_grid.has_fort(20, 21));
    EXPECT_TRUE(hex_grid.has_fort(22, 21));
    // Both forts are drawn, the newer unit's first. The engineers in reserve, without an order or
    // with a turn left to go add no entry.
    EXPECT_EQ(forts_drawn, (std::vector<std::pair<int, int>>{{22, 21}, {20, 21}}));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"British U1 has completed Fort construction."});
    EXPECT_EQ(captions(), std::vector<std::string>{"Engineer completes fortification."});
    EXPECT_TRUE(reserve_fort.is_fortifying_engineer());
    EXPECT_EQ(reserve_fort.countdown(), 0);
    EXPECT_FALSE(hex_grid.has_fort(24, 21));
    EXPECT_TRUE(slow_fort.is_fortifying_engineer());
    EXPECT_EQ(slow_fort.countdown(), 1);
    // Eliminated units.
    EXPECT_EQ(back.status(), BUILDABLE);
    EXPECT_EQ(waiting.status(), ELIMINATED);
    EXPECT_EQ(waiting.countdown(), 1);
    EXPECT_EQ(neutral.status(), BUILDABLE);
    EXPECT_EQ(neutral_waiting.countdown(), 3);
    // Stand & Die ends for army groups and harbour units only.
    EXPECT_EQ(holding.countdown(), 0);
    EXPECT_EQ(corps_400.countdown(), COUNTDOWN_STAND_AND_DIE - 1);
    // Bought units start their build time, then count down the same turn.
    EXPECT_EQ(bought.status(), IN_PRODUCTION);
    EXPECT_EQ(bought.countdown(), 2);
    EXPECT_EQ(bought_back.status(), NEW);
    EXPECT_EQ(dissolved.status(), BUILDABLE);
    EXPECT_EQ(harbor.status(), SEA_TRANS);
    EXPECT_EQ(harbor.sea_zone(), NO_LOC);
}

// A unit bought with build time n arrives at the n-th turn start that counts
// it down, the turn it was bought being the first; a recruit ready in 2
// turns arrives at the second. On the turn before, its countdown stands at 1
// and it is still in production.
TEST_F(Upkeep, AUnitInProductionArrivesWhenItsCountdownReachesZeroNotBefore) {
    // The countdown and build time a unit starts with, and the turn at which it must leave
    // production. Build time 3 gives countdowns of 2 and 1 after the first two turns and arrival
    // on the third.
    struct arrival_case {
        const char* what;
        int type, nation, status, build_time, countdown;
        int arrives;  // the turn start at which it leaves production
    };
    const arrival_case cases[] = {
        {"bought, build time 1", CORPS, GERMANY, IN_PRODUCTION, 1, COUNTDOWN_BOUGHT, 1},
        {"bought, build time 2", CORPS, GERMANY, IN_PRODUCTION, 2, COUNTDOWN_BOUGHT, 2},
        {"bought, build time 3", ARMY, BRITAIN, IN_PRODUCTION, 3, COUNTDOWN_BOUGHT, 3},
        {"bought, build time 4", CORPS, BRITAIN, IN_PRODUCTION, 4, COUNTDOWN_BOUGHT, 4},
        {"dissolved, bought back", CORPS, GERMANY, IN_PROD_DIS, 3, COUNTDOWN_BOUGHT, 1},
        {"harbour, build time 2", HARBOR, BRITAIN, IN_PRODUCTION, 2, COUNTDOWN_BOUGHT, 2},
        {"recruited, ready in 2 turns", CORPS, BRITAIN, IN_PRODUCTION, 5, 2, 2},
    };
    // Holds addresses of units while more are being added, which relies on the unit list not
    // moving its elements.
    std::vector<unit*> made;
    int id = 1;
    for (const arrival_case& c : cases) {
        // The position in the table gives the ids 1, 2 and so on, so the units stay distinct
        // although several cases share a type and a nation.
        unit& u = make(c.type, c.nation, 0, 0, c.status, id++);
        u.set_build_time(c.build_time);
        u.set_countdown(c.countdown);
        made.push_back(&u);
    }
    // The longest case arrives on turn 4; the fifth turn checks that units already delivered keep
    // their status when the same functions run again.
    for (int turn = 1; turn <= 5; ++turn) {
        start_production();
        make_dissolved_buildable();
        count_down_production(0);
        count_down_production(1);
        for (std::size_t i = 0; i < made.size(); ++i) {
            const arrival_case& c = cases[i];
            const unit& u = *made[i];
            SCOPED_TRACE(testing::Message() << c.what << ", turn " << turn);
            const int arrived = c.type == HARBOR ? SEA_TRANS : NEW;
            // The unit bought back after being dissolved arrives on turn 1, so the expected
            // IN_PRODUCTION never meets its starting status IN_PROD_DIS. Its build time of 3 does
            // not delay it.
            EXPECT_EQ(u.status(), turn < c.arrives ? IN_PRODUCTION : arrived);
            if (turn < c.arrives) {
                EXPECT_EQ(u.countdown(), c.arrives - turn);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Recruits, Vichy and France.

TEST_F(Upkeep, RecruitsOfACountryStartThenBecomeAvailable) {
    // A recruitable unit stands on no hex, and its x coordinate holds the country it is raised in.
    // That is why the country goes where make() expects x.
    auto recruit = [](int id, int nation, int country, int type = CORPS) -> unit& {
        unit& u = make(type, nation, country, 0, RECRUITABLE, id);
        return u;
    };
    unit& free_pole = recruit(1, BRITAIN, POLAND);
    unit& other_country = recruit(2, BRITAIN, NORWAY);
    unit& axis = recruit(3, GERMANY, POLAND);
    unit& ship = recruit(4, BRITAIN, POLAND, ESCORT);
    // Any colour other than the standard one will do; it shows below that the recruiting window
    // sets the list colour itself and does not take over the last caller's.
    messages().set_list_colour(0x503eda);
    // Country, side and type must all fit. The other three units differ from the first in one of
    // these each, and each must stay RECRUITABLE.
    start_recruiting(POLAND, ALLIED);
    EXPECT_EQ(free_pole.status(), IN_PRODUCTION);
    EXPECT_EQ(free_pole.countdown(), 2);
    EXPECT_EQ(other_country.status(), RECRUITABLE);
    EXPECT_EQ(axis.status(), RECRUITABLE);
    EXPECT_EQ(ship.status(), RECRUITABLE);
    EXPECT_EQ(captions(), std::vector<std::string>{"ALLIES recruiting begins in N6"});
    EXPECT_EQ(popups.shown, std::vector<std::string>{"U1 recruited. Ready in 2 turns."});
    EXPECT_EQ(headless_message_window().list_colour(), standard_list_colour);

    headless_message_window().shown.clear();
    activate_recruits(POLAND, AXIS);
    EXPECT_EQ(axis.status(), BUILDABLE);
    // Once the unit is buildable, x no longer names a country and has to be cleared, or it would
    // be read as a position.
    EXPECT_EQ(axis.x(), 0);
    EXPECT_EQ(free_pole.status(), IN_PRODUCTION);
    EXPECT_EQ(captions(), std::vector<std::string>{"Activating AXIS Recuits..."});
    EXPECT_EQ(popup_lines(), std::vector<std::string>{"U3 unit now available."});

    // No recruits: nothing shown.
    headless_message_window().shown.clear();
    // The only fitting unit became BUILDABLE in the first call, so this one finds nothing to
    // activate and must not show an empty window.
    activate_recruits(POLAND, AXIS);
    EXPECT_TRUE(headless_message_window().shown.empty());
}

// Four French units cover the four outcomes, on the map, already gone, lost and surviving. A roll
// below 80 loses a unit, so the seeded 80 and 79 sit on either side of the limit. The Vichy unit,
// though the newest, is neither rolled for nor listed.
TEST_F(Upkeep, FrenchUnitsOffTheMapAreLostOrPassToBritain) {
    make(CORPS, FRANCE, 10, 20, ON_MAP, 1).set_name("Armee1");
    make(CORPS, FRANCE, 0, 0, GONE, 2).set_name("Armee2");
    unit& lost = make(CORPS, FRANCE, 0, 0, BUILDABLE, 3);
    lost.set_name("Armee3");
    unit& kept = make(CORPS, FRANCE, 0, 0, ELIMINATED, 4);
    kept.set_name("Armee4");
    unit& vichy = make(CORPS, VICHY, 0, 0, NO_LOCATION, 5);
    // The first unit walked (the newest) survives on an 80, the next is lost on a 79.
    test_files::seed_where([] { return general_data::roll_d100() == 80 && general_data::roll_d100() == 79; },
                           "a roll of 80, then one of 79");
    remove_french_units();
    EXPECT_EQ(kept.nation(), BRITAIN);
    // Only the nation changes for a survivor: it passes to Britain still eliminated and has to
    // wait like any other eliminated unit.
    EXPECT_EQ(kept.status(), ELIMINATED);
    EXPECT_EQ(lost.status(), GONE);
    EXPECT_EQ(lost.nation(), FRANCE);
    EXPECT_EQ(captions(), std::vector<std::string>{"Removing 80% of French units."});
    EXPECT_EQ(popup_lines(),
              (std::vector<std::string>{"       Armee4 off map. Survived! Brit conrtrol. die(80)",
                                        "       Armee3 now GONE. num(79)", "       Armee2 Ignored - Already Gone.",
                                        "       Armee1 Ignored - on map."}));
    make_vichy_units_buildable();
    EXPECT_EQ(vichy.status(), BUILDABLE);
    // Making the Vichy units buildable must not reach the French unit that has just passed to
    // Britain.
    EXPECT_EQ(kept.status(), ELIMINATED);
}

// ---------------------------------------------------------------------------
// The winter rules.

TEST_F(Upkeep, RussianWinterFreesTheSiberianArmiesAppliesItsEffectThenAttrition) {
    for (int x = 26; x <= 45; ++x) paint(x, 10, temperate, RUSSIA);
    load(map);
    // Effect 17: Axis land units lose 20 % efficiency.
    effect_line("17 1 0 30 0 0 13 2 1 -20");
    // Only the army is released: the Russian corps waits in the same state and must stay there.
    unit& siberian = make(ARMY, RUSSIA, 0, 0, NO_LOCATION, 1);
    unit& russian_corps = make(CORPS, RUSSIA, 0, 0, NO_LOCATION, 2);
    unit& deep = make(CORPS, GERMANY, 40, 10, ON_MAP, 3);
    // The other units each miss the attrition for a reason of their own: this one is too near the
    // border, the next is Allied, then come a harbour unit and a corps that is not on the painted
    // Russian row.
    unit& border = make(CORPS, GERMANY, 27, 10, ON_MAP, 4);
    unit& allied = make(CORPS, BRITAIN, 40, 10, ON_MAP, 5);
    unit& harbor = make(HARBOR, GERMANY, 41, 10, ON_MAP, 6);
    unit& at_home = make(CORPS, GERMANY, 40, 30, ON_MAP, 7);
    options.set_debug_russian_winter(1);
    // Column 40: r = 7, a loss of 0..7 plus 2.
    test_files::seed_for([] { return general_data::random(7); }, 4);
    // The effect has to come before the attrition, because the morale is worked out from the
    // lowered efficiency. The loss is 4 + 2 = 6, so supply falls from 10 to 4; with the efficiency
    // still at 100 the morale would be 70 + 30 x 0.4 = 82 instead of 74.
    russian_winter();
    EXPECT_EQ(siberian.status(), NEW);
    EXPECT_EQ(russian_corps.status(), NO_LOCATION);
    EXPECT_EQ(deep.efficiency(), 80);
    EXPECT_EQ(deep.supply(), 4);
    // The morale follows the new supply and the efficiency the effect left.
    EXPECT_EQ(deep.morale(), 70 + 10 * 4 / 10);
    EXPECT_EQ(border.supply(), 10);
    EXPECT_EQ(allied.supply(), 10);
    EXPECT_EQ(harbor.supply(), 10);
    EXPECT_EQ(at_home.supply(), 10);
    EXPECT_EQ(captions(), std::vector<std::string>{"Russain Winter effects:"});
    EXPECT_EQ(popup_lines(), std::vector<std::string>{"           U3 S:10 N:4 M: 74 EM:7 N:6"});
}

TEST_F(Upkeep, SiberianArmiesStayWithTheJapanHandicapAndAttritionGrowsEastward) {
    for (int x = 26; x <= 45; ++x) paint(x, 10, temperate, RUSSIA);
    load(map);
    options.set_japan_war_in_siberia(1);
    unit& siberian = make(ARMY, RUSSIA, 0, 0, NO_LOCATION, 1);
    // No Axis unit exists yet, so this call tests just the release of the armies, which the option
    // holds back.
    russian_winter();
    EXPECT_EQ(siberian.status(), NO_LOCATION);

    // The least and the greatest supply loss in a column. The values fit a random part of 0 to r
    // with r = (column - 26) / 2 rounded down, plus a fixed part that grows from 0 to 2: column 33
    // gives r = 3 and 1 to 4, column 45 gives r = 9 and 2 to 11.
    struct attrition_case {
        int column, least, most;
    };
    const attrition_case cases[] = {{27, 0, 0}, {28, 0, 1}, {30, 0, 2}, {32, 1, 4}, {33, 1, 4},
                                    {36, 1, 6}, {38, 2, 8}, {40, 2, 9}, {45, 2, 11}};
    for (const attrition_case& c : cases) {
        int least = 99, most = -1;
        // A fixed run of seeds makes the test repeatable and is long enough to meet both ends of
        // the range, which the exact comparisons below need.
        for (std::uint32_t s = 1; s <= 200; ++s) {
            units.clear();
            unit& u = make(CORPS, ITALY, c.column, 10);
            // Higher than the greatest loss of 11, so the supply never reaches 0 and the
            // difference from 20 is the whole loss.
            u.set_supply(20);
            dice::seed(s);
            apply_partisan_effects();
            least = std::min(least, 20 - u.supply());
            most = std::max(most, 20 - u.supply());
        }
        EXPECT_EQ(least, c.least) << c.column;
        EXPECT_EQ(most, c.most) << c.column;
    }
    // Without the debug option the partisans list nothing.
    EXPECT_TRUE(headless_message_window().shown.empty());
}

TEST_F(Upkeep, PartisanAttritionKeepsTheCallersTitleAndShowsItsLines) {
    for (int x = 26; x <= 45; ++x) paint(x, 10, temperate, RUSSIA);
    load(map);
    options.set_debug_russian_winter(1);
    unit& u = make(CORPS, GERMANY, 45, 10, ON_MAP, 1);
    // The loss will be 5 + 2 = 7, more than the unit has, so the supply must stop at 0 and not go
    // below.
    u.set_supply(3);
    messages().add_line("old");
    // The title is the caller's and must survive, while the line added before it must not: one
    // line remains, the unit's own.
    messages().set_caption("Russain Partisan effects:");
    test_files::seed_for([] { return general_data::random(9); }, 5);
    apply_partisan_effects();
    EXPECT_EQ(u.supply(), 0);
    EXPECT_EQ(captions(), std::vector<std::string>{"Russain Partisan effects:"});
    ASSERT_EQ(messages().line_count(), 1);
    // The first 21 characters end just before the new supply, so only the unit and its old supply
    // are compared here.
    EXPECT_EQ(messages().line(0).substr(0, 21), "           U1 S: 3 N:");
}

// ---------------------------------------------------------------------------
// Upgrades and purchases.

TEST_F(Upkeep, UpgradesApplyThePowersOwnEffect) {
    // Effect k raises the Axis MRLS level by k - 19 points.
    for (int id = 20; id <= 24; ++id)
        effect_line(std::to_string(id) + " 6 0 30 " + std::to_string(id - 19) + " 0 13 2 0 0");
    // Indexed by power. Each effect adds a different amount, so the rise tells which one was used:
    // a rise of 23 - 19 = 4 for power 0 can come only from effect 23.
    const int expected[] = {23 - 19, 20 - 19, 22 - 19, 24 - 19, 21 - 19};
    for (int power = 0; power < 5; ++power) {
        // The level adds up from one upgrade to the next, so each power is judged by the rise and
        // not by the level reached.
        const int before = game_data.mrls_value(AXIS);
        upgrade_units(power);
        EXPECT_EQ(game_data.mrls_value(AXIS) - before, expected[power]) << power;
    }
    const int before = game_data.mrls_value(AXIS);
    // A number past the last power must find no effect: the level stays as it was and no window is
    // shown.
    upgrade_units(5);
    EXPECT_EQ(game_data.mrls_value(AXIS), before);
    EXPECT_EQ(messages().caption(), "Upgrading units.");
    EXPECT_TRUE(headless_message_window().shown.empty());

    // With "Unit Upgrade Info" the changed units are listed and shown.
    effect_line("20 1 0 30 5 0 13 2 0 0");
    make(CORPS, GERMANY, 20, 20, ON_MAP, 1);
    options.set_debug_unit_upgrade(1);
    upgrade_units(GERMANY);
    EXPECT_EQ(captions(), std::vector<std::string>{"Upgrading units."});
}

TEST_F(Upkeep, BoughtUnitsListedAndAxisPlanesUnguarded) {
    unit& bought = make(CORPS, GERMANY, 0, 0, IN_PRODUCTION, 1);
    bought.set_countdown(COUNTDOWN_BOUGHT);
    bought.set_cost(25);
    bought.set_name("Pz.Korps");
    unit& allied = make(CORPS, BRITAIN, 0, 0, IN_PRODUCTION, 2);
    allied.set_countdown(COUNTDOWN_BOUGHT);
    // In production too, but with a running countdown instead of the marker for a new purchase, so
    // it is left off the list, as is the Allied unit.
    make(CORPS, GERMANY, 0, 0, IN_PRODUCTION, 3).set_countdown(3);
    list_bought_units(AXIS);
    EXPECT_EQ(captions(), std::vector<std::string>{"Buying Units."});
    EXPECT_EQ(popup_lines(), std::vector<std::string>{"          N1:     Pz.Korps  $25"});

    unit& plane = make(PLANE, ITALY, 20, 20, ON_MAP, 4);
    unit& allied_plane = make(PLANE, BRITAIN, 21, 20, ON_MAP, 5);
    unit& corps = make(CORPS, GERMANY, 22, 20, ON_MAP, 6);
    // The three differ in side and type, and all begin as used. Only the Italian plane is both
    // Axis and a plane, so only its flag may be cleared.
    for (unit* u : {&plane, &allied_plane, &corps}) u->set_used(true);
    unguard_axis_planes();
    EXPECT_FALSE(plane.is_used());
    EXPECT_TRUE(allied_plane.is_used());
    EXPECT_TRUE(corps.is_used());
}

}  // namespace
