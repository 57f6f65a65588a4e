/*
 * Shows one side's groups in a naval battle, one row each, with an order button and a strip of
 * unit icons. The naval_join_panel of that side holds the rows and their orders; the form keeps no
 * copy. A click on a row's button advances its order there, and sync() then sets captions,
 * colours, hints and the window's height from the panel. The icons are drawn later by FormPaint(),
 * which reads the units again.
 */
#include "play/ShipJoin.h"

#include <string>

#include "model/general_data.h"
#include "model/unit.h"
#include "play/navycomb.h"
#include "warfare/naval_battle.h"

namespace {

constexpr ui::TColor ship_group_colour = 0x804818;
constexpr ui::TColor air_group_colour = 0x008080;
constexpr ui::TColor battle_group_colour = 0x000080;
constexpr ui::TColor empty_row_colour = 0x808080;
constexpr ui::TColor empty_allied_row_colour = 0x808000;
constexpr ui::TColor damaged_background = 0x0000FF;
constexpr ui::TColor sunk_background = 0x000000;
// The buttons' white text stands on a dark face.
constexpr ui::TColor button_face = 0x404040;
constexpr int form_width = 483;
// The buttons are wider than the panel's first design so that "NO_ORDER"
// fits them; the rows' strips start after them.
constexpr int button_width = 85;
// The buttons end at 16 + 85 = 101, and a gap of 8 follows. The strip then ends at 109 + 358 =
// 467, 16 short of the form's width.
constexpr int strip_left = 109;
constexpr int strip_width = 358;
constexpr int row_top = 16;
constexpr int row_step = 32;
// An icon is 21 wide, with a gap of 4 before the next.
constexpr int icon_step = 21 + 4;

int top_of(int row) { return row_top + row_step * row; }

ui::Font white(int height) {
    ui::Font f;
    f.name = "Arial";
    f.height = height;
    f.color = ui::clWhite;
    return f;
}

}  // namespace

TNavalJoinForm::TNavalJoinForm(naval_battle& battle, int side, ui::Form* owner)
    : ui::Form("NavalJoinForm", owner), CloseBtn(this), UnitIcons(21, 15, ui::clLime), battle_(battle), side_(side) {
    set_color(ui::clSilver);
    set_border_style(ui::BorderStyle::Dialog);
    set_bounds(300, 200, form_width, 307);
    set_caption(panel().title());
    set_show_hints(true);
    for (int i = 0; i < rows; ++i) {
        auto button = std::make_unique<ui::Button>(this);
        button->set_name("Button" + std::to_string(i));
        button->set_bounds(16, top_of(i), button_width, 23);
        button->set_font(white(13));
        button->set_color(button_face);
        button->set_tag(i);
        button->on_click = [this, i] { Button0Click(i); };
        auto row = std::make_unique<ui::Panel>(this);
        row->set_name("Panel" + std::to_string(i));
        row->set_bounds(strip_left, top_of(i), strip_width, 25);
        row->set_font(white(16));
        row->set_alignment(ui::Alignment::Right);
        // The box is a child of the strip and covers it whole, so painting starts from the strip's
        // corner and the hint belongs to the box, not the panel.
        auto box = std::make_unique<ui::PaintBox>(row.get());
        box->set_bounds(0, 0, strip_width, 25);
        box->set_tag(i);
        box->on_paint = [this, i] { FormPaint(i); };
        Button.push_back(std::move(button));
        Panel.push_back(std::move(row));
        RowBox.push_back(std::move(box));
    }
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);
    UnitIcons.load_strip(general_data::bmp_path("miniicon.bmp"));
    // Run again at each showing, since the battle may have changed after the form was made.
    on_show = [this] { sync(); };
    sync();
}

naval_join_panel& TNavalJoinForm::panel() const { return battle_.panel_of(side_); }

void TNavalJoinForm::sync() {
    const naval_join_panel& p = panel();
    // The extra rows appear only when the groups outnumber the usual rows; otherwise they stay
    // hidden.
    const bool all_rows = p.rows_used() > rows_shown;
    const int shown = all_rows ? rows : rows_shown;
    for (int i = 0; i < rows; ++i) {
        ui::Button& button = *Button[std::size_t(i)];
        ui::Panel& row = *Panel[std::size_t(i)];
        const bool visible = i < shown;
        button.set_visible(visible);
        row.set_visible(visible);
        // Read for unused rows too, so the panel must have an entry for every index below rows.
        // Such a row still shows its button caption, but disabled.
        const naval_group_row& r = p.row(i);
        button.set_caption(r.button_caption);
        button.set_enabled(i < p.rows_used() && r.button_enabled);
        // A row can fall out of use between two calls, so its old caption and hint are cleared.
        if (i >= p.rows_used()) {
            row.set_caption("");
            row.set_color(side_ == general_data::allied_side ? empty_allied_row_colour : empty_row_colour);
            RowBox[std::size_t(i)]->set_hint("");
            continue;
        }
        // An air group also takes the battle colour when its role and zone are both those of the
        // panel.
        const bool battle_group = p.is_battle_group(i) || (r.air && r.role == p.role() && r.zone == p.zone());
        row.set_color(battle_group ? battle_group_colour : r.air ? air_group_colour : ship_group_colour);
        // The closing space keeps the right-aligned text off the strip's edge.
        row.set_caption(r.air ? "Air Group " + sea_zone_name(r.zone) + " "
                              : sea_zone_name(r.zone) + " " + fleet_role_name(r.role) + " ");
        std::string hint = " ";
        for (const unit* u : p.units_of(i)) hint += u->name() + " ";
        RowBox[std::size_t(i)]->set_hint(hint);
    }
    CloseBtn.set_bounds(form_width - 16 - button_width, top_of(shown), button_width, 25);
    // The difference of 128 is four row steps of 32.
    set_height(all_rows ? 435 : 307);
    // Comes last because FormPaint() takes each icon's background from the strip's colour set
    // above.
    for (auto& box : RowBox) box->repaint();
}

// Refreshes all rows, not just the clicked one.
void TNavalJoinForm::Button0Click(int row) {
    panel().next_order(row);
    sync();
}

void TNavalJoinForm::CloseBtnClick() { close(); }

void TNavalJoinForm::FormPaint(int row) {
    ui::Canvas c = RowBox[std::size_t(row)]->canvas();
    const naval_join_panel& p = panel();
    const ui::TColor background = Panel[std::size_t(row)]->color();
    int x = 4;
    for (const unit* u : p.units_of(row)) {
        const bool damaged = u->is_naval() && u->damage() != 0;
        // Sunk takes precedence over damaged. Damage counts only for naval units, so a damaged air
        // unit keeps the strip's colour.
        const ui::TColor under = u->is_sunk() ? sunk_background : damaged ? damaged_background : background;
        draw_naval_icon(c, UnitIcons, *u, x, 2, under);
        x += icon_step;
    }
}
