#include "model/game_options.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/section_check.h"

game_options options;

// How a number of a section becomes its option.
enum class setting_rule {
    flag,   // set by any number but 0
    held,   // held within its range (the values its dialog offers)
    plain,  // as it is, a 16-bit value
};

// One number of a section's line: its option, its range, the width it is
// scanned in (0: separated by blanks) and its rule.
struct game_options::setting {
    std::variant<bool game_options::*, unsigned char game_options::*, short game_options::*> field;
    field_range range;
    int width;
    setting_rule rule;
};

namespace {

// The data line of a section: the file opened and its keyword searched from
// the top. An unreadable file gives false without a word; a missing keyword
// is reported.
bool setting_line(const std::string& file_name, const char* keyword, std::string& line) {
    gamefile::LineReader in;
    if (!general_data::open_section(in, file_name, keyword)) return false;
    line = in.read_line();
    return true;
}

void write_section(gamefile::Writer& w, const char* keyword, const std::string& data) {
    w.keyword_b(keyword);
    w.line(data);
}

}  // namespace

const std::vector<game_options::setting>& game_options::layout(int section) {
    using o = game_options;
    using r = setting_rule;
    constexpr field_range flag{"flag", 0, 1};
    auto flags = [&](std::vector<setting>& to, std::initializer_list<std::pair<unsigned char o::*, const char*>> list,
                     int width) {
        for (const auto& [field, name] : list) to.push_back({field, {name, flag.low, flag.high}, width, r::flag});
    };
    static const std::array<std::vector<setting>, sections> layouts = [&] {
        std::vector<setting> options{{&o::axis_computer_, {"Axis computer flag", 0, 1}, 2, r::flag},
                                     {&o::allied_computer_, {"Allied computer flag", 0, 1}, 2, r::flag},
                                     {&o::russia_computer_, {"Russian computer flag", 0, 1}, 2, r::flag}};
        // The order of the handicap dialog's boxes, top to bottom.
        std::vector<setting> handicap;
        flags(handicap,
              {{&o::chaos_at_okw_, "chaos at OKW flag"},
               {&o::hold_stand_and_die_, "stand and die flag"},
               {&o::partisans_, "partisans flag"},
               {&o::allow_vichy_units_, "Vichy units flag"},
               {&o::auto_defend_england_air_, "England air defence flag"},
               {&o::japan_war_in_siberia_, "Japan war flag"},
               {&o::liberation_politics_, "liberation politics flag"},
               {&o::must_buy_pol_fra_, "Polish and French units flag"},
               {&o::ignore_amphib_weather_, "amphibious weather flag"}},
              2);
        std::vector<setting> balance;
        flags(balance,
              {{&o::computer_hidden_, "computer hidden flag"}, {&o::computer_favored_, "computer favored flag"}}, 2);
        // The level names a strength: held within the five there are.
        balance.push_back({&o::strength_level_, {"strength level", 0, max_strength_level}, 2, r::held});
        flags(balance, {{&o::allied_improved_, "Allied improvement flag"}}, 2);
        std::vector<setting> settings;
        flags(settings,
              {{&o::select_assault_, "select assault flag"},
               {&o::combat_sound_, "combat sound flag"},
               {&o::panzer_sound_, "panzer sound flag"},
               {&o::impulse_end_request_, "impulse end request flag"},
               {&o::auto_close_popups_, "auto-close flag"},
               {&o::attack_request_, "attack request flag"},
               {&o::dice_with_sound_, "dice sound flag"},
               {&o::animated_dice_, "animated dice flag"},
               {&o::sliding_moves_, "sliding moves flag"},
               {&o::allow_unit_edit_, "unit edit flag"},
               {&o::show_hex_grid_, "hex grid flag"}},
              2);
        // The delays are held within the ranges their dialog offers.
        settings.push_back({&o::computer_results_delay_, {"computer results delay", 0, max_results_delay}, 3, r::held});
        settings.push_back({&o::human_results_delay_, {"human results delay", 0, max_results_delay}, 3, r::held});
        settings.push_back({&o::comp_move_delay_, {"computer move delay", 0, max_move_delay}, 4, r::held});
        // Nineteen numbers separated by blanks. The traced unit ids and hexes
        // are 16-bit values, as the option holds them: an id or a hex that
        // names no unit or hex traces nothing.
        std::vector<setting> debug;
        flags(debug,
              {{&o::debug_blitz_, "Blitz flag"},
               {&o::debug_dissolution_, "dissolution flag"},
               {&o::debug_supply_messages_, "base supply flag"},
               {&o::debug_unit_supply_, "unit supply flag"},
               {&o::debug_russian_winter_, "Russian winter flag"},
               {&o::debug_unit_upgrade_, "unit upgrade flag"},
               {&o::debug_convoy_info_, "convoy flag"},
               {&o::debug_ap_reset_, "AP reset flag"}},
              0);
        // clang-format off
        constexpr int low16 = -32768, high16 = 32767;
        const std::pair<short o::*, field_range> traced[] = {
            {&o::debug_supply_unit_, {"logging unit", low16, high16}},
            {&o::debug_base_x_, {"logging base x", low16, high16}},
            {&o::debug_base_y_, {"logging base y", low16, high16}},
            {&o::debug_trace_x_, {"trace x", low16, high16}},
            {&o::debug_trace_y_, {"trace y", low16, high16}},
            {&o::debug_hexctrl_x_, {"hex control x", low16, high16}},
            {&o::debug_hexctrl_y_, {"hex control y", low16, high16}},
            {&o::debug_ai_unit_, {"AI unit", low16, high16}},
        };
        // clang-format on
        for (const auto& [field, range] : traced) debug.push_back({field, range, 0, r::plain});
        flags(debug,
              {{&o::debug_base_threat_, "base threat flag"},
               {&o::debug_naval_combat_odds_, "naval odds flag"},
               {&o::show_base_partition_type_, "partition type flag"}},
              0);
        return std::array<std::vector<setting>, sections>{options, handicap, balance, settings, debug};
    }();
    return layouts[section];
}

namespace {

constexpr const char* section_keywords[] = {"OPTIONS", "HANDICAP", "BALANCE", "GAMESETTINGS", "DEBUG"};

}  // namespace

std::vector<int> game_options::scan(int section, const std::string& line) {
    gamefile::Fields f(line);
    std::vector<int> v;
    for (const setting& s : layout(section)) {
        int n = 0;
        if (!f.integer(n, s.width)) break;
        if (s.rule == setting_rule::flag)
            n = n != 0;
        else if (s.rule == setting_rule::held)
            n = std::clamp(n, s.range.low, s.range.high);
        else
            n = static_cast<short>(n);  // the low sixteen bits, as the option stores them
        v.push_back(n);
    }
    return v;
}

bool game_options::read_settings(const std::string& file_name) {
    for (int section = 0; section < sections; ++section)
        if (!read_section(file_name, section)) return false;
    return true;
}

bool game_options::read_section(const std::string& file_name, int section) {
    std::string line;
    if (!setting_line(file_name, section_keywords[section], line)) return false;
    const std::vector<setting>& fields = layout(section);
    const std::vector<int> v = scan(section, line);
    // A number the line does not hold keeps its option as it was.
    for (std::size_t i = 0; i < v.size(); ++i)
        std::visit([&](auto member) { this->*member = static_cast<std::decay_t<decltype(this->*member)>>(v[i]); },
                   fields[i].field);
    return true;
}

void game_options::check_file(const std::string& file_name, file_findings& findings) {
    for (int section = 0; section < sections; ++section) {
        const std::vector<setting>& fields = layout(section);
        std::string after;
        for (int later = section + 1; later < sections; ++later)
            after += (after.empty()          ? ""
                      : later + 1 < sections ? ", "
                                             : " and ") +
                     std::string(section_keywords[later]);
        const std::string missing =
            after.empty() ? std::string("its options keep what they had (from the game before, or their start values).")
                          : gamefile::format(
                                "the game menu reads its sections as a chain, so %s %s not read either: %s "
                                "options and those of %s keep what they had (from the game before, or their start "
                                "values).",
                                after.c_str(), section + 2 < sections ? "are" : "is",
                                section + 2 < sections ? "their" : "its", section_keywords[section]);
        const fixed_words words{missing.c_str(), "what they had."};
        std::vector<field_range> table;
        for (const setting& f : fields) table.push_back(f.range);
        const bool found =
            check_fixed_section(file_name, section_keywords[section], 1, int(fields.size()), words, findings,
                                [&](int, int line, const std::string& text, range_check& ranges) {
                                    const std::vector<int> v = scan(section, text);
                                    ranges.record(line, table, v);
                                    return int(v.size());
                                });
        if (!found) return;
    }
}

void game_options::write_settings(std::ostream& out) const {
    gamefile::Writer w(out);
    using gamefile::FieldLine;
    auto flags = [](FieldLine& line, std::initializer_list<int> values) {
        for (int v : values) line.add(v, 2);
    };

    FieldLine computer;
    flags(computer, {axis_computer_, allied_computer_, russia_computer_});
    write_section(w, "OPTIONS", computer.str());

    FieldLine balance;
    flags(balance, {computer_hidden_, computer_favored_, strength_level_, allied_improved_});
    write_section(w, "BALANCE", balance.str());

    FieldLine handicap;
    flags(handicap, {chaos_at_okw_, hold_stand_and_die_, partisans_, allow_vichy_units_, auto_defend_england_air_,
                     japan_war_in_siberia_, liberation_politics_, must_buy_pol_fra_, ignore_amphib_weather_});
    write_section(w, "HANDICAP", handicap.str());

    FieldLine settings;
    flags(settings,
          {select_assault_, combat_sound_, panzer_sound_, impulse_end_request_, auto_close_popups_, attack_request_,
           dice_with_sound_, animated_dice_, sliding_moves_, allow_unit_edit_, show_hex_grid_});
    settings.add(computer_results_delay_, 3).add(human_results_delay_, 3).add(comp_move_delay_, 4);
    write_section(w, "GAMESETTINGS", settings.str());

    // DEBUG is read as separated numbers: a value that fills its width gets a
    // blank before it, so that it never runs into the one before.
    std::string debug;
    auto add = [&debug](int value, int width) {
        std::string f = gamefile::field(value, width);
        if (!debug.empty() && f[0] != ' ') debug += ' ';
        debug += f;
    };
    for (int v : {debug_blitz_, debug_dissolution_, debug_supply_messages_, debug_unit_supply_, debug_russian_winter_,
                  debug_unit_upgrade_, debug_convoy_info_, debug_ap_reset_})
        add(v, 2);
    add(debug_supply_unit_, 4);
    for (int v : {debug_base_x_, debug_base_y_, debug_trace_x_, debug_trace_y_, debug_hexctrl_x_, debug_hexctrl_y_})
        add(v, 3);
    add(debug_ai_unit_, 4);
    for (int v : {debug_base_threat_, debug_naval_combat_odds_, show_base_partition_type_}) add(v, 2);
    write_section(w, "DEBUG", debug);
}
