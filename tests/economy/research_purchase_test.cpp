// Buying research points, the Buy Research Points dialog's rules, the
// research standings, and the technology pages' files, texts and browsing.
#include <gtest/gtest.h>

#include "economy/research_pages.h"
#include "economy/research_purchase.h"
#include "tests/economy/research_fixture.h"
#include "tests/found.h"

namespace {

using research_test::ResearchTest;

// Builds on ResearchTest with five powers of ids 0 to 4, each holding 500 points, and with no
// spare bulbs on any of the three research sides. Purchases of 101 and 103 are affordable from
// that purse, so a refused one points to the side to move, the bulb limit, a computer player or a
// purse the test itself lowered.
class ResearchPurchase : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // Russia is ALLIED here instead of the fixture's default NEUTRAL, and still buys as
        // research side 0, apart from Britain and the USA on side 2.
        add_powers(ALLIED);
        model_test::add_nation(USA, ALLIED).name = "USA";
        model_test::add_nation(ITALY, AXIS).name = "Italy";
        // The pointers are used unchecked, so the powers must be added first.
        for (int power = 0; power < 5; ++power) nations.find_by_id(power)->purse = 500;
        // No spare bulbs (a new program's 99 and 55 would leave nothing to buy).
        for (int s = 0; s < 3; ++s) research.add_spare_bulbs(s, -research.spare_bulbs(s));
    }
    // Which powers' buttons are visible and which enabled, by power 0..4.
    static std::string states(const bulb_purchase& d) {
        std::string out;
        // A hidden row gives '-' even when it is enabled, so the string says nothing about whether
        // hidden buttons could be pressed.
        for (int power = 0; power < 5; ++power)
            out += d.row(power).visible ? (d.row(power).enabled ? 'E' : 'v') : '-';
        return out;
    }
};

// Each purchase pays the price and raises it by 2 for the whole research
// side: both Axis labels show the new price.
TEST_F(ResearchPurchase, ThePriceOfAResearchPointRisesWithEveryPurchase) {
    bulb_purchase dialog;
    // The first argument is the research side (0 Russia, 1 Axis, 2 Allies), the second the side to
    // move. Setup fills the labels of all five rows, not just those of the side being shown, which
    // the checks on Britain, the USA and Russia below depend on.
    dialog.setup(1, general_data::axis_side);
    EXPECT_EQ(dialog.row(GERMANY).label, "Pay 101 Axis PP for R&D?");
    EXPECT_EQ(dialog.row(ITALY).label, "Pay 101 Italian PP for R&D?");
    EXPECT_TRUE(dialog.press(ITALY));
    // 500 - 101 = 399. Only the power whose button was pressed pays, although Germany shares the
    // bulb and the higher price.
    EXPECT_EQ(nations.purse(ITALY), 399);
    EXPECT_EQ(nations.purse(GERMANY), 500);
    EXPECT_EQ(research.spare_bulbs(1), 1);
    EXPECT_EQ(dialog.row(GERMANY).label, "Pay 103 Axis PP for R&D?");
    EXPECT_EQ(dialog.row(ITALY).label, "Pay 103 Italian PP for R&D?");
    // Buying without the dialog works from the same price: Germany pays 103, leaving 397, and the
    // next point costs 105.
    EXPECT_TRUE(buy_research_point(GERMANY));
    EXPECT_EQ(nations.purse(GERMANY), 397);
    EXPECT_EQ(research.bulb_price(1), 105);
    // The other sides' prices stay.
    EXPECT_EQ(research.bulb_price(0), 101);
    EXPECT_EQ(research.bulb_price(2), 2);
    EXPECT_EQ(dialog.row(BRITAIN).label, "Pay 2 Allied PP for R&D?");
    EXPECT_EQ(dialog.row(USA).label, "Pay 2 US PP for R&D?");
    EXPECT_EQ(dialog.row(RUSSIA).label, "Pay 101 Russian PP for R&D?");
}

TEST_F(ResearchPurchase, NothingIsBoughtForASideHoldingTwentyBulbs) {
    // 10 + 9 bulbs on areas and 1 spare make 20, so the limit counts placed and spare bulbs
    // together. The refusal must leave purse, spare bulbs and price base as they were.
    place(1, {10, 9});
    research.add_spare_bulbs(1, 1);
    EXPECT_FALSE(buy_research_point(ITALY));
    EXPECT_EQ(nations.purse(ITALY), 500);
    EXPECT_EQ(research.spare_bulbs(1), 1);
    EXPECT_EQ(research.price_base(1), 99);
}

TEST_F(ResearchPurchase, ButtonsFollowTheSideToMoveThePursesTheBulbsAndTheComputer) {
    bulb_purchase dialog;
    // Before setup the side is 2, which matches neither side to move, 0 for the Axis or 1 for the
    // Allies.
    EXPECT_EQ(dialog.side(), 2);
    struct Row {
        int research_side, side;
        const char* states;  // Russia, Germany, Britain, USA, Italy
    };
    // The research side decides which buttons are visible, the side to move whether they are
    // enabled. {1, 1} therefore shows both Axis buttons locked, because it is the Allies' move.
    for (Row r : {Row{1, 0, "-E--E"}, {2, 1, "--EE-"}, {0, 1, "E----"}, {1, 1, "-v--v"}, {0, 0, "v----"}}) {
        dialog.setup(r.research_side, r.side);
        EXPECT_EQ(states(dialog), r.states) << r.research_side << " " << r.side;
        EXPECT_EQ(dialog.side(), r.side);
    }
    // A purse below the price.
    nations.find_by_id(ITALY)->purse = 100;
    // The dialog is set up again after each change made behind its back. A press needs no such
    // call, as it updates the rows itself.
    dialog.setup(1, general_data::axis_side);
    EXPECT_EQ(states(dialog), "-E--v");
    EXPECT_FALSE(dialog.press(ITALY));
    EXPECT_EQ(research.spare_bulbs(1), 0);
    // A purse of the price itself is enough.
    nations.find_by_id(ITALY)->purse = research.bulb_price(1);
    dialog.setup(1, general_data::axis_side);
    EXPECT_EQ(states(dialog), "-E--E");
    nations.find_by_id(ITALY)->purse = 100;

    // With 19 bulbs Germany may buy; with 20 neither may.
    place(1, {10, 9});
    // Italy is locked by its purse of 100 against a price of 101. After Germany's purchase its own
    // 399 would still cover 103, so it is the twentieth bulb that locks it.
    dialog.setup(1, general_data::axis_side);
    EXPECT_EQ(states(dialog), "-E--v");
    EXPECT_TRUE(dialog.press(GERMANY));
    EXPECT_EQ(states(dialog), "-v--v");
    EXPECT_FALSE(dialog.can_buy_for_side(1));

    // A computer-played Britain locks the Allied buttons; Russia's follow
    // its own rules.
    options.set_allied_computer(true);
    dialog.setup(2, general_data::allied_side);
    EXPECT_EQ(states(dialog), "--vv-");
    // Russia's row is hidden in the Allied dialog but its enabled flag is still worked out, and
    // can_buy_for_side(0) agrees with it.
    EXPECT_TRUE(dialog.row(RUSSIA).enabled);
    EXPECT_FALSE(dialog.can_buy_for_side(2));
    EXPECT_TRUE(dialog.can_buy_for_side(0));
    options.set_russia_computer(true);
    dialog.setup(0, general_data::allied_side);
    EXPECT_EQ(states(dialog), "v----");
}

TEST_F(ResearchPurchase, TheResearchWindowsBuyFollowsTheDialogAndTheBulbs) {
    // No side to move is passed here: the answer depends on the one held in game_data, so it has
    // to be set before each group of checks.
    game_data.set_side(general_data::axis_side);
    EXPECT_TRUE(research_point_buyable(1));
    EXPECT_FALSE(research_point_buyable(2));  // not the Allies' impulse
    game_data.set_side(general_data::allied_side);
    EXPECT_TRUE(research_point_buyable(2));
    EXPECT_TRUE(research_point_buyable(0));
    // Twenty bulbs on areas stop the purchase although it is the Allies' impulse and Russia's
    // purse is full.
    place(0, {10, 10});
    EXPECT_FALSE(research_point_buyable(0));
}

// --- The standings -----------------------------------------------------------------------

TEST_F(ResearchTest, StandingsCountEachSidesResearchedDevelopmentsAndTheAlliedTotal) {
    // The first two of nine Axis developments are researched, and the first one of nine Allied
    // ones.
    for (int i = 0; i < 9; ++i) add_tech(100 + i, 7, 1, i < 2);
    for (int i = 0; i < 9; ++i) add_tech(200 + i, 7, 2, i < 1);
    add_tech(300, 7, 0);
    add_tech(301, 8, 0, true);
    EXPECT_EQ(research_standings_heading(), "   Axis   Allied   Russia   Max");
    EXPECT_EQ(research_standings_row(7), "ANTI-TANK GUNS       2       1       0       9");
    // Max stays 0 although Russia has a development in area 8, so Russian developments do not
    // count towards it.
    EXPECT_EQ(research_standings_row(8), "TANK DEVELOPMENT     0       0       1       0");
}

// --- The technology pages ------------------------------------------------------------------

class TechPages : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        add_powers();
        // add_tech puts each development at the head of the list, so the list runs against the
        // ids. The gap between 502 and 505 and the empty area 2 are there for the browsing test.
        add_tech(501, 1, 2, true, 0, 11);
        add_tech(502, 1, 2, false, 501, 11);
        add_tech(505, 1, 2);
        add_tech(521, 3, 2);
        add_tech(750, 9, 0, false, 0, SKILL_DEFENDER_LOSS);
        add_mrls_effect(11, general_data::allied_side, 5);
        skill_slot& s = skills.slot(0);
        s.kind = SKILL_DEFENDER_LOSS;
        s.chance = 15;
        s.owner = RUSSIA;
        // Date 3 is Jul/Aug and year 3 is 1942; date 5 and year 7 give Nov/Dec 1946, the two dates
        // the effect text must show.
        s.start_date = 3;
        s.start_year = 3;
        s.end_date = 5;
        s.end_year = 7;
    }
    tech_page page;
};

TEST_F(TechPages, FilesAreNamedByTheOwnersFirstLetterAndTheIdInTheTechFolder) {
    EXPECT_EQ(page.owner(), 1);
    EXPECT_EQ(page.area(), 1);
    EXPECT_EQ(page.id(), 0);
    page.show(2, 1, 501, research_state::view_mode);
    EXPECT_EQ(page.file_base(), "TechB501");
    EXPECT_EQ(page.bitmap_path(), dir.file("tech/TechB501.bmp"));
    EXPECT_EQ(page.text_path(), dir.file("tech/TechB501.txt"));
    page.show(0, 9, 750, research_state::view_mode);
    EXPECT_EQ(page.file_base(), "TechR750");
    // Without a development the picture is blank.bmp, whoever the owner is.
    page.show(2, 2, tech_page::no_id, research_state::view_mode);
    EXPECT_EQ(page.bitmap_path(), dir.file("tech/blank.bmp"));
    // A name that does not begin with a plain letter or digit puts no other
    // character into the path.
    nations.find_by_id(BRITAIN)->name = "../x";
    // The leading dot becomes an underscore, and the rest of the name is not used.
    page.show(2, 1, 501, research_state::view_mode);
    EXPECT_EQ(page.bitmap_path(), dir.file("tech/Tech_501.bmp"));
}

TEST_F(TechPages, APageShowsItsNamePrerequisitesAndEffectInEitherMode) {
    page.show(2, 1, 502, research_state::announce_mode);
    EXPECT_EQ(page.caption(), "A British technological breakthrough!");
    EXPECT_EQ(page.name_text(), "Dev 502");
    EXPECT_EQ(page.area_text(), "MRLS");
    EXPECT_EQ(page.prerequisite_text(1), "Requires:Dev 501");
    EXPECT_EQ(page.prerequisite_text(2), "");
    EXPECT_EQ(page.effect_text(true), "Mod ALLIED MRLS by 5 pts.");
    ASSERT_NE(page.development(), nullptr);
    // Showing a page in announce mode changes only the caption; it does not mark the development
    // as researched.
    EXPECT_FALSE(found(page.development(), "development").is_researched());

    page.show(0, 9, 750, research_state::view_mode);
    EXPECT_EQ(page.caption(), "Russian technology.");
    // The argument picks the line of the effect text: true the first, false the second. A skill
    // needs both, while the MRLS effect above fits on the first.
    EXPECT_EQ(page.effect_text(true), "4: Starting in Jul/Aug 1942, 15% chance");
    EXPECT_EQ(page.effect_text(false), "defender loses 20% strength.  Ends Nov/Dec 1946");

    // No development there: "Not Applicable" and "N/A", no prerequisites.
    page.show(0, 3, tech_page::no_id, research_state::view_mode);
    EXPECT_EQ(page.development(), nullptr);
    EXPECT_EQ(page.name_text(), "Not Applicable");
    EXPECT_EQ(page.effect_text(true), "N/A");
    EXPECT_EQ(page.effect_text(false), "");
    EXPECT_EQ(page.prerequisite_text(1), "");
}

TEST_F(TechPages, BrowsingStepsThroughTheAreasDevelopmentsAndWrapsThroughTheAreas) {
    page.show(2, 1, 501, research_state::view_mode);
    page.previous();
    EXPECT_EQ(page.id(), 501);  // none below
    page.next();
    EXPECT_EQ(page.id(), 502);
    page.next();
    EXPECT_EQ(page.id(), 505);
    page.next();
    EXPECT_EQ(page.id(), 505);
    // An area without developments is not skipped: the page stops there with no_id, and the next
    // step goes on to area 3.
    page.next_area();
    EXPECT_EQ(page.area(), 2);
    EXPECT_EQ(page.id(), tech_page::no_id);
    page.next_area();
    EXPECT_EQ(page.id(), 521);
    // Stepping between areas works from the area alone, so an id that does not exist, such as 999,
    // is no obstacle. From area 9 it wraps to area 1 and takes the lowest id, 501, although 505
    // comes earlier in the list.
    page.show(2, 9, 999, research_state::view_mode);
    page.next_area();
    EXPECT_EQ(page.area(), 1);
    EXPECT_EQ(page.id(), 501);
    page.previous_area();
    EXPECT_EQ(page.area(), 9);
    EXPECT_EQ(page.id(), tech_page::no_id);
    // The owner is kept while wrapping: area 9 is empty for the Allies above but holds 750 for
    // Russia.
    page.show(0, 1, 701, research_state::view_mode);
    page.previous_area();
    EXPECT_EQ(page.id(), 750);
}

}  // namespace
