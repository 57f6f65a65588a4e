/*
 * Shows the units of one sea zone as buttons on role panels and lets the player give a ship
 * another role. The fleet_formation holds the state: the listed units, the one taken out and the
 * chosen role. The ship, role and MOVE TO handlers change it and then call sync(), which renews
 * colours, texts and button positions from it. setup() has to come first, because it fills the
 * formation and makes one button for each listed unit.
 */
#include "play/ShipForm.h"

#include <algorithm>
#include <tuple>

#include "model/general_data.h"
#include "model/unit.h"
#include "play/navycomb.h"
#include "play/unit_icons.h"

namespace {

constexpr int form_width = 466, form_height = 340;
constexpr int label_left = 8, label_width = 76;
// 466 - 86 - 8 = 372, which leaves a margin of 8 at the right edge.
constexpr int panel_left = 86, panel_width = form_width - panel_left - 8;
constexpr int panel_top = 8, panel_height = 48, panel_step = 54;
constexpr int button_width = 25, button_height = 19;
constexpr int button_step = 27, row_step = 22;
// Blue is the high byte in these values, so 0x800000 is a dark blue and 0xFF0000 a bright blue,
// not red.
constexpr ui::TColor navy = 0x800000;
constexpr ui::TColor highlighted = 0xFF0000;
constexpr ui::TColor land_green = 0x008000;
constexpr ui::TColor allied_colour = 0x808000;
constexpr ui::TColor axis_colour = 0xC0C0C0;

ui::Font label_font(ui::TColor colour) {
    ui::Font f;
    f.name = "Arial";
    f.height = 12;
    f.bold = true;
    f.color = colour;
    return f;
}

// The counter icon of the unit on its nation's colour.
ui::Bitmap glyph_of(const unit& u) {
    ui::Bitmap b(unit_icon_width, unit_icon_height, naval_frame_colour(u));
    ui::Canvas c = b.canvas();
    unit_icons().draw(c, 0, 0, u.type());
    return b;
}

}  // namespace

TShipFormationForm::TShipFormationForm(ui::Form* owner)
    : ui::Form("ShipFormationForm", owner), Fleet1Panel(this), Fleet2Panel(this), TransportPanel(this),
      Raider1Panel(this), LandPanel(this), Fleet1Lbl(this), Fleet2Lbl(this), TransportLbl(this), RaiderLbl(this),
      LandLbl(this), SelectedPanel(this), ShipNameLbl(this), ShipSpeedLbl(this), MoveToBtn(this), BitBtn1(this),
      CloseBtn(this) {
    set_border_style(ui::BorderStyle::Dialog);
    set_client_size(form_width, form_height);
    set_color(ui::clGray);
    set_show_hints(true);
    int slot = 0;
    // All tuples in the list must have one type, hence the int casts on the role constants. The
    // order of the entries is the order of the panels from top to bottom.
    for (auto [panel, label, name, label_name, caption, role] :
         {std::tuple{&Fleet1Panel, &Fleet1Lbl, "Fleet1Panel", "Fleet1Lbl", "Fleet 1", int(FIRST_FLEET)},
          std::tuple{&Fleet2Panel, &Fleet2Lbl, "Fleet2Panel", "Fleet2Lbl", "Fleet 2", int(SECOND_FLEET)},
          std::tuple{&TransportPanel, &TransportLbl, "TransportPanel", "TransportLbl", "Transports", int(TRANSPORTER)},
          std::tuple{&Raider1Panel, &RaiderLbl, "Raider1Panel", "RaiderLbl", "Raiders", int(RAIDER)},
          std::tuple{&LandPanel, &LandLbl, "LandPanel", "LandLbl", "Land Based", fleet_formation::land_panel}}) {
        const int top = panel_top + panel_step * slot++;
        panel->set_name(name);
        panel->set_bounds(panel_left, top, panel_width, panel_height);
        panel->set_caption("");
        panel->set_tag(role);
        panel->set_color(role == fleet_formation::land_panel ? land_green : navy);
        // The land panel gets no handler, so a click can never choose it as a role. The role is
        // copied into the lambda because the loop variable is gone when the click comes.
        if (role != fleet_formation::land_panel) panel->on_click = [this, r = role] { RolePanelClick(r); };
        label->set_name(label_name);
        label->set_caption(caption);
        label->set_auto_size(false);
        label->set_bounds(label_left, top + 16, label_width, 16);
        label->set_font(label_font(ui::clWhite));
        label->set_transparent(true);
        // Indexed by role, not by position on the form. Index 4 has no panel and stays null, which
        // lay_out() checks for.
        panels_[std::size_t(role)] = panel;
    }
    // The five panels end the upper part at 8 + 5 * 54 = 278; the selected ship, its texts and the
    // three buttons stand below.
    const int bottom = panel_top + panel_step * 5;
    SelectedPanel.set_name("SelectedPanel");
    SelectedPanel.set_bounds(label_left, bottom + 4, 40, 30);
    SelectedPanel.set_color(navy);
    SelectedPanel.set_caption("");
    for (auto [label, name, caption, top] : {std::tuple{&ShipNameLbl, "ShipNameLbl", "Ship Name", bottom + 2},
                                             std::tuple{&ShipSpeedLbl, "ShipSpeedLbl", "Ship Speed", bottom + 20}}) {
        label->set_name(name);
        label->set_caption(caption);
        label->set_auto_size(false);
        label->set_bounds(56, top, 140, 16);
        label->set_font(label_font(ui::clBlack));
        label->set_transparent(true);
    }
    int column = 0;
    // clang-format off
    for (auto [button, name, caption] : {std::tuple{&MoveToBtn, "MoveToBtn", "MOVE TO"},
                                         std::tuple{&BitBtn1, "BitBtn1", "SELECT"},
                                         std::tuple{&CloseBtn, "CloseBtn", "Close"}}) {
        button->set_name(name);
        button->set_caption(caption);
        button->set_bounds(200 + 88 * column++, bottom + 6, 80, 26);
    }
    // clang-format on
    MoveToBtn.set_enabled(false);
    // SELECT answers no click: a ship is selected by its own button.
    BitBtn1.set_enabled(false);
    MoveToBtn.on_click = [this] { MoveToBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    set_cancel_button(&CloseBtn);
    on_close = [this](ui::CloseAction&) {
        // The ship taken out of its panel goes back to its role.
        formation_.cancel();
    };
}

// Can be called again for another zone: the old buttons are destroyed and a new set is made.
// buttons_[i] must belong to listed()[i], since lay_out(), button_of() and the click handler all
// pair them by index.
void TShipFormationForm::setup(int zone) {
    formation_.setup(zone);
    buttons_.clear();
    const std::vector<unit*>& listed = formation_.listed();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const unit& u = *listed[i];
        auto b = std::make_unique<ui::SpeedButton>(this);
        b->set_name("Ship" + std::to_string(i));
        b->set_glyph(glyph_of(u));
        b->set_hint(u.name());
        b->set_tag(int(i));
        // The index is captured by value. The click only moves and restacks buttons and never
        // rebuilds them, so a button is not destroyed inside its own handler.
        b->on_click = [this, i] { ShipButtonClick(int(i)); };
        buttons_.push_back(std::move(b));
    }
    set_color(formation_.side() == general_data::allied_side ? allied_colour : axis_colour);
    sync();
}

// Compares addresses, so an equal copy of a unit is not found. The form keeps ownership of the
// button, and the pointer is valid only until the next setup().
ui::Button* TShipFormationForm::button_of(const unit& u) const {
    const std::vector<unit*>& listed = formation_.listed();
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] == &u) return buttons_[i].get();
    return nullptr;
}

// Places every button afresh from the formation, so a ship that leaves a panel leaves no gap:
// those after it move up.
void TShipFormationForm::lay_out() {
    std::array<int, role_panels> placed{};
    const std::vector<unit*>& listed = formation_.listed();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        ui::Button& b = *buttons_[i];
        const unit& u = *listed[i];
        if (&u == formation_.selected()) {
            // The 25 by 19 button sits roughly centred in the 40 by 30 panel.
            b.set_bounds(SelectedPanel.left() + 8, SelectedPanel.top() + 5, button_width, button_height);
            b.show();
            b.bring_to_front();
            continue;
        }
        const int role = formation_.panel_of(u);
        // A role outside the table, or the one without a panel, gives null, and the unit's button
        // is hidden.
        ui::Panel* panel = role >= 0 && role < role_panels ? panels_[std::size_t(role)] : nullptr;
        if (!panel) {
            b.hide();
            continue;
        }
        // Side by side in the order made, on a second row when the first is full.
        const int per_row = (panel_width - 8) / button_step;
        // Counts the buttons already put on this panel; per_row is (372 - 8) / 27 = 13.
        const int n = placed[std::size_t(role)]++;
        // The 14th button has n = 13, so it goes to column 0 of the second row, 25 below the
        // panel's top. It ends at 25 + 19 = 44, within the panel's height of 48.
        b.set_bounds(panel->left() + 4 + (n % per_row) * button_step, panel->top() + 3 + (n / per_row % 2) * row_step,
                     button_width, button_height);
        b.show();
        // Buttons are made on the form, not on the panel, so they use form coordinates and must be
        // raised above the panel to be seen and clicked.
        b.bring_to_front();
    }
}

// Has to follow every change to the formation, as nothing else updates the controls.
void TShipFormationForm::sync() {
    // The land panel is left out because it cannot be chosen and keeps its green.
    for (int role : {int(FIRST_FLEET), int(SECOND_FLEET), int(TRANSPORTER), int(RAIDER)})
        panels_[std::size_t(role)]->set_color(role == formation_.selected_role() ? highlighted : navy);
    ShipNameLbl.set_caption(formation_.name_text());
    ShipSpeedLbl.set_caption(formation_.speed_text());
    MoveToBtn.set_enabled(formation_.can_move_to());
    lay_out();
}

// An index outside the current list is ignored, so the list is never read out of bounds.
void TShipFormationForm::ShipButtonClick(int index) {
    if (index < 0 || index >= int(formation_.listed().size())) return;
    formation_.select_unit(*formation_.listed()[std::size_t(index)]);
    sync();
}

void TShipFormationForm::RolePanelClick(int role) {
    formation_.select_role(role);
    sync();
}

void TShipFormationForm::MoveToBtnClick() {
    formation_.move_to();
    sync();
}

void TShipFormationForm::CloseBtnClick() { close(); }
