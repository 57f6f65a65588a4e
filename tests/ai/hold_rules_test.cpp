// The computer's hold rules on the small map: Germany's garrison of the
// Russian border box (columns 21..26, rows 10..18), the pull of Germany's
// units to Konigsberg while the Norway invasion window is open, the walk out
// of Norway when it is evacuated, the walk of the victors to Helsinki in a
// conquered Finland, and the Finnish and Rumanian units that wait for
// Russia's war.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/ai_assault.h"
#include "ai/ai_movement.h"
#include "economy/politics.h"
#include "model/messages.h"
#include "tests/ai/ai_fixture.h"

namespace {

using ai_test::AiWorld;

constexpr hex_pos konigsberg{24, 10};
constexpr hex_pos norway_exit{17, 4};
constexpr hex_pos helsinki{29, 3};

bool at(const unit& u, hex_pos p) { return u.x() == p.x && u.y() == p.y; }
int steps_between(hex_pos a, hex_pos b) { return hex_grid.rough_distance(a.x, a.y, b.x, b.y); }

// The politics values the rules read are the game's one instance: each test
// starts from the values of the file and gets them back afterwards.
class HoldWorld : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        saved_politics = politics.values();
        nation_of(FRANCE, NEUTRAL);
        nation_of(SPAIN, NEUTRAL);
        nation_of(POLAND, CONQUERED);
        nation_of(RUSSIA, NEUTRAL);
    }
    void TearDown() override {
        politics.values() = saved_politics;
        AiWorld::TearDown();
    }
    std::vector<std::string> log_now() {
        std::vector<std::string> lines = log_lines(ai_log);
        ai_log.open_append(ai_log_name);
        return lines;
    }
    bool logged(const std::string& line) {
        for (const std::string& l : log_now())
            if (l == line) return true;
        return false;
    }
    static void own(int nation, int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) {
                hex_grid.set_owner(x, y, nation);
                hex_grid.set_controller(x, y, nation);
            }
    }

    politic_values saved_politics;
};

// --- the German-Russian border ----------------------------------------------------------

// Year index 1 (the fixture's), Russia neutral and able to enter the war,
// France and Spain neutral; the border asks for 20 points. The unit asked
// about is a German army of 10 points on (23,12), inside the box.
class BorderHold : public HoldWorld {
protected:
    void SetUp() override {
        HoldWorld::SetUp();
        politics.values().russia_prep[1].required_strength = 20;
        politics.set_russia_preparing(false);
        ASSERT_EQ(game_data.year(), 1);
    }
};

struct border_case {
    const char* name;
    int type = ARMY;
    hex_pos at{23, 12};
    // Strength points of the other German units in the box, one army each.
    std::vector<int> others;
    std::function<void()> world = nullptr;
    bool free = false;
};

TEST_F(BorderHold, AUnitInTheBoxIsHeldWhileTheBorderNeedsIt) {
    // clang-format off
    const border_case cases[] = {
        {"the border short even with the unit", ARMY, {23, 12}, {5}, nullptr, false},
        {"the border met only with the unit", ARMY, {23, 12}, {10}, nullptr, false},
        {"the border met without the unit, exactly", ARMY, {23, 12}, {12, 8}, nullptr, true},
        {"the border met without the unit, with room", ARMY, {23, 12}, {30}, nullptr, true},
        {"a unit short of a point without it", ARMY, {23, 12}, {19}, nullptr, false},
        // Russia preparing for war doubles the requirement to 40.
        {"Russia preparing, met only with the unit", ARMY, {23, 12}, {30},
         [] { politics.set_russia_preparing(true); }, false},
        {"Russia preparing, met without the unit", ARMY, {23, 12}, {40},
         [] { politics.set_russia_preparing(true); }, true},
        // The box's corners hold; the hexes next to it do not.
        {"on the box's first corner", CORPS, {21, 10}, {}, nullptr, false},
        {"on the box's last corner", CORPS, {26, 18}, {}, nullptr, false},
        {"west of the box", CORPS, {20, 12}, {}, nullptr, true},
        {"east of the box", CORPS, {27, 12}, {}, nullptr, true},
        {"north of the box", CORPS, {23, 9}, {}, nullptr, true},
        {"south of the box", CORPS, {23, 19}, {}, nullptr, true},
        // Nothing holds once Russia cannot enter the war any more.
        {"Russia at war", ARMY, {23, 12}, {}, [] { nations.set_alliance(RUSSIA, ALLIED); }, true},
        {"Russia conquered", ARMY, {23, 12}, {}, [] { nations.set_alliance(RUSSIA, CONQUERED); }, true},
        {"Russia friendly to the Allies", ARMY, {23, 12}, {},
         [] { nations.set_alliance(RUSSIA, ALLIED_FRIENDLY); }, false},
        // No border is asked for in the first year.
        {"year index 0", ARMY, {23, 12}, {},
         [this] {
             ASSERT_TRUE(game_data.read(file(test_files::sections(" 0 4 0  3 1 0 2 1 1 0 5 6 50"))));
         },
         true},
        // Germany has lost a critical city: Berlin, held by Britain.
        {"a critical German base lost", ARMY, {23, 12}, {},
         [this] {
             one_base(10, 10, "Berlin").set_critical(true);
             hex_grid.set_controller(10, 10, BRITAIN);
         },
         true},
        {"a critical German base still German", ARMY, {23, 12}, {},
         [this] { one_base(10, 10, "Berlin").set_critical(true); }, false},
        {"a German base lost that is not critical", ARMY, {23, 12}, {},
         [this] {
             one_base(10, 10, "Breslau");
             hex_grid.set_controller(10, 10, BRITAIN);
         },
         false},
        // Army groups and armour leave the border to fight in the west.
        {"an army group, France at war", ARMY_GROUP, {23, 12}, {},
         [] { nations.set_alliance(FRANCE, ALLIED); }, true},
        {"armour, Spain on the Allied side", AFV, {23, 12}, {},
         [] { nations.set_alliance(SPAIN, ALLIED); }, true},
        {"an army group, France conquered", ARMY_GROUP, {23, 12}, {},
         [] { nations.set_alliance(FRANCE, CONQUERED); }, false},
        {"an army group, France only friendly to the Allies", ARMY_GROUP, {23, 12}, {},
         [] { nations.set_alliance(FRANCE, ALLIED_FRIENDLY); }, false},
        {"a corps, France at war", CORPS, {23, 12}, {},
         [] { nations.set_alliance(FRANCE, ALLIED); }, false},
        {"a paratroop, Spain on the Allied side", PARATROOP, {23, 12}, {},
         [] { nations.set_alliance(SPAIN, ALLIED); }, false},
    };
    // clang-format on
    for (const border_case& c : cases) {
        units.clear();
        bases_here.clear();
        read_bases({});
        hex_grid.set_controller(10, 10, GERMANY);
        nations.set_alliance(RUSSIA, NEUTRAL);
        nations.set_alliance(FRANCE, NEUTRAL);
        nations.set_alliance(SPAIN, NEUTRAL);
        politics.set_russia_preparing(false);
        ASSERT_TRUE(game_data.read(file(test_files::sections(unit_test::fixture_gdata))));
        unit& u = unit_at(1, c.type, GERMANY, c.at.x, c.at.y);
        int id = 2;
        for (int points : c.others) unit_at(id, ARMY, GERMANY, 21 + id, 16, points), ++id;
        if (c.world) c.world();
        messages().clear_lines();
        EXPECT_EQ(ai_free_from_ggr(u), c.free) << c.name;
        // The question lists no lost city in the messages.
        EXPECT_EQ(messages().line_count(), 0) << c.name;
        EXPECT_EQ(u.status(), ON_MAP) << c.name;
        EXPECT_TRUE(at(u, c.at)) << c.name;
    }
}

// The unit is counted out for its own test only: afterwards it counts on
// the border again, with its own status, and a second asking gives the
// same answer.
TEST_F(BorderHold, TheUnitCountsOnTheBorderAgainAfterItsTest) {
    unit& u = unit_at(1, ARMY, GERMANY, 23, 12);
    unit& other = unit_at(2, ARMY, GERMANY, 24, 14);
    ASSERT_EQ(units.axis_strength_on_border(), 20);
    EXPECT_FALSE(ai_free_from_ggr(u));
    EXPECT_EQ(u.status(), ON_MAP);
    EXPECT_EQ(units.axis_strength_on_border(), 20);
    EXPECT_FALSE(politics.border_strength_below_required());
    EXPECT_FALSE(ai_free_from_ggr(u));
    // The second army is as needed as the first.
    EXPECT_FALSE(ai_free_from_ggr(other));
    EXPECT_EQ(other.status(), ON_MAP);
}

// A unit that is not on the map (a unit in reserve, say) keeps its status:
// it is not put on the map by the test.
TEST_F(BorderHold, AUnitOffTheMapKeepsItsStatus) {
    unit& u = unit_at(1, ARMY, GERMANY, 23, 12);
    unit_at(2, ARMY, GERMANY, 24, 14, 30);
    u.set_status(IN_RESERVE);
    EXPECT_TRUE(ai_free_from_ggr(u));
    EXPECT_EQ(u.status(), IN_RESERVE);
}

// In the movement pass the army the border needs stays although the enemy
// is near; a second army that the border can spare walks east.
TEST_F(BorderHold, TheMovementPassLeavesTheNeededUnitOnTheBorder) {
    control(BRITAIN, 30, 0, map_columns - 1, map_rows - 1);
    unit& needed = unit_at(1, ARMY, GERMANY, 25, 12);
    unit_at(2, ARMY, GERMANY, 22, 16);
    ai_move_units_by_type(GERMANY, false, false);
    EXPECT_TRUE(at(needed, {25, 12}));

    units.clear();
    unit& spare = unit_at(1, ARMY, GERMANY, 25, 12);
    unit_at(2, ARMY, GERMANY, 22, 16, 20);
    ai_move_units_by_type(GERMANY, false, false);
    EXPECT_GT(spare.x(), 25);
}

// With no enemy hex in range and the border short, an Axis unit outside
// the box walks toward (26,13); once the border is met it stays.
TEST_F(BorderHold, WithNoEnemyNearAUnitWalksToTheBorderWhileItIsShort) {
    for (bool short_border : {true, false}) {
        units.clear();
        ai_log.open_new(ai_log_name);
        if (!short_border) unit_at(2, ARMY, GERMANY, 26, 18, 30);
        unit& u = unit_at(1, ARMY, GERMANY, 15, 13);
        ai_move_units_by_type(GERMANY, false, false);
        EXPECT_EQ(u.x() > 15, short_border) << short_border;
        EXPECT_EQ(logged("GGR:Moving U1 toward GGR hex 26/13. "), short_border) << short_border;
    }
}

// --- the Norway invasion window ---------------------------------------------------------

// Year index 1, Poland conquered, Russia neutral, (17,4) Norwegian and
// Germany computer-played: the Norway window is open, and Germany's source
// base is Konigsberg (24,10). The rule pulls Germany's units there.
class NorwayPrep : public HoldWorld {
protected:
    void SetUp() override {
        HoldWorld::SetUp();
        own(NORWAY, 12, 0, 19, 5);
        nation_of(NORWAY, NEUTRAL).name = "Norway";
        one_base(konigsberg.x, konigsberg.y, "Konigsberg");
        ASSERT_TRUE(politics.can_invade_norway(GERMANY));
    }
};

struct prep_case {
    const char* name;
    int type;
    int nation;
    hex_pos at;
    // A German army next to Konigsberg, besides, so that Germany has units in
    // reach of its source base.
    bool helper;
    std::function<void()> world;
    bool free;
    bool walks;  // toward Konigsberg
};

TEST_F(NorwayPrep, GermanUnitsArePulledToKonigsbergWhileTheWindowIsOpen) {
    // clang-format off
    const prep_case cases[] = {
        {"a corps three hexes off", CORPS, GERMANY, {27, 10}, false, nullptr, false, true},
        {"a corps on Konigsberg", CORPS, GERMANY, konigsberg, false, nullptr, false, false},
        {"a corps next to Konigsberg", CORPS, GERMANY, {25, 10}, false, nullptr, false, false},
        {"a corps out of reach", CORPS, GERMANY, {40, 30}, true, nullptr, true, false},
        // Nobody can reach Konigsberg: there is no source base, and every
        // unit waits for one.
        {"a corps out of reach, nobody in reach", CORPS, GERMANY, {40, 30}, false, nullptr, false, false},
        {"armour three hexes off", AFV, GERMANY, {27, 10}, false, nullptr, true, false},
        {"an Italian army three hexes off", ARMY, ITALY, {27, 10}, false, nullptr, false, true},
        // The pull is Germany's: a British army on British hexes two steps
        // from Konigsberg (it could walk there) is not drawn in.
        {"a British army two hexes off", ARMY, BRITAIN, {26, 10}, true, [] { control(BRITAIN, 25, 9, 28, 11); }, true,
         false},
        // Outside the window everyone is free.
        {"Germany played by a human", CORPS, GERMANY, {27, 10}, false, [] { options.set_axis_computer(false); },
         true, false},
        {"(17,4) taken by the Axis", CORPS, GERMANY, {27, 10}, false,
         [] { hex_grid.set_controller(norway_exit.x, norway_exit.y, GERMANY); }, true, false},
        {"Poland not yet conquered", CORPS, GERMANY, {27, 10}, false,
         [] { nations.set_alliance(POLAND, ALLIED); }, true, false},
        {"Russia at war", CORPS, GERMANY, {27, 10}, false, [] { nations.set_alliance(RUSSIA, ALLIED); }, true, false},
        // Konigsberg in enemy hands: no source base, the unit is held.
        {"Konigsberg overrun", CORPS, GERMANY, {27, 10}, false,
         [] { hex_grid.set_controller(konigsberg.x, konigsberg.y, BRITAIN); }, false, false},
    };
    // clang-format on
    nation_of(ITALY, AXIS);
    for (const prep_case& c : cases) {
        units.clear();
        ai_log.open_new(ai_log_name);
        options.set_axis_computer(true);
        nations.set_alliance(POLAND, CONQUERED);
        nations.set_alliance(RUSSIA, NEUTRAL);
        own(NORWAY, norway_exit.x, norway_exit.y, norway_exit.x, norway_exit.y);
        control(GERMANY, 20, 0, map_columns - 1, map_rows - 1);
        unit& u = unit_at(1, c.type, c.nation, c.at.x, c.at.y);
        if (c.helper) unit_at(2, ARMY, GERMANY, 24, 11);
        if (c.world) c.world();
        game_data.set_side(u.alliance() == ALLIED ? 1 : 0);
        EXPECT_EQ(ai_norway_prep_move(u), c.free) << c.name;
        const int before = steps_between(c.at, konigsberg);
        const int after = steps_between({u.x(), u.y()}, konigsberg);
        if (c.walks) {
            EXPECT_LT(after, before) << c.name;
            EXPECT_TRUE(logged("NOR_PREP:Moving U1 towards: Konigsberg.")) << c.name;
        } else {
            EXPECT_TRUE(at(u, c.at)) << c.name;
            EXPECT_FALSE(logged("NOR_PREP:Moving U1 towards: Konigsberg.")) << c.name;
        }
        game_data.set_side(0);
    }
}

// The unit must have APs left once it stands on Konigsberg: with exactly
// the APs of the walk it is out of reach and free, with one more it walks.
TEST_F(NorwayPrep, AUnitReachesKonigsbergOnlyWithAPsToSpare) {
    for (int aps : {2, 3}) {
        units.clear();
        unit_at(2, ARMY, GERMANY, 24, 11);
        unit& u = unit_at(1, CORPS, GERMANY, 26, 10, 10.0, aps);
        EXPECT_EQ(ai_norway_prep_move(u), aps == 2) << aps;
        EXPECT_EQ(at(u, {26, 10}), aps == 2) << aps;
    }
}

// --- the evacuation of Norway -----------------------------------------------------------

// The campaign over, Norway conquered and held by Germany, impulse 1: with
// two German units in Norway the evacuation is due.
class NorwayEvacuation : public HoldWorld {
protected:
    void SetUp() override {
        HoldWorld::SetUp();
        own(NORWAY, 12, 0, 19, 5);
        control(GERMANY, 12, 0, 19, 5);
        nation_of(NORWAY, CONQUERED).name = "Norway";
        politics.set_norway_state(NORWAY_CAMPAIGN_OVER);
        game_data.set_impulse(1);
    }
};

TEST_F(NorwayEvacuation, TheUnitsInNorwayWalkToTheEmbarkationHex) {
    struct evac_case {
        const char* name;
        hex_pos at;
        int impulse;
        bool free;
    };
    // clang-format off
    const evac_case cases[] = {
        {"an army in Norway", {13, 1}, 1, false},
        {"impulse 2", {13, 1}, 2, false},
        {"on the embarkation hex", norway_exit, 1, false},
        {"impulse 3: not due", {13, 1}, 3, true},
        {"an army in Germany", {25, 20}, 1, true},
    };
    // clang-format on
    for (const evac_case& c : cases) {
        units.clear();
        game_data.set_impulse(c.impulse);
        unit& u = unit_at(1, ARMY, GERMANY, c.at.x, c.at.y);
        unit_at(2, ARMY, GERMANY, 18, 1);
        unit_at(3, ARMY, GERMANY, 19, 2);
        EXPECT_EQ(ai_norway_evacuation_move(u), c.free) << c.name;
        const bool walks = !c.free && !(c.at == norway_exit);
        if (walks) {
            EXPECT_LT(steps_between({u.x(), u.y()}, norway_exit), steps_between(c.at, norway_exit)) << c.name;
        } else {
            EXPECT_TRUE(at(u, c.at)) << c.name;
        }
    }
}

// An Allied unit in Norway ends the evacuation: nobody is held.
TEST_F(NorwayEvacuation, AnAlliedUnitInNorwayKeepsTheGermansFree) {
    unit& u = unit_at(1, ARMY, GERMANY, 13, 1);
    unit_at(2, ARMY, GERMANY, 18, 1);
    hex_grid.set_controller(12, 4, BRITAIN);
    unit_at(3, CORPS, BRITAIN, 12, 4);
    EXPECT_TRUE(ai_norway_evacuation_move(u));
    EXPECT_TRUE(at(u, {13, 1}));
}

// --- conquered Finland ------------------------------------------------------------------

// Finland (27..32 x 0..5) conquered and held by Russia; the Allies to move.
class FinlandWithdrawal : public HoldWorld {
protected:
    void SetUp() override {
        HoldWorld::SetUp();
        own(FINLAND, 27, 0, 32, 5);
        control(RUSSIA, 27, 0, 32, 5);
        nation_of(FINLAND, CONQUERED);
        nations.set_alliance(RUSSIA, ALLIED);
        game_data.set_side(1);
    }
};

TEST_F(FinlandWithdrawal, TheVictorsInAConqueredFinlandWalkToHelsinki) {
    struct withdrawal_case {
        const char* name;
        int nation;
        hex_pos at;
        int finland;  // Finland's alliance code
        bool free;
    };
    const withdrawal_case cases[] = {
        {"a Russian army in Finland", RUSSIA, {32, 0}, CONQUERED, false},
        {"a British army in Finland", BRITAIN, {32, 0}, CONQUERED, false},
        {"a Russian army on Helsinki", RUSSIA, helsinki, CONQUERED, false},
        {"a German army in Finland", GERMANY, {32, 0}, CONQUERED, true},
        {"an Italian army in Finland", ITALY, {32, 0}, CONQUERED, true},
        {"Finland still at war", RUSSIA, {32, 0}, AXIS, true},
        {"Finland neutral", RUSSIA, {32, 0}, NEUTRAL, true},
        {"a Russian army outside Finland", RUSSIA, {33, 0}, CONQUERED, true},
    };
    nation_of(ITALY, AXIS);
    for (const withdrawal_case& c : cases) {
        units.clear();
        nations.set_alliance(FINLAND, c.finland);
        game_data.set_side(nations.alliance(c.nation) == ALLIED ? 1 : 0);
        unit& u = unit_at(1, ARMY, c.nation, c.at.x, c.at.y);
        EXPECT_EQ(ai_finland_withdrawal_move(u), c.free) << c.name;
        const bool walks = !c.free && !(c.at == helsinki);
        if (walks) {
            EXPECT_LT(steps_between({u.x(), u.y()}, helsinki), steps_between(c.at, helsinki)) << c.name;
        } else {
            EXPECT_TRUE(at(u, c.at)) << c.name;
        }
    }
}

// The walk ignores the zone of control of an enemy next to the unit, which
// a computer-played unit otherwise never leaves.
TEST_F(FinlandWithdrawal, TheWalkLeavesAnEnemyZoneOfControl) {
    options.set_russia_computer(true);
    unit& u = unit_at(1, ARMY, RUSSIA, 32, 0);
    hex_grid.set_controller(33, 0, GERMANY);
    unit_at(2, ARMY, GERMANY, 33, 0);
    EXPECT_FALSE(ai_finland_withdrawal_move(u));
    EXPECT_LT(steps_between({u.x(), u.y()}, helsinki), steps_between({32, 0}, helsinki));
}

// --- Finland and Rumania wait for Russia's war ------------------------------------------

TEST_F(HoldWorld, FinnishAndRumanianUnitsWaitForRussiasWar) {
    struct wait_case {
        const char* name;
        int nation;
        int russia;
        bool free;
    };
    const wait_case cases[] = {
        {"Finland, Russia neutral", FINLAND, NEUTRAL, false},
        {"Finland, Russia friendly to the Allies", FINLAND, ALLIED_FRIENDLY, false},
        {"Finland, Russia conquered", FINLAND, CONQUERED, false},
        {"Finland, Russia at war", FINLAND, ALLIED, true},
        {"Finland, Russia at war on the Axis side", FINLAND, AXIS, true},
        {"Rumania, Russia neutral", RUMANIA, NEUTRAL, false},
        {"Rumania, Russia conquered", RUMANIA, CONQUERED, false},
        {"Rumania, Russia at war", RUMANIA, ALLIED, true},
        {"Hungary, Russia neutral", HUNGARY, NEUTRAL, true},
        {"Germany, Russia neutral", GERMANY, NEUTRAL, true},
    };
    for (int n : {FINLAND, RUMANIA, HUNGARY}) nation_of(n, AXIS);
    for (const wait_case& c : cases) {
        units.clear();
        nations.set_alliance(RUSSIA, c.russia);
        const unit& u = unit_at(1, ARMY, c.nation, 30, 20);
        EXPECT_EQ(ai_finland_free(u), c.free || c.nation != FINLAND) << c.name;
        EXPECT_EQ(ai_rumania_free(u), c.free || c.nation != RUMANIA) << c.name;
    }
}

// In the movement pass a Finnish army next to a British hex stays while
// Russia is neutral, and attacks once Russia is at war.
TEST_F(HoldWorld, TheMovementPassLeavesAWaitingFinnishArmyInPlace) {
    nation_of(FINLAND, AXIS);
    control(BRITAIN, 33, 0, map_columns - 1, map_rows - 1);
    for (int russia : {NEUTRAL, ALLIED}) {
        units.clear();
        nations.set_alliance(RUSSIA, russia);
        unit& u = unit_at(1, ARMY, FINLAND, 31, 30);
        ai_move_units_by_type(GERMANY, false, false);
        EXPECT_EQ(u.x() != 31, russia == ALLIED) << russia;
    }
}

}  // namespace
