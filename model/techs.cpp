#include "model/techs.h"

#include <map>
#include <span>
#include <tuple>
#include <utility>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/section_check.h"

t_list techs;

// --- The record ----------------------------------------------------------------

namespace {

using tech_table = decltype(tech::fields(std::declval<tech&>()));
constexpr std::size_t tech_numbers = std::tuple_size_v<tech_table>;

// The numbers of a line as the reader reads them, from the 16th character
// on; what the line does not hold keeps the value of the table's record. The
// number of values read.
int scan_numbers(const std::string& line, const tech_table& t, std::span<int> v) {
    gamefile::Fields f(line);
    f.seek(tech::name_length);
    return scan_fields(f, t, line_form::separated, v);
}

}  // namespace

void tech::parse(const std::string& line) {
    if (line.empty()) return;
    name_ = line.substr(0, name_length);
    const tech_table t = fields(*this);
    int v[tech_numbers];
    const int read = scan_numbers(line, t, v);
    store_fields(std::span(t).first(std::size_t(read)), v);
}

std::string tech::line() const {
    return gamefile::format("%-15s", name_.c_str()) + line_of(fields(const_cast<tech&>(*this)), line_form::separated);
}

// --- The list --------------------------------------------------------------------

void clear_techs() { techs.clear(); }

bool t_list::read(const std::string& file_name) { return read_records(file_name, section); }

void t_list::write(std::ostream& out) const { write_records(out, section); }

void t_list::check_file(const std::string& file_name, file_findings& findings) {
    struct seen {
        int line;
        bool placeholder;
    };
    std::map<int, seen> line_of_id;
    auto record = [&](int line, const std::string& text, range_check& ranges) {
        // Read into a record of the start values, as the reader reads it.
        tech fresh;
        const tech_table table = tech::fields(fresh);
        int v[tech_numbers];
        const int read = scan_numbers(text, table, v);
        check_fields(ranges, line, table, v, read);
        store_fields(table, v);
        // An empty line is a record of the start values.
        const line_values held{read, text.empty() ? 0 : int(tech_numbers)};
        if (!ranges.ok()) return held;
        const int id = fresh.id();
        // A development the queries find by its id must be the only one of
        // it: research would mark another researched and roll for this one
        // at every turn, whichever the list holds first. Records that
        // research never picks may share an id.
        const bool placeholder = fresh.category() == tech::no_area || fresh.owner() == tech::no_owner;
        auto [before, first] = line_of_id.try_emplace(id, seen{line, placeholder});
        if (!first && !(placeholder && before->second.placeholder))
            ranges.fault(
                0, gamefile::format("lines %i and %i both hold the development id %i", before->second.line, line, id));
        return held;
    };
    const char* without = "the game has no developments: research finds nothing to research, and no unit is upgraded.";
    check_list_section(file_name, section.keyword, section.closing, {without, without}, findings, record);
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
