// Surrenders, collapse and victory: the surrender check with the France
// test, a surrender with its followers, Poland's division, both Vichy
// paths, the Russian collapse and winter, and the victory level.
#include <gtest/gtest.h>

#include "tests/economy/politics_fixture.h"

namespace politics_test {
namespace {

// Gives the roll a plain function of its own, so that it can be handed to seed_for by name and
// called inside the dice lambdas. Each call takes the next roll of the sequence, so the number and
// order of calls matter.
int d100() { return general_data::roll_d100(); }

// Shared ground for the tests below: it turns off again the options they switch on, and its
// helpers read a unit's status or a hex's owner and controller after a fall.
class PoliticsSurrender : public PoliticsTest {
protected:
    // Both options are put back before the base class tears down, so a test that turned them on
    // does not change the rules for the next one.
    void TearDown() override {
        options.set_allow_vichy_units(false);
        options.set_liberation_politics(false);
        PoliticsTest::TearDown();
    }
    // The id must belong to a unit in the list, since the result is used without a null check. A
    // unit that has left the game can still be looked up; its status is then GONE.
    static int status_of(int id) { return units.find_by_id(id)->status(); }
    static int owner(int x, int y) { return hex_grid.owner(x, y); }
    static int controller(int x, int y) { return hex_grid.controller(x, y); }
    // A critical base of the owner's, captured when the controller differs;
    // and bases of the owner's that are not critical, all captured.
    void cities(model_test::test_map& m, int owner, const std::vector<std::pair<hex_pos, bool>>& captured,
                const std::vector<hex_pos>& lost_towns = {}) {
        // The hexes are written first, then the map is loaded, then the bases are read from the
        // lines gathered on the way. Each base is named after its hex, such as C30_30 or T14_22,
        // so names stay distinct within one call.
        std::vector<std::string> lines;
        for (auto [h, lost] : captured) {
            m.at(h.x, h.y).owner = static_cast<unsigned char>(owner);
            // Being lost shows only in the controller. The owner stays the nation under test,
            // which is how the check can tell a captured city from one that was never its own.
            m.at(h.x, h.y).controller = static_cast<unsigned char>(lost ? GERMANY : owner);
            lines.push_back(base_at("C" + std::to_string(h.x) + "_" + std::to_string(h.y), h.x, h.y, true));
        }
        for (hex_pos h : lost_towns) {
            m.at(h.x, h.y).owner = static_cast<unsigned char>(owner);
            m.at(h.x, h.y).controller = GERMANY;
            lines.push_back(base_at("T" + std::to_string(h.x) + "_" + std::to_string(h.y), h.x, h.y, false));
        }
        load_map(m);
        // The tests call this once per table row, so the bases of the row before have to go first;
        // otherwise old cities would count as still standing or already lost.
        bases.clear();
        read_bases(lines);
    }
};

// ---------------------------------------------------------------------------
// The surrender check.

TEST_F(PoliticsSurrender, ANationAtWarFallsWhenItsCriticalCitiesAreAllLostButNeverRussia) {
    struct check_case {
        const char* name;
        // The code is the nation's alliance before the check, and side is the side passed to
        // check_surrenders. Poland is Allied in its three rows, so it can fall when AXIS is passed
        // but not when ALLIED is.
        int nation, code, side;
        bool all_lost;
        int surrenders;
    };
    const check_case cases[] = {
        {"Poland, all lost", POLAND, ALLIED, AXIS, true, 1},
        {"Poland, one standing", POLAND, ALLIED, AXIS, false, 0},
        {"the side that moved keeps its own", POLAND, ALLIED, ALLIED, true, 0},
        {"a neutral is not at war", SPAIN, NEUTRAL, AXIS, true, 0},
        {"Russia falls only by collapse", RUSSIA, ALLIED, AXIS, true, 0},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_message_window().reset();
        set_nation(GERMANY, AXIS);
        // The nation is set anew in each row because an earlier row may have left it conquered.
        // The last argument, 6, is the politic value, which turns up below as the points scored by
        // the Axis.
        set_nation(c.nation, c.code, 0, 40, 6);
        politics.values().points = {0, 0};
        model_test::test_map m;
        // The first city is lost in every row; only the second follows all_lost. A false there
        // leaves one of two standing, which is enough to prevent the surrender.
        cities(m, c.nation, {{{30, 30}, true}, {{31, 30}, c.all_lost}});
        EXPECT_EQ(politics.check_surrenders(c.side), c.surrenders);
        // The side is remembered whether or not anybody surrendered.
        EXPECT_EQ(politics.last_side(), c.side);
        EXPECT_EQ(nations.alliance(c.nation), c.surrenders ? CONQUERED : c.code);
        if (c.surrenders) {
            // The fall overwrites the attitude of 0 and the break value of 40 set above with fixed
            // values.
            EXPECT_EQ(nations.attitude(c.nation), -100);
            EXPECT_EQ(nations.break_value(c.nation), 100);
            EXPECT_EQ(politics.political_points(AXIS), 6);
            // Stops the test here if nothing was shown, because the next two lines read element 0.
            ASSERT_FALSE(captions().empty() || shown_lines().empty());
            EXPECT_EQ(captions()[0], "All critical cities lost.");
            EXPECT_EQ(shown_lines()[0], "N" + std::to_string(c.nation) + " surrenders to the AXIS");
            // Its hexes pass under the winner's control, its owner stays.
            EXPECT_EQ(controller(31, 30), GERMANY);
            EXPECT_EQ(owner(31, 30), c.nation);
        }
    }
}

TEST_F(PoliticsSurrender, FranceFallsByTheDieOverItsLostCitiesOnlyWhenTheyGrow) {
    struct france_case {
        const char* name;
        // The count kept from the last check. The die is rolled only when the new count is higher,
        // so the last row, with 2 before and Paris plus one other lost now, stays at 2 and shows
        // nothing.
        int lost_before;
        bool paris_lost;
        int other_lost;  // of two other critical cities
        // France falls when the roll is not above the chance: 50 against 50 succeeds and 51 fails.
        // With a chance of 0 even a roll of 1 fails, and with 100 the highest roll still succeeds.
        int roll;
        bool surrenders;
        const char* caption;
    };
    // Paris matters on its own: one lost city gives 0 while Paris stands and 50 when Paris is the
    // one lost. At two lost cities the chance is 66 with or without Paris among them.
    const france_case cases[] = {
        {"one lost, Paris standing: chance 0", 0, false, 1, 1, false, "Cities Lost:1 Chance:0 Die:1"},
        {"Paris lost: 50", 0, true, 0, 50, true, "France surrenders!  Cities Lost:1 Chance:50 Die:50"},
        {"Paris lost, 51 fails", 0, true, 0, 51, false, "Cities Lost:1 Chance:50 Die:51"},
        {"two lost: 66", 1, false, 2, 66, true, "France surrenders!  Cities Lost:2 Chance:66 Die:66"},
        {"two lost, 67 fails", 1, true, 1, 67, false, "Cities Lost:2 Chance:66 Die:67"},
        {"three lost: 100", 2, true, 2, 100, true, "France surrenders!  Cities Lost:3 Chance:100 Die:100"},
        {"the same loss rolls no die", 2, true, 1, 1, false, nullptr},
    };
    for (const france_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_message_window().reset();
        set_nation(GERMANY, AXIS);
        set_nation(FRANCE, ALLIED, 100, 30);
        // A row in which France falls ends with Vichy refused and conquered, so Vichy has to be
        // made neutral again for the next row.
        set_nation(VICHY, NEUTRAL);
        politics.values().vichy_installed = false;
        politics.values().french_cities_lost = c.lost_before;
        model_test::test_map m;
        // Paris and two more; a fourth standing keeps all_critical_lost false.
        // A captured base that is not critical counts for nothing.
        cities(
            m, FRANCE,
            {{{10, 20}, c.paris_lost}, {{11, 21}, c.other_lost >= 1}, {{12, 21}, c.other_lost >= 2}, {{13, 22}, false}},
            {{14, 22}});
        // The seed is set after the map and nations are ready and directly before the check, so
        // that the check's first roll is the wanted one. A roll added in between would shift the
        // sequence.
        ASSERT_TRUE(test_files::seed_for(d100, c.roll));
        // Answers the question about installing Vichy that follows a fall of France. In the rows
        // where France stands it is not needed.
        headless_message_window().answers = {false};
        EXPECT_EQ(politics.check_surrenders(AXIS), c.surrenders ? 1 : 0);
        EXPECT_EQ(nations.alliance(FRANCE), c.surrenders ? CONQUERED : ALLIED);
        // The new count is stored whatever the die said. Without that, the same loss would look
        // like a fresh one at the next check and be rolled for again.
        EXPECT_EQ(politics.values().french_cities_lost, (c.paris_lost ? 1 : 0) + c.other_lost);
        // With no new loss the check is silent: neither the die's caption nor the line about
        // fighting on appears.
        if (!c.caption) {
            EXPECT_EQ(captions(), strings{});
        } else {
            ASSERT_FALSE(captions().empty());
            EXPECT_EQ(captions()[0], c.caption);
            if (!c.surrenders) {
                EXPECT_EQ(shown_lines(), strings{"France continues fighting!"});
            }
        }
    }
}

// ---------------------------------------------------------------------------
// A surrender and its followers.

TEST_F(PoliticsSurrender, ASurrenderTakesItsFollowersWithIt) {
    // Each row names one nation that surrenders and lists who falls with it. The fallen list and
    // the lines differ on purpose: Benelux and the Baltic States are conquered along with their
    // leader but have no line of their own.
    struct follower_case {
        const char* name;
        int nation, winner;
        std::vector<std::pair<int, int>> others;  // nation, code before
        std::vector<int> fallen;                  // in the order their messages come
        strings lines;
    };
    // clang-format off
    const follower_case cases[] = {
        {"Britain takes the nations behind it",
         BRITAIN,
         GERMANY,
         {{USA, ALLIED}, {SWITZERLAND, ALLIED_FRIENDLY}, {IRELAND, AXIS_FRIENDLY}},
         {BRITAIN, USA, SWITZERLAND},
         {"N2 surrenders to the AXIS", "N3 surrenders to the AXIS", "N16 surrenders to the AXIS"}},
        {"Germany takes only those behind Germany",
         GERMANY,
         BRITAIN,
         {{USA, ALLIED}, {IRELAND, AXIS_FRIENDLY}},
         {GERMANY, IRELAND},
         {"N1 surrenders to the ALLIES", "N20 surrenders to the ALLIES"}},
        {"Benelux falls quietly before France",
         FRANCE,
         GERMANY,
         {{BENELUX, ALLIED}, {VICHY, NEUTRAL}},
         {BENELUX, FRANCE},
         {"N5 surrenders to the AXIS"}},
        {"a neutral Benelux stays", FRANCE, GERMANY, {{BENELUX, NEUTRAL}, {VICHY, NEUTRAL}}, {FRANCE}, {"N5 surrenders to the AXIS"}},
        {"the Baltic States fall quietly with Russia",
         RUSSIA,
         GERMANY,
         {{BALTIC_STATES, ALLIED}},
         {RUSSIA, BALTIC_STATES},
         {"N0 surrenders to the AXIS"}},
        {"a nation of the winner's code does not surrender", POLAND, BRITAIN, {}, {}, {}},
    };
    // clang-format on
    for (const follower_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_message_window().reset();
        // Every nation goes back to neutral first, because the row before left some conquered. The
        // order of the calls that follow matters: the standing powers are set, then the
        // surrendering nation, then the row's own codes, each overriding what came earlier.
        for (int n = 0; n <= politic_state::last_nation; ++n) set_nation(n, NEUTRAL, 0, 30, 2);
        set_nation(GERMANY, AXIS, -100, 30, 2);
        set_nation(BRITAIN, ALLIED, 100, 30, 2);
        set_nation(POLAND, ALLIED, 100, 30, 2);
        set_nation(c.nation, c.nation == GERMANY ? AXIS : ALLIED, 0, 30, 2);
        for (auto [n, code] : c.others) set_nation(n, code, 0, 30, 2);
        // Points start at zero in each row, and every nation set up here has a politic value of 2.
        // Britain falling with the USA and Switzerland therefore gives the Axis 6. Benelux falling
        // with France gives 4: a quiet fall scores too, while refused Vichy adds nothing.
        politics.values().points = {0, 0};
        headless_message_window().answers = {false};
        int redraws = 0;
        // Counts how often the borders are redrawn. The whole surrender, followers included, is
        // expected to redraw once, and a surrender that does not take place not at all.
        links_of_politics().redraw_borders = [&redraws] { ++redraws; };
        politics.nation_surrenders(c.nation, c.winner, false, "Event");
        for (int n : c.fallen) EXPECT_EQ(nations.alliance(n), CONQUERED) << n;
        for (auto [n, code] : c.others) {
            // Nations not listed as fallen must keep their code, as Ireland does when Britain
            // falls. Vichy is left out because the fall of France changes it through its own
            // question, here answered with no.
            if (std::find(c.fallen.begin(), c.fallen.end(), n) == c.fallen.end() && n != VICHY) {
                EXPECT_EQ(nations.alliance(n), code) << n;
            }
        }
        // Only surrender lines are compared, since a fall can show others, such as those about
        // Vichy. Their order is checked as well: the leader's line comes before those of its
        // followers.
        strings surrender_lines;
        for (const std::string& l : shown_lines())
            if (l.find("surrenders") != std::string::npos) surrender_lines.push_back(l);
        EXPECT_EQ(surrender_lines, c.lines);
        // Every fallen nation's politic value goes to the winner's side.
        EXPECT_EQ(politics.political_points(alliance_side(nations.alliance(c.winner))), 2 * int(c.fallen.size()));
        EXPECT_EQ(redraws, c.fallen.empty() ? 0 : 1);
    }
}

// After an ordinary surrender the owner of a hex stays and only control passes. Poland is the
// exception: its land changes owner in two parts, and units standing in the wrong part are moved
// off the map.
TEST_F(PoliticsSurrender, PolandIsDividedBetweenGermanyAndRussia) {
    calendar(4, 0, 2);
    set_nation(GERMANY, AXIS);
    set_nation(ITALY, AXIS);
    set_nation(BRITAIN, ALLIED);
    set_nation(POLAND, ALLIED, 100, 30);
    set_nation(RUSSIA, NEUTRAL, 20);
    model_test::test_map m;
    // Fills a block of Polish land wider than the two parts. Judging by the hexes checked below,
    // the line between them runs between columns 26 and 27, and column 20 belongs to neither.
    for (int x = 20; x <= 29; ++x)
        for (int y = 11; y <= 19; ++y) m.at(x, y) = hex_cell{POLAND, POLAND, 1, 2, 0};
    // Baltic land goes to Russia in the same step, although the Baltic States themselves did not
    // surrender.
    m.at(29, 9) = m.at(29, 10) = m.at(30, 9) = hex_cell{BALTIC_STATES, BALTIC_STATES, 1, 2, 0};
    // A sea hex in the middle of the Russian part. Its owner field holds the sea zone, here 23 for
    // zone 0, so the division has to pass over it instead of writing a nation into it.
    m.sea(28, 15, 0);
    m.at(17, 4).owner = m.at(17, 4).controller = NORWAY;
    load_map(m);
    unit_at(1, CORPS, POLAND, 24, 14);
    unit_at(2, CORPS, GERMANY, 28, 12);        // Polish land that goes to Russia
    unit_at(3, CORPS, ITALY, 23, 13);          // Polish land that goes to Germany
    unit_at(4, CORPS, RUSSIA, 29, 9);          // Baltic land that goes to Russia
    unit_at(5, CORPS, GERMANY, 29, 10);        // the same
    unit_at(6, CORPS, BRITAIN, 22, 12, NEW);   // not on the map
    // Column 20 stays Polish in ownership but comes under German control. The British unit there
    // is eliminated, while unit 6, whose coordinates lie in the German part, is left alone because
    // it is not on the map.
    unit_at(7, CORPS, BRITAIN, 20, 12);        // Polish land outside both parts
    politics.nation_surrenders(POLAND, GERMANY, false, "All critical cities lost.");

    struct hex_case {
        // The expected values cover hexes near the edges of both parts, the Baltic hexes, the
        // Polish hex outside the division, and the sea hex, which keeps 23 and 30.
        int x, y, owner, controller;
    };
    // clang-format off
    for (hex_case h : {hex_case{21, 11, GERMANY, GERMANY}, {26, 18, GERMANY, GERMANY}, {27, 11, RUSSIA, RUSSIA},
                       {29, 19, RUSSIA, RUSSIA}, {29, 9, RUSSIA, RUSSIA}, {30, 9, RUSSIA, RUSSIA},
                       {20, 12, POLAND, GERMANY}, {28, 15, 23, 30}}) {
        SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
        EXPECT_EQ(owner(h.x, h.y), h.owner);
        EXPECT_EQ(controller(h.x, h.y), h.controller);
    }
    // clang-format on
    struct unit_case {
        // The Polish unit leaves the game. German units on land that became Russian go back to
        // NEW, so they can be placed again and are not lost, while the Italian and Russian units
        // already stand on their own side's land and stay.
        int id, status;
    };
    for (unit_case u : {unit_case{1, GONE}, {2, NEW}, {3, ON_MAP}, {4, ON_MAP}, {5, NEW}, {6, NEW}, {7, ELIMINATED}}) {
        SCOPED_TRACE(u.id);
        EXPECT_EQ(status_of(u.id), u.status);
    }
    // The surrender is announced first and the division second, each in its own window.
    EXPECT_EQ(captions(), (strings{"All critical cities lost.", "Poland is divided."}));
    ASSERT_FALSE(headless_message_window().shown.empty());
    // The texts are compared exactly, including the space at the end of the last line.
    EXPECT_EQ(headless_message_window().shown.back().lines,
              (strings{"West Poland becomes German territory.", "East Poland, Muldavia, and the Baltic",
                       "States become Russian territory. "}));
    // Norway lies open to Germany now.
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_POSSIBLE);
}

TEST_F(PoliticsSurrender, NorwaysFallHandsItsCoastToGermany) {
    set_nation(GERMANY, AXIS);
    set_nation(NORWAY, ALLIED, 100);
    model_test::test_map m;
    // A block of twelve Norwegian hexes, of which some lie on the coast that changes owner and
    // some do not, so that both outcomes can be seen.
    for (int x = 14; x <= 16; ++x)
        for (int y = 7; y <= 10; ++y) m.at(x, y) = hex_cell{NORWAY, NORWAY, 1, 1, 0};
    load_map(m);
    politics.nation_surrenders(NORWAY, GERMANY, false, "x");
    // Germany's conquest of Norway also closes the campaign state, which the division of Poland
    // had left at NORWAY_INVASION_POSSIBLE in the test above.
    EXPECT_EQ(politics.norway_state(), NORWAY_CAMPAIGN_OVER);
    for (hex_pos h : {hex_pos{15, 7}, {16, 8}, {14, 9}, {16, 10}}) EXPECT_EQ(owner(h.x, h.y), GERMANY);
    // Away from the coast the usual rule holds: Germany gains control and Norway remains the
    // owner.
    EXPECT_EQ(owner(14, 10), NORWAY);  // outside the coast
    EXPECT_EQ(controller(14, 10), GERMANY);
}

// ---------------------------------------------------------------------------
// Vichy.

class VichyQuestion : public PoliticsSurrender {
protected:
    // France about to fall, Vichy neutral, the bases Vichy would hold, and
    // French units on the map, off it and one of Vichy's.
    void world() {
        // The fall of France cannot be undone by the rules, so each row rebuilds everything:
        // politics, units, bases, messages and nations. What one row installs or conquers must not
        // reach the next.
        reset_politics();
        units.clear();
        bases.clear();
        headless_message_window().reset();
        set_nation(GERMANY, AXIS);
        set_nation(BRITAIN, ALLIED);
        set_nation(FRANCE, ALLIED, 100, 30);
        set_nation(VICHY, NEUTRAL, 0, 30);
        model_test::test_map m;
        // One hex for each outcome: Paris stays outside Vichy, the south goes to Vichy by its
        // Mediterranean weather zone, and the third goes by its position although its zone is the
        // same as that of Paris.
        m.at(10, 20) = hex_cell{FRANCE, FRANCE, 1, 2, 0};  // Paris, temperate
        m.at(12, 30) = hex_cell{FRANCE, FRANCE, 1, 3, 0};  // the south, Mediterranean
        m.at(10, 24) = hex_cell{FRANCE, FRANCE, 1, 2, 0};  // in a rectangle of Vichy's
        m.sea(11, 24, 3);
        load_map(m);
        // All three bases start as not critical, so a critical one afterwards can only have been
        // made so by installing Vichy.
        read_bases({base_at("Algiers", 12, 26, false), base_at("Tunis", 14, 38, false), base_at("Beirut", 36, 40, false)});
        // The French units differ in status because a refusal treats them differently: unit 1 on
        // the map is simply removed, while units 2 and 3 off the map are rolled for. Unit 4 is out
        // of the game until Vichy exists.
        unit_at(1, CORPS, FRANCE, 10, 20);
        unit_at(2, CORPS, FRANCE, 0, 0, BUILDABLE);
        unit_at(3, CORPS, FRANCE, 0, 0, NEW);
        unit_at(4, CORPS, VICHY, 0, 0, GONE);
    }
    // Goes straight to the surrender, past the check for lost cities. The question to the player
    // or the computer's roll follows inside this one call, so answers and seed have to be ready
    // before it.
    void fall() { politics.nation_surrenders(FRANCE, GERMANY, false, "All critical cities lost."); }
    // A base must exist at the hex, since the result is used without a null check.
    static bool critical(int x, int y) { return bases.find_at_hex(x, y)->is_critical(); }
};

TEST_F(VichyQuestion, InstalledVichyTakesTheSouthAndItsBases) {
    struct install_case {
        const char* name;
        bool computer;
        // Describes the rolls the code under test will make, in the same order, and returns true
        // for a seed that gives them. The player's row makes no demand on the dice, so it accepts
        // the first seed tried.
        std::function<bool()> dice;
        bool answer;
        bool installs;
    };
    // The computer decides by a roll: 75 is the highest that installs Vichy, and 76 refuses in the
    // next test. Its row carries the answer false to show that a prepared answer plays no part.
    const install_case cases[] = {
        {"the player installs", false, [] { return true; }, true, true},
        {"the computer installs below 76", true, [] { return d100() == 75; }, false, true},
    };
    for (const install_case& c : cases) {
        SCOPED_TRACE(c.name);
        world();
        options.set_axis_computer(c.computer);
        options.set_allow_vichy_units(true);
        headless_message_window().answers = {c.answer};
        int scrolled = 0;
        // Counts only a scroll to the hex of Algiers, 12,26; a scroll to another hex adds 0. The
        // count starts at 0 for each row and must end at exactly 1.
        links_of_politics().scroll_to_hex = [&scrolled](int x, int y) { scrolled += x == 12 && y == 26; };
        // The seed search itself uses up rolls, so it stands directly before the fall, with
        // nothing in between that could roll.
        ASSERT_TRUE(test_files::seed_where(c.dice, c.name));
        fall();
        EXPECT_TRUE(politics.vichy_installed());
        EXPECT_EQ(scrolled, 1);
        EXPECT_EQ(nations.alliance(VICHY), NEUTRAL);
        EXPECT_EQ(owner(12, 30), VICHY);
        EXPECT_EQ(controller(12, 30), VICHY);
        EXPECT_EQ(owner(10, 24), VICHY);
        EXPECT_EQ(owner(10, 20), FRANCE);  // the north stays under the winner
        EXPECT_EQ(controller(10, 20), GERMANY);
        EXPECT_EQ(owner(11, 24), 26);      // the sea keeps its zone
        for (hex_pos h : {hex_pos{12, 26}, {14, 38}, {36, 40}}) EXPECT_TRUE(critical(h.x, h.y));
        // Vichy's unit enters with Vichy because the option was turned on above. Without the
        // option it stays GONE, as a later test shows.
        EXPECT_EQ(status_of(4), BUILDABLE);
        // Every French unit leaves the game, on the map or not.
        for (int id : {1, 2, 3}) EXPECT_EQ(status_of(id), GONE) << id;
        ASSERT_FALSE(captions().empty());
        EXPECT_EQ(captions().back(), c.computer ? "Vichy Governement installed." : "Asking Vichy install.");
        EXPECT_EQ(headless_message_window().line_count(), 0);
        // A second fall of France asks nothing.
        const std::size_t shown = captions().size();
        // France is put back among the Allies only so that it can fall again. The answer false
        // would conquer Vichy if the question came a second time, so Vichy still being neutral at
        // the end shows that it did not.
        set_nation(FRANCE, ALLIED, 100, 30);
        headless_message_window().answers = {false};
        fall();
        EXPECT_EQ(captions().size(), shown + 1);  // the surrender's message alone
        EXPECT_EQ(nations.alliance(VICHY), NEUTRAL);
    }
}

// The counterpart of the installation: Vichy is conquered, and French units off the map each get a
// roll, which happens once in a game. A flag in the political values remembers that it has been
// done.
TEST_F(VichyQuestion, RefusedVichyIsConqueredAndTheFrenchForcesOffTheMapDisperseOnce) {
    struct refuse_case {
        const char* name;
        bool computer;
        // The && chain makes its rolls from left to right, as the code does: first the computer's
        // decision, if there is one, then unit 3, then unit 2. A roll of 80 or more saves a unit
        // and a lower one removes it. If the code rolled in another order, the wrong unit would
        // survive.
        std::function<bool()> dice;  // the computer's roll, then the dispersal of units 3 and 2
    };
    const refuse_case cases[] = {
        {"the player refuses", false, [] { return d100() >= 80 && d100() < 80; }},
        {"the computer refuses at 76", true, [] { return d100() == 76 && d100() >= 80 && d100() < 80; }},
    };
    for (const refuse_case& c : cases) {
        SCOPED_TRACE(c.name);
        world();
        options.set_axis_computer(c.computer);
        headless_message_window().answers = {false};
        ASSERT_TRUE(test_files::seed_where(c.dice, c.name));
        fall();
        EXPECT_FALSE(politics.vichy_installed());
        EXPECT_EQ(nations.alliance(VICHY), CONQUERED);
        EXPECT_EQ(nations.break_value(VICHY), 100);
        EXPECT_TRUE(politics.values().french_forces_dispersed);
        // On the map: gone with France; off it: one in five survives for Britain.
        EXPECT_EQ(status_of(1), GONE);
        // The survivor is the same unit under the same id, now British, and it keeps the status it
        // had.
        EXPECT_EQ(units.find_by_id(3)->nation(), BRITAIN);
        EXPECT_EQ(status_of(3), NEW);
        EXPECT_EQ(status_of(2), GONE);
        // Only a human player is asked; the computer's row must not show the question.
        EXPECT_EQ(times_shown("Install Vichy?"), c.computer ? 0 : 1);
        // A second refusal disperses nothing more.
        set_nation(FRANCE, ALLIED, 100, 30);
        // A new French unit off the map, which the dispersal would roll for if it ran again. It is
        // removed with the other French units instead, without a roll, so no survivor is possible
        // here.
        unit_at(9, CORPS, FRANCE, 0, 0, BUILDABLE);
        headless_message_window().answers = {false};
        // Clears what the first fall showed, so that the count below covers the second fall alone.
        headless_message_window().shown.clear();
        fall();
        EXPECT_EQ(times_shown("Removing 80% of French units."), 0);
        EXPECT_EQ(status_of(9), GONE);
    }
}

// ---------------------------------------------------------------------------
// Russia.

TEST_F(PoliticsSurrender, RussiasCollapseAccumulatesWhileItsCriticalCitiesStayLost) {
    set_nation(GERMANY, AXIS);
    set_nation(RUSSIA, ALLIED, 100);
    // With 7 points a turn, a threshold of 20 is missed at 7 and at 14 and passed at 21, so both
    // outcomes are seen within three calls.
    politics.values().collapse_threshold = 20;
    model_test::test_map m;
    std::vector<std::string> lines;
    for (hex_pos h : {hex_pos{40, 12}, {38, 4}, {44, 20}}) {
        m.at(h.x, h.y) = hex_cell{RUSSIA, GERMANY, 1, 1, 0};
        // Bases share the names Crit and City, yet the report speaks of Leningrad or Baku. The
        // check therefore finds its cities by their hexes and not by the names of the bases.
        lines.push_back(base_at("Crit", h.x, h.y, true));
    }
    // Leningrad, Baku and Saratov overrun: 1 + 2 + 4.
    // clang-format off
    for (auto [h, lost] : {std::pair{hex_pos{33, 3}, true}, {{36, 25}, false}, {{49, 31}, true}, {{43, 9}, false},
                           {{45, 15}, true}}) {
        m.at(h.x, h.y) = hex_cell{RUSSIA, static_cast<unsigned char>(lost ? GERMANY : RUSSIA), 1, 1, 0};
        lines.push_back(base_at("City", h.x, h.y, false));
    }
    // clang-format on
    load_map(m);
    read_bases(lines);

    // The result is true only when Russia falls. A turn that merely adds points returns false.
    EXPECT_FALSE(politics.check_russian_collapse());
    EXPECT_EQ(politics.russian_collapse_value(), 7);
    EXPECT_EQ(captions(), strings{"Moscow, Leningrad and Stalingrad are lost."});
    EXPECT_EQ(shown_lines(), (strings{"Tracking Russian collapse:", "   Leningrad overrun +1 pt(s).",
                                      "  Sevestapol ok +0 pt(s).", "        Baku overrun +2 pt(s).",
                                      "       Gorki ok +0 pt(s).", "     Saratov overrun +4 pt(s).",
                                      "Russian collapse value is now: 7"}));
    headless_message_window().shown.clear();
    EXPECT_FALSE(politics.check_russian_collapse());
    // The same cities count again every turn: 7 from before plus 7 now gives 14, although nothing
    // more was lost. Once there is an earlier value, it is reported in a line of its own after the
    // heading.
    EXPECT_EQ(politics.russian_collapse_value(), 14);
    ASSERT_GE(shown_lines().size(), 2u);
    EXPECT_EQ(shown_lines()[1], "Previous Russian collapse value:7");
    // The third turn reaches 21: Russia falls to Germany.
    headless_message_window().shown.clear();
    EXPECT_TRUE(politics.check_russian_collapse());
    EXPECT_EQ(nations.alliance(RUSSIA), CONQUERED);
    ASSERT_FALSE(captions().empty() || shown_lines().empty());
    EXPECT_EQ(captions()[0], "20 Russian collapse points reached. Val:21");
    EXPECT_EQ(shown_lines()[0], "N0 surrenders to the AXIS");
    // A conquered Russia counts no more.
    EXPECT_FALSE(politics.check_russian_collapse());
    // The value stays as it was when Russia fell, so a later call neither adds to it nor clears
    // it.
    EXPECT_EQ(politics.russian_collapse_value(), 21);
}

TEST_F(PoliticsSurrender, OneCriticalCityRetakenResetsTheCollapse) {
    set_nation(RUSSIA, ALLIED, 100);
    model_test::test_map m;
    // Moscow is lost and the other critical city still stands. One standing city is enough to drop
    // the collected points, here 9, to 0.
    m.at(40, 12) = hex_cell{RUSSIA, GERMANY, 1, 1, 0};
    m.at(38, 4) = hex_cell{RUSSIA, RUSSIA, 1, 1, 0};
    load_map(m);
    read_bases({base_at("Moscow", 40, 12, true), base_at("Leningrad", 38, 4, true)});
    politics.add_collapse_points(9);
    EXPECT_FALSE(politics.check_russian_collapse());
    EXPECT_EQ(politics.russian_collapse_value(), 0);
    EXPECT_EQ(captions(), strings{"Russian Collapse Reset."});
    EXPECT_EQ(shown_lines(), strings{"Russian collapse points reset to 0."});
    // At 0 nothing is said.
    EXPECT_FALSE(politics.check_russian_collapse());
    // Still one caption: a reset is announced only when there were points to clear.
    EXPECT_EQ(captions().size(), 1u);
    // A single point is reset as well.
    politics.add_collapse_points(1);
    EXPECT_FALSE(politics.check_russian_collapse());
    EXPECT_EQ(politics.russian_collapse_value(), 0);
    EXPECT_EQ(captions().size(), 2u);
}

// Each collapse city counts its own points: all five overrun give
// 1 + 1 + 2 + 3 + 4.
TEST_F(PoliticsSurrender, EveryCollapseCityCountsItsPoints) {
    set_nation(GERMANY, AXIS);
    set_nation(RUSSIA, ALLIED, 100);
    // Set well above the 11 points expected, so that Russia does not fall and the report can be
    // read in full.
    politics.values().collapse_threshold = 20;
    model_test::test_map m;
    std::vector<std::string> lines;
    // The only critical base on this map. With it lost, all critical cities are lost, which is the
    // condition for counting points at all.
    m.at(40, 12) = hex_cell{RUSSIA, GERMANY, 1, 1, 0};
    lines.push_back(base_at("Crit", 40, 12, true));
    for (hex_pos h : {hex_pos{33, 3}, {36, 25}, {49, 31}, {43, 9}, {45, 15}}) {
        m.at(h.x, h.y) = hex_cell{RUSSIA, GERMANY, 1, 1, 0};
        lines.push_back(base_at("City", h.x, h.y, false));
    }
    load_map(m);
    read_bases(lines);
    EXPECT_FALSE(politics.check_russian_collapse());
    EXPECT_EQ(politics.russian_collapse_value(), 11);
    EXPECT_EQ(shown_lines(), (strings{"Tracking Russian collapse:", "   Leningrad overrun +1 pt(s).",
                                      "  Sevestapol overrun +1 pt(s).", "        Baku overrun +2 pt(s).",
                                      "       Gorki overrun +3 pt(s).", "     Saratov overrun +4 pt(s).",
                                      "Russian collapse value is now: 11"}));
}

TEST_F(PoliticsSurrender, TheWinnerOfTheCollapseIsTheFirstStandingPowerOfTheOtherSide) {
    struct winner_case {
        // The alliance codes before the collapse. When Germany or Britain is already conquered,
        // Italy or the USA, set up below, takes its place as winner, and the points still go to
        // the same side.
        int russia, germany, britain;
        int winner_side;
        const char* line;
    };
    for (winner_case c : {winner_case{ALLIED, AXIS, ALLIED, AXIS, "N0 surrenders to the AXIS"},
                          {ALLIED, CONQUERED, ALLIED, AXIS, "N0 surrenders to the AXIS"},
                          {AXIS, AXIS, ALLIED, ALLIED, "N0 surrenders to the ALLIES"},
                          {AXIS, AXIS, CONQUERED, ALLIED, "N0 surrenders to the ALLIES"}}) {
        SCOPED_TRACE(testing::Message() << c.russia << c.germany << c.britain);
        headless_message_window().reset();
        set_nation(RUSSIA, c.russia, 0, 30, 5);
        set_nation(GERMANY, c.germany);
        set_nation(ITALY, AXIS);
        set_nation(BRITAIN, c.britain);
        set_nation(USA, ALLIED);
        politics.values().points = {0, 0};
        model_test::test_map m;
        // Poland holds the cities for Russia's enemies.
        set_nation(POLAND, c.russia == ALLIED ? AXIS : ALLIED);
        // A third nation holds the cities, so the winner cannot simply be read from who controls
        // them; it has to come from the order of the powers.
        m.at(40, 12) = hex_cell{RUSSIA, POLAND, 1, 1, 0};
        m.at(45, 15) = hex_cell{RUSSIA, POLAND, 1, 1, 0};
        load_map(m);
        bases.clear();
        read_bases({base_at("Moscow", 40, 12, true), base_at("Saratov", 45, 15, false)});
        // The row before left its points standing, and they would otherwise be added to this
        // row's.
        politics.reset_collapse_points();
        // Saratov alone brings 4 points, so the first check reaches the threshold exactly. Being
        // equal is enough for the fall.
        politics.values().collapse_threshold = 4;
        EXPECT_TRUE(politics.check_russian_collapse());
        EXPECT_EQ(shown_lines()[0], c.line);
        EXPECT_EQ(politics.political_points(c.winner_side), 5);
    }
}

TEST_F(PoliticsSurrender, TheRussianWinterBeginsOnceWithTheFirstArcticSnow) {
    struct winter_case {
        const char* name;
        int russia, arctic;
        bool begins;
    };
    // The state is not reset between the rows, so the one row that starts the winter has to come
    // last. An earlier start would make the others fail.
    for (winter_case c : {winter_case{"Russia neutral", NEUTRAL, general_data::weather_snow, false},
                          {"no snow", ALLIED, general_data::weather_mud, false},
                          {"snow, Russia at war", ALLIED, general_data::weather_snow, true}}) {
        SCOPED_TRACE(c.name);
        set_nation(RUSSIA, c.russia, 100);
        // The second weather value is the arctic one. The first stays dry, so snow elsewhere
        // cannot be what starts the winter.
        calendar(5, 2, 1, 0, {general_data::weather_dry, c.arctic, 0, 0});
        politics.check_russian_winter();
        EXPECT_EQ(politics.is_russian_winter(), c.begins);
    }
    // Conditions are still met, but the winter has already begun, so the message count stays at 1.
    politics.check_russian_winter();
    EXPECT_EQ(times_shown("Russian Winter Begins"), 1);
    EXPECT_EQ(captions(), strings{"Russian Winter"});
}

// ---------------------------------------------------------------------------
// The victory level.

TEST_F(PoliticsSurrender, TheVictoryLevelGermanysFallFirstThenBritainsAndRussiasThenTheEndDate) {
    struct victory_case {
        const char* name;
        std::vector<int> conquered;
        // Year and period are compared together, the year first: period 0 of year 6 is past the
        // end at 5, 5 although 0 is less than 5, while period 4 of year 5 is before it.
        int date, year;  // the end is Nov/Dec 1944 (5, 5)
        int level;
    };
    // The fall of Germany decides first, then Britain and Russia both conquered; these two need no
    // end date. At the end the losses are weighed: Britain alone favours the Axis, Italy alone the
    // Allies, and Italy together with Russia balance out.
    const victory_case cases[] = {
        {"before the end", {}, 4, 5, GAME_GOES_ON},
        {"before the end, Britain conquered", {BRITAIN}, 4, 5, GAME_GOES_ON},
        {"the end, Axis intact, Britain conquered", {BRITAIN}, 5, 5, AXIS_DICTATES},
        {"the end, all intact", {}, 5, 5, AGREED_END},
        {"the end, Italy and Russia conquered", {ITALY, RUSSIA}, 5, 5, AGREED_END},
        {"the end, Italy conquered", {ITALY}, 5, 5, ALLIES_DICTATE},
        {"past the end in an earlier period of a later year", {}, 0, 6, AGREED_END},
        {"Britain and Russia conquered", {BRITAIN, RUSSIA}, 0, 2, AXIS_HAS_WON},
        {"Germany conquered", {GERMANY}, 0, 2, ALLIES_HAVE_WON},
        {"Germany conquered outweighs Britain and Russia", {GERMANY, BRITAIN, RUSSIA}, 5, 5, ALLIES_HAVE_WON},
    };
    for (const victory_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the four nations to their sides, since the row before may have conquered some
        // of them.
        for (int n : {RUSSIA, GERMANY, BRITAIN, ITALY}) set_nation(n, n == GERMANY || n == ITALY ? AXIS : ALLIED);
        for (int n : c.conquered) set_nation(n, CONQUERED);
        calendar(c.date, c.year, 1, 0, {0, 0, 0, 0}, 5, 5);
        EXPECT_EQ(politics.victory_level(), c.level);
    }
}

// ---------------------------------------------------------------------------
// What a fall leaves behind.

// France with every critical city lost falls for that alone: the France test
// neither replaces the verdict nor rolls its die when no more were lost.
TEST_F(PoliticsSurrender, FranceWithEveryCriticalCityLostFallsWithoutItsTest) {
    set_nation(GERMANY, AXIS);
    set_nation(FRANCE, ALLIED, 100, 30);
    set_nation(VICHY, NEUTRAL);
    // Two lost before and two lost now: the count has not grown, so the France test would roll
    // nothing and leave France standing. The fall can therefore only come from the general check.
    politics.values().french_cities_lost = 2;
    model_test::test_map m;
    cities(m, FRANCE, {{{10, 20}, true}, {{11, 21}, true}});
    headless_message_window().answers = {false};
    EXPECT_EQ(politics.check_surrenders(AXIS), 1);
    EXPECT_EQ(nations.alliance(FRANCE), CONQUERED);
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions()[0], "All critical cities lost.");
    for (const std::string& c : captions()) EXPECT_EQ(c.find("Die:"), std::string::npos) << c;
}

TEST_F(PoliticsSurrender, TheFallOfFranceEndsTheBlitzkriegAndAnotherFallDoesNot) {
    for (int n : {POLAND, FRANCE}) {
        SCOPED_TRACE(n);
        set_nation(GERMANY, AXIS);
        set_nation(n, ALLIED, 100, 30);
        set_nation(VICHY, NEUTRAL);
        // Set again for each nation, so that France's turn does not depend on what Poland's fall
        // did to it.
        politics.values().blitzkrieg = true;
        headless_message_window().answers = {false};
        politics.nation_surrenders(n, GERMANY, false, "x");
        EXPECT_EQ(nations.alliance(n), CONQUERED);
        EXPECT_EQ(politics.blitzkrieg(), n != FRANCE);
    }
}

// A follower conquered before does not fall a second time with its leader:
// no second message and no second share of points.
TEST_F(PoliticsSurrender, AFollowerConqueredBeforeDoesNotFallAgainWithItsLeader) {
    // The leader is worth 2 and the follower 5. If the conquered follower fell again, the Axis
    // would have 7 points, not 2. For the Baltic States, which fall without a line, the points are
    // the check that tells.
    struct follower_case {
        int leader, follower;
        const char* line;
    };
    for (follower_case c : {follower_case{BRITAIN, USA, "N3 surrenders to the AXIS"},
                            {RUSSIA, BALTIC_STATES, "N22 surrenders to the AXIS"}}) {
        SCOPED_TRACE(c.follower);
        headless_message_window().reset();
        set_nation(GERMANY, AXIS);
        set_nation(c.leader, ALLIED, 100, 30, 2);
        set_nation(c.follower, CONQUERED, 0, 100, 5);
        politics.values().points = {0, 0};
        politics.nation_surrenders(c.leader, GERMANY, false, "x");
        EXPECT_EQ(nations.alliance(c.leader), CONQUERED);
        EXPECT_EQ(politics.political_points(AXIS), 2);
        EXPECT_EQ(times_shown(c.line), 0);
    }
}

// The conquered nation's bases are no more critical and lose their double
// value; another nation's keep theirs.
TEST_F(PoliticsSurrender, TheConqueredNationsBasesAreNoLongerCriticalNorDoubled) {
    set_nation(GERMANY, AXIS);
    set_nation(POLAND, ALLIED, 100, 30);
    set_nation(RUSSIA, NEUTRAL);
    model_test::test_map m;
    m.at(24, 14) = hex_cell{POLAND, POLAND, 1, 2, 0};
    m.at(40, 12) = hex_cell{RUSSIA, RUSSIA, 1, 2, 0};
    load_map(m);
    read_bases({base_at("Warsaw", 24, 14, true), base_at("Moscow", 40, 12, true)});
    // Both bases get the doubled value by hand, so the surrender has something to undo at Warsaw
    // and something to leave alone at Moscow.
    for (base& b : bases) b.set_bmod(2);
    politics.nation_surrenders(POLAND, GERMANY, false, "x");
    const base* warsaw = bases.find_at_hex(24, 14);
    const base* moscow = bases.find_at_hex(40, 12);
    // Both pointers are used below, so a base missing at either hex ends the test here.
    ASSERT_TRUE(warsaw && moscow);
    EXPECT_FALSE(warsaw->is_critical());
    EXPECT_EQ(warsaw->bmod(), 1);
    EXPECT_TRUE(moscow->is_critical());
    EXPECT_EQ(moscow->bmod(), 2);
}

// The recruits of the fallen nation: those of the side it stood on become
// buildable; those of the other side begin their production only under the
// liberation politics.
TEST_F(PoliticsSurrender, TheFallenNationsRecruitsAreActivatedOrRecruitedByTheirSide) {
    for (bool liberation : {false, true}) {
        SCOPED_TRACE(liberation);
        units.clear();
        options.set_liberation_politics(liberation);
        set_nation(GERMANY, AXIS);
        set_nation(BRITAIN, ALLIED);
        set_nation(POLAND, ALLIED, 100, 30);
        // These calls name two nations: the one the unit fights for and the one its recruits come
        // from. Only the second must match the fallen nation, which is why the Norwegian recruits
        // stay as they are in both passes.
        unit& free_pole = unit_at(1, CORPS, BRITAIN, POLAND, 0, RECRUITABLE);
        unit& axis_pole = unit_at(2, CORPS, GERMANY, POLAND, 0, RECRUITABLE);
        unit& norwegian = unit_at(3, CORPS, GERMANY, NORWAY, 0, RECRUITABLE);
        politics.nation_surrenders(POLAND, GERMANY, false, "x");
        EXPECT_EQ(free_pole.status(), BUILDABLE);
        // Under the liberation politics the unit goes into production with a countdown of 2,
        // whereas the Polish unit on the British side is buildable at once.
        EXPECT_EQ(axis_pole.status(), liberation ? IN_PRODUCTION : RECRUITABLE);
        if (liberation) {
            EXPECT_EQ(axis_pole.countdown(), 2);
        }
        EXPECT_EQ(norwegian.status(), RECRUITABLE);
    }
}

// Vichy's units become buildable with Vichy only where the option allows them.
TEST_F(VichyQuestion, VichysUnitsStayOutOfTheGameWithoutTheirOption) {
    world();
    options.set_axis_computer(false);
    options.set_allow_vichy_units(false);
    headless_message_window().answers = {true};
    // The installation is otherwise the same as in the test where the option is on, so the
    // difference in unit 4 comes from the option alone.
    fall();
    EXPECT_TRUE(politics.vichy_installed());
    EXPECT_EQ(status_of(4), GONE);
}

// Russia's collapse ends in its fall only where a power stands against it:
// with none, Russia stands and the check says so.
TEST_F(PoliticsSurrender, ACollapseWithNoPowerToFallToLeavesRussiaStanding) {
    // No power stands against Russia here: Germany and Italy are both neutral. Poland is in the
    // Axis and holds the cities, but it does not count as a power Russia could surrender to.
    set_nation(RUSSIA, NEUTRAL, 0, 30);
    set_nation(GERMANY, NEUTRAL);
    set_nation(ITALY, NEUTRAL);
    set_nation(POLAND, AXIS);  // holds Moscow
    model_test::test_map m;
    m.at(40, 12) = hex_cell{RUSSIA, POLAND, 1, 1, 0};
    m.at(45, 15) = hex_cell{RUSSIA, POLAND, 1, 1, 0};
    load_map(m);
    read_bases({base_at("Moscow", 40, 12, true), base_at("Saratov", 45, 15, false)});
    // Saratov's 4 points reach this at once, so the missing winner is the only thing that keeps
    // Russia standing.
    politics.values().collapse_threshold = 4;
    EXPECT_FALSE(politics.check_russian_collapse());
    EXPECT_EQ(nations.alliance(RUSSIA), NEUTRAL);
    EXPECT_EQ(politics.russian_collapse_value(), 4);  // Saratov's points were counted
}

// The winter's effects come with its message: the Siberian armies are free
// for placement unless Japan holds them.
TEST_F(PoliticsSurrender, TheRussianWinterFreesTheSiberianArmiesUnlessJapanHoldsThem) {
    for (bool japan : {false, true}) {
        SCOPED_TRACE(japan);
        // The winter begins only once, so the flag from the first pass must be cleared or the
        // second pass would do nothing and prove nothing about Japan.
        politics_flags.russian_winter = false;
        units.clear();
        options.set_japan_war_in_siberia(japan ? 1 : 0);
        set_nation(RUSSIA, ALLIED, 100);
        calendar(5, 2, 1, 0, {general_data::weather_dry, general_data::weather_snow, 0, 0});
        unit& siberian = unit_at(1, ARMY, RUSSIA, 0, 0, BUILDABLE);
        politics.check_russian_winter();
        EXPECT_TRUE(politics.is_russian_winter());
        // Becoming NEW is what makes the army free for placement. With Japan at war in Siberia the
        // winter still begins, but the army remains only buildable.
        EXPECT_EQ(siberian.status(), japan ? BUILDABLE : NEW);
    }
    // The fixture's TearDown does not restore this option, so the test does it itself.
    options.set_japan_war_in_siberia(0);
}

}  // namespace
}  // namespace politics_test
