// The game menu: the setup screen and the holder of every game option. There
// is no configuration file: each option lives here, is read from every
// scenario or saved game and written back with every save.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "ui/controls.h"

class TMenuForm : public ui::Form {
public:
    TMenuForm();

    // Options: a getter per option, and a setter for the option dialogs. Every
    // option starts at 0 when the program starts.
    unsigned char chaos_at_okw() const { return chaos_at_okw_; }
    void set_chaos_at_okw(unsigned char v) { chaos_at_okw_ = v; }
    unsigned char hold_stand_and_die() const { return hold_stand_and_die_; }
    void set_hold_stand_and_die(unsigned char v) { hold_stand_and_die_ = v; }
    unsigned char partisans() const { return partisans_; }
    void set_partisans(unsigned char v) { partisans_ = v; }
    unsigned char japan_war_in_siberia() const { return japan_war_in_siberia_; }
    void set_japan_war_in_siberia(unsigned char v) { japan_war_in_siberia_ = v; }
    unsigned char liberation_politics() const { return liberation_politics_; }
    void set_liberation_politics(unsigned char v) { liberation_politics_ = v; }
    unsigned char allow_vichy_units() const { return allow_vichy_units_; }
    void set_allow_vichy_units(unsigned char v) { allow_vichy_units_ = v; }
    unsigned char auto_defend_england_air() const { return auto_defend_england_air_; }
    void set_auto_defend_england_air(unsigned char v) { auto_defend_england_air_ = v; }
    unsigned char must_buy_pol_fra() const { return must_buy_pol_fra_; }
    void set_must_buy_pol_fra(unsigned char v) { must_buy_pol_fra_ = v; }
    unsigned char ignore_amphib_weather() const { return ignore_amphib_weather_; }
    void set_ignore_amphib_weather(unsigned char v) { ignore_amphib_weather_ = v; }
    unsigned char computer_hidden() const { return computer_hidden_; }
    void set_computer_hidden(unsigned char v) { computer_hidden_ = v; }
    unsigned char computer_favored() const { return computer_favored_; }
    void set_computer_favored(unsigned char v) { computer_favored_ = v; }
    unsigned char strength_level() const { return strength_level_; }
    void set_strength_level(unsigned char v) { strength_level_ = v; }
    unsigned char allied_improved() const { return allied_improved_; }
    void set_allied_improved(unsigned char v) { allied_improved_ = v; }
    unsigned char select_assault() const { return select_assault_; }
    void set_select_assault(unsigned char v) { select_assault_ = v; }
    unsigned char combat_sound() const { return combat_sound_; }
    void set_combat_sound(unsigned char v) { combat_sound_ = v; }
    unsigned char panzer_sound() const { return panzer_sound_; }
    void set_panzer_sound(unsigned char v) { panzer_sound_ = v; }
    unsigned char impulse_end_request() const { return impulse_end_request_; }
    void set_impulse_end_request(unsigned char v) { impulse_end_request_ = v; }
    unsigned char auto_close_popups() const { return auto_close_popups_; }
    void set_auto_close_popups(unsigned char v) { auto_close_popups_ = v; }
    unsigned char attack_request() const { return attack_request_; }
    void set_attack_request(unsigned char v) { attack_request_ = v; }
    unsigned char dice_with_sound() const { return dice_with_sound_; }
    void set_dice_with_sound(unsigned char v) { dice_with_sound_ = v; }
    unsigned char animated_dice() const { return animated_dice_; }
    void set_animated_dice(unsigned char v) { animated_dice_ = v; }
    unsigned char show_hex_grid() const { return show_hex_grid_; }
    void set_show_hex_grid(unsigned char v) { show_hex_grid_ = v; }
    unsigned char sliding_moves() const { return sliding_moves_; }
    void set_sliding_moves(unsigned char v) { sliding_moves_ = v; }
    unsigned char allow_unit_edit() const { return allow_unit_edit_; }
    void set_allow_unit_edit(unsigned char v) { allow_unit_edit_ = v; }
    short computer_results_delay() const { return computer_results_delay_; }
    void set_computer_results_delay(short v) { computer_results_delay_ = v; }
    short human_results_delay() const { return human_results_delay_; }
    void set_human_results_delay(short v) { human_results_delay_ = v; }
    // The results delay of a combat of the computer (true) or of a human player.
    short results_delay(bool computer) const { return computer ? computer_results_delay_ : human_results_delay_; }
    short comp_move_delay() const { return comp_move_delay_; }
    void set_comp_move_delay(short v) { comp_move_delay_ = v; }
    unsigned char debug_blitz() const { return debug_blitz_; }
    void set_debug_blitz(unsigned char v) { debug_blitz_ = v; }
    unsigned char debug_dissolution() const { return debug_dissolution_; }
    void set_debug_dissolution(unsigned char v) { debug_dissolution_ = v; }
    unsigned char debug_supply_messages() const { return debug_supply_messages_; }
    void set_debug_supply_messages(unsigned char v) { debug_supply_messages_ = v; }
    unsigned char debug_unit_supply() const { return debug_unit_supply_; }
    void set_debug_unit_supply(unsigned char v) { debug_unit_supply_ = v; }
    unsigned char debug_russian_winter() const { return debug_russian_winter_; }
    void set_debug_russian_winter(unsigned char v) { debug_russian_winter_ = v; }
    unsigned char debug_unit_upgrade() const { return debug_unit_upgrade_; }
    void set_debug_unit_upgrade(unsigned char v) { debug_unit_upgrade_ = v; }
    unsigned char debug_convoy_info() const { return debug_convoy_info_; }
    void set_debug_convoy_info(unsigned char v) { debug_convoy_info_ = v; }
    unsigned char debug_ap_reset() const { return debug_ap_reset_; }
    void set_debug_ap_reset(unsigned char v) { debug_ap_reset_ = v; }
    short debug_supply_unit() const { return debug_supply_unit_; }
    void set_debug_supply_unit(short v) { debug_supply_unit_ = v; }
    short debug_base_x() const { return debug_base_x_; }
    void set_debug_base_x(short v) { debug_base_x_ = v; }
    short debug_base_y() const { return debug_base_y_; }
    void set_debug_base_y(short v) { debug_base_y_ = v; }
    short debug_trace_x() const { return debug_trace_x_; }
    void set_debug_trace_x(short v) { debug_trace_x_ = v; }
    short debug_trace_y() const { return debug_trace_y_; }
    void set_debug_trace_y(short v) { debug_trace_y_ = v; }
    short debug_hexctrl_x() const { return debug_hexctrl_x_; }
    void set_debug_hexctrl_x(short v) { debug_hexctrl_x_ = v; }
    short debug_hexctrl_y() const { return debug_hexctrl_y_; }
    void set_debug_hexctrl_y(short v) { debug_hexctrl_y_ = v; }
    short debug_ai_unit() const { return debug_ai_unit_; }
    void set_debug_ai_unit(short v) { debug_ai_unit_ = v; }
    unsigned char debug_base_threat() const { return debug_base_threat_; }
    void set_debug_base_threat(unsigned char v) { debug_base_threat_ = v; }
    unsigned char debug_naval_combat_odds() const { return debug_naval_combat_odds_; }
    void set_debug_naval_combat_odds(unsigned char v) { debug_naval_combat_odds_ = v; }
    unsigned char show_base_partition_type() const { return show_base_partition_type_; }
    void set_show_base_partition_type(unsigned char v) { show_base_partition_type_ = v; }

    // The computer-player switches are the check boxes themselves.
    bool axis_computer() const { return AxisChk.checked(); }
    bool allied_computer() const { return AlliedChk.checked(); }
    bool russia_computer() const { return RussiaChk.checked(); }

    // The five option sections, read as a chain in the order OPTIONS,
    // HANDICAP, BALANCE, GAMESETTINGS, DEBUG: a missing one skips the rest.
    // True when all five were read.
    bool read_settings(const std::string& file_name);
    // Writes OPTIONS, BALANCE, HANDICAP, GAMESETTINGS, DEBUG; nothing when
    // there is no file.
    void write_settings(std::ostream* out);
    // A game was started or loaded: the game buttons work; RUSSIA and ALLIED
    // stay locked when Russia, or Britain, is conquered.
    void enable_game_buttons();
    // The game was closed ("GAME" keeps its state).
    void disable_game_buttons();

    // The buttons.
    void GameBtnClick();
    void ScenarioBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void EndBtnClick();

    // The four option dialogs open through these; a dialog button works only
    // while its dialog is there to open.
    std::function<void()> open_handicap_dialog, open_balance_dialog, open_settings_dialog, open_debug_dialog;

    ui::Button GameBtn, ScenarioBtn, LoadBtn, SaveBtn, AxisBtn, AlliedBtn, RussiaBtn, HandicapBtn, BalanceBtn,
        EditBtn, DebugBtn, EndBtn;
    ui::Label ScenarioLbl;
    ui::CheckBox AxisChk, AlliedChk, RussiaChk;
    ui::Label ContinueLbl, AxisLbl, AlliedLbl, RussiaLbl, HandicapLbl, BalanceLbl, SettingsLbl, DebugLbl, EndLbl;

private:
    bool read_options(const std::string& file_name);
    bool read_handicap(const std::string& file_name);
    bool read_balance(const std::string& file_name);
    bool read_game_settings(const std::string& file_name);
    bool read_debug(const std::string& file_name);
    void layout();

    unsigned char hex_grid_at_show_ = 0;
    unsigned char chaos_at_okw_ = 0;
    unsigned char hold_stand_and_die_ = 0;
    unsigned char partisans_ = 0;
    unsigned char japan_war_in_siberia_ = 0;
    unsigned char liberation_politics_ = 0;
    unsigned char allow_vichy_units_ = 0;
    unsigned char auto_defend_england_air_ = 0;
    unsigned char must_buy_pol_fra_ = 0;
    unsigned char ignore_amphib_weather_ = 0;
    unsigned char computer_hidden_ = 0;
    unsigned char computer_favored_ = 0;
    unsigned char strength_level_ = 0;
    unsigned char allied_improved_ = 0;
    unsigned char select_assault_ = 0;
    unsigned char combat_sound_ = 0;
    unsigned char panzer_sound_ = 0;
    unsigned char impulse_end_request_ = 0;
    unsigned char auto_close_popups_ = 0;
    unsigned char attack_request_ = 0;
    unsigned char dice_with_sound_ = 0;
    unsigned char animated_dice_ = 0;
    unsigned char show_hex_grid_ = 0;
    unsigned char sliding_moves_ = 0;
    unsigned char allow_unit_edit_ = 0;
    short computer_results_delay_ = 0;
    short human_results_delay_ = 0;
    short comp_move_delay_ = 0;
    unsigned char debug_blitz_ = 0;
    unsigned char debug_dissolution_ = 0;
    unsigned char debug_supply_messages_ = 0;
    unsigned char debug_unit_supply_ = 0;
    unsigned char debug_russian_winter_ = 0;
    unsigned char debug_unit_upgrade_ = 0;
    unsigned char debug_convoy_info_ = 0;
    unsigned char debug_ap_reset_ = 0;
    short debug_supply_unit_ = 0;
    short debug_base_x_ = 0;
    short debug_base_y_ = 0;
    short debug_trace_x_ = 0;
    short debug_trace_y_ = 0;
    short debug_hexctrl_x_ = 0;
    short debug_hexctrl_y_ = 0;
    short debug_ai_unit_ = 0;
    unsigned char debug_base_threat_ = 0;
    unsigned char debug_naval_combat_odds_ = 0;
    unsigned char show_base_partition_type_ = 0;
};

extern TMenuForm* MenuForm;

// The game menu as every rule reaches it: created on first use when the
// start-up has not created it yet (tests, tools).
TMenuForm& game_menu();
