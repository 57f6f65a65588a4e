/*
 * Exercises the global list of developments through its text section and through its queries by
 * id, area and owner. One path builds a TECHS section from fixed-width records, reads it from a
 * file and saves it again as text; the other pushes developments by hand and asks the list about
 * them. The list is shared by the whole program, so it is emptied before and after each test.
 * Reading keeps the file's order while pushing reverses the order of the calls, and the tests that
 * depend on order rely on that difference.
 */
#include "model/techs.h"

#include <gtest/gtest.h>


#include "model_fixture.h"
#include "record_sections.h"
#include "tests/found.h"

namespace {

// Records as the writer lays them out.
const char* const katyusha = "Katyusha          1  1  0   0   0  1  3";
// After a 15-character name come id 710, category 7, owner 1, prerequisites 700 and 0, the
// researched flag and the effect id.
const char* const heavy_at = "Heavy AT Gun    710  7  1 700   0  0  0";
// The name is exactly 15 characters and fills its column, so only the blank that pads the id keeps
// the two apart.
const char* const long_name = "Panzerfaust Mk2 900  7  1 700 710  0  0";

std::string section(std::initializer_list<const char*> records) { return model_test::section_b("TECHS", records); }
std::string written() { return model_test::written(techs); }

class Techs : public model_test::ModelTest {
protected:
    void SetUp() override { clear_techs(); }
    void TearDown() override { clear_techs(); }

    // Puts a development at the head of the list.
    static tech& add(int id, int category, int owner, bool researched = false, int p1 = 0, int p2 = 0,
                     int effect = 0) {
        tech* t = new tech;
        t->set_id(id);
        t->set_category(category);
        t->set_owner(owner);
        t->set_researched(researched);
        t->set_prereqs(p1, p2);
        t->set_effect_id(effect);
        techs.push(t);
        return *t;
    }
};

// The list holds the lines in the file's order: a save of what was read is
// the file again.
TEST_F(Techs, ALoadAndASaveGiveTheFileBack) {
    ASSERT_TRUE(techs.read(file(section({katyusha, heavy_at, long_name}))));
    std::string save1 = written();
    EXPECT_EQ(save1, section({katyusha, heavy_at, long_name}));

    // Emptied first, so that the second save can come only from the text just written.
    clear_techs();
    ASSERT_TRUE(techs.read(file(save1)));
    EXPECT_EQ(written(), section({katyusha, heavy_at, long_name}));
    EXPECT_EQ(shown(), 0);
}

TEST_F(Techs, FieldsAreReadInOrderAndTheNameKeepsItsPadding) {
    ASSERT_TRUE(techs.read(file(section({heavy_at, katyusha}))));
    const tech* t = techs.find_by_id(710);
    ASSERT_NE(t, nullptr);
    // Twelve characters and three blanks: the full 15-character column is kept, so a comparison
    // with the bare name would fail.
    EXPECT_EQ(t->name(), "Heavy AT Gun   ");
    EXPECT_EQ(t->category(), 7);
    EXPECT_EQ(t->owner(), 1);
    EXPECT_EQ(t->prereq1(), 700);
    EXPECT_EQ(t->prereq2(), 0);
    EXPECT_FALSE(t->is_researched());
    EXPECT_FALSE(t->has_effect());
    EXPECT_EQ(techs.name(1), "Katyusha       ");
    EXPECT_TRUE(techs.is_researched(1));
    EXPECT_EQ(techs.effect_id(1), 3);
}

TEST_F(Techs, ShortAndEmptyLinesKeepTheStartValues) {
    // A line of 16 characters or fewer has no fields after the name; a wider
    // id and a category beyond a byte are read whole and cut to the byte.
    ASSERT_TRUE(techs.read(file("TECHS\nWide           1234 263 2\n\nShort\nENDTECHS\n")));
    const tech* wide = techs.first();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->id(), 1234);
    // 263 - 256 = 7, while the id 1234 above is too large for a byte and stays whole.
    EXPECT_EQ(wide->category(), 7);
    EXPECT_EQ(wide->owner(), 2);
    // The line ends after the owner, so the prerequisite keeps its start value.
    EXPECT_EQ(wide->prereq1(), 0);

    // A blank line is not skipped: it makes a development of its own, between its neighbours in
    // the file.
    const tech* empty = wide->next;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->name(), "NO TECH");

    const tech* shorter = empty->next;
    ASSERT_NE(shorter, nullptr);
    EXPECT_EQ(shorter->name(), "Short");
    EXPECT_EQ(shorter->id(), 0);
    // 10 and 30 are start values, not zero, so a record without fields differs from one whose
    // fields are all 0.
    EXPECT_EQ(shorter->category(), 10);
    EXPECT_EQ(shorter->owner(), 30);
    EXPECT_EQ(shorter->effect_id(), 0);
    EXPECT_EQ(shorter->next, nullptr);
}

TEST_F(Techs, QueriesOfAnUnknownIdAnswerTheFallbacks) {
    add(5, 1, 0, true, 0, 0, 4);
    EXPECT_EQ(techs.name(6), "NO TECH");
    EXPECT_FALSE(techs.is_researched(6));
    EXPECT_EQ(techs.effect_id(6), 0);
    techs.set_researched(6, true);  // nothing to set
    EXPECT_EQ(techs.find_by_id(6), nullptr);
    techs.set_researched(5, false);
    EXPECT_FALSE(techs.is_researched(5));
}

TEST_F(Techs, NextToResearchNeedsBothPrerequisitesAndFollowsListOrder) {
    add(700, 7, 1, true);
    add(701, 7, 1, false);
    add(710, 7, 1, false, 700, 701);  // second prerequisite missing
    add(720, 7, 1, false, 700, 0);
    add(730, 7, 2, false);            // another owner
    add(740, 7, 1, false, 999, 0);    // names no development: never met
    // List order: 740, 730, 720, 710, 701, 700.
    const tech* next = techs.next_to_research(7, 1);
    ASSERT_NE(next, nullptr);
    // 740 waits for 999 and 730 has the wrong owner; 720 needs only 700, which is researched,
    // because a prerequisite of 0 asks for nothing.
    EXPECT_EQ(next->id(), 720);
    EXPECT_FALSE(techs.prereqs_met(*techs.find_by_id(710)));
    EXPECT_FALSE(techs.prereqs_met(*techs.find_by_id(740)));

    techs.set_researched(720, true);
    techs.set_researched(701, true);
    // 720 is no longer a candidate, and 701 was the prerequisite 710 still lacked.
    EXPECT_EQ(found(techs.next_to_research(7, 1), "next_to_research").id(), 710);
    techs.set_researched(710, true);
    // Only 740 is left unresearched for this owner, and it stays blocked, so there is no
    // candidate.
    EXPECT_EQ(techs.next_to_research(7, 1), nullptr);
    EXPECT_EQ(techs.next_to_research(8, 1), nullptr);
}

TEST_F(Techs, CountsLevelsAndEffects) {
    add(50, 7, 1, true, 0, 0, 2);  // the last in the list
    add(51, 7, 1, false, 0, 0, 3);
    add(52, 7, 1, true);
    add(53, 7, 2, true);
    add(54, 8, 1, false);
    // Only 50 is both researched and has an effect: 51 lacks the first and 52 the second. The
    // search must therefore run to the end of the list.
    EXPECT_TRUE(techs.has_researched_with_effect(7, 1));
    EXPECT_FALSE(techs.has_researched_with_effect(7, 2));
    EXPECT_FALSE(techs.has_researched_with_effect(8, 1));
    EXPECT_EQ(techs.count(7, 1, true), 2);
    // False lifts the condition instead of asking for unresearched ones: 50, 51 and 52 count,
    // where 51 alone would give 1.
    EXPECT_EQ(techs.count(7, 1, false), 3);
    EXPECT_EQ(techs.count(8, 1, true), 0);
    EXPECT_EQ(techs.level_difference(7, 1, 7, 2), 1);
    // Researched developments of the first area less those of the second: 0 - 2 = -2, so the sign
    // shows who is behind.
    EXPECT_EQ(techs.level_difference(8, 1, 7, 1), -2);
}

TEST_F(Techs, LowestAndAdjacentIdsOfAnArea) {
    add(900, 8, 1);
    add(700, 8, 1);
    add(800, 8, 2);  // another owner
    add(650, 7, 1);  // another area
    add(750, 8, 1);
    EXPECT_EQ(techs.lowest_id(8, 1), 700);
    EXPECT_EQ(techs.lowest_id(6, 1), t_list::no_id);

    EXPECT_EQ(techs.adjacent_id(8, 1, 900, true), 900);
    // The nearest lower id counts, not the lowest, and 800 is passed over because of its owner.
    // With no neighbour in the direction asked, the id given comes back.
    EXPECT_EQ(techs.adjacent_id(8, 1, 900, false), 750);
    EXPECT_EQ(techs.adjacent_id(8, 1, 750, false), 700);
    EXPECT_EQ(techs.adjacent_id(8, 1, 700, false), 700);
    EXPECT_EQ(techs.adjacent_id(8, 1, 700, true), 750);
    // An area without developments also returns the id given, even though no development has it.
    EXPECT_EQ(techs.adjacent_id(6, 1, 123, true), 123);
}

}  // namespace
