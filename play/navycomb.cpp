/*
 * Shows a running naval battle and lets the player fight it round by round. The naval_battle
 * object holds the state of the fight; the window keeps only what it needs for display. A click on
 * the battle button fights a round and then calls sync(), which copies texts, results and button
 * states from the battle and ends in redraw(). That lays the window out for the current fleet
 * sizes, places the name labels and has the paint boxes draw the ships. The free functions at the
 * end open the window modally and let other code refresh it through open_form.
 */
#include "play/navycomb.h"

#include <algorithm>
#include <cmath>

#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/ShipJoin.h"
#include "ui/application.h"
#include "warfare/naval_battle.h"

namespace {

// The battle window now in its modal loop, or null. It is not owned: the window lives on the stack
// of show_naval_battle.
TNavalCombatForm* open_form = nullptr;

constexpr int battle_top = 80;
constexpr int battle_left = 20;
constexpr int join_top = 200;
constexpr int join_left = 300;
constexpr ui::TColor german_frame = 0x808080;
constexpr int icon_width = 21;
constexpr int icon_height = 15;
constexpr int damage_pip_width = 6;
constexpr int strength_pip_step = 12;
constexpr int pips = 15;
constexpr int roles_width = 281;
constexpr int labels_right = roles_width;  // the right edge of the three labels, from RolesLabel's left
constexpr int label_height = 20;

ui::Font white_font(const char* name, int height, bool bold) {
    ui::Font f;
    f.name = name;
    f.height = height;
    f.color = ui::clWhite;
    f.bold = bold;
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout and pictures.

naval_combat_layout naval_combat_layout_for(int attacker_count, int defender_count) {
    naval_combat_layout l;
    // Six or more ships get a panel tall enough for two lines. The attacker's height moves nothing
    // else, because the defender's panel has a fixed top; only the defender's count shifts the
    // controls below it.
    l.attacker_panel_height = attacker_count > 5 ? 127 : 65;
    if (defender_count > 5) {
        l.defender_panel_height = 127;
        l.roles_top = 423, l.air_sea_top = 463, l.round_top = 503, l.results_top = 430, l.buttons_top = 496;
        l.height = 571;
    } else {
        l.defender_panel_height = 65;
        l.roles_top = 350, l.air_sea_top = 390, l.round_top = 430, l.results_top = 350, l.buttons_top = 423;
        l.height = 490;
    }
    // The narrow window needs both fleets below five ships; a fifth ship on either side widens it
    // for both.
    if (attacker_count < 5 && defender_count < 5) {
        l.width = 860;
        l.panel_width = 5 * TNavalCombatForm::ship_width + 10;
        l.roles_left = 530, l.air_sea_left = 610, l.round_left = 602;
    } else {
        l.width = 1020;
        l.panel_width = 970;
        l.roles_left = 690, l.air_sea_left = 770, l.round_left = 762;
    }
    return l;
}

ui::Point naval_ship_place(int n) {
    // Six places to a line, filled from the left. Place 7 is column 1 of the second line, so its
    // left is ship_width + 3 and its top 68. The extra pixel at the left and the two between
    // columns leave room for the frame that draw_fleet draws just outside each picture.
    const int column = n % 6;
    const int line = n / 6;
    return {column * (TNavalCombatForm::ship_width + 2) + 1, line == 0 ? 3 : 68};
}

int naval_ship_picture(const unit& u) {
    // Any type without a case of its own keeps picture 5.
    int index = 5;
    switch (u.type()) {
    case CARRIER: index = 0; break;
    case ESCORT: index = 1; break;
    case SUB: index = 2; break;
    case TRANSPORT: index = 3; break;
    case PLANE: index = 4; break;
    default: break;
    }
    // The strip holds six intact pictures followed by the same six damaged, so a damaged SUB takes
    // 2 + 6 = 8. A plane never moves to the second half, whatever its damage field holds.
    return u.damage() != 0 && u.is_naval() ? index + 6 : index;
}

std::array<int, 15> naval_damage_pips(int damage) {
    std::array<int, 15> out;
    if (damage >= SHIP_SUNK_DAMAGE) {
        out.fill(3);
        return out;
    }
    out.fill(2);
    if (damage == 0) return out;
    // The sign is dropped, so -3 gives the same bar as 3: four pips of picture 0, then int(1.5) +
    // 1 = 2 of picture 1, and the other nine stay picture 2.
    const int d = std::abs(damage);
    // Damage above 7 (only an edited file holds it) would ask for more pips
    // than the bar has; the bar stays 15 long.
    int at = 0;
    for (int i = 0; i < d + 1 && at < pips; ++i) out[std::size_t(at++)] = 0;
    for (int i = 0; i < int(d * 0.5) + 1 && at < pips; ++i) out[std::size_t(at++)] = 1;
    return out;
}

std::vector<int> naval_strength_pips(const unit& u) {
    std::vector<int> out;
    // Only whole points count. Strength 3.7 of a full 5 gives three full pips and two empty ones;
    // below 1 the bar has no pips at all, not even empty ones.
    const int s = int(std::floor(u.strength()));
    if (s < 1) return out;
    const bool air = u.type() == CARRIER || u.is_air();
    // Carriers and air units use pictures 2 and 3, the others 0 and 1. Being sunk adds one to the
    // full picture, which makes it the same as the empty one, so a sunk unit's whole bar looks
    // empty.
    const int full = (air ? 2 : 0) + (u.is_sunk() ? 1 : 0);
    const int empty = air ? 3 : 1;
    const int most = int(std::floor(u.full_strength()));
    for (int i = 0; i < s; ++i) out.push_back(full);
    for (int i = s; i < most; ++i) out.push_back(empty);
    return out;
}

ui::TColor naval_frame_colour(const unit& u) {
    return u.nation() == GERMANY ? german_frame : ui::TColor(nations.colour(u.nation()));
}

void draw_naval_icon(ui::Canvas& c, const ui::ImageList& icons, const unit& u, int x, int y, ui::TColor background) {
    c.set_brush_clear(false);
    c.set_brush_color(background);
    c.fill_rect({x, y, x + icon_width, y + icon_height});
    icons.draw(c, x, y, u.type());
    // The clear brush makes the rectangle a bare frame; a filled one would cover the icon just
    // drawn. The brush is set back to solid at the end for the next drawing on this canvas.
    c.set_brush_clear(true);
    c.set_pen_width(1);
    c.set_pen_color(naval_frame_colour(u));
    c.rectangle(x, y, x + icon_width, y + icon_height);
    c.set_brush_clear(false);
}

// ---------------------------------------------------------------------------
// The window.

TNavalCombatForm::TNavalCombatForm(naval_battle& battle, ui::Form* owner)
    : ui::Form("NavalCombatForm", owner),
      SeaZoneNameLabel(this), AttackerPanel(this), AttackerBox(&AttackerPanel), DefenderPanel(this),
      DefenderBox(&DefenderPanel), RolesLabel(this), AirSeaLabel(this), RoundLabel(this), ResultsListBox(this),
      BattleButton(this), EndButton(this), AlliedShipImageList(ship_width, ship_height, ui::clLime),
      AxisShipImageList(ship_width, ship_height, ui::clLime), DamageImageList(6, 9, ui::clLime),
      StrengthImageList(12, 9, ui::clLime), UnitIcons(icon_width, icon_height, ui::clLime), battle_(battle) {
    set_color(ui::clBlack);
    set_border_style(ui::BorderStyle::Dialog);
    // These bounds and the panels' below are only starting values: the sync() at the end of the
    // constructor applies the real layout.
    set_bounds(battle_left, battle_top, 848, 646);

    SeaZoneNameLabel.set_name("SeaZoneNameLabel");
    SeaZoneNameLabel.set_bounds(22, 8, 557, label_height);
    SeaZoneNameLabel.set_font(white_font("Courier New", 12, false));
    SeaZoneNameLabel.set_transparent(true);
    for (auto [panel, box, name, left, top, width] :
         {std::tuple{&AttackerPanel, &AttackerBox, "AttackerPanel", 10, 59, 599},
          std::tuple{&DefenderPanel, &DefenderBox, "DefenderPanel", 18, 260, 607}}) {
        panel->set_name(name);
        panel->set_bounds(left, top, width, 127);
        panel->set_color(ui::clBlack);
        panel->set_bevel_outer(ui::Bevel::None);
        panel->set_caption("");
        box->set_bounds(0, 0, width, 127);
        // Both boxes share one handler, so a paint of either draws both fleets.
        box->on_paint = [this] { FormPaint(); };
    }
    AttackerBox.set_name("AttackerBox");
    DefenderBox.set_name("DefenderBox");
    for (auto [labels, panel, prefix] : {std::tuple{&AShipLabel, &AttackerPanel, "AShipLabel"},
                                         std::tuple{&DShipLabel, &DefenderPanel, "DShipLabel"}}) {
        // The labels are made once and hidden; redraw() fills and shows as many as there are
        // units, so their number limits how many names can appear.
        for (int i = 0; i < places; ++i) {
            auto label = std::make_unique<ui::Label>(panel);
            label->set_name(prefix + std::to_string(i + 1));
            label->set_font(white_font("Courier New", 16, true));
            label->set_transparent(true);
            label->set_visible(false);
            labels->push_back(std::move(label));
        }
    }
    for (auto [label, name] : {std::pair{&RolesLabel, "RolesLabel"}, std::pair{&AirSeaLabel, "AirSeaLabel"},
                               std::pair{&RoundLabel, "RoundLabel"}}) {
        label->set_name(name);
        label->set_auto_size(false);
        label->set_alignment(ui::Alignment::Right);
        label->set_font(white_font("Arial", 16, true));
        label->set_transparent(true);
    }
    ResultsListBox.set_name("ResultsListBox");
    ResultsListBox.set_item_height(16);
    BattleButton.set_name("BattleButton");
    BattleButton.set_caption("Battle");
    EndButton.set_name("EndButton");
    EndButton.set_caption("Exit");
    EndButton.set_visible(false);
    EndButton.set_enabled(false);
    BattleButton.on_click = [this] { BattleButtonClick(); };
    EndButton.on_click = [this] { EndButtonClick(); };
    set_default_button(&BattleButton);
    // Synced again on showing, since the sync() in the constructor runs while the window is hidden
    // and cannot set the focus.
    on_show = [this] { sync(); };

    AlliedShipImageList.load_strip(general_data::bmp_path("alships3.bmp"));
    AxisShipImageList.load_strip(general_data::bmp_path("axships3.bmp"));
    DamageImageList.load_strip(general_data::bmp_path("damage.bmp"));
    StrengthImageList.load_strip(general_data::bmp_path("strength.bmp"));
    UnitIcons.load_strip(general_data::bmp_path("miniicon.bmp"));
    sync();
}

TNavalCombatForm::~TNavalCombatForm() {
    // show_naval_battle has normally put open_form back by now; the test keeps the pointer from
    // outliving a window that goes away while still registered.
    if (open_form == this) open_form = nullptr;
}

void TNavalCombatForm::BattleButtonClick() {
    battle_.fight_round();
    sync();
}

void TNavalCombatForm::EndButtonClick() { close(); }

void TNavalCombatForm::sync() {
    set_caption(battle_.title());
    SeaZoneNameLabel.set_caption(battle_.zone_text());
    RolesLabel.set_caption(battle_.roles_text());
    AirSeaLabel.set_caption(battle_type_name(battle_.battle_type()));
    RoundLabel.set_caption(battle_.time_text());
    const std::vector<std::string>& lines = battle_.results();
    if (ResultsListBox.count() > int(lines.size())) ResultsListBox.clear();
    for (int i = ResultsListBox.count(); i < int(lines.size()); ++i) ResultsListBox.add(lines[std::size_t(i)]);
    // The last five lines show.
    ResultsListBox.set_top_index(std::max(0, ResultsListBox.count() - 5));
    const bool over = battle_.is_over();
    BattleButton.set_visible(!over);
    BattleButton.set_enabled(battle_.battle_button_enabled());
    EndButton.set_visible(over);
    EndButton.set_enabled(battle_.end_button_enabled());
    // was_over_ lets the switch to the exit button happen once, at the first sync() that finds the
    // battle over; later calls leave the default button and the focus alone.
    if (over && !was_over_) {
        was_over_ = true;
        set_default_button(&EndButton);
        set_cancel_button(&EndButton);
        if (visible()) EndButton.set_focus();
    } else if (!over && BattleButton.enabled() && visible()) {
        BattleButton.set_focus();
    }
    redraw();
}

void TNavalCombatForm::apply_layout() {
    // The counts are taken anew at each redraw, so the window can change size between rounds.
    const naval_combat_layout l = naval_combat_layout_for(battle_.active_ship_count(battle_.attacker_side(), true),
                                                          battle_.active_ship_count(battle_.defender_side(), true));
    set_width(l.width);
    set_height(l.height);
    AttackerPanel.set_bounds(10, 59, l.panel_width, l.attacker_panel_height);
    AttackerBox.set_bounds(0, 0, l.panel_width, l.attacker_panel_height);
    DefenderPanel.set_bounds(18, 260, l.panel_width, l.defender_panel_height);
    DefenderBox.set_bounds(0, 0, l.panel_width, l.defender_panel_height);
    RolesLabel.set_bounds(l.roles_left, l.roles_top, roles_width, label_height);
    // The widths are worked out so that the three right-aligned labels end at the same edge. In
    // the narrow layout that is 530 + 281 = 811, which leaves this label 201 pixels and RoundLabel
    // 209.
    AirSeaLabel.set_bounds(l.air_sea_left, l.air_sea_top, l.roles_left + labels_right - l.air_sea_left, label_height);
    RoundLabel.set_bounds(l.round_left, l.round_top, l.roles_left + labels_right - l.round_left, label_height);
    ResultsListBox.set_bounds(24, l.results_top, 433, 105);
    BattleButton.set_bounds(488, l.buttons_top, 89, 33);
    EndButton.set_bounds(488, l.buttons_top, 89, 33);
}

void TNavalCombatForm::redraw() {
    apply_layout();
    // All labels are hidden first, because a fleet that has shrunk would otherwise leave old names
    // behind.
    for (auto* labels : {&AShipLabel, &DShipLabel})
        for (auto& label : *labels) label->set_visible(false);
    // clang-format off
    for (auto [side, labels] : {std::pair{battle_.attacker_side(), &AShipLabel},
                                std::pair{battle_.defender_side(), &DShipLabel}}) {
        // draw_fleet walks the same drawn_units() list with the same naval_ship_place(), which is
        // what puts name n on ship n. Change the order or the places in both or in neither.
        const std::vector<unit*> shown = battle_.drawn_units(side);
        for (std::size_t n = 0; n < shown.size() && n < labels->size(); ++n) {
            ui::Label& label = *(*labels)[n];
            const ui::Point p = naval_ship_place(int(n));
            label.set_caption(shown[n]->name());
            label.set_left(p.x);
            label.set_top(p.y);
            label.set_visible(true);
        }
    }
    // clang-format on
    AttackerBox.repaint();
    DefenderBox.repaint();
}

void TNavalCombatForm::FormPaint() {
    draw_fleet(battle_.attacker_side(), AttackerBox);
    draw_fleet(battle_.defender_side(), DefenderBox);
}

void TNavalCombatForm::draw_fleet(int side, ui::PaintBox& box) {
    ui::Canvas c = box.canvas();
    // The strip follows the side, not the nation, while the frame colour follows the nation.
    const ui::ImageList& ships = side == general_data::axis_side ? AxisShipImageList : AlliedShipImageList;
    const std::vector<unit*> shown = battle_.drawn_units(side);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const unit& u = *shown[n];
        const ui::Point p = naval_ship_place(int(n));
        ships.draw(c, p.x, p.y, naval_ship_picture(u));
        c.set_brush_clear(true);
        c.set_pen_width(1);
        c.set_pen_color(naval_frame_colour(u));
        c.rectangle(p.x - 1, p.y - 1, p.x + ship_width + 1, p.y + ship_height + 1);
        c.set_brush_clear(false);
        if (u.type() == TRANSPORT) {
            int x = p.x + 5;
            // Each carried unit's icon starts 24 pixels after the last: 21 for the icon and 3 for
            // the gap.
            for (const unit* carried : units_aboard(u)) {
                draw_naval_icon(c, UnitIcons, *carried, x, p.y + 34, ui::clBlack);
                x += icon_width + 3;
            }
        }
        const std::vector<int> strength = naval_strength_pips(u);
        for (std::size_t i = 0; i < strength.size(); ++i)
            StrengthImageList.draw(c, p.x + 5 + int(i) * strength_pip_step, p.y + 37, strength[i]);
        // The supply field is a ship's damage; a plane's holds its supply.
        const std::array<int, 15> damage = naval_damage_pips(u.is_naval() ? u.damage() : 0);
        // All 15 pips are drawn at 6 pixels each, so the damage bar is 90 pixels wide for every
        // unit, while the strength bar grows with the unit's full strength.
        for (std::size_t i = 0; i < damage.size(); ++i)
            DamageImageList.draw(c, p.x + 5 + int(i) * damage_pip_width, p.y + 47, damage[i]);
    }
}

TNavalCombatForm* open_naval_battle() { return open_form; }

// ---------------------------------------------------------------------------
// What the battle shows.

void show_naval_battle(naval_battle& battle) {
    TNavalCombatForm form(battle);
    form.set_top(battle_top);
    form.set_left(battle_left);
    // The previous window is remembered and put back, so a battle opened during another hands
    // open_form back to the outer one. This has to happen before form is destroyed on return.
    TNavalCombatForm* outer = open_form;
    open_form = &form;
    // The battle takes the screen; the main window comes back after it.
    const bool main_shown = Form1 && Form1->visible();
    if (main_shown) Form1->hide();
    form.show_modal();
    open_form = outer;
    if (main_shown) Form1->show_form();
    ui::process_messages();
}

void show_naval_orders(naval_battle& battle, int side) {
    // The join panel is owned by the open battle window, or has a null owner when no battle is on
    // screen.
    TNavalJoinForm panel(battle, side, open_form);
    panel.set_top(join_top);
    panel.set_left(join_left);
    panel.show_modal();
}

void sync_naval_battle(naval_battle& battle) {
    // Compared by address: a battle other than the one on screen, or one fought with no window
    // open, changes nothing here.
    if (open_form && &open_form->battle() == &battle) open_form->sync();
}
