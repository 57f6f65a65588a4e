#include "model/techs.h"

#include "model/gamefile.h"

t_list techs;

// --- The record ----------------------------------------------------------------

int tech::parse(const std::string& line) {
    if (line.empty()) return 0;
    name_ = line.substr(0, name_length);
    gamefile::Fields f(line);
    f.seek(name_length);
    int category = category_, owner = owner_, researched = 0;
    f.integer(id_);
    if (f.integer(category)) category_ = static_cast<unsigned char>(category);
    if (f.integer(owner)) owner_ = static_cast<unsigned char>(owner);
    f.integer(prereq1_);
    f.integer(prereq2_);
    if (f.integer(researched)) researched_ = researched != 0;
    f.integer(effect_id_);
    return f.count();
}

std::string tech::line() const {
    return gamefile::format("%-15s %3i %2i %2i %3i %3i %2i %2i", name_.c_str(), id_, int(category_), int(owner_),
                            prereq1_, prereq2_, researched_ ? 1 : 0, effect_id_);
}

// --- The list --------------------------------------------------------------------

void clear_techs() { techs.clear(); }

bool t_list::read(const std::string& file_name) { return read_records(file_name, "TECHS", "ENDTECHS"); }

void t_list::write(std::ostream& out) const { write_records(out, "TECHS", "ENDTECHS"); }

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
