// What the dialogs that sell one point to a power of a side share: a pay
// button and a price label for each power, on lines that a side's powers
// share (the set-up shows one side's), and "Close" below them. The rules
// behind each dialog tell which powers are shown and may pay.
#pragma once

#include <array>
#include <cstddef>

#include "ui/controls.h"

class power_purchase_form : public ui::Form {
public:
    static constexpr int powers = 5;

    ui::Button& button(int power) { return *buttons_[std::size_t(power)]; }
    ui::Label& label(int power) { return *labels_[std::size_t(power)]; }

protected:
    // A power's button and label, their names less "Btn" and "Lbl", the
    // button's caption and the line they stand on.
    struct power_line {
        ui::Button* button;
        ui::Label* label;
        const char* name;
        const char* caption;
        int power;
        int line;
    };

    power_purchase_form(const char* name, ui::Form* owner);

    // Lays the lines out with "Close" below them, at the window's height; a
    // press of a power's button runs pressed().
    void lay_out(const std::array<power_line, powers>& lines, ui::Button& close_button, int client_height);
    virtual void pressed(int power) = 0;

    // The buttons and labels as the rules' rows say (visible, enabled, label).
    template <class Rules>
    void show_rules(const Rules& rules) {
        for (int power = 0; power < powers; ++power) {
            const auto& row = rules.row(power);
            button(power).set_visible(row.visible);
            button(power).set_enabled(row.enabled);
            label(power).set_visible(row.visible);
            label(power).set_caption(row.label);
        }
    }

private:
    std::array<ui::Button*, powers> buttons_{};
    std::array<ui::Label*, powers> labels_{};
};
