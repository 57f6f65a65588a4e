// Every option of the game and the computer-player switches. There is no
// configuration file: the options start at 0 when the program starts, pass
// from game to game, and are read from every scenario or saved game and
// written back with every save, in the five sections of the game menu. The
// game menu window shows and edits them; one instance: `options`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/file_check.h"

// The options: their type and name. Each has a getter of its name and a
// setter set_<name>.
#define VARNHOLT_GAME_OPTIONS(OPTION)               \
    OPTION(unsigned char, chaos_at_okw)             \
    OPTION(unsigned char, hold_stand_and_die)       \
    OPTION(unsigned char, partisans)                \
    OPTION(unsigned char, japan_war_in_siberia)     \
    OPTION(unsigned char, liberation_politics)      \
    OPTION(unsigned char, allow_vichy_units)        \
    OPTION(unsigned char, auto_defend_england_air)  \
    OPTION(unsigned char, must_buy_pol_fra)         \
    OPTION(unsigned char, ignore_amphib_weather)    \
    OPTION(unsigned char, computer_hidden)          \
    OPTION(unsigned char, computer_favored)         \
    OPTION(unsigned char, strength_level)           \
    OPTION(unsigned char, allied_improved)          \
    OPTION(unsigned char, select_assault)           \
    OPTION(unsigned char, combat_sound)             \
    OPTION(unsigned char, panzer_sound)             \
    OPTION(unsigned char, impulse_end_request)      \
    OPTION(unsigned char, auto_close_popups)        \
    OPTION(unsigned char, attack_request)           \
    OPTION(unsigned char, dice_with_sound)          \
    OPTION(unsigned char, animated_dice)            \
    OPTION(unsigned char, show_hex_grid)            \
    OPTION(unsigned char, sliding_moves)            \
    OPTION(unsigned char, allow_unit_edit)          \
    OPTION(short, computer_results_delay)           \
    OPTION(short, human_results_delay)              \
    OPTION(short, comp_move_delay)                  \
    OPTION(unsigned char, debug_blitz)              \
    OPTION(unsigned char, debug_dissolution)        \
    OPTION(unsigned char, debug_supply_messages)    \
    OPTION(unsigned char, debug_unit_supply)        \
    OPTION(unsigned char, debug_russian_winter)     \
    OPTION(unsigned char, debug_unit_upgrade)       \
    OPTION(unsigned char, debug_convoy_info)        \
    OPTION(unsigned char, debug_ap_reset)           \
    OPTION(short, debug_supply_unit)                \
    OPTION(short, debug_base_x)                     \
    OPTION(short, debug_base_y)                     \
    OPTION(short, debug_trace_x)                    \
    OPTION(short, debug_trace_y)                    \
    OPTION(short, debug_hexctrl_x)                  \
    OPTION(short, debug_hexctrl_y)                  \
    OPTION(short, debug_ai_unit)                    \
    OPTION(unsigned char, debug_base_threat)        \
    OPTION(unsigned char, debug_naval_combat_odds)  \
    OPTION(unsigned char, show_base_partition_type) \
    OPTION(bool, axis_computer)                     \
    OPTION(bool, allied_computer)                   \
    OPTION(bool, russia_computer)

class field_slot;

class game_options {
public:
    // The delays the settings dialog offers.
    static constexpr int max_results_delay = 10;
    static constexpr int max_move_delay = 900;

#define VARNHOLT_OPTION_ACCESS(type, name) \
    type name() const { return name##_; }  \
    void set_##name(type v) { name##_ = v; }
    VARNHOLT_GAME_OPTIONS(VARNHOLT_OPTION_ACCESS)
#undef VARNHOLT_OPTION_ACCESS

    // The results delay of a combat of the computer (true) or of a human player.
    short results_delay(bool computer) const { return computer ? computer_results_delay_ : human_results_delay_; }

    // Every option back to 0, as at the start of the program.
    void reset() { *this = game_options(); }

    // The five sections, read as a chain in the order OPTIONS, HANDICAP,
    // BALANCE, GAMESETTINGS, DEBUG: a missing one skips the rest. True when
    // all five were read.
    bool read_settings(const std::string& file_name);
    // Writes OPTIONS, BALANCE, HANDICAP, GAMESETTINGS, DEBUG.
    void write_settings(std::ostream& out) const;

    // The check before a load: the numbers of each section the chain reads
    // within their ranges, after the readers' rules (a flag is set by any
    // number but 0, the strength level is a byte, the delays and the traced
    // ids and hexes are 16-bit values). The first missing section is noted
    // with the sections it leaves unread.
    static void check_file(const std::string& file_name, file_findings& findings);
    // The keywords of its sections, in the order of the file.
    static std::vector<std::string> keywords();

private:
    static constexpr int sections = 5;
    // The numbers of a section's line (in the order the chain reads the
    // sections), bound to the options of `o`, in the order of the line.
    static std::vector<field_slot> fields(int section, game_options& o);
    // One section; false when it is missing.
    bool read_section(const std::string& file_name, int section);

#define VARNHOLT_OPTION_FIELD(type, name) type name##_ = 0;
    VARNHOLT_GAME_OPTIONS(VARNHOLT_OPTION_FIELD)
#undef VARNHOLT_OPTION_FIELD
};

extern game_options options;
