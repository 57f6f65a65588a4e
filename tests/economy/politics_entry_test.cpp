// War entry and pressure on neutrals: the press and its outcomes, the entry
// with its reactions, the attitude drift, each side's turn politics,
// Russia's war preparation, Italy's entry, the Blitzkrieg and the queries of
// the computer opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/economy/politics_fixture.h"

namespace politics_test {
namespace {

// Tests the rules by which nations are pressed, drift and enter the war, and what follows from an
// entry. A test sets nations, calendar and politics values, picks a random sequence by stating the
// draws it wants, calls one rule and then reads the nation records, the points and the messages
// kept by the headless window. The stated draws must have the order and ranges in which the rule
// makes them, so a change to the dice of a rule shifts the tests that seed it. The politics,
// nations, units and messages are global, so loops over cases put back what an earlier case
// changed.
int d100() { return general_data::roll_d100(); }
// The result runs from 0 to n with n included, as the tests that ask for draw(2) == 2 and draw(8)
// == 8 rely on. A condition such as draw(10) >= 0 accepts any value and is there to use up one
// draw.
int draw(int n) { return general_data::random(n); }

// Base of the entry tests, with the chance rolls of unrelated rules turned off so that they
// neither change a nation nor use up a seeded draw.
class PoliticsEntry : public PoliticsTest {
protected:
    // The base set-up has to run first, since a reset of the politics after these lines would wipe
    // the values they set.
    void SetUp() override {
        PoliticsTest::SetUp();
        politic_values& v = politics.values();
        // No die but those a test asks for.
        v.us_turn_range = 0;
        v.greece_chance = 0;
        v.baltic_reaction_chance = 0;
        // Balkan reactions and the start of the Blitzkrieg depend on the side that acted last, so
        // the tests begin from a known one and change it where they need the other.
        politics.set_last_side(AXIS);
    }
    // The Allied turn politics with every other die quiet: the drift, the
    // swings, the USA's drift draw nothing; the preparation test rolls one
    // d100 against its chance.
    // The USA's drift of 0 is still shown; its showings are dropped so that
    // a test sees only what it looks for.
    void allied_turn() {
        // The side's turn also records its side as the last one to act, which a later Balkan
        // reaction reads.
        politics.side_turn_politics(ALLIED);
        auto& shown = headless_message_window().shown;
        std::erase_if(shown, [](const auto& s) { return s.caption == "US turn increase."; });
    }
};

// ---------------------------------------------------------------------------
// The press.

TEST_F(PoliticsEntry, APressSucceedsAboveTheBreakValueAndAFailureCostsPoints) {
    // One press by a side on Spain, at attitude -10 and break value 40. A cost_draw of -1 marks a
    // success, which draws no cost.
    struct press_case {
        const char* name;
        int side;
        int roll, cost_draw;
        int points_after, attitude_after;
        const char* result;
    };
    // clang-format off
    const press_case cases[] = {
        {"success",                               AXIS,   41, -1, 20, -15, "Success! (+5)   Break Val:40   Die:41"},
        {"a roll equal to the break value fails", AXIS,   40,  3, 12, -10, "Failed.   Break Val:40   Die:40"},
        {"a cost of 6 costs 6",                   AXIS,   12,  6, 14, -10, "Failed.   Break Val:40   Die:12"},
        {"a cost of 5 costs 10",                  AXIS,   12,  5, 10, -10, "Failed.   Break Val:40   Die:12"},
        {"the Allies' success",                   ALLIED, 41, -1, 20,  -5, "Success! (+5)   Break Val:40   Die:41"},
        {"the Allies pay for their failure",      ALLIED, 12,  6, 14, -10, "Failed.   Break Val:40   Die:12"},
    };
    // clang-format on
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.name);
        set_nation(SPAIN, NEUTRAL, -10, 40);
        politics.values().points = {20, 20};
        politics.values().press_cost_range = 10;
        // The press rolls its d100 first and draws the cost after a failure. A cost draw of 5 or
        // less has 5 added while a higher one stands: 3 costs 8 and leaves 12 of 20 points, 5
        // costs 10 and leaves 10, but 6 costs 6 and leaves 14.
        ASSERT_TRUE(test_files::seed_where(
            [&] { return d100() == c.roll && (c.cost_draw < 0 || draw(10) == c.cost_draw); }, c.name));
        // The side that presses is the one given, whatever side the rules
        // last acted for (the Axis here).
        EXPECT_EQ(politics.press_nation(SPAIN, c.side, false), c.result);
        // A success leaves the points at 20 and moves the attitude 5 toward the pressing side:
        // from -10 to -15 for the Axis, to -5 for the Allies. The enemy's points must not move in
        // either case.
        EXPECT_EQ(politics.political_points(c.side), c.points_after);
        EXPECT_EQ(politics.political_points(enemy_side(c.side)), 20);
        EXPECT_EQ(nations.attitude(SPAIN), c.attitude_after);
    }
}

TEST_F(PoliticsEntry, AFailedPressOnANationLeaningAwayMayBackfire) {
    politics.values().press_cost_range = 10;
    // Both outcomes start from attitude 10, a lean toward the Allies, because a nation leaning
    // toward the presser does not backfire.
    for (bool backfires : {true, false}) {
        SCOPED_TRACE(backfires);
        set_nation(SPAIN, NEUTRAL, 10, 40);
        politics.values().backfire_chance = 20;
        // Three draws in the order of the rule: 30 fails against the break value of 40, the cost
        // is drawn, and a last d100 below the chance of 20 makes the backfire.
        ASSERT_TRUE(test_files::seed_where([&] { return d100() == 30 && draw(10) >= 0 && (d100() < 20) == backfires; },
                                           "a backfire roll"));
        const std::string result = politics.press_nation(SPAIN, AXIS, false);
        EXPECT_EQ(result, backfires ? "Attempt Backfired!" : "Failed.   Break Val:40   Die:30");
        // The backfire pushes the nation toward the other side.
        EXPECT_EQ(nations.attitude(SPAIN), backfires ? 15 : 10);
        EXPECT_EQ(captions(), backfires ? strings{"The AXIS Pressed and Backfired!"} : strings{});
        // The captions are compared as a whole list, so the messages of the first pass must be
        // gone before the second.
        headless_message_window().shown.clear();
    }
    EXPECT_EQ(times_shown("N13 reacts 5 points toward the ALLIES.(15)"), 0);  // cleared above
    // At attitude 1 a nation already leans against the Axis; at 0 it leans
    // against neither side and nothing backfires.
    politics.values().backfire_chance = 100;
    // The chance of 100 with a last roll below 100 leaves the attitude alone to decide. At 1 the
    // backfire moves it to 6; at 0 the third roll is not looked at and the ordinary failure text
    // comes back.
    for (const auto& [attitude, backfires] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(attitude);
        set_nation(SPAIN, NEUTRAL, attitude, 40);
        ASSERT_TRUE(test_files::seed_where([] { return d100() == 30 && draw(10) >= 0 && d100() < 100; },
                                           "a failed press, then a backfire roll"));
        EXPECT_EQ(politics.press_nation(SPAIN, AXIS, false),
                  backfires ? "Attempt Backfired!" : "Failed.   Break Val:40   Die:30");
        EXPECT_EQ(nations.attitude(SPAIN), backfires ? attitude + 5 : attitude);
    }
}

TEST_F(PoliticsEntry, HungaryOrBulgariaMayJoinTheBalkanPactAfterAFailedPress) {
    // The cost range is left alone in this test, so no cost is drawn and the join roll follows
    // directly on the press roll.
    politics.values().balkan_join_chance = 50;
    set_nation(BULGARIA, NEUTRAL, -10, 40);
    ASSERT_TRUE(test_files::seed_where([] { return d100() == 10 && d100() < 50; }, "a join"));
    // The roll of 10 fails against 40 and the second roll is under 50, so the nation joins the
    // pact and the text of the join replaces that of the failure.
    EXPECT_EQ(politics.press_nation(BULGARIA, AXIS, false), "N15 Joins Balkan Pact");
    EXPECT_TRUE(nations.is_balkan_pact_member(BULGARIA));
    // Another nation is never asked to join.
    set_nation(SPAIN, NEUTRAL, -10, 40);
    // The same dice that brought Bulgaria in, so that only the choice of nation can explain why
    // Spain stays out.
    ASSERT_TRUE(test_files::seed_where([] { return d100() == 10 && d100() < 50; }, "a join"));
    EXPECT_EQ(politics.press_nation(SPAIN, AXIS, false), "Failed.   Break Val:40   Die:10");
    EXPECT_FALSE(nations.is_balkan_pact_member(SPAIN));

    set_nation(HUNGARY, NEUTRAL, -10, 40);
    ASSERT_TRUE(test_files::seed_where([] { return d100() == 10 && d100() < 50; }, "a join"));
    EXPECT_EQ(politics.press_nation(HUNGARY, AXIS, false), "N17 Joins Balkan Pact");
    // Membership is kept on the nation's record and lasts into the next press below, where it must
    // stop a second invitation.
    EXPECT_TRUE(nations.is_balkan_pact_member(HUNGARY));
    // A member is not asked again: the next failure rolls no join.
    ASSERT_TRUE(test_files::seed_for(d100, 10));
    EXPECT_EQ(politics.press_nation(HUNGARY, AXIS, false), "Failed.   Break Val:40   Die:10");
}

// For a member the pact's value is added to its own break value: 30 + 20 = 50. The roll of 45
// would have beaten 30 but fails here, and the failure then adds the growth draw of 4 to the pact,
// 20 + 4 = 24.
TEST_F(PoliticsEntry, PressingABalkanPactMemberRaisesItsBreakValueAndThenThePactsValue) {
    set_nation(YUGOSLAVIA, NEUTRAL, -10, 30);
    nation_record(YUGOSLAVIA).balkan_pact = true;
    politics.values().balkan_pact_value = 20;
    politics.values().balkan_growth_range = 6;
    ASSERT_TRUE(test_files::seed_where([] { return d100() == 45 && draw(6) == 4; }, "a roll of 45, growth 4"));
    // The text shows the raised break value of 50, and it is the value before the pact's growth,
    // not 54.
    EXPECT_EQ(politics.press_nation(YUGOSLAVIA, AXIS, false), "Failed.   Break Val:50   Die:45");
    EXPECT_EQ(politics.balkan_pact_value(), 24);
}

TEST_F(PoliticsEntry, ASuccessfulPressToMinus100BringsTheNationIntoTheWar) {
    set_nation(SPAIN, NEUTRAL, -98, 40);
    politics.values().press_gain_range = 2;
    // The gain is drawn before the press roll, the reverse of the cost, which follows it. The gain
    // is the draw plus 5, here 2 + 5 = 7.
    ASSERT_TRUE(test_files::seed_where([] { return draw(2) == 2 && d100() == 99; }, "a gain of 7"));
    EXPECT_EQ(politics.press_nation(SPAIN, AXIS, false), "Success! (+7)   Break Val:40   Die:99");
    EXPECT_EQ(nations.alliance(SPAIN), AXIS);
    // -98 - 7 would be -105; the attitude stops at -100, and reaching that end is what takes Spain
    // into the war on the Axis side.
    EXPECT_EQ(nations.attitude(SPAIN), -100);
    EXPECT_EQ(captions(), strings{"Press successfull."});
    EXPECT_EQ(shown_lines(), strings{"N13 joins the AXIS"});
}

// ---------------------------------------------------------------------------
// Entries and their reactions.

TEST_F(PoliticsEntry, TheUsaReactsToEveryDeclarationButRussiasAndThoseOfThePoliticsWindow) {
    // Each case holds a way of declaring war and the attitude the USA must have afterwards,
    // starting from 0.
    struct reaction_case {
        const char* name;
        std::function<void()> declare;
        int us_attitude;
    };
    // clang-format off
    const reaction_case cases[] = {
        {"the Axis gains Rumania", [] { politics.nation_joins_war(RUMANIA, AXIS, true, true, "Popup War Delcaration!"); },
         -5},
        {"Russia joins the Allies", [] { politics.nation_joins_war(RUSSIA, ALLIED, true, true, "x"); }, 0},
        {"war from the window",
         [] { politics.declare_war(RUMANIA, AXIS); },
         0},
    };
    // clang-format on
    for (const reaction_case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three nations go back to neutral, since the case before has put one of them in the
        // war or moved the USA.
        for (int n : {RUMANIA, RUSSIA, USA}) set_nation(n, NEUTRAL);
        politics.set_last_side(AXIS);
        c.declare();
        EXPECT_EQ(nations.attitude(USA), c.us_attitude);
    }
    // The records now hold what the last case left. Declaring war through the window as the Axis
    // puts the target with the Allies, unlike nation_joins_war, whose side is the one the nation
    // joins.
    EXPECT_EQ(nations.alliance(RUMANIA), ALLIED);  // the window's war: the enemy of the declaring side
    // The messages were not cleared between the cases, so a single showing proves that just one of
    // the three declarations made the USA react.
    EXPECT_EQ(times_shown("N3 reacts 5 points toward the AXIS.(-5)"), 1);
    EXPECT_EQ(times_shown("N6 joins the ALLIES"), 0);
}

// The USA reacts by a draw of 0 up to its reaction range, plus 5, toward the
// side the nation joined.
TEST_F(PoliticsEntry, TheUsasReactionIsADrawOfItsRangePlus5) {
    politics.values().us_reaction_range = 8;
    // A wrong use of this range would show: it could give at most 2 + 5 = 7, and both expected
    // moves, 8 and 13, lie above that.
    politics.values().press_gain_range = 2;  // no other range is drawn
    struct reaction_case {
        int side, draw, attitude;
    };
    // Toward the Allies the sum counts upward, 3 + 5 = 8; toward the Axis it counts downward, 8 +
    // 5 = 13 giving -13. The second case also takes the top of the range.
    for (const reaction_case& c : {reaction_case{ALLIED, 3, 8}, reaction_case{AXIS, 8, -13}}) {
        SCOPED_TRACE(c.side);
        set_nation(RUMANIA, NEUTRAL);
        set_nation(USA, NEUTRAL);
        ASSERT_TRUE(test_files::seed_where([&c] { return draw(8) == c.draw; }, "the draw"));
        politics.nation_joins_war(RUMANIA, c.side, true, true, "Popup War Delcaration!");
        EXPECT_EQ(nations.attitude(USA), c.attitude);
    }
}

TEST_F(PoliticsEntry, RussiasEntryStartsItsFirstWarTurnAndEndsItsPreparation) {
    politics.set_russia_preparing(true);
    EXPECT_FALSE(politics.is_first_russian_war_turn());
    // The entry itself does both things checked below: it marks the first war turn and clears the
    // preparation flag, so no caller has to.
    politics.nation_joins_war(RUSSIA, ALLIED, true, true, "AI- Russia war check passed.");
    EXPECT_TRUE(politics.is_first_russian_war_turn());
    EXPECT_FALSE(politics.is_russia_preparing());
    // The first war turn holds only while Russia is at war.
    nations.set_alliance(RUSSIA, CONQUERED);
    // The answer depends on Russia's present alliance as well as on the mark, so changing the
    // alliance alone is enough to turn it off.
    EXPECT_FALSE(politics.is_first_russian_war_turn());
    nations.set_alliance(RUSSIA, ALLIED);
    // A nation that cannot enter the war stays where it is.
    politics.nation_joins_war(RUSSIA, AXIS, true, true, "again");
    EXPECT_EQ(nations.alliance(RUSSIA), ALLIED);
    // A side that is not at war is no entry (a game file may give one).
    politics.nation_joins_war(SPAIN, NEUTRAL, true, true, "Event");
    politics.nation_joins_war(SPAIN, 7, true, true, "Event");
    // An entry needs AXIS or ALLIED as its side; NEUTRAL and the unknown code 7 both leave the
    // record untouched.
    EXPECT_EQ(nations.alliance(SPAIN), NEUTRAL);
}

// Norway's entry tells the Norway supply rule while the rule can still
// apply, in 1939 and 1940, and no longer from 1941.
TEST_F(PoliticsEntry, NorwaysEntryTellsItsSupplyRuleBefore1941) {
    for (const auto& [year, told] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(year);
        // The window is emptied for each year so that the count below covers one entry.
        headless_message_window().reset();
        calendar(0, year, 1);
        set_nation(NORWAY, NEUTRAL);
        politics.nation_joins_war(NORWAY, ALLIED, true, true, "Norway attacked.");
        EXPECT_EQ(nations.alliance(NORWAY), ALLIED);
        const strings c = captions();
        EXPECT_EQ(std::count(c.begin(), c.end(), "Special Norway Supply Rule:"), told ? 1 : 0);
    }
}

TEST_F(PoliticsEntry, ABalkanMemberAtWarMakesTheFirstMemberLeaningAwayReactAndLeavesThePact) {
    // Greece is the one that enters. Of the other two members Turkey leans toward the Axis and
    // Yugoslavia toward the Allies; with the Axis as the last side to act, only Yugoslavia leans
    // against it.
    for (auto [n, attitude] : {std::pair{GREECE, 0}, {TURKEY, -30}, {YUGOSLAVIA, 20}}) {
        set_nation(n, NEUTRAL, attitude, 50, 7);
        nation_record(n).balkan_pact = true;
    }
    politics.values().balkan_pact_value = 20;
    // One roll is enough: 10 is below Yugoslavia's break value of 50, and Turkey must not be
    // rolled for.
    ASSERT_TRUE(test_files::seed_for(d100, 10));
    politics.nation_joins_war(GREECE, ALLIED, true, true, "Popup War Delcaration!");
    EXPECT_EQ(nations.alliance(YUGOSLAVIA), ALLIED);
    EXPECT_EQ(nations.alliance(TURKEY), NEUTRAL);  // it leans toward the Axis
    EXPECT_FALSE(nations.is_balkan_pact_member(GREECE));
    // The pact loses 3 of its 20 points, not the full politic value of 7 that the member has.
    EXPECT_EQ(politics.balkan_pact_value(), 17);
    // The order matters here: the member's reaction is worked out inside Greece's entry and before
    // the USA's, and Yugoslavia's own entry brings no second reaction of the USA.
    EXPECT_EQ(captions(), (strings{"Popup War Delcaration!", "Balkans React!", "Balkan reaction.",
                                   "US reacts to war declaration."}));
    EXPECT_EQ(times_shown("N19 executes balkan pact"), 1);
}

// A member's entry by an event at the start of an impulse, before the side
// to move takes over, reacts against the side the rules last acted for: the
// Allies after their turn politics, the Axis after its surrender check.
TEST_F(PoliticsEntry, AnEventsBalkanEntryReactsAgainstTheSideThatActedLast) {
    // The last two fields are the alliances expected of Turkey and Yugoslavia once Rumania has
    // entered.
    struct last_case {
        const char* name;
        std::function<void()> act;
        int turkey, yugoslavia;
    };
    // Rumania joins the Axis in both cases, so the side it joins cannot be what decides. After the
    // Allies acted, Turkey at -30 leans against them and enters with the Axis; after the Axis
    // acted, Yugoslavia at 20 enters with the Allies.
    const last_case cases[] = {
        {"the Allies' turn politics", [this] { allied_turn(); }, AXIS, NEUTRAL},
        {"the Axis's surrender check", [] { politics.check_surrenders(AXIS); }, NEUTRAL, ALLIED},
    };
    for (const last_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [n, attitude] : {std::pair{RUMANIA, 0}, {TURKEY, -30}, {YUGOSLAVIA, 20}}) {
            set_nation(n, NEUTRAL, attitude, 50, 7);
            nation_record(n).balkan_pact = true;
        }
        // The action comes before the seeding because the Allied turn rolls dice of its own, which
        // would use up the 10 meant for the reaction.
        c.act();
        ASSERT_TRUE(test_files::seed_for(d100, 10));
        politics.nation_joins_war(RUMANIA, AXIS, true, true, "WAR (SIDE) Event Triggered(10).");
        EXPECT_EQ(nations.alliance(TURKEY), c.turkey);
        EXPECT_EQ(nations.alliance(YUGOSLAVIA), c.yugoslavia);
    }
}

// The member's d100 must be below its break value: a roll equal to it makes
// no reaction.
TEST_F(PoliticsEntry, ABalkanReactionNeedsARollBelowTheBreakValue) {
    for (const auto& [roll, reacts] : {std::pair{49, true}, std::pair{50, false}}) {
        SCOPED_TRACE(roll);
        headless_message_window().reset();
        // With a single other member there is one reaction roll, so the seeded die is surely
        // Yugoslavia's.
        for (auto [n, attitude] : {std::pair{GREECE, 0}, {YUGOSLAVIA, 20}}) {
            set_nation(n, NEUTRAL, attitude, 50, 7);
            nation_record(n).balkan_pact = true;
        }
        ASSERT_TRUE(test_files::seed_for(d100, roll));
        politics.nation_joins_war(GREECE, ALLIED, true, true, "Popup War Delcaration!");
        EXPECT_EQ(nations.alliance(YUGOSLAVIA), reacts ? ALLIED : NEUTRAL);
        EXPECT_EQ(times_shown("N19 executes balkan pact"), reacts ? 1 : 0);
    }
}

// Only a neutral member reacts: one already at war does not, however it leans.
TEST_F(PoliticsEntry, ABalkanMemberAlreadyAtWarDoesNotReact) {
    // Yugoslavia leans as far against the Axis as the scale allows and the roll of 10 would pass,
    // which leaves its alliance as the one reason for its silence.
    set_nation(GREECE, NEUTRAL, 0, 50, 7);
    set_nation(YUGOSLAVIA, ALLIED, 100, 50, 7);
    for (int n : {GREECE, YUGOSLAVIA}) nation_record(n).balkan_pact = true;
    ASSERT_TRUE(test_files::seed_for(d100, 10));
    politics.nation_joins_war(GREECE, ALLIED, true, true, "Popup War Delcaration!");
    EXPECT_EQ(times_shown("N19 executes balkan pact"), 0);
    // The pact shows nothing at all, while the USA still reacts to Greece's entry.
    EXPECT_EQ(captions(), (strings{"Popup War Delcaration!", "US reacts to war declaration."}));
}

TEST_F(PoliticsEntry, TheBlitzkriegBeginsWhenTheAxisAttacksBeneluxIn1940InDryWeatherAndStrikesAtEveryEntry) {
    struct blitz_case {
        const char* name;
        int year, temperate, acting;
        bool strikes;
    };
    // Each of the last three rows changes one condition of the first: the weather, the year or the
    // acting side. Year 1 is 1940, as years count from 1939.
    const blitz_case cases[] = {
        {"1940, dry", 1, general_data::weather_dry, AXIS, true},
        {"mud", 1, general_data::weather_mud, AXIS, false},
        {"1939", 0, general_data::weather_dry, AXIS, false},
        {"the Allies acting", 1, general_data::weather_dry, ALLIED, false},
    };
    for (const blitz_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Blitzkrieg flag set by the first case would otherwise last into the others and make
        // them strike.
        reset_politics();
        headless_message_window().shown.clear();
        // The third weather value is the temperate zone's, the one the rule looks at; the other
        // zones stay at 0 in all cases.
        calendar(2, c.year, 1, 0, {0, 0, c.temperate, 0});
        for (int n : {BENELUX, NORWAY}) set_nation(n, NEUTRAL);
        politics.set_last_side(c.acting);
        // Benelux joins the Allies because it is the Axis that attacks it: the side given is the
        // one the nation joins, and the attacker is the last side to act.
        politics.nation_joins_war(BENELUX, ALLIED, true, true, "AI- Benelux war check passed.");
        EXPECT_EQ(politics.blitzkrieg(), c.strikes);
        EXPECT_EQ(times_shown("Blitzkrieg Strikes!"), c.strikes ? 1 : 0);
        // Another nation's entry while it lasts strikes again.
        politics.nation_joins_war(NORWAY, ALLIED, true, true, "x");
        EXPECT_EQ(times_shown("Blitzkrieg Strikes!"), c.strikes ? 2 : 0);
    }
}

// The strike follows the flag, not the entry that set it: an entry of the
// Allies' own while it lasts strikes too, one that is no entry does not.
TEST_F(PoliticsEntry, TheBlitzkriegStrikesAtAnyEntryWhileItLasts) {
    // Mud, a later impulse, the Allies acting and a nation other than Benelux: none of this could
    // start a Blitzkrieg, so a strike can come only from the flag set below.
    calendar(2, 1, 2, 0, {0, 0, general_data::weather_mud, 0});
    set_nation(SWEDEN, NEUTRAL);
    set_nation(SPAIN, AXIS);
    politics.values().blitzkrieg = true;
    politics.set_last_side(ALLIED);
    politics.nation_joins_war(SPAIN, ALLIED, true, true, "x");  // already at war: no entry
    EXPECT_EQ(times_shown("Blitzkrieg Strikes!"), 0);
    politics.nation_joins_war(SWEDEN, ALLIED, true, true, "x");
    EXPECT_EQ(times_shown("Blitzkrieg Strikes!"), 1);
    EXPECT_TRUE(politics.blitzkrieg());
}

TEST_F(PoliticsEntry, TheBlitzkriegGoesOnInAlliedImpulsesUntilTheNextImpulse1) {
    politics.values().blitzkrieg = true;
    // The third argument is the impulse. In impulse 2 the flag survives the update of both sides.
    calendar(2, 1, 2);
    politics.update_blitzkrieg(AXIS);
    // The update also records its side as the last to act, even when it has nothing to show, as
    // for the Axis here.
    EXPECT_EQ(politics.last_side(), AXIS);
    EXPECT_EQ(captions(), strings{});
    politics.update_blitzkrieg(ALLIED);
    EXPECT_EQ(captions(), strings{"Blitzkrieg!"});
    EXPECT_EQ(shown_lines(), strings{"Blitzkrieg continues..."});
    calendar(3, 1, 1);
    // In impulse 1 the same call clears the flag and says nothing, so the count of captions stays
    // at the one from impulse 2.
    politics.update_blitzkrieg(ALLIED);
    EXPECT_FALSE(politics.blitzkrieg());
    EXPECT_EQ(captions().size(), 1u);
}

TEST_F(PoliticsEntry, AnAttitudeDriftToPlus100EntersTheWarAndANationAtWarDoesNotDrift) {
    set_nation(SPAIN, NEUTRAL, 95);
    // 95 + 10 would be 105; the attitude stops at 100, which is also what the message reports.
    // Reaching the end of the scale then enters the war with a second caption.
    politics.add_politic_value(SPAIN, 10, "Hex CTRL Event Triggered(3).");
    EXPECT_EQ(nations.alliance(SPAIN), ALLIED);
    EXPECT_EQ(captions(), (strings{"Hex CTRL Event Triggered(3).", "Political points exceeded!"}));
    EXPECT_EQ(shown_lines(), (strings{"N13 reacts 10 points toward the ALLIES.(100)", "N13 joins the ALLIES"}));
    // For a nation at war the call changes nothing and shows nothing, so the attitude stays at the
    // 100 its entry left.
    politics.add_politic_value(SPAIN, -30, "again");
    EXPECT_EQ(nations.attitude(SPAIN), 100);
    EXPECT_EQ(captions().size(), 2u);
}

// ---------------------------------------------------------------------------
// Each side's turn politics.

TEST_F(PoliticsEntry, PointsDriftUpBelow21AndDownFrom21) {
    politics.values().points_drift_range = 4;
    // The two starting values sit on either side of the turning point and use the same draw of 3:
    // 20 + 3 = 23, but 21 - 3 = 18. Points therefore hover around 20 when nothing is spent.
    for (auto [before, after] : {std::pair{20, 23}, {21, 18}}) {
        politics.values().points[0] = before;
        ASSERT_TRUE(test_files::seed_where([] { return draw(4) == 3; }, "a drift of 3"));
        politics.side_turn_politics(AXIS);
        EXPECT_EQ(politics.political_points(AXIS), after);
    }
}

TEST_F(PoliticsEntry, ANeutralAtItsSidesAttitudeEntersInThatSidesTurn) {
    set_nation(SPAIN, NEUTRAL, -100);
    // At -100 Spain is at the Axis's end of the scale, so the Allied turn passes it by and the
    // Axis turn right after takes it in.
    allied_turn();
    EXPECT_EQ(nations.alliance(SPAIN), NEUTRAL);
    politics.side_turn_politics(AXIS);
    EXPECT_EQ(nations.alliance(SPAIN), AXIS);
    EXPECT_EQ(captions(), strings{"N13 enters the war!"});
    EXPECT_EQ(politics.last_side(), AXIS);
}

TEST_F(PoliticsEntry, EachSidesConflictChoicesSwingTheAttitudesOfTheTwoNations) {
    politics.values().conflict_swing_range = 10;
    // The first index is the side and the second the conflict: the Axis backs Bulgaria in conflict
    // 1 and the Allies back Rumania in conflict 0.
    politics.values().conflict_choice = {{{NO_NATION, BULGARIA, NO_NATION}, {RUMANIA, NO_NATION, NO_NATION}}};
    // The die is rolled for every conflict, backed or not.
    ASSERT_TRUE(test_files::seed_where([] { return draw(10) == 2 && draw(10) == 7 && draw(10) == 5; }, "swings"));
    politics.side_turn_politics(AXIS);
    // Bulgaria's conflict is the second, so the second die, 7, counts: the backed nation moves 7
    // toward the Axis and its rival Yugoslavia 7 away. The 2 and the 5 are thrown for conflicts
    // the Axis does not back and move nobody.
    EXPECT_EQ(nations.attitude(BULGARIA), -7);
    EXPECT_EQ(nations.attitude(YUGOSLAVIA), 7);
    EXPECT_EQ(nations.attitude(RUMANIA), 0);
    // Rumania's conflict is the first, so here the first die counts and the other two are merely
    // used up. Backed by the Allies, Rumania goes up by 4 and Russia down by 4.
    ASSERT_TRUE(test_files::seed_where([] { return draw(10) == 4 && draw(10) >= 0 && draw(10) >= 0; }, "swings"));
    allied_turn();
    EXPECT_EQ(nations.attitude(RUMANIA), 4);
    EXPECT_EQ(nations.attitude(RUSSIA), -4);
}

TEST_F(PoliticsEntry, TheConflictChoiceStepsThroughItsNationsAndNone) {
    strings seen;
    // Starting from no choice, four steps go once round the ring and one further: Bulgaria,
    // Rumania, none, Bulgaria. The 30 in the list is the value for no nation.
    for (int i = 0; i < 4; ++i) {
        politics.change_conflict_choice(ALLIED, DOBRUCHA);
        seen.push_back(std::to_string(politics.conflict_choice(ALLIED, DOBRUCHA)));
    }
    EXPECT_EQ(seen, (strings{"15", "9", "30", "15"}));
    // The two sides choose separately, so the four steps of the Allies must leave the Axis without
    // a choice.
    EXPECT_EQ(politics.conflict_choice(AXIS, DOBRUCHA), NO_NATION);
    politics.change_conflict_choice(politic_state::no_side, DOBRUCHA);  // no side: nothing changes
    EXPECT_EQ(politics.conflict_choice(ALLIED, DOBRUCHA), BULGARIA);
    // A side or a conflict outside the table (a game file may give one) has no choice.
    EXPECT_EQ(politics.conflict_choice(2, DOBRUCHA), NO_NATION);
    for (int c : {-1, int(CONFLICT_COUNT)}) EXPECT_EQ(politics.conflict_choice(ALLIED, c), NO_NATION) << c;
}

TEST_F(PoliticsEntry, RussiasPreparationChanceFollowsTheGarrisonAndTriplesWithTurkeyInTheAxis) {
    calendar(0, 2, 1);
    set_nation(GERMANY, AXIS);
    // A strength of 10 points is required; meeting it gives a chance of 5 and falling short one of
    // 20. The corps at 100 tenths has exactly 10 points and meets it, while 90 tenths fall short.
    politics.values().russia_prep[2] = {10, 5, 20};
    unit& u = unit_at(1, CORPS, GERMANY, 22, 12);
    struct chance_case {
        int strength_tenths;
        int turkey;
        int chance;
    };
    // clang-format off
    for (chance_case c : {chance_case{100, NEUTRAL, 5}, {90, NEUTRAL, 20}, {90, AXIS, 60}, {100, AXIS, 15},
                          {90, AXIS_FRIENDLY, 20}}) {
        SCOPED_TRACE(testing::Message() << c.strength_tenths << " " << c.turkey);
        u.set_strength_tenths(c.strength_tenths);
        set_nation(TURKEY, c.turkey);
        // Turkey in the Axis triples whichever chance applies, 3 x 5 = 15 or 3 x 20 = 60. Being
        // merely friendly to the Axis does not count.
        EXPECT_EQ(politics.preparation_chance(), c.chance);
    }
    // clang-format on
}

TEST_F(PoliticsEntry, ThePlannedEntryIsTheDelayLaterAndNeverPastTheCalendar) {
    // A year has six dates of two months, numbered 0 to 5, and the delay is counted in dates. From
    // date 4 of year 1 a delay of 3 gives 7, which is date 1 of year 2. Past the end of year 7 the
    // result stays at date 5 of that year, however long the delay.
    struct date_case {
        int date, year, delay, entry_date, entry_year;
    };
    // clang-format off
    for (date_case c : {date_case{4, 1, 3, 1, 2}, {5, 0, 1, 0, 1}, {2, 3, 0, 2, 3}, {3, 7, 3, 5, 7}, {5, 7, 3, 5, 7},
                        {0, 6, 999, 5, 7}}) {
        SCOPED_TRACE(testing::Message() << c.date << "/" << c.year << " +" << c.delay);
        calendar(c.date, c.year, 1);
        politics.values().war_entry_delay = c.delay;
        // Both start outside the calendar, so a result that was not written would be noticed.
        int date = -1, year = -1;
        politics.planned_entry(date, year);
        EXPECT_EQ(date, c.entry_date);
        EXPECT_EQ(year, c.entry_year);
    }
    // clang-format on
}

TEST_F(PoliticsEntry, RussiaStartsItsPreparationByTheComputersAnswerOrThePlayers) {
    struct decision_case {
        const char* name;
        bool computer;
        std::function<bool()> dice;  // the test's roll, then the computer's
        bool answer;
        bool preparing;
    };
    // The first roll belongs to the test for a preparation and may be anything, as the chance is
    // 100. The second is the computer's own answer, where 90 accepts and 91 refuses. A player's
    // answer needs no die, so those rows take any seed.
    const decision_case cases[] = {
        {"the computer accepts below 91", true, [] { return d100() >= 1 && d100() == 90; }, false, true},
        {"the computer refuses at 91", true, [] { return d100() >= 1 && d100() == 91; }, false, false},
        {"the player does this", false, [] { return true; }, true, true},
        {"the player denies", false, [] { return true; }, false, false},
    };
    for (const decision_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also drops the values from SetUp, so the quiet settings for the USA, Greece
        // and the Baltic States are made again below.
        reset_politics();
        headless_message_window().reset();
        calendar(4, 2, 1);
        politics.values().us_turn_range = 0;
        politics.values().greece_chance = 0;
        politics.values().baltic_reaction_chance = 0;
        // The chance is 100 whether or not the garrison suffices, so each case gets as far as the
        // question.
        politics.values().russia_prep[2] = {10, 100, 100};
        options.set_russia_computer(c.computer);
        // The window answers from this list instead of waiting for a player; the computer's cases
        // do not read it.
        headless_message_window().answers = {c.answer};
        ASSERT_TRUE(test_files::seed_where(c.dice, c.name));
        allied_turn();
        EXPECT_EQ(politics.is_russia_preparing(), c.preparing);
        if (!c.computer) {
            // The size is asserted first because the next line takes the first message by index.
            ASSERT_GE(headless_message_window().shown.size(), 1u);
            const auto& question = headless_message_window().shown[0];
            EXPECT_EQ(question.caption, "Begin Russian war preparation?");
            EXPECT_EQ(question.lines,
                      (strings{"Stalin Urges for War", "You have the option to start", "war on Mar/Apr 1942"}));
        }
        if (c.preparing) {
            // Sep/Oct 1941 is date 4 of year 2. Three dates later is 7, or date 1 of year 3, the
            // Mar/Apr 1942 of both messages.
            EXPECT_EQ(politics.russian_entry_date(), 1);
            EXPECT_EQ(politics.russian_entry_year(), 3);
            ASSERT_FALSE(headless_message_window().shown.empty());
            EXPECT_EQ(headless_message_window().shown.back().caption, "Russia prepares check passed.");
            EXPECT_EQ(headless_message_window().shown.back().lines,
                      (strings{"N0 prepares for war.", "Entry on Mar/Apr 1942"}));
        }
    }
    options.set_russia_computer(false);
}

TEST_F(PoliticsEntry, TheComputersAnswerComesFromItsLinkWhenOneIsGiven) {
    calendar(4, 2, 1);
    // With a chance of 100 the preparation test passes on any roll, so this test needs no seed.
    politics.values().russia_prep[2] = {10, 100, 100};
    options.set_russia_computer(true);
    int asked = 0;
    // The link takes the place of the computer's die. It holds a reference to the local counter,
    // so it must not be called once the test has returned.
    links_of_politics().ai_accepts_russian_preparation = [&asked] {
        ++asked;
        return true;
    };
    allied_turn();
    // Exactly one call: the answer is asked for once in a turn.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(politics.is_russia_preparing());
    options.set_russia_computer(false);
}

// The preparation begins on a roll up to its chance: a roll equal to the
// chance begins it, one above does not.
TEST_F(PoliticsEntry, RussiasPreparationBeginsOnARollUpToItsChance) {
    for (const auto& [roll, preparing] : {std::pair{30, true}, std::pair{31, false}}) {
        SCOPED_TRACE(roll);
        reset_politics();
        calendar(4, 2, 1);
        politics.values().us_turn_range = 0;
        politics.values().greece_chance = 0;
        politics.values().baltic_reaction_chance = 0;
        // Both chances are 30, so the strength of the garrison has no say and the roll is compared
        // with 30 in either case.
        politics.values().russia_prep[2] = {10, 30, 30};
        options.set_russia_computer(true);
        // The computer agrees whenever it is asked, which leaves the test's own roll to decide.
        links_of_politics().ai_accepts_russian_preparation = [] { return true; };
        ASSERT_TRUE(test_files::seed_where([roll = roll] { return d100() == roll; }, "the test's roll"));
        allied_turn();
        EXPECT_EQ(politics.is_russia_preparing(), preparing);
    }
    options.set_russia_computer(false);
}

TEST_F(PoliticsEntry, RussiaEntersInTheTurnOfItsPlannedDateComparedAsADate) {
    struct entry_case {
        int date, year;
        bool enters;
    };
    // A chance of 0 in year 3 keeps a new preparation out of the last case, which falls in that
    // year.
    politics.values().russia_prep[3] = {10, 0, 0};
    // The plan is date 5 of year 2. Date 0 of year 3 is later although 0 is less than 5, so the
    // year has to be compared before the date.
    for (entry_case c : {entry_case{4, 2, false}, {5, 2, true}, {0, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.date << "/" << c.year);
        // Russia is put back to friendly and preparing because an entry in an earlier case ends
        // both.
        set_nation(RUSSIA, ALLIED_FRIENDLY, 60);
        politics.set_russia_preparing(true);
        politics.set_russian_entry(5, 2);  // Nov/Dec 1941
        calendar(c.date, c.year, 1);
        allied_turn();
        EXPECT_EQ(nations.alliance(RUSSIA), c.enters ? ALLIED : ALLIED_FRIENDLY);
    }
    EXPECT_EQ(times_shown("N0 joins the ALLIES"), 2);
}

TEST_F(PoliticsEntry, GreecesEntryWhileItalyFightsFiresEvent7) {
    // The event's action does its work through functions installed here, so this must come before
    // the turn that fires it.
    install_event_actions();
    set_nation(ITALY, AXIS, -100);
    politics.values().greece_chance = 50;
    event* e = new event;
    e->id = greek_war_event;
    e->trigger_type = TRIGGER_AT_WAR;
    e->action_type = ACTION_REACTS;
    e->action_nation = YUGOSLAVIA;
    e->action_a = 10;
    events.push(e);
    // The seed asks for Greece's roll below its chance of 50 first, then for the roll of the event
    // that the entry sets off.
    ASSERT_TRUE(test_files::seed_where([] { return d100() < 50 && d100() < 100; }, "Greece and the event"));
    allied_turn();
    EXPECT_EQ(nations.alliance(GREECE), ALLIED);
    EXPECT_TRUE(e->fired);
    // The move of 10 comes from the event's action, so it shows that the event did its work and
    // was not merely marked as fired.
    EXPECT_EQ(nations.attitude(YUGOSLAVIA), 10);
    ASSERT_FALSE(captions().empty());
    // Greece's caption comes first, ahead of those of the event it triggers.
    EXPECT_EQ(captions()[0], "Greece war entry test passed.");
    // With Russia at war Greece stays out.
    set_nation(GREECE, NEUTRAL);
    set_nation(RUSSIA, ALLIED, 100);
    // At a chance of 100 the dice cannot be what keeps Greece out; Russia's war is.
    politics.values().greece_chance = 100;
    allied_turn();
    EXPECT_EQ(nations.alliance(GREECE), NEUTRAL);
}

TEST_F(PoliticsEntry, TheBalticStatesAtWarMayStartRussiasPreparation) {
    set_nation(BALTIC_STATES, ALLIED, 100);
    politics.values().baltic_reaction_chance = 80;
    // The failing roll goes first, since a preparation once begun would still be there in the next
    // pass. A roll equal to the chance of 80 counts as passed.
    for (auto [roll, prepares] : {std::pair{81, false}, {80, true}}) {
        // The first d100 is the ordinary preparation test's, which comes before the Baltic roll.
        ASSERT_TRUE(test_files::seed_where([roll = roll] { return d100() >= 1 && d100() == roll; }, "a Baltic roll"));
        allied_turn();
        EXPECT_EQ(politics.is_russia_preparing(), prepares);
    }
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions().back(), "Russia reacts to the Baltic war.");
    EXPECT_EQ(politics.russian_entry_date(), 3);
    EXPECT_EQ(politics.russian_entry_year(), 1);
    // A Russia preparing already keeps its planned date.
    politics.set_russian_entry(5, 3);
    ASSERT_TRUE(test_files::seed_where(
        [] {
            // With all of the next eight rolls at most 80, the Baltic test would pass on whichever
            // of them it used. The kept date therefore comes from Russia already preparing and not
            // from a missed roll.
            for (int k = 0; k < 8; ++k)
                if (d100() > 80) return false;
            return true;
        },
        "eight rolls of at most 80"));
    allied_turn();
    EXPECT_EQ(politics.russian_entry_date(), 5);
    EXPECT_EQ(politics.russian_entry_year(), 3);
}

TEST_F(PoliticsEntry, TheNorwayCampaignEndsOnceNoAxisLandUnitStandsInAlliedNorway) {
    model_test::test_map m;
    // Only this hex is given to Norway, so the step to (16,4) further down is enough to leave the
    // country.
    m.at(15, 4).owner = NORWAY;
    load_map(m);
    set_nation(GERMANY, AXIS);
    set_nation(NORWAY, ALLIED, 100);
    politics.set_norway_state(NORWAY_INVASION_UNDER_WAY);
    unit& u = unit_at(1, CORPS, GERMANY, 15, 4);
    politics.side_turn_politics(AXIS);
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_UNDER_WAY);
    u.set_position(16, 4);
    politics.side_turn_politics(AXIS);
    // Norway is still Allied and the corps still on the map; it is the lack of an Axis land unit
    // on Norwegian ground that ends the campaign.
    EXPECT_EQ(politics.norway_state(), NORWAY_CAMPAIGN_OVER);
    // A conquered Norway ends no campaign.
    politics.set_norway_state(NORWAY_INVASION_UNDER_WAY);
    set_nation(NORWAY, CONQUERED);
    // No Axis unit stands in Norway here either, so the conquest alone keeps the state as it was.
    politics.side_turn_politics(AXIS);
    EXPECT_EQ(politics.norway_state(), NORWAY_INVASION_UNDER_WAY);
}

// ---------------------------------------------------------------------------
// Italy's entry.

TEST_F(PoliticsEntry, ItalyEntersForTheLastReasonThatHolds) {
    // One state of the map and the reason Italy must give. The caption doubles as the expected
    // result, with null for staying out.
    struct italy_case {
        const char* name;
        int maginot;  // of (13,18)..(13,21) controlled by the Axis, from the north
        bool paris;
        int russian_bases_lost, threshold;
        const char* caption;  // null: no entry
        int first_row = 18;   // of the Maginot hexes held
    };
    // The reasons are tested in the order Maginot, Paris, Russian cities, and a later one replaces
    // the caption of an earlier one. With first row 21 the second hex is (13,22), beyond the line,
    // so just one counts. A threshold of 0 is met by 0 lost cities.
    const italy_case cases[] = {
        {"one Maginot hex", 1, false, 0, 2, nullptr},
        {"two Maginot hexes", 2, false, 0, 2, "2 Maginot hexes Axis controlled."},
        {"the two southern Maginot hexes", 2, false, 0, 2, "2 Maginot hexes Axis controlled.", 20},
        {"one Maginot hex and the hex south of the line", 2, false, 0, 2, nullptr, 21},
        {"Paris", 0, true, 0, 2, "Paris Axis Controlled."},
        {"Maginot and Paris", 4, true, 0, 2, "Paris Axis Controlled."},
        {"Russian cities", 0, false, 2, 2, "Russian cities lost."},
        {"one Russian city short", 0, false, 1, 2, nullptr},
        {"Paris and Russian cities", 0, true, 2, 2, "Russian cities lost."},
        {"no number of Russian cities set", 0, false, 0, 0, "Russian cities lost."},
    };
    for (const italy_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_message_window().reset();
        model_test::test_map m;
        // This covers the whole map, so it has to come before the single hexes are handed to
        // Germany.
        m.controlled_by(FRANCE);
        for (int i = 0; i < c.maginot; ++i) m.at(13, c.first_row + i).controller = GERMANY;
        if (c.paris) m.at(10, 20).controller = GERMANY;
        std::vector<std::string> lines;
        for (int i = 0; i < 2; ++i) {
            m.at(40 + i, 10).owner = RUSSIA;
            // A Russian city counts as lost when its hex keeps Russia as owner but has a
            // controller of the Axis.
            m.at(40 + i, 10).controller = i < c.russian_bases_lost ? GERMANY : RUSSIA;
            lines.push_back(base_at("Ru" + std::to_string(i), 40 + i, 10, false));
        }
        load_map(m);
        // The two cities of the previous case would otherwise stay in the list and be counted
        // again.
        bases.clear();
        read_bases(lines);
        set_nation(GERMANY, AXIS);
        set_nation(FRANCE, ALLIED);
        set_nation(RUSSIA, ALLIED);
        // An earlier case may have taken Italy into the war, so it starts each time as a friend of
        // the Axis.
        set_nation(ITALY, AXIS_FRIENDLY, -60);
        politics.values().italy_russian_bases = c.threshold;
        politics.check_italy_entry();
        EXPECT_EQ(nations.alliance(ITALY), c.caption ? AXIS : AXIS_FRIENDLY);
        EXPECT_EQ(captions(), c.caption ? strings{c.caption} : strings{});
    }
}

// ---------------------------------------------------------------------------
// The computer's queries.

TEST_F(PoliticsEntry, TheBestPressTargetIsTheNationNearestTheSideTheLaterOnATie) {
    // Spain and Sweden tie at -40 and the later one wins. Switzerland at -90 and Ireland at 95
    // stand nearer to a side than the winners and are still passed over, as are Finland, already
    // at the end of the scale, and Hungary, already at war.
    set_nation(SPAIN, NEUTRAL, -40);
    set_nation(SWEDEN, NEUTRAL, -40);
    set_nation(SWITZERLAND, NEUTRAL, -90);
    set_nation(FINLAND, NEUTRAL, -100);
    set_nation(HUNGARY, AXIS, -100);
    set_nation(TURKEY, ALLIED_FRIENDLY, 50);
    set_nation(IRELAND, NEUTRAL, 95);
    EXPECT_EQ(politics.best_press_target(AXIS), SWEDEN);
    EXPECT_EQ(politics.best_press_target(ALLIED), TURKEY);
    // The loop includes the last nation of the politics; one nation left open to pressure would be
    // returned in place of NO_NATION.
    for (int n = 0; n <= politic_state::last_nation; ++n) set_nation(n, CONQUERED);
    EXPECT_EQ(politics.best_press_target(AXIS), NO_NATION);
}

TEST_F(PoliticsEntry, NorwayCanBeInvadedByGermanyAfterPolandsFallIn1939Or1940) {
    struct norway_case {
        const char* name;
        // The change may touch the map before it is loaded, or the calendar, the nations and the
        // units directly.
        std::function<void(model_test::test_map&)> change;
        int nation;
        bool can;
    };
    const auto nothing = [](model_test::test_map&) {};
    const norway_case cases[] = {
        {"the window open", nothing, GERMANY, true},
        {"only Germany", nothing, ITALY, false},
        {"(17,4) German", [](model_test::test_map& m) { m.at(17, 4).controller = GERMANY; }, GERMANY, false},
        {"1941", [this](model_test::test_map&) { calendar(0, 2, 1); }, GERMANY, false},
        {"Russia at war", [](model_test::test_map&) { set_nation(RUSSIA, ALLIED, 100); }, GERMANY, false},
        {"Poland standing", [](model_test::test_map&) { set_nation(POLAND, ALLIED, 100); }, GERMANY, false},
        {"five Axis units in Norway",
         [](model_test::test_map&) {
             // The units alternate between (15,4) and (16,4), both Norwegian, so the count must
             // run over the whole country. Five are still allowed and the sixth closes the window.
             for (int i = 0; i < 5; ++i) unit_at(10 + i, CORPS, GERMANY, 15 + i % 2, 4);
         },
         GERMANY, true},
        {"six Axis units in Norway",
         [](model_test::test_map&) {
             for (int i = 0; i < 6; ++i) unit_at(10 + i, CORPS, GERMANY, 15 + i % 2, 4);
         },
         GERMANY, false},
    };
    for (const norway_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units placed by an earlier case would count toward the limit of the next.
        units.clear();
        calendar(0, 1, 1);
        set_nation(GERMANY, AXIS);
        set_nation(POLAND, CONQUERED);
        set_nation(RUSSIA, ALLIED_FRIENDLY, 60);
        model_test::test_map m;
        m.at(15, 4).owner = m.at(16, 4).owner = m.at(17, 4).owner = NORWAY;
        m.at(17, 4).controller = NORWAY;
        // The change runs after the defaults, so that it can override them, and before the load,
        // so that its hexes reach the model.
        c.change(m);
        load_map(m);
        EXPECT_EQ(politics.can_invade_norway(c.nation), c.can);
    }
}

TEST_F(PoliticsEntry, TheBorderIsShortOfItsGarrisonFrom1940WhileGermanyHoldsItsCriticalCities) {
    set_nation(GERMANY, AXIS);
    set_nation(POLAND, ALLIED);
    politics.values().russia_prep[1] = {10, 5, 20};
    unit& u = unit_at(1, CORPS, GERMANY, 22, 12);
    u.set_full_strength_tenths(150);
    u.set_strength_tenths(150);  // 15 points
    calendar(0, 0, 1);
    // In year 0, 1939, the answer is no whatever the strength.
    EXPECT_FALSE(politics.border_strength_below_required());
    calendar(0, 1, 1);
    politics.values().russia_prep[1].required_strength = 16;
    // 15 points against 16 are short. The 15 against 15 that follows is not, so the comparison is
    // strict.
    EXPECT_TRUE(politics.border_strength_below_required());
    politics.values().russia_prep[1].required_strength = 15;  // just met
    EXPECT_FALSE(politics.border_strength_below_required());
    politics.values().russia_prep[1].required_strength = 10;
    EXPECT_FALSE(politics.border_strength_below_required());
    politics.set_russia_preparing(true);  // doubled: 20
    // A preparing Russia doubles the requirement: 2 x 10 = 20 is more than 15, though 10 alone was
    // met. With 7 the doubled 14 is met again.
    EXPECT_TRUE(politics.border_strength_below_required());
    politics.values().russia_prep[1].required_strength = 7;  // doubled: 14
    EXPECT_FALSE(politics.border_strength_below_required());
    // Back to a doubled 20, which the 15 points do not meet, so that the lost city below is the
    // one reason for the answer to turn to no.
    politics.values().russia_prep[1].required_strength = 10;
    model_test::test_map m;
    // Poland is Allied here, so its control of Berlin's hex takes a critical city from Germany.
    m.at(18, 14).controller = POLAND;
    load_map(m);
    read_bases({base_at("Berlin", 18, 14, true)});
    EXPECT_FALSE(politics.border_strength_below_required());
}

}  // namespace
}  // namespace politics_test
