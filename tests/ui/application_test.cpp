// The application's services: the clock, the busy guard, the exception
// barrier, the cursor and the program folder.
#include <chrono>
#include <stdexcept>
#include <string>

#include "tests/ui/ui_fixture.h"

using ui::test::ModalKind;
using ui::test::ModalRun;

using ApplicationTest = UiTest;

// The sleeps move only the virtual clock: seconds are logged as milliseconds, and 4000 + 900 gives
// the 4900 by which the tick count rises while hardly any real time passes.
TEST_F(ApplicationTest, VirtualSleepReturnsAtOnceAndIsRecorded) {
    auto start = std::chrono::steady_clock::now();
    auto tick = ui::tick_ms();
    ui::sleep_s(4);
    ui::sleep_ms(900);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(ui::test::sleeps(), (std::vector<int>{4000, 900}));
    EXPECT_EQ(ui::tick_ms() - tick, 4900);
}

// A click tells by its result whether it got through, and the counters tell whether the handler
// ran; both are checked, under one guard, under a nested one and after both are gone.
TEST_F(ApplicationTest, BusyGuardDropsClicksExceptOnTheLiveForm) {
    ui::Form game("Game"), results("Results");
    int game_clicks = 0, result_clicks = 0;
    auto* gb = new ui::Button(&game);
    gb->on_click = [&] { ++game_clicks; };
    auto* rb = new ui::Button(&results);
    rb->on_click = [&] { ++result_clicks; };
    game.show_form();
    results.show_form();
    {
        ui::BusyGuard busy(&results);
        EXPECT_TRUE(ui::busy());
        EXPECT_FALSE(gb->click());
        EXPECT_TRUE(rb->click());
        {
            ui::BusyGuard inner;  // keeps the live form
            EXPECT_TRUE(rb->click());
        }
        // A modal run opened while busy takes input.
        ui::Form dlg("Dlg");
        auto* db = new ui::Button(&dlg);
        db->set_modal_result(ui::ModalResult::Ok);
        ui::test::set_modal_handler([&](ModalRun&) { EXPECT_TRUE(db->click()); });
        EXPECT_EQ(dlg.show_modal(), ui::ModalResult::Ok);
    }
    EXPECT_FALSE(ui::busy());
    EXPECT_TRUE(gb->click());
    // The click dropped while busy is not made up for later: the game form counts the one after
    // the guard, the results form the two under the guards.
    EXPECT_EQ(game_clicks, 1);
    EXPECT_EQ(result_clicks, 2);
}

// A control, a menu item or a close box that answers while busy passes the
// guard and the modal runs opened under it, not a modal run opened before.
TEST_F(ApplicationTest, ControlsThatAnswerWhileBusyPassTheGuard) {
    ui::Form game("Game");
    int stops = 0, others = 0, closes = 0;
    auto* stop = new ui::Button(&game);
    stop->on_click = [&] { ++stops; };
    stop->set_answers_while_busy(true);
    auto* other = new ui::Button(&game);
    other->on_click = [&] { ++others; };
    auto* menu = new ui::MainMenu(&game);
    ui::MenuItem* file = menu->add("File");
    ui::MenuItem* exit = file->add("Exit", [&] { ++stops; });
    ui::MenuItem* load = file->add("Load", [&] { ++others; });
    exit->set_answers_while_busy(true);
    // The question is about the items below this one: File holds Exit, while Exit holds nothing.
    EXPECT_TRUE(file->answers_while_busy_below());
    EXPECT_FALSE(exit->answers_while_busy_below());
    game.set_answers_while_busy(true);
    game.on_close = [&](ui::CloseAction& a) {
        ++closes;
        // None keeps the form open, so its controls can still be clicked in the steps that follow.
        a = ui::CloseAction::None;
    };
    game.show_form();
    {
        ui::BusyGuard busy;
        EXPECT_TRUE(stop->click());
        EXPECT_FALSE(other->click());
        EXPECT_TRUE(exit->click());
        EXPECT_FALSE(load->click());
        ui::test::close_by_frame(game);
        EXPECT_EQ(closes, 1);
        // Under a modal run that the busy work opened.
        ui::Form dlg("Dlg");
        ui::test::set_modal_handler([&](ModalRun& run) {
            EXPECT_TRUE(stop->click());
            EXPECT_FALSE(other->click());
            run.result = ui::ModalResult::Ok;
        });
        dlg.show_modal();
    }
    // A modal run opened before the game became busy holds them all.
    ui::Form before("Before");
    ui::test::set_modal_handler([&](ModalRun& run) {
        // The guard starts inside the modal run here, so the run is the older of the two and its
        // hold on the game form wins.
        ui::BusyGuard busy;
        EXPECT_FALSE(stop->click());
        EXPECT_FALSE(exit->click());
        run.result = ui::ModalResult::Ok;
    });
    before.show_modal();
    ui::test::clear_modal_handler();
    // Stop and Exit share this counter: one click each under the guard and one more of Stop under
    // the modal run make 3.
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(others, 0);
}

// Each condition is taken away alone and put back before the next, so a refused click has one
// cause. The panel's states reach the button inside it.
TEST_F(ApplicationTest, ClicksNeedAnEnabledVisibleControlOnAShownForm) {
    ui::Form f("Clicks");
    auto* panel = new ui::Panel(&f);
    auto* b = new ui::Button(panel);
    int clicks = 0;
    b->on_click = [&] { ++clicks; };
    EXPECT_FALSE(b->click());  // the form was never shown
    f.show_form();
    EXPECT_TRUE(b->click());
    b->set_enabled(false);
    EXPECT_FALSE(b->click());
    b->set_enabled(true);
    panel->set_enabled(false);
    EXPECT_FALSE(b->click());
    panel->set_enabled(true);
    panel->hide();
    EXPECT_FALSE(b->click());
    // Holds when either of the two reports itself hidden, so it does not settle whether the
    // button's own answer follows its panel.
    EXPECT_FALSE(b->visible() && panel->visible());
    panel->show();
    EXPECT_TRUE(b->click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ApplicationTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    ui::Form f("Barrier");
    auto* b = new ui::Button(&f);
    int clicks = 0;
    b->on_click = [&] {
        // Only the first click throws; the second shows that the handler still runs afterwards.
        if (++clicks == 1) throw std::runtime_error("Bad hex");
    };
    f.show_form();
    std::vector<std::string> messages;
    ui::test::set_modal_handler([&](ModalRun& r) {
        ASSERT_EQ(r.kind, ModalKind::MessageBox);
        messages.push_back(r.text);
    });
    EXPECT_TRUE(b->click());
    EXPECT_TRUE(b->click());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"Bad hex"}));
    // An int carries no text to show, so the barrier puts a fixed one in its place; the message
    // goes through the same modal handler.
    EXPECT_FALSE(ui::guarded([] { throw 42; }));
    EXPECT_EQ(messages.back(), "Unknown error");
    EXPECT_TRUE(ui::guarded([] {}));
}

TEST_F(ApplicationTest, CursorIsASettingNotAStack) {
    ui::set_cursor(ui::Cursor::Hourglass);
    ui::set_cursor(ui::Cursor::Hourglass);
    EXPECT_EQ(ui::test::current_cursor(), ui::Cursor::Hourglass);
    // One Normal undoes both Hourglass calls; with a stack one would remain.
    ui::set_cursor(ui::Cursor::Normal);
    EXPECT_EQ(ui::cursor(), ui::Cursor::Normal);
}

TEST_F(ApplicationTest, ProgramFolderAndScreen) {
    std::string dir = ui::exe_dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.find("//"), std::string::npos);
    EXPECT_EQ(ui::screen_width(), 800);  // the offscreen screen
    ui::test::set_screen_size(1024, 768);
    EXPECT_EQ(ui::screen_width(), 1024);
    EXPECT_EQ(ui::screen_height(), 768);
}

// The log gets a form's title when it goes from hidden to shown, in the order of the calls.
TEST_F(ApplicationTest, FormsShownWithoutWaitingAreLogged) {
    ui::Form a("InfoForm"), b("UnitList");
    a.show_form();
    a.show_form();  // already shown: no second entry
    b.show_form();
    EXPECT_EQ(ui::test::shown_log(), (std::vector<std::string>{"InfoForm", "UnitList"}));
}
