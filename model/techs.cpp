#include "model/techs.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/section_check.h"

t_list techs;

// --- The record ----------------------------------------------------------------

namespace {

// clang-format off
// The numbers of a "TECHS" line, in the order of the line: what the game
// holds in play. Ids are written in three columns; 999 is the browser's "no
// development". Area 10 and owner 30 are the start values of a record no line
// filled (no area, no research side), which research never picks.
constexpr field_range tech_ranges[tech::field_count] = {
    {"id", 0, t_list::no_id - 1},      {"area", 1, 10},                  {"owner", 0, 30},
    {"first prerequisite", 0, t_list::no_id - 1}, {"second prerequisite", 0, t_list::no_id - 1},
    {"researched flag", 0, 1},         {"effect id", 0, 99},
};
// clang-format on

constexpr int no_area = 10;
constexpr int no_owner = 30;

}  // namespace

int tech::scan(const std::string& line, int (&v)[field_count]) {
    if (line.empty()) return 0;
    gamefile::Fields f(line);
    f.seek(name_length);
    for (int& field : v)
        if (!f.integer(field)) break;
    // The flag is set by any number but 0.
    v[5] = v[5] != 0;
    return f.count();
}

void tech::values(int (&v)[field_count]) const {
    const int own[field_count] = {id_, category_, owner_, prereq1_, prereq2_, researched_, effect_id_};
    std::copy(std::begin(own), std::end(own), v);
}

int tech::parse(const std::string& line) {
    if (line.empty()) return 0;
    name_ = line.substr(0, name_length);
    int v[field_count];
    values(v);
    const int read = scan(line, v);
    id_ = v[0];
    category_ = static_cast<unsigned char>(v[1]);
    owner_ = static_cast<unsigned char>(v[2]);
    prereq1_ = v[3];
    prereq2_ = v[4];
    researched_ = v[5] != 0;
    effect_id_ = v[6];
    return read;
}

std::string tech::line() const {
    return gamefile::format("%-15s %3i %2i %2i %3i %3i %2i %2i", name_.c_str(), id_, int(category_), int(owner_),
                            prereq1_, prereq2_, researched_ ? 1 : 0, effect_id_);
}

// --- The list --------------------------------------------------------------------

void clear_techs() { techs.clear(); }

bool t_list::read(const std::string& file_name) { return read_records(file_name, "TECHS", "ENDTECHS"); }

void t_list::write(std::ostream& out) const { write_records(out, "TECHS", "ENDTECHS"); }

void t_list::check_file(const std::string& file_name, file_findings& findings) {
    struct seen {
        int line;
        bool placeholder;
    };
    std::map<int, seen> line_of_id;
    const tech fresh;
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        int v[tech::field_count];
        fresh.values(v);
        tech::scan(text, v);
        ranges.record(line, tech_ranges, v);
        if (!ranges.ok()) return;
        const int id = v[0], area = v[1], owner = v[2];
        if (owner > 2 && owner != no_owner)
            return ranges.fault(line, gamefile::format("owner %i is no research side (0..2 or 30)", owner));
        // A development the queries find by its id must be the only one of
        // it: research would mark another researched and roll for this one
        // at every turn, and each save turns the list's order round. Records
        // that research never picks may share an id.
        const bool placeholder = area == no_area || owner == no_owner;
        auto [held, first] = line_of_id.try_emplace(id, seen{line, placeholder});
        if (!first && !(placeholder && held->second.placeholder))
            ranges.fault(
                0, gamefile::format("lines %i and %i both hold the development id %i", held->second.line, line, id));
    };
    const char* without = "the game has no developments: research finds nothing to research, and no unit is upgraded.";
    check_list_section(file_name, "TECHS", "ENDTECHS", {without, without}, findings, record);
}

// --- Queries by id -------------------------------------------------------------------

std::string t_list::name(int id) const {
    const tech* t = find_by_id(id);
    return t ? t->name() : std::string("NO TECH");
}

bool t_list::is_researched(int id) const {
    const tech* t = find_by_id(id);
    return t && t->is_researched();
}

void t_list::set_researched(int id, bool flag) {
    if (tech* t = find_by_id(id)) t->set_researched(flag);
}

int t_list::effect_id(int id) const {
    const tech* t = find_by_id(id);
    return t ? t->effect_id() : 0;
}

// --- Queries by research area and owner ----------------------------------------------------

bool t_list::prereqs_met(const tech& t) const {
    return (t.prereq1() == 0 || is_researched(t.prereq1())) && (t.prereq2() == 0 || is_researched(t.prereq2()));
}

tech* t_list::next_to_research(int category, int owner) const {
    for (tech* t = head_; t; t = t->next)
        if (t->category() == category && t->owner() == owner && !t->is_researched() && prereqs_met(*t)) return t;
    return nullptr;
}

bool t_list::has_researched_with_effect(int category, int owner) const {
    for (const tech* t = head_; t; t = t->next)
        if (t->category() == category && t->owner() == owner && t->is_researched() && t->has_effect()) return true;
    return false;
}

int t_list::count(int category, int owner, bool researched_only) const {
    int n = 0;
    for (const tech* t = head_; t; t = t->next)
        if (t->category() == category && t->owner() == owner && (!researched_only || t->is_researched())) ++n;
    return n;
}

int t_list::level_difference(int category_a, int owner_a, int category_b, int owner_b) const {
    return count(category_a, owner_a, true) - count(category_b, owner_b, true);
}

int t_list::lowest_id(int category, int owner) const {
    int lowest = no_id;
    bool found = false;
    for (const tech* t = head_; t; t = t->next)
        if (t->category() == category && t->owner() == owner && (!found || t->id() < lowest)) {
            lowest = t->id();
            found = true;
        }
    return lowest;
}

int t_list::adjacent_id(int category, int owner, int id, bool upward) const {
    bool found = false;
    int best = id;
    for (const tech* t = head_; t; t = t->next) {
        if (t->category() != category || t->owner() != owner) continue;
        int v = t->id();
        bool beyond = upward ? v > id : v < id;
        bool nearer = !found || (upward ? v < best : v > best);
        if (beyond && nearer) {
            best = v;
            found = true;
        }
    }
    return best;
}
