// The "POLITICS", "MOREPOLITICS" and "RUSSIA_PREP" sections.
#include <type_traits>
#include <variant>
#include <vector>

#include "economy/politics.h"
#include "model/gamefile.h"
#include "model/general_data.h"

namespace {

// One field of a data line: a number, a flag (1 when not 0) or a byte (the
// low eight bits), with the width it is written and scanned in.
class field_slot {
public:
    field_slot(int& v, int width) : value_(&v), width_(width) {}
    field_slot(bool& v, int width) : value_(&v), width_(width) {}
    field_slot(unsigned char& v, int width) : value_(&v), width_(width) {}

    int width() const { return width_; }
    int get() const {
        return std::visit([](auto* p) { return int(*p); }, value_);
    }
    void set(int v) const {
        std::visit(
            [v](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, bool>)
                    *p = v != 0;
                else
                    *p = static_cast<T>(v);
            },
            value_);
    }

private:
    std::variant<int*, bool*, unsigned char*> value_;
    int width_;
};

using field_table = std::vector<field_slot>;

// The 27 values of "POLITICS": twelve in four columns, fifteen in three.
field_table politics_fields(politic_values& v) {
    field_table t;
    for (int* p : {&v.points[0], &v.points[1], &v.balkan_pact_value, &v.points_drift_range, &v.press_gain_range,
                   &v.press_cost_range, &v.backfire_chance, &v.collapse_threshold, &v.reserved_value,
                   &v.balkan_join_chance, &v.balkan_growth_range, &v.us_reaction_range})
        t.emplace_back(*p, 4);
    for (auto& side : v.conflict_choice)
        for (unsigned char& choice : side) t.emplace_back(choice, 3);
    t.emplace_back(v.conflict_swing_range, 3);
    t.emplace_back(v.italy_russian_bases, 3);
    for (bool* flag : {&v.blitzkrieg, &politics_flags.russian_winter, &v.vichy_installed, &v.french_forces_dispersed})
        t.emplace_back(*flag, 3);
    t.emplace_back(v.french_cities_lost, 3);
    t.emplace_back(politics_flags.first_russian_war_turn, 3);
    t.emplace_back(v.norway_state, 3);
    return t;
}

// The 13 values of "MOREPOLITICS", each in three columns.
field_table more_politics_fields(politic_values& v) {
    field_table t;
    t.emplace_back(v.us_turn_range, 3);
    t.emplace_back(v.greece_chance, 3);
    for (int& r : v.reserved) t.emplace_back(r, 3);
    t.emplace_back(v.baltic_reaction_chance, 3);
    t.emplace_back(v.war_entry_delay, 3);
    t.emplace_back(v.russian_collapse_value, 3);
    t.emplace_back(v.russia_preparing, 3);
    t.emplace_back(v.russian_entry_date, 3);
    t.emplace_back(v.russian_entry_year, 3);
    return t;
}

// The three values of one year of "RUSSIA_PREP".
field_table russia_prep_fields(russia_prep_year& y) {
    return {field_slot(y.required_strength, 3), field_slot(y.strong_garrison_chance, 3),
            field_slot(y.weak_garrison_chance, 3)};
}

// Scans the line's fields in order; a field that does not scan keeps its
// value, and so does every field after it.
void scan(const std::string& line, const field_table& t) {
    gamefile::Fields f(line);
    for (const field_slot& s : t) {
        int v = 0;
        if (!f.integer(v, s.width())) return;
        s.set(v);
    }
}

// Each value within what its column carries, and a blank before a value
// that fills its column after one that did not, so that no field runs into
// its neighbour when it is read back.
std::string line_of(const field_table& t) {
    gamefile::FieldLine line;
    for (const field_slot& s : t) line.add(gamefile::held_in_field(s.get(), s.width()), s.width());
    return line.str();
}

constexpr int first_prep_year = 1;
constexpr int last_prep_year = 7;

}  // namespace

bool politic_state::read_politics(const std::string& file_name) {
    bool found = false;
    gamefile::LineReader in;
    if (general_data::open_section(in, file_name, "POLITICS")) {
        found = true;
        scan(in.read_line(), politics_fields(v_));
    }
    gamefile::LineReader more;
    if (general_data::open_section(more, file_name, "MOREPOLITICS")) scan(more.read_line(), more_politics_fields(v_));
    gamefile::LineReader prep;
    if (general_data::open_section(prep, file_name, "RUSSIA_PREP"))
        for (int year = first_prep_year; year <= last_prep_year; ++year)
            scan(prep.read_line(), russia_prep_fields(v_.russia_prep[std::size_t(year)]));
    return found;
}

void politic_state::write_politics(std::ostream& out) const {
    gamefile::Writer w(out);
    // The tables only read the values; the copy keeps this writer const.
    politic_values v = v_;
    w.empty_line();
    w.line("POLITICS");
    w.line(line_of(politics_fields(v)));
    w.empty_line();
    w.line("MOREPOLITICS");
    w.line(line_of(more_politics_fields(v)));
    w.empty_line();
    w.line("RUSSIA_PREP");
    for (int year = first_prep_year; year <= last_prep_year; ++year)
        w.line(line_of(russia_prep_fields(v.russia_prep[std::size_t(year)])));
    w.empty_line();
}
