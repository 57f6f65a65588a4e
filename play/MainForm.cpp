/*
 * Runs the main window: a column of command buttons and a menu whose handlers pass the work to the
 * rules, the map and the other windows. The constructor wires everything but leaves the game
 * commands disabled; enable_commands() and disable_commands() switch them with the game, while the
 * attack, landing and invasion buttons are set for a given hex. A call for the menu or the exit
 * during an impulse sequence is kept as a flag until answer_player_requests() carries it out. The
 * captions of the Hex Control and Clear Units buttons double as the state of those two views.
 */
#include "play/MainForm.h"

#include <filesystem>

#include "economy/research.h"
#include "model/program_files.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/file_dialogs.h"
#include "sequence/game_road.h"
#include "play/Ginfo.h"
#include "play/StratMap.h"
#include "play/ConForm.h"
#include "play/about.h"
#include "play/info.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Navy.h"
#include "play/Popup.h"
#include "play/RShowDev.h"
#include "play/counters.h"
#include "play/newunits.h"
#include "sequence/turns.h"
#include "play/mousemap.h"
#include "ui/application.h"
#include "warfare/amphibious.h"
#include "warfare/combat.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int hint_hide_pause_ms = 5000;
constexpr int row_top = 8;
// Rows are 34 apart and buttons 27 high, which leaves 7 between them.
constexpr int row_step = 34;
constexpr int button_height = 27;
constexpr int panel_bottom_margin = 27;
// The hex the map window shows first.
constexpr int home_column = 19;
constexpr int home_row = 14;
constexpr int small_map_size = 200;
constexpr int sea_zones_seconds = 4;

ui::MenuItem* add_item(ui::MenuItem* menu, const char* caption, const char* name,
                       std::function<void()> handler = nullptr) {
    ui::MenuItem* item = menu->add(caption, std::move(handler));
    item->set_name(name);
    return item;
}

// The information panel's height in the layout.
int information_panel_height() { return GinfoForm ? GinfoForm->frame_height() : 0; }

}  // namespace

// A control without a handler stays disabled even when asked on, so callers need not know which
// commands are wired. Switching off works in either case.
void enable_wired(ui::Control& c, bool on) { c.set_enabled(on && c.on_click != nullptr); }
// An item that opens a submenu counts as wired without a handler of its own.
void enable_wired(ui::MenuItem& m, bool on) { m.set_enabled(on && (m.on_click != nullptr || m.count() > 0)); }

TForm1::TForm1()
    : ui::Form("Form1"),
      Panel1(this),
      MenuBtn(&Panel1), EndBtn(&Panel1), AssaultBtn(&Panel1), StrikeBtn(&Panel1), BombardBtn(&Panel1),
      NewBtn(&Panel1), AmphibBtn(&Panel1), EvacBtn(&Panel1), NavyBtn(&Panel1), ProductBtn(&Panel1),
      StratMapBtn(&Panel1), InfoBtn(&Panel1), ControlBtn(&Panel1), ClearBtn(&Panel1), OOPSBtn(&Panel1),
      DumpWeatherBtn(&Panel1), BitBtn1(&Panel1) {
    set_caption("Menu");
    set_bounds(1, 1, 123, 522);
    set_color(ui::clTeal);
    set_stay_on_top(true);
    set_system_menu_only(true);
    set_show_hints(true);
    ui::set_hint_hide_pause(hint_hide_pause_ms);
    program_files::set_exe_dir(ui::exe_dir());
    for (const char* folder : {"save", "runtime"}) {
        // With the error code the call does not throw: a folder that cannot be made does not stop
        // the start, and one that exists is no error. The folder name is appended directly, so
        // exe_dir() has to end in a separator.
        std::error_code ignored;
        std::filesystem::create_directories(general_data::exe_dir() + folder, ignored);
    }

    // The commands in one column.
    Panel1.set_color(ui::clBtnFace);
    Panel1.set_bevel_outer(ui::Bevel::Lowered);
    // Thirteen rows, 0 to 12, need 8 + 13 * 34 + 2 = 452 in height.
    Panel1.set_bounds(6, 6, button_width + 2 * button_left + 2, row_top + 13 * row_step + 2);
    ui::Font bold;
    bold.bold = true;
    struct Row {
        ui::Button* button;
        const char* name;
        const char* caption;
        const char* hint;
        int row;
    };
    // Buttons with the same row number are laid on one another at first. Row 5 is split into two
    // halves below, row 3 is shared out by show_attack_values(), and in row 12 only OOPS is left
    // visible.
    const Row rows[] = {
        {&MenuBtn, "MenuBtn", "Menu", "Show Game Menu.", 0},
        {&EndBtn, "EndBtn", "Impulse", "Click to End Turn", 1},
        {&AssaultBtn, "AssaultBtn", "Assault", "Assault currently selected  unit.", 2},
        {&StrikeBtn, "StrikeBtn", "Strike", "(#) shows best effective plane attack strength", 3},
        {&BombardBtn, "BombardBtn", "Bombard", "(#) = number of bombarding ships", 3},
        {&NewBtn, "NewBtn", "New", "Place a new/reserve unit on the map.", 4},
        {&AmphibBtn, "AmphibBtn", "Amph", "", 5},
        {&EvacBtn, "EvacBtn", "Evac", "", 5},
        {&NavyBtn, "NavyBtn", "Navy", "Show the Naval Form.", 6},
        {&ProductBtn, "ProductBtn", "Production", "Show units in production.", 7},
        {&StratMapBtn, "StratMapBtn", "Strat. Map", "Show Strategic Map.", 8},
        {&InfoBtn, "InfoBtn", "Info", "Shows sub menu.", 9},
        {&ControlBtn, "ControlBtn", "Hex Control", "Show hex control (alliance) on map.", 10},
        {&ClearBtn, "ClearBtn", "Clear Units", "Hide/Show units on map.", 11},
        {&OOPSBtn, "OOPSBtn", "OOPS", "", 12},
        {&DumpWeatherBtn, "DumpWeatherBtn", "Dump Weather", "", 12},
        {&BitBtn1, "BitBtn1", "", "", 12},
    };
    for (const Row& r : rows) {
        r.button->set_name(r.name);
        r.button->set_caption(r.caption);
        r.button->set_hint(r.hint);
        r.button->set_font(bold);
        // Row 3, for example, starts at 8 + 3 * 34 = 110.
        r.button->set_bounds(button_left, row_top + r.row * row_step, button_width, button_height);
        r.button->set_enabled(false);
    }
    AmphibBtn.set_width(narrow_width);
    // Keeps the top the loop gave it and moves to the right half of the row, beside Amph.
    EvacBtn.set_bounds(narrow_right_left, EvacBtn.top(), narrow_width, button_height);
    BombardBtn.hide();
    DumpWeatherBtn.hide();
    BitBtn1.hide();

    // enable_wired() looks at on_click, so a button left out here would stay disabled through the
    // calls that go by it.
    MenuBtn.on_click = [this] { MenuBtnClick(); };
    EndBtn.on_click = [this] { EndBtnClick(); };
    AssaultBtn.on_click = [this] { AssaultBtnClick(); };
    StrikeBtn.on_click = [this] { StrikeBtnClick(); };
    BombardBtn.on_click = [this] { BombardBtnClick(); };
    NewBtn.on_click = [this] { NewBtnClick(); };
    OOPSBtn.on_click = [this] { OOPSBtnClick(); };
    EvacBtn.on_click = [this] { EvacBtnClick(); };
    AmphibBtn.on_click = [this] { AmphibBtnClick(); };
    NavyBtn.on_click = [this] { NavyBtnClick(); };
    ControlBtn.on_click = [this] { ControlBtnClick(); };
    ProductBtn.on_click = [this] { ProductBtnClick(); };
    InfoBtn.on_click = [this] { InfoBtnClick(); };
    StratMapBtn.on_click = [this] { StratMapBtnClick(); };
    ClearBtn.on_click = [this] { ClearBtnClick(); };
    DumpWeatherBtn.on_click = [this] { DumpWeatherBtnClick(); };
    BitBtn1.on_click = [this] { BitBtn1Click(); };
    // Menu has to work before there is a game, since enable_commands() does not switch it on. The
    // other two are hidden but ready should they be shown.
    MenuBtn.set_enabled(true);
    DumpWeatherBtn.set_enabled(true);
    BitBtn1.set_enabled(true);

    MainMenu1 = new ui::MainMenu(this);
    File1 = MainMenu1->add("File");
    New1 = add_item(File1, "New (Poland)", "New1", [] { new_game(); });
    New1->set_hint("Load Poland Scenario");
    Load1 = add_item(File1, "Load", "Load1", [] { load_game(); });
    Save1 = add_item(File1, "Save", "Save1", [] { save_game(); });
    Exit1 = add_item(File1, "Exit", "Exit1", [this] { Exit1Click(); });
    Show1 = MainMenu1->add("Show");
    Show1->set_name("Show1");
    ShowGinfo = add_item(Show1, "Show Game Info", "ShowGinfo", [this] { ShowGinfoClick(); });
    ShowStratMap = add_item(Show1, "Show Strat Map", "ShowStratMap", [this] { StratMapBtnClick(); });
    ShowSeaZones1 = add_item(Show1, "Show SeaZones", "ShowSeaZones1", [this] { ShowSeaZones1Click(); });
    ShowMouseMap1 = add_item(Show1, "Show MouseMap", "ShowMouseMap1", [this] { ShowMouseMap1Click(); });
    ShowMap1 = add_item(Show1, "Show Map", "ShowMap1", [this] { ShowMap1Click(); });
    ResearchAxis = add_item(Show1, "Axis Technology", "ResearchAxis", [this] { ResearchAxisClick(); });
    ResearchAllied = add_item(Show1, "Allied Technology", "ResearchAllied", [this] { ResearchAlliedClick(); });
    ResearchRussian = add_item(Show1, "Russian Technology", "ResearchRussian", [this] { ResearchRussianClick(); });
    Convoys1 = add_item(Show1, "Convoys", "Convoys1", [this] { Convoys1Click(); });
    Info1 = MainMenu1->add("Info");
    Info1->set_name("Info1");
    Info1->on_click = [this] { Info1Click(); };

    // Items whose windows the game does not have stay disabled.
    for (ui::MenuItem* m : {ShowGinfo, ShowStratMap, ResearchAxis, ResearchAllied, ResearchRussian, Convoys1, Info1})
        enable_wired(*m);
    Save1->set_enabled(false);
    // Needs the map on the screen, so arrange_windows() enables it after showing the map.
    ShowSeaZones1->set_enabled(false);
    // Disabling the menu puts its items out of reach together, though they are enabled one by one
    // above; enable_commands() needs to switch on just this one.
    Show1->set_enabled(false);

    // Closing the main window closes the game; the program then ends. While
    // the impulse sequence runs, the close waits for the end of its impulse.
    on_close = [this](ui::CloseAction& action) {
        if (held_by_sequence() || held_by_other_work()) {
            // A close refused because of the sequence is remembered and made later; one refused
            // because of other work is dropped, and the player has to ask again.
            exit_requested_ = held_by_sequence();
            action = ui::CloseAction::None;
            return;
        }
        close_game();
    };
    // The player can stop a game the computer plays alone, or hand a side
    // back, while it plays.
    set_answers_while_busy(true);
    MenuBtn.set_answers_while_busy(true);
    Exit1->set_answers_while_busy(true);
}

TForm1::~TForm1() {
    // Cleared only if it points to this form, so destroying another instance leaves the global
    // alone.
    if (Form1 == this) Form1 = nullptr;
}

// --- layout ------------------------------------------------------------------------

void TForm1::arrange_windows() { arrange_windows(ui::params()); }

void TForm1::arrange_windows(const std::vector<std::string>& params) {
    TMapForm& map = map_window();
    // A map already on the screen is left as it is, so a later call does not undo the player's
    // arrangement.
    if (map.visible()) return;
    // The sizes are those of the windows' frames, as a window manager draws
    // them: the map ends above the panel's title bar.
    const int map_left = left() + frame_width();
    if (GinfoForm) {
        GinfoForm->set_top(ui::screen_height() - (GinfoForm->height() + panel_bottom_margin));
        GinfoForm->set_left(1);
    }
    // With any parameter the information panel is not shown here. The map appears only if the
    // first one begins with "1", so "1" and "12" both open it at 200 by 200, while "2" or an empty
    // text just positions it.
    if (!params.empty()) {
        map.set_top(1);
        map.set_left(map_left);
        if (params[0].rfind('1', 0) == 0) {
            map.set_bounds(map.left(), map.top(), small_map_size, small_map_size);
            map.scroll_to_hex(home_column, home_row, true);
            map.show_form();
            ShowSeaZones1->set_enabled(true);
        }
        return;
    }
    if (GinfoForm) {
        GinfoForm->show_form();
        // The first placing went by height(); once shown, the panel is placed again by its frame.
        // If the frame is 25 higher than that, the panel moves up by 25.
        GinfoForm->set_top(ui::screen_height() - (GinfoForm->frame_height() + panel_bottom_margin));
    }
    const int map_width = ui::screen_width() - map_left;
    // On a screen 1080 high with a panel of 200 the map gets 1080 - (200 + 27) = 853; without a
    // panel it reaches down to the margin.
    const int map_height = ui::screen_height() - (information_panel_height() + panel_bottom_margin);
    map.set_bounds(map_left, 1, map_width, map_height);
    map.scroll_to_hex(home_column, home_row, true);
    map.show_form();
    // The frame can turn out different from the bounds asked for. It is then set to the exact
    // size, and the map is scrolled again because the part in view has changed with it.
    if (map.frame_height() != map_height || map.frame_width() != map_width) {
        map.set_frame_size(map_width, map_height);
        map.scroll_to_hex(home_column, home_row, true);
    }
    ShowSeaZones1->set_enabled(true);
}

// --- command states ---------------------------------------------------------------

void TForm1::disable_commands() {
    // answer_player_requests() compares this count to learn whether the game was closed while the
    // menu was open, so a game must not be closed without passing here.
    ++closed_games_;
    for (ui::Button* b : {&EndBtn, &AssaultBtn, &StrikeBtn, &BombardBtn, &NavyBtn, &NewBtn, &AmphibBtn, &EvacBtn,
                          &ProductBtn, &StratMapBtn, &InfoBtn, &ControlBtn, &ClearBtn, &OOPSBtn})
        b->set_enabled(false);
    Save1->set_enabled(false);
    Show1->set_enabled(false);
    ShowSeaZones1->set_enabled(false);
    if (GinfoForm) GinfoForm->disable_buttons();
    // The views of the closed game end with it: the next game's counters are
    // all shown, and no attack on a unit of it is offered.
    reset_attack_buttons();
    // The click handlers read these captions to know which view is on, so setting the text also
    // resets the two switches.
    ControlBtn.set_caption("Hex Control");
    ClearBtn.set_caption("Clear Units");
}

void TForm1::enable_commands() {
    // Assault, Strike, Bombard, New, Amph, Evac and OOPS are left out: they depend on more than a
    // game being open.
    for (ui::Button* b : {&EndBtn, &NavyBtn, &ProductBtn, &StratMapBtn, &InfoBtn, &ControlBtn, &ClearBtn})
        enable_wired(*b);
    enable_wired(*Save1);
    Show1->set_enabled(true);
    // The focus goes to the button that ends the impulse, but not while it is disabled.
    if (EndBtn.enabled()) EndBtn.set_focus();
}

// Brings Strike and Bombard back to full width at the left edge. show_attack_values() narrows the
// pair but does not widen it again, so the next target has to start from this state.
void TForm1::reset_attack_buttons() {
    StrikeBtn.set_enabled(false);
    StrikeBtn.set_width(button_width);
    StrikeBtn.set_caption("Strike");
    BombardBtn.set_left(button_left);
    BombardBtn.set_width(button_width);
    BombardBtn.set_caption("Bombard");
    BombardBtn.set_enabled(false);
    BombardBtn.hide();
}

// Offers the attacks on the unit at the hex. Strike and Bombard are switched on from here but not
// off, so reset_attack_buttons() has to run before a new hex is looked at. Assault is set either
// way, also to off when the hex is empty.
void TForm1::set_attack_buttons(int x, int y) {
    const attack_rules& rules = rules_of_attack();
    const int side = game_data.side();
    unit* target = units.find_at_hex(x, y);
    // The target is tested first because the calls after it need a unit. Assault asks
    // can_be_attacked_by() with true, strike and bombardment with false, so a unit may be open to
    // one and closed to the other. A side the computer plays gets no Assault button.
    const bool assault = target && target->can_be_attacked_by(side, true) &&
                         rules.can_assault(map_window().selected_unit()) && !is_computer_side(side);
    enable_wired(AssaultBtn, assault);
    if (!target || !target->can_be_attacked_by(side, false)) return;
    const int strike = rules.best_strike_value(*target);
    const int bombard = rules.count_bombard_ships(*target);
    show_attack_values(strike, bombard);
}

void TForm1::show_attack_values(int strike, int bombard) {
    if (strike > 0) {
        enable_wired(StrikeBtn);
        StrikeBtn.show();
        StrikeBtn.set_caption(gamefile::format("Strike(%i)", strike));
    } else {
        StrikeBtn.set_caption("Strike");
    }
    if (bombard > 0) {
        enable_wired(BombardBtn);
        BombardBtn.show();
        BombardBtn.set_caption(gamefile::format("Bombard(%i)", bombard));
    } else {
        BombardBtn.hide();
    }
    // Both attacks share one row. With strike 4 and bombard 2 the captions are first "Strike(4)"
    // and "Bombard(2)", then become "S(4)" and "B(2)" at half width; with strike 4 alone the long
    // caption stays.
    if (StrikeBtn.enabled() && BombardBtn.enabled()) {
        StrikeBtn.set_width(narrow_width);
        StrikeBtn.set_caption(gamefile::format("S(%i)", strike));
        BombardBtn.set_left(narrow_right_left);
        BombardBtn.set_width(narrow_width);
        BombardBtn.set_caption(gamefile::format("B(%i)", bombard));
    }
}

void TForm1::update_evac_button(int x, int y) { enable_wired(EvacBtn, can_land_evacuated_unit(x, y)); }

void TForm1::update_amphib_button(int x, int y) { enable_wired(AmphibBtn, can_invade_from_sea(x, y)); }

void TForm1::set_oops_enabled(bool enable, bool force_off) {
    enable_wired(OOPSBtn, enable);
    // Wins over enable, so a call with both true leaves the button off.
    if (force_off) OOPSBtn.set_enabled(false);
}

// --- the message window ------------------------------------------------------------

void TForm1::show_message(const std::string& text) { ::show_message(text); }
// The leading :: calls the free function; without it the member would call itself without end.
unsigned char TForm1::confirm_continue(const std::string& text) { return ::confirm_continue(text); }

// --- handlers ----------------------------------------------------------------------

// "Impulse": the end of the player's impulse and what follows it.
void TForm1::EndBtnClick() { impulse_command(); }

// "Assault": the player's assault on the unit selected on the map.
void TForm1::AssaultBtnClick() {
    current_combat.attack(map_window().selected_unit(), false);
    // The attacks on offer were worked out before the fight, which may have changed or removed the
    // target, so all three buttons go off until set_attack_buttons() offers them anew.
    AssaultBtn.set_enabled(false);
    reset_attack_buttons();
}

// "Strike" and "Bombard": the player's air strike or bombardment of the unit
// selected on the map.
void TForm1::StrikeBtnClick() {
    current_combat.air_strike(map_window().selected_unit(), false);
    AssaultBtn.set_enabled(false);
    reset_attack_buttons();
}

void TForm1::BombardBtnClick() {
    current_combat.bombard(map_window().selected_unit(), false);
    AssaultBtn.set_enabled(false);
    reset_attack_buttons();
}

// "Evac": an evacuated unit lands on the clicked hex.
void TForm1::EvacBtnClick() {
    // The selection ends before the landing changes the map; the clicked hex is still read from
    // the map window afterwards.
    end_map_selection();
    const TMapForm& map = map_window();
    // When no unit lands the button stays enabled and the player can try again; after a landing it
    // goes off and the strips are redrawn.
    if (!land_evacuated_unit(map.hex_x(), map.hex_y())) return;
    EvacBtn.set_enabled(false);
    info_panel_window().refresh_unit_strips();
}

// "Amph": the invasion of the clicked hex.
void TForm1::AmphibBtnClick() {
    end_map_selection();
    const TMapForm& map = map_window();
    invade_from_sea(map.hex_x(), map.hex_y());
    // Goes off whatever came of the invasion, unlike Evac, which waits for a landing.
    AmphibBtn.set_enabled(false);
}

// answering_ lifts the hold while a stored request is carried out; without it the request would be
// put off again instead of being answered.
bool TForm1::held_by_sequence() const { return impulse_sequence_running() && !answering_; }

// "Menu" and the close answer while the game is busy only for the sequence:
// other busy work (a results window that holds the input) keeps them off.
bool TForm1::held_by_other_work() const { return ui::busy() && !impulse_sequence_running(); }

// Carries out a stored exit or menu request. The result is true when the game that was being
// played is gone or the program is ending, so the caller must not go on with it; false means play
// can continue.
bool TForm1::answer_player_requests() {
    if (!menu_requested_ && !exit_requested_) return false;
    // The count tells more than asking whether a game is open: if the player loads another one
    // from the menu, a game is open again, but the count has gone from, say, 3 to 4.
    const int closed = closed_games_;
    answering_ = true;
    // The destructor clears the flag on each way out of the function, an exception included, so
    // the hold comes back for the rest of the sequence.
    struct answered {
        bool& flag;
        ~answered() { flag = false; }
    } done{answering_};
    if (exit_requested_) {
        // The exit goes before the menu, and both requests are cleared so that neither is answered
        // a second time.
        exit_requested_ = menu_requested_ = false;
        close();
        return true;
    }
    menu_requested_ = false;
    MenuBtnClick();
    return closed_games_ != closed || ui::terminating();
}

void TForm1::MenuBtnClick() {
    // During a sequence the click is stored and answered later; during other busy work it is
    // dropped.
    if (held_by_sequence()) {
        menu_requested_ = true;
        return;
    }
    if (held_by_other_work()) return;
    TMenuForm& menu = game_menu();
    // The menu opened between two impulses leaves the main window's "Menu"
    // live: it opens no second one.
    if (menu.visible()) return;
    menu.set_left(40);
    menu.set_top(30);
    menu.show_modal();
}

// The caption names the view the next click brings: "Hex Control" means the counters are showing,
// "Units" that the control marks are.
void TForm1::ControlBtnClick() {
    end_map_selection();
    const int side = game_data.side();
    TMapForm& map = map_window();
    if (ControlBtn.caption() == "Hex Control") {
        // The side's counters are taken off first so that they do not cover the marks.
        units.show_counters(side, false);
        map.mark_side_hexes(side);
        ControlBtn.set_caption("Units");
        // Remembered because the side to move may change while the view is on;
        // end_hex_control_view() must bring back the counters that were hidden here, not those of
        // the new side.
        hex_control_side_ = side;
    } else {
        // Redrawing the picture removes the marks; the counters are put on the map after that.
        map.repaint_picture();
        units.show_counters(side, true);
        ControlBtn.set_caption("Hex Control");
    }
}

void TForm1::end_hex_control_view() {
    // This caption means the view is off, so the call does nothing and can be made without asking
    // first.
    if (ControlBtn.caption() == "Hex Control") return;
    units.show_counters(hex_control_side_, true);
    ControlBtn.set_caption("Hex Control");
}

// "Production": the units in production by the turn they will be ready.
void TForm1::ProductBtnClick() { show_new_units_window(this); }

void TForm1::InfoBtnClick() { show_info_panel(this); }

void TForm1::StratMapBtnClick() { show_strategic_map(this); }

void TForm1::ShowGinfoClick() {
    if (GinfoForm) GinfoForm->show_form();
}

void TForm1::Convoys1Click() { show_convoy_window(this, 0); }

void TForm1::Info1Click() {
    if (AboutBox) AboutBox->show_form();
}

// "Navy": the navy window; in impulses 1 and 2 the ships placed or moved
// show in the information panel's strips.
void TForm1::NavyBtnClick() {
    run_navy_window(this);
    const int impulse = game_data.impulse();
    if (impulse == 1 || impulse == 2) info_panel_window().refresh_unit_strips();
}

void TForm1::ClearBtnClick() {
    // The same 2 goes to both calls, so what the first click hides the second one shows again,
    // whichever side is to move.
    if (ClearBtn.caption() == "Clear Units") {
        units.show_counters(2, false);
        ClearBtn.set_caption("Show");
    } else {
        units.show_counters(2, true);
        ClearBtn.set_caption("Clear Units");
    }
}

void TForm1::ShowSeaZones1Click() {
    TMapForm& map = map_window();
    if (!map.visible()) return;
    // Read once, so the counters that return are those that were hidden.
    const int side = game_data.side();
    units.show_counters(side, false);
    map.show_sea_zones();
    // The zones stand for four seconds and then go by themselves; the handler does not return
    // before that, and the picture is redrawn before the counters come back.
    ui::sleep_s(sea_zones_seconds);
    map.repaint_picture();
    units.show_counters(side, true);
}

void TForm1::ShowMouseMap1Click() { mouse_map().show_form(); }

void TForm1::ShowMap1Click() {
    map_window().scroll_to_hex(home_column, home_row, true);
    ShowSeaZones1->set_enabled(true);
}

void TForm1::DumpWeatherBtnClick() { general_data::dump_weather_table(); }

void TForm1::BitBtn1Click() { popup().show_form(); }

// Goes through the form's on_close, so an exit from the menu is held back during a sequence just
// like the frame's close box.
void TForm1::Exit1Click() { close(); }

// The technology views: each side's page of its first development, area 1.
void TForm1::ResearchAxisClick() { show_technology(AXIS_RESEARCH, 1, 1, research_state::view_mode); }
void TForm1::ResearchAlliedClick() { show_technology(ALLIED_RESEARCH, 1, 501, research_state::view_mode); }
void TForm1::ResearchRussianClick() { show_technology(RUSSIAN_RESEARCH, 1, 701, research_state::view_mode); }
