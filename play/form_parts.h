// The bold font of the bombing windows' labels, in a height of their own.
#pragma once

#include "ui/controls.h"

namespace form_parts {

inline ui::Font bold_font(int height = 11) {
    ui::Font f;
    f.bold = true;
    f.height = height;
    return f;
}

}  // namespace form_parts
