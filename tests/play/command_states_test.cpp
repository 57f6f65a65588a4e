// The main window's buttons and captions follow the game at every change of
// impulse, load and New: the Hex Control view ends with the marks it lives
// in, and "New" is not left on from a hex of the game before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "sequence/game_road.h"
#include "tests/play/answers.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

class CommandStates : public NewPoland {
public:
    void SetUp() override { start(1920, 1200); }
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        NewPoland::TearDown();
    }
    TMapForm& map = map_window();

    // A left press on the hex, found through the map's own mask.
    void left_click(int c, int r) {
        int x, y;
        map.hex_to_pixel(c, r, x, y, false, false);
        for (int dy = 20; dy < 60; ++dy)
            for (int dx = 10; dx < 40; ++dx) {
                map.pixel_to_hex(x + dx, y + dy);
                if (map.hex_x() == c && map.hex_y() == r) {
                    ui::test::mouse_down(map.MapImage, ui::MouseButton::Left, x + dx, y + dy);
                    ui::process_messages();
                    return;
                }
            }
        ADD_FAILURE() << "no pixel for hex " << c << "," << r;
    }
    // File > Load of the Allied Jan/Feb 1940 save with units to place next
    // to Paris.
    void load_saved_game() {
        std::filesystem::create_directories(dir.file("save"));
        const std::string save = dir.file("save/new-refused-janfeb1940.vhx");
        if (!std::filesystem::exists(save))
            std::filesystem::copy_file(VARNHOLT_SOURCE_DIR "/tests/play/data/new-refused-janfeb1940.vhx", save);
        ui::test::push_answer([save](ui::test::ModalRun& run) { run.file = save; });
        ASSERT_TRUE(Form1->Load1->click());
        process_pending();
        ASSERT_EQ(game_data.side(), ALLIED);
    }
    // The Hex Control view on for the side to move: the caption, and whether
    // the counters of the side on the map are shown.
    bool side_counters_shown() const {
        for (const unit& u : units)
            if (u.is_on_map() && !u.is_naval() && u.alliance() == game_data.side() && u.counter().made)
                return u.counter().shown;
        return false;
    }
};

// Whatever repaints the map picture takes the marks, and the view with them.
TEST_F(CommandStates, EveryRepaintOfTheMapPictureEndsTheHexControlView) {
    struct Case {
        const char* repaint;
        void (*run)();
    };
    // clang-format off
    const Case cases[] = {
        {"the sea zones shown and cleared", [] { ASSERT_TRUE(Form1->ShowSeaZones1->click()); }},
        {"the map redrawn, as a change of weather does", [] { redraw_map(true); }},
        {"the start of an impulse", [] { repaint_map_picture(); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        ui::test::click(Form1->ControlBtn);
        ASSERT_EQ(Form1->ControlBtn.caption(), "Units") << c.repaint;
        ASSERT_FALSE(side_counters_shown()) << c.repaint;
        c.run();
        EXPECT_EQ(Form1->ControlBtn.caption(), "Hex Control") << c.repaint;
        EXPECT_TRUE(side_counters_shown()) << c.repaint;
        // The next press shows the view again, not the other way round.
        ui::test::click(Form1->ControlBtn);
        EXPECT_EQ(Form1->ControlBtn.caption(), "Units") << c.repaint;
        EXPECT_FALSE(side_counters_shown()) << c.repaint;
        ui::test::click(Form1->ControlBtn);
        EXPECT_TRUE(side_counters_shown()) << c.repaint;
    }
}

// "New" on next to Paris in the loaded game is off again after every road
// that starts a game, before any hex of it is clicked.
TEST_F(CommandStates, NewIsOffAfterALoadAndAfterNew) {
    struct Case {
        const char* road;
        void (*run)(CommandStates&);
    };
    // clang-format off
    const Case cases[] = {
        {"File > Load", [](CommandStates& t) { t.load_saved_game(); }},
        {"File > New (Poland)", [](CommandStates&) {
             ASSERT_TRUE(Form1->New1->click());
             process_pending();
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        load_saved_game();
        left_click(9, 21);
        ASSERT_TRUE(Form1->NewBtn.enabled()) << "next to Paris";
        c.run(*this);
        EXPECT_FALSE(Form1->NewBtn.enabled()) << c.road;
        EXPECT_FALSE(Form1->AssaultBtn.enabled()) << c.road;
        EXPECT_FALSE(Form1->OOPSBtn.enabled()) << c.road;
    }
}

}  // namespace
