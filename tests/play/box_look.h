// How a check box looks on the screen, as the window system shows its form
// now: the dark pixels of its box (a check mark is dark on the box's light
// ground), and the click of a user on the middle of the box.
#pragma once

#include "ui/controls.h"
#include "ui/graphics.h"
#include "ui/testing.h"

namespace play_test {

inline int marked_pixels(const ui::Form& f, const ui::CheckBox& box) {
    const ui::Bitmap shot = ui::test::screen_picture(f);
    const ui::Rect r = ui::test::shown_texts(box).front().drawn;
    const ui::Point at = box.client_to_screen({0, 0}), origin = f.client_to_screen({0, 0});
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const ui::TColor c = shot.pixel(at.x - origin.x + x, at.y - origin.y + y) & 0xFFFFFF;
            if (ui::red_of(c) + ui::green_of(c) + ui::blue_of(c) < 200) ++dark;
        }
    return dark;
}

inline void user_click_on_box(ui::CheckBox& box) {
    const ui::Rect r = ui::test::shown_texts(box).front().drawn;
    ui::test::user_click(box, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace play_test
