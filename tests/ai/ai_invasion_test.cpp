// The computer's scripted invasions on a small map of the north and of the
// Gibraltar strait: Germany's invasion of Norway from Konigsberg in 1940 and
// what stops it, the evacuation of Norway once the campaign is over, the
// Allied landing next to Gibraltar held by the Axis, the harbour unit that
// follows a landing cut off from supply, and Germany's want of an army
// group at Konigsberg while the Norway window is open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_assault.h"
#include "ai/ai_movement.h"
#include "ai/ai_player.h"
#include "ai/ai_reserves.h"
#include "economy/politics.h"
#include "model/messages.h"
#include "tests/ai/assault_world.h"
#include "model/dice.h"

namespace {

using ai_test::AssaultWorld;

constexpr hex_pos konigsberg{24, 10};
constexpr hex_pos norway_target{15, 5};
constexpr hex_pos embarkation{17, 4};
constexpr hex_pos evacuation_target{21, 11};
constexpr hex_pos gibraltar{3, 37};
constexpr hex_pos london{8, 15};
constexpr hex_pos liverpool{6, 12};
constexpr hex_pos malta{18, 38};

// The Baltic from Konigsberg to the Norwegian coast (rows 6..9), reaching
// up to (17,4) and down to (21,11); the North Sea off London; the South
// Atlantic along column 2 off Gibraltar; the West Mediterranean off Malta.
// Norway is x 12..19, y 0..5; Britain x 0..8, y 10..20; Spain x 0..8,
// y 33..41 with Gibraltar British, held by Germany. Every invasion lands.
class NorthWorld : public AssaultWorld {
protected:
    void SetUp() override {
        AssaultWorld::SetUp();
        std::vector<paint> sea;
        for (int x = 14; x <= 23; ++x)
            for (int y = 6; y <= 9; ++y) sea.push_back({x, y, TERRAIN_SEA, BALTIC_SEA});
        for (hex_pos p : {hex_pos{17, 5}, hex_pos{21, 10}, hex_pos{23, 10}})
            sea.push_back({p.x, p.y, TERRAIN_SEA, BALTIC_SEA});
        for (int y = 12; y <= 18; ++y) sea.push_back({9, y, TERRAIN_SEA, NORTH_SEA});
        sea.push_back({liverpool.x + 1, liverpool.y, TERRAIN_SEA, NORTH_SEA});
        for (int y = 33; y <= 41; ++y) sea.push_back({2, y, TERRAIN_SEA, SOUTH_ATLANTIC});
        sea.push_back({malta.x, malta.y + 1, TERRAIN_SEA, W_MEDITERRANEAN});
        repaint(sea);
        own(NORWAY, 12, 0, 19, 5);
        own(BRITAIN, 0, 10, 8, 20);
        own(SPAIN, 0, 33, 8, 41);
        hex_grid.set_owner(gibraltar.x, gibraltar.y, BRITAIN);
        hex_grid.set_controller(gibraltar.x, gibraltar.y, GERMANY);
        nation_of(NORWAY, NEUTRAL).name = "Norway";
        nation_of(SPAIN, NEUTRAL).name = "Spain";
        nation_of(POLAND, CONQUERED);
        nation_of(RUSSIA, NEUTRAL);
        nation_of(FRANCE, CONQUERED);
        nation_of(USA, ALLIED).name = "USA";
        bases_here.clear();
        one_base(konigsberg.x, konigsberg.y, "Konigsberg");
        one_base(london.x, london.y, "London");
        calendar(1, general_data::weather_dry);
        politics.set_norway_state(NORWAY_INVASION_POSSIBLE);
        options.set_allied_computer(true);
        ai_phase_rules r = game_ai_phase_rules();
        r.ai_move_transports = [this](int nation, int zone) { transports_sent.push_back({nation, zone}); };
        r.ai_move_fleet = [this](int, int zone, const std::string& label) {
            fleets_sent.push_back(label + " " + std::to_string(zone));
        };
        rules_of_ai_phase() = r;
        headless_message_window().shown.clear();
        ASSERT_EQ(hex_grid.adjacent_sea_zone(konigsberg.x, konigsberg.y), BALTIC_SEA);
        ASSERT_EQ(hex_grid.adjacent_sea_zone(norway_target.x, norway_target.y), BALTIC_SEA);
        ASSERT_EQ(hex_grid.adjacent_sea_zone(embarkation.x, embarkation.y), BALTIC_SEA);
        ASSERT_EQ(hex_grid.adjacent_sea_zone(evacuation_target.x, evacuation_target.y), BALTIC_SEA);
        ASSERT_EQ(hex_grid.adjacent_sea_zone(london.x, london.y), NORTH_SEA);
        ASSERT_EQ(hex_grid.adjacent_sea_zone(gibraltar.x, gibraltar.y), SOUTH_ATLANTIC);
        ASSERT_EQ(hex_grid.port_sea_zone(PORT_MALTA), W_MEDITERRANEAN);
    }
    void TearDown() override {
        politics.set_norway_state(0);
        options.set_allied_computer(false);
        AssaultWorld::TearDown();
    }

public:
    // The year index and the weather of the Arctic Circle; the rest of the
    // map's weather is dry. Impulse 1, the Axis to move, every invasion
    // chance 100 % and the dice fixed again (reading the data seeds them
    // from the clock).
    void calendar(int year, int arctic_weather) {
        ASSERT_TRUE(game_data.read(
            file(test_files::sections(gamefile::format(" 0 4 %i  1 %i 0 2 1 1 0 5 6 50", year, arctic_weather)))));
        ASSERT_TRUE(
            game_data.read_adata(file("ADATA\r\n"
                                      "  0  0  0   0 100  0  0 0 0 0 0 0 0 0\r\n"
                                      "  0  0  0   0 100  0  0 0 0 0 0 0 0 0\r\n")));
        ASSERT_EQ(game_data.invasion_chance(AXIS), 100);
        ASSERT_EQ(game_data.invasion_chance(ALLIED), 100);
        game_data.set_side(AXIS);
        dice::seed(7);
    }

protected:
    static void own(int nation, int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (!hex_grid.is_sea(x, y)) {
                    hex_grid.set_owner(x, y, nation);
                    hex_grid.set_controller(x, y, nation);
                }
    }
    // Corps of the nation on the hexes.
    static std::vector<unit*> corps(int first_id, int nation, std::initializer_list<hex_pos> at) {
        std::vector<unit*> made;
        for (hex_pos p : at) {
            unit& u = unit_at(first_id++, CORPS, nation, p.x, p.y);
            u.set_morale(50);
            made.push_back(&u);
        }
        return made;
    }
    // Germany's invasion force: two transports in the Baltic and four corps
    // around Konigsberg.
    std::vector<unit*> german_force() {
        transport(40, GERMANY, BALTIC_SEA);
        transport(41, GERMANY, BALTIC_SEA);
        return corps(21, GERMANY, {{25, 10}, {25, 11}, {24, 11}, {26, 10}});
    }
    // The log so far; it goes on afterwards.
    std::vector<std::string> log_so_far() {
        std::vector<std::string> lines = ai_lines();
        ai_log.open_append(ai_log_name);
        return lines;
    }
    bool logged_prefix(const std::string& prefix) {
        for (const std::string& l : log_so_far())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    static int on_owner(int owner, int nation) {
        int n = 0;
        for (const unit& u : units)
            n += u.is_on_map() && u.is_land() && u.nation() == nation && hex_grid.owner(u.x(), u.y()) == owner ? 1 : 0;
        return n;
    }
    static bool caption_shown(const std::string& caption) {
        for (const auto& s : headless_message_window().shown)
            if (s.caption == caption) return true;
        return false;
    }

    std::vector<hex_pos> transports_sent;
    std::vector<std::string> fleets_sent;
};

// --- Norway --------------------------------------------------------------------------------

// A Norwegian unit near the coast makes (15,5) a landing hex once Norway is
// at war with the Axis; Germany lands from Konigsberg.
TEST_F(NorthWorld, GermanyInvadesNorwayIn1940FromKonigsberg) {
    const std::vector<unit*> force = german_force();
    unit_at(30, CORPS, NORWAY, 15, 3, 2.0);
    ASSERT_TRUE(politics.can_invade_norway(GERMANY));
    computer_assault.plan_invasion(GERMANY);
    EXPECT_EQ(nations.alliance(NORWAY), ALLIED);
    EXPECT_TRUE(caption_shown("AI- NORWAY invasion check passed."));
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_UNDER_WAY);
    EXPECT_TRUE(logged("AMPHIB:Source base found:Konigsberg (Germany invading)"));
    EXPECT_TRUE(logged("AMPHIB:NORWAY 15/5 open hex found (Norway)."));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{GERMANY, BALTIC_SEA}}));
    EXPECT_GE(on_owner(NORWAY, GERMANY), 2);
    EXPECT_EQ(units.count_side_status(AXIS, SEA_TRANS), 0);
    // The landed units walked inland off the landing hex or stand on it.
    for (unit* u : force) {
        if (u->is_on_map() && hex_grid.owner(u->x(), u->y()) == NORWAY) {
            EXPECT_EQ(u->status(), ON_MAP);
        }
    }
}

// Each case changes one condition of the 1940 window; none of them lets
// Norway be drawn into the war or invaded.
TEST_F(NorthWorld, TheNorwayInvasionNeedsItsYearWindowAndDryArcticWeather) {
    struct stop_case {
        const char* name;
        std::function<void(NorthWorld&)> world;
    };
    const stop_case cases[] = {
        {"1939", [](NorthWorld& w) { w.calendar(0, general_data::weather_dry); }},
        {"mud in the Arctic Circle", [](NorthWorld& w) { w.calendar(1, 1); }},
        {"the embarkation hex held by the Axis", [](NorthWorld&) { hex_grid.set_controller(17, 4, GERMANY); }},
        {"Poland not conquered", [](NorthWorld&) { nation_of(POLAND, ALLIED); }},
        {"Russia Allied", [](NorthWorld&) { nation_of(RUSSIA, ALLIED); }},
        {"six Axis units in Norway already",
         [](NorthWorld&) {
             for (int i = 0; i < 6; ++i) unit_at(60 + i, CORPS, GERMANY, 12 + i, 0);
         }},
        {"every transport used",
         [](NorthWorld&) {
             for (unit& u : units)
                 if (u.type() == TRANSPORT) u.set_used(true);
         }},
    };
    for (const stop_case& c : cases) {
        units.clear();
        // France at war keeps Germany from any other invasion.
        nation_of(FRANCE, ALLIED);
        nation_of(NORWAY, NEUTRAL);
        nation_of(POLAND, CONQUERED);
        nation_of(RUSSIA, NEUTRAL);
        own(NORWAY, 12, 0, 19, 5);
        calendar(1, general_data::weather_dry);
        politics.set_norway_state(NORWAY_INVASION_POSSIBLE);
        german_force();
        unit_at(30, CORPS, NORWAY, 15, 3, 2.0);
        c.world(*this);
        const int axis_before = units.count_land_units_in_nation(NORWAY, AXIS);
        computer_assault.plan_invasion(GERMANY);
        EXPECT_EQ(nations.alliance(NORWAY), NEUTRAL) << c.name;
        EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_POSSIBLE) << c.name;
        EXPECT_EQ(units.count_land_units_in_nation(NORWAY, AXIS), axis_before) << c.name;
        EXPECT_EQ(units.count_side_status(AXIS, SEA_TRANS), 0) << c.name;
    }
}

// Without an Allied unit near the coast no Norwegian hex is a landing hex:
// Norway is at war and the campaign under way, but no unit sails.
TEST_F(NorthWorld, NorwayJoinsTheWarEvenWhenNoLandingHexIsFound) {
    german_force();
    computer_assault.plan_invasion(GERMANY);
    EXPECT_EQ(nations.alliance(NORWAY), ALLIED);
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_UNDER_WAY);
    EXPECT_FALSE(logged_prefix("AMPHIB:NORWAY "));
    EXPECT_TRUE(transports_sent.empty());
    EXPECT_EQ(on_owner(NORWAY, GERMANY), 0);
}

// Norway already on the Allied side: its entry is not made again, the
// invasion goes ahead.
TEST_F(NorthWorld, ANorwayAlreadyAtWarIsInvadedWithoutASecondEntry) {
    german_force();
    nation_of(NORWAY, ALLIED);
    unit_at(30, CORPS, NORWAY, 15, 3, 2.0);
    computer_assault.plan_invasion(GERMANY);
    EXPECT_FALSE(caption_shown("AI- NORWAY invasion check passed."));
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_UNDER_WAY);
    EXPECT_TRUE(logged("AMPHIB:NORWAY 15/5 open hex found (Norway)."));
    EXPECT_GE(on_owner(NORWAY, GERMANY), 1);
}

// --- the Norway evacuation -----------------------------------------------------------------

// The campaign over, Norway conquered and held by Germany.
class Evacuation : public NorthWorld {
protected:
    void SetUp() override {
        NorthWorld::SetUp();
        nation_of(NORWAY, CONQUERED);
        control(GERMANY, 12, 0, 19, 5);
        politics.set_norway_state(NORWAY_CAMPAIGN_OVER);
    }
};

TEST_F(Evacuation, IsDueForGermanyInImpulses1And2WithTwoAxisUnitsAndNoAlliedOneInNorway) {
    struct due_case {
        const char* name;
        int power, impulse, state, axis_units;
        bool allied_unit, due;
    };
    const due_case cases[] = {
        {"the campaign over, 2 Axis units", GERMANY, 1, NORWAY_CAMPAIGN_OVER, 2, false, true},
        {"impulse 2", GERMANY, 2, NORWAY_CAMPAIGN_OVER, 2, false, true},
        {"impulse 3", GERMANY, 3, NORWAY_CAMPAIGN_OVER, 2, false, false},
        {"the campaign under way", GERMANY, 1, NORWAY_INVASION_UNDER_WAY, 2, false, false},
        {"a single Axis unit", GERMANY, 1, NORWAY_CAMPAIGN_OVER, 1, false, false},
        {"an Allied unit in Norway", GERMANY, 1, NORWAY_CAMPAIGN_OVER, 2, true, false},
        {"Italy", ITALY, 1, NORWAY_CAMPAIGN_OVER, 2, false, false},
    };
    nation_of(ITALY, AXIS);
    for (const due_case& c : cases) {
        units.clear();
        game_data.set_impulse(c.impulse);
        politics.set_norway_state(c.state);
        for (int i = 0; i < c.axis_units; ++i) unit_at(1 + i, ARMY, GERMANY, 13 + i, 2);
        if (c.allied_unit) {
            hex_grid.set_controller(12, 0, BRITAIN);
            unit_at(9, CORPS, BRITAIN, 12, 0);
        }
        EXPECT_EQ(computer_assault.norway_evacuation_due(c.power), c.due) << c.name;
        hex_grid.set_controller(12, 0, GERMANY);
    }
}

// A corps on the embarkation hex steps aside for the others to load there,
// unless every Axis unit in Norway is a corps.
TEST_F(Evacuation, ACorpsOnTheEmbarkationHexMakesRoomOnlyForUnitsOfOtherTypes) {
    one_base(embarkation.x, embarkation.y, "Bergen");
    for (bool other_type : {true, false}) {
        units.clear();
        unit& c = unit_at(1, CORPS, GERMANY, embarkation.x, embarkation.y);
        unit_at(2, other_type ? ARMY : CORPS, GERMANY, 14, 2);
        ASSERT_TRUE(computer_assault.norway_evacuation_due(GERMANY)) << other_type;
        EXPECT_EQ((hex_pos{c.x(), c.y()}) == embarkation, !other_type) << other_type;
        if (other_type) {
            EXPECT_EQ(hex_grid.owner(c.x(), c.y()), NORWAY);
            EXPECT_LE(std::abs(c.x() - embarkation.x) + std::abs(c.y() - embarkation.y), 2);
        }
    }
}

// The German units in Norway sail from (17,4) to (21,11) on the Baltic
// coast of Germany; the plan needs Germany's own source base first.
TEST_F(Evacuation, TheUnitsInNorwaySailFromTheEmbarkationHexToGermany) {
    transport(40, GERMANY, BALTIC_SEA);
    transport(41, GERMANY, BALTIC_SEA);
    corps(21, GERMANY, {{25, 10}});
    const std::vector<unit*> norway = corps(31, GERMANY, {{16, 4}, {17, 3}, {18, 3}, {16, 3}});
    one_base(embarkation.x, embarkation.y, "Bergen");
    computer_assault.plan_invasion(GERMANY);
    EXPECT_TRUE(logged("AMPHIB:Evac NORWAY to 21/11."));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{GERMANY, BALTIC_SEA}}));
    int home = 0;
    for (unit* u : norway) home += u->is_on_map() && hex_grid.owner(u->x(), u->y()) == GERMANY ? 1 : 0;
    EXPECT_GE(home, 2);
    EXPECT_EQ(units.count_side_status(AXIS, SEA_TRANS), 0);
    // Not drawn into a new invasion of Norway.
    EXPECT_EQ(politics.norway_state(), NORWAY_CAMPAIGN_OVER);
}

// No base at the embarkation hex: nobody sails and nothing breaks.
TEST_F(Evacuation, WithoutABaseAtTheEmbarkationHexNobodySails) {
    transport(40, GERMANY, BALTIC_SEA);
    corps(21, GERMANY, {{25, 10}});
    corps(31, GERMANY, {{16, 4}, {17, 3}});
    computer_assault.plan_invasion(GERMANY);
    EXPECT_TRUE(logged("AMPHIB:Evac NORWAY to 21/11."));
    EXPECT_TRUE(transports_sent.empty());
    EXPECT_EQ(units.count_land_units_in_nation(NORWAY, AXIS), 2);
}

// --- Gibraltar -----------------------------------------------------------------------------

// A British escort at the location.
unit& escort(int id, int location) {
    unit& s = AssaultWorld::add_unit(id, ESCORT, BRITAIN, ON_MAP, location, FIRST_FLEET);
    s.set_full_strength_tenths(20);
    s.set_strength_tenths(20);
    return s;
}

TEST_F(NorthWorld, TheGibraltarLandingIsDueForTheWesternAlliesWithEightShipsInTheMediterranean) {
    struct due_case {
        const char* name;
        int power, gibraltar_holder;
        int west, east, in_malta, atlantic;
        bool due;
    };
    const due_case cases[] = {
        {"Britain, 8 ships in the West", BRITAIN, GERMANY, 8, 0, 0, 0, true},
        {"the USA, 4 and 4", USA, GERMANY, 4, 4, 0, 0, true},
        {"7 at sea and 1 in Malta", BRITAIN, GERMANY, 4, 3, 1, 0, true},
        {"7 ships", BRITAIN, GERMANY, 4, 3, 0, 0, false},
        {"7 and 5 in the Atlantic", BRITAIN, GERMANY, 7, 0, 0, 5, false},
        {"Gibraltar held by Britain", BRITAIN, BRITAIN, 8, 0, 0, 0, false},
        {"Gibraltar held by neutral Spain", BRITAIN, SPAIN, 8, 0, 0, 0, false},
        {"Germany", GERMANY, GERMANY, 8, 0, 0, 0, false},
    };
    for (const due_case& c : cases) {
        units.clear();
        hex_grid.set_controller(gibraltar.x, gibraltar.y, c.gibraltar_holder);
        int id = 1;
        for (int i = 0; i < c.west; ++i) escort(id++, W_MEDITERRANEAN);
        for (int i = 0; i < c.east; ++i) escort(id++, E_MEDITERRANEAN);
        for (int i = 0; i < c.in_malta; ++i) escort(id++, PORT_MALTA);
        for (int i = 0; i < c.atlantic; ++i) escort(id++, SOUTH_ATLANTIC);
        EXPECT_EQ(computer_assault.gibraltar_invasion_due(c.power), c.due) << c.name;
    }
}

// Spain at war with the Axis, a German corps on Gibraltar; British corps
// around London and a transport in the North Sea.
class GibraltarLanding : public NorthWorld {
protected:
    void SetUp() override {
        NorthWorld::SetUp();
        game_data.set_side(ALLIED);
        nation_of(SPAIN, AXIS);
        corps(50, GERMANY, {gibraltar});
        for (int i = 0; i < 8; ++i) escort(60 + i, W_MEDITERRANEAN);
        transport(20, BRITAIN, NORTH_SEA);
        transport(19, BRITAIN, NORTH_SEA);
    }
    bool lands_next_to_gibraltar(const std::vector<unit*>& invaders) {
        int ashore = 0;
        for (unit* u : invaders) ashore += u->is_on_map() && hex_grid.owner(u->x(), u->y()) == SPAIN ? 1 : 0;
        return ashore >= 2;
    }
};

TEST_F(GibraltarLanding, BritainLandsOnTheNearestSpanishCoastHex) {
    const std::vector<unit*> invaders = corps(21, BRITAIN, {{7, 14}, {7, 16}, {6, 15}, {6, 14}});
    computer_assault.plan_invasion(BRITAIN);
    EXPECT_TRUE(logged_prefix("AMPHIB:Gibraltar "));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{BRITAIN, NORTH_SEA}}));
    EXPECT_TRUE(lands_next_to_gibraltar(invaders));
    // The hex named is a coastal neighbour of Gibraltar owned by Spain.
    int lx = -1, ly = -1;
    for (const std::string& l : log_so_far())
        if (std::sscanf(l.c_str(), "AMPHIB:Gibraltar %d/%d open hex found", &lx, &ly) == 2) break;
    EXPECT_EQ(hex_grid.owner(lx, ly), SPAIN);
    EXPECT_EQ(hex_grid.walkpath_distance(gibraltar.x, gibraltar.y, lx, ly, 10, false), 1);
    // Spain, not at war with Britain's enemies' friends: no general landing.
    EXPECT_FALSE(logged_prefix("AMPHIB:London open base found"));
}

// The US plan sails from Liverpool; the landing is Britain's.
TEST_F(GibraltarLanding, APlanOfTheUsaLandsForBritainFromLiverpool) {
    one_base(liverpool.x, liverpool.y, "Liverpool");
    const std::vector<unit*> invaders = corps(21, BRITAIN, {{5, 12}, {6, 13}, {5, 11}, {6, 11}});
    ASSERT_EQ(hex_grid.adjacent_sea_zone(liverpool.x, liverpool.y), NORTH_SEA);
    computer_assault.plan_invasion(USA);
    EXPECT_TRUE(logged("AMPHIB:Source base found:Liverpool (USA invading)"));
    EXPECT_TRUE(logged_prefix("AMPHIB:Gibraltar "));
    EXPECT_EQ(transports_sent, (std::vector<hex_pos>{{BRITAIN, NORTH_SEA}}));
    EXPECT_TRUE(lands_next_to_gibraltar(invaders));
}

// Gibraltar in Allied hands again: Britain makes its general plan instead.
TEST_F(GibraltarLanding, NoGibraltarLandingOnceGibraltarIsAllied) {
    hex_grid.set_controller(gibraltar.x, gibraltar.y, BRITAIN);
    corps(21, BRITAIN, {{7, 14}, {7, 16}, {6, 15}, {6, 14}});
    computer_assault.plan_invasion(BRITAIN);
    EXPECT_FALSE(logged_prefix("AMPHIB:Gibraltar "));
}

// --- the harbour ---------------------------------------------------------------------------

// A British landing on (3,36) next to Gibraltar: a harbour unit at sea in
// the South Atlantic, Britain's to land or not.
class HarbourLanding : public GibraltarLanding {
protected:
    unit& harbour_at_sea(int nation) {
        unit& t = transport(30, nation, SOUTH_ATLANTIC);
        t.set_order_zone(SOUTH_ATLANTIC);
        unit& h = unit_at(31, HARBOR, nation, 0, 0);
        h.set_name("H1");
        h.set_status(SEA_TRANS);
        h.set_order(t.id());
        return h;
    }
    static constexpr hex_pos landing{3, 36};
};

TEST_F(HarbourLanding, AHarbourFollowsOnlyALandingCutOffFromSupply) {
    struct harbour_case {
        const char* name;
        int harbour_nation;  // -1: none
        bool in_supply;
        int blockers;  // units on the landing hex and around it
        const char* line;
        bool landed;
    };
    const harbour_case cases[] = {
        {"no harbour", -1, false, 0, "HARBOR:No Harbor unit found.", false},
        {"a German harbour only", GERMANY, false, 0, "HARBOR:No Harbor unit found.", false},
        {"in supply", BRITAIN, true, 0, "HARBOR:Mulburry not required.", false},
        {"cut off, the hex free", BRITAIN, false, 0, "HARBOR:Attempting unload harbor unit.", true},
        {"cut off, a unit that steps aside", BRITAIN, false, 1, "HARBOR:Attempting unload harbor unit.", true},
        {"cut off, a unit with nowhere to go", BRITAIN, false, 7, "HARBOR:Can't unload harbor. Unit Blocking Hex.",
         false},
    };
    ASSERT_EQ(hex_grid.coast_type(landing.x, landing.y), 2);
    for (const harbour_case& c : cases) {
        units.clear();
        ai_log.open_new(ai_log_name);
        bases_here.clear();
        one_base(konigsberg.x, konigsberg.y, "Konigsberg");
        if (c.in_supply) one_base(4, 36, "Cadiz");
        own(SPAIN, 0, 33, 8, 41);
        if (c.in_supply) hex_grid.set_controller(4, 36, BRITAIN);
        hex_grid.set_controller(landing.x, landing.y, BRITAIN);
        unit* h = c.harbour_nation >= 0 ? &harbour_at_sea(c.harbour_nation) : nullptr;
        if (c.blockers > 0) corps(70, BRITAIN, {landing});
        if (c.blockers > 1) {
            int id = 71;
            for (int d = 0; d < 6; ++d) {
                const hex_pos n = hex_grid.neighbour(d, landing.x, landing.y);
                if (!hex_grid.is_sea(n.x, n.y)) corps(id++, BRITAIN, {n});
            }
        }
        ASSERT_EQ(supply_net.is_cut_off(landing.x, landing.y, ALLIED), !c.in_supply) << c.name;
        computer_assault.land_harbor(SOUTH_ATLANTIC, landing.x, landing.y, BRITAIN);
        EXPECT_TRUE(logged(c.line)) << c.name;
        if (h) {
            EXPECT_EQ(h->is_on_map() && h->x() == landing.x && h->y() == landing.y, c.landed) << c.name;
        }
        EXPECT_EQ(logged("AMPHIB:H1 (Harbor) unloaded."), c.landed) << c.name;
    }
}

// --- Konigsberg ----------------------------------------------------------------------------

// The Norway window open (1940, Poland conquered, Russia neutral, (17,4)
// Norwegian): Germany wants an army group able to reach Konigsberg.
TEST_F(NorthWorld, GermanyWantsAnArmyGroupAtKonigsbergWhileTheNorwayWindowIsOpen) {
    struct want_case {
        const char* name;
        std::function<void(NorthWorld&)> world;
        bool wanted;
    };
    const want_case cases[] = {
        {"no army group", [](NorthWorld&) {}, true},
        {"an army group on Konigsberg",
         [](NorthWorld&) { unit_at(1, ARMY_GROUP, GERMANY, konigsberg.x, konigsberg.y); }, false},
        {"a limited army group two hexes off", [](NorthWorld&) { unit_at(1, LIMITED_AG, GERMANY, 26, 10); }, false},
        {"an army group too far to walk there", [](NorthWorld&) { unit_at(1, ARMY_GROUP, GERMANY, 40, 30); }, true},
        // Only a unit that can act covers it, even one standing on it.
        {"an army group without APs on Konigsberg",
         [](NorthWorld&) { unit_at(1, ARMY_GROUP, GERMANY, konigsberg.x, konigsberg.y).set_ap(0); }, true},
        {"an army group in Norway", [](NorthWorld&) { unit_at(1, ARMY_GROUP, GERMANY, 13, 1); }, false},
        {"a limited army group in Norway", [](NorthWorld&) { unit_at(1, LIMITED_AG, GERMANY, 13, 1); }, true},
        {"an army next to Konigsberg", [](NorthWorld&) { unit_at(1, ARMY, GERMANY, 25, 10); }, true},
        {"a British army group on Konigsberg",
         [](NorthWorld&) { unit_at(1, ARMY_GROUP, BRITAIN, konigsberg.x, konigsberg.y); }, true},
        {"Germany played by a human", [](NorthWorld&) { options.set_axis_computer(false); }, false},
        {"1941", [](NorthWorld& w) { w.calendar(2, general_data::weather_dry); }, false},
        {"the window closed", [](NorthWorld&) { hex_grid.set_controller(17, 4, GERMANY); }, false},
    };
    for (const want_case& c : cases) {
        units.clear();
        options.set_axis_computer(true);
        calendar(1, general_data::weather_dry);
        hex_grid.set_controller(17, 4, NORWAY);
        c.world(*this);
        EXPECT_EQ(ai_needs_konigsberg_army_group(), c.wanted) << c.name;
    }
}

// The reserve pass keeps the first German army group for the insert at
// Konigsberg even with an enemy in reach; once one is in reserve the want
// is met and the next army group faces the ordinary rules.
TEST_F(NorthWorld, TheReservePassSavesOneArmyGroupForKonigsberg) {
    game_data.set_impulse(1);
    general_data::reset_turn_allowances();
    one_base(33, 30, "Posen");
    hex_grid.set_controller(36, 30, BRITAIN);
    unit_at(9, ARMY, BRITAIN, 36, 30);
    unit& near_enemy = unit_at(1, ARMY_GROUP, GERMANY, 34, 30);
    unit& second = unit_at(2, ARMY_GROUP, GERMANY, 35, 31);
    ASSERT_TRUE(ai_needs_konigsberg_army_group());
    EXPECT_TRUE(ai_reserve_pass(GERMANY, ARMY_GROUP));
    const int in_reserve = (near_enemy.status() == IN_RESERVE ? 1 : 0) + (second.status() == IN_RESERVE ? 1 : 0);
    EXPECT_EQ(in_reserve, 1);
    EXPECT_TRUE(logged_prefix("NOR:Saving reserve move for insert. Unit:"));
    // The want is Germany's: an Italian army group near the enemy stays.
    units.clear();
    general_data::reset_turn_allowances();
    nation_of(ITALY, AXIS);
    unit_at(9, ARMY, BRITAIN, 36, 30);
    unit& italian = unit_at(3, ARMY_GROUP, ITALY, 34, 30);
    ASSERT_TRUE(ai_needs_konigsberg_army_group());
    EXPECT_FALSE(ai_reserve_pass(ITALY, ARMY_GROUP));
    EXPECT_NE(italian.status(), IN_RESERVE);
    // The window closed, no army group is saved.
    units.clear();
    general_data::reset_turn_allowances();
    hex_grid.set_controller(17, 4, GERMANY);
    unit_at(9, ARMY, BRITAIN, 36, 30);
    unit& held = unit_at(1, ARMY_GROUP, GERMANY, 34, 30);
    EXPECT_FALSE(ai_reserve_pass(GERMANY, ARMY_GROUP));
    EXPECT_NE(held.status(), IN_RESERVE);
}

// A game file may grant more reserve moves than the three burned after the
// army groups. The army group saved for Konigsberg keeps one of those left
// from the other types; without it the move left takes free armour.
TEST_F(NorthWorld, TheMoveSavedForKonigsbergIsKeptFromTheOtherTypes) {
    struct saved_case {
        const char* name;
        int reserve_moves;
        bool window_open;
        bool armour_in_reserve;
        int moves_left;
    };
    const saved_case cases[] = {
        {"five moves, one saved", 5, true, false, 1},
        {"five moves, none saved", 5, false, true, 0},
        {"six moves, one saved", 6, true, true, 1},
    };
    one_base(33, 30, "Posen");
    for (const saved_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        game_data.set_impulse(1);
        hex_grid.set_controller(17, 4, c.window_open ? NORWAY : GERMANY);
        ASSERT_TRUE(general_data::read_ordata(
            file(gamefile::format("ORDATA\r\n 1  1  1  1  1 \r\n 3  %i  3  3  1 \r\n", c.reserve_moves))));
        unit& group = unit_at(1, ARMY_GROUP, GERMANY, 34, 30);
        unit& armour = unit_at(2, AFV, GERMANY, 35, 31);
        ASSERT_EQ(ai_needs_konigsberg_army_group(), c.window_open);
        ai_reserve_moves(GERMANY);
        EXPECT_EQ(group.status(), IN_RESERVE);
        EXPECT_EQ(armour.status() == IN_RESERVE, c.armour_in_reserve);
        EXPECT_EQ(general_data::reserve_moves(GERMANY), c.moves_left);
    }
    general_data::reset_turn_allowances();
}

}  // namespace
