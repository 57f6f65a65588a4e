/*
 * Runs the naval window: it lays out a box for each location, paints the ships in it and turns
 * clicks into commands on the fleet. Two fields steer the display, selected_ for the chosen box
 * and route_ for the convoy route shown; draw_box derives a box's colour from both, and its
 * repaint leads to paint_box. A command works on selected_, either through a modal dialog or by
 * calling the naval rules directly, and then redraws the boxes and asks again which buttons apply.
 * State must therefore change before the redraw that shows it.
 */
#include "play/Navy.h"

#include <algorithm>
#include <string>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/NewShips.h"
#include "play/ShipForm.h"
#include "play/ShipMove.h"
#include "play/navycomb.h"
#include "play/unit_icons.h"
#include "warfare/naval_logistics.h"
#include "warfare/naval_moves.h"

namespace {

constexpr int form_width = 628;
constexpr int form_height = 413;
// These are outer panel sizes; the paint box inside is smaller by inset on each side, so a zone
// has 85 by 37 pixels to draw in and a port 37 by 20.
constexpr int zone_width = 89, zone_height = 41;
constexpr int port_width = 41, port_height = 24;
constexpr int inset = 2;
constexpr int dialog_top = 50, dialog_left = 140;
constexpr ui::TColor navy_background = 0x800000;
constexpr ui::TColor damaged_background = 0x0000FF;
constexpr ui::TColor convoy_face = 0x707070;

// One box of the chart: its panel's name and where it lies. The ports lie
// on their harbours as the sea chart draws them; the zones on open water.
struct box_place {
    // The location number is the entry's index in places, so the rows must stay in the order of
    // the location constants; moving one would put a location's ships in another box.
    const char* name;
    int left, top;
};
// clang-format off
const box_place places[TNavyForm::locations] = {
    {"BalticPanel", 232, 38},   {"NorthSPanel", 112, 52},   {"NorthAPanel", 2, 64},     {"SouthAPanel", 2, 236},
    {"WMedPanel", 96, 268},     {"EMedPanel", 276, 330},    {"BlackSPanel", 404, 246},  {"LenPortPanel", 392, 28},
    {"RigaPortPanel", 330, 54}, {"Panel0", 276, 88},        {"Panel18", 170, 100},      {"Panel1", 60, 100},
    {"Panel2", 54, 24},         {"Panel3", 100, 126},       {"Panel4", 36, 162},        {"Panel17", 72, 208},
    {"Panel5", 28, 325},        {"Panel6", 134, 226},       {"Panel7", 202, 307},       {"Panel8", 220, 208},
    {"Panel9", 355, 262},       {"Panel10", 429, 217},      {"Panel11", 491, 190},      {"Panel12", 380, 388},
    {"Panel13", 306, 388},      {"Panel14", 194, 370},      {"Panel15", 208, 334},      {"Panel16", 158, 334},
    {"MovePanel", 4, 20},       {"Panel19", 540, 127},
};
// clang-format on

// The moving stack lies on the teal panel at the top right.
constexpr int top_panel_left = 440, top_panel_top = 2, top_panel_width = 186, top_panel_height = 122;
// This leaves 4 pixels at each side of the 186 wide top panel.
constexpr int move_stack_width = 178;
constexpr int command_left = 545, command_top = 160, command_step = 28, command_width = 80;
constexpr int convoy_left = 430, convoy_top = 300;
// Indexed by convoy number, the same number that is passed to convoy_button_caption, convoy_colour
// and convoy_route_locations.
constexpr const char* convoy_names[TNavyForm::convoys] = {"CanadaCvBtn", "ItalyCvBtn", "SwedenCvBtn",
                                                          "AsiaCvBtn",   "UralCvBtn",  "AmericaCvBtn"};
// When a route is cleared, the convoys' routes get their colours back in
// this order.
constexpr int clearing_order[TNavyForm::convoys] = {0, 5, 3, 1, 2, 4};

// Zones are the locations from 0 up to BLACK_SEA. The initial selection of 30 fails this test, so
// it counts as no zone.
bool is_zone(int location) { return location >= 0 && location <= BLACK_SEA; }

ui::Font bold_font(int height, ui::TColor colour) {
    ui::Font f;
    f.name = "Arial";
    f.height = height;
    f.bold = true;
    f.color = colour;
    return f;
}

}  // namespace

// Members are built in the order the class declares them, so TopPanel, TransPanel and ConvoyPanel
// exist before the controls that take them as parent. The boxes and convoy buttons are declared
// later still and are destroyed before those panels.
TNavyForm::TNavyForm(ui::Form* owner)
    : ui::Form("NavyForm", owner), Image1(this), TopPanel(this), Label1(&TopPanel), Label3(&TopPanel),
      TransPanel(&TopPanel), TransBox(&TransPanel), SelectBtn(this), NewBtn(this), MoveToBtn(this), FormBtn(this),
      ConvoyPanel(this), ConvoyLabel(&ConvoyPanel) {
    set_border_style(ui::BorderStyle::Dialog);
    set_client_size(form_width, form_height);
    set_show_hints(true);
    set_color(navy_background);
    Image1.set_name("Image1");
    Image1.set_bounds(0, 0, form_width, form_height);
    Image1.load(general_data::bmp_path("navymap.bmp"));

    TopPanel.set_name("TopPanel");
    TopPanel.set_bounds(top_panel_left, top_panel_top, top_panel_width, top_panel_height);
    TopPanel.set_color(ui::clTeal);
    TopPanel.set_caption("");
    Label1.set_name("Label1");
    Label1.set_auto_size(false);
    Label1.set_bounds(4, 2, move_stack_width, 16);
    Label1.set_font(bold_font(12, ui::clWhite));
    Label1.set_transparent(true);
    Label1.set_caption("Moving Stack");
    Label3.set_name("Label3");
    Label3.set_auto_size(false);
    Label3.set_bounds(4, 66, move_stack_width, 16);
    Label3.set_font(bold_font(12, ui::clWhite));
    Label3.set_transparent(true);
    Label3.set_caption("Transport");
    Label3.hide();
    TransPanel.set_name("TransPanel");
    TransPanel.set_bounds(4, 84, move_stack_width, 30);
    TransPanel.set_color(navy_background);
    TransPanel.set_caption("");
    TransPanel.hide();
    TransBox.set_bounds(inset, inset, move_stack_width - 2 * inset, 30 - 2 * inset);
    TransBox.set_tag(99);
    TransBox.set_hint("Transport Points:");
    TransBox.on_paint = [this] { paint_transport(); };

    for (int l = 0; l < locations; ++l) {
        location_record& r = boxes_[std::size_t(l)];
        const box_place& p = places[l];
        const bool stack = l == MOVE_STACK;
        // The moving stack is as wide as two zone boxes (178 against 89) but has the height of
        // one, 41.
        const int w = stack ? move_stack_width : is_zone(l) ? zone_width : port_width;
        const int h = is_zone(l) || stack ? zone_height : port_height;
        // The stack's panel is a child of TopPanel, so its place (4, 20) is relative to that panel
        // and lands at (444, 22) on the form. The cast gives both arms of the choice one type.
        r.panel = std::make_unique<ui::Panel>(stack ? static_cast<ui::Container*>(&TopPanel) : this);
        r.panel->set_name(p.name);
        r.panel->set_bounds(p.left, p.top, w, h);
        r.panel->set_caption("");
        r.panel->set_tag(l);
        r.surface = std::make_unique<ui::PaintBox>(r.panel.get());
        r.surface->set_bounds(inset, inset, w - 2 * inset, h - 2 * inset);
        r.surface->set_tag(l);
        // The location is captured by value, because the handler runs long after the loop variable
        // is gone.
        r.surface->on_paint = [this, l] { paint_box(l); };
        if (!stack) r.surface->on_click = [this, l] { ShipPanelClick(l); };
    }

    struct command {
        ui::Button* button;
        const char* name;
        const char* caption;
    };
    int row = 0;
    for (const command& c : {command{&SelectBtn, "SelectBtn", "SELECT"}, command{&NewBtn, "NewBtn", "NEW"},
                             command{&MoveToBtn, "MoveToBtn", "MOVE TO"}, command{&FormBtn, "FormBtn", "FORM."}}) {
        c.button->set_name(c.name);
        c.button->set_caption(c.caption);
        // The four buttons follow each other at tops 160, 188, 216 and 244.
        c.button->set_bounds(command_left, command_top + command_step * row++, command_width, 25);
        c.button->set_font(bold_font(12, ui::clBlack));
        c.button->set_enabled(false);
    }
    SelectBtn.on_click = [this] { SelectBtnClick(); };
    NewBtn.on_click = [this] { NewBtnClick(); };
    MoveToBtn.on_click = [this] { MoveToBtnClick(); };
    FormBtn.on_click = [this] { FormBtnClick(); };

    ConvoyPanel.set_name("ConvoyPanel");
    ConvoyPanel.set_bounds(convoy_left, convoy_top, form_width - convoy_left - 2, 84);
    ConvoyPanel.set_color(ui::clGray);
    ConvoyPanel.set_caption("");
    ConvoyLabel.set_name("ConvoyLabel");
    ConvoyLabel.set_caption("CONVOYS");
    ConvoyLabel.set_font(bold_font(12, ui::clWhite));
    ConvoyLabel.set_transparent(true);
    ConvoyLabel.set_bounds(6, 2, 100, 16);
    for (int c = 0; c < convoys; ++c) {
        auto b = std::make_unique<ui::Button>(&ConvoyPanel);
        b->set_name(convoy_names[c]);
        b->set_tag(c);
        // Convoys fill two columns row by row: convoy 3 gets c % 2 = 1 and c / 2 = 1, so it lies
        // at left 98, top 41.
        b->set_bounds(4 + (c % 2) * 94, 20 + (c / 2) * 21, 90, 20);
        b->set_color(convoy_face);
        b->on_click = [this, c] { CanadaCvBtnClick(c); };
        ConvoyBtn[std::size_t(c)] = std::move(b);
    }
    on_paint = [this] { FormPaint(); };
    // With selected_ still 30 this sets the buttons for no chosen box and gives the convoy buttons
    // their first captions.
    update_buttons();
}

// Touches only the New button and the heading; the selection and the other buttons keep their
// state.
void TNavyForm::reset_controls() {
    NewBtn.set_enabled(false);
    Label1.set_caption("Moving Stack");
}

// ---------------------------------------------------------------------------
// Boxes.

bool TNavyForm::on_route(int location) const {
    // An empty route_ holds no location, so with no route shown this is false for each box.
    return std::find(route_.begin(), route_.end(), location) != route_.end();
}

// The location must be a valid index, 0 to 29, as nothing here checks it. The panel's colour is
// set before the repaint because paint_box fills the background with that colour.
void TNavyForm::draw_box(int location) {
    location_record& r = boxes_[std::size_t(location)];
    const int side = game_data.side();
    r.panel->set_color(ui::TColor(navy_box_colour(location, side, selected_, on_route(location))));
    r.surface->set_hint(navy_box_hint(location, side));
    r.surface->repaint();
}

// Repaints the background, then draws one row of icons per side and stores the number of ships
// found, which axis_ships_drawn and allied_ships_drawn report.
void TNavyForm::paint_box(int location) {
    location_record& r = boxes_[std::size_t(location)];
    ui::Canvas c = r.surface->canvas();
    const int w = r.surface->width();
    const int h = r.surface->height();
    c.set_brush_clear(false);
    c.set_brush_color(r.panel->color());
    c.fill_rect({0, 0, w, h});
    // The moving stack is excluded so that it gets two rows like a zone; a port is too low for
    // that and uses one row for either side.
    const bool port = is_port_location(location) && location != MOVE_STACK;
    for (int side : {general_data::axis_side, general_data::allied_side}) {
        const std::vector<unit*> ships = ships_in_box(location, side);
        (side == general_data::axis_side ? r.axis : r.allied) = int(ships.size());
        // The count is stored before this, so a side whose ships have left reads zero and not its
        // former number.
        if (ships.empty()) continue;
        // Icons move closer as ships are added: a zone has 85 + 4 - 10 = 79 pixels to share, so 5
        // ships stand 15 apart and overlap if the icons are wider. The minimum of 1 keeps a very
        // large stack from collapsing onto one spot.
        const int step = ships.size() > 1 ? std::max(1, (w + 2 * inset - 10) / int(ships.size())) : 1;
        int y = location == E_MEDITERRANEAN ? 1 : 2;
        // In a zone the paint box is 37 high, so the Allied row starts (37 + 4) / 2 = 20 pixels
        // below the Axis one, at y 22, or 21 in the eastern Mediterranean.
        if (side == general_data::allied_side && !port) y += (h + 2 * inset) / 2;
        int x = 1;
        for (const unit* u : ships) {
            draw_naval_icon(c, unit_icons(), *u, x, y, u->damage() > 0 ? damaged_background : navy_background);
            x += step;
        }
    }
}

// Serves as the form's paint handler and is also called directly after commands that may change
// several boxes.
void TNavyForm::FormPaint() {
    for (int l = 0; l < locations; ++l) draw_box(l);
    if (TransPanel.visible()) TransBox.repaint();
}

// ---------------------------------------------------------------------------
// Selection and displays.

void TNavyForm::ShipPanelClick(int location) {
    if (location < 0 || location >= locations || location == MOVE_STACK) return;
    // The old box is redrawn after selected_ has changed, so that it loses its selection colour.
    // The range check is needed for the first click, when previous is 30 and has no box.
    const int previous = selected_;
    selected_ = location;
    if (previous >= 0 && previous < locations) draw_box(previous);
    draw_box(selected_);
    show_selection();
    update_buttons();
}

void TNavyForm::show_selection() {
    // Only a real location has a sea zone name; the initial 30 falls back to the stack's heading.
    Label1.set_caption(selected_ < locations ? sea_zone_name(selected_) : "Moving Stack");
    if (is_zone(selected_)) {
        Label3.set_caption("Transport");
        Label3.show();
        TransPanel.show();
    } else {
        // The label is only emptied here, not hidden, so the zone branch must set its caption
        // again.
        Label3.set_caption("");
        TransPanel.hide();
    }
    const transport_points t = transport_display(selected_);
    // Capacity is counted in tenths of a point and the hint drops the fraction: 35 tenths read as
    // 3.
    TransBox.set_hint(gamefile::format("Transport Available: %i", t.free / 10));
    if (TransPanel.visible()) TransBox.repaint();
}

void TNavyForm::paint_transport() {
    ui::Canvas c = TransBox.canvas();
    c.set_brush_clear(false);
    c.set_brush_color(TransPanel.color());
    c.fill_rect({0, 0, TransBox.width(), TransBox.height()});
    // The background is filled before this return, so old icons do not linger when the selection
    // is no zone.
    if (!is_zone(selected_)) return;
    const transport_points t = transport_display(selected_);
    // One icon per whole point of capacity, and one for a part point, which
    // is framed in teal; the free capacity on the left, the used on the right.
    auto draw_points = [&](int tenths, int x, ui::TColor background) {
        // With 25 tenths the loop sees 25, 15 and 5 and draws three icons 16 pixels apart, the
        // last with the teal frame. Exactly 10 still counts as a whole point. Zero draws nothing,
        // and icons stop at the right edge of the box.
        for (int left = tenths; left > 0 && x < TransBox.width(); left -= 10, x += 16) {
            c.set_brush_color(background);
            c.fill_rect({x, 2, x + unit_icon_width, 2 + unit_icon_height});
            unit_icons().draw(c, x, 2, TRANSPORT);
            // A clear brush makes the rectangle a mere outline; a filled one would cover the icon
            // just drawn. It is switched back for the next fill.
            c.set_brush_clear(true);
            c.set_pen_color(left < 10 ? ui::clTeal : ui::clWhite);
            c.rectangle(x, 2, x + unit_icon_width, 2 + unit_icon_height);
            c.set_brush_clear(false);
        }
    };
    draw_points(t.free, 1, navy_background);
    // Drawn second, so used points paint over free ones that reach past the middle at x 87.
    draw_points(t.used, TransBox.width() / 2, ui::clGray);
}

void TNavyForm::update_buttons() {
    for (int c = 0; c < convoys; ++c) {
        ui::Button& b = *ConvoyBtn[std::size_t(c)];
        b.set_caption(convoy_button_caption(c));
        ui::Font f = bold_font(11, ui::TColor(supply_net.convoy_colour(c)));
        f.name = "Courier New";
        b.set_font(f);
    }
    // The naval rules decide from the selected box and the side to move; the window only copies
    // the four answers.
    const navy_buttons s = navy_button_states(selected_, game_data.side());
    NewBtn.set_enabled(s.new_ships);
    MoveToBtn.set_enabled(s.move_to);
    SelectBtn.set_enabled(s.select);
    FormBtn.set_enabled(s.form);
}

// ---------------------------------------------------------------------------
// Commands.

void TNavyForm::SelectBtnClick() {
    {
        TShipMoveForm dialog(this);
        dialog.set_top(dialog_top);
        dialog.set_left(dialog_left);
        // The dialog must be given its location before it is shown. The inner block destroys it
        // before the boxes are redrawn.
        dialog.setup(selected_);
        dialog.show_modal();
    }
    FormPaint();
    update_buttons();
}

void TNavyForm::MoveToBtnClick() {
    move_marked_ships(selected_, game_data.side());
    // The ships may have come from several boxes.
    FormPaint();
    // The move can alter the zone's transport capacity, so its icons and hint are worked out
    // again.
    show_selection();
    update_buttons();
}

void TNavyForm::NewBtnClick() {
    {
        TShipInsertForm dialog(this);
        dialog.set_top(dialog_top);
        dialog.set_left(dialog_left);
        dialog.setup(selected_, false);
        dialog.show_modal();
    }
    // The dialog only marks ships, so placing happens here after it closes, however it was closed.
    place_marked_ships(selected_, false);
    // The new ships enter the selected port, so one box is enough.
    draw_box(selected_);
    update_buttons();
}

void TNavyForm::FormBtnClick() {
    {
        TShipFormationForm dialog(this);
        dialog.set_top(dialog_top);
        dialog.set_left(dialog_left);
        dialog.setup(selected_);
        // The strings behind both c_str calls live until the whole statement ends, so the pointers
        // stay valid while format reads them.
        dialog.set_caption(gamefile::format("%s %s", general_data::alliance_name(game_data.side()).c_str(),
                                            sea_zone_name(selected_).c_str()));
        dialog.show_modal();
    }
    FormPaint();
    update_buttons();
}

// The first click stores the convoy's route and colours its boxes; the next one clears it and
// ignores the convoy passed. To see another route the player clicks twice.
void TNavyForm::CanadaCvBtnClick(int convoy) {
    if (route_.empty()) {
        route_ = convoy_route_locations(convoy);
        for (int l : route_) draw_box(l);
        return;
    }
    // A second click only clears the route shown, whichever button it is.
    const std::vector<int> shown = route_;
    // Cleared before the redraw, since draw_box asks on_route for the colour. The copy in shown
    // keeps the locations for the last loop.
    route_.clear();
    for (int c : clearing_order)
        for (int l : convoy_route_locations(c)) draw_box(l);
    // This also restores boxes that were on the route when it was shown but are on none of the
    // convoys' routes now.
    for (int l : shown) draw_box(l);
}

void run_navy_window(ui::Form* owner) {
    TNavyForm form(owner);
    form.set_left(40);
    form.set_top(40);
    form.set_caption(gamefile::format("%s Turn.  Naval Information",
                                      general_data::alliance_name(game_data.side(), true).c_str()));
    // Must come before show_modal, which returns only when the window closes.
    form.reset_controls();
    form.show_modal();
}
