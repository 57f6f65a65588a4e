// The "POLITICS", "MOREPOLITICS" and "RUSSIA_PREP" sections.
#include <algorithm>
#include <vector>

#include "economy/politics.h"
#include "model/field_ranges.h"
#include "model/limits.h"
#include "model/record_fields.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/section_check.h"

namespace {

// A chance in percent.
constexpr field_range chance{"chance", 0, 100};

// A collapse threshold the collapse points can reach.
int within_collapse_points(int v) { return std::min(v, collapse_points_ceiling); }

// clang-format off
// The 27 values of "POLITICS": twelve in four columns, fifteen in three.
// What the game holds in play: points and values within their columns, the
// ranges of random draws and the counts at least 0, chances in percent.
using field_list = std::vector<field_slot>;

field_list politics_fields(politic_values& v) {
    return {
        {v.points[0], 4, {"Axis political points", political_points_floor, political_points_ceiling}},
        {v.points[1], 4, {"Allied political points", political_points_floor, political_points_ceiling}},
        {v.balkan_pact_value, 4, {"Balkan Pact value", balkan_pact_floor, balkan_pact_ceiling}},
        {v.points_drift_range, 4, {"points drift range", 0, 9999}},
        {v.press_gain_range, 4, {"press gain range", 0, 9999}},
        {v.press_cost_range, 4, {"press cost range", 0, 9999}},
        {v.backfire_chance, 4, {"backfire chance", chance.low, chance.high}},
        // Reached when the collapse points count up to it: the points stop
        // at their three columns, so a threshold above them is held there.
        field_slot(v.collapse_threshold, 4, {"collapse threshold", 0, 9999})
            .held_by(within_collapse_points, "the most collapse points the game counts"),
        {v.reserved_value, 4, {"reserved value", -999, 9999}},
        {v.balkan_join_chance, 4, {"Balkan join chance", chance.low, chance.high}},
        {v.balkan_growth_range, 4, {"Balkan growth range", 0, 9999}},
        {v.us_reaction_range, 4, {"US reaction range", 0, 9999}},
        {v.conflict_choice[0][0], 3, {"Axis Bessarabia choice", 0, NO_NATION}},
        {v.conflict_choice[0][1], 3, {"Axis Macedonia choice", 0, NO_NATION}},
        {v.conflict_choice[0][2], 3, {"Axis Dobrucha choice", 0, NO_NATION}},
        {v.conflict_choice[1][0], 3, {"Allied Bessarabia choice", 0, NO_NATION}},
        {v.conflict_choice[1][1], 3, {"Allied Macedonia choice", 0, NO_NATION}},
        {v.conflict_choice[1][2], 3, {"Allied Dobrucha choice", 0, NO_NATION}},
        {v.conflict_swing_range, 3, {"conflict swing range", 0, 999}},
        {v.italy_russian_bases, 3, {"Italy's Russian bases", 0, 999}},
        {v.blitzkrieg, 3, {"Blitzkrieg flag", 0, 1}},
        {politics_flags.russian_winter, 3, {"Russian winter flag", 0, 1}},
        {v.vichy_installed, 3, {"Vichy flag", 0, 1}},
        {v.french_forces_dispersed, 3, {"French dispersal flag", 0, 1}},
        {v.french_cities_lost, 3, {"French cities lost", 0, 999}},
        {politics_flags.first_russian_war_turn, 3, {"first Russian war turn flag", 0, 1}},
        {v.norway_state, 3, {"Norway state", NORWAY_QUIET, NORWAY_CAMPAIGN_OVER}},
    };
}

// The 13 values of "MOREPOLITICS", each in three columns.
field_list more_politics_fields(politic_values& v) {
    field_list t{
        {v.us_turn_range, 3, {"US turn range", 0, 999}},
        {v.greece_chance, 3, {"Greece chance", chance.low, chance.high}},
    };
    for (int& r : v.reserved) t.push_back({r, 3, {"reserved value", -99, 999}});
    t.insert(t.end(), {
        {v.baltic_reaction_chance, 3, {"Baltic reaction chance", chance.low, chance.high}},
        {v.war_entry_delay, 3, {"war entry delay", 0, 999}},
        {v.russian_collapse_value, 3, {"Russian collapse value", 0, collapse_points_ceiling}},
        {v.russia_preparing, 3, {"Russian preparation flag", 0, 1}},
        {v.russian_entry_date, 3, {"Russian entry date", 0, general_data::dates - 1}},
        {v.russian_entry_year, 3, {"Russian entry year", 0, general_data::years - 1}},
    });
    return t;
}

// The three values of one year of "RUSSIA_PREP".
field_list russia_prep_fields(russia_prep_year& y) {
    return {{y.required_strength, 3, {"required strength", 0, 999}},
            {y.strong_garrison_chance, 3, {"strong garrison chance", chance.low, chance.high}},
            {y.weak_garrison_chance, 3, {"weak garrison chance", chance.low, chance.high}}};
}
// clang-format on

// A field that does not scan keeps its value, and so does every field after
// it; each value read within what its column carries when written.
void scan(const std::string& line, const field_list& t) { read_fields(line, t, line_form::packed); }

constexpr int first_prep_year = 1;
constexpr int last_prep_year = 7;

// The nations a side may back in each conflict; none is 30.
constexpr int conflict_nations[CONFLICT_COUNT][2] = {{RUSSIA, RUMANIA}, {BULGARIA, YUGOSLAVIA}, {BULGARIA, RUMANIA}};
constexpr const char* conflict_names[CONFLICT_COUNT] = {"Bessarabia", "Macedonia", "Dobrucha"};
constexpr int first_conflict_field = 12;

// Checks the values of a line against the ranges of its fields; the number read.
int check_line(const std::string& text, int line, const field_list& t, range_check& ranges) {
    return ::check_line(ranges, line, text, t, line_form::packed);
}

}  // namespace

void politic_state::check_file(const std::string& file_name, file_findings& findings) {
    politic_values scratch;
    const field_list politics = politics_fields(scratch), more = more_politics_fields(scratch);
    auto politics_line = [&](int, int line, const std::string& text, range_check& ranges) {
        const int read = check_line(text, line, politics, ranges);
        if (!ranges.ok()) return read;
        // A side backs one of the two nations of a conflict, or none.
        std::vector<int> v(politics.size());
        scan_fields(text, politics, line_form::packed, v);
        for (int i = first_conflict_field; i < read && i < first_conflict_field + 2 * CONFLICT_COUNT; ++i) {
            const int c = (i - first_conflict_field) % CONFLICT_COUNT, n = v[std::size_t(i)];
            if (n == conflict_nations[c][0] || n == conflict_nations[c][1] || n == NO_NATION) continue;
            ranges.fault(line, gamefile::format("%s %i is neither nation of %s (%i, %i) nor %i",
                                                politics[std::size_t(i)].range().name, n, conflict_names[c],
                                                conflict_nations[c][0], conflict_nations[c][1], NO_NATION));
            break;
        }
        return read;
    };
    auto more_line = [&](int, int line, const std::string& text, range_check& ranges) {
        return check_line(text, line, more, ranges);
    };
    auto prep_line = [&](int row, int line, const std::string& text, range_check& ranges) {
        return check_line(text, line, russia_prep_fields(scratch.russia_prep[std::size_t(first_prep_year + row)]),
                          ranges);
    };
    const char* kept = "what the game before left (or their start values).";
    check_fixed_section(file_name, politics_keyword, 1, int(politics.size()),
                        {"the political points, the pressure values, the conflict choices and the one-time flags keep "
                         "what the game before left (or their start values).",
                         kept},
                        findings, politics_line);
    check_fixed_section(file_name, more_politics_keyword, 1, int(more.size()),
                        {"the reaction chances, Russia's war preparation and its collapse count keep what the game "
                         "before left (or their start values).",
                         kept},
                        findings, more_line);
    check_fixed_section(file_name, russia_prep_keyword, last_prep_year - first_prep_year + 1, 3,
                        {"the German garrison table keeps what the game before left (or its start values).", kept},
                        findings, prep_line);
}

bool politic_state::read_politics(const std::string& file_name) {
    // The side the rules acted for last is no part of the file: a game is
    // saved within an impulse, whose start set it to the side to move (the
    // general data, read before), and a war declared from the map after the
    // load reacts as it would in the game played on.
    last_side_ = static_cast<unsigned char>(game_data.side());
    bool found = false;
    gamefile::LineReader in;
    if (general_data::open_section(in, file_name, politics_keyword)) {
        found = true;
        scan(in.read_line(), politics_fields(v_));
    }
    gamefile::LineReader more;
    if (general_data::open_section(more, file_name, more_politics_keyword))
        scan(more.read_line(), more_politics_fields(v_));
    gamefile::LineReader prep;
    if (general_data::open_section(prep, file_name, russia_prep_keyword))
        for (int year = first_prep_year; year <= last_prep_year; ++year)
            scan(prep.read_line(), russia_prep_fields(v_.russia_prep[std::size_t(year)]));
    return found;
}

void politic_state::write_politics(std::ostream& out) const {
    gamefile::Writer w(out);
    // The tables only read the values; the copy keeps this writer const.
    politic_values v = v_;
    w.empty_line();
    w.line(politics_keyword);
    w.line(line_of(politics_fields(v), line_form::packed));
    w.empty_line();
    w.line(more_politics_keyword);
    w.line(line_of(more_politics_fields(v), line_form::packed));
    w.empty_line();
    w.line(russia_prep_keyword);
    for (int year = first_prep_year; year <= last_prep_year; ++year)
        w.line(line_of(russia_prep_fields(v.russia_prep[std::size_t(year)]), line_form::packed));
    w.empty_line();
}
