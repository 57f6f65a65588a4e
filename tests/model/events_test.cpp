/*
 * Exercises the event list from file text to fired action: reading and writing the EVENTS section,
 * the IF and THEN lines, whether a trigger holds, and what a fired event asks of the politics.
 * Most tests put events in the shared list and nations in the shared nation list, then call either
 * the impulse-start check or a fire by id. The politics operations are replaced by spies, so a
 * result shows up as recorded calls and as the event's fired flag. Firing rolls dice, which is why
 * tests seed them just before each firing whose outcome matters.
 */
#include "model/events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model_fixture.h"
#include "record_sections.h"
#include "model/dice.h"

namespace {

using model_test::add_nation;

// Events as the writer lays them out: id, trigger type, nation, A, B, action
// type, chance, action nation, A, B, fired.
const char* const greek_entry = " 7  0  8  0  0  0 100  8   1   0  0";
// The trigger's A of 0 means "before" and its B of 2 counts years from 1939, so it reads "LT
// 1941". The chance is 40, and the action's -10 and 5 are the fixed points and the bound of the
// random draw.
const char* const yugoslav_fear = " 3  1  1  0  2  2  40 19 -10   5  0";
// The last field is 1, so this event is loaded as already fired and its THEN line ends in (T).
const char* const french_fall = " 4  3  5  0  0  1 100 21   1   1  1";

std::string section(std::initializer_list<const char*> records) { return model_test::section_b("EVENTS", records); }
std::string written() { return model_test::written(events); }

// What the politics operations were asked to do.
struct politics_call {
    char what;  // 'W' war, 'S' surrender, 'R' reacts
    int nation;
    int a;
    // For 'W' this is 1 only when both the clear and show flags were set, for 'S' it is the hex
    // owner flag, and for 'R' it stays 0.
    int b;
    std::string caption;
    bool operator==(const politics_call&) const = default;
};

class Events : public model_test::ModelTest {
protected:
    // The event and nation lists are global, so each test starts by emptying them. The spies
    // capture this fixture and must not outlive it; TearDown takes them out again.
    void SetUp() override {
        clear_events();
        clear_nations();
        event_actions spies;
        spies.nation_joins_war = [this](int n, int side, bool clear, bool show, const std::string& c) {
            calls.push_back({'W', n, side, clear && show ? 1 : 0, c});
        };
        spies.nation_surrenders = [this](int n, int winner, bool owner, const std::string& c) {
            calls.push_back({'S', n, winner, owner ? 1 : 0, c});
        };
        spies.add_politic_value = [this](int n, int points, const std::string& c) {
            calls.push_back({'R', n, points, 0, c});
        };
        links_of_events() = spies;
    }
    void TearDown() override {
        clear_events();
        clear_nations();
        test_files::restore_links();
        // One test gives this hex to a nation. The grid is shared by the whole program, so the hex
        // is set back to 0 for the tests that follow.
        hex_grid.set_controller(12, 10, 0);
    }

    // Puts an unfired event in the list, which keeps the pointer; callers don't delete it. The
    // action defaults to nation 19 with A of 1, and the returned reference lets a test change
    // these afterwards.
    static event& add(int id, int trigger, int nation, int a, int b, int action, int chance = 100) {
        event* e = new event;
        e->id = id;
        e->trigger_type = static_cast<unsigned char>(trigger);
        e->trigger_nation = nation;
        e->trigger_a = a;
        e->trigger_b = b;
        e->action_type = static_cast<unsigned char>(action);
        e->chance = chance;
        e->action_nation = 19;
        e->action_a = 1;
        events.push(e);
        return *e;
    }
    // Makes the calendar stand in a year.
    void set_year(int year) {
        // The third number is the year index, not the calendar year. A failed ASSERT here leaves
        // only this helper, and the calling test goes on.
        std::string gdata = gamefile::format("%2i%2i%2i%3i 1 0 2 1 1 0 5 6 50", 0, 2, year, 1);
        ASSERT_TRUE(game_data.read(file(test_files::sections(gdata))));
        ASSERT_EQ(game_data.year(), year);
    }
    // Seeds the dice so that the next chance roll succeeds (d100 below 100).
    static void seed_success() { test_files::seed_for(&general_data::roll_d100, 1); }

    std::vector<politics_call> calls;
};

// The list holds the lines in the file's order: a save of what was read is
// the file again.
TEST_F(Events, ALoadAndASaveGiveTheFileBack) {
    add_nation(8, NEUTRAL);
    ASSERT_TRUE(events.read(file(section({greek_entry, yugoslav_fear, french_fall}))));
    std::string save1 = written();
    EXPECT_EQ(save1, section({greek_entry, yugoslav_fear, french_fall}));

    // The second read starts from an empty list, so the equal text can only come from what the
    // first save wrote.
    clear_events();
    ASSERT_TRUE(events.read(file(save1)));
    EXPECT_EQ(written(), section({greek_entry, yugoslav_fear, french_fall}));
    EXPECT_EQ(shown(), 0);
}

TEST_F(Events, FieldsAreReadInOrderAndMissingOnesKeepTheStartValues) {
    ASSERT_TRUE(events.read(file("EVENTS\n" + std::string(yugoslav_fear) + "\n 9  4\n\nENDEVENTS\n")));
    // The empty line, the last before the closing line, is the last record.
    const event* empty = events.first();
    while (empty->next) empty = empty->next;
    // A record with no fields still makes an event, with id 0 and values that neither trigger nor
    // act.
    EXPECT_EQ(empty->id, 0);
    EXPECT_EQ(empty->trigger_type, NO_TRIGGER);
    EXPECT_EQ(empty->action_type, ACTION_NO_FIRE);
    EXPECT_EQ(empty->chance, 100);

    // This line gives only an id and a trigger type, so the chance stays at its starting 100 and
    // the event is unfired.
    const event* partial = events.find_by_id(9);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->trigger_type, TRIGGER_HEX_ALLIANCE);
    EXPECT_EQ(partial->chance, 100);
    EXPECT_FALSE(partial->fired);

    const event* e = events.find_by_id(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::tie(e->trigger_type, e->trigger_nation, e->trigger_a, e->trigger_b),
              std::make_tuple(static_cast<unsigned char>(1), 1, 0, 2));
    EXPECT_EQ(std::tie(e->action_type, e->chance, e->action_nation, e->action_a, e->action_b),
              std::make_tuple(static_cast<unsigned char>(2), 40, 19, -10, 5));
    EXPECT_FALSE(e->fired);
}

TEST_F(Events, TheReaderDescribesEveryEventWithItsPercentSign) {
    add_nation(GERMANY, AXIS).name = "Germany";
    add_nation(YUGOSLAVIA, NEUTRAL).name = "Yugoslavia";
    add_nation(GREECE, NEUTRAL).name = "Greece";
    add_nation(FRANCE, CONQUERED).name = "France";
    add_nation(VICHY, NEUTRAL).name = "Vichy";
    ASSERT_TRUE(events.read(file(section({greek_entry, yugoslav_fear, french_fall}))));
    EXPECT_EQ(messages().caption(), "Loading Events.");
    // Every event gives two lines, IF then THEN, in file order.
    std::vector<std::string> expected = {
        "7 IF Greece n/a AT WAR (100%)",          "7 THEN Greece GO TO WAR for the ALLIES   (F)",
        "3 IF Germany LT 1941 WAR (DATE) (40%)",  "3 THEN Yugoslavia REACTS -10 + random 5 pts.   (F)",
        "4 IF France n/a HAS SURRENDERED (100%)", "4 THEN Vichy WILL SURRENDER  to Germany mod HexOwner   (T)",
    };
    EXPECT_EQ(model_test::popup_lines(), expected);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Events, DescriptionsOfEveryTriggerAndAction) {
    add_nation(GERMANY, AXIS).name = "Germany";
    struct Case {
        int trigger, nation, a, b, action, action_a, action_b;
        const char* if_line;
        const char* then_tail;
    };
    // For a war date, A picks the comparison (1 is EQ, 2 is GT, 3 is n/a, 7 is blank) and B is
    // added to 1939, so 3 gives 1942. The date trigger keeps no nation in its nation field: 3
    // there with A of 2 reads "Jul/Aug 1941". Action types that name no known action keep a
    // placeholder text instead of failing.
    const Case cases[] = {
        {1, 1, 1, 3, 3, 0, 0, "1 IF Germany EQ 1942 WAR (DATE) (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
        {1, 1, 2, 0, 0, 9, 0, "1 IF Germany GT 1939 WAR (DATE) (50%)", "Germany GO TO WAR for the ??   (F)"},
        {1, 1, 3, 0, 1, 1, 0, "1 IF Germany n/a WAR (DATE) (50%)", "Germany WILL SURRENDER  to Germany   (F)"},
        {1, 1, 7, 0, 2, 5, 0, "1 IF Germany  WAR (DATE) (50%)", "Germany REACTS 5 + random 0 pts.   (F)"},
        {2, 1, 1, 0, 9, 0, 0, "1 IF Germany ALLIED WAR (SIDE) (50%)", "FTYPE NOT FOUND NOT DEFINED n/a   (F)"},
        {4, 1, 12, 10, 3, 0, 0, "1 IF AXIS X:12 Y:10 HEX Ctrl (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
        {5, 1, 12, 10, 3, 0, 0, "1 IF Germany X:12 Y:10 Hex CTRL (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
        {6, 3, 2, 0, 3, 0, 0, "1 IF Jul/Aug 1941 DATE (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
        {7, 1, 0, 0, 3, 0, 0, "1 IF TTYPE NOT FOUND n/a NO_TRIGGER (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
        {9, 1, 0, 0, 3, 0, 0, "1 IF TTYPE NOT FOUND n/a NOT DEFINED (50%)", "FTYPE NOT FOUND NO_FIRE n/a   (F)"},
    };
    for (const Case& c : cases) {
        event e;
        e.id = 1;
        e.trigger_type = static_cast<unsigned char>(c.trigger);
        e.trigger_nation = c.nation;
        e.trigger_a = c.a;
        e.trigger_b = c.b;
        e.action_type = static_cast<unsigned char>(c.action);
        e.chance = 50;
        e.action_nation = GERMANY;
        e.action_a = c.action_a;
        e.action_b = c.action_b;
        EXPECT_EQ(e.if_line(), c.if_line);
        EXPECT_EQ(e.then_line(), std::string("1 THEN ") + c.then_tail);
    }
}

TEST_F(Events, AFailedRollStillUsesTheEventUp) {
    add_nation(GERMANY, AXIS);
    add(3, TRIGGER_WAR_SIDE, GERMANY, AXIS, 0, ACTION_REACTS, 40);
    // A roll of 90 misses the chance of 40, though the trigger itself holds.
    test_files::seed_for(&general_data::roll_d100, 90);
    events.check_triggers();
    EXPECT_TRUE(events.find_by_id(3)->fired);
    EXPECT_TRUE(calls.empty());

    // A roll of 1 would pass the chance of 40, so if there is still no call, it is the fired flag
    // that held the event back.
    seed_success();
    events.check_triggers();  // never tried again
    EXPECT_TRUE(calls.empty());
}

TEST_F(Events, TriggersAtAnImpulseStart) {
    add_nation(GERMANY, AXIS);
    add_nation(ITALY, NEUTRAL);
    add_nation(FRANCE, CONQUERED);
    // These cases ask the trigger alone: the events are never put in the list and no chance is
    // rolled.
    struct Case {
        int trigger, nation, a, b;
        bool holds;
    };
    // clang-format off
    const Case cases[] = {
        {TRIGGER_AT_WAR, GERMANY, 0, 0, false},     // only by id
        {TRIGGER_DATE, 0, 0, 0, false},             // only by id
        {NO_TRIGGER, GERMANY, 0, 0, false},
        {200, GERMANY, 0, 0, false},
        {TRIGGER_WAR_SIDE, GERMANY, AXIS, 0, true},
        {TRIGGER_WAR_SIDE, GERMANY, ALLIED, 0, false},
        {TRIGGER_WAR_SIDE, ITALY, NEUTRAL, 0, false},  // not at war
        {TRIGGER_SURRENDERED, FRANCE, 0, 0, true},
        {TRIGGER_SURRENDERED, GERMANY, 0, 0, false},
        {TRIGGER_WAR_DATE, ITALY, 3, 0, false},        // not at war
        {TRIGGER_WAR_DATE, GERMANY, 3, 0, true},
        {TRIGGER_WAR_DATE, GERMANY, 99, 0, true},      // above 2: any year
        {TRIGGER_WAR_DATE, GERMANY, -1, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        event e;
        e.trigger_type = static_cast<unsigned char>(c.trigger);
        e.trigger_nation = c.nation;
        e.trigger_a = c.a;
        e.trigger_b = c.b;
        EXPECT_EQ(e.trigger_holds(), c.holds) << c.trigger << " " << c.nation << " " << c.a;
    }
}

TEST_F(Events, WarDateComparesTheYearIndex) {
    add_nation(GERMANY, AXIS);
    event before, equal, after;
    for (auto [e, a] : {std::pair{&before, 0}, {&equal, 1}, {&after, 2}}) {
        e->trigger_type = TRIGGER_WAR_DATE;
        e->trigger_nation = GERMANY;
        e->trigger_a = a;
        e->trigger_b = 2;
    }
    // Rows are year indexes 0 to 2, columns are before, equal and after, all against B of 2.
    // "Before" holds in years 0 and 1, "equal" in year 2. "After" holds in none of these rows, so
    // year 3 is tried separately below.
    const bool expected[3][3] = {{true, false, false}, {true, false, false}, {false, true, false}};
    for (int year = 0; year < 3; ++year) {
        set_year(year);
        EXPECT_EQ(before.trigger_holds(), expected[year][0]) << year;
        EXPECT_EQ(equal.trigger_holds(), expected[year][1]) << year;
        EXPECT_EQ(after.trigger_holds(), expected[year][2]) << year;
    }
    set_year(3);
    EXPECT_TRUE(after.trigger_holds());
}

TEST_F(Events, HexTriggersReadTheControllerAndNeverHoldOffTheMap) {
    add_nation(GERMANY, AXIS);
    add_nation(HUNGARY, AXIS);
    add_nation(POLAND, ALLIED);
    // Hungary holds the hex and shares Germany's side. That satisfies the alliance trigger for
    // Germany, while the nation trigger needs the very nation that controls the hex.
    hex_grid.set_controller(12, 10, HUNGARY);
    event alliance, nation;
    alliance.trigger_type = TRIGGER_HEX_ALLIANCE;
    nation.trigger_type = TRIGGER_HEX_NATION;
    for (event* e : {&alliance, &nation}) {
        e->trigger_nation = GERMANY;
        e->trigger_a = 12;
        e->trigger_b = 10;
    }
    EXPECT_TRUE(alliance.trigger_holds());
    EXPECT_FALSE(nation.trigger_holds());
    nation.trigger_nation = HUNGARY;
    EXPECT_TRUE(nation.trigger_holds());
    alliance.trigger_nation = POLAND;
    EXPECT_FALSE(alliance.trigger_holds());

    // Off the map, whatever nation the grid's fallback names.
    for (auto [x, y] : {std::pair{-1, 10}, {51, 10}, {12, 46}, {50, 1}, {1000000, -1000000}}) {
        for (event* e : {&alliance, &nation}) {
            e->trigger_a = x;
            e->trigger_b = y;
            // The trigger names exactly the nation the grid returns for this place, so comparing
            // controllers alone would make it hold. Only a check of the coordinates gives false.
            e->trigger_nation = hex_grid.controller(x, y);
            EXPECT_FALSE(e->trigger_holds()) << x << "," << y;
        }
    }
}

TEST_F(Events, ActionsGoThroughThePoliticsOperations) {
    add_nation(GREECE, ALLIED);
    add(7, TRIGGER_AT_WAR, GREECE, 0, 0, ACTION_GO_TO_WAR).action_nation = GREECE;
    // The action's B of 1 is passed on as the hex owner flag, the last 1 in the expected 'S' call.
    add(8, TRIGGER_DATE, 0, 0, 0, ACTION_SURRENDER).action_b = 1;
    add(9, NO_TRIGGER, 0, 0, 0, ACTION_NO_FIRE);

    seed_success();
    events.check_triggers();  // none of them holds at an impulse start
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(events.find_by_id(7)->fired);

    seed_success();
    // Firing by id doesn't ask whether the trigger holds, but it still rolls against the chance,
    // so each firing is seeded anew.
    events.fire_by_id(greek_war_event);
    seed_success();
    events.fire_by_id(8);
    seed_success();
    events.fire_by_id(9);
    events.fire_by_id(99);  // no such event
    std::vector<politics_call> expected = {
        {'W', GREECE, 1, 1, "AT WAR Event Triggered(7)."},
        {'S', 19, 1, 1, "DATE Event Triggered(8)."},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(events.find_by_id(9)->fired);

    // Fired again, fired before or not.
    seed_success();
    // The impulse-start check skips a fired event, but firing by id doesn't, so a third call is
    // recorded.
    events.fire_by_id(greek_war_event);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Events, AnActionWithoutAFiredTriggerIsUsedUpAndDoesNothing) {
    add_nation(GERMANY, AXIS);
    add(4, TRIGGER_WAR_SIDE, GERMANY, AXIS, 0, ACTION_NO_FIRE);
    seed_success();
    events.check_triggers();
    EXPECT_TRUE(events.find_by_id(4)->fired);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Events, ReactsAddsADrawWithTheSignOfB) {
    add_nation(GERMANY, AXIS);
    event& e = add(3, TRIGGER_WAR_SIDE, GERMANY, AXIS, 0, ACTION_REACTS);
    e.action_a = 10;
    e.action_b = -5;
    std::vector<int> seen;
    // Each seed is played twice: first to work out the draw, then to let the event use the same
    // dice. This relies on the event rolling its chance first and drawing its points second;
    // another order would break the prediction. Firing by id lets the same event be used for every
    // seed.
    for (std::uint32_t s = 1; s < 200; ++s) {
        dice::seed(s);
        // Mirrors the chance test: a roll of 100 gives 101, which misses even a chance of 100.
        if (general_data::roll_d100() + 1 > 100) continue;
        int draw = general_data::random(5);
        dice::seed(s);
        calls.clear();
        events.fire_by_id(3);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].a, 10 - draw);
        EXPECT_EQ(calls[0].caption, "WAR (SIDE) Event Triggered(3).");
        seen.push_back(calls[0].a);
    }
    // With A of 10 and B of -5 the draw runs from 0 to 5 inclusive, so both 10 and 5 must turn up
    // among the seeds.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 5);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 10);

    e.action_b = 0;
    seed_success();
    calls.clear();
    events.fire_by_id(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].a, 10);

    // The widest values draw and add without overflow.
    e.action_a = INT_MIN;
    // INT_MIN has no positive counterpart in an int, and taking a draw from it would leave the
    // range, so the points are expected to stay at INT_MIN.
    e.action_b = INT_MIN;
    seed_success();
    calls.clear();
    events.fire_by_id(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].a, INT_MIN);
}

TEST_F(Events, WithoutThePoliticsOperationsAFiredEventChangesNothingElse) {
    // Removes the spies that SetUp installed, leaving every politics hook empty. Firing must cope
    // with that and still mark the event as used.
    links_of_events() = {};
    add_nation(GERMANY, AXIS);
    add(5, TRIGGER_WAR_SIDE, GERMANY, AXIS, 0, ACTION_GO_TO_WAR);
    seed_success();
    events.check_triggers();
    EXPECT_TRUE(events.find_by_id(5)->fired);
}

TEST(EventNames, TriggerAndActionNames) {
    EXPECT_EQ(event_trigger_name(0), "AT WAR");
    // The alliance and nation hex triggers differ only in the case of their names, so these texts
    // must match letter for letter.
    EXPECT_EQ(event_trigger_name(4), "HEX Ctrl");
    EXPECT_EQ(event_trigger_name(5), "Hex CTRL");
    EXPECT_EQ(event_trigger_name(7), "NO_TRIGGER");
    EXPECT_EQ(event_trigger_name(8), "NOT DEFINED");
    EXPECT_EQ(event_action_name(1), "WILL SURRENDER");
    EXPECT_EQ(event_action_name(3), "NO_FIRE");
    EXPECT_EQ(event_action_name(4), "NOT DEFINED");
}

}  // namespace
