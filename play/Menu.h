// The game menu: the setup screen, which shows and edits every game option
// (the game's options, model/game_options.h) and starts, loads and saves
// games.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "model/game_options.h"
#include "model/hooks.h"
#include "ui/controls.h"

class TMenuForm : public ui::Form {
public:
    TMenuForm();
    ~TMenuForm() override;

    // Options: a getter per option and a setter for the option dialogs, on
    // the game's options, which this window shows and edits.
#define VARNHOLT_MENU_OPTION(type, name) \
    type name() const { return options.name(); } \
    void set_##name(type v) { options.set_##name(v); }
    VARNHOLT_GAME_OPTIONS(VARNHOLT_MENU_OPTION)
#undef VARNHOLT_MENU_OPTION
    short results_delay(bool computer) const { return options.results_delay(computer); }

    // The five option sections (see game_options); the check boxes then show
    // what was read.
    bool read_settings(const std::string& file_name);
    void write_settings(std::ostream* out);
    // The computer-player check boxes show the options, painted at once.
    void show_computer_players();
    // The label beside SCEN names the game; a name wider than the label shows
    // its end, led by "...", and the whole name is the label's hint.
    void show_game_name(const std::string& name);
    const std::string& game_name() const { return game_name_; }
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
    hook<void()> open_handicap_dialog{"menu.open_handicap_dialog"};
    hook<void()> open_balance_dialog{"menu.open_balance_dialog"};
    hook<void()> open_settings_dialog{"menu.open_settings_dialog"};
    hook<void()> open_debug_dialog{"menu.open_debug_dialog"};

    ui::Button GameBtn, ScenarioBtn, LoadBtn, SaveBtn, AxisBtn, AlliedBtn, RussiaBtn, HandicapBtn, BalanceBtn,
        EditBtn, DebugBtn, EndBtn;
    ui::Label ScenarioLbl;
    ui::CheckBox AxisChk, AlliedChk, RussiaChk;
    ui::Label ContinueLbl, AxisLbl, AlliedLbl, RussiaLbl, HandicapLbl, BalanceLbl, SettingsLbl, DebugLbl, EndLbl;

private:
    void layout();

    unsigned char hex_grid_at_show_ = 0;
    std::string game_name_;
};

extern TMenuForm* MenuForm;

// The game menu made at start-up.
TMenuForm& game_menu();
