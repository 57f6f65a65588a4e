/*
 * Builds the game's setup window and ties its controls to the global options. Clicks write
 * straight to the options, and show_computer_players then copies the computer-player options back
 * to the check boxes, so the options remain the one source of truth. Starting, loading and saving
 * are handed to functions outside the class, while the option dialogs open through hooks. The
 * buttons that need a game start disabled and are switched by enable_game_buttons and
 * disable_game_buttons. A changed grid option reaches the map only when the menu closes.
 */
#include "play/Menu.h"

#include "model/general_data.h"
#include "model/nations.h"
#include "play/file_dialogs.h"
#include "sequence/game_road.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

TMenuForm* MenuForm = nullptr;

// Needs MenuForm to be set already, since the pointer is followed without a test. The constructor
// doesn't set it; whoever creates the window must.
TMenuForm& game_menu() { return *MenuForm; }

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
    // Runs before any handler below is attached, so setting captions, states and check marks in it
    // can't write to the options.
    layout();

    GameBtn.on_click = [this] { GameBtnClick(); };
    ScenarioBtn.on_click = [this] { ScenarioBtnClick(); };
    LoadBtn.on_click = [this] { LoadBtnClick(); };
    SaveBtn.on_click = [this] { SaveBtnClick(); };
    // A button toggles its check box; the check box sets the option.
    AxisBtn.on_click = [this] { options.set_axis_computer(!options.axis_computer()); show_computer_players(); };
    AlliedBtn.on_click = [this] { options.set_allied_computer(!options.allied_computer()); show_computer_players(); };
    RussiaBtn.on_click = [this] { options.set_russia_computer(!options.russia_computer()); show_computer_players(); };
    // The box has already changed when this runs, so its new state is copied to the option,
    // whereas the button beside it inverts the option itself. Both ways end in
    // show_computer_players, which keeps box and option equal.
    AxisChk.on_click = [this] {
        options.set_axis_computer(AxisChk.checked());
        show_computer_players();
    };
    AlliedChk.on_click = [this] {
        options.set_allied_computer(AlliedChk.checked());
        show_computer_players();
    };
    RussiaChk.on_click = [this] {
        options.set_russia_computer(RussiaChk.checked());
        show_computer_players();
    };
    HandicapBtn.on_click = [this] { call_hook(open_handicap_dialog); };
    BalanceBtn.on_click = [this] { call_hook(open_balance_dialog); };
    EditBtn.on_click = [this] { call_hook(open_settings_dialog); };
    DebugBtn.on_click = [this] { call_hook(open_debug_dialog); };
    EndBtn.on_click = [this] { EndBtnClick(); };

    // The map draws the grid or not: recomposed once when the menu closes
    // with another setting than it was shown with.
    on_show = [this] {
        // Remembered at each showing as the value to compare with on closing. Switching the grid
        // on and off again while the menu is open therefore costs no redraw.
        hex_grid_at_show_ = options.show_hex_grid();
        show_computer_players();
    };
    on_close = [this](ui::CloseAction&) {
        if (options.show_hex_grid() != hex_grid_at_show_) {
            // Taking over the new value first means that a second close without a showing in
            // between finds no difference and doesn't compose the map again.
            hex_grid_at_show_ = options.show_hex_grid();
            map_window().redraw_map(true);
        }
    };
}

TMenuForm::~TMenuForm() {
    // Clears the global only if it points to this very window, so destroying another instance
    // leaves the registered one reachable.
    if (MenuForm == this) MenuForm = nullptr;
}

// Places everything from one table, a row per button, and gives the controls their names. The
// first row starts at 10 and each next one 36 lower, so the twelfth, END, starts at 10 + 11 * 36 =
// 406 and ends at 433, inside the client height of 452.
void TMenuForm::layout() {
    struct row {
        ui::Button& button;
        const char* caption;
        ui::Label* label;
        const char* text;
        bool enabled;
    };
    // The last column is the state before any game exists: only SCEN, LOAD and END can be pressed.
    // The row order matters too, because the check boxes further down are placed by row number.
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
        // LOAD and SAVE have no label, so their null pointer has to be skipped here.
        if (r.label) {
            r.label->set_bounds(98, top + 6, 150, 16);
            r.label->set_caption(r.text);
            r.label->set_font(bold);
            r.label->set_transparent(true);
        }
        top += 36;
    }
    ui::CheckBox* boxes[] = {&AxisChk, &AlliedChk, &RussiaChk};
    // The 4 is the table index of the AXIS row, with ALLIED and RUSSIA following it. For AXIS this
    // gives 10 + 4 * 36 + 5 = 159, five pixels below its button's top at 154. A row added above
    // AXIS needs this number raised as well.
    for (int i = 0; i < 3; ++i) boxes[i]->set_bounds(222, 10 + (4 + i) * 36 + 5, 20, 17);
    show_computer_players();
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
    // The label must keep a fixed width whatever its caption, because show_game_name shortens the
    // name to fit that width. The bounds are therefore set again once automatic sizing is off.
    ScenarioLbl.set_auto_size(false);
    ScenarioLbl.set_bounds(98, ScenarioLbl.top(), 150, 16);
    AxisChk.set_name("AxisChk");
    AlliedChk.set_name("AlliedChk");
    RussiaChk.set_name("RussiaChk");
}

// ---------------------------------------------------------------------------
// Buttons.

void TMenuForm::enable_game_buttons() {
    // The casts give the list's elements one common type; without them the compiler can't deduce
    // it from a mixture of buttons and check boxes.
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
    // The conquest tests must follow the loop above, which enables these controls without looking
    // at the alliances. Button and check box are locked together, as either one alone could still
    // change the option.
    if (nations.alliance(RUSSIA) == CONQUERED) {
        RussiaBtn.set_enabled(false);
        RussiaChk.set_enabled(false);
    }
    // Britain alone decides for the whole Allied side; no other Allied nation is looked at.
    if (nations.alliance(BRITAIN) == CONQUERED) {
        AlliedBtn.set_enabled(false);
        AlliedChk.set_enabled(false);
    }
}

void TMenuForm::disable_game_buttons() {
    // SCEN, LOAD and END are left out, so that another game can be started or the program ended
    // with no game open.
    for (ui::Control* c :
         {static_cast<ui::Control*>(&EditBtn), static_cast<ui::Control*>(&BalanceBtn),
          static_cast<ui::Control*>(&HandicapBtn), static_cast<ui::Control*>(&RussiaBtn),
          static_cast<ui::Control*>(&RussiaChk), static_cast<ui::Control*>(&AlliedBtn),
          static_cast<ui::Control*>(&AlliedChk), static_cast<ui::Control*>(&AxisBtn),
          static_cast<ui::Control*>(&SaveBtn), static_cast<ui::Control*>(&DebugBtn)})
        c->set_enabled(false);
}

// Continuing the game is just closing the menu, which also runs the on_close handler and its grid
// check.
void TMenuForm::GameBtnClick() { close(); }

void TMenuForm::ScenarioBtnClick() {
    ui::OpenDialog dialog(this);
    dialog.title = "Select Scenario";
    dialog.filter = "VHX Scenario|*.sce";
    // A cancelled dialog leaves the running game, the label and the buttons untouched.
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
        // The menu isn't closed here itself; the function returns at once and leaves the rest to
        // the main window's close.
        Form1->close();
        return;
    }
    // Reached only while there is no main window; then the menu is all there is to close.
    close();
}

// ---------------------------------------------------------------------------
// The option sections.

bool TMenuForm::read_settings(const std::string& file_name) {
    // The result is held back until the boxes are refreshed, so they show the options as they now
    // stand even when the reading reports false.
    bool all = options.read_settings(file_name);
    show_computer_players();
    return all;
}

void TMenuForm::write_settings(std::ostream* out) {
    // A null stream is allowed and writes nothing.
    if (out) options.write_settings(*out);
}

// Keeps the full name in game_name_ and in the hint; only the caption is shortened. Characters are
// dropped from the front one at a time until the rest fits, so the end of the name stays readable.
void TMenuForm::show_game_name(const std::string& name) {
    game_name_ = name;
    ScenarioLbl.set_hint(name);
    // The one-pixel bitmap is never shown. It only supplies a canvas on which text can be measured
    // in the label's font.
    ui::Bitmap scratch(1, 1);
    ui::Canvas canvas = scratch.canvas();
    canvas.set_font(ScenarioLbl.font());
    std::string shown = name;
    // A pixel or two to spare: the label's own drawing may measure a shade wider.
    const int room = ScenarioLbl.width() - 2;
    // For "abcdef" the first pass tries "...bcdef" and the second "...cdef". The bound on cut
    // keeps substr within the name: the last possible pass leaves just "...", which is then shown
    // even if it is too wide. An empty name never enters the loop.
    for (std::size_t cut = 0; canvas.text_width(shown) > room && cut < name.size(); ++cut)
        shown = "..." + name.substr(cut + 1);
    ScenarioLbl.set_caption(shown);
}

void TMenuForm::show_computer_players() {
    // Both arrays run Axis, Allied, Russia; the loop pairs them by index, so they must be
    // reordered together.
    const bool computer[] = {options.axis_computer(), options.allied_computer(), options.russia_computer()};
    ui::CheckBox* boxes[] = {&AxisChk, &AlliedChk, &RussiaChk};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->set_checked(computer[i]);
        // Painted at once, not at the window system's next chance: the box
        // shows the option the moment it changed.
        if (visible()) boxes[i]->repaint();
    }
}
