/*
 * Lays out a dialog with one button and one label per power and a Close button beneath them.
 * lay_out files both controls under the power's number and sends each click to pressed with that
 * number. Buttons and labels start hidden.
 */
#include "play/power_purchase.h"

#include <algorithm>
#include <string>

namespace {

constexpr int first_top = 12;
constexpr int line_step = 34;

}  // namespace

power_purchase_form::power_purchase_form(const char* name, ui::Form* owner) : ui::Form(name, owner) {}

void power_purchase_form::lay_out(const std::array<power_line, powers>& lines, ui::Button& close_button,
                                  int client_height) {
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(300, client_height);
    int last_line = 0;
    for (const power_line& p : lines) {
        buttons_[std::size_t(p.power)] = p.button;
        labels_[std::size_t(p.power)] = p.label;
        last_line = std::max(last_line, p.line);
        const int top = first_top + p.line * line_step;
        p.button->set_name(std::string(p.name) + "Btn");
        p.button->set_caption(p.caption);
        p.button->set_bounds(12, top, 70, 25);
        p.button->hide();
        // Copied because the handler outlives the loop's reference into the caller's array.
        const int power = p.power;
        p.button->on_click = [this, power] { pressed(power); };
        p.label->set_name(std::string(p.name) + "Lbl");
        p.label->set_auto_size(false);
        p.label->set_bounds(92, top + 5, 196, 16);
        p.label->hide();
    }
    close_button.set_name("CloseBtn");
    close_button.set_caption("Close");
    close_button.set_bounds(213, first_top + (last_line + 1) * line_step, 75, 25);
    set_default_button(&close_button);
    set_cancel_button(&close_button);
    close_button.on_click = [this] { close(); };
}
