// The research phase: the rolls by bulb groups, breakthroughs with their
// effect and their lines in the game log, who rolls, the dated skills, and
// the computer's allocation of bulbs.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/economy/research_fixture.h"
#include "model/dice.h"

namespace {

using research_test::ResearchTest;
using research_test::shown_page;
using strings = std::vector<std::string>;

// The text after the calendar stamp of each game-log line.
strings unstamped(const strings& lines) {
    strings out;
    for (const std::string& line : lines) out.push_back(line.substr(line.find(':') + 1));
    return out;
}

class ResearchPhase : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        add_powers();
        set_calendar(2, 2);  // May/Jun 1941: no skill's date
    }
};

// A roll within the area's chance develops; one above it does not.
TEST_F(ResearchPhase, ARollWithinTheChanceOfTheCompleteGroupsDevelops) {
    for (int bulbs : {1, 2, 3, 5, 6, 9, 10}) {
        const int chance = research_state::breakthrough_chance(bulbs);
        for (int roll : {chance, chance + 1}) {
            SCOPED_TRACE(std::to_string(bulbs) + " bulbs, roll " + std::to_string(roll));
            clear_techs();
            add_chain(1, 1, 1, 2);
            place(1, {bulbs});
            ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, roll));
            research.research_side_turn(1);
            EXPECT_EQ(research.last_roll(1, 1), roll);
            EXPECT_EQ(techs.is_researched(1), roll <= chance);
            EXPECT_EQ(research.bulbs(1, 1), bulbs);  // not used up
        }
    }
}

TEST_F(ResearchPhase, ABreakthroughIsAnnouncedLoggedAndAppliesItsEffect) {
    tech& t = add_tech(1, 1, 1, false, 0, 5);
    t.set_name("Nebelwerfer 41 ");
    add_tech(2, 1, 1, false, 1);
    add_mrls_effect(5, general_data::axis_side, 4);
    const int before = game_data.mrls_value(general_data::axis_side);
    place(1, {3});
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 14));
    research.research_phase(general_data::axis_side);
    EXPECT_TRUE(techs.is_researched(1));
    EXPECT_FALSE(techs.is_researched(2));
    EXPECT_EQ(game_data.mrls_value(general_data::axis_side), before + 4);
    EXPECT_EQ(pages, (std::vector<shown_page>{{1, 1, 1, research_state::announce_mode}}));
    EXPECT_EQ(unstamped(game_log_lines()), (strings{"AXIS Technological Breakthrough!", "Nebelwerfer 41 developed!"}));
    const strings logged = game_log_lines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0].substr(0, 18), "May/Jun 1941 Imp1:");
    // The bulbs stay on the area, which has one development left.
    EXPECT_EQ(research.bulbs(1, 1), 3);
    EXPECT_EQ(research.spare_bulbs(1), 0);
}

TEST_F(ResearchPhase, TheLastDevelopmentOfAnAreaSendsItsBulbsBackToSpare) {
    add_tech(1, 4, 1);  // without an effect: announced, nothing applied
    place(1, {0, 0, 0, 6});
    ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, 1));
    research.research_side_turn(1);
    EXPECT_TRUE(techs.is_researched(1));
    EXPECT_TRUE(research.area_finished(1, 4));
    EXPECT_EQ(research.bulbs(1, 4), 0);
    EXPECT_EQ(research.spare_bulbs(1), 6);
    EXPECT_EQ(research.last_roll(1, 4), 1);
    EXPECT_EQ(pages.size(), 1u);
}

// An area without bulbs shows no roll; a finished one keeps its bulbs and
// its last roll, and takes no roll.
TEST_F(ResearchPhase, OnlyOpenAreasWithBulbsRoll) {
    add_chain(1, 1, 1, 1);
    add_tech(11, 2, 1, true);
    place(1, {2, 4});
    research.research_side_turn(1);
    const int first_roll = research.last_roll(1, 1);
    EXPECT_GE(first_roll, 1);
    EXPECT_EQ(research.last_roll(1, 2), 0);
    EXPECT_EQ(research.bulbs(1, 2), 4);
    research.return_bulbs(1, 1);
    const std::uint64_t dice = dice::generator_state();
    research.research_side_turn(1);
    EXPECT_EQ(research.last_roll(1, 1), 0);
    EXPECT_EQ(dice::generator_state(), dice);  // no die was thrown
}

// The Allies roll only while Britain is at war; Russia rolls while neutral
// and stops once conquered; the Axis phase rolls for the Axis alone.
TEST_F(ResearchPhase, TheAlliedPhaseRollsForBritainAtWarAndForRussiaUnlessConquered) {
    struct Row {
        int side, britain, russia;
        bool axis_rolls, allies_roll, russia_rolls;
    };
    // clang-format off
    for (Row r : {Row{1, ALLIED, NEUTRAL, false, true, true}, {1, NEUTRAL, NEUTRAL, false, false, true},
                  {1, CONQUERED, ALLIED, false, false, true}, {1, ALLIED, CONQUERED, false, true, false},
                  {1, AXIS, ALLIED, false, true, true}, {0, ALLIED, ALLIED, true, false, false}}) {
        SCOPED_TRACE(std::to_string(r.side) + " " + std::to_string(r.britain) + " " + std::to_string(r.russia));
        clear_nations();
        add_powers(r.russia, AXIS, r.britain);
        clear_techs();
        add_chain(1, 3, 1, 3);
        add_chain(501, 1, 2, 3);
        add_chain(711, 2, 0, 3);
        research = research_state();
        place(1, {0, 0, 1});
        place(2, {1});
        place(0, {0, 1});
        research.research_phase(r.side);
        // A roll is 1..100: an area that rolled shows it.
        EXPECT_EQ(research.last_roll(1, 3) > 0, r.axis_rolls);
        EXPECT_EQ(research.last_roll(2, 1) > 0, r.allies_roll);
        EXPECT_EQ(research.last_roll(0, 2) > 0, r.russia_rolls);
    }
    // clang-format on
}

// --- The dated skills ------------------------------------------------------------------

class DatedSkills : public ResearchPhase {
protected:
    void SetUp() override {
        ResearchPhase::SetUp();
        // The scenario's developments and slots: Kampfgruppe Mar/Apr 1943 and
        // Mobile Defense Jan/Feb 1942 for Germany, Exploitation (researched)
        // ending Jan/Feb 1944 and Infiltration Jul/Aug 1942 for Russia.
        add_tech(kampfgruppe_development, 9, 1, false, 0, SKILL_IGNORE_LOSS);
        add_tech(mobile_defence_development, 9, 1, false, 0, SKILL_IGNORE_RETREAT);
        add_tech(exploitation_development, 9, 0, true, 0, SKILL_OVERRUN_AP_LOSS);
        add_tech(infiltration_development, 9, 0, false, 0, SKILL_DEFENDER_LOSS);
        slot(0, SKILL_IGNORE_LOSS, 50, GERMANY, 1, 4);
        slot(1, SKILL_IGNORE_RETREAT, 30, GERMANY, 0, 3);
        slot(2, SKILL_OVERRUN_AP_LOSS, 40, RUSSIA, 0, 5);
        slot(3, SKILL_DEFENDER_LOSS, 15, RUSSIA, 3, 3);
    }
    static void slot(int i, int kind, int chance, int owner, int date, int year) {
        skill_slot& s = skills.slot(i);
        s.kind = kind;
        s.chance = chance;
        s.owner = static_cast<unsigned char>(owner);
        s.start_date = static_cast<unsigned char>(date);
        s.start_year = static_cast<unsigned char>(year);
        s.end_date = 5;
        s.end_year = 7;
    }
    std::vector<bool> flags() const {
        std::vector<bool> out;
        for (int id : {50, 51, 52, 750}) out.push_back(techs.is_researched(id));
        return out;
    }
};

TEST_F(DatedSkills, EachSkillSwitchesOnItsDateInItsOwnersResearchTurn) {
    struct Row {
        int date, year, side;
        std::vector<bool> after;
        int announced;  // the development announced, 0 none
    };
    for (const Row& r : {Row{1, 4, 1, {true, false, true, false}, 50}, Row{0, 3, 1, {false, true, true, false}, 51},
                         Row{0, 5, 0, {false, false, false, false}, 52}, Row{3, 3, 0, {false, false, true, true}, 750},
                         // the date of a Russian skill in the Axis turn, and the day after a date
                         Row{3, 3, 1, {false, false, true, false}, 0}, Row{1, 5, 0, {false, false, true, false}, 0},
                         Row{4, 3, 0, {false, false, true, false}, 0}}) {
        SCOPED_TRACE(std::to_string(r.date) + "/" + std::to_string(r.year) + " side " + std::to_string(r.side));
        for (auto [id, flag] : {std::pair{50, false}, {51, false}, {52, true}, {750, false}})
            techs.set_researched(id, flag);
        pages.clear();
        set_calendar(r.date, r.year);
        game_log.open_new(game_log_name);
        research.research_side_turn(r.side);
        EXPECT_EQ(flags(), r.after);
        if (r.announced == 0) {
            EXPECT_TRUE(pages.empty());
            EXPECT_TRUE(game_log_lines().empty());
            continue;
        }
        EXPECT_EQ(pages, (std::vector<shown_page>{{r.side, 9, r.announced, research_state::announce_mode}}));
        const strings lines = unstamped(game_log_lines());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], r.side == 1 ? "AXIS Technological Breakthrough!" : "NEUTRAL Technological Breakthrough!");
        EXPECT_EQ(lines[1], "Dev " + std::to_string(r.announced) + " developed!");
    }
}

// A skill whose kind no slot holds has owner 30 and never comes.
TEST_F(DatedSkills, ASkillWithoutASlotNeverComes) {
    skills.clear();
    for (int side : {0, 1, 2})
        for (int year = 0; year < general_data::years; ++year)
            for (int date = 0; date < general_data::dates; ++date) {
                set_calendar(date, year);
                research.dated_developments(side);
            }
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(pages.empty());
}

// --- The computer's allocation ------------------------------------------------------------

class Allocation : public ResearchPhase {
protected:
    // Four developments in each area of the Axis; the preferences of areas 1..8.
    void SetUp() override {
        ResearchPhase::SetUp();
        for (int a = 1; a <= 8; ++a) add_chain(10 * a, a, 1, 4);
        for (int a = 1; a <= 8; ++a) research.set_ai_preference(1, a, 100);
    }
    static std::vector<int> bulbs() {
        std::vector<int> out;
        for (int a = 1; a <= 8; ++a) out.push_back(research.bulbs(1, a));
        return out;
    }
};

TEST_F(Allocation, ElevenSpareBulbsFillThePriorityAreaAndTheRestGoesToThePreferredEmptyArea) {
    research.set_ai_preference(1, 3, 2);
    research.set_ai_preference(1, 5, 7);
    research.set_ai_preference(1, 6, 4);
    place(1, {0, 5, 0, 0, 0, 0, 0, 6});
    research.ai_allocate_bulbs(1);
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 0, 10, 0, 0, 1, 0, 0}));
    EXPECT_EQ(research.spare_bulbs(1), 0);
    EXPECT_TRUE(research.ai_priority(1, 3));
    EXPECT_EQ(ai_log_lines(), (strings{
                                  "RESRCH: Resetting Germany research.",
                                  "RESRCH: All bulbs set to spare:11.",
                                  "RESRCH: Adding AA - RADAR to Germany research priorities.",
                                  "RESRCH: Adding 1 Bulbs to AA - RADAR (Spares left:10).",
                                  "RESRCH: Allocated 1 bulbs total. (Spares left:10)",
                                  "RESRCH: Adding 2 Bulbs to AA - RADAR (Spares left:8).",
                                  "RESRCH: Allocated 2 bulbs total. (Spares left:8)",
                                  "RESRCH: Adding 3 Bulbs to AA - RADAR (Spares left:5).",
                                  "RESRCH: Allocated 3 bulbs total. (Spares left:5)",
                                  "RESRCH: Adding 4 Bulbs to AA - RADAR (Spares left:1).",
                                  "RESRCH: Allocated 4 bulbs total. (Spares left:1)",
                                  "RESRCH: Allocated 0 bulbs total. (Spares left:1)",
                                  "RESRCH: Adding 1 Bulbs to JETS (Spares left:0).",
                              }));
}

TEST_F(Allocation, TwoSpareBulbsGiveOneToTheNewPriorityAndOneToTheLeftoverArea) {
    research.set_ai_preference(1, 2, 3);
    research.set_ai_preference(1, 7, 3);  // a tie: the first lowest wins
    research.set_ai_preference(1, 4, 5);
    research.add_spare_bulbs(1, 2 - research.spare_bulbs(1));
    research.ai_allocate_bulbs(1);
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(research.ai_priority(1, 2));
    EXPECT_FALSE(research.ai_priority(1, 7));
    const strings log = ai_log_lines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "RESRCH: Allocated 0 bulbs total. (Spares left:1)"), 1);
}

// A group end that takes the last spare bulb is still reached: the preset
// priority area 3 gets it, not the leftover's preferred area 5.
TEST_F(Allocation, AGroupEndThatTakesTheLastSpareBulbIsReached) {
    research.set_ai_preference(1, 3, 50);
    research.set_preset_priority(1, 3, true);
    research.set_ai_preference(1, 5, 2);
    research.add_spare_bulbs(1, 1 - research.spare_bulbs(1));
    research.ai_allocate_bulbs(1);
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0}));
}

// The leftover bulb goes to the first of the empty areas preferred alike.
TEST_F(Allocation, TheLeftoverGoesToTheFirstOfTheEmptyAreasPreferredAlike) {
    research.set_ai_preference(1, 2, 1);
    research.set_ai_preference(1, 5, 4);
    research.set_ai_preference(1, 7, 4);
    research.add_spare_bulbs(1, 2 - research.spare_bulbs(1));
    research.ai_allocate_bulbs(1);
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(research.spare_bulbs(1), 0);
}

// Each turn adds at most one priority area; once every open area is one,
// the passes serve them all. A finished area loses its flags and its
// preference; the leftover bulbs may make more than 10 on one area.
TEST_F(Allocation, PrioritiesGrowByOneAreaAndFinishedAreasLoseThem) {
    for (int a = 1; a <= 8; ++a) research.set_ai_preference(1, a, a);
    for (int a = 3; a <= 8; ++a) research.set_preset_priority(1, a, true);
    for (int id = 10; id < 14; ++id) techs.set_researched(id, true);  // area 1 finished
    research.set_ai_priority(1, 1, true);
    research.add_spare_bulbs(1, 31 - research.spare_bulbs(1));
    research.ai_allocate_bulbs(1);
    EXPECT_FALSE(research.ai_priority(1, 1));
    EXPECT_EQ(research.ai_preference(1, 1), 0);
    EXPECT_TRUE(research.ai_priority(1, 2));
    // Two passes over areas 2..8 (1 and 2 bulbs each), a third that runs
    // short at area 5 and a fourth that places none; no empty open area is
    // left for the last bulb.
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 6, 6, 6, 3, 3, 3, 3}));
    EXPECT_EQ(research.spare_bulbs(1), 1);

    // Every open area a priority: nothing new is flagged.
    ai_log.open_new(ai_log_name);
    research.ai_allocate_bulbs(1);
    const strings log = ai_log_lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "RESRCH: No new research priority for Germany."), log.end());
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 6, 6, 6, 3, 3, 3, 3}));

    // One new priority takes its 10; the preferred empty area takes the rest,
    // beyond 10.
    for (int a = 1; a <= 8; ++a) {
        research.set_preset_priority(1, a, false);
        research.set_ai_priority(1, a, false);
        research.return_bulbs(1, a);
    }
    research.set_ai_preference(1, 2, 200);
    research.add_spare_bulbs(1, 25 - research.spare_bulbs(1));
    research.ai_allocate_bulbs(1);
    EXPECT_EQ(bulbs(), (std::vector<int>{0, 0, 10, 15, 0, 0, 0, 0}));
    EXPECT_EQ(research.spare_bulbs(1), 0);
}

// A preference of 100 is no preference: such an area never becomes a
// priority, while one of 99 does.
TEST_F(Allocation, AnAreaOfNoPreferenceIsNeverMadeAPriority) {
    for (int a = 3; a <= 8; ++a) research.set_preset_priority(1, a, true);
    for (int id = 10; id < 14; ++id) techs.set_researched(id, true);  // area 1 finished
    for (const auto& [preference, chosen] : {std::pair{100, false}, {99, true}}) {
        research.set_ai_priority(1, 2, false);
        research.set_ai_preference(1, 2, preference);
        research.ai_allocate_bulbs(1);
        EXPECT_EQ(research.ai_priority(1, 2), chosen) << preference;
    }
}

}  // namespace
