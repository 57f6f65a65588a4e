// The effects of developments and scripted upkeep steps: records that change
// the efficiency, strength, cost, action points or current strength of a
// class of units, or a side's MRLS, AA-Radar, AWS or ROCKETS level. Records
// sharing an id are applied together. The "EFFECTS" section and the text of
// an effect for the development window.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/file_check.h"
#include "model/nations.h"
#include "model/record_fields.h"
#include "model/record_list.h"

// Modification types.
enum effect_type : int {
    EFFECT_NONE = 0,
    EFFECT_EFFICIENCY = 1,
    EFFECT_STRENGTH = 2,  // full strength
    EFFECT_COST = 3,
    EFFECT_APS = 4,           // action-point maximum
    EFFECT_CUR_STRENGTH = 5,  // current strength
    EFFECT_MRLS = 6,
    EFFECT_AA_RADAR = 7,
    EFFECT_AWS = 8,
    EFFECT_ROCKETS = 9,
};

// Type modes: which unit types an effect reaches.
enum effect_type_mode : int {
    ALL_BUT_TYPE = 0,
    ONLY_TYPE = 1,
    ANY_TYPE = 2,
};

// The unit type that stands for any type, and the nation for every nation of a side.
constexpr int effect_any_unit_type = 13;
constexpr int effect_all_nations = 30;
static_assert(effect_all_nations == NO_NATION, "every nation of a side is the field's none");

// Effect ids the unit upkeep applies: the Russian winter and the upgrades of
// Germany, Italy, Britain, Russia and the USA.
constexpr int russian_winter_effect = 17;
constexpr int first_upgrade_effect = 20;

// Which units an effect record changes. A unit type of 13 means any type and
// a named nation ignores the minors flag, so both are folded in when the
// selection is made.
struct effect_filter {
    effect_filter(int side, int nation, int domain, int type, int mode, bool minors);

    int side;    // 0 AXIS, 1 ALLIED
    int nation;  // 30: every nation on the side
    int domain;  // 0 land, 1 air, 2 naval
    int type;
    int mode;
    bool minors;

    // With nation 30 and the minors flag clear, the other powers of a side
    // (Russia, the USA and Italy) are left out; the minor countries stay.
    bool passes_nation(int unit_nation) const;
    bool passes_type(int unit_type) const;
    bool passes(int unit_domain, int unit_type, int unit_nation) const {
        return unit_domain == domain && passes_type(unit_type) && passes_nation(unit_nation);
    }
};

class effect {
public:
    int id = 0;
    unsigned char type = EFFECT_NONE;
    unsigned char side = 2;
    unsigned char nation = effect_all_nations;
    int points = 0;  // when 0 the percent applies
    unsigned char unit_class = 0;
    unsigned char unit_type = effect_any_unit_type;
    unsigned char type_mode = ANY_TYPE;
    bool minors = false;
    int percent = 0;
    effect* next = nullptr;

    effect_filter filter() const { return {side, nation, unit_class, unit_type, type_mode, minors}; }
    // The numbers of an "EFFECTS" line, in the order of the line: each
    // one's member, write width, read rule and range.
    // clang-format off
    static auto fields(effect& e) {
        return std::to_array<field_slot>({
            // Two columns, as a development's effect id.
            {e.id, 2, {"id", 0, 99}},
            // Bytes. A modification type past "ROCKETS" applies the record to the
            // units and changes no value of theirs.
            field_slot(e.type, 2, {"modification type", 0, 255}).as_code(),
            // 0 AXIS, 1 ALLIED; 2 is the start value, which raises no level.
            {e.side, 2, {"side", 0, 2}},
            // A nation, or 30 for every nation of the side.
            field_slot(e.nation, 2, {"nation", 0, effect_all_nations}).valid_if(is_nation_or_none, no_nation_words),
            // Three columns; every level and unit value the points raise is held
            // at its ceiling (model/limits.h).
            {e.points, 3, {"points", -99, 999}},
            // A unit class past the three domains selects no unit.
            field_slot(e.unit_class, 2, {"unit class", 0, 255}).as_code(),
            // A unit type of the type table, 13 for any; the three type modes.
            {e.unit_type, 2, {"unit type", 0, effect_any_unit_type}},
            {e.type_mode, 2, {"type mode", 0, ANY_TYPE}},
            {e.minors, 2, {"minors flag", 0, 1}},
            // A percent of the unit's value: -100 takes all of it, 100 doubles
            // it; the unit's additions hold the sum at its floor and ceiling.
            {e.percent, 2, {"percent", -100, 100}},
        });
    }
    // clang-format on
    // Fills the record from one "EFFECTS" line; a missing number keeps its value.
    void parse(const std::string& line);
    std::string line() const;
};

class e_list : public record_list<effect> {
public:
    static constexpr list_frame section{"EFFECTS", "ENDEFFECTS"};
    // The "EFFECTS" section. A file that cannot be opened is noted in the
    // message window (not shown); a missing keyword is reported.
    bool read(const std::string& file_name);
    void write(std::ostream& out) const;
    // The check before a load: every record's numbers within what the rules
    // count with. A missing or emptied section and lines short of values
    // are noted.
    static void check_file(const std::string& file_name, file_findings& findings);

    effect* find_by_id(int id) const {
        return find_first([id](const effect& e) { return e.id == id; });
    }

    // Applies every record with the id in list order: the level types raise
    // the side's level, the others change the units.
    void apply(int id) const;
    // The text of the first record with the id for the development window;
    // empty when no record has it.
    std::string describe(int id, bool first_half) const;
};

extern e_list effects;

void clear_effects();

// "Eff", "Str" ... for types 0..9; "NO-MOD." for another.
std::string effect_type_name(int type);
