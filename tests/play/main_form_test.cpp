// The main window: its commands at start, the layout of the map window by
// the command line, the command states and the commands of the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/Ginfo.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "sequence/game_road.h"
#include "play/ImpForm.h"
#include "play/counters.h"
#include "play/mousemap.h"
#include "play/startup.h"
#include "sequence/turns.h"
#include "tests/model/model_fixture.h"
#include "tests/play/map_fixture.h"
#include "ui/application.h"
#include "tests/play/answers.h"
#include "ui/testing.h"
#include "warfare/combat.h"

namespace {

using map_test::add_unit;
using map_test::MapTest;

// These tests work on the shared main window and map window, because the commands act on global
// state. SetUp brings both to a known start, with no commands enabled and the map hidden, and
// TearDown takes back what a test may have replaced.
class MainWindow : public MapTest {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with game data
        // that was not read.
        ASSERT_TRUE(game_data.read(dir.write("gdata.sce", test_files::sections(" 0 4 1  3 0 0 0 0 0 0 5 6 50"))));
        map_test::plain_map(1, POLAND);
        model_test::add_nation(GERMANY, AXIS);
        model_test::add_nation(POLAND, ALLIED);
        map.hide();
        // The layout tests compute their expected bounds from a screen of 1024 by 768, so the size
        // is fixed and does not depend on the machine.
        ui::test::set_screen_size(1024, 768);
        // The logs of sleeps and shown windows outlive a single test. They are emptied here
        // because a test below expects exactly one sleep.
        ui::test::clear_sleeps();
        ui::test::clear_shown_log();
        w.reset_attack_buttons();
        w.disable_commands();
    }
    void TearDown() override {
        map.hide();
        // A test may install rules that capture its local variables by reference. They have to go
        // before another test calls them, when those variables no longer exist.
        rules_of_attack() = game_attack_rules();
        install_hooks();
        ui::test::set_screen_size(0, 0);
        // The commands a test replaced go back to the window's own, bound to
        // the window that outlives this fixture.
        TForm1* form = &w;
        w.StrikeBtn.on_click = [form] { form->StrikeBtnClick(); };
        w.BombardBtn.on_click = [form] { form->BombardBtnClick(); };
        w.AssaultBtn.on_click = [form] { form->AssaultBtnClick(); };
        w.OOPSBtn.on_click = [form] { form->OOPSBtnClick(); };
        // A test that stops between two clicks of a toggle would leave the changed caption on the
        // shared window.
        w.ControlBtn.set_caption("Hex Control");
        w.ClearBtn.set_caption("Clear Units");
    }
    // The reference is bound when the fixture is constructed, so Form1 must exist by then, before
    // SetUp runs.
    TForm1& w = *Form1;
    TMapForm& map = map_window();
};

TEST(MainWindowAtStart, CommandsCaptionsAndMenus) {
    // A window of its own, so that the start state is not coloured by what other tests did to the
    // shared one.
    TForm1 f;
    EXPECT_EQ(f.caption(), "Menu");
    EXPECT_EQ(f.left(), 1);
    EXPECT_EQ(f.top(), 1);
    EXPECT_EQ(f.width(), 123);
    EXPECT_EQ(f.height(), 522);
    EXPECT_EQ(f.color(), ui::clTeal);
    EXPECT_TRUE(f.stay_on_top());
    // The directories for saved games and for the run's files must exist beside the program once
    // the main window has been made.
    EXPECT_TRUE(std::filesystem::is_directory(general_data::exe_dir() + "save"));
    EXPECT_TRUE(std::filesystem::is_directory(general_data::exe_dir() + "runtime"));
    struct Row {
        ui::Button* b;
        const char* caption;
        const char* hint;
        bool enabled, visible;
    };
    // The order matters: the row check further down compares neighbours in this table, skips two
    // entries by name and leaves out the last three.
    const std::vector<Row> rows = {
        {&f.MenuBtn, "Menu", "Show Game Menu.", true, true},
        {&f.EndBtn, "Impulse", "Click to End Turn", false, true},
        {&f.AssaultBtn, "Assault", "Assault currently selected  unit.", false, true},
        {&f.StrikeBtn, "Strike", "(#) shows best effective plane attack strength", false, true},
        {&f.BombardBtn, "Bombard", "(#) = number of bombarding ships", false, false},
        {&f.NewBtn, "New", "Place a new/reserve unit on the map.", false, true},
        {&f.AmphibBtn, "Amph", "", false, true},
        {&f.EvacBtn, "Evac", "", false, true},
        {&f.NavyBtn, "Navy", "Show the Naval Form.", false, true},
        {&f.ProductBtn, "Production", "Show units in production.", false, true},
        {&f.StratMapBtn, "Strat. Map", "Show Strategic Map.", false, true},
        {&f.InfoBtn, "Info", "Shows sub menu.", false, true},
        {&f.ControlBtn, "Hex Control", "Show hex control (alliance) on map.", false, true},
        {&f.ClearBtn, "Clear Units", "Hide/Show units on map.", false, true},
        {&f.OOPSBtn, "OOPS", "", false, true},
        {&f.DumpWeatherBtn, "Dump Weather", "", true, false},
        {&f.BitBtn1, "", "", true, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.b->caption(), r.caption);
        EXPECT_EQ(r.b->hint(), r.hint) << r.caption;
        EXPECT_EQ(r.b->enabled(), r.enabled) << r.caption;
        EXPECT_EQ(r.b->visible(), r.visible) << r.caption;
        EXPECT_EQ(r.b->parent(), &f.Panel1);
    }
    EXPECT_EQ(f.AmphibBtn.width(), 38);
    EXPECT_EQ(f.EvacBtn.left(), 47);
    EXPECT_EQ(f.StrikeBtn.left(), f.BombardBtn.left());
    EXPECT_EQ(f.StrikeBtn.top(), f.BombardBtn.top());
    // Each button on its own row, in the order of the table.
    for (std::size_t i = 1; i + 3 < rows.size(); ++i) {
        // Bombard shares the row of Strike, and Evac that of Amph, so neither lies below the entry
        // before it. The buttons after them are still compared: New must lie below Bombard, and
        // Navy below Evac. The loop ends at Clear Units, index 13 of 17.
        if (rows[i].b == &f.BombardBtn || rows[i].b == &f.EvacBtn) continue;
        EXPECT_GT(rows[i].b->top(), rows[i - 1].b->top()) << rows[i].caption;
    }

    ASSERT_EQ(f.MainMenu1->count(), 3);
    EXPECT_EQ(f.File1->caption(), "File");
    std::vector<std::string> file;
    for (int i = 0; i < f.File1->count(); ++i) file.push_back(f.File1->item(i)->caption());
    EXPECT_EQ(file, (std::vector<std::string>{"New (Poland)", "Load", "Save", "Exit"}));
    EXPECT_EQ(f.New1->hint(), "Load Poland Scenario");
    EXPECT_FALSE(f.Save1->enabled());
    EXPECT_TRUE(f.Exit1->enabled());
    EXPECT_FALSE(f.Show1->enabled());
    std::vector<std::string> show;
    for (int i = 0; i < f.Show1->count(); ++i) show.push_back(f.Show1->item(i)->caption());
    EXPECT_EQ(show, (std::vector<std::string>{"Show Game Info", "Show Strat Map", "Show SeaZones", "Show MouseMap",
                                              "Show Map", "Axis Technology", "Allied Technology",
                                              "Russian Technology", "Convoys"}));
    EXPECT_EQ(f.Info1->caption(), "Info");
    // These items are enabled although their parent menu is not, so enabling Show1 is enough to
    // open them up. The sea zones item has a state of its own, tied to the map being shown.
    EXPECT_TRUE(f.ShowMap1->enabled());
    EXPECT_TRUE(f.ShowMouseMap1->enabled());
    EXPECT_FALSE(f.ShowSeaZones1->enabled());
}

TEST_F(MainWindow, DisabledCommandsLookDisabled) {
    w.show_form();
    // The window is pictured once, and both buttons are then read from the same picture.
    const ui::Bitmap shown = w.grab();
    // Dark caption pixels inside a button, as the window shows it.
    auto dark_pixels = [&](const ui::Button& b) {
        // The button's corner is taken in screen coordinates, and the window's own position is
        // subtracted when a pixel is read, because the picture starts at the window's corner. This
        // works whatever panel the button lies on.
        const ui::Point at = b.client_to_screen({0, 0});
        int n = 0;
        // Four pixels are left out at each edge, so that a dark border does not count as caption.
        for (int y = 4; y < b.height() - 4; ++y)
            for (int x = 4; x < b.width() - 4; ++x) {
                const ui::TColor c = shown.pixel(at.x - w.left() + x, at.y - w.top() + y);
                // A pixel counts as dark when red, green and blue are each below 0x50, that is 80
                // of 255. A greyed caption must not reach that in a single pixel.
                n += ui::red_of(c) < 0x50 && ui::green_of(c) < 0x50 && ui::blue_of(c) < 0x50;
            }
        return n;
    };
    ASSERT_TRUE(w.MenuBtn.enabled());
    ASSERT_FALSE(w.EndBtn.enabled());
    EXPECT_GT(dark_pixels(w.MenuBtn), 10);
    EXPECT_EQ(dark_pixels(w.EndBtn), 0);
    w.hide();
}

TEST_F(MainWindow, LayoutWithoutParametersFillsTheScreenRightOfTheMenu) {
    w.arrange_windows({});
    EXPECT_TRUE(map.visible());
    EXPECT_EQ(map.left(), w.left() + w.width());
    EXPECT_EQ(map.top(), 1);
    // With the menu at its designed left of 1 and width of 123, the map starts at 124 and is 900
    // pixels wide.
    EXPECT_EQ(map.width(), 1024 - (w.left() + w.width()));
    // Above the information panel, which stands along the bottom.
    EXPECT_EQ(map.height(), 768 - (GinfoForm->height() + 27));
    EXPECT_TRUE(GinfoForm->visible());
    EXPECT_EQ(GinfoForm->top(), 768 - (GinfoForm->height() + 27));
    EXPECT_EQ(GinfoForm->left(), 1);
    // TearDown hides the map but not the information panel, so the test puts it away itself.
    GinfoForm->hide();
    // The view is centred on the point (760, 560) of the map: half the visible size is subtracted
    // from 40 * 19 and 40 * 14.
    EXPECT_EQ(map.MapBox.scroll_x(), 40 * 19 - map.MapBox.view_width() / 2);
    EXPECT_EQ(map.MapBox.scroll_y(), 40 * 14 - map.MapBox.view_height() / 2);
    EXPECT_TRUE(w.ShowSeaZones1->enabled());
    // A second load keeps the layout of the first.
    map.set_bounds(300, 200, 400, 300);
    // The map is on screen when this second call comes, and its bounds stay as they were set. In
    // the next test the map is still hidden after the first call, and there the second call does
    // lay it out.
    w.arrange_windows({"1"});
    EXPECT_EQ(map.left(), 300);
    EXPECT_EQ(map.width(), 400);
}

TEST_F(MainWindow, LayoutByTheFirstParameter) {
    // A size that no layout sets, so the unchanged width of 366 shows that "0" moves the map
    // without resizing it.
    map.set_bounds(0, 0, 366, 211);
    w.arrange_windows({"0"});
    EXPECT_FALSE(map.visible());
    EXPECT_EQ(map.left(), w.left() + w.width());
    EXPECT_EQ(map.top(), 1);
    EXPECT_EQ(map.width(), 366);
    EXPECT_FALSE(w.ShowSeaZones1->enabled());
    // What follows the leading 1, and the second parameter, do not matter: the map is shown at 200
    // by 200 beside the menu.
    w.arrange_windows({"1x", "more"});
    EXPECT_TRUE(map.visible());
    EXPECT_EQ(map.width(), 200);
    EXPECT_EQ(map.height(), 200);
    EXPECT_EQ(map.left(), w.left() + w.width());
    EXPECT_TRUE(w.ShowSeaZones1->enabled());
}

TEST_F(MainWindow, CommandStatesFollowTheGame) {
    // The attack buttons are not among those expected here, since their state depends on the hex
    // and comes from set_attack_buttons.
    w.enable_commands();
    EXPECT_TRUE(w.ControlBtn.enabled());
    EXPECT_TRUE(w.ClearBtn.enabled());
    EXPECT_TRUE(w.Show1->enabled());
    EXPECT_TRUE(w.EndBtn.enabled());
    EXPECT_TRUE(w.ProductBtn.enabled());
    EXPECT_TRUE(w.NavyBtn.enabled());
    EXPECT_TRUE(w.InfoBtn.enabled());
    EXPECT_TRUE(w.StratMapBtn.enabled());
    w.disable_commands();
    for (ui::Button* b : {&w.EndBtn, &w.AssaultBtn, &w.StrikeBtn, &w.BombardBtn, &w.NavyBtn, &w.NewBtn, &w.AmphibBtn,
                          &w.EvacBtn, &w.ProductBtn, &w.StratMapBtn, &w.InfoBtn, &w.ControlBtn, &w.ClearBtn})
        EXPECT_FALSE(b->enabled()) << b->caption();
    EXPECT_FALSE(w.Save1->enabled());
    EXPECT_FALSE(w.Show1->enabled());
    EXPECT_FALSE(w.ShowSeaZones1->enabled());
    EXPECT_TRUE(w.MenuBtn.enabled());

    // The button needs three things at once: the first argument true, the second false and a click
    // handler. The steps below take away one at a time, first by the second argument, then by
    // removing the handler. TearDown binds the window's own handler again.
    w.OOPSBtn.on_click = [] {};
    w.set_oops_enabled(true, false);
    EXPECT_TRUE(w.OOPSBtn.enabled());
    w.set_oops_enabled(true, true);
    EXPECT_FALSE(w.OOPSBtn.enabled());
    w.OOPSBtn.on_click = nullptr;
    w.set_oops_enabled(true, false);
    EXPECT_FALSE(w.OOPSBtn.enabled());
}

TEST_F(MainWindow, AttackButtonsShareTheirRow) {
    for (ui::Button* b : {&w.StrikeBtn, &w.BombardBtn, &w.AssaultBtn}) b->on_click = [] {};
    unit& pole = add_unit(1, ARMY, POLAND, 10, 10);
    int strike = 0, ships = 0;
    attack_rules& rules = rules_of_attack();
    // The rules read strike and ships by reference, so each case only changes the two numbers. The
    // check inside also makes sure that the rule is asked about the unit standing on the given
    // hex.
    rules.best_strike_value = [&](const unit& u) {
        EXPECT_EQ(&u, &pole);
        return strike;
    };
    rules.count_bombard_ships = [&](const unit&) { return ships; };
    rules.can_assault = [](const unit*) { return true; };
    struct Case {
        int s, b;
        const char *strike, *bombard;
        bool strike_on, bombard_on, bombard_shown;
        int strike_width, bombard_left, bombard_width;
    };
    // The row is split only when both attacks are possible. Strike then covers 6 to 44 and Bombard
    // 47 to 85, which is also where a full-width button ends (6 + 79). With ships alone, Bombard
    // appears at full width in the place of Strike.
    const std::vector<Case> cases = {
        {0, 0, "Strike", "Bombard", false, false, false, 79, 6, 79},
        {7, 0, "Strike(7)", "Bombard", true, false, false, 79, 6, 79},
        {0, 3, "Strike", "Bombard(3)", false, true, true, 79, 6, 79},
        {12, 2, "S(12)", "B(2)", true, true, true, 38, 47, 38},
    };
    for (const Case& c : cases) {
        strike = c.s;
        ships = c.b;
        // Each case starts from the plain buttons, so no caption or width is carried over from the
        // one before.
        w.reset_attack_buttons();
        w.set_attack_buttons(10, 10);
        EXPECT_EQ(w.StrikeBtn.caption(), c.strike);
        EXPECT_EQ(w.BombardBtn.caption(), c.bombard);
        EXPECT_EQ(w.StrikeBtn.enabled(), c.strike_on) << c.strike;
        EXPECT_EQ(w.BombardBtn.enabled(), c.bombard_on) << c.bombard;
        EXPECT_EQ(w.BombardBtn.visible(), c.bombard_shown) << c.bombard;
        EXPECT_EQ(w.StrikeBtn.width(), c.strike_width);
        EXPECT_EQ(w.BombardBtn.left(), c.bombard_left);
        EXPECT_EQ(w.BombardBtn.width(), c.bombard_width);
        EXPECT_TRUE(w.AssaultBtn.enabled());
    }
    w.reset_attack_buttons();
    EXPECT_EQ(w.StrikeBtn.caption(), "Strike");
    EXPECT_EQ(w.StrikeBtn.width(), TForm1::button_width);
    EXPECT_FALSE(w.BombardBtn.visible());
    // A wholly computer-played side never assaults; an own unit is no target.
    options.set_axis_computer(true);
    w.set_attack_buttons(10, 10);
    EXPECT_FALSE(w.AssaultBtn.enabled());
    // The options are global and TearDown does not touch them, so the side is given back to the
    // human here.
    options.set_axis_computer(false);
    add_unit(2, ARMY, GERMANY, 12, 12);
    // A value above zero, so that Strike can only stay off because the unit is the player's own.
    // The rule would also fail its check if it were asked about this German unit.
    strike = 5;
    w.reset_attack_buttons();
    w.set_attack_buttons(12, 12);
    EXPECT_FALSE(w.AssaultBtn.enabled());
    EXPECT_FALSE(w.StrikeBtn.enabled());
    w.set_attack_buttons(30, 30);  // no unit there
    EXPECT_FALSE(w.AssaultBtn.enabled());
}

TEST_F(MainWindow, TheHalfWidthCaptionsKeepRoomAtTheirEdges) {
    // The bold captions of the half-width pairs, as wide as a player sees
    // them: each keeps a margin from both edges of its button.
    w.StrikeBtn.set_width(TForm1::narrow_width);
    w.StrikeBtn.set_caption("S(12)");
    w.BombardBtn.set_bounds(TForm1::narrow_right_left, w.BombardBtn.top(), TForm1::narrow_width, w.BombardBtn.height());
    w.BombardBtn.set_caption("B(12)");
    w.BombardBtn.show();
    w.show_form();
    for (ui::Button* b : {&w.AmphibBtn, &w.EvacBtn, &w.StrikeBtn, &w.BombardBtn}) {
        const auto texts = ui::test::shown_texts(*b);
        ASSERT_EQ(texts.size(), 1u) << b->caption();
        // The text's position is relative to its button, so at least two pixels must remain free
        // on the left and on the right.
        EXPECT_GE(texts[0].drawn.left, 2) << b->caption();
        EXPECT_LE(texts[0].drawn.right, b->width() - 2) << b->caption();
    }
    // Side by side, apart, within the column of the full-width buttons.
    EXPECT_LT(w.AmphibBtn.left() + w.AmphibBtn.width(), w.EvacBtn.left());
    EXPECT_EQ(w.AmphibBtn.left(), w.NewBtn.left());
    EXPECT_EQ(w.EvacBtn.left() + w.EvacBtn.width(), w.NewBtn.left() + w.NewBtn.width());
    w.hide();
}

TEST_F(MainWindow, HexControlAndClearUnitsToggleTheirViews) {
    // Columns 0 to 4 of row 3 become German. The German army stands inside this strip at column 3,
    // the Polish one outside it at column 8.
    for (int c = 0; c < 5; ++c) hex_grid.set_controller(c, 3, GERMANY);
    unit& german = add_unit(1, ARMY, GERMANY, 3, 3);
    unit& pole = add_unit(2, ARMY, POLAND, 8, 3);
    map.set_bounds(0, 0, 600, 400);
    map.MapBox.set_scroll(0, 0);
    map.show_form();
    w.show_form();
    w.enable_commands();
    // Reads the map at a point 15 pixels into the hex, right and down from where hex_to_pixel puts
    // it. The mask drops the top byte, so the value can be compared with a plain colour.
    auto window_pixel = [&](int c, int r) {
        int x, y;
        map.hex_to_pixel(c, r, x, y, true, true);
        return map.MapBox.surface_picture().pixel(x + 15, y + 15) & 0xFFFFFF;
    };
    ui::test::click(w.ControlBtn);
    EXPECT_EQ(w.ControlBtn.caption(), "Units");
    EXPECT_FALSE(german.counter().shown);
    EXPECT_TRUE(pole.counter().shown);
    // Hex (1, 3) lies in the German strip and holds no unit, so the colour read there is that of
    // the hex and not of a counter.
    EXPECT_EQ(window_pixel(1, 3), ui::clWhite);
    ui::test::click(w.ControlBtn);
    EXPECT_EQ(w.ControlBtn.caption(), "Hex Control");
    EXPECT_TRUE(german.counter().shown);
    EXPECT_NE(window_pixel(1, 3), ui::clWhite);

    ui::test::click(w.ClearBtn);
    EXPECT_EQ(w.ClearBtn.caption(), "Show");
    EXPECT_FALSE(german.counter().shown);
    EXPECT_FALSE(pole.counter().shown);
    // The unit's own flag and the panel on the map are separate things, so both are checked, when
    // hidden and when shown again.
    EXPECT_FALSE(map.counters().view(pole)->panel.visible());
    ui::test::click(w.ClearBtn);
    EXPECT_EQ(w.ClearBtn.caption(), "Clear Units");
    EXPECT_TRUE(pole.counter().shown);
    EXPECT_TRUE(map.counters().view(pole)->panel.visible());
    w.hide();
}

TEST_F(MainWindow, ShowMenuCommands) {
    unit& german = add_unit(1, ARMY, GERMANY, 3, 3);
    w.enable_commands();
    w.show_form();
    // Sea zones only while the map is shown.
    EXPECT_TRUE(w.ShowMap1->click());
    EXPECT_TRUE(map.visible());
    EXPECT_EQ(map.MapBox.scroll_x(), 40 * 19 - map.MapBox.view_width() / 2);
    ASSERT_TRUE(w.ShowSeaZones1->enabled());
    EXPECT_TRUE(w.ShowSeaZones1->click());
    // The sea zones are held for one sleep of 4000, after which the counters are back on the map.
    EXPECT_EQ(ui::test::sleeps(), std::vector<int>{4000});
    EXPECT_TRUE(german.counter().shown);
    map.hide();
    // The handler is called directly, past the menu item's state. The sleep count stays at one, so
    // the handler itself does nothing while the map is hidden.
    w.ShowSeaZones1Click();
    EXPECT_EQ(ui::test::sleeps().size(), 1u);

    EXPECT_TRUE(w.ShowMouseMap1->click());
    ASSERT_FALSE(ui::test::shown_log().empty());
    EXPECT_EQ(ui::test::shown_log().back(), "MouseMapForm");
    // Clear of the main window and its menu bar, and Escape closes it where
    // no frame offers a close box.
    TMouseMapForm& mask = mouse_map();
    EXPECT_TRUE(mask.left() >= w.left() + w.width() || mask.top() >= w.top() + w.height())
        << mask.left() << "," << mask.top();
    EXPECT_TRUE(ui::test::press_escape(mask));
    EXPECT_FALSE(mask.visible());
    w.hide();
}

TEST_F(MainWindow, MenuButtonShowsTheGameMenuAndTheMessageServicesForward) {
    w.show_form();
    // The answer is queued before the click because the menu runs as a modal window inside it: the
    // click returns only when that window has closed. The checks in the answer therefore see the
    // window while it is up.
    ui::test::push_answer([](ui::test::ModalRun& run) {
        EXPECT_EQ(run.form_name, "MenuForm");
        EXPECT_EQ(run.form->left(), 40);
        EXPECT_EQ(run.form->top(), 30);
    });
    ui::test::click(w.MenuBtn);
    EXPECT_EQ(ui::test::modal_log().size(), 1u);

    ui::test::push_answer([](ui::test::ModalRun&) { ui::test::click(popup().YesButton); });
    // A click on Yes is returned as 1. The text is read from the popup afterwards, as its lines
    // remain after it closes.
    EXPECT_EQ(w.confirm_continue("Go on?"), 1);
    EXPECT_EQ(popup().line(0), "Go on?");
    ui::test::push_answer([](ui::test::ModalRun&) { ui::test::click(popup().CloseBtn); });
    w.show_message("Done.");
    EXPECT_EQ(popup().line(0), "Done.");
    w.hide();
}

// The turn sequence reaches the map window's caption through the game road,
// whose links the start-up installs.
TEST_F(MainWindow, TheTurnSequenceRefreshesTheMapCaptionThroughTheGameRoad) {
    test_files::restore_links();
    // A marker text, so that the caption expected at the end can only come from a refresh during
    // the call.
    map.set_caption("before");
    // The purchase window of the side comes first; it is closed at once.
    std::string shown;
    // The answer notes the window's name and clicks nothing, so the side buys nothing.
    ui::test::push_answer([&](ui::test::ModalRun& run) { shown = run.form_name; });
    production_dialog(AXIS);
    EXPECT_EQ(shown, "UnitBuyForm");
    EXPECT_EQ(map.caption(), "   AXIS(0)  ITALY(99)      ALLIED(99)  RUSSIA(99)  US(99)      Sep/Oct 1940    Impulse .3");
}

TEST(MainWindowImpulse, TheImpulseButtonEndsTheImpulse) {
    test_files::ScratchDir dir;
    // The game is started from a copy in a scratch directory, which leaves the scenario in the
    // source tree untouched.
    std::filesystem::copy_file(VARNHOLT_SOURCE_DIR "/data/Poland.sce", dir.file("Poland.sce"));
    // Ending an impulse may bring up modal windows, also during the computer's move, so a standing
    // handler answers them and not a single queued answer.
    ui::test::set_modal_handler(play_test::play_on);
    // This test does not use the fixture, so it may be the first to need the main window and then
    // makes it itself.
    if (!Form1) Form1 = new TForm1();
    TForm1& w = *Form1;
    ASSERT_TRUE(start_game(dir.file("Poland.sce")));
    w.show_form();
    // The Axis moves first and is played by a human in the scenario.
    ASSERT_FALSE(is_computer_side(game_data.side()));
    ASSERT_TRUE(w.EndBtn.enabled());
    const int impulse = game_data.impulse();
    const std::string save = game_data.exe_dir() + "save/Imp1.vhx";
    // A save left by an earlier run would satisfy the check below, so it is removed first; its
    // existence after the click then proves that this click wrote it.
    std::filesystem::remove(save);
    ui::test::click(w.EndBtn);
    // The impulse ended (the computer's side then moved at once).
    EXPECT_NE(game_data.impulse(), impulse);
    EXPECT_TRUE(std::filesystem::exists(save));
    ui::test::clear_modal_handler();
    close_game();
    w.hide();
    // Starting the scenario sets who plays each side in the global options, so all three are
    // returned to human play for the tests that follow.
    options.set_axis_computer(false);
    options.set_allied_computer(false);
    options.set_russia_computer(false);
}

}  // namespace
