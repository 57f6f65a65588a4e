#include "economy/research.h"

#include <algorithm>

#include "model/limits.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/record_fields.h"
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
    if (valid_side(s)) spare_[std::size_t(s)] = held_sum(spare_[std::size_t(s)], n, 0, spare_bulbs_ceiling);
}

void research_state::add_to_price_base(int s, int n) {
    if (valid_side(s))
        price_base_[std::size_t(s)] = held_sum(price_base_[std::size_t(s)], n, price_base_floor, price_base_ceiling);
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

constexpr const char* areas_keyword = "RESEARCH";
constexpr const char* misc_keyword = "RESEARCHMISC";

}  // namespace

std::vector<std::string> research_state::keywords() { return {areas_keyword, misc_keyword}; }

// The numbers of a "RESEARCH" line and of the "RESEARCHMISC" line, each in
// its columns, in the order of the line.
struct research_lines {
    using area_table = std::array<field_slot, 4>;
    using misc_table = std::array<field_slot, 2 * research_state::sides>;

    // clang-format off
    static area_table area(research_area& r) {
        return {{
            // The research points placed: the window puts up to 10 on an
            // area, the computer's leftover rule every spare one; the two
            // columns carry 99.
            {r.bulbs, 2, {"bulbs", 0, 99}},
            {r.ai_priority, 2, {"AI priority flag", 0, 1}},
            {r.preset_priority, 2, {"preset priority flag", 0, 1}},
            // A rank the computer compares (the lower first, none from 100
            // on): any value the two columns carry.
            {r.ai_preference, 2, {"preference", -9, 99}},
        }};
    }

    // The spare bulbs, bought and not placed (none below 0), and the price
    // bases (a bulb costs its price base + 2 PP): what the three columns
    // carry, -99..999.
    static misc_table misc(research_state& r) {
        return {{
            {r.spare_[0], 3, {"Russian spare bulbs", 0, spare_bulbs_ceiling}},
            {r.spare_[1], 3, {"Axis spare bulbs", 0, spare_bulbs_ceiling}},
            {r.spare_[2], 3, {"Allied spare bulbs", 0, spare_bulbs_ceiling}},
            {r.price_base_[0], 3, {"Russian price base", price_base_floor, price_base_ceiling}},
            {r.price_base_[1], 3, {"Axis price base", price_base_floor, price_base_ceiling}},
            {r.price_base_[2], 3, {"Allied price base", price_base_floor, price_base_ceiling}},
        }};
    }
    // clang-format on
};

bool research_state::read_research(const std::string& file_name) {
    bool found = false;
    gamefile::LineReader in;
    if (general_data::open_section(in, file_name, areas_keyword)) {
        found = true;
        // Exactly 24 lines, whatever they hold; a field that does not scan
        // keeps its value, and so do the fields after it on its line.
        for (int s = 0; s < sides; ++s)
            for (int a = first_area; a <= last_area; ++a)
                read_fields(in.read_line(), research_lines::area(area_ref(s, a)), line_form::packed);
    }
    gamefile::LineReader misc;
    if (general_data::open_section(misc, file_name, misc_keyword))
        read_fields(misc.read_line(), research_lines::misc(*this), line_form::packed);
    return found;
}

void research_state::check_file(const std::string& file_name, file_findings& findings) {
    const char* kept = "what the game before left (or their start values).";
    research_area area;
    const research_lines::area_table areas = research_lines::area(area);
    check_fixed_section(file_name, areas_keyword, sides * (last_area - first_area + 1), int(areas.size()),
                        {"the research areas keep the bulbs, priorities and preferences the game before left (or "
                         "their start values).",
                         kept},
                        findings, checked_lines(areas, line_form::packed));
    research_state state;
    const research_lines::misc_table misc = research_lines::misc(state);
    check_fixed_section(file_name, misc_keyword, 1, int(misc.size()),
                        {"the spare bulbs and the price bases keep what the game before left (or the start values "
                         "99, 55, 0 and 99, 99, 0).",
                         kept},
                        findings, checked_lines(misc, line_form::packed));
}

void research_state::write_research(std::ostream& out) const {
    gamefile::Writer w(out);
    // Each value within what its columns carry, with a blank before a value
    // that fills them after one that does not, so that no field runs into
    // its neighbour when it is read back. The tables only read the values.
    w.line(areas_keyword);
    for (int s = 0; s < sides; ++s)
        for (int a = first_area; a <= last_area; ++a) {
            research_area r = area(s, a);
            w.line(line_of(research_lines::area(r), line_form::packed) + "   //" + tech_category_name(a) + " ");
        }
    w.line(misc_keyword);
    research_state copy = *this;
    w.line(line_of(research_lines::misc(copy), line_form::packed));
    w.empty_line();
}
