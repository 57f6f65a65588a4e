// The general data of a game: the calendar, the two sides' alliance data, the
// undo record of the last move, the moves allowances, and the rule tables and
// weather that travel with the general data in every game file. One
// instance: `game_data`. It also answers the names the rules know the dice,
// the arithmetic, the program folder, the dialogs' remembered positions and
// the codes' names by; each of those keeps its state and its code in a room
// of its own (model/dice.h, arithmetic.h, program_files.h,
// dialog_positions.h, code_names.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/arithmetic.h"
#include "model/code_names.h"
#include "model/dialog_positions.h"
#include "model/dice.h"
#include "model/hooks.h"
#include "model/program_files.h"

struct file_findings;

namespace gamefile {
class LineReader;
}

// What the calendar and the purses tell the windows built on top of them:
// every change of a purse, the side to move, the date or the impulse, so that
// the captions that show them follow at once. Empty: nothing.
struct status_links {
    hook<void()> status_changed{"general.status_changed"};
};
status_links& links_of_status();
// Tells the windows that a purse, the side, the date or the impulse changed.
void status_changed();

// One side's alliance data (index 0 AXIS, 1 ALLIED).
struct side_data {
    static constexpr int sea_zones = 7;

    int mrls = 0;                              // raised by MRLS effects
    int aws = 0;                               // raised by AWS effects
    int rockets = 0;                           // raised by ROCKETS effects
    int aa_radar = 0;                          // raised by AA-Radar effects
    int invasion_chance = 0;                   // starting amphibious invasion chance, percent
    int dissolution_chance = 0;                // German dissolution chance per lost critical city, percent
    int partisan_range = 0;                    // range of the Russian partisan die
    std::array<bool, sea_zones> invasion{};    // invasion checked from that sea zone this turn; saved
    std::array<bool, sea_zones> evacuation{};  // evacuated from that sea zone this impulse; not saved
};

// A hex whose controller the last move changed, with the controller before.
struct undo_hex {
    int x = -1;
    int y = -1;
    int controller = 0;
};

class general_data {
public:
    static constexpr int axis_side = 0;
    static constexpr int allied_side = 1;
    static constexpr int powers = 5;  // 0 Russia, 1 Germany, 2 Britain, 3 USA, 4 Italy
    static constexpr int weather_zones = 4;
    static constexpr int zone_arctic_circle = 0;
    static constexpr int zone_arctic = 1;
    static constexpr int zone_temperate = 2;
    static constexpr int zone_mediterranean = 3;
    static constexpr int weather_codes = 3;
    static constexpr int weather_dry = 0;
    static constexpr int weather_mud = 1;
    static constexpr int weather_snow = 2;
    static constexpr int dates = 6;  // 0 Jan/Feb .. 5 Nov/Dec
    static constexpr int years = 8;  // 0 1939 .. 7 1946
    static constexpr int impulse_columns = 10;

    general_data();

    // --- Calendar -----------------------------------------------------------
    int dice_delay() const { return dice_delay_; }
    int side() const { return side_; }
    void set_side(int s);
    int date() const { return date_; }
    int year() const { return year_; }
    int impulse() const { return impulse_; }
    // Held within 0..999, the range its field in "GDATA" carries.
    void set_impulse(int i);
    void switch_side();
    // Date + 1; after Nov/Dec comes Jan/Feb of the next year.
    void advance_date();
    static int next_date(int d) { return d >= dates - 1 ? 0 : d + 1; }
    // The end of an impulse: at impulse 0 a new turn (date, reserve moves,
    // invasion flags), otherwise the other side moves; then the operational
    // moves of the impulse are reset.
    void advance();
    bool is_jul_aug_1939() const { return year_ == 0 && date_ == 3; }
    int end_date() const { return end_date_; }
    int end_year() const { return end_year_; }
    bool gdata_flag1() const { return flag1_; }
    bool gdata_flag2() const { return flag2_; }
    // The purse line and the date line of the map window caption and the game
    // information panel; purses indexed by power (0 Russia .. 4 Italy).
    std::string status_text(const std::array<int, powers>& purse) const;

    // --- Per-side data ------------------------------------------------------
    // Levels are held within what their fields in "ADATA" carry.
    int mrls_value(int side) const { return sd(side).mrls; }
    int aws_level(int side) const { return sd(side).aws; }
    int rockets_level(int side) const { return sd(side).rockets; }
    int aa_radar_level(int side) const { return sd(side).aa_radar; }
    int invasion_chance(int side) const { return sd(side).invasion_chance; }
    int dissolution_chance(int side) const { return sd(side).dissolution_chance; }
    int partisan_range(int side) const { return sd(side).partisan_range; }
    void add_mrls(int side, int points);
    void add_aws(int side, int points);
    void add_rockets(int side, int points);
    void add_aa_radar(int side, int points);
    bool invasion_flag(int side, int zone) const;
    void set_invasion_flag(int side, int zone, bool value);
    bool evacuation_flag(int side, int zone) const;
    void set_evacuation_flag(int side, int zone, bool value);

    void clear_turn_flags();     // invasion and evacuation flags of both sides
    void clear_impulse_flags();  // evacuation flags of both sides
    void clear_adata_flags();    // invasion flags of both sides

    // --- Undo of the last move ---------------------------------------------
    void set_undo_position(int x, int y) { undo_x_ = x, undo_y_ = y; }
    void set_undo_aps(int aps) { undo_ap_ = aps; }
    // The id of the unit whose move the record holds, -1 none.
    void set_undo_unit(int id) { undo_unit_ = id; }
    int undo_unit() const { return undo_unit_; }
    int undo_x() const { return undo_x_; }
    int undo_y() const { return undo_y_; }
    int undo_ap() const { return undo_ap_; }
    void clear_undo_hexes() { undo_hexes_.clear(); }
    // Remembers a hex and the controller it had before the move (the mover
    // passes the hex map's controller). Every change is kept, however many.
    void add_undo_hex(int x, int y, int controller);
    // Gives each remembered hex its controller back, in the order stored; the
    // entries stay stored.
    void restore_undo_hexes(const std::function<void(int x, int y, int controller)>& give_back) const;
    const std::vector<undo_hex>& undo_hexes() const { return undo_hexes_; }

    // --- Dice (model/dice.h) -------------------------------------------------
    // The rules' names of the draws.
    static int random(int n) { return dice::random(n); }
    static int roll_d6() { return dice::roll_d6(); }
    static int roll_d10() { return dice::roll_d10(); }
    static int roll_d100() { return dice::roll_d100(); }
    static bool coin_flip() { return dice::coin_flip(); }
    static bool chance(int p) { return dice::chance(p); }

    // --- Arithmetic (model/arithmetic.h) -------------------------------------
    static bool is_odd(int n) { return ::is_odd(n); }
    static int half(int n, bool round_up) { return ::half(n, round_up); }
    static float percent_of(int n, int p) { return ::percent_of(n, p); }
    static int percent_of_int(int n, int p) { return ::percent_of_int(n, p); }

    // --- The program folder (model/program_files.h) -------------------------
    static std::string exe_dir() { return program_files::exe_dir(); }
    static std::string bmp_path(const std::string& name) { return program_files::bmp_path(name); }
    static std::string stratmap_path() { return program_files::stratmap_path(); }
    static std::string default_scenario() { return program_files::default_scenario(); }

    // --- Game file sections -------------------------------------------------
    // Searches the keyword line from the reader's position. On a miss: adds
    // "%s not found!" to the message window and shows it modally.
    static bool find_section(gamefile::LineReader& in, std::string_view keyword);
    // Opens the file and searches the section from the top: an unreadable file
    // is passed over without a word, a missing keyword is reported.
    static bool open_section(gamefile::LineReader& in, const std::string& file_name, std::string_view keyword);
    // The check before a load: the numbers of the general data's sections
    // within what the game holds; a short "GDATA" line, a missing section and
    // a section that ends with the file are noted (what it does not hold
    // keeps its value).
    static void check_file(const std::string& file_name, file_findings& findings);
    // Reseeds the dice, reads "GDATA", then always "ADATA" and the rule
    // tables. True when "GDATA" was found and read.
    bool read(const std::string& file_name);
    bool read_adata(const std::string& file_name);
    // Writes "GDATA", "ADATA" and the rule tables.
    void write(std::ostream& out) const;

    // --- Remembered dialog positions (model/dialog_positions.h) --------------
    static int ass_select_form_top() { return dialog_position(dialog_place::ass_select_top); }
    static int ass_select_form_left() { return dialog_position(dialog_place::ass_select_left); }
    static int results_form_top() { return dialog_position(dialog_place::results_top); }
    static int results_form_left() { return dialog_position(dialog_place::results_left); }
    static int impulse_form_top() { return dialog_position(dialog_place::impulse_top); }
    static int impulse_form_left() { return dialog_position(dialog_place::impulse_left); }
    static int strat_map_form_top() { return dialog_position(dialog_place::strat_map_top); }
    static int strat_map_form_left() { return dialog_position(dialog_place::strat_map_left); }
    static int status_form_top() { return dialog_position(dialog_place::status_top); }
    static int status_form_left() { return dialog_position(dialog_place::status_left); }
    static int new_units_form_top() { return dialog_position(dialog_place::new_units_top); }
    static int new_units_form_left() { return dialog_position(dialog_place::new_units_left); }
    static int new_units_form_height() { return dialog_position(dialog_place::new_units_height); }
    static int new_units_form_width() { return dialog_position(dialog_place::new_units_width); }
    static void set_ass_select_form_top(int v) { set_dialog_position(dialog_place::ass_select_top, v); }
    static void set_ass_select_form_left(int v) { set_dialog_position(dialog_place::ass_select_left, v); }
    static void set_results_form_top(int v) { set_dialog_position(dialog_place::results_top, v); }
    static void set_results_form_left(int v) { set_dialog_position(dialog_place::results_left, v); }
    static void set_impulse_form_top(int v) { set_dialog_position(dialog_place::impulse_top, v); }
    static void set_impulse_form_left(int v) { set_dialog_position(dialog_place::impulse_left, v); }
    static void set_strat_map_form_top(int v) { set_dialog_position(dialog_place::strat_map_top, v); }
    static void set_strat_map_form_left(int v) { set_dialog_position(dialog_place::strat_map_left, v); }
    static void set_status_form_top(int v) { set_dialog_position(dialog_place::status_top, v); }
    static void set_status_form_left(int v) { set_dialog_position(dialog_place::status_left, v); }
    static void set_new_units_form_top(int v) { set_dialog_position(dialog_place::new_units_top, v); }
    static void set_new_units_form_left(int v) { set_dialog_position(dialog_place::new_units_left, v); }
    static void set_new_units_form_height(int v) { set_dialog_position(dialog_place::new_units_height, v); }
    static void set_new_units_form_width(int v) { set_dialog_position(dialog_place::new_units_width, v); }

    // --- Moves allowances (power 0..4) ----------------------------------------
    static int operational_moves(int n);
    static void use_operational_move(int n);
    static int reserve_moves(int n);
    static void use_reserve_move(int n);
    static int default_turn_allowance(int n);
    // Reserve moves of powers 0..4 := 3, 3, 3, 3, 1.
    static void reset_turn_allowances();
    // Operational moves of powers 0..3 := 1; Italy keeps what it has.
    static void reset_impulse_allowances();

    // --- Rule tables ----------------------------------------------------------
    // Indexes outside the tables are brought to their nearest edge.
    static int production_multiplier(int power, int year);
    static int initiative_value(int date, int year);
    // The IMPULSE threshold for the weather of the TEMPERATE zone and the
    // current impulse (impulses above 10 use column 10).
    int impulse_value() const;
    int navy_search(int side, int searcher_class, int target_class) const;
    static int weather_entry(int zone, int die, int date);

    // --- Weather --------------------------------------------------------------
    // Current weather of a zone; 0 (DRY) for a zone outside 0..3.
    static int zone_weather(int zone);
    // One d6 for all zones; the message window lists the die and every zone
    // that is not DRY (not shown). True when any zone's weather changed.
    bool roll_weather(int date);
    // On odd impulses, rolls the weather for the current date. True when it
    // changed (the caller redraws the map).
    bool update_weather();
    // Writes the weather tables to "wzones.txt" in the runtime folder and
    // shows a message.
    static void dump_weather_table();

    // --- Names and colours (model/code_names.h) ------------------------------
    static std::string alliance_name(int code, bool allied_form = false) {
        return code_names::alliance_name(code, allied_form);
    }
    static std::string weather_name(int code) { return code_names::weather_name(code); }
    static std::string zone_name(int zone) { return code_names::zone_name(zone); }
    static std::string date_name(int date) { return code_names::date_name(date); }
    static std::string year_name(int year) { return code_names::year_name(year); }
    static std::uint32_t weather_colour(int code) { return code_names::weather_colour(code); }
    static std::uint32_t zone_colour(int zone) { return code_names::zone_colour(zone); }
    static std::uint32_t partition_colour(int id, const std::array<std::uint32_t, powers>& nation_map_colour) {
        return code_names::partition_colour(id, nation_map_colour);
    }
    static std::uint32_t palette_colour(int index) { return code_names::palette_colour(index); }

    // --- The rule-table sections, each read on its own ----------------------
    static bool read_ordata(const std::string& file_name);
    bool read_navysearch(const std::string& file_name);
    static bool read_production(const std::string& file_name);
    static bool read_weather_table(const std::string& file_name, int zone);
    static bool read_impulse_table(const std::string& file_name);
    static bool read_initiative_table(const std::string& file_name);
    static const char* weather_keyword(int zone);
    // The general data's two sections.
    static constexpr const char* gdata_keyword = "GDATA";
    static constexpr const char* adata_keyword = "ADATA";
    // The keywords of its sections and of the rule tables, in the order of
    // the file.
    static std::vector<std::string> keywords();

private:
    friend struct general_lines;  // the numbers of the "GDATA" and "ADATA" lines (model/general_data.cpp)
    friend struct rule_tables;    // the cells of the rule tables (model/tables.cpp)
    // The check of the rule tables' sections (model/tables.cpp).
    static void check_tables(gamefile::LineReader& in, file_findings& findings);
    // Notes a section of `of` lines that ends with the file after `lines`.
    static void note_cut_table(file_findings& findings, const char* keyword, int lines, int of);

    const side_data& sd(int side) const { return sides_[side == allied_side ? 1 : 0]; }
    side_data& sd(int side) { return sides_[side == allied_side ? 1 : 0]; }
    void write_gdata(std::ostream& out) const;
    void write_adata(std::ostream& out) const;
    void write_navysearch(std::ostream& out) const;
    static void write_ordata(std::ostream& out);
    static void write_production(std::ostream& out);
    static void write_weather_table(std::ostream& out, int zone);
    static void write_impulse_table(std::ostream& out);
    static void write_initiative_table(std::ostream& out);

    int side_ = axis_side;
    bool flag1_ = false;
    bool flag2_ = false;
    int dice_delay_ = 0;
    int impulse_ = 0;
    int date_ = 0;
    int year_ = 0;
    int undo_x_ = 0;
    int undo_y_ = 0;
    int undo_ap_ = 0;
    int undo_unit_ = -1;
    std::vector<undo_hex> undo_hexes_;
    int end_date_ = 0;
    int end_year_ = 0;
    std::array<std::array<std::array<int, 4>, 4>, 2> navy_search_{};
    std::array<side_data, 2> sides_{};

    static std::array<int, powers> operational_moves_left_;
    static std::array<int, powers> reserve_moves_left_;
    static std::array<std::array<int, years>, powers> production_table_;
    static std::array<int, weather_zones> zone_weather_;
    static std::array<std::array<std::array<unsigned char, dates>, 7>, weather_zones> weather_table_;
    static std::array<std::array<int, impulse_columns + 1>, weather_codes> impulse_table_;
    static std::array<std::array<int, years>, dates> initiative_table_;
};

extern general_data game_data;
