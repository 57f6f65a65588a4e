// The scripted events' actions through the politics rules: each fires once
// at the impulse check, however often its trigger holds afterwards.
#include <gtest/gtest.h>

#include "tests/economy/politics_fixture.h"

namespace politics_test {
namespace {

class PoliticsEvents : public PoliticsTest {};

TEST_F(PoliticsEvents, AnEventsActionFiresOnceThroughThePoliticsRules) {
    struct action_case {
        const char* name;
        int action, nation, a, b;
        int code_after, attitude_after;
        int owner_after;  // of the nation's hex
        const char* caption;  // of the first showing
    };
    // clang-format off
    const action_case cases[] = {
        {"go to war", ACTION_GO_TO_WAR, SPAIN, AXIS, 0, AXIS, -100, NORWAY, "WAR (SIDE) Event Triggered(12)."},
        {"surrender", ACTION_SURRENDER, NORWAY, GERMANY, 1, CONQUERED, -100, GERMANY, "WAR (SIDE) Event Triggered(12)."},
        {"react", ACTION_REACTS, SWEDEN, -20, 0, NEUTRAL, -30, NORWAY, "WAR (SIDE) Event Triggered(12)."},
    };
    // clang-format on
    for (const action_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_events();
        headless_message_window().reset();
        install_event_actions();
        set_nation(GERMANY, AXIS, -100);
        set_nation(USA, NEUTRAL);
        set_nation(SPAIN, NEUTRAL, -40);
        set_nation(NORWAY, ALLIED, 100);
        set_nation(SWEDEN, NEUTRAL, -10);
        model_test::test_map m;
        m.at(15, 5) = hex_cell{NORWAY, NORWAY, 1, 1, 0};
        load_map(m);
        // When Germany fights for the Axis.
        event* e = new event;
        e->id = 12;
        e->trigger_type = TRIGGER_WAR_SIDE;
        e->trigger_nation = GERMANY;
        e->trigger_a = AXIS;
        e->action_type = static_cast<unsigned char>(c.action);
        e->action_nation = c.nation;
        e->action_a = c.a;
        e->action_b = c.b;
        events.push(e);
        // The chance of 100 is rolled all the same: a roll short of 100.
        ASSERT_TRUE(test_files::seed_where([] { return general_data::roll_d100() < 100; }, "a roll below 100"));
        for (int impulse = 0; impulse < 3; ++impulse) events.check_triggers();
        EXPECT_TRUE(e->fired);
        EXPECT_EQ(nations.alliance(c.nation), c.code_after);
        EXPECT_EQ(nations.attitude(c.nation), c.attitude_after);
        ASSERT_FALSE(captions().empty());
        EXPECT_EQ(captions()[0], c.caption);
        // Its one message, and the USA's one reaction to a declaration.
        const std::string first = headless_message_window().shown[0].lines.at(0);
        EXPECT_EQ(times_shown(first), 1) << first;
        EXPECT_EQ(nations.attitude(USA), c.action == ACTION_GO_TO_WAR ? -5 : 0);
        // The surrender's owner flag hands the nation's hexes to the winner.
        EXPECT_EQ(hex_grid.owner(15, 5), c.owner_after);
    }
}

}  // namespace
}  // namespace politics_test
