// Small pieces the bombing windows build their controls with.
#pragma once

#include <string>

#include "ui/controls.h"

namespace form_parts {

inline ui::Font bold_font(int height = 11) {
    ui::Font f;
    f.bold = true;
    f.height = height;
    return f;
}

inline void place(ui::Control& c, const std::string& name, int left, int top, int width, int height,
                  const char* caption = nullptr) {
    c.set_name(name);
    c.set_bounds(left, top, width, height);
    if (caption) c.set_caption(caption);
}

// A label of fixed size, which keeps the size it is given.
inline void fixed_label(ui::Label& l, const std::string& name, int left, int top, int width, int height,
                        const char* caption = nullptr) {
    l.set_auto_size(false);
    place(l, name, left, top, width, height, caption);
}

}  // namespace form_parts
