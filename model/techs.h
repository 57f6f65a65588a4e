// The developments of research: one record per technology with its research
// area, research owner, prerequisites, researched flag and effect id, the
// "TECHS" section, and the queries research, production and combat make.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/file_check.h"
#include "model/record_fields.h"
#include "model/record_list.h"

// The research areas the armour rules compare and the production's upgrade
// limit counts.
constexpr int anti_tank_guns = 7;
constexpr int tank_development = 8;

class tech {
public:
    static constexpr int name_length = 15;
    // The start values of a record no line filled: no research area, no
    // owner; and the id past every development's (the browser's "no
    // development").
    static constexpr int no_area = 10;
    static constexpr int no_owner = 30;
    static constexpr int no_id = 999;
    // A research side (0 Russia, 1 Axis, 2 Allies) or none.
    static constexpr bool is_research_side_or_none(int v) { return (v >= 0 && v <= 2) || v == no_owner; }

    // The name keeps the blanks it was read with (a name read from a file is
    // its first 15 characters, padding included).
    const std::string& name() const { return name_; }
    void set_name(const std::string& text) { name_ = text.substr(0, name_length); }
    int id() const { return id_; }
    void set_id(int v) { id_ = v; }
    // Research area 1..8, 9 for the dated combat-skill developments.
    int category() const { return category_; }
    void set_category(int v) { category_ = static_cast<unsigned char>(v); }
    // Research owner: 0 Russia, 1 Axis, 2 Allies.
    int owner() const { return owner_; }
    void set_owner(int v) { owner_ = static_cast<unsigned char>(v); }
    int prereq1() const { return prereq1_; }
    int prereq2() const { return prereq2_; }
    void set_prereqs(int first, int second) { prereq1_ = first, prereq2_ = second; }
    bool is_researched() const { return researched_; }
    void set_researched(bool flag) { researched_ = flag; }
    // The effect records applied when it is researched; for area 9 the skill kind.
    int effect_id() const { return effect_id_; }
    void set_effect_id(int v) { effect_id_ = v; }
    bool has_effect() const { return effect_id_ != 0; }

    // The numbers of a "TECHS" line after the name, in the order of the
    // line: each one's member, write width, read rule and range.
    // clang-format off
    static auto fields(tech& t) {
        return std::to_array<field_slot>({
            // Three columns; 999 is the browser's "no development".
            {t.id_, 3, {"id", 0, no_id - 1}},
            // Bytes. Research asks for the areas 1..8 and 9 (the dated skills);
            // area 10 and owner 30 are the start values of a record no line
            // filled, which research never picks. The owner is a research side
            // (0..2) or 30.
            {t.category_, 2, {"area", 1, no_area}},
            field_slot(t.owner_, 2, {"owner", 0, no_owner}).valid_if(is_research_side_or_none, "no research side (0..2 or 30)"),
            // Ids of developments, as the id.
            {t.prereq1_, 3, {"first prerequisite", 0, no_id - 1}},
            {t.prereq2_, 3, {"second prerequisite", 0, no_id - 1}},
            {t.researched_, 2, {"researched flag", 0, 1}},
            // An effect id, or for area 9 a skill kind: two columns, as those.
            {t.effect_id_, 2, {"effect id", 0, 99}},
        });
    }
    // clang-format on
    // Fills the record from one "TECHS" line: the first 15 characters are the
    // name, then the numbers of its table from the 16th character on. An
    // empty line keeps the start values; a missing number keeps its value.
    void parse(const std::string& line);
    // The record's "TECHS" line, without line end.
    std::string line() const;

    tech* next = nullptr;

private:
    std::string name_ = "NO TECH";
    int id_ = 0;
    unsigned char category_ = 10;
    unsigned char owner_ = 30;
    int prereq1_ = 0;
    int prereq2_ = 0;
    bool researched_ = false;
    int effect_id_ = 0;
};

class t_list : public record_list<tech> {
public:
    static constexpr list_frame section{"TECHS", "ENDTECHS"};
    // What lowest_id answers for an area without developments.
    static constexpr int no_id = tech::no_id;

    // The "TECHS" section. A file that cannot be opened is noted in the
    // message window (not shown); a missing keyword is reported.
    bool read(const std::string& file_name);
    void write(std::ostream& out) const;
    // The check before a load: every record's numbers within what the rules
    // count with, each development of an id of its own. A missing or emptied
    // section and lines short of values are noted.
    static void check_file(const std::string& file_name, file_findings& findings);

    tech* find_by_id(int id) const {
        return find_first([id](const tech& t) { return t.id() == id; });
    }

    // Queries by id; an id held by no record answers "NO TECH", false, 0.
    std::string name(int id) const;
    bool is_researched(int id) const;
    void set_researched(int id, bool flag);
    int effect_id(int id) const;

    // Each prerequisite is 0 or names a researched development (an id that
    // names no development is never met).
    bool prereqs_met(const tech& t) const;
    // The first development in list order of that area and owner that is not
    // researched and whose prerequisites are met; none when there is none.
    tech* next_to_research(int category, int owner) const;
    bool has_researched_with_effect(int category, int owner) const;
    int count(int category, int owner, bool researched_only) const;
    int level_difference(int category_a, int owner_a, int category_b, int owner_b) const;
    int lowest_id(int category, int owner) const;
    // The id of that area and owner nearest above (upward) or below id; id
    // itself when there is none.
    int adjacent_id(int category, int owner, int id, bool upward) const;
};

extern t_list techs;

void clear_techs();
