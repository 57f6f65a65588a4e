// The computer's politics: its war declarations with their announcements,
// made once; the press of the best target and the press loop; its answers
// to the Vichy and Russian preparation questions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "ai/ai_politics.h"
#include "model/limits.h"
#include "tests/ai/computer_fixture.h"

namespace {

using ai_test::strings;

class ComputerPolitics : public ai_test::ComputerTest {
protected:
    void SetUp() override {
        ComputerTest::SetUp();
        politics.values().press_gain_range = 0;  // a success gains 5
        politics.values().press_cost_range = 0;  // a failure costs 5
        politics.set_last_side(AXIS);
    }
    static int announcements(const std::string& text) {
        int n = 0;
        for (const auto& s : headless_message_window().shown)
            n += s.caption == "AI Politics." && s.lines == strings{text} && s.modal ? 1 : 0;
        return n;
    }
    static void points(int side, int n) { politics.values().points[std::size_t(side)] = n; }
    void place(int count, int nation, int x, int y) {
        for (int i = 0; i < count; ++i) unit_at(next_id++, CORPS, nation, x, y);
    }
    int next_id = 100;
};

// --- declarations ---------------------------------------------------------------------

TEST_F(ComputerPolitics, BeneluxDeclaredWithItsAnnouncementOnce) {
    calendar(1, 1, 1);
    set_nation(POLAND, CONQUERED);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(announcements("The AXIS declares war on BENELUX!"), 1);
    EXPECT_EQ(nations.alliance(BENELUX), ALLIED);
    ASSERT_GE(captions().size(), 2u);
    EXPECT_EQ(captions()[1], "AI- Benelux war check passed.");
    EXPECT_EQ(times_shown("N10 joins the ALLIES"), 1);
    // Benelux is at war now: the next impulse announces nothing.
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(announcements("The AXIS declares war on BENELUX!"), 1);
}

struct condition_case {
    const char* what;
    std::function<void()> change;
};

TEST_F(ComputerPolitics, BeneluxNeedsEveryCondition) {
    // clang-format off
    const condition_case cases[] = {
        {"in Jan/Feb", [this] { calendar(0, 1, 1); }},
        {"in 1939", [this] { calendar(1, 0, 1); }},
        {"in the mud", [this] { calendar(1, 1, 1, 0, {0, 0, 1, 0}); }},
        {"with Poland fighting", [] { set_nation(POLAND, ALLIED); }},
        {"with Benelux conquered", [] { set_nation(BENELUX, CONQUERED); }},
        {"with a human Germany", [] { computer(false, true, true); }},
    };
    // clang-format on
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        calendar(1, 1, 1);
        set_nation(POLAND, CONQUERED);
        set_nation(BENELUX, NEUTRAL);
        computer(true, true, true);
        c.change();
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(announcements("The AXIS declares war on BENELUX!"), 0);
    }
}

// Once Russia has fallen, Turkey is declared on while it can still enter
// the war, and then never again.
TEST_F(ComputerPolitics, TurkeyOnlyWhileItCanEnterTheWar) {
    set_nation(RUSSIA, CONQUERED);
    set_nation(TURKEY, ALLIED);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(announcements("The AXIS declare war on Turkey!"), 0);
    set_nation(TURKEY, NEUTRAL);
    ai_politics_for_nation(GERMANY);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(announcements("The AXIS declare war on Turkey!"), 1);
    EXPECT_EQ(nations.alliance(TURKEY), ALLIED);
}

TEST_F(ComputerPolitics, TurkeyWaitsWhileTheAxisFightsInBritain) {
    set_nation(RUSSIA, CONQUERED);
    place(1, GERMANY, 5, 5);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(nations.alliance(TURKEY), NEUTRAL);
}

// Hungary is declared on by a computer Russia; with a human Russia the
// check never runs.
TEST_F(ComputerPolitics, HungaryNeedsAComputerRussia) {
    model_test::test_map m;
    m.at(25, 14).controller = RUSSIA;
    load_map(m);
    calendar(1, 5, 1, ALLIED);
    place(10, BRITAIN, 30, 20);  // on German land
    computer(true, true, false);
    ai_politics_for_nation(RUSSIA);
    EXPECT_EQ(nations.alliance(HUNGARY), NEUTRAL);
    computer(true, true, true);
    ai_politics_for_nation(RUSSIA);
    EXPECT_EQ(announcements("The ALLIES declare war on Hungary!"), 1);
    EXPECT_EQ(nations.alliance(HUNGARY), AXIS);
}

TEST_F(ComputerPolitics, AlliedSpainNeedsTwelveUnitsInNorthAfrica) {
    calendar(1, 3, 1, ALLIED);
    place(11, BRITAIN, 20, 40);
    ai_politics_for_nation(BRITAIN);
    EXPECT_EQ(nations.alliance(SPAIN), NEUTRAL);
    place(1, BRITAIN, 20, 40);
    ai_politics_for_nation(BRITAIN);
    EXPECT_EQ(announcements("The ALLIES declare war on Spain!"), 1);
    EXPECT_EQ(nations.alliance(SPAIN), AXIS);
}

// Vichy: while neutral, until 1942, Russia not preparing, France and Spain
// conquered.
TEST_F(ComputerPolitics, VichyNeedsEveryCondition) {
    const std::string announcement = "The AXIS declare war on Vichy!";
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1943", [this] { calendar(1, 4, 1); }},
        {"with Russia preparing", [] { politics.set_russia_preparing(true); }},
        {"with France fighting", [] { set_nation(FRANCE, ALLIED); }},
        {"with Spain neutral", [] { set_nation(SPAIN, NEUTRAL); }},
        {"with Vichy on the Axis side", [] { set_nation(VICHY, AXIS_FRIENDLY); }},
        {"with a human Germany", [] { computer(false, true, true); }},
    };
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        calendar(1, 3, 1);
        set_nation(RUSSIA, ALLIED_FRIENDLY);
        set_nation(FRANCE, CONQUERED);
        set_nation(SPAIN, CONQUERED);
        set_nation(VICHY, NEUTRAL);
        politics.set_russia_preparing(false);
        computer(true, true, true);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(announcements(announcement), all ? 1 : 0);
        if (all) {
            EXPECT_EQ(nations.alliance(VICHY), ALLIED);
        }
    }
    politics.set_russia_preparing(false);
}

// Persia: also three Axis units in North Africa, no Allied base in Africa
// and the gate hex held by the Axis.
TEST_F(ComputerPolitics, PersiaNeedsEveryCondition) {
    const std::string announcement = "The AXIS declare war on Persia!";
    // clang-format off
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1943", [this] { calendar(1, 4, 1); }},
        {"with two Axis units in North Africa", [] { units.find_by_id(100)->set_status(ELIMINATED); }},
        {"with France fighting", [] { set_nation(FRANCE, ALLIED); }},
        {"with Spain neutral", [] { set_nation(SPAIN, NEUTRAL); }},
        {"with Persia at war", [] { set_nation(PERSIA, ALLIED); }},
        {"with the gate hex British", [] { hex_grid.set_controller(36, 40, BRITAIN); }},
        {"with the gate hex neutral", [] {
             set_nation(SWEDEN, NEUTRAL);
             hex_grid.set_controller(36, 40, SWEDEN);
         }},
        {"with an Allied base in Africa", [this] {
             read_bases({base_at("Cairo", 30, 40, false)});
             hex_grid.set_controller(30, 40, BRITAIN);
         }},
    };
    // clang-format on
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        units.clear();
        bases.clear();
        load_map(model_test::test_map());
        calendar(1, 3, 1);
        set_nation(FRANCE, CONQUERED);
        set_nation(SPAIN, CONQUERED);
        set_nation(VICHY, AXIS);
        set_nation(PERSIA, NEUTRAL);
        next_id = 100;
        place(3, GERMANY, 20, 40);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(announcements(announcement), all ? 1 : 0);
        if (all) {
            EXPECT_EQ(nations.alliance(PERSIA), ALLIED);
        }
    }
}

// Russia: friendly to the Allies and preparing, France conquered, from 1941
// in dry weather, and no Axis foothold in a fighting Britain.
TEST_F(ComputerPolitics, RussiaNeedsEveryCondition) {
    const std::string announcement = "The AXIS declare war on Russia!";
    // clang-format off
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1940", [this] { calendar(1, 1, 1); }},
        {"in the mud", [this] { calendar(1, 2, 1, 0, {0, 0, 1, 0}); }},
        {"not preparing", [] { politics.set_russia_preparing(false); }},
        {"with France fighting", [] { set_nation(FRANCE, ALLIED); }},
        {"with Russia neutral", [] { set_nation(RUSSIA, NEUTRAL); }},
        {"with the Axis in a fighting Britain", [this] { place(1, GERMANY, 5, 5); }},
        {"with a human Germany", [] { computer(false, true, true); }},
    };
    // clang-format on
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        units.clear();
        calendar(1, 2, 1);
        set_nation(RUSSIA, ALLIED_FRIENDLY);
        set_nation(FRANCE, CONQUERED);
        set_nation(BRITAIN, ALLIED);
        politics.set_russia_preparing(true);
        computer(true, true, true);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(announcements(announcement), all ? 1 : 0);
        if (all) {
            EXPECT_EQ(nations.alliance(RUSSIA), ALLIED);
        }
    }
    // A conquered Britain holding Axis units is no foothold.
    headless_message_window().reset();
    units.clear();
    calendar(1, 2, 1);
    computer(true, true, true);
    set_nation(FRANCE, CONQUERED);
    set_nation(RUSSIA, ALLIED_FRIENDLY);
    set_nation(BRITAIN, CONQUERED);
    politics.set_russia_preparing(true);
    place(1, GERMANY, 5, 5);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(announcements(announcement), 1);
    politics.set_russia_preparing(false);
}

// Hungary: neutral with a break value of 0 or more, the gate hex Russian,
// ten Allied land units in Germany, from 1944.
TEST_F(ComputerPolitics, HungaryNeedsEveryCondition) {
    const std::string announcement = "The ALLIES declare war on Hungary!";
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1943", [this] { calendar(1, 4, 1, ALLIED); }},
        {"with nine units in Germany", [] { units.find_by_id(100)->set_status(ELIMINATED); }},
        {"with a break value below 0", [] { set_nation(HUNGARY, NEUTRAL, 0, -1); }},
        {"with the gate hex German", [] { hex_grid.set_controller(25, 14, GERMANY); }},
        {"with Hungary on the Axis side", [] { set_nation(HUNGARY, AXIS_FRIENDLY); }},
    };
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        units.clear();
        model_test::test_map m;
        m.at(25, 14).controller = RUSSIA;
        load_map(m);
        calendar(1, 5, 1, ALLIED);
        set_nation(HUNGARY, NEUTRAL);
        next_id = 100;
        place(10, BRITAIN, 30, 20);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(RUSSIA);
        EXPECT_EQ(announcements(announcement), all ? 1 : 0);
    }
}

// The Allies on Spain: from 1942, twelve Allied units in North Africa, no
// Axis unit there and no Axis base in Africa.
TEST_F(ComputerPolitics, AlliedSpainNeedsEveryCondition) {
    const std::string announcement = "The ALLIES declare war on Spain!";
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1941", [this] { calendar(1, 2, 1, ALLIED); }},
        {"with an Axis unit in North Africa", [this] { place(1, ITALY, 21, 40); }},
        {"with an Axis base in Africa", [this] { read_bases({base_at("Tripoli", 22, 40, false)}); }},
        {"with Spain on the Axis side", [] { set_nation(SPAIN, AXIS_FRIENDLY); }},
        {"with a human Britain", [] { computer(true, false, true); }},
    };
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_message_window().reset();
        units.clear();
        bases.clear();
        calendar(1, 3, 1, ALLIED);
        set_nation(SPAIN, NEUTRAL);
        computer(true, true, true);
        place(12, BRITAIN, 20, 40);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(BRITAIN);
        EXPECT_EQ(announcements(announcement), all ? 1 : 0);
    }
}

// --- the Axis Spain check and the press --------------------------------------------------------

class AxisSpain : public ComputerPolitics {
protected:
    void SetUp() override {
        ComputerPolitics::SetUp();
        set_nation(RUSSIA, ALLIED_FRIENDLY);
        set_nation(FRANCE, CONQUERED);
        points(AXIS, 10);  // too few to press the best target, enough for Spain
    }
};

// Spain, pressed first, joins the Axis: no war is declared on it.
TEST_F(AxisSpain, NoWarWhenThePressBringsSpainIn) {
    set_nation(SPAIN, NEUTRAL, -99);
    ai_politics_for_nation(GERMANY);
    EXPECT_EQ(nations.alliance(SPAIN), AXIS);
    EXPECT_EQ(announcements("The AXIS declare war on Spain!"), 0);
    EXPECT_EQ(logged("PRESS:AXIS AI pressing N13 "), 1);
    EXPECT_EQ(logged("AI PRESS:N13 joins the AXIS."), 1);
}

// Spain is pressed only up to 1941, with Russia neither preparing nor at
// war and France conquered.
TEST_F(AxisSpain, SpainIsPressedOnlyWhileEveryConditionHolds) {
    const condition_case cases[] = {
        {"every condition", [] {}},
        {"in 1942", [this] { calendar(1, 3, 1); }},
        {"with Russia preparing", [] { politics.set_russia_preparing(true); }},
        {"with Russia at war", [] { set_nation(RUSSIA, ALLIED); }},
        {"with France fighting", [] { set_nation(FRANCE, ALLIED); }},
    };
    for (const condition_case& c : cases) {
        SCOPED_TRACE(c.what);
        ai_log.open_new(ai_log_name);
        calendar(1, 2, 1);
        set_nation(RUSSIA, ALLIED_FRIENDLY);
        set_nation(FRANCE, CONQUERED);
        set_nation(SPAIN, NEUTRAL, -99);
        politics.set_russia_preparing(false);
        points(AXIS, 10);
        c.change();
        const bool all = std::string(c.what) == "every condition";
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(logged("PRESS:AXIS AI pressing N13 "), all ? 1 : 0);
        EXPECT_EQ(nations.alliance(SPAIN), all ? AXIS : NEUTRAL);
    }
    politics.set_russia_preparing(false);
}

// Spain resists both presses (each costs 5 of the 10 points); then war
// follows on a chance of 40: a third d100 of 39 or less.
TEST_F(AxisSpain, WarAfterThePressOnTheChance) {
    set_nation(SPAIN, NEUTRAL, 0, 100);
    for (bool war : {true, false}) {
        SCOPED_TRACE(war);
        set_nation(SPAIN, NEUTRAL, 0, 100);
        points(AXIS, 10);
        ASSERT_TRUE(test_files::seed_where(
            [war] {
                general_data::roll_d100();
                general_data::roll_d100();
                return (general_data::roll_d100() <= 39) == war;
            },
            "two presses and the chance"));
        ai_politics_for_nation(GERMANY);
        EXPECT_EQ(politics.political_points(AXIS), 0);
        EXPECT_EQ(nations.alliance(SPAIN), war ? ALLIED : NEUTRAL);
    }
    EXPECT_EQ(announcements("The AXIS declare war on Spain!"), 1);
    EXPECT_EQ(logged("The AXIS declare war on Spain!"), 1);
}

// Every press fails and costs 5: the loop ends when the points run out,
// spending the points of the side pressing whatever side the politics
// rules last acted for, which the press leaves as it was.
// A single point left still pays for one more press.
TEST_F(ComputerPolitics, PressLoopEndsWhenThePointsRunOut) {
    struct run_case {
        int side, points, left, failures;
    };
    // clang-format off
    const run_case cases[] = {
        {AXIS, 23, -2, 5}, {AXIS, 21, -4, 5}, {AXIS, 20, 0, 4},
        {ALLIED, 21, -4, 5},
    };
    // clang-format on
    for (const run_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.points);
        ai_log.open_new(ai_log_name);
        set_nation(SPAIN, NEUTRAL, 0, 100);
        const int other = enemy_side(c.side);
        points(c.side, c.points);
        points(other, 30);
        politics.set_last_side(other);
        const int caps = tripped_loop_caps();
        ai_press(SPAIN, c.side);
        EXPECT_EQ(politics.political_points(c.side), c.left);
        EXPECT_EQ(politics.political_points(other), 30);
        EXPECT_EQ(logged("Failed."), c.failures);
        EXPECT_EQ(politics.last_side(), other);
        EXPECT_EQ(tripped_loop_caps(), caps);
    }
}

// The most points the file holds are spent to the last by a press that
// always fails: more rounds than the guard's thousand, which the press
// takes from the points it starts with, and no guard stops it.
TEST_F(ComputerPolitics, APressOfTheMostPointsEndsBySpendingThem) {
    for (int start : {7500, political_points_ceiling}) {
        SCOPED_TRACE(start);
        ai_log.open_new(ai_log_name);
        set_nation(SPAIN, NEUTRAL, 0, 100);
        points(AXIS, start);
        const int caps = tripped_loop_caps();
        ai_press(SPAIN, AXIS);
        EXPECT_LT(politics.political_points(AXIS), 1);
        EXPECT_GT(logged("Failed."), 1000);
        EXPECT_EQ(tripped_loop_caps(), caps) << last_tripped_loop();
    }
}

TEST_F(ComputerPolitics, PressWithoutPointsPressesNothing) {
    points(AXIS, 0);
    ai_press(SPAIN, AXIS);
    EXPECT_EQ(logged("PRESS:AXIS AI pressing N13 "), 1);
    EXPECT_EQ(logged("Failed.") + logged("Success!"), 0);
}

struct press_best_case {
    int year;
    int points;
    bool presses;
};

// From 1940 on, with 15 points, the nation nearest to the Axis is pressed
// until it joins (every press succeeds: the break values are 0).
TEST_F(ComputerPolitics, PressOfTheBestTarget) {
    for (const press_best_case& c : {press_best_case{1, 14, false}, {1, 15, true}, {0, 15, false}}) {
        SCOPED_TRACE(c.year * 100 + c.points);
        ai_log.open_new(ai_log_name);
        calendar(1, c.year, 1);
        set_nation(FINLAND, NEUTRAL, -60);
        points(AXIS, c.points);
        ai_press_best(AXIS);
        EXPECT_EQ(logged("PRESS:AXIS AI pressing N7 "), c.presses ? 1 : 0);
        EXPECT_EQ(nations.alliance(FINLAND), c.presses ? AXIS : NEUTRAL);
        EXPECT_EQ(logged("Success!"), c.presses ? 8 : 0);
    }
}

// --- the questions ------------------------------------------------------------------------------------

struct answer_case {
    const char* what;
    bool (*answer)();
    int roll;
    bool yes;
};

TEST_F(ComputerPolitics, AnswersOnTheirDie) {
    const answer_case cases[] = {
        {"Vichy on 75", ai_accepts_vichy, 75, true},
        {"Vichy on 76", ai_accepts_vichy, 76, false},
        {"preparation on 90", ai_accepts_russian_preparation, 90, true},
        {"preparation on 91", ai_accepts_russian_preparation, 91, false},
    };
    for (const answer_case& c : cases) {
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, c.roll));
        EXPECT_EQ(c.answer(), c.yes) << c.what;
    }
}

}  // namespace
