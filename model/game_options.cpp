#include "model/game_options.h"

#include <algorithm>
#include <initializer_list>

#include "model/gamefile.h"
#include "model/general_data.h"

game_options options;

namespace {

unsigned char flag(int v) { return v != 0 ? 1 : 0; }

short clamped(int v, int high) { return static_cast<short>(std::clamp(v, 0, high)); }

// The data line of a section: the file opened and its keyword searched from
// the top. An unreadable file gives false without a word; a missing keyword
// is reported.
bool setting_line(const std::string& file_name, const char* keyword, std::string& line) {
    gamefile::LineReader in;
    if (!general_data::open_section(in, file_name, keyword)) return false;
    line = in.read_line();
    return true;
}

// Scans flags of a width into the fields; a missing number keeps the field.
void scan_flags(gamefile::Fields& f, std::initializer_list<unsigned char*> fields, int width = 2) {
    for (unsigned char* field : fields) {
        int v = *field;
        if (f.integer(v, width)) *field = flag(v);
    }
}

void write_section(gamefile::Writer& w, const char* keyword, const std::string& data) {
    w.keyword_b(keyword);
    w.line(data);
}

}  // namespace

bool game_options::read_settings(const std::string& file_name) {
    return read_options(file_name) && read_handicap(file_name) && read_balance(file_name) &&
           read_game_settings(file_name) && read_debug(file_name);
}

bool game_options::read_options(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "OPTIONS", line)) return false;
    gamefile::Fields f(line);
    for (bool* computer : {&axis_computer_, &allied_computer_, &russia_computer_}) {
        int v = *computer ? 1 : 0;
        if (f.integer(v, 2)) *computer = v != 0;
    }
    return true;
}

bool game_options::read_handicap(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "HANDICAP", line)) return false;
    gamefile::Fields f(line);
    // The order of the handicap dialog's boxes, top to bottom.
    scan_flags(f, {&chaos_at_okw_, &hold_stand_and_die_, &partisans_, &allow_vichy_units_, &auto_defend_england_air_,
                   &japan_war_in_siberia_, &liberation_politics_, &must_buy_pol_fra_, &ignore_amphib_weather_});
    return true;
}

bool game_options::read_balance(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "BALANCE", line)) return false;
    gamefile::Fields f(line);
    scan_flags(f, {&computer_hidden_, &computer_favored_});
    int level = strength_level_;
    // The level names a strength: held within the five there are.
    if (f.integer(level, 2)) strength_level_ = static_cast<unsigned char>(std::clamp(level, 0, max_strength_level));
    scan_flags(f, {&allied_improved_});
    return true;
}

bool game_options::read_game_settings(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "GAMESETTINGS", line)) return false;
    gamefile::Fields f(line);
    scan_flags(f, {&select_assault_, &combat_sound_, &panzer_sound_, &impulse_end_request_, &auto_close_popups_,
                   &attack_request_, &dice_with_sound_, &animated_dice_, &sliding_moves_, &allow_unit_edit_,
                   &show_hex_grid_});
    // The delays are held within the ranges their dialog offers.
    int v = computer_results_delay_;
    if (f.integer(v, 3)) computer_results_delay_ = clamped(v, max_results_delay);
    v = human_results_delay_;
    if (f.integer(v, 3)) human_results_delay_ = clamped(v, max_results_delay);
    v = comp_move_delay_;
    if (f.integer(v, 4)) comp_move_delay_ = clamped(v, max_move_delay);
    return true;
}

bool game_options::read_debug(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "DEBUG", line)) return false;
    // Nineteen numbers separated by blanks.
    gamefile::Fields f(line);
    scan_flags(f,
               {&debug_blitz_, &debug_dissolution_, &debug_supply_messages_, &debug_unit_supply_,
                &debug_russian_winter_, &debug_unit_upgrade_, &debug_convoy_info_, &debug_ap_reset_},
               0);
    for (short* field : {&debug_supply_unit_, &debug_base_x_, &debug_base_y_, &debug_trace_x_, &debug_trace_y_,
                         &debug_hexctrl_x_, &debug_hexctrl_y_, &debug_ai_unit_}) {
        int v = *field;
        if (f.integer(v)) *field = static_cast<short>(v);
    }
    scan_flags(f, {&debug_base_threat_, &debug_naval_combat_odds_, &show_base_partition_type_}, 0);
    return true;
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
    flags(settings, {select_assault_, combat_sound_, panzer_sound_, impulse_end_request_, auto_close_popups_,
                     attack_request_, dice_with_sound_, animated_dice_, sliding_moves_, allow_unit_edit_,
                     show_hex_grid_});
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
