// The amphibious invasion: the chance chain, the uncontested landing, the
// player's question, failure and heavy losses, the defender driven off with
// its hex going to the invader's nation, the fleet's interception once a
// turn, the units offered for a landing and the computer's picks, the
// harbour landings, and the main window's evacuation and invasion rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/warfare/case_names.h"
#include "model/skills.h"
#include "model/techs.h"
#include "tests/warfare/naval_fixture.h"
#include "warfare/amphibious.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "warfare/movement.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_search.h"
#include "warfare/unit_insert_list.h"

namespace {

using naval_test::NavalTest;

class InvasionTest : public NavalTest {
protected:
    void SetUp() override {
        NavalTest::SetUp();
        // The Allies invade with 60 %, the Axis with 40 %.
        ASSERT_TRUE(
            game_data.read_adata(file("ADATA\r\n"
                                      "  0  0  0   0 40  0  0 0 0 0 0 0 0 0\r\n"
                                      "  0  0  0   0 60  0  0 0 0 0 0 0 0 0\r\n")));
        game_data.set_side(ALLIED);
        // Reading the general data keeps the impulse's evacuations: a case
        // starts with none.
        game_data.clear_impulse_flags();
        nation_of(FRANCE, ALLIED);
        const hex_pos kiel = hex_grid.port_hex(PORT_KIEL);
        hx = kiel.x;
        hy = kiel.y;
        ASSERT_EQ(hex_grid.adjacent_sea_zone(hx, hy), BALTIC_SEA);
        movement_links m;
        m.scroll_to_hex = [this](int x, int y) { scrolls.push_back({x, y}); };
        links_of_movement() = std::move(m);
        unit_insert_links i;
        i.choose_unit = [this](unit_insert_list& list) {
            offered = list.listed();
            return pick(list);
        };
        links_of_unit_insert() = std::move(i);
        ASSERT_TRUE(ai_log.open_new(ai_log_name));
    }
    void TearDown() override {
        links_of_movement() = {};
        links_of_unit_insert() = {};
        options.set_ignore_amphib_weather(0);
        NavalTest::TearDown();
    }

    // A transport of the nation bound for the Baltic, still in Kiel.
    static unit& add_transport(int id, int nation, int zone = BALTIC_SEA) {
        unit& t = add_ship(id, TRANSPORT, nation, PORT_KIEL, TRANSPORTER, 40);
        t.set_order_zone(zone);
        t.set_ap_max(3);
        t.set_ap(3);
        return t;
    }
    // A unit aboard, efficiency 90.
    static unit& aboard(int id, unit& transport, int nation, int type = CORPS) {
        unit& u = add_cargo(id, transport);
        u.set_nation(nation);
        u.set_type(type);
        u.set_efficiency(90);
        return u;
    }
    // The Allied units that can leave the ships in the Baltic onto a hex of
    // the nation.
    static insert_request allied_landing(int nation) {
        insert_request r;
        r.list_mode = SEA_TRANS;
        r.sea_zone = BALTIC_SEA;
        r.unloading = true;
        r.side = ALLIED;
        r.nation = nation;
        return r;
    }
    static std::vector<std::string> shown_lines(std::size_t i) {
        const auto& shown = headless_message_window().shown;
        return i < shown.size() ? shown[i].lines : std::vector<std::string>{};
    }
    bool logged(log_file& log, const std::string& text) {
        for (const std::string& l : log_lines(log))
            if (l == text) return true;
        return false;
    }

    int hx = 0, hy = 0;
    std::vector<hex_pos> scrolls;
    std::vector<unit*> offered;
    std::function<unit*(unit_insert_list&)> pick = [](unit_insert_list& l) {
        return l.is_empty() ? nullptr : l.listed().front();
    };
};

// --- the chance ---------------------------------------------------------------------------

struct chance_case {
    const char* name;
    int type;
    bool fort;
    int terrain;
    bool defender;
    int weather_zone;
    bool ignore_weather;
    int chance;
    std::vector<std::string> lines;
};

class InvasionChance : public InvasionTest, public ::testing::WithParamInterface<chance_case> {};

TEST_P(InvasionChance, OfTheHex) {
    const chance_case& c = GetParam();
    hex_grid.set_fort(hx, hy, c.fort);
    hex_grid.set_terrain(hx, hy, c.terrain);
    hex_grid.set_weather_zone(hx, hy, c.weather_zone);
    options.set_ignore_amphib_weather(c.ignore_weather ? 1 : 0);
    if (c.defender) add_unit(1, CORPS, GERMANY, ON_MAP, hx, hy);
    unit& t = add_transport(2, BRITAIN);
    const unit& u = aboard(3, t, BRITAIN, c.type);
    EXPECT_EQ(combat::invasion_chance(u, hx, hy), c.chance);
    EXPECT_EQ(model_test::popup_lines(), c.lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, InvasionChance,
    ::testing::Values(
        chance_case{"every penalty",
                    CORPS,
                    true,
                    0,
                    true,
                    unit_test::mud_zone,
                    false,
                    3,
                    {"Starting invasion chance: 60%", "Fort Penalty! Chance now: 30%", "City Penalty! Chance now: 15%",
                     "Defender here! Chance now: 7%", "Weather is MUD! Chance now: 3%"}},
        chance_case{"a harbour ignores the fort",
                    HARBOR,
                    true,
                    1,
                    false,
                    unit_test::dry_zone,
                    false,
                    60,
                    {"Starting invasion chance: 60%", "Weather is DRY! Chance still: 60%"}},
        chance_case{"snow ignored",
                    CORPS,
                    false,
                    1,
                    false,
                    unit_test::snow_zone,
                    true,
                    60,
                    {"Starting invasion chance: 60%", "SNOW weather is ignored. "}},
        chance_case{"fort and city",
                    CORPS,
                    true,
                    0,
                    false,
                    unit_test::dry_zone,
                    false,
                    15,
                    {"Starting invasion chance: 60%", "Fort Penalty! Chance now: 30%", "City Penalty! Chance now: 15%",
                     "Weather is DRY! Chance still: 15%"}}),
    warfare_test::case_name());
// clang-format on

// A fort cuts a chance that starts below 30 below zero; the city halves it
// toward zero.
TEST_F(InvasionTest, ANegativeChanceIsKeptAndAlwaysFails) {
    ASSERT_TRUE(game_data.read_adata(file("ADATA\r\n  0  0  0   0 40  0  0\r\n  0  0  0   0 10  0  0\r\n")));
    hex_grid.set_fort(hx, hy, true);
    hex_grid.set_terrain(hx, hy, 0);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    EXPECT_EQ(combat::invasion_chance(u, hx, hy), -10);
    headless_message_window().answers = {true};
    EXPECT_FALSE(combat::invade_hex(u, hx, hy, false));
    EXPECT_EQ(u.status(), DISSOLVED);
}

// --- landing on one hex ----------------------------------------------------------------------

TEST_F(InvasionTest, AnUncontestedLandingAsksNothingAndNeverCostsLosses) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    d100s({10});  // a heavy-loss roll, which an uncontested landing ignores
    ASSERT_TRUE(combat::amphibious_invasion(hx, hy, false));
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.x(), hx);
    EXPECT_EQ(u.y(), hy);
    EXPECT_EQ(u.morale(), 54);
    EXPECT_EQ(u.aps(), 1);
    EXPECT_EQ(u.supply(), 7);  // the fixed supply [0]
    EXPECT_EQ(u.strength_tenths(), 100);
    EXPECT_TRUE(headless_message_window().shown.empty());
    EXPECT_TRUE(t.is_used());
    EXPECT_EQ(t.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(t.fleet_role(), FIRST_FLEET);
    EXPECT_EQ(t.order_zone(), NO_ZONE);
    EXPECT_EQ(offered, std::vector<unit*>{&u});
    EXPECT_TRUE(logged(game_log, "Invasion Successfull."));
    EXPECT_EQ(world.strips_refreshed, 1);
}

// A hex of the invader's side in an enemy's zone of control is contested:
// the landing rolls against the chance.
TEST_F(InvasionTest, AFriendlyHexInAnEnemyZoneOfControlIsContested) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, hx, hy);
        if (hex_grid.is_on_map(n.x, n.y) && !hex_grid.is_sea(n.x, n.y)) {
            add_unit(4, CORPS, GERMANY, ON_MAP, n.x, n.y);
            break;
        }
    }
    ASSERT_NE(hex_grid.zoc_state(hx, hy, ALLIED), 2);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    d100s({-10, -60});  // no heavy losses, a landing roll above the chance
    EXPECT_FALSE(combat::invade_hex(u, hx, hy, true));
    EXPECT_EQ(u.status(), DISSOLVED);
    EXPECT_TRUE(logged(game_log, "U3 conducts amphibious invasion!"));
}

TEST_F(InvasionTest, AContestedLandingAsksAndMayCostHeavyLosses) {
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    headless_message_window().answers = {true};
    d100s({10, 60});
    ASSERT_TRUE(combat::amphibious_invasion(hx, hy, false));
    ASSERT_EQ(headless_message_window().shown.size(), 1u);
    EXPECT_EQ(headless_message_window().shown[0].caption, "Amphibious Combat.");
    ASSERT_FALSE(shown_lines(0).empty());
    EXPECT_EQ(shown_lines(0).back(),
              "Invasion probability on hex " + std::to_string(hx) + "/" + std::to_string(hy) + ": 60%");
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(u.strength_tenths(), 10);
    EXPECT_EQ(u.morale(), 9);
    EXPECT_EQ(u.aps(), 0);
    ASSERT_FALSE(model_test::popup_lines().empty());
    EXPECT_EQ(model_test::popup_lines().back(), "U3 takes losses.");
    EXPECT_EQ(hex_grid.controller(hx, hy), BRITAIN);
    EXPECT_TRUE(logged(game_log, "U3 conducts amphibious invasion!"));
}

// Heavy losses come with a d100 below 11: a 10 costs them, an 11 does not.
// The landing itself needs a second d100 of at most the chance: 60 of 60
// lands, 61 fails.
TEST_F(InvasionTest, HeavyLossesComeWithARollBelow11AndALandingWithARollAtMostTheChance) {
    struct roll_case {
        int loss_roll, landing_roll;
        bool lands, losses;
    };
    // clang-format off
    for (const roll_case& c : {roll_case{10, 60, true, true}, roll_case{11, 60, true, false},
                               roll_case{11, 61, false, false}}) {
        SCOPED_TRACE(gamefile::format("rolls %i, %i", c.loss_roll, c.landing_roll));
        units.clear();
        unit& t = add_transport(2, BRITAIN);
        unit& u = aboard(3, t, BRITAIN);
        ASSERT_TRUE(test_files::seed_where(
            [&c] { return general_data::roll_d100() == c.loss_roll && general_data::roll_d100() == c.landing_roll; },
            "the rolls"));
        EXPECT_EQ(combat::invade_hex(u, hx, hy, true), c.lands);
        if (!c.lands) {
            EXPECT_EQ(u.status(), DISSOLVED);
            continue;
        }
        EXPECT_EQ(u.strength_tenths(), c.losses ? 10 : 100);
        EXPECT_EQ(u.morale(), c.losses ? 9 : 54);
        EXPECT_EQ(u.aps(), c.losses ? 0 : 1);
    }
    // clang-format on
}

TEST_F(InvasionTest, TheQuestionNamesTheBaseOnTheHex) {
    read_bases({unit_test::base_line("Kiel", hx, hy, 1)});
    unit& t = add_transport(2, BRITAIN);
    aboard(3, t, BRITAIN);
    headless_message_window().answers = {false};
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));
    ASSERT_FALSE(shown_lines(0).empty());
    EXPECT_EQ(shown_lines(0).back(), "Invasion probability on Kiel: 30%");  // a city halves it
}

TEST_F(InvasionTest, CancellingLandsNothing) {
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    headless_message_window().answers = {false};
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));
    EXPECT_EQ(u.status(), SEA_TRANS);
    EXPECT_EQ(u.order(), t.id());
    EXPECT_FALSE(t.is_used());
    EXPECT_EQ(hex_grid.controller(hx, hy), GERMANY);
}

struct failure_case {
    const char* name;
    int type;
    int status;
};

class FailedInvasion : public InvasionTest, public ::testing::WithParamInterface<failure_case> {};

TEST_P(FailedInvasion, LosesTheUnitAndUsesTheTransport) {
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN, GetParam().type);
    d100s({-10, -60});
    EXPECT_FALSE(combat::invade_hex(u, hx, hy, true));
    EXPECT_EQ(u.status(), GetParam().status);
    EXPECT_TRUE(t.is_used());
    EXPECT_EQ(t.aps(), 2);
    const auto& shown = headless_message_window().shown;
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].lines.size(), 1u);
    EXPECT_EQ(shown[0].lines[0].rfind("Invasion Failed. 60 chance. (Die:", 0), 0u) << shown[0].lines[0];
    EXPECT_EQ(headless_message_window().list_colour(), 0x808080u);
    EXPECT_TRUE(logged(game_log, "Invasion Failed. U3 dissolved."));
    const std::vector<std::string> ai = log_lines(ai_log);
    ASSERT_EQ(ai.size(), 2u);
    EXPECT_EQ(ai[0], shown[0].lines[0]);
    EXPECT_EQ(ai[1], "Invasion Failed. U3 dissolved.");
    EXPECT_EQ(hex_grid.controller(hx, hy), GERMANY);
}

// A harbour that leaves play is buildable again (the unit rules).
INSTANTIATE_TEST_SUITE_P(Cases, FailedInvasion,
                         ::testing::Values(failure_case{"a corps is dissolved", CORPS, DISSOLVED},
                                           failure_case{"a harbour is eliminated", HARBOR, BUILDABLE}),
                         warfare_test::case_name());

// The capture of the hex the defender leaves goes to the invading French
// unit's nation, not to Britain, the nation a land combat of the side gives
// it.
TEST_F(InvasionTest, TheDefenderRetreatsAndItsHexGoesToTheInvadersNation) {
    unit& defender = add_unit(4, CORPS, GERMANY, ON_MAP, hx, hy);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, FRANCE);
    d100s({-10, 30});
    ASSERT_TRUE(combat::amphibious_invasion(hx, hy, true));
    EXPECT_EQ(defender.status(), ON_MAP);
    EXPECT_NE(defender.x() * 100 + defender.y(), hx * 100 + hy);
    EXPECT_EQ(hex_grid.controller(hx, hy), FRANCE);
    EXPECT_EQ(u.x(), hx);
    EXPECT_EQ(u.y(), hy);
    EXPECT_TRUE(logged(ai_log, "AMPHIB:U3 unloaded."));
    EXPECT_EQ(scrolls, (std::vector<hex_pos>{{hx, hy}}));
}

// A file may stand several defenders on the hex: every one makes way, and
// the invader never lands among the enemy's units.
TEST_F(InvasionTest, EveryDefenderOnTheHexMakesWay) {
    unit& first = add_unit(4, CORPS, GERMANY, ON_MAP, hx, hy);
    unit& second = add_unit(5, CORPS, GERMANY, ON_MAP, hx, hy);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, FRANCE);
    d100s({-10, 30});
    ASSERT_TRUE(combat::amphibious_invasion(hx, hy, true));
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{hx, hy}));
    for (const unit* d : {&first, &second}) {
        SCOPED_TRACE(d->id());
        EXPECT_FALSE(d->is_on_map() && d->x() == hx && d->y() == hy);
    }
}

// What holds a defender in a land combat does not hold it against an
// invasion: the computer's hold on a base, the mobile defence.
TEST_F(InvasionTest, TheInvadedDefenderRetreatsWhateverWouldHoldItInALandCombat) {
    struct hold_case {
        const char* name;
        bool computer_on_city;
        bool mobile_defence;
    };
    for (const hold_case& c : {hold_case{"a computer defender on a city", true, false},
                               hold_case{"a German defender with the mobile defence", false, true}}) {
        SCOPED_TRACE(c.name);
        units.clear();
        clear_techs();
        clear_skills();
        hex_grid.set_terrain(hx, hy, c.computer_on_city ? 0 : 1);
        hex_grid.set_controller(hx, hy, GERMANY);
        options.set_axis_computer(c.computer_on_city);
        if (c.mobile_defence) {
            tech* d = new tech;
            d->set_id(mobile_defence_development);
            d->set_category(9);
            d->set_owner(nations.tech_owner(GERMANY));
            d->set_researched(true);
            d->set_effect_id(SKILL_IGNORE_RETREAT);
            techs.push(d);
            skill_slot& slot = skills.slot(0);
            slot.kind = SKILL_IGNORE_RETREAT;
            slot.chance = 100;
            slot.owner = GERMANY;
        }
        unit& defender = add_unit(4, CORPS, GERMANY, ON_MAP, hx, hy);
        unit& t = add_transport(2, BRITAIN);
        unit& u = aboard(3, t, BRITAIN);
        // No heavy losses, and a landing roll within the chance, which the
        // city and the defender cut to 15.
        d100s({-10, 15});
        ASSERT_TRUE(combat::amphibious_invasion(hx, hy, true));
        EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{hx, hy}));
        EXPECT_EQ(defender.status(), ON_MAP);
        EXPECT_NE((hex_pos{defender.x(), defender.y()}), (hex_pos{hx, hy}));
    }
    options.set_axis_computer(false);
    clear_techs();
    clear_skills();
}

TEST_F(InvasionTest, ADefenderWithNowhereToGoIsLostAndItsHexStillGoesToTheInvader) {
    unit& defender = add_unit(4, CORPS, GERMANY, ON_MAP, hx, hy);
    for (int d = 0; d < 6; ++d) {
        const hex_pos n = hex_grid.neighbour(d, hx, hy);
        if (hex_grid.is_on_map(n.x, n.y) && !hex_grid.is_sea(n.x, n.y)) hex_grid.set_controller(n.x, n.y, BRITAIN);
    }
    unit& t = add_transport(2, BRITAIN);
    aboard(3, t, FRANCE);
    d100s({-10, 30});
    ASSERT_TRUE(combat::amphibious_invasion(hx, hy, true));
    EXPECT_NE(defender.status(), ON_MAP);
    EXPECT_EQ(hex_grid.controller(hx, hy), FRANCE);
}

// --- the fleet and the transports ------------------------------------------------------------

TEST_F(InvasionTest, TheDefendersFleetInterceptsOncePerZoneAndTurn) {
    add_ship(10, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET, 200);
    // Two ships take four hits to sink, more than the British escort fires
    // in a battle: the fleet is there to intercept again, whatever the dice.
    add_ship(13, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET, 100);
    add_ship(11, ESCORT, BRITAIN, BALTIC_SEA, FIRST_FLEET, 10);
    unit& t = add_transport(2, BRITAIN);
    aboard(3, t, BRITAIN);
    aboard(4, t, BRITAIN);
    headless_message_window().answers = {false, false};
    combat::amphibious_invasion(hx, hy, false);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_TRUE(battles[0].interception);
    EXPECT_EQ(battles[0].zone, BALTIC_SEA);
    EXPECT_TRUE(game_data.invasion_flag(ALLIED, BALTIC_SEA));
    // A second loaded transport bound for the zone and a fresh escort,
    // which the first battle never saw, whatever it sank: the transport is
    // brought in, but the fleet that already intercepted this turn stays put.
    add_ship(12, ESCORT, BRITAIN, BALTIC_SEA, FIRST_FLEET, 10);
    unit& late = add_transport(5, BRITAIN);
    aboard(6, late, BRITAIN);
    ASSERT_GT(intercept_chance(naval_strength_around(ALLIED, BALTIC_SEA), naval_strength_at(AXIS, BALTIC_SEA)), 0);
    headless_message_window().answers = {false, false};
    combat::amphibious_invasion(hx, hy, false);
    EXPECT_EQ(late.sea_zone(), BALTIC_SEA);
    EXPECT_EQ(battles.size(), 1u);
}

TEST_F(InvasionTest, TransportsOfNationsNotAtWarStartNoInterception) {
    nation_of(USA, ALLIED_FRIENDLY);
    add_ship(10, ESCORT, GERMANY, BALTIC_SEA, FIRST_FLEET, 200);
    unit& t = add_transport(2, USA);
    aboard(3, t, USA);
    headless_message_window().answers = {false};
    combat::amphibious_invasion(hx, hy, false);
    EXPECT_TRUE(battles.empty());
    EXPECT_FALSE(game_data.invasion_flag(ALLIED, BALTIC_SEA));
    EXPECT_EQ(t.sea_zone(), BALTIC_SEA);
}

TEST_F(InvasionTest, NothingLandsWithoutALoadedTransportInTheZone) {
    unit& empty = add_transport(2, BRITAIN);
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));
    EXPECT_EQ(empty.sea_zone(), BALTIC_SEA);
    EXPECT_TRUE(offered.empty());
    unit& own = add_unit(5, CORPS, BRITAIN, ON_MAP, hx, hy);
    unit& t = add_transport(6, BRITAIN);
    aboard(7, t, BRITAIN);
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));  // the side's own unit stands there
    EXPECT_EQ(own.x(), hx);
    EXPECT_TRUE(offered.empty());
}

// An inland hex touches no sea zone: the transports with no destination are
// not sent to "no location".
TEST_F(InvasionTest, AnInlandHexSendsNoTransportAnywhere) {
    unit& idle = add_transport(2, BRITAIN, NO_ZONE);
    aboard(3, idle, BRITAIN);
    ASSERT_EQ(hex_grid.adjacent_sea_zone(20, 20), NO_ZONE);
    EXPECT_FALSE(combat::amphibious_invasion(20, 20, false));
    EXPECT_EQ(idle.sea_zone(), PORT_KIEL);
    EXPECT_EQ(idle.fleet_role(), TRANSPORTER);
}

// --- the units offered ----------------------------------------------------------------------------

TEST_F(InvasionTest, TheLandingOffersTheCargoBoundForTheZoneAndTheHarbours) {
    nation_of(SPAIN, NEUTRAL);
    unit& t = add_transport(2, BRITAIN);
    unit& other = add_transport(3, BRITAIN, NORTH_SEA);
    unit& british = aboard(4, t, BRITAIN);
    unit& spanish = aboard(5, t, SPAIN);
    aboard(6, other, BRITAIN);
    unit& harbour = add_unit(7, HARBOR, BRITAIN, SEA_TRANS, 0, 0);
    insert_request r = allied_landing(GERMANY);
    unit_insert_list list;
    list.setup(r);
    EXPECT_EQ(list.listed(), (std::vector<unit*>{&british, &harbour}));
    EXPECT_EQ(list.title(), "ALLIED UNITS UNLOADING");
    // A neutral's units land only on their own nation's hexes; a city or the
    // computer's pick lists no harbour.
    r.nation = SPAIN;
    r.target_is_city = true;
    list.setup(r);
    EXPECT_EQ(list.listed(), std::vector<unit*>{&spanish});
    r.nation = GERMANY;
    r.target_is_city = false;
    r.computer_only = true;
    list.setup(r);
    EXPECT_EQ(list.listed(), std::vector<unit*>{&british});
    r.sea_zone = W_MEDITERRANEAN;
    list.setup(r);
    EXPECT_EQ(list.title(), "NO units");
}

TEST_F(InvasionTest, TheComputerLandsItsStrongestOnAFriendlyHexAndItsWeakestOnAHostileOne) {
    unit& t = add_transport(2, BRITAIN);
    unit& weak = aboard(3, t, BRITAIN);
    weak.set_full_strength_tenths(40);
    unit& strong = aboard(4, t, BRITAIN);
    strong.set_full_strength_tenths(120);
    unit& equal = aboard(5, t, BRITAIN);
    equal.set_full_strength_tenths(120);
    insert_request r = allied_landing(BRITAIN);
    r.computer_only = true;
    unit_insert_list list;
    list.setup(r);
    list.pick_by_full_strength();
    EXPECT_EQ(list.chosen_unit(), &equal);  // the earlier of the two strongest in list order
    r.nation = GERMANY;
    list.setup(r);
    list.pick_by_full_strength();
    EXPECT_EQ(list.chosen_unit(), &weak);
    strong.set_full_strength_tenths(40);
    list.pick_by_full_strength();
    EXPECT_EQ(list.chosen_unit(), &strong);  // the earlier of the two weakest
    list.pick_last_plane();
    EXPECT_EQ(list.chosen_unit(), nullptr);  // no plane aboard
    weak.set_full_strength_tenths(999);
    strong.set_full_strength_tenths(999);
    equal.set_full_strength_tenths(1000);
    list.pick_by_full_strength();
    EXPECT_EQ(list.chosen_unit(), nullptr);
}

TEST_F(InvasionTest, ThePlayersChoiceMustBeListed) {
    unit& t = add_transport(2, BRITAIN);
    aboard(3, t, BRITAIN);
    unit& ashore = add_unit(8, CORPS, BRITAIN, ON_MAP, 30, 30);
    pick = [&](unit_insert_list&) { return &ashore; };
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));
    EXPECT_EQ(ashore.x(), 30);
    links_of_unit_insert() = {};  // no dialog: the player picks nothing
    EXPECT_FALSE(combat::amphibious_invasion(hx, hy, false));
}

TEST_F(InvasionTest, TheComputerLoadsIntoTheFirstTransportWithRoom) {
    unit& full = add_ship(2, TRANSPORT, BRITAIN, BALTIC_SEA, TRANSPORTER, 10);
    aboard(3, full, BRITAIN);
    unit& used = add_ship(4, TRANSPORT, BRITAIN, BALTIC_SEA, TRANSPORTER, 40);
    used.set_used(true);
    unit& free = add_ship(5, TRANSPORT, BRITAIN, BALTIC_SEA, TRANSPORTER, 40);
    add_ship(6, TRANSPORT, GERMANY, BALTIC_SEA, TRANSPORTER, 40);
    EXPECT_EQ(combat::find_transport_with_room(10, BALTIC_SEA), &free);
    EXPECT_EQ(combat::find_transport_with_room(50, BALTIC_SEA), nullptr);
    EXPECT_EQ(combat::find_transport_with_room(10, NORTH_SEA), nullptr);
}

// --- harbours --------------------------------------------------------------------------------

TEST_F(InvasionTest, TheComputerLandsAHarbourWithNoActionPoints) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    unit& harbour = add_unit(2, HARBOR, BRITAIN, SEA_TRANS, 0, 0);
    ASSERT_TRUE(combat::land_harbor_unit(hx, hy));
    EXPECT_EQ(harbour.status(), ON_MAP);
    EXPECT_EQ(harbour.aps(), 0);
    EXPECT_EQ(harbour.countdown(), 2);
    EXPECT_TRUE(logged(ai_log, "AMPHIB:U2 (Harbor) unloaded."));
    EXPECT_EQ(world.strips_refreshed, 1);
    EXPECT_FALSE(combat::land_harbor_unit(hx, hy));  // none left at sea, and the hex is taken
}

// The player's "Amph": a harbour at sea lands where no unit of the side
// stands, so not behind an invader on the same hex.
TEST_F(InvasionTest, ThePlayersAmphLandsAHarbourWhereNoUnitLanded) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    const hex_pos leningrad = hex_grid.port_hex(PORT_LENINGRAD);
    hex_grid.set_controller(leningrad.x, leningrad.y, BRITAIN);
    unit& t = add_transport(2, BRITAIN);
    unit& u = aboard(3, t, BRITAIN);
    unit& harbour = add_unit(4, HARBOR, BRITAIN, SEA_TRANS, 0, 0);
    invade_from_sea(hx, hy);
    EXPECT_EQ(offered, (std::vector<unit*>{&u, &harbour}));
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(harbour.status(), SEA_TRANS);
    invade_from_sea(leningrad.x, leningrad.y);
    EXPECT_EQ(harbour.status(), ON_MAP);
    EXPECT_EQ(harbour.x(), leningrad.x);
    EXPECT_EQ(harbour.countdown(), 2);
}

// --- the main window's rules ------------------------------------------------------------------

TEST_F(InvasionTest, TheAmphCommandNeedsAnImpulseOfLandingsAndLoadedTransports) {
    unit& t = add_transport(2, BRITAIN);
    aboard(3, t, BRITAIN);
    EXPECT_TRUE(can_invade_from_sea(hx, hy));
    EXPECT_FALSE(can_invade_from_sea(20, 20));  // no coast
    game_data.set_impulse(3);
    EXPECT_FALSE(can_invade_from_sea(hx, hy));
    game_data.set_impulse(2);
    t.set_order_zone(NORTH_SEA);
    EXPECT_FALSE(can_invade_from_sea(hx, hy));
    // A harbour at sea beside a transport that has unloaded in the zone.
    add_unit(4, HARBOR, BRITAIN, SEA_TRANS, 0, 0);
    unit& used = add_transport(5, BRITAIN, NO_ZONE);
    used.set_sea_zone(BALTIC_SEA);
    EXPECT_FALSE(can_invade_from_sea(hx, hy));
    used.set_used(true);
    EXPECT_TRUE(can_invade_from_sea(hx, hy));
}

TEST_F(InvasionTest, AnEvacuatedUnitLandsOncePerZoneAndImpulse) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    unit& t = add_transport(2, BRITAIN);
    unit& first = aboard(3, t, BRITAIN);
    unit& second = aboard(4, t, BRITAIN);
    for (unit* u : {&first, &second}) {
        u->set_status(EVAC);
        u->set_sea_zone(BALTIC_SEA);
        u->set_order(t.id());
    }
    EXPECT_TRUE(can_land_evacuated_unit(hx, hy));
    EXPECT_FALSE(can_land_evacuated_unit(20, 20));
    // A coast of a zone where nobody evacuated.
    const hex_pos north_sea = hex_grid.port_hex(12);
    hex_grid.set_controller(north_sea.x, north_sea.y, BRITAIN);
    ASSERT_EQ(hex_grid.adjacent_sea_zone(north_sea.x, north_sea.y), NORTH_SEA);
    EXPECT_FALSE(can_land_evacuated_unit(north_sea.x, north_sea.y));
    ASSERT_TRUE(land_evacuated_unit(hx, hy));
    EXPECT_EQ(offered.size(), 2u);
    unit& landed = first.is_on_map() ? first : second;
    EXPECT_EQ(landed.x(), hx);
    EXPECT_EQ(landed.aps(), 0);
    EXPECT_EQ(landed.morale(), 20);
    EXPECT_EQ(landed.strength_tenths(), 10);
    EXPECT_TRUE(t.is_used());
    // Another coast of the same zone.
    const hex_pos next = hex_grid.port_hex(PORT_LENINGRAD);
    hex_grid.set_controller(next.x, next.y, BRITAIN);
    ASSERT_EQ(hex_grid.adjacent_sea_zone(next.x, next.y), BALTIC_SEA);
    EXPECT_TRUE(can_land_evacuated_unit(next.x, next.y));
    EXPECT_FALSE(land_evacuated_unit(next.x, next.y));  // the zone's evacuation is done this impulse
    game_data.clear_impulse_flags();
    EXPECT_TRUE(land_evacuated_unit(next.x, next.y));
    // A hex held by the enemy or already taken offers no landing.
    EXPECT_FALSE(can_land_evacuated_unit(hx, hy));
}

// The landing asks for a free hex again when pressed: a unit placed or
// retreated onto the coast since the click lands nobody there.
TEST_F(InvasionTest, AnEvacuatedUnitIsRefusedAHexTakenSinceTheClick) {
    hex_grid.set_controller(hx, hy, BRITAIN);
    unit& t = add_transport(2, BRITAIN);
    unit& evacuee = aboard(3, t, BRITAIN);
    evacuee.set_status(EVAC);
    evacuee.set_sea_zone(BALTIC_SEA);
    evacuee.set_order(t.id());
    ASSERT_TRUE(can_land_evacuated_unit(hx, hy));
    add_unit(4, CORPS, BRITAIN, ON_MAP, hx, hy);
    EXPECT_FALSE(land_evacuated_unit(hx, hy));
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(evacuee.status(), EVAC);
    EXPECT_FALSE(game_data.evacuation_flag(ALLIED, BALTIC_SEA));
}

}  // namespace
