// Placing the controls of a window in its constructor: a name, bounds and
// an optional caption in one call, and labels that keep the size they are
// given.
#pragma once

#include <string>

#include "ui/controls.h"

inline void place(ui::Control& c, const std::string& name, int left, int top, int width, int height,
                  const char* caption = nullptr) {
    c.set_name(name);
    c.set_bounds(left, top, width, height);
    if (caption) c.set_caption(caption);
}

inline void fixed_label(ui::Label& l, const std::string& name, int left, int top, int width, int height,
                        const char* caption = nullptr) {
    l.set_auto_size(false);
    place(l, name, left, top, width, height, caption);
}
