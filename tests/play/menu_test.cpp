// The game menu: its buttons and their states, the computer-player boxes,
// the hex-grid recomposition, and the five option sections with their chain.
#include "play/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game_road_fixture.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "sequence/game_road.h"
#include "tests/model/game_files.h"
#include "tests/model/model_fixture.h"
#include "tests/play/box_look.h"
#include "ui/application.h"
#include "ui/testing.h"

namespace {

// Drives the game menu through its setters, buttons and modal runs, and reads the outcome from its
// settings text, enabled states and painted boxes. Settings travel as text: write_settings puts
// out five keyword sections, and read_settings looks them up one after another and gives up at the
// first that is absent. The GameMenu tests work on a form of their own, with queued answers acting
// for the user inside show_modal. The GameMenuRoad tests use the form game_menu() returns, and
// start, save and load a real game through it.
std::string settings_text(TMenuForm& m) {
    std::ostringstream out;
    m.write_settings(&out);
    return out.str();
}

// Every option set to a value of its own.
void set_all(TMenuForm& m) {
    // The flags mix ones and zeros, so that a field written in another's place is likely to show
    // in the text.
    m.set_axis_computer(true);
    m.set_allied_computer(false);
    m.set_russia_computer(true);
    m.set_chaos_at_okw(1);
    m.set_hold_stand_and_die(0);
    m.set_partisans(1);
    m.set_japan_war_in_siberia(1);
    m.set_liberation_politics(0);
    m.set_allow_vichy_units(0);
    m.set_auto_defend_england_air(1);
    m.set_must_buy_pol_fra(0);
    m.set_ignore_amphib_weather(1);
    m.set_computer_hidden(1);
    m.set_computer_favored(0);
    m.set_strength_level(3);
    m.set_allied_improved(1);
    m.set_select_assault(1);
    m.set_combat_sound(0);
    m.set_panzer_sound(1);
    m.set_impulse_end_request(0);
    m.set_auto_close_popups(1);
    m.set_attack_request(0);
    m.set_dice_with_sound(0);
    m.set_animated_dice(1);
    m.set_sliding_moves(0);
    m.set_allow_unit_edit(1);
    m.set_show_hex_grid(1);
    m.set_computer_results_delay(10);
    m.set_human_results_delay(4);
    m.set_comp_move_delay(900);
    m.set_debug_blitz(1);
    m.set_debug_dissolution(0);
    m.set_debug_supply_messages(1);
    m.set_debug_unit_supply(0);
    m.set_debug_russian_winter(0);
    m.set_debug_unit_upgrade(1);
    m.set_debug_convoy_info(0);
    m.set_debug_ap_reset(1);
    m.set_debug_supply_unit(1234);
    m.set_debug_base_x(100);
    m.set_debug_base_y(45);
    m.set_debug_trace_x(-10);
    m.set_debug_trace_y(-10);
    m.set_debug_hexctrl_x(7);
    m.set_debug_hexctrl_y(8);
    m.set_debug_ai_unit(512);
    m.set_debug_base_threat(1);
    m.set_debug_naval_combat_odds(0);
    m.set_show_base_partition_type(1);
}

// A section is an empty line, its keyword and one line of numbers, with CR LF line ends. Some
// numbers are padded to a fixed width: the human results delay 4 fills two places and so follows
// two blanks. The HANDICAP flags do not follow the order of the setters above: the fourth, 0, is
// allow_vichy_units.
const std::string all_set_text =
    "\r\nOPTIONS\r\n 1 0 1\r\n"
    "\r\nBALANCE\r\n 1 0 3 1\r\n"
    "\r\nHANDICAP\r\n 1 0 1 0 1 1 0 0 1\r\n"
    "\r\nGAMESETTINGS\r\n 1 0 1 0 1 0 0 1 0 1 1 10  4 900\r\n"
    "\r\nDEBUG\r\n 1 0 1 0 0 1 0 1 1234 100 45 -10 -10  7  8 512 1 0 1\r\n";

class GameMenu : public model_test::ModelTest {
protected:
    // A new form for each test, built with no game loaded and separate from the one game_menu()
    // returns.
    TMenuForm m;
};

TEST_F(GameMenu, WritesTheFiveSectionsInTheirOrderAndLayout) {
    set_all(m);
    EXPECT_EQ(settings_text(m), all_set_text);
    m.write_settings(nullptr);  // no file: nothing
}

TEST_F(GameMenu, ReadsBackEveryOptionItWrote) {
    set_all(m);
    // The text goes into a second form, so a value the reader missed would show as a default and
    // not as what set_all left in m.
    TMenuForm fresh;
    EXPECT_TRUE(fresh.read_settings(file(settings_text(m))));
    EXPECT_EQ(settings_text(fresh), all_set_text);
    EXPECT_EQ(fresh.show_hex_grid(), 1);
    EXPECT_EQ(fresh.sliding_moves(), 0);
    // The argument picks the side: true gives the computer's delay, false the human's.
    EXPECT_EQ(fresh.results_delay(true), 10);
    EXPECT_EQ(fresh.results_delay(false), 4);
    EXPECT_EQ(fresh.debug_supply_unit(), 1234);
    EXPECT_EQ(fresh.debug_trace_y(), -10);
    EXPECT_EQ(shown(), 0);
}

// The handicap line follows the dialog's boxes: Vichy comes fourth.
TEST_F(GameMenu, ReadsTheHandicapFlagsInTheOrderOfTheDialogsBoxes) {
    std::string text = "\r\nOPTIONS\r\n 0 0 0\r\n\r\nHANDICAP\r\n 0 0 0 1 0 0 0 0 0\r\n";
    // The result is not checked, because this text has no BALANCE section and the chain ends
    // there. HANDICAP comes before it in the chain and is read.
    m.read_settings(file(text));
    EXPECT_EQ(m.allow_vichy_units(), 1);
    EXPECT_EQ(m.japan_war_in_siberia(), 0);
}

struct ChainCase {
    const char* name;
    std::vector<const char*> present;  // the sections the file holds
    int read;                          // how many groups are read, in chain order
    const char* missing;               // the one reported
    // gtest finds this function by argument lookup and prints the case's name in its messages
    // instead of the raw bytes.
    friend void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }
};

class OptionChain : public GameMenu, public ::testing::WithParamInterface<ChainCase> {};

// A missing section stops the chain: it and every one after it keep the
// values they had, even when present in the file.
TEST_P(OptionChain, AMissingSectionSkipsTheOnesAfterIt) {
    TMenuForm writer;
    set_all(writer);
    std::string full = settings_text(writer);
    std::string text;
    for (const char* keyword : GetParam().present) {
        std::size_t at = full.find(std::string("\r\n") + keyword + "\r\n");
        std::size_t end = full.find("\r\n\r\n", at + 2);
        // Two characters of the four found are kept, the break that ends the numbers; the other
        // two open the next section. DEBUG is written last, has no empty line after it and runs to
        // the end of the text.
        text += full.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    const std::string before = settings_text(m);
    bool all = m.read_settings(file(text));
    // The result is true only when the whole chain of five was read.
    EXPECT_EQ(all, GetParam().read == 5);

    // Group by group in chain order: read ones match the writer, the rest the start.
    TMenuForm fresh;
    // Two or three fields stand for a group, joined as text. The groups follow the reading order,
    // HANDICAP before BALANCE, although the writer puts BALANCE first. For OPTIONS the writer
    // gives "11" and a new form "00".
    auto groups = [](TMenuForm& x) {
        return std::vector<std::string>{std::to_string(x.axis_computer()) + std::to_string(x.russia_computer()),
                                        std::to_string(x.chaos_at_okw()) + std::to_string(x.ignore_amphib_weather()) +
                                            std::to_string(x.allow_vichy_units()),
                                        std::to_string(x.computer_hidden()) + std::to_string(x.strength_level()),
                                        std::to_string(x.select_assault()) + std::to_string(x.show_hex_grid()) +
                                            std::to_string(x.comp_move_delay()),
                                        std::to_string(x.debug_blitz()) + std::to_string(x.debug_supply_unit()) +
                                            std::to_string(x.show_base_partition_type())};
    };
    std::vector<std::string> got = groups(m), written = groups(writer), start = groups(fresh);
    // Without BALANCE two groups are read, so groups 0 and 1 must equal the writer's and groups 2
    // to 4 those of a new form.
    for (int g = 0; g < 5; ++g) EXPECT_EQ(got[g], g < GetParam().read ? written[g] : start[g]) << "group " << g;
    // One popup names the section that stopped the chain; later sections raise none.
    if (GetParam().missing)
        EXPECT_EQ(popups.shown, std::vector<std::string>{std::string(GetParam().missing) + " not found!"});
    else
        EXPECT_EQ(shown(), 0);
    (void)before;
}

// NoBalance expects two groups, which pins the reading order: HANDICAP stands later in a written
// file but is still read. The last argument names the tests after their cases, and gtest accepts
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionChain,
    ::testing::Values(ChainCase{"All", {"OPTIONS", "BALANCE", "HANDICAP", "GAMESETTINGS", "DEBUG"}, 5, nullptr},
                      ChainCase{"NoOptions", {"BALANCE", "HANDICAP", "GAMESETTINGS", "DEBUG"}, 0, "OPTIONS"},
                      ChainCase{"NoBalance", {"OPTIONS", "HANDICAP", "GAMESETTINGS", "DEBUG"}, 2, "BALANCE"},
                      ChainCase{"NoDebug", {"OPTIONS", "BALANCE", "HANDICAP", "GAMESETTINGS"}, 4, "DEBUG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMenu, AnUnreadableFileChangesNothingAndSaysNothing) {
    m.set_select_assault(1);
    // Unlike an absent section, a file that cannot be read gives false without a popup.
    EXPECT_FALSE(m.read_settings(missing()));
    EXPECT_EQ(m.select_assault(), 1);
    EXPECT_EQ(shown(), 0);
}

// Values beyond what the dialogs offer are read as they stand (the level as
// a byte, the results delays as 16-bit values, the computer's move delay
// of four digits held at 999); a line with fewer numbers
// keeps the fields it lacks.
TEST_F(GameMenu, TakesReadValuesPastTheDialogsAndKeepsFieldsALineLacks) {
    // Set to 1 beforehand, so that the short HANDICAP and DEBUG lines below show whether the
    // fields they lack are left alone.
    m.set_partisans(1);
    m.set_ignore_amphib_weather(1);
    m.set_debug_base_threat(1);
    std::string text =
        "\r\nOPTIONS\r\n 1\r\n"
        "\r\nHANDICAP\r\n 0 1\r\n"
        "\r\nBALANCE\r\n 0 0 9 1\r\n"
        "\r\nGAMESETTINGS\r\n 0 0 0 0 0 0 0 0 0 0 0 -5 99 5000\r\n"
        "\r\nDEBUG\r\n 0 0 0 0 0 0 0 0   3\r\n";
    EXPECT_TRUE(m.read_settings(file(text)));
    EXPECT_TRUE(m.axis_computer());
    EXPECT_FALSE(m.allied_computer());
    EXPECT_EQ(m.hold_stand_and_die(), 1);
    EXPECT_EQ(m.partisans(), 1);
    EXPECT_EQ(m.ignore_amphib_weather(), 1);
    EXPECT_EQ(m.strength_level(), 9);
    // Eleven flags come first on the GAMESETTINGS line, then the computer's delay, the human's
    // delay and the move delay. -5 and 99 are taken unchanged, while 5000 becomes 999.
    EXPECT_EQ(m.results_delay(true), -5);
    EXPECT_EQ(m.results_delay(false), 99);
    EXPECT_EQ(m.comp_move_delay(), 999);
    // The ninth DEBUG number, after eight zeros, is the unit for the supply trace. The line ends
    // there, so debug_base_threat keeps its 1.
    EXPECT_EQ(m.debug_supply_unit(), 3);
    EXPECT_EQ(m.debug_base_threat(), 1);
}

// --- Buttons ---------------------------------------------------------------

std::vector<bool> states(TMenuForm& x) {
    return {x.GameBtn.enabled(),    x.ScenarioBtn.enabled(), x.LoadBtn.enabled(),   x.SaveBtn.enabled(),
            x.AxisBtn.enabled(),    x.AlliedBtn.enabled(),   x.RussiaBtn.enabled(), x.HandicapBtn.enabled(),
            x.BalanceBtn.enabled(), x.EditBtn.enabled(),     x.DebugBtn.enabled(),  x.EndBtn.enabled(),
            x.AxisChk.enabled(),    x.AlliedChk.enabled(),   x.RussiaChk.enabled()};
}

TEST_F(GameMenu, StartsWithOnlyScenarioLoadAndEndWorking) {
    EXPECT_EQ(m.caption(), "Game Menu");
    EXPECT_EQ(m.client_width(), 259);
    EXPECT_EQ(m.client_height(), 452);
    EXPECT_EQ(m.ScenarioLbl.caption(), "No game loaded.");
    // In a new form the three boxes are enabled although the buttons for the same sides are not.
    EXPECT_EQ(states(m), (std::vector<bool>{false, true, true, false, false, false, false, false, false, false, false,
                                            true, true, true, true}));
    EXPECT_FALSE(m.axis_computer() || m.allied_computer() || m.russia_computer());
}

// A pair of statuses with the switches expected to be open. CONQUERED closes a switch here; a
// neutral or allied power leaves it open.
struct LockCase {
    int russia, britain;
    bool russia_open, allied_open;
    friend void PrintTo(const LockCase& c, std::ostream* out) {
        *out << "Russia " << c.russia << ", Britain " << c.britain;
    }
};

class ComputerSwitchLocks : public GameMenu, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ComputerSwitchLocks, FollowTheConqueredPowers) {
    // The powers must be in the list before enable_game_buttons runs, since that call works out
    // the locks.
    model_test::add_nation(RUSSIA, GetParam().russia);
    model_test::add_nation(BRITAIN, GetParam().britain);
    // Empty handlers stand in for the four option dialogs, because a dialog button with no handler
    // stays disabled.
    m.open_handicap_dialog = m.open_balance_dialog = m.open_settings_dialog = m.open_debug_dialog = [] {};
    m.enable_game_buttons();
    bool r = GetParam().russia_open, a = GetParam().allied_open;
    // Britain's status decides the Allied button and box, Russia's its own pair. The Axis pair is
    // open in all four cases.
    EXPECT_EQ(states(m),
              (std::vector<bool>{true, true, true, true, true, a, r, true, true, true, true, true, true, a, r}));
    // Game stays enabled, as do Scenario, Load, End and the Axis box. The Allied and Russia boxes
    // go off even where their power is not conquered.
    m.disable_game_buttons();
    EXPECT_EQ(states(m), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false, false,
                                            true, true, false, false}));
    // The nations outlive the form, so they are removed before the next case adds its own.
    clear_nations();
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerSwitchLocks,
                         ::testing::Values(LockCase{NEUTRAL, ALLIED, true, true},
                                           LockCase{CONQUERED, ALLIED, false, true},
                                           LockCase{ALLIED, CONQUERED, true, false},
                                           LockCase{CONQUERED, CONQUERED, false, false}));

TEST_F(GameMenu, OptionDialogButtonsWorkOnlyWithTheirDialog) {
    m.enable_game_buttons();
    EXPECT_FALSE(m.HandicapBtn.enabled() || m.BalanceBtn.enabled() || m.EditBtn.enabled() || m.DebugBtn.enabled());
    int opened = 0;
    m.open_balance_dialog = [&] { ++opened; };
    // Run a second time because setting the handler comes after the first call had already left
    // the button disabled.
    m.enable_game_buttons();
    EXPECT_TRUE(m.BalanceBtn.enabled());
    m.BalanceBtn.on_click();
    EXPECT_EQ(opened, 1);
}

TEST_F(GameMenu, SideButtonsToggleTheirBoxes) {
    m.enable_game_buttons();
    // The sides start switched off: one click turns the Axis and the Allies on, while two bring
    // Russia back to off.
    m.AxisBtn.on_click();
    m.RussiaBtn.on_click();
    m.RussiaBtn.on_click();
    m.AlliedBtn.on_click();
    EXPECT_TRUE(m.axis_computer());
    EXPECT_TRUE(m.allied_computer());
    EXPECT_FALSE(m.russia_computer());
}

// A click on a side's button or on its box shows the side's state in every
// box the moment it returns, before the window system has a chance to paint.
TEST_F(GameMenu, TheComputerPlayerBoxesShowAClickAtOnce) {
    m.enable_game_buttons();
    // Stays false if the answer is not run or leaves early at an ASSERT, which returns from the
    // lambda alone.
    bool checked = false;
    // The answer is queued first and runs once show_modal has opened the form.
    ui::test::push_answer([&](ui::test::ModalRun&) {
        // Lets the form paint once, so that the first comparison has something to read. The test
        // pumps no messages after this, so a box has to be repainted within the click itself.
        ui::process_messages();
        ui::CheckBox* boxes[] = {&m.AxisChk, &m.AlliedChk, &m.RussiaChk};
        ui::Button* buttons[] = {&m.AxisBtn, &m.AlliedBtn, &m.RussiaBtn};
        // Reads the boxes from the form's pixels, a box counting as ticked when it has marked
        // pixels; truth reads the same sides from the getters.
        auto shown = [&] {
            std::vector<bool> out;
            for (ui::CheckBox* b : boxes) out.push_back(play_test::marked_pixels(m, *b) > 0);
            return out;
        };
        auto truth = [&] { return std::vector<bool>{m.axis_computer(), m.allied_computer(), m.russia_computer()}; };
        ASSERT_EQ(shown(), truth());
        for (int i = 0; i < 3; ++i) {
            ui::test::click(*buttons[i]);
            EXPECT_EQ(shown(), truth()) << "button " << i;
            play_test::user_click_on_box(*boxes[i]);
            EXPECT_EQ(shown(), truth()) << "box " << i;
            ui::test::click(*buttons[i]);
            EXPECT_EQ(shown(), truth()) << "button " << i << " again";
        }
        // Button, box and button again make three toggles for a side, an odd number, so each one
        // ends on after starting off.
        EXPECT_EQ(truth(), (std::vector<bool>{true, true, true}));
        checked = true;
        m.GameBtn.set_enabled(true);
        // Pressing Game closes the menu, which lets show_modal return.
        m.GameBtn.click();
    });
    m.show_modal();
    EXPECT_TRUE(checked);
}

// The grid setting changed while the menu was shown: one full recomposition
// when it closes (the map window saves the strategic map's picture); none
// when it came back unchanged.
TEST_F(GameMenu, RecomposesTheMapOnceWhenTheGridSettingChanged) {
    const std::string stratmap = general_data::stratmap_path();
    std::vector<bool> redraws;
    // 1 changes the setting, 0 leaves it alone and 2 changes it and back. The first round's change
    // stays in the form, so the second shows that the comparison is with the value at opening and
    // not with the form's first value.
    for (int change : {1, 0, 2}) {
        // Removed before each round, so a picture found afterwards was written in that round.
        std::filesystem::remove(stratmap);
        ui::test::push_answer([&, change](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "MenuForm");
            if (change == 1) m.set_show_hex_grid(!m.show_hex_grid());
            if (change == 2) {
                m.set_show_hex_grid(!m.show_hex_grid());
                m.set_show_hex_grid(!m.show_hex_grid());
            }
            // With no game loaded the button starts disabled, and it has to be enabled before it
            // can close the menu.
            m.GameBtn.set_enabled(true);
            m.GameBtn.click();
        });
        m.show_modal();
        redraws.push_back(std::filesystem::exists(stratmap));
    }
    EXPECT_EQ(redraws, (std::vector<bool>{true, false, false}));
}

class GameMenuRoad : public road_test::GameRoadTest {};

TEST_F(GameMenuRoad, ScenarioStartsTheChosenFileByItsFullPath) {
    // The scenario is put in a folder of its own, where its bare name would not lead to it; the
    // label still shows the name alone.
    std::filesystem::create_directories(dir.file("scenarios"));
    std::string chosen = dir.file("scenarios/Poland.sce");
    std::filesystem::copy_file(scenario(), chosen);
    // The answer is set before the click, because the dialog opens and is answered inside it.
    answer_dialog(chosen);
    TMenuForm& menu = game_menu();
    menu.ScenarioBtn.on_click();
    EXPECT_EQ(dialog_title, "Select Scenario");
    EXPECT_EQ(dialog_filter, "VHX Scenario|*.sce");
    EXPECT_EQ(menu.ScenarioLbl.caption(), "Poland.sce");
    EXPECT_TRUE(menu.GameBtn.enabled());
    EXPECT_TRUE(menu.SaveBtn.enabled());
    // A nation in the list shows that the scenario was read and not just its name put in the
    // label.
    EXPECT_NE(first_nation(), nullptr);
}

TEST_F(GameMenuRoad, LoadAndSaveButtonsRunTheCommands) {
    // Save is disabled until a game is loaded, so one is started first.
    new_game();
    TMenuForm& menu = game_menu();
    std::string saved = dir.file("save/menu.vhx");
    answer_dialog(saved);
    menu.SaveBtn.on_click();
    EXPECT_EQ(dialog_title, "Save VHX file");
    EXPECT_EQ(menu.ScenarioLbl.caption(), "menu.vhx");
    // The file just saved is the one given to the second dialog, so the load reads what the menu
    // wrote.
    answer_dialog(saved);
    menu.LoadBtn.on_click();
    EXPECT_EQ(dialog_title, "Varnholt Game Files");
    // The log line shows that the load itself ran, beyond its dialog being opened.
    EXPECT_NE(log_text().find("Reopened game log file."), std::string::npos);
}

}  // namespace
