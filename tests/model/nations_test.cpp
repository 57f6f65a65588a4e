/*
 * Tests the nation list: reading and writing its NATIONS section, lookups by id, limits on
 * changes, and the rules on sides, alliances, computer control and upgrades built on them. File
 * tests write a section to a scratch file, read it into the global list and compare records or the
 * text saved again. Rule tests skip the file and push records straight to the head of the list.
 * The list, the developments, the units and the options are shared by the whole program, so the
 * fixture empties or resets them around each test.
 */
#include "model/nations.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <algorithm>
#include <climits>

#include "model/file_check.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/limits.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "record_sections.h"
#include "model/game_options.h"
#include "unit_records.h"

namespace {

// Three records as the writer puts them.
const char* const germany = "German         Germany         1  0 8421504  120   0  30   0  10    0  0  1 16";
const char* const russia = "Soviet         Russia          0  2 255       80   1  25  40  12  -30  0  2 16";
const char* const bulgaria = "Bulgarian      Bulgaria       15  2 65535      0   0   0  20   3  -60  1 12 15";

// Puts the records between the section's opening and closing lines, one to a line with \r\n. The
// result has to equal what the writer makes, down to the blank line at the end.
std::string section(std::initializer_list<const char*> records) {
    std::string text = "NATIONS\r\n";
    for (const char* r : records) text += std::string(r) + "\r\n";
    return text + "ENDNATIONS\r\n\r\n";
}

std::string written() { return model_test::written(nations); }

class Nations : public model_test::ModelTest {
protected:
    void SetUp() override { clear_nations(); }
    // The lists and the three computer boxes outlive a test, so anything left here would reach the
    // next one. game_data is not restored here; a test that changes the side to move sets it back
    // itself.
    void TearDown() override {
        clear_nations();
        clear_techs();
        units.clear();
        test_files::restore_links();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
    }
    static nation& add(int id, int alliance, int attitude = 0) {
        return model_test::add_nation(id, alliance, attitude);
    }
};

// The list holds the lines in the file's order: a save of what was read is
// the file again.
TEST_F(Nations, ALoadAndASaveGiveTheFileBack) {
    std::string first = file(section({germany, russia, bulgaria}));
    ASSERT_TRUE(nations.read(first));
    std::string save1 = written();
    EXPECT_EQ(save1, section({germany, russia, bulgaria}));

    // Emptied before the second load, so that no record of the first can pass for one read from
    // the saved text.
    clear_nations();
    std::string second = file(save1);
    ASSERT_TRUE(nations.read(second));
    EXPECT_EQ(written(), section({germany, russia, bulgaria}));
    EXPECT_EQ(shown(), 0);
}

// An attitude stays within -100 (toward the Axis) and +100 (toward the
// Allies): every change of the game keeps it there.
TEST_F(Nations, TheCheckRefusesAnAttitudeBeyondEitherSide) {
    auto check = [this](int attitude) {
        std::string line = russia;
        // Swaps the attitude inside a sound record, so that nothing else can cause a refusal. The
        // blanks around -30 keep the search on the whole field, and the new text brings its own
        // blanks: 101 becomes "  101 ".
        line.replace(line.find(" -30 "), 5, gamefile::format(" %4i ", attitude));
        file_findings found;
        n_list::check_file(file(section({germany, line.c_str()})), found);
        return found.refusal;
    };
    EXPECT_EQ(check(-100), "");
    EXPECT_EQ(check(100), "");
    EXPECT_EQ(check(101), "NATIONS line 3: attitude 101 is outside -100..100");
    EXPECT_EQ(check(-999), "NATIONS line 3: attitude -999 is outside -100..100");
}

TEST_F(Nations, RecordFieldsAreReadInOrder) {
    std::string f = file(section({bulgaria}));
    ASSERT_TRUE(nations.read(f));
    const nation* n = nations.find_by_id(15);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->adjective, "Bulgarian");
    EXPECT_EQ(n->name, "Bulgaria");
    EXPECT_EQ(n->alliance, NEUTRAL);
    EXPECT_EQ(n->colour, 65535);
    // Three zeros stand between the colour and this field and are not compared. Finding 20, 3 and
    // -60 in the right fields shows that the reader took all three of them.
    EXPECT_EQ(n->break_value, 20);
    EXPECT_EQ(n->politic_value, 3);
    EXPECT_EQ(n->attitude, -60);
    EXPECT_TRUE(n->balkan_pact);
    EXPECT_EQ(n->counter_colour_index, 12);
    EXPECT_EQ(n->text_colour_index, 15);
}

TEST_F(Nations, EmptyLineMakesAStartRecordAndMissingClosingLineReadsToTheEnd) {
    // The first \n at the end closes Germany's record and the second is the empty line. No
    // ENDNATIONS follows, and the line ends are bare \n instead of the writer's \r\n.
    std::string f = file("NATIONS\n" + std::string(germany) + "\n\n");
    ASSERT_TRUE(nations.read(f));
    ASSERT_NE(nations.first(), nullptr);
    EXPECT_EQ(nations.first()->id, GERMANY);
    const nation* start = nations.first()->next;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name, "NO INIT");
    EXPECT_EQ(start->id, NO_NATION);
    EXPECT_EQ(start->colour, 15);
    EXPECT_EQ(start->counter_colour_index, 1);
    EXPECT_EQ(start->text_colour_index, 15);
    // The end of the file adds no record of its own: Germany and the start record are all there
    // is.
    EXPECT_EQ(start->next, nullptr);
}

TEST_F(Nations, LongWordsAreCutAndShiftNothing) {
    // The adjective has 16 letters, of which 14 are kept. The other two must be dropped and not
    // read as the name, which would push each later field one place on; the purse and the last
    // field prove that.
    std::string f = file(section({"Abcdefghijklmnop Germany 1 0 8421504 120 0 30 0 10 0 0 1 16"}));
    ASSERT_TRUE(nations.read(f));
    const nation* n = nations.find_by_id(GERMANY);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->adjective, "Abcdefghijklmn");
    EXPECT_EQ(n->name, "Germany");
    EXPECT_EQ(n->purse, 120);
    EXPECT_EQ(n->text_colour_index, 16);
}

TEST_F(Nations, IdsAndAllianceCodesOutsideTheirTablesAreNotStored) {
    // Each record has one bad code: Oddland's alliance 9 and Badland's id 300. Cut to an unsigned
    // char, 300 would turn into 44, so the range has to be tested before the value is stored.
    std::string f = file(section({"Odd Oddland 5 9 1 1 1 1 1 1 1 0 1 1", "Bad Badland 300 0 1 1 1 1 1 1 1 0 1 1"}));
    ASSERT_TRUE(nations.read(f));
    EXPECT_EQ(nations.first()->alliance, AXIS);  // Oddland keeps the start code
    EXPECT_EQ(nations.first()->id, FRANCE);
    EXPECT_EQ(nations.first()->next->id, NO_NATION);  // Badland keeps the start id
    // The check before a load refuses such codes; the reader says nothing.
    EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{});
    EXPECT_EQ(shown(), 0);
}

// Both reads return false, so the return value alone does not tell the two cases apart; only the
// message does. The silent case comes first, while the window is still empty.
TEST_F(Nations, MissingKeywordIsSilentAndMissingFileIsReported) {
    std::string f = file("GDATA\n1\n");
    EXPECT_FALSE(nations.read(f));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(nations.read(missing()));
    ASSERT_EQ(model_test::popup_lines().size(), 1u);
    EXPECT_EQ(model_test::popup_lines()[0], "could not open " + missing());
    EXPECT_EQ(shown(), 1);
}

TEST_F(Nations, UnknownIdsAnswerTheFallbacks) {
    // With one nation present, the lookups below fail on the id and not because the list is empty.
    add(GERMANY, AXIS);
    const int n = 25;
    EXPECT_EQ(nations.adjective(n), "NOTFOUND");
    EXPECT_EQ(nations.name(n), "NOTFOUND");
    EXPECT_EQ(nations.alliance(n), NEUTRAL);
    EXPECT_EQ(nations.purse(n), 99);
    EXPECT_EQ(nations.upgrade_level(n), 99);
    EXPECT_EQ(nations.upgrade_cost(n), 0);
    EXPECT_EQ(nations.break_value(n), 0);
    EXPECT_EQ(nations.politic_value(n), 0);
    EXPECT_EQ(nations.attitude(n), 0);
    EXPECT_FALSE(nations.is_balkan_pact_member(n));
    EXPECT_EQ(nations.colour(n), 0x00FFFF);
    EXPECT_EQ(nations.counter_colour(n), 0x00FFFF);
    EXPECT_EQ(nations.text_colour(n), 0);
    // These answers do not follow from the NEUTRAL that alliance() gives: an unknown nation is on
    // no side, not even the neutral one, and yet counts as aligned.
    EXPECT_FALSE(nations.is_at_war(n));
    EXPECT_FALSE(nations.is_on_side(n, NEUTRAL));
    EXPECT_TRUE(nations.is_aligned(n));
    EXPECT_FALSE(nation_leans_to_side(n, 0));
    // Changes of an unknown id change nothing.
    nations.add_purse(n, 5);
    nations.set_alliance(n, ALLIED);
    EXPECT_EQ(nations.purse(n), 99);
    EXPECT_EQ(nations.alliance(GERMANY), AXIS);
}

// The nations found by id follow the list as it changes: the first of an id
// in list order, a nation pushed or read later, none after the list is
// emptied, and a record whose id was changed in place.
TEST_F(Nations, FindingByIdFollowsTheListAsItChanges) {
    nation& first = add(GERMANY, AXIS);
    EXPECT_EQ(nations.find_by_id(GERMANY), &first);
    EXPECT_EQ(nations.find_by_id(RUSSIA), nullptr);
    nation& later = add(GERMANY, ALLIED);  // at the head: the first in list order now
    EXPECT_EQ(nations.find_by_id(GERMANY), &later);
    EXPECT_EQ(nations.alliance(GERMANY), ALLIED);
    // The id is changed behind the list's back, with no call that could tell it. A lookup that
    // remembered earlier results would still give this record for GERMANY instead of the older
    // one.
    later.id = RUSSIA;
    EXPECT_EQ(nations.find_by_id(GERMANY), &first);
    EXPECT_EQ(nations.find_by_id(RUSSIA), &later);
    clear_nations();
    EXPECT_EQ(nations.find_by_id(GERMANY), nullptr);
    // RUSSIA and GERMANY are found again after the emptying, so neither an earlier hit nor an
    // earlier miss may be kept. From here on the test asks by id and no longer uses the two
    // references.
    ASSERT_TRUE(nations.read(file(section({germany, russia}))));
    ASSERT_NE(nations.find_by_id(RUSSIA), nullptr);
    EXPECT_EQ(nations.name(RUSSIA), "Russia");
    EXPECT_EQ(nations.name(GERMANY), "Germany");
}

TEST_F(Nations, AttitudeAndPurseLimits) {
    add(SPAIN, NEUTRAL).purse = 120;
    // From 0, adding 150 stops at 100; taking 250 from that would give -150 and stops at -100.
    nations.add_attitude(SPAIN, 150);
    EXPECT_EQ(nations.attitude(SPAIN), 100);
    nations.add_attitude(SPAIN, -250);
    EXPECT_EQ(nations.attitude(SPAIN), -100);
    // Only adding limits the value. set_attitude stores what it is given, so its caller has to
    // keep within the range.
    nations.set_attitude(SPAIN, 150);
    EXPECT_EQ(nations.attitude(SPAIN), 150);
    nations.add_purse(SPAIN, -500);
    EXPECT_EQ(nations.purse(SPAIN), 0);
    // The income and the refunds stop at the purse's ceiling, the upgrades at
    // the level's, which the check takes as the tops of their ranges.
    nations.add_purse(SPAIN, purse_ceiling - 10);
    // The purse stands 10 below the ceiling, so 11 would pass it by one.
    nations.add_purse(SPAIN, 11);
    EXPECT_EQ(nations.purse(SPAIN), purse_ceiling);
    // The purse is already at its ceiling, so a plain sum would overflow an int. The limit has to
    // be applied without forming that sum.
    nations.add_purse(SPAIN, INT_MAX);
    EXPECT_EQ(nations.purse(SPAIN), purse_ceiling);
    nations.add_purse(SPAIN, -1);
    EXPECT_EQ(nations.purse(SPAIN), purse_ceiling - 1);
    // Runs once more than the ceiling, so that even a level starting at 0 is pushed one step past
    // it.
    for (int upgrade = 0; upgrade <= upgrade_level_ceiling; ++upgrade) nations.add_upgrade_level(SPAIN, 1);
    EXPECT_EQ(nations.upgrade_level(SPAIN), upgrade_level_ceiling);
}

TEST_F(Nations, Colours) {
    nation& g = add(GERMANY, AXIS);
    g.colour = 0x123456;
    g.counter_colour_index = 1;  // black in the palette: the nation's own colour
    g.text_colour_index = 16;
    // The record's own colour must not show: NO_NATION has a fixed colour whatever its record
    // holds.
    add(NO_NATION, NEUTRAL).colour = 0x111111;
    EXPECT_EQ(nations.colour(NO_NATION), 0x800080);
    EXPECT_EQ(nations.counter_colour(GERMANY), 0x123456);
    EXPECT_EQ(nations.text_colour(GERMANY), 0xFFFFFF);
    // Any index but that of black is looked up in the palette, and the nation's own colour no
    // longer matters.
    g.counter_colour_index = 2;
    EXPECT_EQ(nations.counter_colour(GERMANY), 0xFF0000);
}

TEST_F(Nations, SideTests) {
    struct Case {
        int a, b;
        bool same;
    };
    // clang-format off
    for (Case c : {Case{AXIS, AXIS_FRIENDLY, true}, Case{AXIS_FRIENDLY, AXIS, true}, Case{ALLIED_FRIENDLY, ALLIED, true},
                   Case{AXIS, ALLIED, false}, Case{NEUTRAL, NEUTRAL, true}, Case{CONQUERED, CONQUERED, true},
                   Case{AXIS_FRIENDLY, ALLIED_FRIENDLY, false}, Case{NEUTRAL, AXIS_FRIENDLY, false}})
        EXPECT_EQ(same_side(c.a, c.b), c.same) << c.a << "," << c.b;
    // clang-format on
    EXPECT_EQ(alliance_side(AXIS_FRIENDLY), 0);
    // Sides are 0 for the Axis, 1 for the Allies and 2 for the rest. The friendly codes fold into
    // their side, and side 2 has no opponent, so enemy_side gives 2 back for it.
    EXPECT_EQ(alliance_side(ALLIED_FRIENDLY), 1);
    EXPECT_EQ(alliance_side(CONQUERED), 2);
    EXPECT_EQ(enemy_side(AXIS_FRIENDLY), 1);
    EXPECT_EQ(enemy_side(ALLIED), 0);
    EXPECT_EQ(enemy_side(NEUTRAL), 2);
    EXPECT_EQ(alliance_leader(AXIS_FRIENDLY), GERMANY);
    EXPECT_EQ(alliance_leader(ALLIED_FRIENDLY), BRITAIN);
    EXPECT_EQ(alliance_leader(NEUTRAL), NO_NATION);

    add(HUNGARY, AXIS_FRIENDLY);
    add(ITALY, AXIS);
    EXPECT_TRUE(nations.is_on_side(HUNGARY, AXIS));
    // Hungary and Italy share a side but not a code: same_alliance compares the exact codes, where
    // same_side would accept the pair. War, too, needs the full code, as the next two lines show.
    EXPECT_FALSE(same_alliance(HUNGARY, ITALY));
    EXPECT_FALSE(nations.is_at_war(HUNGARY));
    EXPECT_TRUE(nations.is_at_war(ITALY));
    EXPECT_TRUE(same_alliance(25, 26));  // both count as neutral
}

TEST_F(Nations, AlignedUsaOnlyAtWar) {
    add(USA, ALLIED_FRIENDLY);
    add(HUNGARY, AXIS_FRIENDLY);
    add(SPAIN, NEUTRAL);
    // Being friendly to a side is enough for Hungary but not for the USA, which counts as aligned
    // only once it has the full ALLIED code.
    EXPECT_FALSE(nations.is_aligned(USA));
    EXPECT_TRUE(nations.is_aligned(HUNGARY));
    EXPECT_FALSE(nations.is_aligned(SPAIN));
    nations.set_alliance(USA, ALLIED);
    EXPECT_TRUE(nations.is_aligned(USA));
}

TEST_F(Nations, DerivedNations) {
    add(USA, ALLIED_FRIENDLY);
    add(FRANCE, ALLIED);
    add(SPAIN, NEUTRAL);
    add(HUNGARY, AXIS_FRIENDLY);
    add(RUSSIA, NEUTRAL);
    // A friendly nation is run by the leader of its side, a full member by itself, and a neutral
    // by nobody.
    EXPECT_EQ(nations.controlling_nation(USA), BRITAIN);
    EXPECT_EQ(nations.controlling_nation(FRANCE), FRANCE);
    nations.set_alliance(USA, NEUTRAL);
    EXPECT_EQ(nations.controlling_nation(USA), NO_NATION);

    // The USA is its own major power even now that it is neutral. France is the reverse case: it
    // controls itself, but its major power is Britain.
    EXPECT_EQ(nations.major_power(USA), USA);
    EXPECT_EQ(nations.major_power(FRANCE), BRITAIN);
    EXPECT_EQ(nations.major_power(HUNGARY), GERMANY);
    EXPECT_EQ(nations.major_power(SPAIN), NO_NATION);
    EXPECT_EQ(nations.major_power(NO_NATION), NO_NATION);

    // Russia is neutral here and still owns its developments, while neutral Spain has no owner for
    // any. The others go by their major power.
    EXPECT_EQ(nations.tech_owner(RUSSIA), RUSSIA);
    EXPECT_EQ(nations.tech_owner(HUNGARY), GERMANY);
    EXPECT_EQ(nations.tech_owner(FRANCE), BRITAIN);
    EXPECT_EQ(nations.tech_owner(SPAIN), NO_NATION);
}

TEST_F(Nations, Cooperation) {
    add(GERMANY, AXIS);
    add(ITALY, AXIS);
    add(HUNGARY, AXIS_FRIENDLY);
    add(BRITAIN, ALLIED);
    add(USA, ALLIED);
    // Sharing the full code is not enough: Germany and Italy refuse each other, as do Britain and
    // the USA, while Germany works with its friendly Hungary. Pairs are asked both ways round,
    // since the answer must not depend on the order.
    EXPECT_FALSE(nations.can_cooperate(GERMANY, ITALY));
    EXPECT_FALSE(nations.can_cooperate(ITALY, GERMANY));
    EXPECT_TRUE(nations.can_cooperate(GERMANY, HUNGARY));
    EXPECT_TRUE(nations.can_cooperate(HUNGARY, GERMANY));
    EXPECT_TRUE(nations.can_cooperate(ITALY, ITALY));
    EXPECT_FALSE(nations.can_cooperate(BRITAIN, USA));
    EXPECT_FALSE(nations.can_cooperate(USA, BRITAIN));
    EXPECT_FALSE(nations.can_cooperate(GERMANY, BRITAIN));
}

TEST_F(Nations, LeaningNeedsFiftyPoints) {
    add(SWEDEN, NEUTRAL, -50);
    add(TURKEY, NEUTRAL, -49);
    add(SPAIN, NEUTRAL, 50);
    // The limit itself counts: -50 leans to side 0 and -49 does not, and +50 leans to side 1. Side
    // 2 gets no leaning nation, even at -50.
    EXPECT_TRUE(nation_leans_to_side(SWEDEN, 0));
    EXPECT_FALSE(nation_leans_to_side(TURKEY, 0));
    EXPECT_TRUE(nation_leans_to_side(SPAIN, 1));
    EXPECT_FALSE(nation_leans_to_side(SPAIN, 0));
    EXPECT_FALSE(nation_leans_to_side(SWEDEN, 2));
}

TEST_F(Nations, ComputerControlFollowsTheGameMenuBoxes) {
    add(RUSSIA, NEUTRAL);
    add(BRITAIN, ALLIED);
    add(GERMANY, AXIS);
    add(HUNGARY, AXIS_FRIENDLY);
    add(SPAIN, NEUTRAL);
    options.set_russia_computer(true);
    EXPECT_TRUE(is_computer_nation(RUSSIA));
    EXPECT_FALSE(is_computer_nation(BRITAIN));
    EXPECT_FALSE(is_computer_nation(GERMANY));
    // Side 1 hangs on two boxes, the Allied and the Russian. While they differ it is neither a
    // computer side nor a human one, so neither answer may be taken as the opposite of the other.
    // Russia's box counts here although Russia is neutral.
    EXPECT_FALSE(is_computer_side(1));
    EXPECT_FALSE(is_human_side(1));
    EXPECT_TRUE(is_human_side(0));

    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(false);
    EXPECT_TRUE(is_computer_nation(HUNGARY));
    EXPECT_TRUE(is_computer_nation(BRITAIN));
    EXPECT_FALSE(is_computer_nation(RUSSIA));  // Russia follows only its own box
    EXPECT_FALSE(is_computer_nation(SPAIN));   // neutrals never
    EXPECT_TRUE(is_computer_side(0));
    // The two boxes differ again, the other way round: Allied on, Russia off.
    EXPECT_FALSE(is_computer_side(1));
    EXPECT_FALSE(is_computer_side(2));
    EXPECT_TRUE(is_human_side(2));
}

TEST_F(Nations, UpgradeNeedsTechsMoneyTheSideToMoveAndForRussiaWarOr1943) {
    nation& g = add(GERMANY, AXIS);
    g.purse = 30;
    // Purse and cost are equal, so a purse that just covers the cost must do; 29 is tried further
    // down.
    g.upgrade_cost = 30;
    g.upgrade_level = 1;
    nation& r = add(RUSSIA, NEUTRAL);
    r.purse = 30;
    // Germany and Russia have researched n developments in each of the areas
    // 7 and 8, and one of area 6, which does not count; one of area 7 is
    // bought but not researched.
    auto developments = [](int n) {
        // Starts from an empty list on each call, so that the counts of an earlier call do not add
        // up with the new ones.
        clear_techs();
        for (int owner : {int(GERMANY), int(RUSSIA)}) {
            for (int k = 0; k < n; ++k)
                for (int category : {7, 8}) model_test::add_tech(category, owner, true);
            model_test::add_tech(6, owner, true);
            model_test::add_tech(7, owner, false);
        }
    };
    developments(1);
    game_data.set_side(0);
    EXPECT_TRUE(nations.can_upgrade(GERMANY));  // level 1 below 2 techs
    developments(0);
    // Only the area 6 development and the unresearched one remain. Neither counts, and level 1 is
    // not below 0.
    EXPECT_FALSE(nations.can_upgrade(GERMANY));
    developments(1);
    g.purse = 29;
    EXPECT_FALSE(nations.can_upgrade(GERMANY));
    g.purse = 30;
    // Germany has its money and developments back, so the side to move is the only thing that can
    // refuse it.
    game_data.set_side(1);
    EXPECT_FALSE(nations.can_upgrade(GERMANY));
    EXPECT_FALSE(nations.can_upgrade(5));

    // Russia: neutral is side 2, never the side to move; at war it needs only the rest.
    nations.set_alliance(RUSSIA, ALLIED);
    // Side 1 is still the one to move, which an ALLIED Russia now belongs to.
    EXPECT_TRUE(nations.can_upgrade(RUSSIA));
    nations.set_alliance(RUSSIA, ALLIED_FRIENDLY);
    // Not at war, Russia upgrades from 1943 (year 4) on.
    for (const auto& [year, allowed] : {std::pair{0, false}, {3, false}, {4, true}}) {
        ASSERT_TRUE(
            game_data.read(file(test_files::sections(gamefile::format(" 1 4 %i  3 1 0 2 1 1 0 5 6 50", year)))));
        // Makes sure that the number landed in the year field; otherwise the cases would test some
        // other value. Years count from 1939, so 3 is 1942 and 4 is 1943.
        ASSERT_EQ(game_data.year(), year);
        // Set after the read, since loading brings in game data that may hold another side.
        game_data.set_side(1);
        EXPECT_EQ(nations.can_upgrade(RUSSIA), allowed) << year;
    }
    game_data.set_side(0);
}

TEST_F(Nations, ImprovementGivesOneLinePerNationOffTheAxisSide) {
    add(GERMANY, AXIS);
    add(HUNGARY, AXIS_FRIENDLY);
    add(FRANCE, ALLIED);
    add(SPAIN, NEUTRAL);
    add(NO_NATION, NEUTRAL);
    // A corps of 10 points for each nation: an improvement of P percent
    // gives it P tenths more.
    std::map<int, unit*> corps;
    // At 100 tenths, the gain in tenths equals the percentage: 25 percent makes 125, and 125 - 100
    // gives the 25 back.
    for (int n : {GERMANY, HUNGARY, FRANCE, SPAIN})
        corps[n] = &model_test::add_unit("C" + std::to_string(n), CORPS, n, 100);
    nations.improve_allied_neutral_units();
    auto lines = model_test::popup_lines();
    ASSERT_EQ(lines.size(), 2u);  // France and Spain; not Germany, Hungary or id 30
    EXPECT_EQ(messages().caption(), "Improving Allied & Neutral Units.");
    // The rolls are not fixed here, so the percentage is worked out from the corps and the message
    // has to agree with it. Lines are searched for in the whole window, as their order is not
    // tested.
    for (int n : {FRANCE, SPAIN}) {
        const int percent = corps[n]->full_strength_tenths() - 100;
        EXPECT_TRUE(percent == 0 || percent == 25 || percent == 50) << percent;
        const std::string line = percent == 0
                                     ? nations.name(n) + " not improved."
                                     : "Improving " + nations.name(n) + " units by " + std::to_string(percent) + "%.";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(corps[GERMANY]->full_strength_tenths(), 100);
    EXPECT_EQ(corps[HUNGARY]->full_strength_tenths(), 100);
    EXPECT_EQ(shown(), 1);
}

// The improvement's d100: below 33 gives 50 %, up to 67 gives 25 %, above
// nothing.
TEST_F(Nations, ImprovementRollsCountTheirLimits) {
    add(FRANCE, ALLIED);
    unit& c = model_test::add_unit("C", CORPS, FRANCE, 100);
    struct roll_case {
        int roll, percent;
    };
    // Each limit is tried from both sides: 32 and 33 around the first, 67 and 68 around the
    // second.
    for (const roll_case& r : {roll_case{32, 50}, {33, 25}, {67, 25}, {68, 0}}) {
        SCOPED_TRACE(r.roll);
        // Back to 100 for each roll, as gains would otherwise build on each other: the 50 of the
        // first roll would leave 150 for the second.
        c.set_full_strength_tenths(100);
        // Seeds the generator so that the next d100 gives the wanted roll, so nothing that rolls
        // may come between this and the improvement. France is the only nation listed, and its
        // roll is the one tested.
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, r.roll));
        nations.improve_allied_neutral_units();
        EXPECT_EQ(c.full_strength_tenths(), 100 + r.percent);
    }
}

}  // namespace
