#include "model/game_options.h"

#include <algorithm>
#include <string>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/record_fields.h"
#include "model/section_check.h"

game_options options;

namespace {

// The five sections, in the order the chain reads them, each with the form
// of its line: the first four by their widths, DEBUG as numbers separated by
// blanks.
struct menu_section {
    const char* keyword;
    line_form form;
};
// clang-format off
constexpr menu_section menu_sections[] = {
    {"OPTIONS", line_form::packed}, {"HANDICAP", line_form::packed}, {"BALANCE", line_form::packed},
    {"GAMESETTINGS", line_form::packed}, {"DEBUG", line_form::spaced},
};
// clang-format on
enum { options_section, handicap_section, balance_section, settings_section, debug_section };
// The sections in the order of the writer.
constexpr int write_order[] = {options_section, balance_section, handicap_section, settings_section, debug_section};

// An option that is a flag of the menu: set by any number but 0.
field_slot flag(unsigned char& v, const char* name, int width) { return field_slot(v, width, {name, 0, 1}).as_flag(); }

// A traced unit id or hex: a 16-bit value, as the option holds it. One that
// names no unit or hex traces nothing.
field_slot traced(short& v, const char* name, int width) { return {v, width, {name, -32768, 32767}}; }

// The computer's pause at a move, at most the longest its four columns
// write with a blank before it (999 ms): a pause of four digits would stretch
// a computer impulse of some hundred moves over many minutes.
constexpr int longest_move_delay = 999;
int held_move_delay(int v) { return std::min(v, longest_move_delay); }

}  // namespace

std::vector<std::string> game_options::keywords() {
    std::vector<std::string> out;
    for (const menu_section& m : menu_sections) out.emplace_back(m.keyword);
    return out;
}

std::vector<field_slot> game_options::fields(int section, game_options& o) {
    // clang-format off
    switch (section) {
    case options_section:
        return {
            {o.axis_computer_, 2, {"Axis computer flag", 0, 1}},
            {o.allied_computer_, 2, {"Allied computer flag", 0, 1}},
            {o.russia_computer_, 2, {"Russian computer flag", 0, 1}},
        };
    case handicap_section:
        // The order of the handicap dialog's boxes, top to bottom.
        return {
            flag(o.chaos_at_okw_, "chaos at OKW flag", 2),
            flag(o.hold_stand_and_die_, "stand and die flag", 2),
            flag(o.partisans_, "partisans flag", 2),
            flag(o.allow_vichy_units_, "Vichy units flag", 2),
            flag(o.auto_defend_england_air_, "England air defence flag", 2),
            flag(o.japan_war_in_siberia_, "Japan war flag", 2),
            flag(o.liberation_politics_, "liberation politics flag", 2),
            flag(o.must_buy_pol_fra_, "Polish and French units flag", 2),
            flag(o.ignore_amphib_weather_, "amphibious weather flag", 2),
        };
    case balance_section:
        return {
            flag(o.computer_hidden_, "computer hidden flag", 2),
            flag(o.computer_favored_, "computer favored flag", 2),
            // A byte: the balance takes a level past its five as the normal
            // one (balance::level_or_normal).
            {o.strength_level_, 2, {"strength level", 0, 255}},
            flag(o.allied_improved_, "Allied improvement flag", 2),
        };
    case settings_section:
        return {
            flag(o.select_assault_, "select assault flag", 2),
            flag(o.combat_sound_, "combat sound flag", 2),
            flag(o.panzer_sound_, "panzer sound flag", 2),
            flag(o.impulse_end_request_, "impulse end request flag", 2),
            flag(o.auto_close_popups_, "auto-close flag", 2),
            flag(o.attack_request_, "attack request flag", 2),
            flag(o.dice_with_sound_, "dice sound flag", 2),
            flag(o.animated_dice_, "animated dice flag", 2),
            flag(o.sliding_moves_, "sliding moves flag", 2),
            flag(o.allow_unit_edit_, "unit edit flag", 2),
            flag(o.show_hex_grid_, "hex grid flag", 2),
            // 16-bit values: below 1 a combat shows no results window, from
            // 10 on it waits for the player, so any value the three columns
            // carry is a delay.
            {o.computer_results_delay_, 3, {"computer results delay", -99, 999}},
            {o.human_results_delay_, 3, {"human results delay", -99, 999}},
            // A 16-bit value: the computer sleeps this many milliseconds at
            // every unit it moves (none below 0). The settings dialog offers
            // up to 900, and a value above it is only a slower pause; a
            // pause of four digits is held at 999 as it is read. Any value
            // the four columns carry loads.
            field_slot(o.comp_move_delay_, 4, {"computer move delay", -999, 9999})
                .held_by(held_move_delay, "the longest pause of three digits"),
        };
    case debug_section:
        return {
            flag(o.debug_blitz_, "Blitz flag", 2),
            flag(o.debug_dissolution_, "dissolution flag", 2),
            flag(o.debug_supply_messages_, "base supply flag", 2),
            flag(o.debug_unit_supply_, "unit supply flag", 2),
            flag(o.debug_russian_winter_, "Russian winter flag", 2),
            flag(o.debug_unit_upgrade_, "unit upgrade flag", 2),
            flag(o.debug_convoy_info_, "convoy flag", 2),
            flag(o.debug_ap_reset_, "AP reset flag", 2),
            traced(o.debug_supply_unit_, "logging unit", 4),
            traced(o.debug_base_x_, "logging base x", 3),
            traced(o.debug_base_y_, "logging base y", 3),
            traced(o.debug_trace_x_, "trace x", 3),
            traced(o.debug_trace_y_, "trace y", 3),
            traced(o.debug_hexctrl_x_, "hex control x", 3),
            traced(o.debug_hexctrl_y_, "hex control y", 3),
            traced(o.debug_ai_unit_, "AI unit", 4),
            flag(o.debug_base_threat_, "base threat flag", 2),
            flag(o.debug_naval_combat_odds_, "naval odds flag", 2),
            flag(o.show_base_partition_type_, "partition type flag", 2),
        };
    }
    // clang-format on
    return {};
}

bool game_options::read_settings(const std::string& file_name) {
    for (int section = 0; section < sections; ++section)
        if (!read_section(file_name, section)) return false;
    return true;
}

bool game_options::read_section(const std::string& file_name, int section) {
    // An unreadable file gives false without a word; a missing keyword is
    // reported.
    gamefile::LineReader in;
    if (!general_data::open_section(in, file_name, menu_sections[section].keyword)) return false;
    // A number the line does not hold keeps its option as it was.
    read_fields(in.read_line(), fields(section, *this), menu_sections[section].form);
    return true;
}

void game_options::check_file(const std::string& file_name, file_findings& findings) {
    game_options scratch;
    for (int section = 0; section < sections; ++section) {
        std::string after;
        for (int later = section + 1; later < sections; ++later)
            after += (after.empty()          ? ""
                      : later + 1 < sections ? ", "
                                             : " and ") +
                     std::string(menu_sections[later].keyword);
        const std::string missing =
            after.empty() ? std::string("its options keep what they had (from the game before, or their start values).")
                          : gamefile::format(
                                "the game menu reads its sections as a chain, so %s %s not read either: %s "
                                "options and those of %s keep what they had (from the game before, or their start "
                                "values).",
                                after.c_str(), section + 2 < sections ? "are" : "is",
                                section + 2 < sections ? "their" : "its", menu_sections[section].keyword);
        const fixed_words words{missing.c_str(), "what they had."};
        const std::vector<field_slot> t = fields(section, scratch);
        if (!check_fixed_section(file_name, menu_sections[section].keyword, 1, int(t.size()), words, findings,
                                 checked_lines(t, menu_sections[section].form)))
            return;
    }
}

void game_options::write_settings(std::ostream& out) const {
    gamefile::Writer w(out);
    // The tables only read the options; the copy keeps this writer const.
    game_options copy = *this;
    for (int section : write_order) {
        w.keyword_b(menu_sections[section].keyword);
        w.line(line_of(fields(section, copy), menu_sections[section].form));
    }
}
