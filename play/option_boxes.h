// The check boxes of the option dialogs: each shows one game option and
// writes it the moment it is clicked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/game_options.h"
#include "ui/controls.h"

struct option_box {
    const char* name;
    const char* caption;
    const char* hint;
    unsigned char (game_options::*get)() const;
    void (game_options::*set)(unsigned char);
    bool enabled = true;
};

// The boxes in a column from `top`, `step` apart, `width` wide; each shows
// its option and writes it when clicked.
inline std::vector<std::unique_ptr<ui::CheckBox>> make_option_boxes(ui::Container* parent,
                                                                    const std::vector<option_box>& boxes, int left,
                                                                    int top, int step, int width,
                                                                    bool caption_left) {
    std::vector<std::unique_ptr<ui::CheckBox>> out;
    for (const option_box& b : boxes) {
        auto box = std::make_unique<ui::CheckBox>(parent);
        box->set_name(b.name);
        box->set_caption(b.caption);
        box->set_hint(b.hint);
        box->set_caption_left(caption_left);
        box->set_bounds(left, top, width, 17);
        box->set_checked((options.*b.get)() != 0);
        box->set_enabled(b.enabled);
        ui::CheckBox* raw = box.get();
        auto set = b.set;
        box->on_click = [raw, set] { (options.*set)(raw->checked() ? 1 : 0); };
        top += step;
        out.push_back(std::move(box));
    }
    return out;
}

// A bold heading label.
inline void make_heading(ui::Label& l, const char* caption, int left, int top, int width) {
    ui::Font bold;
    bold.bold = true;
    l.set_font(bold);
    l.set_caption(caption);
    l.set_bounds(left, top, width, 16);
}
