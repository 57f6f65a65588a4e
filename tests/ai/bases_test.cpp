// The computer's base priorities on the small map: the threat and defence
// that reach a base, each fixed bump, the doubling at a critical base, the
// markers of no threat and of a landing threat only; the defenders' swap and
// the restore after the placement's marks.
#include "ai/ai_bases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "ai/ai_measures.h"
#include "economy/politics.h"
#include "tests/ai/ai_fixture.h"
#include "tests/found.h"

namespace {

using ai_test::AiWorld;

class BasePriorities : public AiWorld {
protected:
    void TearDown() override {
        politics.set_norway_state(0);
        AiWorld::TearDown();
    }
};

struct priority_case {
    const char* name;
    hex_pos base;
    int side;
    std::function<void(AiWorld&)> world;
    int priority;
};

// Hexes the cases hold for a nation.
void hold(int nation, std::initializer_list<hex_pos> hexes) {
    for (hex_pos p : hexes) hex_grid.set_controller(p.x, p.y, nation);
}
void own(int nation, std::initializer_list<hex_pos> hexes) {
    for (hex_pos p : hexes) {
        hex_grid.set_owner(p.x, p.y, nation);
        hex_grid.set_controller(p.x, p.y, nation);
    }
}
void alliance(int nation, int code) {
    if (nations.find_by_id(nation))
        nations.set_alliance(nation, code);
    else
        model_test::add_nation(nation, code);
}
// A unit of the strength at the hex.
void unit_of(int id, int nation, hex_pos p, double strength) {
    unit& u = AiWorld::add_unit(id, ARMY, nation, ON_MAP, p.x, p.y);
    u.set_strength_tenths(static_cast<int>(strength * 10 + 0.5));
}

// clang-format off
const priority_case priority_cases[] = {
    {"no enemy and no bump: no threat", {20, 20}, AXIS, [](AiWorld&) {}, AI_NO_THREAT},
    // 0.5 + 4.5 against 0.5 + 2.5.
    {"threat 5 against defence 3", {20, 20}, AXIS,
     [](AiWorld&) {
         unit_of(1, BRITAIN, {22, 20}, 4.0);
         unit_of(2, GERMANY, {19, 20}, 2.0);
     },
     2},
    {"a critical base of a nation at war doubles its threat", {20, 20}, AXIS,
     [](AiWorld&) {
         unit_of(1, BRITAIN, {22, 20}, 4.0);
         unit_of(2, GERMANY, {19, 20}, 2.0);
         bases.find_at_hex(20, 20)->set_critical(true);
     },
     7},
    // Germany holds the base of a conquered Poland.
    {"a critical base of a nation not at war keeps its threat", {20, 20}, AXIS,
     [](AiWorld&) {
         alliance(POLAND, CONQUERED);
         own(POLAND, {{20, 20}});
         hold(GERMANY, {{20, 20}});
         unit_of(1, BRITAIN, {22, 20}, 4.0);
         unit_of(2, GERMANY, {19, 20}, 2.0);
         bases.find_at_hex(20, 20)->set_critical(true);
     },
     2},
    {"defence alone gives no threat", {20, 20}, AXIS, [](AiWorld&) { unit_of(2, GERMANY, {19, 20}, 2.0); },
     AI_NO_THREAT},
    // Threat 11 against defence 50 comes out at the landing marker.
    {"a computed priority never reads as a marker", {20, 20}, AXIS,
     [](AiWorld&) {
         unit_of(1, BRITAIN, {22, 20}, 10.0);
         unit_of(2, GERMANY, {19, 20}, 49.0);
     },
     AI_AMPHIB_THREAT - 1},
    {"Middle East: Turkey not neutral", {49, 31}, AXIS, [](AiWorld&) { alliance(TURKEY, AXIS_FRIENDLY); }, 1},
    {"Middle East: Turkey and Persia not neutral", {45, 29}, AXIS,
     [](AiWorld&) {
         alliance(TURKEY, AXIS_FRIENDLY);
         alliance(PERSIA, ALLIED);
     },
     2},
    {"Middle East: both neutral", {44, 26}, AXIS,
     [](AiWorld&) {
         alliance(TURKEY, NEUTRAL);
         alliance(PERSIA, NEUTRAL);
     },
     AI_NO_THREAT},
    {"Mediterranean (14,38): Allied and Italy not conquered", {14, 38}, ALLIED,
     [](AiWorld&) {
         hold(BRITAIN, {{14, 38}});
         alliance(ITALY, AXIS);
     },
     1},
    {"Mediterranean (14,38): Italy conquered", {14, 38}, ALLIED,
     [](AiWorld&) {
         hold(BRITAIN, {{14, 38}});
         alliance(ITALY, CONQUERED);
     },
     AI_NO_THREAT},
    {"Mediterranean (12,26): Allied and Italy AXIS_FRIENDLY", {12, 26}, ALLIED,
     [](AiWorld&) {
         hold(BRITAIN, {{12, 26}});
         alliance(ITALY, AXIS_FRIENDLY);
     },
     1},
    {"Britain partly taken: (6,12) gets 12", {6, 12}, ALLIED,
     [](AiWorld&) {
         hold(BRITAIN, {{6, 12}, {5, 5}});
         hold(GERMANY, {{8, 15}});
     },
     12},
    {"Britain partly taken: (5,5) gets 5", {5, 5}, ALLIED,
     [](AiWorld&) {
         hold(BRITAIN, {{5, 5}});
         hold(GERMANY, {{8, 15}, {6, 12}});
     },
     5},
    {"Britain wholly held: no bump", {5, 5}, ALLIED, [](AiWorld&) { hold(BRITAIN, {{5, 5}, {8, 15}, {6, 12}}); },
     AI_NO_THREAT},
    {"Britain wholly taken: no bump", {6, 12}, ALLIED, [](AiWorld&) { hold(GERMANY, {{5, 5}, {8, 15}, {6, 12}}); },
     AI_NO_THREAT},
    {"Britain's source base", {8, 15}, ALLIED, [](AiWorld&) { own(BRITAIN, {{8, 15}, {6, 12}, {5, 5}}); }, 5},
    {"Britain's source base while Britain is partly taken: 12 and 5", {8, 15}, ALLIED,
     [](AiWorld&) {
         own(BRITAIN, {{8, 15}, {6, 12}});
         hold(GERMANY, {{5, 5}});
     },
     17},
    // The doubling comes after the bump: 2 x 5.
    {"a critical source base doubles its bump", {8, 15}, ALLIED,
     [](AiWorld&) {
         own(BRITAIN, {{8, 15}, {6, 12}, {5, 5}});
         bases.find_at_hex(8, 15)->set_critical(true);
     },
     10},
    {"a source base under a landing threat gets 2 more", {8, 15}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{8, 16, TERRAIN_SEA, NORTH_ATLANTIC}});
         own(BRITAIN, {{8, 15}, {6, 12}, {5, 5}});
     },
     7},
    // Year index 1, Poland conquered, Russia neutral, Norway not Axis: the
    // Norway window is open, so Konigsberg is Germany's source.
    {"Germany's source while the Axis invades Norway", {24, 10}, AXIS,
     [](AiWorld&) {
         alliance(POLAND, CONQUERED);
         alliance(RUSSIA, NEUTRAL);
         alliance(NORWAY, NEUTRAL);
         own(NORWAY, {{17, 4}});
         politics.set_norway_state(1);
     },
     20},
    {"only a landing threat", {20, 20}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, NORTH_ATLANTIC}});
         hold(BRITAIN, {{20, 20}});
     },
     AI_AMPHIB_THREAT},
    {"a Baltic coast needs Kiel in enemy hands", {20, 20}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, BALTIC_SEA}});
         hold(BRITAIN, {{20, 20}, {3, 37}});
         hold(BRITAIN, {hex_grid.port_hex(PORT_KIEL)});
     },
     AI_NO_THREAT},
    // Gibraltar held by the side and no enemy transport: the Mediterranean
    // coast is safe; the Atlantic one is not.
    {"a Mediterranean coast with Gibraltar held", {20, 20}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, W_MEDITERRANEAN}});
         hold(BRITAIN, {{20, 20}, {3, 37}});
     },
     AI_NO_THREAT},
    {"a Baltic coast with Kiel in enemy hands", {20, 20}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, BALTIC_SEA}});
         hold(BRITAIN, {{20, 20}, {3, 37}});
     },
     AI_AMPHIB_THREAT},
    // With Gibraltar held the Atlantic side is threatened while Britain stands.
    {"an Axis coast on the Atlantic side", {20, 20}, AXIS,
     [](AiWorld& w) { w.repaint({{20, 21, TERRAIN_SEA, NORTH_ATLANTIC}}); }, AI_AMPHIB_THREAT},
    {"an Axis coast on the Atlantic side, Britain conquered", {20, 20}, AXIS,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, NORTH_ATLANTIC}});
         alliance(BRITAIN, CONQUERED);
     },
     AI_NO_THREAT},
    // ... the Mediterranean side while the enemy has a transport there.
    {"an Axis Mediterranean coast, an Allied transport in the Mediterranean", {20, 20}, AXIS,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, W_MEDITERRANEAN}});
         AiWorld::add_unit(9, TRANSPORT, BRITAIN, ON_MAP, E_MEDITERRANEAN, TRANSPORTER);
     },
     AI_AMPHIB_THREAT},
    {"an Axis Mediterranean coast, an Allied transport in the Atlantic", {20, 20}, AXIS,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, W_MEDITERRANEAN}});
         AiWorld::add_unit(9, TRANSPORT, BRITAIN, ON_MAP, NORTH_ATLANTIC, TRANSPORTER);
     },
     AI_NO_THREAT},
    // A Black Sea coast needs Istanbul in enemy hands, whoever holds Gibraltar.
    {"a Black Sea coast with Istanbul held", {20, 20}, AXIS,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, BLACK_SEA}});
         hold(BRITAIN, {{3, 37}});
     },
     AI_NO_THREAT},
    {"a Black Sea coast with Istanbul in enemy hands", {20, 20}, AXIS,
     [](AiWorld& w) {
         w.repaint({{20, 21, TERRAIN_SEA, BLACK_SEA}});
         hold(BRITAIN, {{3, 37}, hex_grid.port_hex(PORT_ISTANBUL)});
     },
     AI_AMPHIB_THREAT},
    {"Tangier takes Gibraltar's landing threat", {4, 39}, ALLIED,
     [](AiWorld& w) {
         w.repaint({{2, 37, TERRAIN_SEA, SOUTH_ATLANTIC}});
         hold(BRITAIN, {{4, 39}});
     },
     AI_AMPHIB_THREAT},
    // With no enemy near, the bump is the threat: it does not become -49.
    {"Helsinki reset by the Allies in conquered Finland", {29, 3}, AXIS,
     [](AiWorld&) {
         alliance(FINLAND, CONQUERED);
         own(FINLAND, {{29, 3}, {40, 40}, {41, 40}});
         hold(GERMANY, {{29, 3}});
         unit_of(1, BRITAIN, {40, 40}, 1.0);
         unit_of(2, BRITAIN, {41, 40}, 1.0);
     },
     -10},
    {"Helsinki keeps its priority while Finland stands", {29, 3}, AXIS,
     [](AiWorld&) {
         alliance(FINLAND, NEUTRAL);
         own(FINLAND, {{29, 3}, {40, 40}, {41, 40}});
         hold(GERMANY, {{29, 3}});
         unit_of(1, BRITAIN, {40, 40}, 1.0);
         unit_of(2, BRITAIN, {41, 40}, 1.0);
     },
     AI_NO_THREAT},
    {"Helsinki keeps it with one Allied unit in conquered Finland", {29, 3}, AXIS,
     [](AiWorld&) {
         alliance(FINLAND, CONQUERED);
         own(FINLAND, {{29, 3}, {40, 40}});
         hold(GERMANY, {{29, 3}});
         unit_of(1, BRITAIN, {40, 40}, 1.0);
     },
     AI_NO_THREAT},
    {"another base keeps its priority in conquered Finland's reset", {20, 20}, AXIS,
     [](AiWorld&) {
         alliance(FINLAND, CONQUERED);
         own(FINLAND, {{40, 40}, {41, 40}});
         unit_of(1, BRITAIN, {40, 40}, 1.0);
         unit_of(2, BRITAIN, {41, 40}, 1.0);
     },
     AI_NO_THREAT},
};
// clang-format on

TEST_F(BasePriorities, EachCaseGetsItsPriority) {
    for (const priority_case& c : priority_cases) {
        units.clear();
        repaint({});
        bases_here.clear();
        base& b = one_base(c.base.x, c.base.y);
        politics.set_norway_state(0);
        alliance(RUSSIA, ALLIED);
        alliance(BRITAIN, ALLIED);
        c.world(*this);
        computer_bases.set_base_priority(b, c.side);
        EXPECT_EQ(b.priority(), c.priority) << c.name;
    }
}

// Only the bases the side controls get a priority.
TEST_F(BasePriorities, TheSideSetsTheBasesItControls) {
    one_base(20, 20, "Axis");
    base& allied_base = one_base(30, 20, "Allied");
    base& axis_base = *bases.find_at_hex(20, 20);
    hex_grid.set_controller(30, 20, BRITAIN);
    allied_base.set_priority(33);
    computer_bases.set_base_priorities(AXIS);
    EXPECT_EQ(axis_base.priority(), AI_NO_THREAT);
    EXPECT_EQ(allied_base.priority(), 33);
}

// The lines on base threats go to the computer's log only under the "AI
// Base Threat" setting, the override of the Russian critical base among
// them; the side is named "AXIS" or "ALLIED".
TEST_F(BasePriorities, ThreatLinesAreLoggedOnlyUnderTheDebugSetting) {
    alliance(RUSSIA, ALLIED_FRIENDLY);
    base& given = one_base(20, 20, "Given");
    base& fixed = one_base(30, 11, "Fixed");
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug on" : "debug off");
        ai_log.open_new(ai_log_name);
        options.set_debug_base_threat(debug ? 1 : 0);
        EXPECT_EQ(computer_bases.russian_base_override(&given, RUSSIA, 2), &fixed);
        computer_bases.set_base_priorities(ALLIED);
        const std::vector<std::string> expected =
            debug ? std::vector<std::string>{"Override Russian crit base  with Fixed.",
                                             "Setting base priority for ALLIED bases."}
                  : std::vector<std::string>{};
        EXPECT_EQ(log_lines(ai_log), expected);
    }
    options.set_debug_base_threat(0);
}

// The restore goes by the value alone: every base below the "no threat"
// marker gets 100 back, a marked one and one that ended that low without a
// mark alike; what a placed unit's strength took stays taken.
TEST_F(BasePriorities, RestoreRaisesEveryBaseBelowNoThreatBy100) {
    struct restore_case {
        const char* name;
        int priority, placed_strength;
        bool marked;
        int restored;
    };
    const restore_case cases[] = {
        {"marked", 3, 0, true, 3},
        {"lowered by a placed unit and marked", 3, 8, true, -5},
        {"lowered far by a placed unit and marked", 3, 60, true, -57},
        {"below -49 without a mark", -75, 0, false, 25},
        {"lowered below -49 by a placed unit, no mark", 3, 60, false, 43},
        {"no threat, marked", AI_NO_THREAT, 0, true, AI_NO_THREAT},
        {"no threat, unmarked", AI_NO_THREAT, 0, false, AI_NO_THREAT},
        {"amphibious threat only, marked", AI_AMPHIB_THREAT, 0, true, AI_AMPHIB_THREAT},
        {"just above no threat", -48, 0, false, -48},
    };
    // One restore over all the bases at once.
    const int count = int(std::size(cases));
    for (int i = 0; i < count; ++i) one_base(10 + 2 * i, 20, "B" + std::to_string(i));
    for (int i = 0; i < count; ++i) {
        base& b = *bases.find_at_hex(10 + 2 * i, 20);
        b.set_priority(cases[i].priority - cases[i].placed_strength);
        if (cases[i].marked) computer_bases.lower_priority(b, ai_bases::placement_mark);
    }
    computer_bases.restore_priorities();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(bases.find_at_hex(10 + 2 * i, 20)->priority(), cases[i].restored) << cases[i].name;
}

// While Russia is not at war, or fewer than 4 Axis land units stand in
// Russia, the capital placement uses the fixed Russian bases: the first for
// 1, the sixth for any number past 5.
TEST_F(BasePriorities, TheRussianBaseOverride) {
    one_base(40, 30, "Given");
    one_base(27, 8, "First");
    one_base(39, 9, "Sixth");
    base* fixed_first = bases.find_at_hex(27, 8);
    base* fixed_sixth = bases.find_at_hex(39, 9);
    base* b = bases.find_at_hex(40, 30);
    struct override_case {
        const char* name;
        int russia, axis_in_russia, n;
        base* pick;
    };
    const override_case cases[] = {
        {"at war, none in Russia, the first", ALLIED, 0, 1, fixed_first},
        {"at war, none in Russia, past five", ALLIED, 0, 6, fixed_sixth},
        {"at war, none in Russia, zero", ALLIED, 0, 0, fixed_sixth},
        {"at war, three in Russia", ALLIED, 3, 1, fixed_first},
        {"at war, four in Russia", ALLIED, 4, 1, b},
        {"not at war, four in Russia", ALLIED_FRIENDLY, 4, 1, fixed_first},
    };
    for (const override_case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        alliance(RUSSIA, c.russia);
        for (int i = 0; i < c.axis_in_russia; ++i) {
            hex_grid.set_owner(30 + i, 20, RUSSIA);
            AiWorld::add_unit(i + 1, CORPS, GERMANY, ON_MAP, 30 + i, 20);
        }
        EXPECT_EQ(computer_bases.russian_base_override(b, RUSSIA, c.n), c.pick);
    }
}

// Germany's source in the year index 3: France fallen makes (15,12) the
// source, the Norway window no longer adds its bump.
TEST_F(BasePriorities, TheNorwayBumpEndsBeforeTheYearIndexThree) {
    base& b = one_base(15, 12, "West");
    own(GERMANY, {{15, 12}});
    nation_of(RUSSIA, ALLIED_FRIENDLY);
    nation_of(FRANCE, CONQUERED);
    politics.set_norway_state(1);
    while (game_data.year() < 3) game_data.advance_date();
    ASSERT_TRUE(computer_bases.is_amphib_source(15, 12));
    computer_bases.set_base_priority(b, AXIS);
    EXPECT_EQ(b.priority(), 5);
}

// The placement's picks among the Axis bases "A" (20,20) and "B" (30,20),
// in the base list's order: the front base has most enemy units near, the
// most threatened base the highest priority (a landing threat reads as 2);
// the first of equals wins, and a base at 0 or less is no pick.
struct base_pick_case {
    const char* name;
    int priority_a, priority_b;
    int enemies_a, enemies_b;
    const char* front;  // "" for none
    const char* most_threatened;
};

TEST_F(BasePriorities, TheFrontAndMostThreatenedPicksTakeTheFirstOfEquals) {
    const base_pick_case cases[] = {
        {"B higher", 3, 4, 1, 2, "B", "B"},
        {"A higher", 4, 3, 2, 1, "A", "A"},
        {"equals", 3, 3, 2, 2, "A", "A"},
        {"nothing near, no threat", 0, AI_NO_THREAT, 0, 0, "", ""},
        {"a landing threat reads as 2 against 1", 1, AI_AMPHIB_THREAT, 0, 1, "B", "B"},
        {"a landing threat reads as 2 against 3", 3, AI_AMPHIB_THREAT, 0, 1, "B", "A"},
    };
    // A base read is put at the end of the list.
    one_base(20, 20, "A");
    one_base(30, 20, "B");
    ASSERT_EQ(bases.begin()->name(), "A");
    for (const base_pick_case& c : cases) {
        SCOPED_TRACE(c.name);
        base& a = *bases.find_at_hex(20, 20);
        base& b = *bases.find_at_hex(30, 20);
        a.set_priority(c.priority_a);
        b.set_priority(c.priority_b);
        a.set_enemy_count(c.enemies_a);
        b.set_enemy_count(c.enemies_b);
        const auto name = [](const base* p) { return std::string(p ? p->name() : ""); };
        EXPECT_EQ(name(computer_bases.front_base(GERMANY)), c.front);
        EXPECT_EQ(name(computer_bases.most_threatened_base(GERMANY)), c.most_threatened);
    }
}

// The placement picks the most threatened base and marks it 100 lower until
// none is threatened: as many picks as the marks take, however high the
// threats, and exactly as many as the loop makes.
TEST_F(BasePriorities, TheThreatenedPicksAreTheMarksThePlacementMakes) {
    one_base(30, 20, "B");
    one_base(20, 20, "A");
    base& a = *bases.find_at_hex(20, 20);
    base& b = *bases.find_at_hex(30, 20);
    // clang-format off
    const struct { int priority_a, priority_b, picks; } cases[] = {
        {0, AI_NO_THREAT, 0}, {1, AI_AMPHIB_THREAT, 2}, {100, 101, 3}, {25000, 4999, 300},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.priority_a << " " << c.priority_b);
        a.set_priority(c.priority_a);
        b.set_priority(c.priority_b);
        EXPECT_EQ(computer_bases.threatened_picks(GERMANY), c.picks);
        int made = 0;
        while (base* pick = computer_bases.most_threatened_base(GERMANY)) {
            computer_bases.lower_priority(*pick, ai_bases::placement_mark);
            ++made;
        }
        EXPECT_EQ(made, c.picks);
    }
}

// A port under threat, even at 0, gets its unit first; one at no threat,
// below 0 or with a unit on it does not.
TEST_F(BasePriorities, AThreatenedPortIsAnEmptyPortAtPriorityZeroOrMore) {
    repaint({{4, 20, TERRAIN_SEA, 2}});
    base& port = one_base(5, 20, "Port");
    ASSERT_EQ(hex_grid.coast_type(5, 20), 2);
    struct port_case {
        int priority;
        bool occupied;
        bool picked;
    };
    // clang-format off
    for (const port_case& c : {port_case{1, false, true}, port_case{0, false, true}, port_case{-1, false, false},
                               port_case{AI_NO_THREAT, false, false}, port_case{AI_AMPHIB_THREAT, false, true},
                               port_case{1, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.priority << (c.occupied ? " occupied" : ""));
        units.clear();
        if (c.occupied) unit_at(1, CORPS, GERMANY, 5, 20);
        port.set_priority(c.priority);
        EXPECT_EQ(computer_bases.threatened_port_base(AXIS) == &port, c.picked);
    }
    // clang-format on
}

class OpenBases : public AiWorld {};

// The side to move covers its empty bases under a threat with the unit that
// reaches them; a base without threat is left.
TEST_F(OpenBases, TheSideToMoveCoversItsThreatenedEmptyBases) {
    for (const auto& [priority, covered] : {std::pair{3, true}, std::pair{AI_NO_THREAT, false}}) {
        SCOPED_TRACE(priority);
        units.clear();
        bases_here.clear();
        one_base(20, 20).set_priority(priority);
        unit& u = unit_at(1, ARMY, GERMANY, 18, 20);
        computer_bases.take_open_bases(AXIS);
        EXPECT_EQ((hex_pos{u.x(), u.y()}) == (hex_pos{20, 20}), covered);
    }
}

// Asked for the enemy side, the computer's unit walks onto the enemy's empty
// base, whatever its priority.
TEST_F(OpenBases, AnEmptyEnemyBaseIsTaken) {
    one_base(22, 20).set_priority(AI_NO_THREAT);
    hex_grid.set_controller(22, 20, BRITAIN);
    unit& u = unit_at(1, ARMY, GERMANY, 20, 20);
    computer_bases.take_open_bases(ALLIED);
    EXPECT_EQ((hex_pos{u.x(), u.y()}), (hex_pos{22, 20}));
}

// With nobody to walk there, a new unit is placed on the base in impulses 1
// and 2; from impulse 3 on nothing is placed.
TEST_F(OpenBases, ANewUnitCoversABaseNobodyReachesInImpulsesOneAndTwo) {
    for (const auto& [impulse, placed] : {std::pair{2, true}, std::pair{3, false}}) {
        SCOPED_TRACE(impulse);
        units.clear();
        bases_here.clear();
        game_data.set_impulse(impulse);
        one_base(20, 20).set_priority(3);
        unit& u = AiWorld::add_unit(1, CORPS, GERMANY, NEW, 0, 0);
        u.set_strength_tenths(10);  // a combat value of 1, within the pick's limit
        computer_bases.take_open_bases(AXIS);
        EXPECT_EQ(u.is_on_map() && u.x() == 20 && u.y() == 20, placed);
    }
}

class DefenderSwap : public AiWorld {};

// A threatened base held by an army: a corps next to it takes its place, and
// the army walks toward the enemy.
TEST_F(DefenderSwap, TheReplacementTakesTheBaseAndTheDefenderLeaves) {
    base& b = one_base(20, 20);
    b.set_priority(2);
    unit& defender = unit_at(1, ARMY, GERMANY, 20, 20);
    unit& replacement = unit_at(2, CORPS, GERMANY, 18, 20);
    control(BRITAIN, 26, 0, map_columns - 1, map_rows - 1);
    // With the defender on the base, a walk that must end on an empty hex
    // never reaches it: that pick finds no replacement.
    EXPECT_EQ(ai_find_unit_to_fill_hex(20, 20, false), nullptr);
    options.set_debug_base_threat(1);
    computer_bases.swap_defenders(AXIS);
    EXPECT_EQ((hex_pos{replacement.x(), replacement.y()}), (hex_pos{20, 20}));
    EXPECT_GT(defender.x(), 20);
    const std::vector<std::string> lines = log_lines(ai_log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Swapping U1 with U2 on Target."), lines.end());
}

struct no_swap_case {
    const char* name;
    int priority;
    int defender_type;
};

TEST_F(DefenderSwap, NoSwapAtAnUnthreatenedOrTooThreatenedBaseOrForACorps) {
    const no_swap_case cases[] = {
        {"no threat", AI_NO_THREAT, ARMY},
        {"threat above 2", 3, ARMY},
        {"a corps defends", 2, CORPS},
    };
    for (const no_swap_case& c : cases) {
        units.clear();
        bases_here.clear();
        base& b = one_base(20, 20);
        b.set_priority(c.priority);
        unit& defender = unit_at(1, c.defender_type, GERMANY, 20, 20);
        unit_at(2, CORPS, GERMANY, 18, 20);
        control(BRITAIN, 26, 0, map_columns - 1, map_rows - 1);
        computer_bases.swap_defenders(AXIS);
        EXPECT_EQ((hex_pos{defender.x(), defender.y()}), (hex_pos{20, 20})) << c.name;
    }
}

// The hex each power's landings start from (the fixture's game starts in
// the second year): Germany's from Konigsberg in the first two years, then
// from the west while Russia is neither at war nor preparing for it, else
// from Germany's north coast; Italy's only while Russia keeps quiet; none
// for the other powers.
struct source_case {
    const char* name;
    int power;
    int year;
    int russia;  // Russia's alliance
    bool russia_preparing;
    hex_pos hex;
};

TEST_F(BasePriorities, EachPowerLandsFromItsOwnSourceHex) {
    const source_case cases[] = {
        {"Germany, second year", GERMANY, 1, ALLIED_FRIENDLY, false, {24, 10}},
        {"Germany, second year, Russia at war", GERMANY, 1, ALLIED, false, {24, 10}},
        {"Germany, third year", GERMANY, 2, ALLIED_FRIENDLY, false, {15, 12}},
        {"Germany, third year, Russia at war", GERMANY, 2, ALLIED, false, {19, 14}},
        {"Germany, third year, Russia preparing", GERMANY, 2, ALLIED_FRIENDLY, true, {19, 14}},
        {"Germany, third year, Russia with the Axis", GERMANY, 2, AXIS, false, {19, 14}},
        {"Britain", BRITAIN, 1, ALLIED, false, {8, 15}},
        {"USA", USA, 3, ALLIED, false, {6, 12}},
        {"Italy", ITALY, 1, ALLIED_FRIENDLY, false, {17, 35}},
        {"Italy, Russia at war", ITALY, 1, ALLIED, false, {-1, -1}},
        {"Italy, Russia preparing", ITALY, 1, NEUTRAL, true, {-1, -1}},
        {"Russia", RUSSIA, 1, ALLIED, false, {-1, -1}},
        {"France", FRANCE, 1, ALLIED, false, {-1, -1}},
    };
    for (const source_case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game_data.read(file(test_files::sections(unit_test::fixture_gdata))));
        while (game_data.year() < c.year) game_data.advance_date();
        ASSERT_EQ(game_data.year(), c.year);
        nation_of(RUSSIA, c.russia);
        politics.set_russia_preparing(c.russia_preparing);
        int x = 0, y = 0;
        computer_bases.source_hex(c.power, x, y);
        EXPECT_EQ((hex_pos{x, y}), c.hex);
    }
    politics.set_russia_preparing(false);
}

// A hex is a landing source when it is its owner's source hex and holds a
// base not taken; for Germany the Norway window decides in the first three
// years and the fall of France after them.
TEST_F(BasePriorities, ALandingSourceIsTheOwnersSourceHexWithABaseNotTaken) {
    own(BRITAIN, {{8, 15}, {9, 15}});
    EXPECT_FALSE(computer_bases.is_amphib_source(8, 15));
    one_base(8, 15, "London");
    one_base(9, 15, "Beside");
    own(BRITAIN, {{8, 15}, {9, 15}});
    EXPECT_TRUE(computer_bases.is_amphib_source(8, 15));
    EXPECT_FALSE(computer_bases.is_amphib_source(9, 15));
    // Held by the enemy, the base is taken.
    hold(GERMANY, {{8, 15}});
    EXPECT_FALSE(computer_bases.is_amphib_source(8, 15));

    // Germany's from year 3: only once France has fallen.
    one_base(15, 12, "West");
    nation_of(RUSSIA, ALLIED_FRIENDLY);
    nation_of(FRANCE, ALLIED);
    while (game_data.year() < 3) game_data.advance_date();
    EXPECT_FALSE(computer_bases.is_amphib_source(15, 12));
    nation_of(FRANCE, CONQUERED);
    EXPECT_TRUE(computer_bases.is_amphib_source(15, 12));
    EXPECT_FALSE(computer_bases.is_amphib_source(24, 10));
}

// The border base Germany fills: a computer base in the border area with a
// free hex on or around it, an empty one before an occupied one.
TEST_F(BasePriorities, TheBorderBaseIsAComputerBaseOfTheAreaEmptyOnesFirst) {
    EXPECT_EQ(computer_bases.ggr_base(), nullptr);
    one_base(22, 12, "Occupied");
    AiWorld::add_unit(1, CORPS, GERMANY, ON_MAP, 22, 12);
    one_base(30, 30, "Outside");
    ASSERT_NE(computer_bases.ggr_base(), nullptr);
    EXPECT_EQ(found(computer_bases.ggr_base(), "ggr_base").name(), "Occupied");
    one_base(24, 14, "British");
    hold(BRITAIN, {{24, 14}});
    EXPECT_EQ(found(computer_bases.ggr_base(), "ggr_base").name(), "Occupied");
    one_base(26, 18, "Empty");
    EXPECT_EQ(found(computer_bases.ggr_base(), "ggr_base").name(), "Empty");
    // Played by a person, Germany has no border base.
    options.set_axis_computer(false);
    EXPECT_EQ(computer_bases.ggr_base(), nullptr);
}

}  // namespace
