// The attack and defence values of a land combat, one modifier per row with
// the dice it needs, the cuts of the odds, and the narration of a whole
// combat step by step.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/skills.h"
#include "model/techs.h"
#include "tests/model/unit_fixture.h"
#include "tests/warfare/case_names.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "model/dice.h"

namespace {

constexpr int forest = 2;  // the fixture's terrain: moves 2, defends 1

// Sets up a German corps U1 at (10, 10), the only member of the attack group at first, and a
// British corps U2 beside it at (11, 10). A case changes units, map, developments or options, then
// the dice are fixed, then the value is computed into the report. The helpers are public because
// the cases' setup functions are captureless lambdas outside the class, which reach the fixture
// only through their arguments.
class CombatValues : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        clear_techs();
        clear_skills();
        // The combat object is shared by the tests, so its tables are reset before the units are
        // placed.
        current_combat.reset_tables();
        attacker = &add_unit(1, CORPS, GERMANY, ON_MAP, 10, 10);
        defender = &add_unit(2, CORPS, BRITAIN, ON_MAP, 11, 10);
        group.add(*attacker);
    }
    // Developments, skills and the politics flags are globals that outlive the fixture. Left set,
    // they would change the values of the next test.
    void TearDown() override {
        clear_techs();
        clear_skills();
        politics_flags = {};
        UnitTest::TearDown();
    }

public:
    // What the cases below set up.
    void reload() { load_map(map); }
    // Researched developments of an area for a nation's research owner.
    static void researched(int category, int nation, int count) {
        // The running index keeps the ids of one call apart: a count of 2 gives ids ending in +0
        // and +1. Ten or more developments for one nation would run into the ids of the next.
        for (int i = 0; i < count; ++i) {
            tech* t = new tech;
            t->set_id(100 * category + 10 * nation + i);
            t->set_category(category);
            t->set_owner(nations.tech_owner(nation));
            t->set_researched(true);
            techs.push(t);
        }
    }
    // A prepared paratroop listed as the second attacker.
    void paratroop_joins() {
        // The paratroop takes part because it is in the group, not because of where it stands.
        // Added after U1, it leaves U1 the first attacker and raises the group to two.
        unit& p = add_unit(3, PARATROOP, GERMANY, ON_MAP, 12, 12);
        p.set_prepared(true);
        group.add(p);
    }
    // A river before a defender on a Russian hex in the turn Russia went to
    // war.
    void river_in_russias_first_war_turn() {
        // The owner is changed in the map description before river_between(), whose reload then
        // brings both the owner and the river into the loaded map.
        map.at(11, 10).owner = RUSSIA;
        river_between();
        politics_flags.first_russian_war_turn = true;  // Russia is at war in the fixture
    }
    // A defender of the computer in a fort whose hexes defend with 2.
    void computer_in_fort(unit& d, int strength_tenths) {
        // With strength 5.0 the fort gives 5.0 + 2 = 7.0, and 70 % more makes 11.9. With 5.5 the
        // sum is 7.5, but the bonus is taken on 7 whole points: 7.5 + 4.9 = 12.4, not 12.75.
        map.terrain[TERRAIN_FORTIFIED] = "Fortified 3 2";
        map.at(11, 10).fort = 1;
        reload();
        d.set_strength_tenths(strength_tenths);
        // The defender is British, so it is the Allied side that must be played by the computer.
        options.set_allied_computer(true);
    }
    void river_between() {
        map.rivers = {"10 10 0 1 0"};  // the east side of (10, 10)
        reload();
    }
    // The d100 rolls that come next, the dice left as they are.
    static std::vector<int> next_rolls(int n) {
        // The state is saved before rolling, because peeking at the dice would otherwise use them
        // up for the combat that follows.
        const std::uint64_t state = dice::generator_state();
        std::vector<int> rolls;
        for (int i = 0; i < n; ++i) rolls.push_back(general_data::roll_d100());
        // The 64-bit state goes back as its low half and then its high half. Swapping them would
        // start a different sequence.
        dice::seed(std::uint32_t(state), std::uint32_t(state >> 32));
        return rolls;
    }
    // The ids are collected in ascending order, and the tests compare whole vectors, so an
    // expected list must name its effects in that order too.
    std::vector<int> specials() const {
        std::vector<int> marked;
        for (int id = 0; id < SPECIAL_COUNT; ++id)
            if (report.has_special(id)) marked.push_back(id);
        return marked;
    }
    // A line must match in full, its numbers included, but may stand anywhere in the report.
    bool narrated(const std::string& line) const {
        for (const std::string& l : report.lines())
            if (l == line) return true;
        return false;
    }

    // The editable description of the map. A change to it has no effect on the combat until
    // reload() loads it again.
    model_test::test_map map = unit_test::fixture_map();
    unit* attacker = nullptr;
    unit* defender = nullptr;
    attack_group group;    // the attacker first
    combat_report report;  // what the values narrate and mark
};

// One value with one modifier: the setting, the dice, the value, the special
// effects marked and a line the step narrates.
struct value_case {
    const char* name;
    bool defence;  // the defender's value, else the first attacker's
    // Handed straight to unit_attack_value and not taken from the group: the row with 2 still has
    // one unit listed. U1 is worth 7.0 alone and 8.5 as one of two.
    int count;
    bool overrun;
    void (*setup)(CombatValues& t, unit& attacker, unit& defender);
    // A positive number asks for a die of at most that much, a negative one for a die above it: 33
    // lets the barrier work, -33 makes it miss. The exact roll is left open.
    std::vector<int> rolls;
    float value;
    std::vector<int> specials;
    const char* line;
};
void PrintTo(const value_case& c, std::ostream* out) { *out << c.name; }

// For the rows that take the fixture as it stands.
void nothing(CombatValues&, unit&, unit&) {}

// clang-format off
const value_case values[] = {
    // --- attack
    {"a lone attacker", false, 1, false, nothing, {}, 7.0f, {}, "U1 starting attack value: 7.0"},
    {"one of two attackers", false, 2, false, nothing, {}, 8.5f, {}, "U1 starting attack value: 8.5"},
    {"an overrun", false, 1, true, nothing, {}, 7.7f, {}, "U1 starting attack value: 7.7"},
    {"an attacker at 60 % morale", false, 1, false, [](CombatValues&, unit& a, unit&) { a.set_morale(60); }, {},
     4.2f, {}, "U1 starting attack value: 4.2"},
    {"across a river", false, 1, false, [](CombatValues& t, unit&, unit&) { t.river_between(); }, {}, 3.5f,
     {SPECIAL_RIVER}, "River defense:U1 50% attack. str is: 3.5"},
    {"across a river with a prepared paratroop", false, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.river_between();
         // The river alone would leave 3.5. With the paratroop the value stays 7.0, yet both
         // effects are marked.
         t.paratroop_joins();
     },
     {100}, 7.0f, {SPECIAL_PARATROOPS, SPECIAL_RIVER}, "Para disables river defense."},
    {"across a river in Russia's first war turn", false, 1, false,
     [](CombatValues& t, unit&, unit&) { t.river_in_russias_first_war_turn(); }, {}, 7.0f, {}, "River def. ignored-1st Russia war week."},
    {"the first war turn with Britain played by the computer", false, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.river_in_russias_first_war_turn();
         // This setting is the one difference from the row above, and with it the river halves the
         // attack again, 7.0 to 3.5.
         options.set_allied_computer(true);
     },
     {}, 3.5f, {SPECIAL_RIVER}, "River defense:U1 50% attack. str is: 3.5"},
    {"an AFV meets more anti-tank guns than it has tank developments", false, 1, false,
     [](CombatValues&, unit& a, unit&) {
         a.set_type(AFV);
         // One British anti-tank development against no German tank development is a lead of one,
         // enough for the barrier to roll its die.
         CombatValues::researched(anti_tank_guns, BRITAIN, 1);
     },
     {33}, 3.5f, {SPECIAL_AT_BARRIER}, "AT bar: lose 50% str. U1 str now 3.5"},
    {"the anti-tank barrier's die misses", false, 1, false,
     [](CombatValues&, unit& a, unit&) {
         a.set_type(AFV);
         CombatValues::researched(anti_tank_guns, BRITAIN, 1);
     },
     {-33}, 7.0f, {}, "AT bar: ATG higher than HT by:1"},
    {"no barrier while the tanks keep up", false, 1, false,
     [](CombatValues&, unit& a, unit&) {
         a.set_type(AFV);
         CombatValues::researched(anti_tank_guns, BRITAIN, 1);
         CombatValues::researched(tank_development, GERMANY, 1);
         // Germany's tank development matches the anti-tank guns, so there is no barrier.
         // Britain's own takes away the German tank lead, which would otherwise bring in the
         // panzer battle's die.
         CombatValues::researched(tank_development, BRITAIN, 1);
     },
     {1}, 7.0f, {}, "U1 starting attack value: 7.0"},  // not even a die of 1
    {"a panzer battle two developments ahead", false, 1, false,
     [](CombatValues&, unit&, unit&) { CombatValues::researched(tank_development, GERMANY, 2); }, {35}, 9.8f,
     {SPECIAL_PANZER_BATTLE}, "PzB:U1 Mod: 0.4 str now 9.8"},
    {"the panzer battle's die misses", false, 1, false,
     [](CombatValues&, unit&, unit&) { CombatValues::researched(tank_development, GERMANY, 2); }, {-35}, 7.0f, {},
     "U1 starting attack value: 7.0"},
    // --- defence
    {"clear terrain", true, 1, false, nothing, {}, 10.0f, {}, "DEF:U2 Clear terrain defense mod:0"},
    {"a forest", true, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.map.at(11, 10).terrain = forest;
         t.reload();
     },
     {}, 11.0f, {}, "DEF:U2 str+terrain bonus:11.0"},
    {"a fort takes the fortified hexes' defence", true, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.map.at(11, 10).terrain = forest;
         // The fort's 5 replaces the forest's 1 and is not added to it: 10 + 5 = 15, not 16.
         t.map.at(11, 10).fort = 1;
         t.reload();
     },
     {}, 15.0f, {SPECIAL_FORT}, "DEF:U2 Forest terrain defense mod:5"},
    {"the computer's defender in a fort", true, 1, false,
     [](CombatValues& t, unit&, unit& d) { t.computer_in_fort(d, 50); }, {}, 11.9f, {SPECIAL_FORT}, "DEF:U2 AI def. in Fort add 70%. str now:11.9"},
    {"the fort bonus counts whole points only", true, 1, false,
     [](CombatValues& t, unit&, unit& d) { t.computer_in_fort(d, 55); }, {}, 12.4f, {SPECIAL_FORT}, "DEF:U2 AI def. in Fort add 70%. str now:12.4"},
    {"the computer's defender outside a fort", true, 1, false,
     [](CombatValues&, unit&, unit& d) {
         d.set_strength_tenths(50);
         options.set_allied_computer(true);
     },
     {}, 5.0f, {}, "DEF:U2 final def val:5.0 (Mod by 100% morale)"},
    {"a defender at 50 % morale", true, 1, false, [](CombatValues&, unit&, unit& d) { d.set_morale(50); }, {}, 5.0f,
     {}, "DEF:U2 final def val:5.0 (Mod by  50% morale)"},
    {"an air defender", true, 1, false,
     [](CombatValues&, unit&, unit& d) {
         d.set_type(PLANE);
         // Morale does not cut an air unit's value: half of 0.1 would be 0.05, but 0.1 is
         // expected.
         d.set_morale(50);
     },
     {}, 0.1f, {}, "DEF:U2 final def val:0.1 (Mod by  50% morale)"},
    {"a paratroop negates the terrain", true, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.map.at(11, 10).terrain = forest;
         t.reload();
         // A die of at most 25 takes away the forest's 1, so the defence is 10.0 instead of 11.0.
         t.paratroop_joins();
     },
     {25}, 10.0f, {SPECIAL_PARATROOPS}, "DEF:Para negates terrain/fort. Terrain def:0"},
    {"the paratroop's die misses", true, 1, false,
     [](CombatValues& t, unit&, unit&) {
         t.map.at(11, 10).terrain = forest;
         t.reload();
         t.paratroop_joins();
     },
     {-25}, 11.0f, {}, "DEF:U2 str+terrain bonus:11.0"},
    {"the defender's panzer battle", true, 1, false,
     [](CombatValues&, unit&, unit&) { CombatValues::researched(tank_development, BRITAIN, 1); }, {35}, 12.0f,
     {SPECIAL_PANZER_BATTLE}, "PZB:defender using Panzer Battle."},
};
// clang-format on

class Value : public CombatValues, public ::testing::WithParamInterface<value_case> {};

TEST_P(Value, OneModifier) {
    const value_case& c = GetParam();
    c.setup(*this, *attacker, *defender);
    // The dice are fixed after the setup and right before the value is computed, so that the row's
    // first die is the first one the computation rolls. Just one of the two values is computed, so
    // a row lists the dice of that half alone.
    d100s(c.rolls);
    const float v = c.defence
                        ? current_combat.defence_value(group, *defender, report)
                        : current_combat.unit_attack_value(group, *attacker, *defender, c.count, c.overrun, report);
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(specials(), c.specials);
    EXPECT_TRUE(narrated(c.line)) << ::testing::PrintToString(report.lines());
}

INSTANTIATE_TEST_SUITE_P(Cases, Value, ::testing::ValuesIn(values), warfare_test::case_name());

// The checks that cut the defence, in their order, and the column they give.
struct odds_case {
    const char* name;
    // Checked against the size of the group, so a row with 2 must bring in the paratroop in its
    // setup.
    int count;
    bool overrun;
    void (*setup)(CombatValues& t, unit& attacker, unit& defender);
    // After MRLS come infiltration, if it is set up, the paratroop's die for the terrain and its
    // die for the disruption. The terrain die is rolled on clear ground too, and an overrun leaves
    // out the last one.
    std::vector<int> rolls;  // MRLS first
    float attack, defence;
    int column;
};
void PrintTo(const odds_case& c, std::ostream* out) { *out << c.name; }

// Gives Germany a skill that cuts the defence by a fifth on a die of at most 15. The development's
// effect id and the slot's kind must name the same skill.
void infiltrators(CombatValues&, unit&, unit&) {
    tech* t = new tech;
    t->set_id(infiltration_development);
    t->set_category(9);
    t->set_owner(1);
    t->set_researched(true);
    t->set_effect_id(SKILL_DEFENDER_LOSS);
    techs.push(t);
    skill_slot& s = skills.slot(0);
    s.kind = SKILL_DEFENDER_LOSS;
    s.chance = 15;
    s.owner = GERMANY;
}

// The fixture's Axis MRLS value is 2.
// clang-format off
const odds_case odds[] = {
    {"no check succeeds", 1, false, nothing, {-2}, 7.0f, 10.0f, 1},
    {"MRLS halves the defence", 1, false, nothing, {2}, 7.0f, 5.0f, 2},
    {"infiltration takes a fifth", 1, false, infiltrators, {-2, 15}, 7.0f, 8.0f, 1},
    {"infiltration's die misses", 1, false, infiltrators, {-2, -15}, 7.0f, 10.0f, 1},
    {"a paratroop disrupts the defender", 2, false, [](CombatValues& t, unit&, unit&) { t.paratroop_joins(); },
     {-2, -25, 20}, 17.0f, 5.0f, 4},
    {"no disruption in an overrun", 2, true, [](CombatValues& t, unit&, unit&) { t.paratroop_joins(); }, {-2, -25},
     15.4f, 10.0f, 2},
    {"every cut at once", 2, false,
     [](CombatValues& t, unit& a, unit& d) {
         // The cuts multiply: 10.0 is halved by MRLS to 5.0, loses a fifth to become 4.0 and is
         // halved by the disruption to 2.0. The ratio is then 17.0 / 2.0 = 8.5, in column 6.
         infiltrators(t, a, d);
         t.paratroop_joins();
     },
     {2, 15, -25, 20}, 17.0f, 2.0f, 6},
};
// clang-format on

class Odds : public CombatValues, public ::testing::WithParamInterface<odds_case> {};

// The paratroop's disruption counts its limit: its d100 (after the one for
// the terrain) of at most 20 halves the defence.
TEST_F(CombatValues, TheParatroopsDiceCountTheirLimits) {
    map.at(11, 10).terrain = forest;
    reload();
    paratroop_joins();
    struct para_case {
        // A terrain roll of 26 is one above the paratroop's 25, so the forest keeps its point and
        // the defence before the disruption is 11.0.
        int terrain_roll, disruption_roll;
        float defence;
    };
    for (const para_case& c : {para_case{26, 20, 5.5f}, para_case{26, 21, 11.0f}}) {
        SCOPED_TRACE(gamefile::format("rolls %i and %i", c.terrain_roll, c.disruption_roll));
        // The MRLS roll misses (above the fixture's 2), then the paratroop's two.
        ASSERT_TRUE(test_files::seed_where(
            [&c] {
                // The order of the rolls is the order in which compute_odds uses them, so these
                // conditions must not be rearranged.
                return general_data::roll_d100() > 2 && general_data::roll_d100() == c.terrain_roll &&
                       general_data::roll_d100() == c.disruption_roll;
            },
            "the rolls"));
        ASSERT_EQ(group.size(), 2);
        EXPECT_FLOAT_EQ(current_combat.compute_odds(group, *defender, false, report).defence, c.defence);
    }
}

// The anti-tank barrier's and the panzer battle's dice count their chances
// (33 and 35 in the fixture): a die of the chance works, one above it not.
TEST_F(CombatValues, TheArmourDiceCountTheirLimits) {
    struct armour_case {
        const char* name;
        bool afv;  // else two tank developments ahead
        int roll;
        float attack;
    };
    // clang-format off
    for (const armour_case& c : {armour_case{"barrier at its chance", true, 33, 3.5f},
                                 armour_case{"barrier one above", true, 34, 7.0f},
                                 armour_case{"panzer battle at its chance", false, 35, 9.8f},
                                 armour_case{"panzer battle one above", false, 36, 7.0f}}) {
        SCOPED_TRACE(c.name);
        // Without this the developments of earlier rounds would add up: the second round would
        // start with a British anti-tank development already there.
        clear_techs();
        attacker->set_type(c.afv ? AFV : CORPS);
        if (c.afv)
            researched(anti_tank_guns, BRITAIN, 1);
        else
            researched(tank_development, GERMANY, 2);
        // The limit is tested on an exact roll here, where the tables ask only for a die on one
        // side of it.
        ASSERT_TRUE(test_files::seed_for(general_data::roll_d100, c.roll));
        EXPECT_FLOAT_EQ(current_combat.unit_attack_value(group, *attacker, *defender, 1, false, report), c.attack);
    }
    // clang-format on
}

TEST_P(Odds, TheCutsAndTheColumn) {
    const odds_case& c = GetParam();
    c.setup(*this, *attacker, *defender);
    d100s(c.rolls);
    // Stops the case before the odds are computed if the setup and the row disagree on the number
    // of attackers.
    ASSERT_EQ(group.size(), c.count);
    const combat_odds odds = current_combat.compute_odds(group, *defender, c.overrun, report);
    EXPECT_FLOAT_EQ(odds.attack, c.attack);
    EXPECT_FLOAT_EQ(odds.defence, c.defence);
    EXPECT_FLOAT_EQ(odds.ratio, c.attack / c.defence);
    EXPECT_EQ(odds.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Cases, Odds, ::testing::ValuesIn(odds), warfare_test::case_name());

// A whole combat told step by step: MRLS, an AFV across a river with a
// panzer battle, a defender in a forest.
TEST_F(CombatValues, AWholeCombatIsNarratedInItsOrder) {
    // No reload of its own is needed, since river_between() loads the map with the forest already
    // in it.
    map.at(11, 10).terrain = forest;
    river_between();
    attacker->set_type(AFV);
    // A lead of one gives a modifier of 0.2, where a lead of two gives 0.4. Britain has no
    // anti-tank development, so the AFV meets no barrier and no die is rolled for one.
    researched(tank_development, GERMANY, 1);
    d100s({2, 24});
    // The narration prints the dice themselves, so they are read ahead, after they are fixed and
    // before the combat uses them. The third roll shows at the end that the combat took exactly
    // two.
    const std::vector<int> rolls = next_rolls(3);
    const combat_odds odds = current_combat.compute_odds(group, *defender, false, report);
    EXPECT_EQ(odds.column, 1);
    // MRLS rolls first but cuts last. The attack goes 7.0, 3.5 across the river, then 4.2 with the
    // panzer battle. The defence goes 10.0, 11.0 with the forest, then 5.5. The ratio of about
    // 0.76 falls in column 1.
    EXPECT_EQ(report.lines(), (std::vector<std::string>{
                                  "MRLS: def -50% die:" + std::to_string(rolls[0]) + " val:2",
                                  "U1 starting attack value: 7.0",
                                  "River defense:U1 50% attack. str is: 3.5",
                                  "PzB: AFV vs CORPS",
                                  "PzB: N1 level adv:1",
                                  "PzB: Die:" + std::to_string(rolls[1]) + " Val:24",
                                  "PzB: modifier is: 0.2",
                                  "PzB:U1 Mod: 0.2 str now 4.2",
                                  "DEF:U2 Forest terrain defense mod:1",
                                  "DEF:U2 Starting str is:10.0",
                                  "DEF:U2 str+terrain bonus:11.0",
                                  "DEF:U2 final def val:11.0 (Mod by 100% morale)",
                                  "Assault val:4.2   U2 def val: 11.0",
                                  "MRLS:U2 defense -50% Now: 5.5",
                              }));
    EXPECT_EQ(specials(), (std::vector<int>{SPECIAL_MRLS, SPECIAL_PANZER_BATTLE, SPECIAL_RIVER}));
    EXPECT_EQ(report.river_count(), 1);
    EXPECT_FLOAT_EQ(odds.ratio, 4.2f / 5.5f);
    // Two dice were rolled, no more: the next roll is the third.
    EXPECT_EQ(general_data::roll_d100(), rolls[2]);
}

TEST_F(CombatValues, TheGroupsArmourTypeFollowsItsStrongestMember) {
    EXPECT_EQ(combat::group_armour_type(group), CORPS);
    // A limited army group counts as ARMY_GROUP and outranks the corps, although the corps is
    // listed first.
    group.add(add_unit(4, LIMITED_AG, GERMANY, ON_MAP, 9, 10));
    EXPECT_EQ(combat::group_armour_type(group), ARMY_GROUP);
    // The group refers to the unit itself, so a type changed after the unit was added still
    // counts.
    attacker->set_type(AFV);
    EXPECT_EQ(combat::group_armour_type(group), AFV);
}

}  // namespace
