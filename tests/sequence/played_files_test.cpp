// What the rules make from a file the check takes, the check takes again:
// the numbers the rules raise stay within their columns, the units a nation
// deploys stay within what a hex holds, and files at the edges of what the
// check takes play on with every automatic save loading and no loop of the
// computer stopped at its guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "economy/politics.h"
#include "economy/research.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/limits.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

class PlayedFiles : public HeadlessRoadTest {
protected:
    // The scenario with `edit` made to its text, started.
    void start_edited(const std::function<void(std::string&)>& edit) {
        std::string text = read_file(scenario());
        edit(text);
        ASSERT_TRUE(start_game(dir.write("edited.sce", text))) << popups.shown.back();
    }
    // Saves the game and holds the save to the check: the reason it is
    // refused, empty when it loads.
    std::string saved_refusal(const std::string& name) {
        const std::string path = dir.file(name);
        if (!save_to_file(path)) return "not saved";
        return check_game_file(path).refusal;
    }
    // The computer plays every side for `impulses` impulses; every automatic
    // save loads, and no loop stops at its guard.
    void play_on(int impulses) {
        options.set_axis_computer(true);
        options.set_allied_computer(true);
        options.set_russia_computer(true);
        const int caps = tripped_loop_caps();
        for (int i = 0; i < impulses; ++i) {
            SCOPED_TRACE(i + 1);
            const int impulse = game_data.impulse();
            ASSERT_TRUE(end_of_impulse_checks());
            const bool ended = end_one_impulse();
            const std::string save = save_folder() + gamefile::format("Imp%i.vhx", impulse);
            EXPECT_EQ(check_game_file(save).refusal, "");
            EXPECT_EQ(tripped_loop_caps(), caps) << last_tripped_loop();
            if (ended) break;
        }
    }
};

// The line after the keyword's line, replaced.
void replace_after(std::string& text, const std::string& keyword, const std::string& line, int nth = 1) {
    std::size_t from = text.find("\r\n" + keyword + "\r\n") + keyword.size() + 4;
    for (int k = 1; k < nth; ++k) from = text.find("\r\n", from) + 2;
    text.replace(from, text.find("\r\n", from) - from, line);
}

// Each number a rule raises is held at the top of its range, and the save
// of it loads.
TEST_F(PlayedFiles, TheNumbersTheRulesRaiseStayWithinTheirColumns) {
    struct raised {
        const char* name;
        std::function<void()> raise;
        std::function<int()> value;
        int ceiling;
    };
    base* first = nullptr;
    // clang-format off
    const raised cases[] = {
        {"a base's priority set", [&] { first->set_priority(123049); }, [&] { return first->priority(); }, base_priority_ceiling},
        {"a base's priority raised", [&] { for (int i = 0; i < 30; ++i) base::add_priority(first, 9999); }, [&] { return first->priority(); }, base_priority_ceiling},
        {"a base's priority lowered", [&] { first->set_priority(-123049); }, [&] { return first->priority(); }, base_priority_floor},
        {"the Balkan Pact value", [] { for (int i = 0; i < 30; ++i) politics.add_balkan_pact_value(999); }, [] { return politics.balkan_pact_value(); }, balkan_pact_ceiling},
        {"the Balkan Pact value lowered", [] { for (int i = 0; i < 30; ++i) politics.add_balkan_pact_value(-999); }, [] { return politics.balkan_pact_value(); }, balkan_pact_floor},
        {"the Russian collapse points", [] { for (int i = 0; i < 30; ++i) politics.add_collapse_points(99); }, [] { return politics.russian_collapse_value(); }, collapse_points_ceiling},
        {"the Axis price base", [] { for (int i = 0; i < 600; ++i) research.add_to_price_base(1, 2); }, [] { return research.price_base(1); }, price_base_ceiling},
        {"the Allied spare bulbs", [] { for (int i = 0; i < 1100; ++i) research.add_spare_bulbs(2, 1); }, [] { return research.spare_bulbs(2); }, spare_bulbs_ceiling},
    };
    // clang-format on
    for (const raised& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start_game(scenario()));
        first = bases.first();
        c.raise();
        EXPECT_EQ(c.value(), c.ceiling);
        EXPECT_EQ(saved_refusal("raised.vhx"), "");
    }
}

// A neutral's waiting army and copies of it on its hex load, however many:
// when the nation enters the war one comes onto the hex and the others are
// made NEW, to be placed as new units are; the save loads.
TEST_F(PlayedFiles, ANationsUnitsWaitingOnOneHexDeployOneThereAndTheRestAsNewUnits) {
    const std::string army = "Ejercito N.     502  3 13  60  60  3  3  55  55  8  3  1  4 28  10  0  -1  0";
    constexpr int copies = 2 * most_units_on_a_hex;
    start_edited([&](std::string& text) {
        ASSERT_NE(text.find(army), std::string::npos);
        for (int k = 0; k < copies; ++k) {
            std::string copy = army;
            copy.replace(16, 3, std::to_string(900 + k));
            text.insert(text.find("\r\nUNITS\r\n") + 9, copy + "\r\n");
        }
    });
    politics.nation_joins_war(SPAIN, ALLIED, true, false, "Spain is attacked.");
    int on_hex = 0, made_new = 0;
    for (const unit& u : units) {
        if (u.nation() != SPAIN || u.type() != ARMY) continue;
        on_hex += u.is_on_map() && u.x() == 4 && u.y() == 28 ? 1 : 0;
        made_new += u.status() == NEW ? 1 : 0;
    }
    EXPECT_EQ(on_hex, 1);
    EXPECT_EQ(made_new, copies);
    EXPECT_EQ(saved_refusal("deployed.vhx"), "");
}

// A nation's land and air units on the hex, waiting there (buildable or
// recruitable) and NEW anywhere.
struct deployed {
    int on_hex = 0, waiting = 0, made_new = 0;
};
deployed units_of(int nation, int x, int y) {
    deployed d;
    for (const unit& u : units) {
        if (u.nation() != nation || u.is_naval()) continue;
        const bool at = u.x() == x && u.y() == y;
        d.on_hex += at && u.is_on_map() ? 1 : 0;
        d.waiting += at && (u.status() == BUILDABLE || u.status() == RECRUITABLE) ? 1 : 0;
        d.made_new += u.status() == NEW ? 1 : 0;
    }
    return d;
}

// Vichy's five units wait RECRUITABLE on Toulon's hex in a Jul/Aug 1940
// save: France falls in its first impulse and makes them buildable where
// they wait, twelve impulses on every save loads, and when Vichy enters the
// war one comes onto the hex and the others are made NEW.
TEST_F(PlayedFiles, VichysUnitsWaitingOnOneHexPlayOnAndEnterTheWarOneOnTheHex) {
    ASSERT_TRUE(load_saved_game(VARNHOLT_SOURCE_DIR "/tests/play/data/vichy-recruitable-one-hex-1940.vhx"));
    play_on(12);
    ASSERT_FALSE(nations.is_at_war(FRANCE));
    ASSERT_EQ(units_of(VICHY, 13, 26).waiting, 5);
    ASSERT_EQ(units_of(VICHY, 13, 26).made_new, 0);
    politics.nation_joins_war(VICHY, AXIS, true, false, "Vichy is attacked.");
    const deployed d = units_of(VICHY, 13, 26);
    EXPECT_EQ(d.waiting, 0);
    EXPECT_EQ(d.on_hex, 1);
    EXPECT_EQ(d.on_hex + d.made_new, 5);
    EXPECT_EQ(saved_refusal("vichy-at-war.vhx"), "");
    play_on(4);
}

// Spain's Legion and four copies wait on its hex, two buildable, one in
// production, one eliminated: when Spain enters the war one buildable comes
// onto the hex and the other is made NEW; twelve impulses on every save
// loads.
TEST_F(PlayedFiles, SpainsLegionAndItsCopiesWaitingOnOneHexPlayOnPastTheWarEntry) {
    const std::string legion = "Legion          505  2 13  40  40  3  3  55  55  6  2  1  3 36  10  0  -1  0";
    start_edited([&](std::string& text) {
        ASSERT_NE(text.find(legion), std::string::npos);
        const int statuses[] = {BUILDABLE, BUILDABLE, IN_PRODUCTION, ELIMINATED};
        for (int k = 0; k < 4; ++k) {
            std::string copy = legion;
            copy.replace(16, 3, std::to_string(900 + k));
            copy.replace(53, 3, gamefile::format("%3i", statuses[k]));
            text.insert(text.find("\r\nUNITS\r\n") + 9, copy + "\r\n");
        }
    });
    const deployed before = units_of(SPAIN, 3, 36);
    ASSERT_EQ(before.waiting, 3);
    ASSERT_EQ(before.on_hex, 0);
    politics.nation_joins_war(SPAIN, AXIS, true, false, "Spain joins the Axis.");
    const deployed d = units_of(SPAIN, 3, 36);
    EXPECT_EQ(d.on_hex, 1);
    EXPECT_EQ(d.made_new - before.made_new, 2);
    EXPECT_EQ(d.waiting, 0);
    EXPECT_EQ(saved_refusal("spain-at-war.vhx"), "");
    play_on(12);
}

// Files at the edges of what the check takes play on: each automatic save
// loads and no loop of the computer stops at its guard.
struct edge_file {
    const char* name;
    std::function<void(std::string&)> edit;
};

// Into the next turn, past its placement and its computer impulses.
constexpr int edge_impulses = 8;

class EdgeFile : public PlayedFiles, public ::testing::WithParamInterface<edge_file> {};

TEST_P(EdgeFile, PlaysOnWithEverySaveLoadingAndNoLoopStopped) {
    start_edited(GetParam().edit);
    play_on(edge_impulses);
}

// Every land and air unit of the scenario at the strength, APs and
// efficiency given (-1 keeps the record's); of the nations given only, the
// first `count` of them on the map, when asked.
std::function<void(std::string&)> every_unit_at(int strength, int aps, int efficiency, std::vector<int> of = {},
                                                int count = -1) {
    return [=](std::string& text) {
        int changed = 0;
        std::size_t at = text.find("\r\nUNITS\r\n") + 9;
        const std::size_t end = text.find("\r\nENDUNITS");
        while (at < end) {
            const std::size_t eol = text.find("\r\n", at);
            std::string line = text.substr(at, eol - at);
            std::vector<int> v(18);
            gamefile::Fields f(std::string_view(line).substr(12));
            int read = 0;
            while (read < 18 && f.integer(v[std::size_t(read)])) ++read;
            const bool chosen = of.empty() || (std::find(of.begin(), of.end(), v[2]) != of.end() && v[11] == ON_MAP &&
                                               changed != count);
            if (read == 18 && unit_type_domain(v[1]) != NAVAL_DOMAIN && chosen) {
                ++changed;
                if (strength >= 0) v[3] = v[4] = strength;
                if (aps >= 0) v[5] = v[6] = aps;
                if (efficiency >= 0) v[7] = efficiency;
                std::string out = line.substr(0, 15);
                for (int x : v) out += gamefile::format(" %3i", x);
                text.replace(at, eol - at, out);
            }
            at = text.find("\r\n", at) + 2;
        }
    };
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, EdgeFile, ::testing::Values(
    edge_file{"LongMoveDelay", [](std::string& t) { replace_after(t, "GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 9999"); }},
    edge_file{"ClearCostsNothing", [](std::string& t) { replace_after(t, "TERRAIN", "       CLEAR   0   0 ", 2); }},
    edge_file{"ClearCostsTheMostItsColumnsCarry", [](std::string& t) { replace_after(t, "TERRAIN", "       CLEAR 999   0 ", 2); }},
    edge_file{"TenthImpulseGoesOn", [](std::string& t) { replace_after(t, "IMPULSE", "6 6 5 5 4 3 2 1 1 6  "); }},
    edge_file{"PaddedBaseLine", [](std::string& t) {
        std::size_t at = t.find("\r\nBASES\r\n") + 9;
        t.insert(t.find("\r\n", at), std::string(20, ' '));
    }},
    // Its rest past 119 characters makes two bases of the start values, and
    // an empty line a third, on one hex.
    edge_file{"BaseLinePaddedPastTwoLines", [](std::string& t) {
        std::size_t at = t.find("\r\nBASES\r\n") + 9;
        t.insert(t.find("\r\n", at), std::string(240, ' ') + "\r\n");
    }},
    edge_file{"EveryUnitAtItsCeilings", every_unit_at(strength_ceiling_tenths, ap_max_ceiling, efficiency_ceiling)},
    edge_file{"EveryUnitAt5000", every_unit_at(5000, -1, -1)},
    edge_file{"SixHundredWaitingGermanCorps", [](std::string& t) {
        // More than 1000 land and air records in all, the new ones buildable
        // with no hex of their own.
        std::string lines;
        for (int k = 0; k < 600; ++k)
            lines += gamefile::format("Korps %-9i %4i  2  1  40  40  3  3  55  55  6  2  1  0  0  10  0  -1  0\r\n",
                                      k, 2000 + k);
        t.insert(t.find("\r\nUNITS\r\n") + 9, lines);
    }},
    edge_file{"ThirtyAlliedUnitsAtTheirCeilings", every_unit_at(strength_ceiling_tenths, ap_max_ceiling, -1, {BRITAIN, FRANCE, POLAND}, 30)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A table of impulse thresholds that no roll of a d6 passes (every cell at
// 6 or more), played 40 impulses: a turn that reaches its tenth impulse ends
// on a roll of 6, and the date moves on.
TEST_F(PlayedFiles, AnImpulseTableNoRollPassesStillEndsItsTurns) {
    start_edited([](std::string& t) {
        for (int row = 1; row <= 3; ++row) replace_after(t, "IMPULSE", "9 9 9 9 9 9 9 9 9 9  ", row);
    });
    const int date = game_data.date(), year = game_data.year();
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    int turns = 0, longest = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i + 1);
        longest = std::max(longest, game_data.impulse());
        ASSERT_TRUE(end_of_impulse_checks());
        ASSERT_FALSE(end_one_impulse());
        if (game_data.impulse() == 1) ++turns;
    }
    EXPECT_GE(turns, 1);
    EXPECT_GE(longest, 10);
    EXPECT_TRUE(game_data.year() > year || game_data.date() > date) << "the date stood still";
    std::printf("40 impulses: %i new turns, the longest %i impulses, now %s %s\n", turns, longest,
                general_data::date_name(game_data.date()).c_str(), general_data::year_name(game_data.year()).c_str());
}

// The political points and their drift at the tops of their columns, in
// 1940, when the computer presses: the press spends its points to the end.
TEST_F(PlayedFiles, TheMostPoliticalPointsArePressedAwayWithNoLoopStopped) {
    for (const char* politics_start : {"9999", "7500"}) {
        SCOPED_TRACE(politics_start);
        start_edited([&](std::string& t) {
            replace_after(t, "GDATA", " 0 3 1  1 0 0 0 0 1 0 5 6 30");
            // Both sides' points, the Balkan Pact value kept, the drift range.
            std::size_t at = t.find("\r\nPOLITICS\r\n") + 12;
            t.replace(at, 16, std::string(politics_start) + politics_start + t.substr(at + 8, 4) + "9999");
        });
        play_on(edge_impulses);
        // The Axis pressed in its 1940 impulse and spent its points.
        EXPECT_LT(politics.political_points(AXIS), 15);
    }
}

}  // namespace
