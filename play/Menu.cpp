#include "play/Menu.h"

#include <algorithm>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "play/GameFile.h"
#include "play/MainForm.h"
#include "ui/dialogs.h"

TMenuForm* MenuForm = nullptr;

TMenuForm& game_menu() {
    if (!MenuForm) MenuForm = new TMenuForm();
    return *MenuForm;
}

namespace {

// The strength levels the balance dialog names, and the delays its dialogs
// offer.
constexpr int max_strength_level = 4;
constexpr int max_results_delay = 10;
constexpr int max_move_delay = 900;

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

TMenuForm::TMenuForm()
    : ui::Form("MenuForm"),
      GameBtn(this), ScenarioBtn(this), LoadBtn(this), SaveBtn(this), AxisBtn(this), AlliedBtn(this),
      RussiaBtn(this), HandicapBtn(this), BalanceBtn(this), EditBtn(this), DebugBtn(this), EndBtn(this),
      ScenarioLbl(this), AxisChk(this), AlliedChk(this), RussiaChk(this), ContinueLbl(this), AxisLbl(this),
      AlliedLbl(this), RussiaLbl(this), HandicapLbl(this), BalanceLbl(this), SettingsLbl(this), DebugLbl(this),
      EndLbl(this) {
    set_caption("Game Menu");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clTeal);
    set_client_size(259, 452);
    layout();

    GameBtn.on_click = [this] { GameBtnClick(); };
    ScenarioBtn.on_click = [this] { ScenarioBtnClick(); };
    LoadBtn.on_click = [this] { LoadBtnClick(); };
    SaveBtn.on_click = [this] { SaveBtnClick(); };
    AxisBtn.on_click = [this] { AxisChk.set_checked(!AxisChk.checked()); };
    AlliedBtn.on_click = [this] { AlliedChk.set_checked(!AlliedChk.checked()); };
    RussiaBtn.on_click = [this] { RussiaChk.set_checked(!RussiaChk.checked()); };
    HandicapBtn.on_click = [this] { if (open_handicap_dialog) open_handicap_dialog(); };
    BalanceBtn.on_click = [this] { if (open_balance_dialog) open_balance_dialog(); };
    EditBtn.on_click = [this] { if (open_settings_dialog) open_settings_dialog(); };
    DebugBtn.on_click = [this] { if (open_debug_dialog) open_debug_dialog(); };
    EndBtn.on_click = [this] { EndBtnClick(); };

    // The map draws the grid or not: recomposed once when the menu closes
    // with another setting than it was shown with.
    on_show = [this] { hex_grid_at_show_ = show_hex_grid_; };
    on_close = [this](ui::CloseAction&) {
        if (show_hex_grid_ != hex_grid_at_show_) {
            hex_grid_at_show_ = show_hex_grid_;
            redraw_map(true);
        }
    };
}

void TMenuForm::layout() {
    struct row {
        ui::Button& button;
        const char* caption;
        ui::Label* label;
        const char* text;
        bool enabled;
    };
    const row rows[] = {
        {GameBtn, "GAME", &ContinueLbl, "Continue", false},
        {ScenarioBtn, "SCEN", &ScenarioLbl, "No game loaded.", true},
        {LoadBtn, "LOAD", nullptr, "", true},
        {SaveBtn, "SAVE", nullptr, "", false},
        {AxisBtn, "AXIS", &AxisLbl, "Computer Player", false},
        {AlliedBtn, "ALLIED", &AlliedLbl, "Computer Player", false},
        {RussiaBtn, "RUSSIA", &RussiaLbl, "Computer Player", false},
        {HandicapBtn, "HANDICAP", &HandicapLbl, "Handicap Options", false},
        {BalanceBtn, "Balance", &BalanceLbl, "Game Balance", false},
        {EditBtn, "Settings", &SettingsLbl, "Game Settings", false},
        {DebugBtn, "DEBUG", &DebugLbl, "Show debug data", false},
        {EndBtn, "END", &EndLbl, "End Game", true},
    };
    ui::Font bold;
    bold.bold = true;
    int top = 10;
    for (const row& r : rows) {
        r.button.set_bounds(12, top, 75, 27);
        r.button.set_caption(r.caption);
        r.button.set_font(bold);
        r.button.set_enabled(r.enabled);
        if (r.label) {
            r.label->set_bounds(98, top + 6, 150, 16);
            r.label->set_caption(r.text);
            r.label->set_font(bold);
            r.label->set_transparent(true);
        }
        top += 36;
    }
    ui::CheckBox* boxes[] = {&AxisChk, &AlliedChk, &RussiaChk};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->set_bounds(222, 10 + (4 + i) * 36 + 5, 20, 17);
        boxes[i]->set_checked(false);
    }
    GameBtn.set_name("GameBtn");
    ScenarioBtn.set_name("ScenarioBtn");
    LoadBtn.set_name("LoadBtn");
    SaveBtn.set_name("SaveBtn");
    AxisBtn.set_name("AxisBtn");
    AlliedBtn.set_name("AlliedBtn");
    RussiaBtn.set_name("RussiaBtn");
    HandicapBtn.set_name("HandicapBtn");
    BalanceBtn.set_name("BalanceBtn");
    EditBtn.set_name("EditBtn");
    DebugBtn.set_name("DebugBtn");
    EndBtn.set_name("EndBtn");
    ScenarioLbl.set_name("ScenarioLbl");
    AxisChk.set_name("AxisChk");
    AlliedChk.set_name("AlliedChk");
    RussiaChk.set_name("RussiaChk");
}

// ---------------------------------------------------------------------------
// Buttons.

void TMenuForm::enable_game_buttons() {
    for (ui::Control* c : {static_cast<ui::Control*>(&GameBtn), static_cast<ui::Control*>(&RussiaBtn),
                           static_cast<ui::Control*>(&RussiaChk), static_cast<ui::Control*>(&AlliedBtn),
                           static_cast<ui::Control*>(&AlliedChk), static_cast<ui::Control*>(&AxisBtn),
                           static_cast<ui::Control*>(&SaveBtn)})
        c->set_enabled(true);
    // An option dialog's button works while its dialog is there to open.
    EditBtn.set_enabled(bool(open_settings_dialog));
    BalanceBtn.set_enabled(bool(open_balance_dialog));
    HandicapBtn.set_enabled(bool(open_handicap_dialog));
    DebugBtn.set_enabled(bool(open_debug_dialog));
    if (nations.alliance(RUSSIA) == CONQUERED) {
        RussiaBtn.set_enabled(false);
        RussiaChk.set_enabled(false);
    }
    if (nations.alliance(BRITAIN) == CONQUERED) {
        AlliedBtn.set_enabled(false);
        AlliedChk.set_enabled(false);
    }
}

void TMenuForm::disable_game_buttons() {
    for (ui::Control* c :
         {static_cast<ui::Control*>(&EditBtn), static_cast<ui::Control*>(&BalanceBtn),
          static_cast<ui::Control*>(&HandicapBtn), static_cast<ui::Control*>(&RussiaBtn),
          static_cast<ui::Control*>(&RussiaChk), static_cast<ui::Control*>(&AlliedBtn),
          static_cast<ui::Control*>(&AlliedChk), static_cast<ui::Control*>(&AxisBtn),
          static_cast<ui::Control*>(&SaveBtn), static_cast<ui::Control*>(&DebugBtn)})
        c->set_enabled(false);
}

void TMenuForm::GameBtnClick() { close(); }

void TMenuForm::ScenarioBtnClick() {
    ui::OpenDialog dialog(this);
    dialog.title = "Select Scenario";
    dialog.filter = "VHX Scenario|*.sce";
    if (!dialog.execute()) return;
    // The chosen file is started by its full path (the dialog leaves the
    // current folder as it was); the label shows its name once it started.
    if (start_game(dialog.file_name, file_name_only(dialog.file_name))) GameBtn.set_enabled(true);
}

void TMenuForm::LoadBtnClick() { load_game(); }

void TMenuForm::SaveBtnClick() { save_game(); }

void TMenuForm::EndBtnClick() {
    // Closing the main window ends the program; its close ends the game first.
    if (Form1) {
        Form1->close();
        return;
    }
    close();
}

// ---------------------------------------------------------------------------
// The option sections.

bool TMenuForm::read_settings(const std::string& file_name) {
    return read_options(file_name) && read_handicap(file_name) && read_balance(file_name) &&
           read_game_settings(file_name) && read_debug(file_name);
}

bool TMenuForm::read_options(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "OPTIONS", line)) return false;
    gamefile::Fields f(line);
    for (ui::CheckBox* box : {&AxisChk, &AlliedChk, &RussiaChk}) {
        int v = box->checked() ? 1 : 0;
        if (f.integer(v, 2)) box->set_checked(v != 0);
    }
    return true;
}

bool TMenuForm::read_handicap(const std::string& file_name) {
    std::string line;
    if (!setting_line(file_name, "HANDICAP", line)) return false;
    gamefile::Fields f(line);
    // The order of the handicap dialog's boxes, top to bottom.
    scan_flags(f, {&chaos_at_okw_, &hold_stand_and_die_, &partisans_, &allow_vichy_units_, &auto_defend_england_air_,
                   &japan_war_in_siberia_, &liberation_politics_, &must_buy_pol_fra_, &ignore_amphib_weather_});
    return true;
}

bool TMenuForm::read_balance(const std::string& file_name) {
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

bool TMenuForm::read_game_settings(const std::string& file_name) {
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

bool TMenuForm::read_debug(const std::string& file_name) {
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

void TMenuForm::write_settings(std::ostream* out) {
    if (!out) return;
    gamefile::Writer w(*out);
    using gamefile::FieldLine;
    auto flags = [](FieldLine& line, std::initializer_list<int> values) {
        for (int v : values) line.add(v, 2);
    };

    FieldLine options;
    flags(options, {AxisChk.checked(), AlliedChk.checked(), RussiaChk.checked()});
    write_section(w, "OPTIONS", options.str());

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
