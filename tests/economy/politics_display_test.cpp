// What the politics window shows: the labels of the nations, the info
// panel's lines, the points list, the garrison line and the rules of the
// War and Press buttons.
#include <gtest/gtest.h>

#include "economy/politics_display.h"
#include "model/limits.h"
#include "tests/economy/politics_fixture.h"

namespace politics_test {
namespace {

// Checks the words, colours and button states that the politics window shows. The tests fill
// nation records, points and the calendar through the fixture, then compare what the display
// functions and the politics state return. Those functions read the global model when called, so
// the records must be set before the query.
class PoliticsDisplay : public PoliticsTest {};

// The bytes run blue, green, red, with red lowest: navy is 0x800000 and maroon 0x000080.
constexpr std::uint32_t silver = 0xC0C0C0, olive = 0x008080, teal = 0x808000, grey = 0x808080, purple = 0x800080,
                        navy = 0x800000, maroon = 0x000080, white = 0xFFFFFF;

TEST_F(PoliticsDisplay, ANationsLabelTellsItsSideOrItsAttitude) {
    struct label_case {
        int nation, code, attitude;
        bool russia_prepares;
        const char* text;
        std::uint32_t colour, font;
    };
    const label_case cases[] = {
        {SPAIN, NEUTRAL, -35, false, "35", teal, navy},
        {SPAIN, NEUTRAL, 0, false, "0", teal, maroon},
        {SPAIN, AXIS, -100, false, "AX", silver, navy},
        {SPAIN, AXIS_FRIENDLY, -60, false, "60", silver, navy},
        {SPAIN, ALLIED, 100, false, "AL", olive, maroon},
        {SPAIN, ALLIED_FRIENDLY, 40, false, "40", olive, maroon},
        {SPAIN, CONQUERED, -100, false, "---", grey, white},
        {SPAIN, 7, 10, false, "???", purple, maroon},
        {RUSSIA, ALLIED_FRIENDLY, 60, true, "**", olive, maroon},
        {RUSSIA, ALLIED, 100, true, "AL", olive, maroon},
    };
    for (const label_case& c : cases) {
        SCOPED_TRACE(c.text);
        set_nation(c.nation, c.code, c.attitude);
        politics.set_russia_preparing(c.russia_prepares);
        const politic_label l = nation_label(c.nation);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.colour, c.colour);
        EXPECT_EQ(l.font_colour, c.font);
    }
}

TEST_F(PoliticsDisplay, TheInfoPanelThePointsAndTheConflictChoices) {
    set_nation(SPAIN, NEUTRAL, -20, 45, 6);
    EXPECT_EQ(break_value_text(SPAIN), "Breakvalue: 45");
    EXPECT_EQ(politic_value_text(SPAIN), "Politic value: 6");
    set_nation(SPAIN, AXIS, -100, 45, 6);
    // The break value is still 45; being at war is what hides it.
    EXPECT_EQ(break_value_text(SPAIN), "Breakvalue: n/a");

    politics.add_political_points(0, 17);
    politics.add_political_points(1, 4);
    politics.add_balkan_pact_value(12);
    EXPECT_EQ(points_lines(), (strings{"Politpoints:", "Axis: 17", "Allies: 4", "", "Balkan Pact: 12"}));
    // The points stop where the four columns of "POLITICS" do.
    politics.add_political_points(0, political_points_ceiling);
    // 4 - 20000 lies far below the floor. The minus sign takes one of the four columns, so the
    // lowest value is -999.
    politics.add_political_points(1, -20000);
    EXPECT_EQ(points_lines(), (strings{"Politpoints:", "Axis: 9999", "Allies: -999", "", "Balkan Pact: 12"}));
    EXPECT_EQ(conflict_choice_name(NO_NATION), "Neutral");
    EXPECT_EQ(conflict_choice_name(RUMANIA), "N9");
}

TEST_F(PoliticsDisplay, TheGarrisonLineByYearAndRussiasWar) {
    // The three numbers are the required strength, the chance when it is met and the chance when
    // it is short. The corps has 120 tenths, or 12 points, against 80, so the line ends in 25%.
    politics.values().russia_prep[2] = {80, 5, 25};
    unit& u = unit_at(1, CORPS, GERMANY, 22, 12);
    u.set_full_strength_tenths(120);
    u.set_strength_tenths(120);
    set_nation(GERMANY, AXIS);
    calendar(0, 0, 1);
    EXPECT_EQ(garrison_line(), "-- | 12| --");
    calendar(0, 2, 1);
    EXPECT_EQ(garrison_line(), "80 | 12 | 25%");
    set_nation(RUSSIA, ALLIED, 100);
    EXPECT_EQ(garrison_line(), "n/a");
}

TEST_F(PoliticsDisplay, TheWarAndPressButtonsFollowTheirRules) {
    politics.add_political_points(0, 1);
    struct button_case {
        int nation, code, attitude, break_value, points;
        bool war, press;
    };
    // The two buttons part ways in several rows: a break value of 100 or an empty purse of points
    // closes the press but leaves war open, and a friendly nation can be pressed but not attacked.
    const button_case cases[] = {
        {SPAIN, NEUTRAL, -35, 40, 1, true, true},
        {SPAIN, NEUTRAL, -100, 40, 1, false, false},
        {SPAIN, NEUTRAL, 100, 40, 1, false, false},
        {SPAIN, NEUTRAL, -35, 100, 1, true, false},
        {SPAIN, NEUTRAL, -35, 40, 0, true, false},
        {SPAIN, AXIS_FRIENDLY, -60, 40, 1, false, true},   // on the side to move
        {SPAIN, ALLIED, 99, 40, 1, true, false},           // at war: no press
        {BALTIC_STATES, NEUTRAL, -35, 40, 1, true, true},  // the last nation of the politics
        {NO_NATION, NEUTRAL, 0, 0, 1, false, false},
    };
    for (const button_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.attitude << " " << c.break_value << " " << c.points);
        // NO_NATION has no record to fill, so its row goes straight to the queries, which must
        // both refuse it.
        if (c.nation != NO_NATION) set_nation(c.nation, c.code, c.attitude, c.break_value);
        politics.values().points[0] = c.points;
        EXPECT_EQ(politic_state::update_war_button(c.nation), c.war);
        EXPECT_EQ(politics.press_enabled(c.nation, AXIS), c.press);
        // The press counts the points of the side that presses: the Allies have none.
        EXPECT_FALSE(politics.press_enabled(c.nation, ALLIED));
    }
}

}  // namespace
}  // namespace politics_test
