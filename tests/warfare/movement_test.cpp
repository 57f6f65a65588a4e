// A land unit's walk toward a hex on a small map: the steps it takes and
// refuses, the zones of control, the action points, the undo record and the
// "OOPS" that takes it back, and the overrun at the end of a player's move.
#include "warfare/movement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/platform.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/unit_fixture.h"
#include "tests/warfare/case_names.h"
#include "warfare/assault.h"
#include "warfare/combat.h"

namespace {

using hexes = std::vector<hex_pos>;

// What the move showed and asked of the windows.
struct window_spy {
    hexes path;
    std::vector<std::pair<bool, bool>> oops;
    std::vector<hex_pos> scrolled;
    std::vector<bool> info_detailed;
    std::vector<std::string> calls;  // unit orders and overruns, in order
    std::vector<int> sleeps;
    bool operational_move_pending = false;

    void install() {
        movement_links m;
        // The counter follows the record; entering a hex takes it, as the
        // hex capture does.
        m.move_to_hex = [this](unit& u, int x, int y) {
            path.push_back({x, y});
            u.place_at_hex(x, y);
            hex_grid.set_controller(x, y, u.nation());
        };
        m.set_oops_enabled = [this](bool enable, bool force_off) { oops.emplace_back(enable, force_off); };
        m.scroll_to_hex = [this](int x, int y) { scrolled.push_back({x, y}); };
        m.show_unit_info = [this](unit&, bool detailed) { info_detailed.push_back(detailed); };
        m.operational_move_pending = [this] { return operational_move_pending; };
        m.setup_unit_orders = [this] { calls.push_back("orders set up"); };
        m.close_unit_orders = [this] { calls.push_back("orders closed"); };
        links_of_movement() = std::move(m);
        // The overrun is the real combat's: it marks its defender first.
        assault_links a;
        a.highlight_counter = [this](unit& u, std::uint32_t colour) {
            if (colour == defender_colour) calls.push_back("overrun " + u.name());
        };
        links_of_assault() = std::move(a);
        links_of_platform().sleep_ms = [this](int ms) { sleeps.push_back(ms); };
    }
};

class Movement : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        spy.install();
    }
    void TearDown() override {
        links_of_movement() = {};
        links_of_assault() = {};
        links_of_platform().sleep_ms = nullptr;
        options.set_comp_move_delay(0);
        options.set_hold_stand_and_die(0);
        UnitTest::TearDown();
    }
    // Paints a hex with a terrain of the fixture's table (2 Forest costs 2).
    void paint(int x, int y, int terrain) {
        model_test::test_map m = unit_test::fixture_map();
        for (auto [px, py, t] : painted) m.at(px, py).terrain = static_cast<unsigned char>(t);
        m.at(x, y).terrain = static_cast<unsigned char>(terrain);
        painted.push_back({x, y, terrain});
        load_map(m);
    }

    window_spy spy;
    std::vector<std::tuple<int, int, int>> painted;
};

// One walk: the unit of the side to move (a German unit), what stands around
// it, and what the walk gives.
struct walk_case {
    const char* name;
    hex_pos start, target;
    int aps;
    bool computer, ignore_zoc;
    std::optional<hex_pos> enemy, friendly, forest;
    hexes path;
    int aps_left;
};

// clang-format off
const walk_case walks[] = {
    {"straight on", {10, 10}, {14, 10}, 4, false, true, {}, {}, {}, {{11, 10}, {12, 10}, {13, 10}, {14, 10}}, 0},
    {"out of APs on the way", {10, 10}, {14, 10}, 2, false, true, {}, {}, {}, {{11, 10}, {12, 10}}, 0},
    {"a click on the unit's own hex", {10, 10}, {10, 10}, 4, false, true, {}, {}, {}, {}, 4},
    {"1 AP left and a step costing 2", {10, 10}, {12, 10}, 1, false, true, {}, {}, hex_pos{11, 10}, {}, 1},
    // The enemy at (13, 9) holds (13, 10) and (14, 10) in its zone; entering
    // the zone costs 1, stepping within it 2.
    {"computer: the zone of control stops it", {10, 10}, {16, 10}, 6, true, false, hex_pos{13, 9}, {}, {},
     {{11, 10}, {12, 10}, {13, 10}}, 3},
    {"computer: ignoring the zone of control", {10, 10}, {16, 10}, 6, true, true, hex_pos{13, 9}, {}, {},
     {{11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}}, 0},
    {"player: a zone of control costs but does not stop", {10, 10}, {16, 10}, 6, false, true, hex_pos{13, 9}, {},
     {}, {{11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}}, 0},
    // A unit of its own blocks the only closer hex: the player's unit stays,
    // the computer's steps sideways (the later of two equal hexes) and walks
    // round.
    {"player: no closer step", {10, 10}, {12, 10}, 4, false, true, {}, hex_pos{11, 10}, {}, {}, 4},
    {"computer: a sideways step", {10, 10}, {12, 10}, 4, true, false, {}, hex_pos{11, 10}, {},
     {{10, 11}, {11, 11}, {12, 10}}, 1},
    // Next to an occupied target the walk ends, and the unit overruns the
    // enemy on it for one AP more.
    {"next to an occupied target", {10, 10}, {13, 10}, 4, false, true, hex_pos{13, 10}, {}, {},
     {{11, 10}, {12, 10}}, 1},
    // Longer than ten steps: every entered hex is remembered.
    {"a walk of twelve hexes", {5, 20}, {17, 20}, 12, false, true, {}, {}, {},
     {{6, 20}, {7, 20}, {8, 20}, {9, 20}, {10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}, {16, 20},
      {17, 20}},
     0},
};
// clang-format on

void PrintTo(const walk_case& c, std::ostream* out) { *out << c.name; }

class Walk : public Movement, public ::testing::WithParamInterface<walk_case> {};

TEST_P(Walk, TakesItsStepsAndRemembersThem) {
    const walk_case& c = GetParam();
    if (c.forest) paint(c.forest->x, c.forest->y, 2);
    options.set_axis_computer(c.computer);
    if (c.enemy) add_unit(2, CORPS, BRITAIN, ON_MAP, c.enemy->x, c.enemy->y);
    if (c.friendly) add_unit(3, CORPS, GERMANY, ON_MAP, c.friendly->x, c.friendly->y);
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, c.start.x, c.start.y);
    u.set_ap(c.aps);
    hex_grid.set_controller(c.start.x + 1, c.start.y, RUSSIA);

    const bool moved = move_unit_or_overrun(c.target.x, c.target.y, u, c.computer, c.ignore_zoc);

    EXPECT_EQ(spy.path, c.path);
    EXPECT_EQ(moved, !c.path.empty());
    const hex_pos end = c.path.empty() ? c.start : c.path.back();
    EXPECT_EQ(u.x(), end.x);
    EXPECT_EQ(u.y(), end.y);
    EXPECT_EQ(u.aps(), c.aps_left);
    // The undo record: where the unit came from, its APs, each entered hex
    // with the controller it had.
    EXPECT_EQ(game_data.undo_x(), c.start.x);
    EXPECT_EQ(game_data.undo_y(), c.start.y);
    EXPECT_EQ(game_data.undo_ap(), c.aps);
    ASSERT_EQ(game_data.undo_hexes().size(), c.path.size());
    for (std::size_t i = 0; i < c.path.size(); ++i) {
        const undo_hex& h = game_data.undo_hexes()[i];
        EXPECT_EQ((hex_pos{h.x, h.y}), c.path[i]) << i;
        const bool was_russian = c.path[i] == hex_pos{c.start.x + 1, c.start.y};
        EXPECT_EQ(h.controller, was_russian ? RUSSIA : GERMANY) << i;
    }
    // "OOPS" after a move; the computer's is switched off again at once.
    if (moved)
        EXPECT_EQ(spy.oops, (std::vector<std::pair<bool, bool>>{{true, c.computer}}));
    else
        EXPECT_TRUE(spy.oops.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, ::testing::ValuesIn(walks), warfare_test::case_name());

// A walk ends on the step that spends the last AP, even when the terrain
// table says the hexes on toward the target cost nothing: the map reads
// that cost as 1.
TEST_F(Movement, TheLastActionPointEndsTheWalkBeforeHexesCostingNothing) {
    model_test::test_map m = unit_test::fixture_map();
    m.terrain[10] = "Desert 0 0";
    for (int x = 12; x <= 14; ++x) m.at(x, 10).terrain = 10;
    load_map(m);
    ASSERT_EQ(hex_grid.move_cost(11, 10, 12, 10, AXIS), 1);
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    u.set_ap(1);
    ASSERT_TRUE(move_unit_or_overrun(14, 10, u, false, true));
    EXPECT_EQ(spy.path, (hexes{{11, 10}}));
    EXPECT_EQ(u.aps(), 0);
}

// "OOPS" after a walk of twelve hexes gives every one of them its controller
// back, returns the unit and its APs.
TEST_F(Movement, OopsTakesBackAWalkLongerThanTenHexes) {
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 5, 20);
    u.set_ap(12);
    for (int x = 6; x <= 17; ++x) hex_grid.set_controller(x, 20, x % 2 == 0 ? RUSSIA : BRITAIN);
    ASSERT_TRUE(move_unit_or_overrun(17, 20, u, false, true));
    for (int x = 6; x <= 17; ++x) ASSERT_EQ(hex_grid.controller(x, 20), GERMANY) << x;

    undo_last_move(u);
    EXPECT_EQ(u.x(), 5);
    EXPECT_EQ(u.y(), 20);
    EXPECT_EQ(u.aps(), 12);
    for (int x = 6; x <= 17; ++x) EXPECT_EQ(hex_grid.controller(x, 20), x % 2 == 0 ? RUSSIA : BRITAIN) << x;
}

// "OOPS" from the menu takes back the walk of the unit the undo record
// names, once; none for a unit gone from the map or not on land.
TEST_F(Movement, OopsFromTheMenuTakesBackTheRecordedUnitsWalkOnce) {
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 5, 20);
    ASSERT_TRUE(move_unit_or_overrun(8, 20, u, false, true));
    ASSERT_EQ(game_data.undo_unit(), 1);
    EXPECT_EQ(take_back_last_move(), &u);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{5, 20}));
    EXPECT_EQ(u.aps(), 4);
    EXPECT_EQ(game_data.undo_unit(), -1);
    EXPECT_EQ(take_back_last_move(), nullptr);

    ASSERT_TRUE(move_unit_or_overrun(8, 20, u, false, true));
    u.set_status(ELIMINATED);
    EXPECT_EQ(take_back_last_move(), nullptr);
    EXPECT_EQ(game_data.undo_unit(), -1);
    EXPECT_EQ(u.x(), 8);

    unit& ship = add_unit(2, ESCORT, GERMANY, ON_MAP, NORTH_SEA, 0);
    game_data.set_undo_unit(2);
    EXPECT_EQ(take_back_last_move(), nullptr);
    EXPECT_EQ(ship.sea_zone(), NORTH_SEA);
}

// A unit placed, landed or retreated onto the hex a walk started from holds
// it: "OOPS" takes nothing back and the walker stays where it went.
TEST_F(Movement, OopsIsRefusedWhenTheStartHexHasBeenTakenSince) {
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 5, 20);
    ASSERT_TRUE(move_unit_or_overrun(8, 20, u, false, true));
    add_unit(2, CORPS, GERMANY, ON_MAP, 5, 20);
    EXPECT_EQ(take_back_last_move(), nullptr);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{8, 20}));
    EXPECT_EQ(game_data.undo_unit(), -1);
}

// The player's unit walks up to an enemy on the target and overruns it; the
// unit-orders window is closed, then set up again.
TEST_F(Movement, ThePlayersWalkEndsInAnOverrunOfTheEnemyOnTheTarget) {
    add_unit(2, CORPS, BRITAIN, ON_MAP, 13, 10);
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    EXPECT_TRUE(move_unit_or_overrun(13, 10, u, false, true));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"overrun U2", "orders closed", "orders set up"}));

    // Without an AP left there is no overrun; the window still closes.
    spy.calls.clear();
    u.set_ap(0);
    EXPECT_FALSE(move_unit_or_overrun(13, 10, u, false, true));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"orders closed", "orders set up"}));

    // The computer's walk never overruns and leaves the window alone.
    spy.calls.clear();
    options.set_axis_computer(true);
    u.set_ap(4);
    EXPECT_FALSE(move_unit_or_overrun(13, 10, u, true, false));
    EXPECT_TRUE(spy.calls.empty());

    // A unit of its own on the target is walked up to, not attacked.
    spy.calls.clear();
    options.set_axis_computer(false);
    unit& friendly = add_unit(3, CORPS, GERMANY, ON_MAP, 10, 14);
    (void)friendly;
    EXPECT_TRUE(move_unit_or_overrun(10, 14, u, false, true));
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"orders closed", "orders set up"}));
}

// Refusals change nothing at all.
TEST_F(Movement, UnitsThatMayNotMoveAreRefused) {
    unit& own = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    unit& enemy = add_unit(2, CORPS, BRITAIN, ON_MAP, 20, 20);
    unit& plane = add_unit(3, PLANE, GERMANY, ON_MAP, 30, 30);
    game_data.set_undo_position(7, 7);
    game_data.set_undo_aps(3);

    EXPECT_FALSE(move_unit_or_overrun(23, 20, enemy, false, true));  // not on the side to move
    EXPECT_FALSE(move_unit_or_overrun(33, 30, plane, false, true));  // not a land unit
    spy.operational_move_pending = true;
    EXPECT_FALSE(move_unit_or_overrun(13, 10, own, false, true));  // an operational move waits
    EXPECT_TRUE(spy.path.empty());
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(game_data.undo_x(), 7);
    EXPECT_EQ(game_data.undo_ap(), 3);
    EXPECT_EQ(own.aps(), 4);
}

// A unit that does not stand on a map hex takes no step and reports no move,
// so that a caller repeating while moves succeed comes to an end.
TEST_F(Movement, AUnitOffTheMapHexesReportsNoMove) {
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 50, 11);  // column 50 of an odd row
    EXPECT_FALSE(move_unit_toward(48, 11, u, true));
    EXPECT_FALSE(move_unit_or_overrun(48, 11, u, false, true));
    EXPECT_TRUE(spy.path.empty());
    EXPECT_TRUE(spy.oops.empty());
}

// The computer's unit does not step out of an enemy zone of control, also
// when a unit of its own borders the hex as well; free of enemies it walks.
TEST_F(Movement, TheComputersUnitStaysInAZoneOfControlEvenBesideAFriend) {
    options.set_axis_computer(true);
    struct Case {
        const char* name;
        bool enemy, friendly;
        bool moves;
    };
    const Case cases[] = {
        {"free", false, false, true},
        {"enemy only", true, false, false},
        {"enemy and friend", true, true, false},
    };
    for (const Case& c : cases) {
        units.clear();
        unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
        const hex_pos first = hex_grid.neighbour(0, 10, 10), last = hex_grid.neighbour(5, 10, 10);
        if (c.enemy) add_unit(2, CORPS, BRITAIN, ON_MAP, first.x, first.y);
        if (c.friendly) add_unit(3, CORPS, GERMANY, ON_MAP, last.x, last.y);
        ASSERT_EQ(hex_grid.zoc_state(10, 10, AXIS), c.enemy ? (c.friendly ? 1 : 0) : 2) << c.name;
        EXPECT_EQ(move_unit_toward(16, 10, u, false), c.moves) << c.name;
        EXPECT_EQ(u.x() != 10, c.moves) << c.name;
    }
}

// The computer's unit is shown before its first step: the map centred on it,
// the move delay, its details; each step waits the delay, a player's 5 ms.
TEST_F(Movement, TheComputersWalkIsShownAndPacedThePlayersPaced) {
    options.set_comp_move_delay(40);
    options.set_axis_computer(true);
    unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    ASSERT_TRUE(move_unit_or_overrun(13, 10, u, true, false));
    EXPECT_EQ(spy.scrolled, (hexes{{10, 10}}));
    EXPECT_EQ(spy.info_detailed, std::vector<bool>{false});  // an Axis unit's short details
    EXPECT_EQ(spy.sleeps, (std::vector<int>{40, 40, 40, 40}));

    spy = window_spy();
    spy.install();
    options.set_axis_computer(false);
    unit& v = add_unit(2, CORPS, GERMANY, ON_MAP, 10, 20);
    ASSERT_TRUE(move_unit_or_overrun(12, 20, v, false, true));
    EXPECT_TRUE(spy.scrolled.empty());
    EXPECT_TRUE(spy.info_detailed.empty());
    EXPECT_EQ(spy.sleeps, (std::vector<int>{5, 5}));
}

// The HOLD handicap (an Axis unit moving west from a Russian hex in the
// winter may lose its APs and stay) is checked only for a move into an empty
// hex that is no city: a walk into a city or up to a unit on the target goes
// on with the same dice.
TEST_F(Movement, OnlyAMoveIntoAnEmptyHexThatIsNoCityIsHeldBack) {
    struct hold_case {
        const char* name;
        bool city, occupied;
        hexes path;
        int aps_left;
    };
    const hold_case cases[] = {
        {"an empty hex", false, false, {}, 2},
        {"an empty city", true, false, {{19, 20}, {18, 20}}, 2},
        {"a unit of its own on the target", false, true, {{19, 20}}, 3},
    };
    for (const hold_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        spy = window_spy();
        spy.install();
        painted.clear();
        paint(18, 20, c.city ? TERRAIN_CITY : 1);
        hex_grid.set_owner(20, 20, RUSSIA);
        options.set_hold_stand_and_die(1);
        world.winter = true;
        if (c.occupied) add_unit(2, CORPS, GERMANY, ON_MAP, 18, 20);
        unit& u = add_unit(1, CORPS, GERMANY, ON_MAP, 20, 20);
        // A roll below 33, then a loss of 2: the check, once made, holds the unit.
        ASSERT_TRUE(test_files::seed_where(
            [] { return general_data::roll_d100() < 33 && general_data::random(3) == 2; }, "a held move"));
        EXPECT_EQ(move_unit_or_overrun(18, 20, u, false, true), !c.path.empty());
        EXPECT_EQ(spy.path, c.path);
        EXPECT_EQ(u.aps(), c.aps_left);
    }
}

// The step choice on its own, as the computer's reach estimate uses it.
TEST_F(Movement, StepChoiceAndItsChecks) {
    // Toward (12, 12) both (11, 10) and (10, 11) are a step closer: the later
    // wins a tie, a dearer one never replaces a cheaper one.
    int x = 10, y = 10;
    ASSERT_TRUE(best_next_step(x, y, 12, 12, 4, GERMANY, false, -1, -1, true, false));
    EXPECT_EQ((hex_pos{x, y}), (hex_pos{10, 11}));
    paint(10, 11, 2);
    x = 10, y = 10;
    ASSERT_TRUE(best_next_step(x, y, 12, 12, 4, GERMANY, false, -1, -1, true, false));
    EXPECT_EQ((hex_pos{x, y}), (hex_pos{11, 10}));
    x = 12, y = 12;
    EXPECT_FALSE(best_next_step(x, y, 12, 12, 4, GERMANY, false, -1, -1, true, false));

    // A neighbour is allowed when it is on the map, affordable, not the
    // excluded hex and open to the nation.
    EXPECT_TRUE(step_allowed(10, 10, 11, 10, 1, -1, -1, GERMANY, true, false, false));
    EXPECT_FALSE(step_allowed(10, 10, 11, 10, 0, -1, -1, GERMANY, true, false, false));
    EXPECT_FALSE(step_allowed(10, 10, 11, 10, 4, 11, 10, GERMANY, true, false, false));
    EXPECT_FALSE(step_allowed(2, 2, 1, 1, 9, -1, -1, GERMANY, true, false, false));  // sea
    EXPECT_FALSE(step_allowed(0, 5, -1, 5, 4, -1, -1, GERMANY, true, false, false));
    EXPECT_FALSE(step_allowed(10, 10, 10, 11, 1, -1, -1, GERMANY, true, false, false));  // forest
    // Once the target is met, a step costs one when the caller asks so.
    EXPECT_TRUE(step_allowed(10, 10, 10, 11, 1, -1, -1, GERMANY, true, true, true));
    EXPECT_FALSE(step_allowed(10, 10, 10, 11, 1, -1, -1, GERMANY, true, true, false));
    // An occupied hex only when the caller lets it be.
    add_unit(2, CORPS, BRITAIN, ON_MAP, 12, 10);
    EXPECT_FALSE(step_allowed(11, 10, 12, 10, 4, -1, -1, GERMANY, true, false, false));
    EXPECT_TRUE(step_allowed(11, 10, 12, 10, 4, -1, -1, GERMANY, false, false, false));

    EXPECT_TRUE(next_to_occupied_target(11, 10, 12, 10));
    EXPECT_FALSE(next_to_occupied_target(10, 10, 12, 10));
    EXPECT_FALSE(next_to_occupied_target(11, 10, 12, 11));
}

}  // namespace
