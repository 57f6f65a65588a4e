/*
 * Draws the units' counters on the map, keeps their labels and colours in step with the units, and
 * handles clicks on them. unit_counters owns one view per unit, found by the unit's address:
 * changed() makes and places it, and free() removes it. The functions for labels and colours look
 * the view up through MapForm and leave a unit without one alone. A click highlights and selects a
 * unit, and end_selection() restores its colours. Other windows are reached through the hooks in
 * the_links.
 */
#include "play/counters.h"

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "ui/application.h"

namespace {

counter_links the_links;

constexpr ui::TColor label_start = 0xFFFFFF;
constexpr ui::TColor highlight_repeat = 0x808080;
constexpr ui::TColor stand_and_die_text = 0x0000FF;
constexpr ui::TColor stand_and_die_countdown_text = 0x800000;
constexpr int strip_width = 28;
constexpr int strip_height = 16;
// The order must follow the nation numbers, because group_of() uses a nation's number directly as
// the index of its strip.
constexpr const char* strip_files[unit_counters::groups] = {"unitRuss.bmp", "unitGerm.bmp", "unitBrit.bmp",
                                                            "unitUSA.bmp",  "unitItal.bmp", "unitFran.bmp"};

// Null while there is no map window or the unit has no view yet, so callers must test the result.
counter_view* view_of(const unit& u) { return MapForm ? MapForm->counters().view(u) : nullptr; }

}  // namespace

counter_links& links_of_counters() { return the_links; }

// --- the controls -------------------------------------------------------------

counter_view::counter_view(ui::Container* parent, ui::PopupMenu* popup)
    : panel(parent), picture(&panel), label(&panel) {
    panel.set_bounds(0, 0, width, height);
    panel.set_bevel_outer(ui::Bevel::Raised);
    panel.set_bevel_inner(ui::Bevel::Lowered);
    panel.set_border_width(1);
    panel.set_popup_menu(popup);
    // Hidden until changed() has given the counter its place on the map.
    panel.set_visible(false);
    picture.set_bounds(2, 1, 26, 15);
    label.set_auto_size(false);
    label.set_bounds(1, 17, 26, 13);
    label.set_transparent(true);
    ui::Font f;
    f.name = "Arial Black";
    f.height = 11;
    f.color = label_start;
    label.set_font(f);
}

unit_counters::unit_counters(TMapForm& map) : map_(map) {
    for (auto& s : strips_) s = std::make_unique<ui::ImageList>(strip_width, strip_height, ui::clLime);
}

unit_counters::~unit_counters() = default;

void unit_counters::load_strips() {
    for (int g = 0; g < groups; ++g) strips_[std::size_t(g)]->load_strip(general_data::bmp_path(strip_files[g]));
}

// Nations with a strip of their own keep their number. Others borrow one by alliance: side 1 uses
// the British strip, the rest the German.
int unit_counters::group_of(int nation) {
    if (nation >= 0 && nation < groups) return nation;
    return alliance_side(nations.alliance(nation)) == 1 ? BRITAIN : GERMANY;
}

counter_view* unit_counters::view(const unit& u) const {
    auto it = views_.find(&u);
    return it == views_.end() ? nullptr : it->second.get();
}

void unit_counters::make_picture(const unit& u, counter_view& v) const {
    const ui::TColor colour = counter_colour(u);
    ui::Bitmap b(26, 15, colour);
    ui::Canvas c = b.canvas();
    strip(group_of(u.nation())).draw_on(c, 0, 0, u.type(), colour);
    c.set_pen_color(ui::TColor(nations.text_colour(u.nation())));
    c.set_pen_width(2);
    c.move_to(2, 15);
    c.line_to(22, 15);
    v.picture.set_picture(b);
}

// Brings a unit's view up to date, making it on the first call. Later calls renew the place, label
// text, visibility and minimap mark, but not the colours or picture; repaint_counter() does the
// colours.
void unit_counters::changed(unit& u) {
    if (!u.has_counter()) return;
    counter_view* v = view(u);
    if (!v) {
        auto made = std::make_unique<counter_view>(&map_.MapBox, &map_.OverrunPopup);
        v = made.get();
        views_[&u] = std::move(made);
        // The panel's colour comes first, because counter_label_colour() compares the label with
        // it.
        v->panel.set_color(counter_colour(u));
        // The digits show in the nation's label colour from the first
        // drawing on, not only after the first refresh of the label.
        ui::Font f = v->label.font();
        f.color = counter_label_colour(u, v->panel.color());
        v->label.set_font(f);
        make_picture(u, *v);
        unit* target = &u;
        // Picture and label cover much of the panel, so the three controls share the same
        // handlers. These keep the unit's address, which is why free() has to remove the view
        // before the unit is destroyed.
        for (ui::Control* c : {static_cast<ui::Control*>(&v->panel), static_cast<ui::Control*>(&v->picture),
                               static_cast<ui::Control*>(&v->label)}) {
            c->on_click = [target] { counter_click(*target); };
            c->on_mouse_down = [target](ui::MouseButton b, int, int) {
                if (b == ui::MouseButton::Right) counter_right_press(*target);
            };
        }
    }
    // Children of the scrolling area lie on the picture: picture coordinates.
    // A hex off the grid (a unit read from a broken file) has no place there.
    const bool placed = on_grid(u.x(), u.y());
    if (placed) {
        int x, y;
        map_.hex_to_pixel(u.x(), u.y(), x, y, true, false);
        v->panel.set_bounds(x, y, counter_view::width, counter_view::height);
    }
    v->label.set_caption(counter_label_text(u));
    v->panel.set_visible(placed && u.counter().shown);
    call_hook(the_links.minimap_mark, u, u.counter().minimap_mark);
}

// The map lets go of the unit first, so that no selection points at it after its view is gone.
void unit_counters::free(unit& u) {
    if (map_.selected_unit() == &u) map_.set_selected_unit(nullptr);
    views_.erase(&u);
}

// --- the counter of a unit ------------------------------------------------------

ui::TColor counter_colour(const unit& u) {
    // The order matters: a German armoured unit gets its special colour before the harbour and
    // nation colours are considered.
    if (!u.has_counter()) return counter_none;
    if (u.is_german_afv()) return counter_german_afv;
    if (u.type() == HARBOR) return counter_harbor;
    return ui::TColor(nations.counter_colour(u.nation()));
}

// The star takes the place of the action points for units on guard, prepared or fortifying. A
// combat value of 6 with 4 points reads "6  4", and on guard " 6 *".
std::string counter_label_text(const unit& u) {
    if (u.is_on_guard() || u.is_prepared_paratroop() || u.is_fortifying_engineer())
        return gamefile::format("%2.0f *", u.combat_value());
    return gamefile::format("%-2.0f %i", u.combat_value(), u.aps());
}

// A used unit's label takes the second shade when the first would vanish against a panel of the
// same colour.
ui::TColor counter_label_colour(const unit& u, ui::TColor panel) {
    if (u.is_used()) return label_used == panel ? label_used_on_silver : label_used;
    if (u.is_german_afv()) return 0xFFFFFF;
    return ui::TColor(nations.text_colour(u.nation()));
}

namespace {

void set_label_colour(counter_view& v, ui::TColor colour) {
    ui::Font f = v.label.font();
    f.color = colour;
    v.label.set_font(f);
}

}  // namespace

void refresh_label(unit& u, bool colour) {
    counter_view* v = view_of(u);
    if (!v) return;
    v->label.set_caption(counter_label_text(u));
    if (colour) set_label_colour(*v, counter_label_colour(u, v->panel.color()));
}

void repaint_counter(unit& u) {
    counter_view* v = view_of(u);
    if (!v) return;
    // The panel must have its normal colour back before the label's colour is chosen against it.
    v->panel.set_color(counter_colour(u));
    refresh_label(u, true);
}

void refresh_counter(unit& u, bool colour) {
    if (!u.has_counter()) return;
    refresh_label(u, colour);
    u.refresh_counter();
}

void move_to_hex(unit& u, int x, int y) {
    // The minimap mark is removed while the unit still has its old hex and drawn again after the
    // move, since the hook is given the unit and no coordinates.
    call_hook(the_links.minimap_mark, u, false);
    u.place_at_hex(x, y);
    if (u.counter().minimap_mark) call_hook(the_links.minimap_mark, u, true);
    // The neighbours' labels and visibility follow the new zones of control.
    std::array<hex_pos, 6> around;
    // Worked out after the unit has been placed, so these are the neighbours of its new hex.
    for (int d = 0; d < 6; ++d) around[std::size_t(d)] = hex_grid.neighbour(d, u.x(), u.y());
    for (unit& other : units) {
        if (&other == &u || !other.is_on_map() || !other.has_counter()) continue;
        for (const hex_pos& p : around)
            if (other.x() == p.x && other.y() == p.y) {
                refresh_counter(other, true);
                // A unit stands on one hex, so a match ends the search.
                break;
            }
    }
}

void move_and_stop(unit& u, int x, int y) {
    move_to_hex(u, x, y);
    u.set_ap(0);
    // The label shows the APs it has now.
    refresh_label(u, false);
}

// Colours the panel and keeps its label readable. If the panel already has the colour asked for,
// it turns grey 0x808080 with a black label, so the highlight still shows. Otherwise a white label
// turns black, and a label equal to the new panel colour turns grey. repaint_counter() undoes
// this.
void highlight_counter(unit& u, ui::TColor colour) {
    counter_view* v = view_of(u);
    if (!v) return;
    if (v->panel.color() == colour) {
        colour = highlight_repeat;
        set_label_colour(*v, ui::clBlack);
    }
    v->panel.set_color(colour);
    const ui::TColor label = v->label.font().color;
    if (label == ui::clWhite) set_label_colour(*v, ui::clBlack);
    if (v->label.font().color == colour) set_label_colour(*v, highlight_repeat);
}

// The short form is one line with the hex and the name. In the detailed form, "Stand & Die!" takes
// the place of the name and morale, while the strength and supply lines stay the same.
unit_info unit_info_lines(const unit& u, bool detailed, bool stand_and_die) {
    unit_info info;
    if (!detailed) {
        info.lines.push_back(gamefile::format("%i / %i    %-13s", u.x(), u.y(), u.name().c_str()));
        return info;
    }
    if (stand_and_die) {
        info.colour = stand_and_die_text;
        info.lines.push_back("Stand & Die!");
    } else {
        if (u.has_stand_and_die()) info.colour = stand_and_die_countdown_text;
        info.lines.push_back(gamefile::format("%-16s    Morale: %i%%", u.name().c_str(), u.morale()));
    }
    info.lines.push_back("");
    info.lines.push_back(
        gamefile::format("Strength: %3.1f (%3.1f)  Eff: %i%%", u.strength(), u.full_strength(), u.efficiency()));
    info.lines.push_back("");
    info.lines.push_back(gamefile::format("AP Max.%3i              Supply: %i", u.ap_max(), u.supply()));
    return info;
}

void show_info(unit& u, bool detailed, bool stand_and_die) {
    call_hook(the_links.show_unit_info, unit_info_lines(u, detailed, stand_and_die));
}

// Repainting removes the highlight. The map's selection is cleared whichever unit is passed, so
// callers must be sure it is the one to end.
void end_selection(unit& u) {
    repaint_counter(u);
    call_hook(the_links.show_hex_info, u.x(), u.y());
    call_hook(the_links.close_unit_options);
    map_window().set_selected_unit(nullptr);
    if (Form1) {
        Form1->reset_attack_buttons();
        Form1->AssaultBtn.set_enabled(false);
    }
}

void end_map_selection() {
    if (MapForm && MapForm->selected_unit()) end_selection(*MapForm->selected_unit());
}

void cancel_selection(unit& u) {
    // Resets the move buttons as well, which end_selection() does not do, so a move begun for this
    // unit does not wait on.
    call_hook(the_links.reset_move_buttons);
    end_selection(u);
    map_window().set_selected_unit(nullptr);
    if (Form1) Form1->OOPSBtn.set_enabled(false);
}

// --- clicks ------------------------------------------------------------------------

void counter_click(unit& u) {
    TMapForm& map = map_window();
    if (Form1) Form1->reset_attack_buttons();
    // A unit clicked again starts its selection afresh, as any other would.
    if (unit* previous = map.selected_unit()) {
        // Must come before the new selection is stored, because end_selection() sets the map's
        // selection to null. Clicking the selected unit again takes this path too.
        end_selection(*previous);
        call_hook(the_links.reset_move_buttons);
    } else if (Form1) {
        Form1->NewBtn.set_enabled(false);
    }
    map.set_selected_unit(&u);
    const int side = game_data.side();
    // Units of the other side or of a computer nation can be looked at and offered as targets, but
    // get no order window.
    if (!u.is_on_side(side) || is_computer_nation(u.nation())) {
        highlight_counter(u, highlight_other);
        if (Form1) Form1->set_attack_buttons(u.x(), u.y());
        show_info(u, true, false);
    } else {
        highlight_counter(u, highlight_own);
        show_info(u, true, false);
        if (Form1) Form1->OOPSBtn.set_enabled(false);
        call_hook(the_links.show_unit_options, u);
    }
}

void counter_right_press(unit& u) {
    TMapForm& map = map_window();
    // The target's hex is stored first and stays the map's clicked hex while the menu is open.
    map.set_clicked_hex(u.x(), u.y());
    const int side = game_data.side();
    unit* selected = map.selected_unit();
    if (!selected || !selected->is_on_side(side)) return;
    // A right press on the selected unit cancels its selection.
    if (selected == &u) {
        cancel_selection(u);
        return;
    }
    // The menu needs an enemy that the selected unit can attack from where it stands. It opens at
    // the selected unit's hex and not at the target's, with picture coordinates turned into screen
    // coordinates.
    if (u.alliance() == enemy_side(side) && selected->can_attack_adjacent(u.x(), u.y(), u)) {
        int x, y;
        map.hex_to_pixel(selected->x(), selected->y(), x, y, false, false);
        const ui::Point at = map.MapImage.client_to_screen({x, y});
        map.OverrunPopup.popup(at.x, at.y);
    }
}
