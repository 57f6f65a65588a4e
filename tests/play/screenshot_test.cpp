// The main window and the map after "New (Poland)", as one picture: written
// to screenshot.png in the test's folder, and also to the path in
// VARNHOLT_SCREENSHOT when it is set (scripts/screenshot.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "play/MainForm.h"
#include "play/Map.h"
#include "tests/play/poland_fixture.h"
#include "ui/graphics.h"

namespace {

using map_test::NewPoland;

TEST_F(NewPoland, ScreenshotOfTheMainWindowAndTheMap) {
    start(1920, 1200);
    TMapForm& map = map_window();
    ASSERT_TRUE(map.visible());
    const ui::Bitmap menu = Form1->grab();
    const ui::Bitmap shown = map.grab();
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(shown.empty());
    // The two windows where the layout put them, on a dark desktop.
    ui::Bitmap screen(map.left() + shown.width() + 1, std::max(Form1->top() + menu.height(), map.top() + shown.height()) + 1,
                      0x303030);
    ui::Canvas c = screen.canvas();
    c.draw(Form1->left(), Form1->top(), menu);
    c.draw(map.left(), map.top(), shown);
    ASSERT_TRUE(screen.save("screenshot.png"));
    if (const char* path = std::getenv("VARNHOLT_SCREENSHOT")) {
        ASSERT_TRUE(screen.save(path)) << path;
    }
}

}  // namespace
