// Who holds a hex: the capture by a nation with its special places, the
// transfers of a nation's land and of a rectangle, the hexes that change
// hands without combat, and the hex information lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/capture.h"
#include "model/game_options.h"
#include "model/places.h"
#include "tests/model/unit_fixture.h"

namespace {

constexpr const char* log_name = "game.log";
const std::string stamp = "Sep/Oct 1940 Imp3:";

class Capture : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        nation_of(GERMANY, AXIS).name = "Germany";
        nation_of(BRITAIN, ALLIED).name = "Britain";
        nation_of(ITALY, AXIS).name = "Italy";
        nation_of(POLAND, ALLIED).name = "Poland";
        nation_of(RUMANIA, AXIS_FRIENDLY).name = "Rumania";
        nation_of(SWEDEN, NEUTRAL).name = "Sweden";
        capture_links l;
        l.redraw_hex = [this](int x, int y) { redrawn.push_back({x, y}); };
        links_of_capture() = std::move(l);
        ASSERT_TRUE(game_log.open_new(log_name));
    }
    void TearDown() override {
        links_of_capture() = {};
        options.set_show_base_partition_type(0);
        options.set_debug_supply_messages(0);
        options.set_debug_base_threat(0);
        UnitTest::TearDown();
    }
    // The map of the fixture with the cells the test painted.
    void paint(void (*f)(model_test::test_map&)) {
        model_test::test_map m = unit_test::fixture_map();
        f(m);
        load_map(m);
    }
    std::vector<hex_pos> redrawn;
};

// Nothing changes when the nation holds the hex or is on the side of its
// holder; any other nation takes it, and a base on it says so in the log.
TEST_F(Capture, ANationTakesAHexNotOnItsSide) {
    read_bases({unit_test::base_line("Posen", 20, 20, 5)});
    struct Case {
        const char* name;
        int controller, taker, expected;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"the holder itself", GERMANY, GERMANY, GERMANY, false},
        {"an ally of the same code", ITALY, GERMANY, ITALY, false},
        {"a friendly nation of the side", RUMANIA, GERMANY, RUMANIA, false},
        {"an enemy", POLAND, GERMANY, GERMANY, true},
        {"a neutral", SWEDEN, GERMANY, GERMANY, true},
        {"the Allies from the Axis", GERMANY, BRITAIN, BRITAIN, true},
        {"a contested hex", NO_NATION, BRITAIN, BRITAIN, true},
    };
    std::string expected_log;
    for (const Case& c : cases) {
        hex_grid.set_controller(20, 20, c.controller);
        hex_grid.capture_hex(20, 20, c.taker);
        EXPECT_EQ(hex_grid.controller(20, 20), c.expected) << c.name;
        if (c.logged) expected_log += stamp + "Posen now occupied by " + nations.name(c.taker) + ".\r\n";
    }
    hex_grid.capture_hex(-1, 20, BRITAIN);  // off the map: nothing
    EXPECT_EQ(log_text(game_log), expected_log);
}

// The fort goes with the hex; a base whose owner and holder now differ in
// alliance is cut off from its partition (state ISOLATED).
TEST_F(Capture, TheFortIsRemovedAndACapturedBaseIsIsolated) {
    paint([](model_test::test_map& m) { m.at(20, 20).fort = 1; });
    read_bases({unit_test::base_line("Posen", 20, 20, 5, HOME_SUPPLY)});
    hex_grid.capture_hex(20, 20, POLAND);
    EXPECT_FALSE(hex_grid.has_fort(20, 20));
    EXPECT_EQ(redrawn, (std::vector<hex_pos>{{20, 20}}));
    base* posen = bases.find_at_hex(20, 20);
    EXPECT_TRUE(base::is_captured(posen));
    EXPECT_EQ(posen->supply_state(), ISOLATED);
    // Taken back by its owner's side, the base is its own again and keeps
    // its state until the partitions are counted anew.
    hex_grid.capture_hex(20, 20, GERMANY);
    EXPECT_FALSE(base::is_captured(posen));
    EXPECT_EQ(posen->supply_state(), ISOLATED);
    EXPECT_EQ(log_text(game_log), stamp + "FORT removed from 20 20\r\n" + stamp + "Posen now occupied by Poland.\r\n" +
                                      stamp + "Posen now occupied by Germany.\r\n");
    bases.compute_supply_partitions();
    EXPECT_NE(posen->supply_state(), ISOLATED);
}

// Gibraltar lost to any nation not ALLIED takes Malta's fort with it.
TEST_F(Capture, GibraltarLostToTheAxisCostsMaltaItsFort) {
    struct Case {
        int taker;
        bool fort_lost;
    };
    for (const Case c : {Case{ITALY, true}, Case{SWEDEN, true}, Case{POLAND, false}}) {
        paint([](model_test::test_map& m) {
            m.at(places::malta.x, places::malta.y).fort = 1;
            m.at(places::gibraltar.x, places::gibraltar.y).controller = BRITAIN;
            m.at(places::gibraltar.x, places::gibraltar.y).owner = BRITAIN;
        });
        popups.shown.clear();
        messages().clear_lines();
        hex_grid.capture_hex(places::gibraltar.x, places::gibraltar.y, c.taker);
        EXPECT_EQ(hex_grid.has_fort(places::malta.x, places::malta.y), !c.fort_lost) << c.taker;
        if (c.fort_lost) {
            EXPECT_EQ(model_test::popup_lines(),
                      (std::vector<std::string>{"Malta can't maintain fort", "after fall of Gibraltar."}));
            EXPECT_EQ(popups.shown, (std::vector<std::string>{"after fall of Gibraltar."}));
        } else {
            EXPECT_TRUE(popups.shown.empty());
        }
    }
}

// Tunis and Alexandria taken by an AXIS nation hand it the land around
// them, whoever held it; sea hexes keep their code. A friendly nation of the
// Axis takes only the hex.
TEST_F(Capture, TunisAndAlexandriaBringTheirRectangles) {
    struct Case {
        int x, y, taker;
        int x1, y1, x2, y2;
        bool rectangle;
    };
    const std::vector<Case> cases = {
        {places::tunis.x, places::tunis.y, ITALY, 1, 40, 15, 45, true},
        {places::alexandria.x, places::alexandria.y, GERMANY, 27, 44, 38, 45, true},
        {places::tunis.x, places::tunis.y, RUMANIA, 1, 40, 15, 45, false},
    };
    for (const Case& c : cases) {
        paint([](model_test::test_map& m) {
            m.controlled_by(BRITAIN);
            m.sea(5, 42, 4);
        });
        hex_grid.capture_hex(c.x, c.y, c.taker);
        EXPECT_EQ(hex_grid.controller(c.x, c.y), c.taker);
        for (int y = c.y1 - 1; y <= std::min(c.y2 + 1, map_rows - 1); ++y)
            for (int x = c.x1 - 1; x <= c.x2 + 1; ++x) {
                if (x == c.x && y == c.y) continue;
                const bool inside = c.rectangle && x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
                const int expected = hex_grid.is_sea(x, y) ? 30 : inside ? c.taker : BRITAIN;
                EXPECT_EQ(hex_grid.controller(x, y), expected) << x << "," << y << " taker " << c.taker;
            }
    }
}

// A nation's land passes to another by weather zone (4: every zone); every
// unit on a handed hex not of the new holder's alliance is eliminated, a
// stack as well as a single unit.
TEST_F(Capture, ANationsLandPassesWithItsUnitsGone) {
    paint([](model_test::test_map& m) {
        for (int x = 20; x <= 22; ++x) m.at(x, 20).owner = POLAND, m.at(x, 20).controller = POLAND;
        m.at(20, 20).weather_zone = unit_test::snow_zone;
        m.at(21, 20).fort = 1;
    });
    unit& pole = add_unit(1, CORPS, POLAND, ON_MAP, 21, 20);
    unit& stacked = add_unit(2, PLANE, BRITAIN, ON_MAP, 21, 20);
    unit& german = add_unit(3, CORPS, GERMANY, ON_MAP, 22, 20);
    unit& italian = add_unit(4, CORPS, ITALY, ON_MAP, 20, 20);

    hex_grid.transfer_nation_hexes(POLAND, GERMANY, unit_test::dry_zone, false);
    EXPECT_EQ(hex_grid.controller(20, 20), POLAND);  // another zone
    for (int x : {21, 22}) {
        EXPECT_EQ(hex_grid.controller(x, 20), GERMANY);
        EXPECT_EQ(hex_grid.owner(x, 20), POLAND);
    }
    EXPECT_FALSE(hex_grid.has_fort(21, 20));
    EXPECT_EQ(pole.status(), ELIMINATED);
    EXPECT_EQ(stacked.status(), ELIMINATED);
    EXPECT_EQ(german.status(), ON_MAP);
    EXPECT_EQ(italian.status(), ON_MAP);

    hex_grid.set_controller(20, 20, POLAND);
    hex_grid.transfer_nation_hexes(POLAND, ITALY, 4, true);
    for (int x = 20; x <= 22; ++x) {
        EXPECT_EQ(hex_grid.owner(x, 20), ITALY);
        // A hex already held by the same alliance keeps its holder.
        EXPECT_EQ(hex_grid.controller(x, 20), x == 20 ? ITALY : GERMANY);
    }
    EXPECT_EQ(italian.status(), ON_MAP);
}

// A rectangle passes to a nation, owner and holder; a unit keeps its place
// when it is the nation's or of the side its alliance fights (as the rule
// stands), any other goes back to the new units. Sea hexes keep their zone.
TEST_F(Capture, ARectanglePassesToANation) {
    paint([](model_test::test_map& m) {
        for (int x = 10; x <= 13; ++x) m.at(x, 10).owner = POLAND, m.at(x, 10).controller = POLAND;
        m.sea(13, 10, 0);
    });
    unit& german = add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
    unit& briton = add_unit(2, CORPS, BRITAIN, ON_MAP, 11, 10);
    unit& italian = add_unit(3, CORPS, ITALY, ON_MAP, 12, 10);
    unit& stacked = add_unit(4, PLANE, ITALY, ON_MAP, 10, 10);
    hex_grid.transfer_rectangle(GERMANY, 10, 10, 13, 10);
    for (int x = 10; x <= 12; ++x) {
        EXPECT_EQ(hex_grid.owner(x, 10), GERMANY);
        EXPECT_EQ(hex_grid.controller(x, 10), GERMANY);
    }
    EXPECT_EQ(hex_grid.owner(13, 10), 23);  // the Baltic's code
    EXPECT_TRUE(hex_grid.is_sea(13, 10));
    // Germany's own and its ally's units stay; the enemy's go to be placed again.
    EXPECT_EQ(german.status(), ON_MAP);
    EXPECT_EQ(briton.status(), NEW);
    EXPECT_EQ(italian.status(), ON_MAP);
    EXPECT_EQ(stacked.status(), ON_MAP);
}

TEST_F(Capture, HexesThatChangeHandsWithoutCombat) {
    paint([](model_test::test_map& m) {
        m.at(11, 10).owner = SWEDEN;
        m.at(12, 10).owner = RUMANIA;
        m.at(13, 10).fort = 1;
        m.sea(15, 10, 1);
        m.at(18, 10).owner = GREECE;
    });
    nation_of(GREECE, ALLIED_FRIENDLY);
    read_bases({unit_test::base_line("Posen", 14, 10, 5)});
    add_unit(1, CORPS, GERMANY, ON_MAP, 16, 10);
    struct Case {
        int x;
        bool can;
    };
    for (const Case c : {Case{10, true},
                         {11, false},
                         {12, false},
                         {13, false},
                         {14, false},
                         {15, false},
                         {16, false},
                         {17, true},
                         {18, false}})
        EXPECT_EQ(hex_grid.can_change_control(c.x, 10), c.can) << c.x;
}

// The information lines of a base hex with every debug line, of a land hex
// and of an open-sea hex.
TEST_F(Capture, TheHexInformationLines) {
    nation_of(GERMANY, AXIS).colour = 0x123456;
    read_bases({unit_test::base_line("Posen", 20, 20, 5, LIMITED_SEA)});
    bases.find_at_hex(20, 20)->set_port(true);
    bases.find_at_hex(20, 20)->set_priority(AI_AMPHIB_THREAT);
    options.set_show_base_partition_type(1);
    options.set_debug_supply_messages(1);
    options.set_debug_base_threat(1);
    hex_grid.set_owner(20, 20, POLAND);
    hex_info info = hex_info_lines(20, 20);
    EXPECT_EQ(info.colour, 0x123456u);
    EXPECT_EQ(info.lines, (std::vector<std::string>{"LIMITED_SEA ID:5", "pri: AMPHIB THREAT.",
                                                     "20 / 20   Posen*     10", "City DRY ", "Poland",
                                                     "occupied by Germany"}));
    hex_grid.set_controller(21, 20, NO_NATION);
    EXPECT_EQ(hex_info_lines(21, 20).lines,
              (std::vector<std::string>{"21 / 20   ", "Clear DRY ", "Germany", "Contested!"}));
    EXPECT_EQ(hex_info_lines(0, 0).lines, (std::vector<std::string>{"0 / 0   ", "Sea  "}));
    EXPECT_TRUE(hex_info_lines(60, 0).lines.empty());
}

}  // namespace
