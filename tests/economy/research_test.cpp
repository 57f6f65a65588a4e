// The research state: its start values, the bulb groups and their chances,
// the moves of bulbs, the window's commands, and the two sections.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "model/file_check.h"
#include "tests/economy/research_fixture.h"

namespace {

using research_test::ResearchTest;

std::string written() {
    std::ostringstream out;
    research.write_research(out);
    return out.str();
}

// The "RESEARCH" section from 24 data lines (the rest " 0 0 0 0") and the
// "RESEARCHMISC" line.
std::string sections(const std::vector<std::string>& lines, const std::string& misc) {
    std::string text = "RESEARCH\r\n";
    for (int i = 0; i < 24; ++i) text += (i < int(lines.size()) ? lines[std::size_t(i)] : " 0 0 0 0   //X ") + "\r\n";
    return text + "RESEARCHMISC\r\n" + misc + "\r\n\r\n";
}

// The check before a load: each number within what the game holds (the
// flags set by any number but 0), a missing section or a short line noted
// with what the research keeps. The data lines stand from line 2 on, the
// "RESEARCHMISC" line on line 27.
TEST_F(ResearchTest, TheCheckHoldsEachNumberToItsRangeAndNotesWhatALoadKeeps) {
    const std::string kept = "; the others keep what the game before left (or their start values).";
    struct check_case {
        std::string text;
        std::vector<std::string> expected;  // the refusal (empty when none), then the notes
    };
    // clang-format off
    const check_case cases[] = {
        {sections({"99 7 1 99", "10 0-3 0"}, "999999  0  0  0999"),  {""}},
        {sections({" 0 0 0 0", "-1 0 0 0"}, "  1  2  2  6  6  6"),  {"RESEARCH line 3: bulbs -1 is outside 0..99"}},
        // Every flag of every line as 2; a preference of -9 the computer ranks first.
        {sections(std::vector<std::string>(24, " 1 2 2-9"), "  1  2  2  6  6  6"), {""}},
        // A price base below 0, as far as its three columns carry.
        {sections({}, "  1  2  2  6  6-99"),                       {""}},
        {sections({}, "  1  2  2-99 -1  0"),                       {""}},
        {sections({}, " -1  2  2  6  6  6"),                       {"RESEARCHMISC line 27: Russian spare bulbs -1 is outside 0..999"}},
        {sections({" 3 0", "", " 1"}, "  1  2  2"),
         {"", "Information: RESEARCH: line 2 holds 2 of its 4 values (and 2 more lines hold fewer than theirs)" + kept,
          "Information: RESEARCHMISC: line 27 holds 3 of its 6 values" + kept}},
        {"RESEARCH\r\n 1 0 0 1\r\n",
         {"", "Information: RESEARCH: the section (line 1) ends with the file after 1 of its 24 lines; the values of the "
              "others keep what the game before left (or their start values).",
          "Information: RESEARCHMISC: the file holds no such section; the spare bulbs and the price bases keep what the "
              "game before left (or the start values 99, 55, 0 and 99, 99, 0)."}},
    };
    // clang-format on
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        file_findings found;
        research_state::check_file(file(c.text), found);
        std::vector<std::string> got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ResearchTest, StartsWithTheSpareBulbsAndPricesOfANewProgram) {
    for (auto [side, spare, base] : {std::tuple{0, 99, 99}, {1, 55, 99}, {2, 0, 0}}) {
        EXPECT_EQ(research.spare_bulbs(side), spare) << side;
        EXPECT_EQ(research.price_base(side), base) << side;
        EXPECT_EQ(research.bulb_price(side), base + 2) << side;
        for (int a = 0; a < research_state::areas; ++a) EXPECT_EQ(research.area(side, a).bulbs, 0);
    }
}

// The groups end at 1, 3, 6 and 10 bulbs; each complete one adds 7 percent.
TEST(ResearchGroups, CompleteGroupsGiveTheChanceAndTheNextGroupEnd) {
    struct Row {
        int bulbs, groups, chance, to_next;
    };
    // clang-format off
    for (Row r : {Row{0, 0, 0, 1}, {1, 1, 7, 2}, {2, 1, 7, 1}, {3, 2, 14, 3}, {5, 2, 14, 1}, {6, 3, 21, 4},
                  {9, 3, 21, 1}, {10, 4, 28, 0}, {14, 4, 28, 0}}) {
        EXPECT_EQ(research_state::complete_groups(r.bulbs), r.groups) << r.bulbs;
        EXPECT_EQ(research_state::breakthrough_chance(r.bulbs), r.chance) << r.bulbs;
        EXPECT_EQ(research_state::bulbs_to_next_group(r.bulbs), r.to_next) << r.bulbs;
    }
    // clang-format on
}

TEST_F(ResearchTest, BulbsMoveBetweenSpareAndAnAreaAndTheComputersMovesAreLogged) {
    research.add_bulbs(3, 1, 2, true);
    EXPECT_EQ(research.bulbs(1, 2), 3);
    EXPECT_EQ(research.spare_bulbs(1), 52);
    research.add_bulbs(-1, 1, 2, false);
    EXPECT_EQ(research.bulbs(1, 2), 2);
    EXPECT_EQ(research.spare_bulbs(1), 53);
    research.return_bulbs(1, 2);
    EXPECT_EQ(research.bulbs(1, 2), 0);
    EXPECT_EQ(research.spare_bulbs(1), 55);
    // The Allies start with no spare bulb: nothing moves.
    for (int n : {2, 1}) {
        research.add_bulbs(n, 2, 1, true);
        EXPECT_EQ(research.bulbs(2, 1), 0) << n;
        EXPECT_EQ(research.spare_bulbs(2), 0) << n;
    }
    EXPECT_EQ(ai_log_lines(),
              (std::vector<std::string>{"RESRCH: Adding 3 Bulbs to ANTI-TANK WEAPONS (Spares left:52)."}));
}

TEST_F(ResearchTest, ASideBuysBulbsWhileItHoldsFewerThanTwenty) {
    place(1, {10, 5, 0, 0, 0, 0, 0, 3});
    research.add_spare_bulbs(1, 1);  // 19 in all
    EXPECT_TRUE(research.can_buy_bulbs(1));
    research.add_spare_bulbs(1, 1);
    EXPECT_FALSE(research.can_buy_bulbs(1));
    // Areas 0, 9 and 10 are not counted.
    research.add_spare_bulbs(1, -1);
    research.add_bulbs(1, 1, 9, false);
    EXPECT_TRUE(research.can_buy_bulbs(1));
}

// More and Less: the enabling rules and what each command does.
TEST_F(ResearchTest, MoreAndLessFollowTheSpareBulbsTheAreaAndWhoPlaysTheSide) {
    add_powers();
    add_chain(1, 1, 1, 2);
    add_tech(11, 2, 1, true);  // area 2 finished
    place(1, {9});
    research.add_spare_bulbs(1, 2);

    EXPECT_TRUE(research.more_enabled(1, 1));
    EXPECT_TRUE(research.more(1, 1));
    EXPECT_EQ(research.bulbs(1, 1), 10);
    // An eleventh bulb is refused, though the button stays enabled.
    EXPECT_TRUE(research.more_enabled(1, 1));
    EXPECT_FALSE(research.more(1, 1));
    EXPECT_EQ(research.bulbs(1, 1), 10);
    EXPECT_EQ(research.spare_bulbs(1), 1);
    EXPECT_TRUE(research.less_enabled(1, 1));

    // A finished area takes no bulb through the button; one with none gives none back.
    EXPECT_FALSE(research.more_enabled(1, 2));
    EXPECT_FALSE(research.less_enabled(1, 2));
    EXPECT_FALSE(research.less(1, 2));

    // No spare bulb: More is off and does nothing.
    EXPECT_TRUE(research.less(1, 1));
    research.add_spare_bulbs(1, -research.spare_bulbs(1));
    EXPECT_FALSE(research.more_enabled(1, 1));
    EXPECT_FALSE(research.more(1, 1));

    // A single bulb in an area enables Less.
    research.add_spare_bulbs(1, 1);
    research.add_bulbs(1, 1, 2, false);
    EXPECT_EQ(research.bulbs(1, 2), 1);
    EXPECT_TRUE(research.less_enabled(1, 2));
    EXPECT_TRUE(research.less(1, 2));
    EXPECT_EQ(research.bulbs(1, 2), 0);

    // The computer plays Germany: both buttons are off.
    research.add_spare_bulbs(1, 1);
    options.set_axis_computer(true);
    EXPECT_FALSE(research.more_enabled(1, 1));
    EXPECT_FALSE(research.less_enabled(1, 1));
}

// Indexes outside the table read nothing and change nothing.
TEST_F(ResearchTest, ASideOrAreaOutsideTheTableReadsZeroAndTakesNothing) {
    for (auto [side, area] : {std::pair{3, 1}, {-1, 1}, {1, 11}, {1, -1}}) {
        research.add_bulbs(2, side, area, false);
        research.set_ai_preference(side, area, 5);
        EXPECT_EQ(research.bulbs(side, area), 0);
        EXPECT_EQ(research.ai_preference(side, area), 0);
        EXPECT_EQ(research.spare_bulbs(side), side == 1 ? 55 : 0);
    }
    research.add_spare_bulbs(3, 4);
    research.add_to_price_base(-1, 4);
    EXPECT_EQ(research.spare_bulbs(3), 0);
    EXPECT_EQ(research.price_base(-1), 0);
}

// A price base below 0 as a file may give it rises by 2 with each bulb
// bought, from where it stands, and is never lowered past its columns.
TEST_F(ResearchTest, APriceBaseBelowZeroRisesFromWhereItStands) {
    research.add_to_price_base(1, -198);
    EXPECT_EQ(research.price_base(1), -99);
    EXPECT_EQ(research.bulb_price(1), -97);
    research.add_to_price_base(1, 2);
    EXPECT_EQ(research.price_base(1), -97);
    research.add_to_price_base(1, -50);
    EXPECT_EQ(research.price_base(1), -99);
}

TEST_F(ResearchTest, UpAndDownWrapThroughTheEightAreas) {
    EXPECT_EQ(research_state::previous_area(1), 8);
    EXPECT_EQ(research_state::next_area(8), 1);
    EXPECT_EQ(research_state::next_area(5), 6);
    EXPECT_EQ(research_state::previous_area(6), 5);
    for (int a : {0, 9}) EXPECT_FALSE(research_state::is_bulb_area(a)) << a;  // not areas of bulbs
    for (int a : {1, 8}) EXPECT_TRUE(research_state::is_bulb_area(a)) << a;
}

TEST_F(ResearchTest, AreaFinishedWhenNoDevelopmentIsLeftToResearch) {
    add_tech(2, 3, 1, false, 1);  // requires 1, which is not there
    EXPECT_TRUE(research.area_finished(1, 3));
    add_tech(1, 3, 1);
    EXPECT_FALSE(research.area_finished(1, 3));
    EXPECT_TRUE(research.area_finished(2, 3));  // another owner's
    EXPECT_EQ(research_state::tech_category_name(8), "TANK DEVELOPMENT");
    EXPECT_EQ(research_state::tech_category_name(11), "??");
}

// --- The sections ----------------------------------------------------------------

TEST_F(ResearchTest, SectionsAreWrittenInTheirColumnsAndReadBack) {
    place(0, {1, 0, 0, 0, 0, 0, 0, 3});
    research.set_ai_priority(0, 1, true);
    research.set_preset_priority(0, 8, true);
    research.set_ai_preference(0, 1, 2);
    research.set_ai_preference(0, 8, 9);
    research.add_spare_bulbs(0, 4);
    research.add_to_price_base(1, -93);  // 6
    const std::string text = written();
    EXPECT_TRUE(text.starts_with("RESEARCH\r\n 1 1 0 2   //MRLS \r\n 0 0 0 0   //ANTI-TANK WEAPONS \r\n")) << text;
    EXPECT_NE(text.find("\r\n 3 0 1 9   //TANK DEVELOPMENT \r\n 0 0 0 0   //MRLS \r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" 0 0 0 0   //TANK DEVELOPMENT \r\nRESEARCHMISC\r\n  4 55  0 99  6  0\r\n\r\n")) << text;
    const research_state saved = research;
    research = research_state();
    EXPECT_TRUE(research.read_research(file(text)));
    for (int s = 0; s < 3; ++s) {
        for (int a = 1; a <= 8; ++a) {
            const research_area &got = research.area(s, a), &want = saved.area(s, a);
            EXPECT_EQ(got.bulbs, want.bulbs) << s << " " << a;
            EXPECT_EQ(got.ai_priority, want.ai_priority) << s << " " << a;
            EXPECT_EQ(got.preset_priority, want.preset_priority) << s << " " << a;
            EXPECT_EQ(got.ai_preference, want.ai_preference) << s << " " << a;
        }
        EXPECT_EQ(research.spare_bulbs(s), saved.spare_bulbs(s));
        EXPECT_EQ(research.price_base(s), saved.price_base(s));
    }
    EXPECT_EQ(shown(), 0);
}

// A value that fills its columns after one that does not would be read as
// part of its neighbour ("  6100" as 610 and 0, " 0 010" as 0, 1 and 0): it
// is written with a blank before it. A value wider than its columns is held
// at the nearest value they carry instead of running into the next field;
// the price bases and the spare bulbs the rules raise stay within them.
TEST_F(ResearchTest, FullWidthValuesAndValuesPastTheirWidthDoNotSpillIntoTheirNeighbours) {
    place(1, {10, 0, 0, 0, 0, 0, 0, 123});
    research.set_ai_preference(1, 1, 10);
    research.set_ai_preference(1, 2, 99);
    research.set_preset_priority(1, 8, true);
    research.set_ai_preference(1, 8, -40);
    research.add_to_price_base(0, 1);    // 100
    research.add_to_price_base(1, 901);  // held at 999
    research.add_to_price_base(2, 100);  // 100, after a price base of 999
    research.add_spare_bulbs(2, -150);   // held at 0
    const std::string text = written();
    EXPECT_NE(text.find("\r\n10 0 0 10   //MRLS \r\n 0 0 0 99   //ANTI-TANK WEAPONS \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n99 0 1 -9   //TANK DEVELOPMENT \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RESEARCHMISC\r\n 99  0  0 100999100\r\n"), std::string::npos) << text;

    research = research_state();
    ASSERT_TRUE(research.read_research(file(text)));
    EXPECT_EQ(research.bulbs(1, 1), 10);
    EXPECT_FALSE(research.ai_priority(1, 1));
    EXPECT_FALSE(research.preset_priority(1, 1));
    EXPECT_EQ(research.ai_preference(1, 1), 10);
    EXPECT_EQ(research.ai_preference(1, 2), 99);
    EXPECT_EQ(research.bulbs(1, 8), 99);
    EXPECT_TRUE(research.preset_priority(1, 8));
    EXPECT_EQ(research.ai_preference(1, 8), -9);
    EXPECT_EQ(research.spare_bulbs(2), 0);
    EXPECT_EQ(research.price_base(0), 100);
    EXPECT_EQ(research.price_base(1), 999);
    EXPECT_EQ(research.price_base(2), 100);
}

TEST_F(ResearchTest, AFlagReadAsAnyNumberButZeroIsSetAndTheCommentIsIgnored) {
    ASSERT_TRUE(research.read_research(file(sections({" 3 2 7 4   //MRLS 55", "10-1 0 8//"}, "  1  2  2  6  6  6"))));
    EXPECT_EQ(research.bulbs(0, 1), 3);
    EXPECT_TRUE(research.ai_priority(0, 1));
    EXPECT_TRUE(research.preset_priority(0, 1));
    EXPECT_EQ(research.ai_preference(0, 1), 4);
    EXPECT_EQ(research.bulbs(0, 2), 10);
    EXPECT_TRUE(research.ai_priority(0, 2));
    EXPECT_FALSE(research.preset_priority(0, 2));
    EXPECT_EQ(research.ai_preference(0, 2), 8);
    EXPECT_EQ(research.spare_bulbs(1), 2);
    EXPECT_EQ(research.price_base(2), 6);
}

TEST_F(ResearchTest, EveryFlagWrittenAsTwoIsSet) {
    ASSERT_TRUE(research.read_research(file(sections(std::vector<std::string>(24, " 1 2 2-9"), "  1  2  2  6  6  6"))));
    for (int s = 0; s < research_state::sides; ++s)
        for (int a = research_state::first_area; a <= research_state::last_area; ++a) {
            EXPECT_TRUE(research.ai_priority(s, a)) << s << " " << a;
            EXPECT_TRUE(research.preset_priority(s, a)) << s << " " << a;
            EXPECT_EQ(research.ai_preference(s, a), -9) << s << " " << a;
        }
}

TEST_F(ResearchTest, AMissingSectionIsReportedAndTheOtherIsStillRead) {
    // No "RESEARCHMISC": the spare bulbs and prices stay as they were.
    research.add_spare_bulbs(0, -90);
    EXPECT_TRUE(research.read_research(file("RESEARCH\r\n 4 0 0 1\r\n")));
    EXPECT_EQ(research.bulbs(0, 1), 4);
    EXPECT_EQ(research.spare_bulbs(0), 9);
    EXPECT_EQ(research.price_base(0), 99);
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"RESEARCHMISC not found!"}));

    // No "RESEARCH": false, the areas stay, "RESEARCHMISC" is read.
    messages().clear_lines();
    popups.shown.clear();
    EXPECT_FALSE(research.read_research(file("RESEARCHMISC\r\n  1  2  3  4  5  6\r\n")));
    EXPECT_EQ(research.bulbs(0, 1), 4);
    EXPECT_EQ(research.spare_bulbs(0), 1);
    EXPECT_EQ(research.price_base(2), 6);
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"RESEARCH not found!"}));

    // A file that cannot be opened: nothing changes, nothing is said.
    popups.shown.clear();
    EXPECT_FALSE(research.read_research(missing()));
    EXPECT_EQ(research.spare_bulbs(0), 1);
    EXPECT_TRUE(popups.shown.empty());
}

// The 24 lines are read whatever they hold: a line that does not scan, or
// the end of the file, leaves its fields as they were.
TEST_F(ResearchTest, ALineThatDoesNotScanKeepsItsFields) {
    place(2, {0, 0, 0, 0, 0, 0, 0, 5});
    research.set_ai_preference(2, 8, 7);
    std::vector<std::string> lines(24, " 1 0 0 3");
    lines[16] = "//";    // Allies, MRLS
    lines[17] = " 2 1";  // Allies, area 2: two fields only
    std::string text = "RESEARCH\r\n";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) text += lines[i] + "\r\n";  // the last line is missing
    ASSERT_TRUE(research.read_research(file(text)));
    EXPECT_EQ(research.bulbs(0, 1), 1);
    EXPECT_EQ(research.ai_preference(1, 8), 3);
    EXPECT_EQ(research.bulbs(2, 1), 0);
    EXPECT_EQ(research.bulbs(2, 2), 2);
    EXPECT_TRUE(research.ai_priority(2, 2));
    EXPECT_EQ(research.ai_preference(2, 2), 0);
    EXPECT_EQ(research.bulbs(2, 8), 5);
    EXPECT_EQ(research.ai_preference(2, 8), 7);
}

}  // namespace
