/*
 * Checks the skill slots: how a SKILLS section becomes slots, how the slots are written back, and
 * what lookups by kind and the printed descriptions answer. Most tests build section text from
 * fixed records, read it into the global `skills` through a file and then query that object. As
 * `skills` is shared by the tests, the fixture empties it around each one. The combat skill names
 * are checked apart, as they need no slots.
 */
#include "model/skills.h"

#include <gtest/gtest.h>


#include "model/gamefile.h"
#include "model_fixture.h"
#include "record_sections.h"

namespace {

// Slots as the writer lays them out: kind, chance, owner, start date and
// year, end date and year.
const char* const kampfgruppe = " 1  50  1  1  4  0  6";
const char* const mobile_defence = " 2  30  1  0  3  0  6";
const char* const infiltration = " 4  15  0  3  3  0  5";

// Expected saves are built by this same helper, so the records above must keep the writer's exact
// column widths or the comparisons of whole sections fail.
std::string section(std::initializer_list<const char*> records) { return model_test::section_b("SKILLS", records); }
std::string written() { return model_test::written(skills); }

class Skills : public model_test::ModelTest {
protected:
    void SetUp() override { clear_skills(); }
    void TearDown() override { clear_skills(); }
};

TEST_F(Skills, ShortLinesTakeASlotAndTheWriterPacksTheUsedSlots) {
    ASSERT_TRUE(skills.read(file(section({kampfgruppe, "", mobile_defence, "  3  ", infiltration}))));
    EXPECT_EQ(skills.slot(0).kind, 1);
    EXPECT_EQ(skills.slot(1).kind, 0);
    EXPECT_EQ(skills.slot(2).kind, 2);
    EXPECT_EQ(skills.slot(3).kind, 0);  // five characters: cleared
    EXPECT_EQ(skills.slot(4).kind, 4);

    std::string save = written();
    EXPECT_EQ(save, section({kampfgruppe, mobile_defence, infiltration}));
    // Packing closes the gaps, so slot numbers do not survive a save: kind 2 moves from slot 2 to
    // 1 and kind 4 from slot 4 to 2. A second save must then change nothing.
    ASSERT_TRUE(skills.read(file(save)));
    EXPECT_EQ(skills.slot(1).kind, 2);
    EXPECT_EQ(skills.slot(2).kind, 4);
    EXPECT_EQ(written(), save);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Skills, FieldsAreReadInOrderAndLinesAfterTheTenthAreIgnored) {
    std::string text = "SKILLS\n";
    // Chance is 10 plus the line's index, so the 19 expected in slot 9 proves it holds the tenth
    // line. Only the eleventh line has kind 3, which makes its absence visible.
    for (int i = 0; i < 11; ++i) text += gamefile::format("%2i %3i  1  2  3  4  5\n", i == 10 ? 3 : 1, 10 + i);
    ASSERT_TRUE(skills.read(file(text + "ENDSKILLS\n")));
    const skill_slot& s = skills.slot(9);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.chance, 19);
    EXPECT_EQ(s.owner, 1);
    EXPECT_EQ(s.start_date, 2);
    EXPECT_EQ(s.start_year, 3);
    EXPECT_EQ(s.end_date, 4);
    EXPECT_EQ(s.end_year, 5);
    EXPECT_EQ(skills.slot_of(3), -1);  // the eleventh line took no slot
    // A kind held by several slots answers from the first.
    EXPECT_EQ(skills.slot_of(1), 0);
    EXPECT_EQ(skills.chance(1), 10);
}

TEST_F(Skills, QueriesByKindOfKindZeroAndOfAKindNoSlotHolds) {
    ASSERT_TRUE(skills.read(file(section({kampfgruppe, infiltration}))));
    EXPECT_EQ(skills.chance(1), 50);
    EXPECT_EQ(skills.owner(1), 1);
    EXPECT_EQ(skills.start_date(4), 3);
    EXPECT_EQ(skills.start_year(4), 3);
    EXPECT_EQ(skills.end_year(4), 5);

    // Kind 0, and kind 3 which no slot holds, must not answer for slot 0's
    // Kampfgruppe: no chance, no owner, no dates.
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(skills.slot_of(kind), -1);
        EXPECT_EQ(skills.chance(kind), 0);
        // Owner 0 is a value a record can carry, as infiltration does, so a missing kind needs its
        // own marker here, while chance and dates fall back to 0.
        EXPECT_EQ(skills.owner(kind), skill_slots::no_owner);
        EXPECT_EQ(skills.start_date(kind), 0);
        EXPECT_EQ(skills.start_year(kind), 0);
        EXPECT_EQ(skills.end_date(kind), 0);
        EXPECT_EQ(skills.end_year(kind), 0);
    }
}

TEST_F(Skills, DescriptionsPrintTheirPercentSigns) {
    ASSERT_TRUE(skills.read(file(section({kampfgruppe, mobile_defence, infiltration, " 3 100  0  0  2  0  5"}))));
    struct Case {
        int kind;
        bool first_half;
        const char* text;
    };
    // Years count from 1939 and dates are two-month periods from 0: infiltration's start 3, 3
    // prints Jul/Aug 1942 and its end 0, 5 prints Jan/Feb 1944.
    const Case cases[] = {
        {0, true, "No skill effect."},
        {0, false, "No skill effect."},
        {4, true, "4: Starting in Jul/Aug 1942, 15% chance"},
        {4, false, "defender loses 20% strength.  Ends Jan/Feb 1944"},
        {1, false, "to ignore str pt loss.  Ends Jan/Feb 1945"},
        {2, false, "to ignore retreat.  Ends Jan/Feb 1945"},
        {3, false, "to lose random overrun APs.  Ends Jan/Feb 1944"},
        {5, false, "unknown skill effect."},
    };
    for (const Case& c : cases) EXPECT_EQ(skills.describe(c.kind, c.first_half), c.text) << c.kind;
}

TEST_F(Skills, ReaderClearsTheWindowAndTheSlotsFirst) {
    ASSERT_TRUE(skills.read(file(section({kampfgruppe}))));
    messages().add_line("earlier");
    // A failed open still empties the slots and drops the "earlier" line, so nothing of the
    // previous load remains. The error is left as a line in the window without being shown.
    EXPECT_FALSE(skills.read(missing()));
    EXPECT_EQ(messages().caption(), "Loading Skill Records.");
    ASSERT_EQ(model_test::popup_lines().size(), 1u);
    EXPECT_EQ(model_test::popup_lines()[0], "could not open " + missing());
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(skills.slot_of(1), -1);
}

TEST(CombatSkillNames, CodesZeroToTen) {
    EXPECT_EQ(combat_skill_name(0), "INFILTRATION");
    EXPECT_EQ(combat_skill_name(8), "RIVER DEF");
    EXPECT_EQ(combat_skill_name(10), "MAX COMBAT SKILL");
    EXPECT_EQ(combat_skill_name(11), "??");
    EXPECT_EQ(combat_skill_name(-1), "??");
}

}  // namespace
