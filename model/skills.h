// The combat skills: ten skill slots, each saying which nation has a skill,
// its chance and the dates of its development, the "SKILLS" section, and the
// names of the combat special codes.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/file_check.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/record_fields.h"

// Skill kinds.
enum skill_kind : int {
    NO_SKILL = 0,
    SKILL_IGNORE_LOSS = 1,      // a strength-point loss is ignored
    SKILL_IGNORE_RETREAT = 2,   // a retreat is ignored
    SKILL_OVERRUN_AP_LOSS = 3,  // random loss of overrun action points
    SKILL_DEFENDER_LOSS = 4,    // the defender loses 20 percent strength
};

// The developments that stand for the skills; each holds its kind as effect id.
constexpr int kampfgruppe_development = 50;
constexpr int mobile_defence_development = 51;
constexpr int exploitation_development = 52;
constexpr int infiltration_development = 750;

struct skill_slot {
    int kind = NO_SKILL;
    int chance = 0;           // percent
    unsigned char owner = 0;  // nation id of the nation that has the skill
    unsigned char start_date = 0;
    unsigned char start_year = 0;
    unsigned char end_date = 0;
    unsigned char end_year = 0;

    // The numbers of a "SKILLS" line, in the order of the line: each one's
    // member, write width, read rule and range.
    // clang-format off
    static auto fields(skill_slot& s) {
        return std::to_array<field_slot>({
            // Two columns; a kind past the four skills is "unknown skill
            // effect.", which no combat rule asks for.
            field_slot(s.kind, 2, {"kind", NO_SKILL, 99}).as_code(),
            // In per cent: a d100 at most the chance.
            {s.chance, 3, {"chance", 0, 100}},
            // Bytes. The owner is a nation or 30; the dated developments compare
            // it with the research sides 0..2, the ids of their leading powers.
            field_slot(s.owner, 2, {"owner", 0, NO_NATION}).valid_if(is_nation_or_none, no_nation_words),
            // Dates and years of the game's calendar.
            {s.start_date, 2, {"start date", 0, general_data::dates - 1}},
            {s.start_year, 2, {"start year", 0, general_data::years - 1}},
            {s.end_date, 2, {"end date", 0, general_data::dates - 1}},
            {s.end_year, 2, {"end year", 0, general_data::years - 1}},
        });
    }
    // clang-format on
};

class skill_slots {
public:
    static constexpr int slot_count = 10;
    // The owner answered for kind 0 and for a kind that no slot holds.
    static constexpr int no_owner = NO_NATION;
    static constexpr list_frame section{"SKILLS", "ENDSKILLS"};

    // The "SKILLS" section; lines fill slots 0, 1, 2 ... in order.
    bool read(const std::string& file_name);
    // The check before a load: every used slot's numbers within what the
    // rules count with (what a line does not hold keeps what the slot has
    // now). A missing or emptied section, lines short of values and lines
    // past the ten slots are noted.
    void check_file(const std::string& file_name, file_findings& findings) const;
    // Writes the used slots in slot order.
    void write(std::ostream& out) const;
    // Kind and chance of every slot := 0.
    void clear();

    // The first slot holding the kind; -1 when none does (also for kind 0).
    int slot_of(int kind) const;
    // Kind 0 and a kind that no slot holds answer chance 0, owner 30 and
    // dates 0.
    int chance(int kind) const;
    int owner(int kind) const;
    int start_date(int kind) const;
    int start_year(int kind) const;
    int end_date(int kind) const;
    int end_year(int kind) const;

    // The text of a skill development in the development window.
    std::string describe(int kind, bool first_half) const;

    const skill_slot& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }
    skill_slot& slot(int i) { return slots_[static_cast<std::size_t>(i)]; }

private:
    std::array<skill_slot, slot_count> slots_{};
    const skill_slot* find(int kind) const;
};

extern skill_slots skills;

void clear_skills();

// Names of the combat special codes 0..10 ("??" outside).
std::string combat_skill_name(int code);
