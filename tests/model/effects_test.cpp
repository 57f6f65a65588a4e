/*
 * Checks effects: records, grouped by id, that change the units of a side or a nation or raise a
 * side's technology levels. A record enters the list either as text through effects.read or
 * directly through Effects::add; the tests then save it, describe its id or apply it, and look at
 * the units and levels. The effect_filter, which picks units by domain, type and nation, is also
 * tried alone. The effects, nations, units and game_data are shared by the tests: the fixture
 * empties the first three, while a test that raises a level in game_data takes it back itself.
 * Nations and units must stand before apply is called.
 */
#include "model/effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/general_data.h"
#include "model_fixture.h"
#include "model/game_options.h"
#include "record_sections.h"
#include "unit_records.h"

namespace {

using model_test::add_nation;
using model_test::add_unit;

// Records as the writer lays them out: id, type, side, nation, points, unit
// class, unit type, type mode, minors, percent.
const char* const axis_efficiency = " 5  1  0 30   0  0 13  2  1 10";
// Shares id 5 with the record above: one id may hold several records, and applying it carries out
// both, the change to the units and the raised level.
const char* const axis_mrls = " 5  6  0 30   1  0 13  2  0  0";
const char* const german_afv = "20  2  0  1   0  0  1  1  0 10";
const char* const allied_planes = "117  4  1 30  -1  1  8  0  0  0";

// Serves both as the text to read and as the text a save must give, so the padding of the records
// above counts.
std::string section(std::initializer_list<const char*> records) { return model_test::section_b("EFFECTS", records); }

class Effects : public model_test::ModelTest {
protected:
    void SetUp() override {
        clear_effects();
        clear_nations();
        units.clear();
    }
    void TearDown() override {
        clear_effects();
        clear_nations();
        units.clear();
        options.set_debug_unit_upgrade(0);
    }
    // Pushes a record in front of those already in the list, so of two with the same id the one
    // added last is found first. The reference is to the record in the list: a test may still set
    // its class, type, mode or minors flag after the push.
    static effect& add(int id, int type, int side, int nation, int points, int percent = 0) {
        effect* e = new effect;
        e->id = id;
        e->type = static_cast<unsigned char>(type);
        e->side = static_cast<unsigned char>(side);
        e->nation = static_cast<unsigned char>(nation);
        e->points = points;
        e->percent = percent;
        effects.push(e);
        return *e;
    }
};

// The list holds the lines in the file's order: a save of what was read is
// the file again.
TEST_F(Effects, ALoadAndASaveGiveTheFileBack) {
    ASSERT_TRUE(effects.read(file(section({axis_efficiency, axis_mrls, german_afv, allied_planes}))));
    std::string save1 = model_test::written(effects);
    EXPECT_EQ(save1, section({axis_efficiency, axis_mrls, german_afv, allied_planes}));

    // Emptied so that the second save rests on the saved text alone, not on records left from the
    // first load.
    clear_effects();
    ASSERT_TRUE(effects.read(file(save1)));
    EXPECT_EQ(model_test::written(effects), section({axis_efficiency, axis_mrls, german_afv, allied_planes}));
    EXPECT_EQ(messages().caption(), "Loading Effect Records.");
    EXPECT_EQ(shown(), 0);
}

TEST_F(Effects, FieldsAreReadInOrderAndByteFieldsKeepTheirLowByte) {
    // Plain LF ends and no closing line: the end of the file ends the list. The second record
    // overfills two byte fields, 257 for the type and 286 for the nation.
    ASSERT_TRUE(effects.read(file("EFFECTS\n" + std::string(allied_planes) + "\n 9 257 1 286 3 0 13 2 5 0\n\n")));
    // The empty line, the last of the file, is the last record.
    const effect* empty = effects.first();
    while (empty->next) empty = empty->next;
    // The empty line gives no values, so the fields show what a record starts with: no effect,
    // neither side, and filters that hold nothing back.
    EXPECT_EQ(empty->id, 0);
    EXPECT_EQ(empty->type, EFFECT_NONE);
    EXPECT_EQ(empty->side, 2);
    EXPECT_EQ(empty->nation, effect_all_nations);
    EXPECT_EQ(empty->unit_type, effect_any_unit_type);
    EXPECT_EQ(empty->type_mode, ANY_TYPE);

    const effect* wide = effects.find_by_id(9);
    ASSERT_NE(wide, nullptr);
    // 257 - 256 = 1 for the type, and 286 - 256 = 30 for the nation.
    EXPECT_EQ(wide->type, 1);
    EXPECT_EQ(wide->nation, 30);
    // The file holds 5 here: the flag is true for a value other than 1 too.
    EXPECT_TRUE(wide->minors);

    const effect* planes = effects.find_by_id(117);
    ASSERT_NE(planes, nullptr);
    EXPECT_EQ(planes->type, EFFECT_APS);
    EXPECT_EQ(planes->side, 1);
    EXPECT_EQ(planes->points, -1);
    EXPECT_EQ(planes->unit_class, 1);
    EXPECT_EQ(planes->unit_type, PLANE);
    EXPECT_EQ(planes->type_mode, ALL_BUT_TYPE);
    EXPECT_FALSE(planes->minors);
}

// ALL_BUT_TYPE stops the named type and ONLY_TYPE lets just that one through. A mode outside the
// three, such as 7, lets CORPS pass an AFV filter as ANY_TYPE does.
TEST_F(Effects, TypeModeSelectsUnitTypes) {
    struct Case {
        int type, mode, unit_type;
        bool passes;
    };
    // clang-format off
    const Case cases[] = {
        {AFV, ALL_BUT_TYPE, AFV, false},  {AFV, ALL_BUT_TYPE, CORPS, true}, {AFV, ONLY_TYPE, AFV, true},
        {AFV, ONLY_TYPE, CORPS, false},   {AFV, ANY_TYPE, CORPS, true},     {AFV, 7, CORPS, true},
        // Type 13 means any type whatever the mode says.
        {effect_any_unit_type, ONLY_TYPE, CORPS, true},
        {effect_any_unit_type, ALL_BUT_TYPE, NOUNIT, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        effect_filter f(0, effect_all_nations, 0, c.type, c.mode, true);
        EXPECT_EQ(f.passes_type(c.unit_type), c.passes) << c.type << " " << c.mode << " " << c.unit_type;
    }
}

TEST_F(Effects, NationThirtyReachesTheSideAndTheMinorsFlagAddsTheOtherPowers) {
    // The filter is given a side and passes_nation a bare nation code, so the alliances set here
    // decide who belongs to the side; friendly nations count with it.
    add_nation(RUSSIA, ALLIED);
    add_nation(GERMANY, AXIS);
    add_nation(BRITAIN, ALLIED);
    add_nation(USA, ALLIED_FRIENDLY);
    add_nation(ITALY, AXIS);
    add_nation(HUNGARY, AXIS_FRIENDLY);
    add_nation(POLAND, ALLIED);
    add_nation(SWEDEN, NEUTRAL);
    struct Case {
        int side;
        bool minors;
        int nation;
        bool passes;
    };
    const Case cases[] = {
        {0, false, GERMANY, true}, {0, false, HUNGARY, true}, {0, false, ITALY, false},  {0, true, ITALY, true},
        {0, true, BRITAIN, false}, {0, true, SWEDEN, false},  {1, false, BRITAIN, true}, {1, false, POLAND, true},
        {1, false, RUSSIA, false}, {1, false, USA, false},    {1, true, RUSSIA, true},   {1, true, USA, true},
    };
    for (const Case& c : cases) {
        // Poland and Hungary pass without the flag. What the flag adds is Russia, the USA and
        // Italy, and still only on their own side: Britain stays out of an Axis filter.
        effect_filter f(c.side, effect_all_nations, 0, effect_any_unit_type, ANY_TYPE, c.minors);
        EXPECT_EQ(f.passes_nation(c.nation), c.passes) << c.side << " " << c.minors << " " << c.nation;
    }

    // A named nation takes only its own units; the minors flag is dropped.
    effect_filter italy(0, ITALY, 0, effect_any_unit_type, ANY_TYPE, true);
    EXPECT_FALSE(italy.minors);
    EXPECT_TRUE(italy.passes_nation(ITALY));
    EXPECT_FALSE(italy.passes_nation(GERMANY));
    // And the domain must match.
    EXPECT_TRUE(italy.passes(0, CORPS, ITALY));
    // The nation is right, but the filter is for domain 0, the ground units, and a plane is of
    // domain 1.
    EXPECT_FALSE(italy.passes(1, PLANE, ITALY));
}

TEST_F(Effects, DescriptionsForTheDevelopmentWindow) {
    add_nation(GERMANY, AXIS).name = "Germany";
    add(5, EFFECT_MRLS, 0, 30, 1);  // later in the list: not described
    // Added after the MRLS record of the same id, so it stands before it and is the one described.
    add(5, EFFECT_EFFICIENCY, 0, 30, 0, 10).minors = true;
    effect& afv = add(20, EFFECT_STRENGTH, 0, GERMANY, 0, 10);
    afv.unit_type = AFV;
    afv.type_mode = ONLY_TYPE;
    afv.minors = true;  // a named nation: the flag does not apply
    effect& planes = add(117, EFFECT_APS, 1, 30, -1);
    planes.unit_class = 1;
    planes.unit_type = PLANE;
    planes.type_mode = ALL_BUT_TYPE;
    add(6, EFFECT_AWS, 1, 30, 2);
    add(7, EFFECT_NONE, 0, 30, 0);
    // A type and, in the next record, a unit class that have no name: the description puts a
    // filler word in their place and goes on.
    add(8, 12, 0, 30, 0, 5);
    add(9, EFFECT_COST, 0, 30, 0, 5).unit_class = 7;

    struct Case {
        int id;
        const char* first;
        const char* second;
    };
    // The first text gives the change, in points or in percent; the second tells which units it
    // reaches. The second joins a part on the unit type and a part on the nations, the latter with
    // its own leading space, which stays when no type is named. An unknown id gives two empty
    // texts.
    const Case cases[] = {
        {5, "Mod AXIS GROUND unit Eff by 10%.", " Includes minor countries."},
        {20, "Mod Germany GROUND unit Str by 10%.", "Affects AFV only. eXcludes minor countries."},
        {117, "Mod ALLIED AIR unit APs by -1 pts.", "eXcludes PLANE. eXcludes Russia, the USA and Italy."},
        {6, "Mod ALLIED AWS by 2 pts.", ""},  // a side's level picks no units
        {7, "No Effect.", ""},
        {8, "Mod AXIS NO-MOD. by 5%.", " eXcludes Russia, the USA and Italy."},
        {9, "Mod AXIS NO-GAN? Cost by 5%.", " eXcludes Russia, the USA and Italy."},
        {99, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(effects.describe(c.id, true), c.first) << c.id;
        EXPECT_EQ(effects.describe(c.id, false), c.second) << c.id;
    }
}

TEST_F(Effects, ApplyingAnIdChangesTheUnitsAndRaisesTheLevels) {
    add_nation(GERMANY, AXIS);
    add_nation(HUNGARY, AXIS_FRIENDLY);
    add_nation(BRITAIN, ALLIED);
    unit& panzer = add_unit("Pz1", AFV, GERMANY);
    unit& hungarian = add_unit("Hu1", CORPS, HUNGARY);
    unit& british = add_unit("Br1", CORPS, BRITAIN);
    unit& plane = add_unit("Lw1", PLANE, GERMANY);
    ASSERT_TRUE(effects.read(file(
        section({axis_efficiency, axis_mrls, " 5  0  0 30  50  0 13  2  1  0", " 5  8  2 30   3  0 13  2  0  0"}))));
    // Taken before the apply and compared as differences, because the fixture does not set the
    // levels in game_data back.
    int mrls = game_data.mrls_value(0), allied_mrls = game_data.mrls_value(1);
    int aws = game_data.aws_level(0), allied_aws = game_data.aws_level(1);

    effects.apply(99);  // no such id
    EXPECT_EQ(panzer.efficiency(), 80);
    EXPECT_EQ(game_data.mrls_value(0), mrls);

    effects.apply(5);
    // 10 percent of 80 is 8, so 88; the Hungarian gains the same as a friend of the Axis.
    EXPECT_EQ(panzer.efficiency(), 88);
    EXPECT_EQ(hungarian.efficiency(), 88);
    EXPECT_EQ(british.efficiency(), 80);
    EXPECT_EQ(plane.efficiency(), 80);  // ground units only
    EXPECT_EQ(game_data.mrls_value(0), mrls + 1);
    EXPECT_EQ(game_data.mrls_value(1), allied_mrls);
    // A record of type 0 is never applied; a level record of side 2 raises
    // neither side's level.
    EXPECT_EQ(game_data.aws_level(0), aws);
    EXPECT_EQ(game_data.aws_level(1), allied_aws);
    // Takes back the one level raised above, which would otherwise stay for the tests that follow.
    game_data.add_mrls(0, -1);
}

// Each level effect raises its own level of its own side, by its points;
// one of neither side raises nothing and touches no unit.
TEST_F(Effects, EachLevelEffectRaisesItsOwnLevelOfItsSide) {
    add_nation(GERMANY, AXIS);
    unit& panzer = add_unit("Pz1", AFV, GERMANY);
    const int efficiency = panzer.efficiency();
    struct level_case {
        int type, side, points;
    };
    const level_case cases[] = {{EFFECT_MRLS, 0, 2},     {EFFECT_AA_RADAR, 1, 3}, {EFFECT_AWS, 0, 1},
                                {EFFECT_ROCKETS, 1, 2},  {EFFECT_AA_RADAR, 2, 5}, {EFFECT_ROCKETS, 2, 5},
                                {EFFECT_AA_RADAR, 0, 1}, {EFFECT_ROCKETS, 0, 4}};
    for (const level_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " side " + std::to_string(c.side));
        // Without this the records of the earlier cases, also of id 40, would be applied again.
        clear_effects();
        add(40, c.type, c.side, 30, c.points);
        // Eight values, four for each side, in the order MRLS, AA radar, AWS, rockets; the slot
        // below counts in the same order.
        const auto levels = [] {
            std::vector<int> v;
            for (int side : {0, 1})
                for (int level : {game_data.mrls_value(side), game_data.aa_radar_level(side), game_data.aws_level(side),
                                  game_data.rockets_level(side)})
                    v.push_back(level);
            return v;
        };
        std::vector<int> expected = levels();
        if (c.side < 2) {
            const int slot = c.type == EFFECT_MRLS ? 0 : c.type == EFFECT_AA_RADAR ? 1 : c.type == EFFECT_AWS ? 2 : 3;
            // Rockets of side 1 are at 4 * 1 + 3 = 7, the last value. For side 2 no value is
            // changed, so the levels must come out as they were.
            expected[std::size_t(4 * c.side + slot)] += c.points;
        }
        effects.apply(40);
        EXPECT_EQ(levels(), expected);
        EXPECT_EQ(panzer.efficiency(), efficiency);
        // Back as they were for the cases after.
        if (c.side < 2) {
            if (c.type == EFFECT_MRLS) game_data.add_mrls(c.side, -c.points);
            if (c.type == EFFECT_AA_RADAR) game_data.add_aa_radar(c.side, -c.points);
            if (c.type == EFFECT_AWS) game_data.add_aws(c.side, -c.points);
            if (c.type == EFFECT_ROCKETS) game_data.add_rockets(c.side, -c.points);
        }
    }
}

TEST_F(Effects, PercentsCountFromTheValueNowAndPointsWinWhenAboveZero) {
    add_nation(GERMANY, AXIS);
    unit& panzer = add_unit("Pz1", AFV, GERMANY, 75);
    add(20, EFFECT_STRENGTH, 0, GERMANY, 0, 10);
    add(21, EFFECT_COST, 0, GERMANY, 2, 50);
    add(22, EFFECT_APS, 0, GERMANY, -1, 50);  // points not above 0: the percent applies
    effects.apply(20);
    EXPECT_EQ(panzer.full_strength_tenths(), 82);  // 7 tenths of 75, truncated
    // The effect raises the full strength alone; the unit's present strength does not grow with
    // it.
    EXPECT_EQ(panzer.strength_tenths(), 75);
    effects.apply(20);
    // 10 percent of 82 is 8 after truncation, giving 90. Counted from the first 75 it would have
    // been 89.
    EXPECT_EQ(panzer.full_strength_tenths(), 90);
    effects.apply(21);
    // The 2 points are added to a cost of 10; the 50 percent in the same record is passed over, or
    // the cost would be 15.
    EXPECT_EQ(panzer.cost(), 12);
    effects.apply(22);
    // Half of 4 is added. The -1 is not subtracted, and the points left to the unit rise together
    // with their maximum.
    EXPECT_EQ(panzer.ap_max(), 6);
    EXPECT_EQ(panzer.aps(), 6);
}

}  // namespace
