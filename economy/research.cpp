#include "economy/research.h"

#include <algorithm>

#include "model/field_ranges.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/section_check.h"
#include "model/techs.h"

research_state research;

namespace {

research_windows windows;

// What a side or area outside the table reads, and where writes to one go.
const research_area no_area;
research_area ignored_area;

// Bulb group ends: a group is complete once the area holds its end count.
constexpr int group_ends[] = {1, 3, 6, 10};
constexpr int chance_per_group = 7;

bool valid_side(int s) { return s >= 0 && s < research_state::sides; }

}  // namespace

research_windows& links_of_research() { return windows; }

std::string development_name(int id) {
    std::string name = techs.name(id);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

research_state::research_state() {
    spare_ = {99, 55, 0};
    price_base_ = {99, 99, 0};
}

// --- The state ---------------------------------------------------------------------

const research_area& research_state::area(int s, int a) const {
    if (!valid(s, a)) return no_area;
    return areas_[std::size_t(s)][std::size_t(a)];
}

research_area& research_state::area_ref(int s, int a) {
    if (!valid(s, a)) return ignored_area = research_area();
    return areas_[std::size_t(s)][std::size_t(a)];
}

int research_state::spare_bulbs(int s) const { return valid_side(s) ? spare_[std::size_t(s)] : 0; }
int research_state::price_base(int s) const { return valid_side(s) ? price_base_[std::size_t(s)] : 0; }

void research_state::add_spare_bulbs(int s, int n) {
    if (valid_side(s)) spare_[std::size_t(s)] += n;
}

void research_state::add_to_price_base(int s, int n) {
    if (valid_side(s)) price_base_[std::size_t(s)] += n;
}

void research_state::set_ai_priority(int s, int a, bool flag) { area_ref(s, a).ai_priority = flag; }
void research_state::set_preset_priority(int s, int a, bool flag) { area_ref(s, a).preset_priority = flag; }
void research_state::set_ai_preference(int s, int a, int value) { area_ref(s, a).ai_preference = value; }

std::string research_state::tech_category_name(int a) {
    static const char* const names[] = {"NO_WEAPON", "MRLS", "ANTI-TANK WEAPONS", "AA - RADAR",       "AWS - SONAR",
                                        "ROCKETS",   "JETS", "ANTI-TANK GUNS",    "TANK DEVELOPMENT", "SKILLS"};
    return a >= 0 && a <= skills_area ? names[a] : "??";
}

void research_state::add_bulbs(int n, int s, int a, bool log) {
    if (!valid(s, a)) return;
    if (n > 0 && spare_bulbs(s) < 1) return;
    area_ref(s, a).bulbs += n;
    spare_[std::size_t(s)] -= n;
    if (log)
        ai_log.write(gamefile::format("RESRCH: Adding %i Bulbs to %s (Spares left:%i).\n", n,
                                      tech_category_name(a).c_str(), spare_bulbs(s)));
}

void research_state::return_bulbs(int s, int a) { add_bulbs(-bulbs(s, a), s, a, false); }

bool research_state::area_finished(int s, int a) const { return techs.next_to_research(a, s) == nullptr; }

bool research_state::can_buy_bulbs(int s) const {
    int held = spare_bulbs(s);
    for (int a = first_area; a <= last_area; ++a) held += bulbs(s, a);
    return held < bulb_limit;
}

// --- Bulb groups -----------------------------------------------------------------------

int research_state::complete_groups(int bulbs) {
    int groups = 0;
    for (int end : group_ends)
        if (bulbs >= end) ++groups;
    return groups;
}

int research_state::breakthrough_chance(int bulbs) { return chance_per_group * complete_groups(bulbs); }

int research_state::bulbs_to_next_group(int bulbs) {
    for (int end : group_ends)
        if (bulbs < end) return end - bulbs;
    return 0;
}

// --- The window's commands ------------------------------------------------------------------

bool research_state::more_enabled(int s, int a) const {
    return spare_bulbs(s) >= 1 && !area_finished(s, a) && !is_computer_nation(s);
}

bool research_state::less_enabled(int s, int a) const { return !is_computer_nation(s) && bulbs(s, a) >= 1; }

bool research_state::more(int s, int a) {
    if (spare_bulbs(s) < 1 || bulbs(s, a) >= area_bulb_limit) return false;
    add_bulbs(1, s, a, false);
    return true;
}

bool research_state::less(int s, int a) {
    if (bulbs(s, a) < 1) return false;
    add_bulbs(-1, s, a, false);
    return true;
}

// --- The game file ---------------------------------------------------------------------------

namespace {

// clang-format off
// The numbers of a "RESEARCH" line and of the "RESEARCHMISC" line, in the
// order of the line: what the game holds in play, within the columns the
// writer fills. The window keeps an area within 0..10 bulbs; the computer's
// leftover rule puts more on one. The computer chooses among the areas of a
// preference below 100.
constexpr field_range area_ranges[4] = {
    {"bulbs", 0, 99}, {"AI priority flag", 0, 1}, {"preset priority flag", 0, 1}, {"preference", 0, 99},
};
constexpr field_range misc_ranges[6] = {
    {"Russian spare bulbs", 0, 999}, {"Axis spare bulbs", 0, 999}, {"Allied spare bulbs", 0, 999},
    {"Russian price base", 0, 999},  {"Axis price base", 0, 999},  {"Allied price base", 0, 999},
};
// clang-format on

// The four numbers of a "RESEARCH" line, each in two columns; the flags as
// 0 or 1. What the line does not hold keeps the value in `v`, and so does
// every field after it. The number of values read.
int scan_area(const std::string& line, int (&v)[4]) {
    gamefile::Fields f(line);
    int n = 0;
    while (n < 4 && f.integer(v[n], 2)) ++n;
    v[1] = v[1] != 0;
    v[2] = v[2] != 0;
    return n;
}

// The six numbers of the "RESEARCHMISC" line, each in three columns.
int scan_misc(const std::string& line, int (&v)[6]) {
    gamefile::Fields f(line);
    int n = 0;
    while (n < 6 && f.integer(v[n], 3)) ++n;
    return n;
}

}  // namespace

bool research_state::read_research(const std::string& file_name) {
    bool found = false;
    gamefile::LineReader in;
    if (general_data::open_section(in, file_name, "RESEARCH")) {
        found = true;
        // Exactly 24 lines, whatever they hold; a field that does not scan
        // keeps its value, and so do the fields after it on its line.
        for (int s = 0; s < sides; ++s)
            for (int a = first_area; a <= last_area; ++a) {
                research_area& r = area_ref(s, a);
                int v[4] = {r.bulbs, r.ai_priority, r.preset_priority, r.ai_preference};
                scan_area(in.read_line(), v);
                r.bulbs = v[0];
                r.ai_priority = v[1] != 0;
                r.preset_priority = v[2] != 0;
                r.ai_preference = v[3];
            }
    }
    gamefile::LineReader misc;
    if (general_data::open_section(misc, file_name, "RESEARCHMISC")) {
        int v[6] = {spare_[0], spare_[1], spare_[2], price_base_[0], price_base_[1], price_base_[2]};
        scan_misc(misc.read_line(), v);
        for (int s = 0; s < sides; ++s) {
            spare_[std::size_t(s)] = v[s];
            price_base_[std::size_t(s)] = v[sides + s];
        }
    }
    return found;
}

void research_state::check_file(const std::string& file_name, file_findings& findings) {
    const char* kept = "what the game before left (or their start values).";
    check_fixed_section(file_name, "RESEARCH", sides * (last_area - first_area + 1), 4,
                        {"the research areas keep the bulbs, priorities and preferences the game before left (or "
                         "their start values).",
                         kept},
                        findings, ranged_line(scan_area, area_ranges));
    check_fixed_section(file_name, "RESEARCHMISC", 1, 6,
                        {"the spare bulbs and the price bases keep what the game before left (or the start values "
                         "99, 55, 0 and 99, 99, 0).",
                         kept},
                        findings, ranged_line(scan_misc, misc_ranges));
}

void research_state::write_research(std::ostream& out) const {
    gamefile::Writer w(out);
    // Each value is written within what its field carries, and a value that
    // fills its field after one that does not gets a blank before it, so
    // that no field runs into its neighbour when it is read back.
    w.line("RESEARCH");
    for (int s = 0; s < sides; ++s)
        for (int a = first_area; a <= last_area; ++a) {
            const research_area& r = area(s, a);
            gamefile::FieldLine line;
            line.add(gamefile::held_in_field(r.bulbs, 2), 2).add(r.ai_priority ? 1 : 0, 2);
            line.add(r.preset_priority ? 1 : 0, 2);
            line.add(gamefile::held_in_field(r.ai_preference, 2), 2);
            w.line(line.str() + "   //" + tech_category_name(a) + " ");
        }
    w.line("RESEARCHMISC");
    gamefile::FieldLine line;
    for (int v : spare_) line.add(gamefile::held_in_field(v, 3), 3);
    for (int v : price_base_) line.add(gamefile::held_in_field(v, 3), 3);
    w.line(line.str());
    w.empty_line();
}
