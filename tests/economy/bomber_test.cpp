// Strategic bombing: the attacks of a fleet, the interception, the hits on
// each kind of target with their damage, the losses, the automatic Axis
// target change, the owner button and the "BOMBER" section.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "economy/bomber.h"
#include "model/file_check.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/messages.h"
#include "tests/model/unit_fixture.h"
#include "model/dice.h"

namespace {

class Bombing : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        bombers = bomber_state();
        nation_of(GERMANY, AXIS).adjective = "German";
        nation_of(ITALY, AXIS);
        nation_of(USA, NEUTRAL);
        links_of_bomber().show_raid_results = [this](const bomber_raid& r) { shown.push_back(r); };
        levels(general_data::axis_side, 1, 100);
        levels(general_data::allied_side, 1, 100);
    }
    void TearDown() override {
        links_of_bomber().show_raid_results = nullptr;
        bombers = bomber_state();
        UnitTest::TearDown();
    }

    // The side's ROCKETS and AA-Radar levels.
    static void levels(int side, int rockets, int aa_radar) {
        game_data.add_rockets(side, rockets - game_data.rockets_level(side));
        game_data.add_aa_radar(side, aa_radar - game_data.aa_radar_level(side));
    }
    // The side's fleet: its points bombing the target.
    static void fleet(int side, int points, int type, int owner) {
        bombers.add_bomber_points(side, points - bombers.bomber_points(side));
        bombers.set_target_type(side, type);
        bombers.set_target_owner(side, owner);
    }
    // German planes on guard over Germany (the whole fixture map).
    void german_interceptors(int n) {
        for (int i = 0; i < n; ++i) add_unit(100 + i, PLANE, GERMANY, ON_MAP, 10 + i, 10).set_used(true);
    }
    // The raid of the side when the generator's seed makes `wanted` true.
    std::optional<bomber_raid> raid_where(int side, const std::function<bool(const bomber_raid&)>& wanted) {
        const bomber_state kept = bombers;
        const std::vector<unit_snapshot> before = snapshot();
        EXPECT_TRUE(test_files::seed_where(
            [&] {
                bombers = kept;
                restore(before);
                std::optional<bomber_raid> r = bombers.strategic_bombing(side);
                return r && wanted(*r);
            },
            "the raid wanted"));
        bombers = kept;
        restore(before);
        shown.clear();
        return bombers.strategic_bombing(side);
    }

    struct unit_snapshot {
        unit* u;
        int cost, ap_max;
    };
    static std::vector<unit_snapshot> snapshot() {
        std::vector<unit_snapshot> out;
        for (unit& u : units) out.push_back({&u, u.cost(), u.ap_max()});
        return out;
    }
    static void restore(const std::vector<unit_snapshot>& s) {
        for (const unit_snapshot& x : s) {
            x.u->set_cost(x.cost);
            x.u->set_ap_max(x.ap_max);
        }
    }

    std::vector<bomber_raid> shown;
};

// ---------------------------------------------------------------------------
// The numbers of a raid

TEST_F(Bombing, AttacksArePointsTimesTheRocketsLevel) {
    struct Case {
        int points, rockets, attacks;
    };
    for (Case c : {Case{4, 2, 8}, {3, 1, 3}, {0, 3, 0}, {5, 0, 0}, {99, 3, 297}}) {
        fleet(general_data::allied_side, c.points, BOMB_FACTORIES, GERMANY);
        levels(general_data::allied_side, c.rockets, 100);
        EXPECT_EQ(bombers.attack_count(general_data::allied_side), c.attacks) << c.points << " x " << c.rockets;
    }
    EXPECT_EQ(bombers.attack_count(7), 0) << "no such side";
}

TEST_F(Bombing, InterceptionThresholdsAndHitChances) {
    struct Threshold {
        int interceptors, least_d100;
    };
    for (Threshold t : {Threshold{1, 10}, {3, 30}, {4, 40}, {5, 50}, {9, 50}, {400, 50}})
        EXPECT_EQ(bomber_state::interception_threshold(t.interceptors), t.least_d100) << t.interceptors;
    struct Chance {
        int type, aa_radar, chance;
    };
    // clang-format off
    for (Chance c : {Chance{BOMB_FACTORIES, 100, 15}, {BOMB_HARBORS, 100, 15}, {BOMB_OIL, 100, 50},
                     {BOMB_FACTORIES, 90, 13}, {BOMB_OIL, 90, 45}, {BOMB_FACTORIES, 70, 10}, {BOMB_OIL, 0, 0},
                     {BOMB_FACTORIES, 200, 30}})
        EXPECT_EQ(bomber_state::hit_chance(c.type, c.aa_radar), c.chance) << c.type << " at " << c.aa_radar;
    // clang-format on
}

// The thresholds are "at least": with 3 interceptors a d100 of 30 gets
// through and 29 does not; from 5 on, 50 gets through and 49 does not.
TEST_F(Bombing, AnAttackGetsThroughOnAtLeastTheThreshold) {
    struct Case {
        int interceptors, d100;
        bool through;
    };
    for (Case c : {Case{3, 30, true}, {3, 29, false}, {5, 50, true}, {5, 49, false}, {8, 50, true}, {8, 49, false}}) {
        units.clear();
        german_interceptors(c.interceptors);
        fleet(general_data::allied_side, 1, BOMB_FACTORIES, GERMANY);
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, c.d100));
        std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->interceptor_total(), c.interceptors);
        EXPECT_EQ(r->cleared, c.through ? 1 : 0) << c.interceptors << " interceptors, d100 " << c.d100;
        EXPECT_EQ(r->shot_down + r->turned_back, c.through ? 0 : 1);
    }
}

// With no plane on guard every attack gets through without a die, and each
// scores 1..16 hits against factories at AA-Radar 100: the dice of the hits,
// replayed from the same seed, give the same sum.
TEST_F(Bombing, WithoutInterceptorsEveryAttackGetsThrough) {
    add_unit(1, CORPS, GERMANY);
    fleet(general_data::allied_side, 4, BOMB_FACTORIES, GERMANY);
    levels(general_data::allied_side, 2, 100);
    dice::seed(1234);
    int expected = 0;
    for (int i = 0; i < 8; ++i) expected += general_data::random(15) + 1;
    dice::seed(1234);
    std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->attacks, 8);
    EXPECT_EQ(r->cleared, 8);
    EXPECT_EQ(r->shot_down + r->turned_back, 0);
    EXPECT_EQ(r->hits, expected);
    EXPECT_GE(r->hits, 8);
    EXPECT_LE(r->hits, 8 * 16);
}

// ---------------------------------------------------------------------------
// Hits and their damage

// Factories make land and air units dearer, harbours ships, oil takes an AP
// from land and air units; the defending side's AA-Radar sets the chance.
TEST_F(Bombing, HitsOnEachKindOfTarget) {
    struct Case {
        int type;
        const char* name;
    };
    for (Case c : {Case{BOMB_FACTORIES, "Factories"}, {BOMB_HARBORS, "Harbors"}, {BOMB_OIL, "OIL Production"}}) {
        units.clear();
        unit& corps = add_unit(1, CORPS, GERMANY);
        unit& ship = add_unit(2, ESCORT, GERMANY);
        unit& italian = add_unit(3, CORPS, ITALY);
        add_unit(4, CORPS, BRITAIN);  // the raider's own side is never hit
        for (unit* u : {&corps, &ship, &italian}) {
            u->set_cost(10);
            u->set_ap_max(20);
        }
        fleet(general_data::allied_side, 6, c.type, GERMANY);
        levels(general_data::axis_side, 1, 90);  // the defender: chances 13 and 45
        ASSERT_TRUE(game_log.open_new(game_log_name));
        dice::seed(77);
        std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->cleared, 6);
        if (c.type == BOMB_OIL) {
            EXPECT_LE(r->hits, 6);
        } else {
            EXPECT_GE(r->hits, 6);
            EXPECT_LE(r->hits, 6 * 14);
        }
        const int cost_added = corps.cost() + italian.cost() - 20;
        EXPECT_EQ(cost_added, c.type == BOMB_FACTORIES ? r->hits : 0) << c.name;
        EXPECT_EQ(ship.cost() - 10, c.type == BOMB_HARBORS ? r->hits : 0) << c.name;
        const int aps_lost = 40 - corps.ap_max() - italian.ap_max();
        EXPECT_EQ(aps_lost, c.type == BOMB_OIL ? r->hits : 0) << c.name;
        EXPECT_EQ(ship.ap_max(), 20);
        ASSERT_EQ(int(r->damage_lines.size()), r->hits) << c.name;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].hits, r->hits);
        EXPECT_EQ(shown[0].damage_lines, r->damage_lines);
        const std::string log = log_text(game_log);
        EXPECT_NE(log.find(gamefile::format("Imp3:%i Bomb Hits on German  %s\r\n", r->hits, c.name)), std::string::npos)
            << log;
        shown.clear();
    }
}

// Oil scores a hit on a d100 of at most the chance: AA-Radar 2 gives 1.
TEST_F(Bombing, AnOilHitNeedsADieOfAtMostTheChance) {
    add_unit(1, CORPS, GERMANY);
    fleet(general_data::allied_side, 1, BOMB_OIL, GERMANY);
    levels(general_data::axis_side, 1, 2);
    for (auto [d100, hits] : {std::pair{1, 1}, {2, 0}}) {
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, d100));
        std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->hits, hits) << "d100 " << d100;
    }
}

TEST_F(Bombing, AnOwnerNotAtWarIsNotRaided) {
    add_unit(1, CORPS, USA);
    german_interceptors(2);
    fleet(general_data::axis_side, 3, BOMB_FACTORIES, USA);
    ASSERT_TRUE(game_log.open_new(game_log_name));
    EXPECT_FALSE(bombers.strategic_bombing(general_data::axis_side));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(bombers.bomber_points(general_data::axis_side), 3);
    EXPECT_EQ(log_text(game_log), "");
}

// With the owner at war and no bomber point the results are shown, 0 hits.
TEST_F(Bombing, AFleetWithoutPointsStillShowsItsRaid) {
    fleet(general_data::axis_side, 0, BOMB_HARBORS, BRITAIN);
    std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::axis_side);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->attacks, 0);
    EXPECT_EQ(r->hits, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].target_owner, BRITAIN);
    EXPECT_EQ(shown[0].target_type, BOMB_HARBORS);
}

// A round finds no unit to hit: its line says so.
TEST_F(Bombing, AHitWithoutACandidateSaysSo) {
    add_unit(1, ESCORT, GERMANY);
    fleet(general_data::allied_side, 1, BOMB_FACTORIES, GERMANY);
    levels(general_data::axis_side, 1, 0);  // every attack scores 1
    std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->damage_lines, std::vector<std::string>{"no unit found."});
}

// A flood of hits still does all its damage; the list keeps what a player
// can read and counts the rest in its last line.
TEST_F(Bombing, AFloodOfHitsKeepsItsListShort) {
    unit& corps = add_unit(1, CORPS, GERMANY);
    corps.set_cost(10);
    fleet(general_data::allied_side, 1, BOMB_FACTORIES, GERMANY);
    const std::vector<std::string> lines = bombers.apply_bomb_damage(general_data::allied_side, 2500);
    EXPECT_EQ(corps.cost(), 2510);
    ASSERT_EQ(int(lines.size()), bomber_state::kept_damage_lines + 1);
    EXPECT_EQ(lines.front(), "U1 cost increase.");
    EXPECT_EQ(lines.back(), "1500 more hits not listed.");
    // One hit more than the list keeps is counted; a full list has no count.
    for (const auto& [hits, last] : {std::pair{1001, "1 more hits not listed."}, {1000, "U1 cost increase."}}) {
        SCOPED_TRACE(hits);
        corps.set_cost(10);
        const std::vector<std::string> kept = bombers.apply_bomb_damage(general_data::allied_side, hits);
        EXPECT_EQ(corps.cost(), 10 + hits);
        ASSERT_EQ(int(kept.size()), hits == 1000 ? 1000 : 1001);
        EXPECT_EQ(kept.back(), last);
    }
    // The hits fall on the target of the side given: the Axis bombs Britain.
    fleet(general_data::axis_side, 1, BOMB_FACTORIES, BRITAIN);
    corps.set_cost(10);
    bombers.apply_bomb_damage(general_data::axis_side, 5);
    EXPECT_EQ(corps.cost(), 10);
}

// ---------------------------------------------------------------------------
// Losses

// Turned-back bombers come home; each one shot down costs a point.
TEST_F(Bombing, BombersShotDownAreLostAndThoseTurnedBackAreNot) {
    german_interceptors(5);
    fleet(general_data::allied_side, 6, BOMB_FACTORIES, GERMANY);
    std::optional<bomber_raid> r = raid_where(
        general_data::allied_side, [](const bomber_raid& x) { return x.shot_down == 2 && x.turned_back == 1; });
    ASSERT_TRUE(r);
    EXPECT_EQ(bombers.bomber_points(general_data::allied_side), 4);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].interceptors, (std::array<int, 6>{0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(bombers.interceptor_counts(), shown[0].interceptors);
    EXPECT_EQ(shown[0].interceptor_names, "U104  U103  U102  U101  U100  ") << "newest first";
}

// An intercepted attack (one interceptor: a d100 below 10) is shot down on a
// coin flip, a d100 of at most 49; else it turns back.
TEST_F(Bombing, AnInterceptedAttackIsShotDownOnACoinFlip) {
    german_interceptors(1);
    for (const auto& [coin, shot] : {std::pair{49, true}, std::pair{50, false}}) {
        SCOPED_TRACE(coin);
        fleet(general_data::allied_side, 1, BOMB_FACTORIES, GERMANY);
        ASSERT_TRUE(test_files::seed_where(
            [coin = coin] { return general_data::roll_d100() < 10 && general_data::roll_d100() == coin; },
            "the rolls"));
        std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->cleared, 0);
        EXPECT_EQ(r->shot_down, shot ? 1 : 0);
        EXPECT_EQ(r->turned_back, shot ? 0 : 1);
        EXPECT_EQ(bombers.bomber_points(general_data::allied_side), shot ? 0 : 1);
    }
}

// The interceptors are counted by nation 0..5: a Finnish plane guarding
// Germany is named, but does not stand in the raid's way.
TEST_F(Bombing, APlaneOfANationPastTheSixCountsDoesNotIntercept) {
    nation_of(FINLAND, AXIS);
    add_unit(100, PLANE, FINLAND, ON_MAP, 10, 10).set_used(true);
    fleet(general_data::allied_side, 4, BOMB_FACTORIES, GERMANY);
    std::optional<bomber_raid> r = bombers.strategic_bombing(general_data::allied_side);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->interceptor_total(), 0);
    EXPECT_EQ(r->cleared, 4);
    EXPECT_EQ(r->interceptor_names, "U100  ");
}

// With ROCKETS 3 a single point flies three attacks, and all three may be
// shot down: the fleet is left with no point, not with -2.
TEST_F(Bombing, BomberPointsNeverFallBelowZero) {
    german_interceptors(5);
    fleet(general_data::allied_side, 1, BOMB_FACTORIES, GERMANY);
    levels(general_data::allied_side, 3, 100);
    std::optional<bomber_raid> r =
        raid_where(general_data::allied_side, [](const bomber_raid& x) { return x.shot_down == 3; });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->attacks, 3);
    EXPECT_EQ(bombers.bomber_points(general_data::allied_side), 0);
    EXPECT_EQ(bombers.attack_count(general_data::allied_side), 0);
}

// ---------------------------------------------------------------------------
// Targets

TEST_F(Bombing, TheAxisTargetMovesOffAConqueredPower) {
    struct Case {
        const char* name;
        int side, russia, britain, owner;
        bool germany_by_computer;
        int new_owner;
        const char* message;
    };
    const Case cases[] = {
        {"Russia conquered", 0, CONQUERED, ALLIED, RUSSIA, false, BRITAIN, "BOMBER Target changed to BRITAIN."},
        {"both conquered", 0, CONQUERED, CONQUERED, RUSSIA, false, RUSSIA, nullptr},
        {"Russia conquered, Britain bombed", 0, CONQUERED, ALLIED, BRITAIN, false, BRITAIN, nullptr},
        {"Britain conquered", 0, ALLIED, CONQUERED, BRITAIN, false, RUSSIA, "BOMBER Target changed to RUSSIA."},
        {"Britain conquered, Russia neutral", 0, NEUTRAL, CONQUERED, BRITAIN, false, BRITAIN, nullptr},
        {"Germany played by the computer", 0, CONQUERED, ALLIED, RUSSIA, true, RUSSIA, nullptr},
        {"the Allied side", 1, CONQUERED, ALLIED, RUSSIA, false, RUSSIA, nullptr},
        {"nobody conquered", 0, ALLIED, ALLIED, RUSSIA, false, RUSSIA, nullptr},
    };
    for (const Case& c : cases) {
        nation_of(RUSSIA, c.russia);
        nation_of(BRITAIN, c.britain);
        options.set_axis_computer(c.germany_by_computer);
        fleet(c.side, 2, BOMB_FACTORIES, c.owner);
        popups.shown.clear();
        messages().set_caption("");
        bombers.check_target_change(c.side);
        EXPECT_EQ(bombers.target_owner(c.side), c.new_owner) << c.name;
        EXPECT_EQ(bombers.target_type(c.side), BOMB_FACTORIES) << c.name;
        if (c.message) {
            EXPECT_EQ(popups.shown, std::vector<std::string>{c.message}) << c.name;
            EXPECT_EQ(messages().caption(), "BOMBER Target change.") << c.name;
        } else {
            EXPECT_TRUE(popups.shown.empty()) << c.name;
        }
    }
}

// The owner button: only for the Axis while Russia is at war; it turns a
// British target into Russia and Russia back into Britain.
TEST_F(Bombing, TheOwnerButtonTogglesBetweenBritainAndRussia) {
    const int axis = general_data::axis_side, allied = general_data::allied_side;
    fleet(axis, 1, BOMB_FACTORIES, BRITAIN);
    fleet(allied, 1, BOMB_FACTORIES, GERMANY);
    EXPECT_TRUE(bomber_state::can_change_target_owner(axis));
    bombers.change_target_owner(axis);
    EXPECT_EQ(bombers.target_owner(axis), RUSSIA);
    EXPECT_EQ(bombers.target_owner(allied), GERMANY) << "the other fleet keeps its target";
    bombers.change_target_owner(axis);
    EXPECT_EQ(bombers.target_owner(axis), BRITAIN);

    nation_of(RUSSIA, NEUTRAL);
    EXPECT_FALSE(bomber_state::can_change_target_owner(axis));
    bombers.change_target_owner(axis);
    EXPECT_EQ(bombers.target_owner(axis), BRITAIN) << "Russia not at war";
    bombers.set_target_owner(axis, RUSSIA);
    bombers.change_target_owner(axis);
    EXPECT_EQ(bombers.target_owner(axis), BRITAIN);

    nation_of(RUSSIA, ALLIED);
    EXPECT_FALSE(bomber_state::can_change_target_owner(allied));
}

TEST_F(Bombing, TargetTypeNames) {
    EXPECT_EQ(bomber_state::target_type_name(BOMB_FACTORIES), "Factories");
    EXPECT_EQ(bomber_state::target_type_name(BOMB_HARBORS), "Harbors");
    EXPECT_EQ(bomber_state::target_type_name(BOMB_OIL), "OIL Production");
    EXPECT_EQ(bomber_state::target_type_name(3), "??");
    EXPECT_EQ(bomber_state::target_type_name(-1), "??");
}

// ---------------------------------------------------------------------------
// The "BOMBER" section

std::string written(const bomber_state& b) {
    std::ostringstream out;
    b.write_bomber(out);
    return out.str();
}

TEST_F(Bombing, TheSectionReadsAndWritesBothFleets) {
    const std::string text = "BOMBER\r\n 0 0 2 10 \r\n 1 0 1 10 \r\n\r\n";
    ASSERT_TRUE(bombers.read_bomber(file("\r\n" + text)));
    EXPECT_EQ(bombers.bomber_points(0), 0);
    EXPECT_EQ(bombers.target_owner(0), BRITAIN);
    EXPECT_EQ(bombers.bomber_points(1), 1);
    EXPECT_EQ(bombers.target_owner(1), GERMANY);
    EXPECT_EQ(bombers.bomber_price(1), 10);
    EXPECT_EQ(written(bombers), text);
}

// Every value a field carries comes back, also a two-digit owner after a
// one-digit type, which the plain fields would run together.
TEST_F(Bombing, EveryValueOfTheSectionReadsBack) {
    fleet(0, 5, BOMB_OIL, BALTIC_STATES);
    bombers.add_bomber_points(1, 99);
    bombers.set_target_owner(1, 9);
    const std::string text = written(bombers);
    EXPECT_EQ(text.substr(0, 8), "BOMBER\r\n");
    bomber_state read;
    ASSERT_TRUE(read.read_bomber(file(text)));
    for (int side : {0, 1}) {
        EXPECT_EQ(read.bomber_points(side), bombers.bomber_points(side)) << side;
        EXPECT_EQ(read.target_type(side), bombers.target_type(side)) << side;
        EXPECT_EQ(read.target_owner(side), bombers.target_owner(side)) << side;
        EXPECT_EQ(read.bomber_price(side), bombers.bomber_price(side)) << side;
    }
}

// The check before a load: each fleet's numbers within what the game holds
// (a fleet bombs a nation, one of the three kinds of target), a missing
// section or a short line noted with what the fleets keep.
TEST_F(Bombing, TheCheckHoldsEachNumberToItsRangeAndNotesWhatALoadKeeps) {
    const std::string kept = " keep what the game before left (or none).";
    // clang-format off
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"BOMBER\r\n 0 0 2 10 \r\n99 2 22999 \r\n\r\n", {""}},
        {"BOMBER\r\n 0 3 2 10 \r\n 1 0 1 10 \r\n",      {"BOMBER line 2: target type 3 is outside 0..2"}},
        {"BOMBER\r\n 0 0 2 10 \r\n 1 0 23 10 \r\n",     {"BOMBER line 3: target owner 23 is outside 0..22"}},
        // The target's type and owner are bytes: -1 is 255, -9 is 247; the
        // fault names the number as the line wrote it.
        {"BOMBER\r\n 0-1 2 10 \r\n 1 0 1 10 \r\n",      {"BOMBER line 2: target type -1 (read as 255) is outside 0..2"}},
        {"BOMBER\r\n 0 0 2 10 \r\n 1 0-9 10 \r\n",      {"BOMBER line 3: target owner -9 (read as 247) is outside 0..22"}},
        {"BOMBER\r\n-1 0 2 10 \r\n 1 0 1 10 \r\n",      {"BOMBER line 2: bomber points -1 is outside 0..99"}},
        {"BOMBER\r\n 0 0 2 99999999999999999999 \r\n 1 0 1 10 \r\n",
         {"", "Information: BOMBER line 2: the price is written 99999999999999999999, wider than the 3 columns of its "
              "field: it is read as 999, and the digits after them are not read."}},
        {"BOMBER\r\n 0 0 2-10 \r\n 1 0 1 10 \r\n",      {"BOMBER line 2: price -10 is outside 0..999"}},
        {"BOMBER\r\n 0 0 2 10 \r\n 1 0\r\n",            {"", "Information: BOMBER: line 3 holds 2 of its 4 values; the "
                                                                   "others" + kept}},
        {"\r\nGDATA\r\n",                                 {"", "Information: BOMBER: the file holds no such section; both "
                                                                   "sides' bomber fleets" + kept}},
    };
    // clang-format on
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        file_findings found;
        bomber_state::check_file(file(text), found);
        std::vector<std::string> got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, expected);
    }
}

TEST_F(Bombing, AMissingSectionIsReportedAndChangesNothing) {
    fleet(0, 7, BOMB_HARBORS, RUSSIA);
    EXPECT_FALSE(bombers.read_bomber(file("\r\nGDATA\r\n")));
    EXPECT_EQ(popups.shown, std::vector<std::string>{"BOMBER not found!"});
    EXPECT_FALSE(bombers.read_bomber(missing()));
    EXPECT_EQ(bombers.bomber_points(0), 7);
    EXPECT_EQ(bombers.target_type(0), BOMB_HARBORS);
}

// A field that does not scan keeps its value, and so do those after it.
TEST_F(Bombing, AShortLineKeepsTheFieldsItLacks) {
    fleet(0, 7, BOMB_HARBORS, RUSSIA);
    fleet(1, 2, BOMB_OIL, GERMANY);
    ASSERT_TRUE(bombers.read_bomber(file("BOMBER\r\n 3 1\r\n x 0 1 20\r\n")));
    EXPECT_EQ(bombers.bomber_points(0), 3);
    EXPECT_EQ(bombers.target_type(0), BOMB_HARBORS);
    EXPECT_EQ(bombers.target_owner(0), RUSSIA);
    EXPECT_EQ(bombers.bomber_points(1), 2);
    EXPECT_EQ(bombers.target_type(1), BOMB_OIL);
}

}  // namespace
