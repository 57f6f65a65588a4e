/*
 * Runs the information panel: date and power buttons, an information list, a minimap and three
 * strips of unit icons. The constructor builds everything disabled, setup enables it for a loaded
 * game, and the update, show and refresh methods then bring single parts up to date. What to show
 * is worked out by info_panel and the model, while the code here turns it into pixels and
 * captions. The minimap is a lasting picture changed cell by cell, whereas the strips are drawn
 * afresh at each paint.
 */
#include "play/Ginfo.h"

#include "model/capture.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/info_panel.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/Map.h"
#include "play/Product.h"
#include "play/Research.h"
#include "play/Rstand.h"
#include "play/Status.h"
#include "play/counters.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "play/unit_icons.h"
#include "ui/application.h"

// The constructor does not set this. The destructor clears it if it still points at the panel
// being destroyed, so other windows can test it for null.
TGinfoForm* GinfoForm = nullptr;

namespace {

constexpr ui::TColor panel_colour = ui::clTeal;
constexpr ui::TColor strip_colour = ui::clSilver;
constexpr ui::TColor sea_panel_colour = 0x804818;
constexpr int power_width = 91, power_height = 25, small_width = 23;
// A research button starts one pixel inside its power button: 8 + 91 = 99 against 98. The right
// column ends at 212 + 23 = 235, level with the date button's right edge at 8 + 227.
constexpr int allied_left = 8, allied_small_left = 98, axis_left = 122, axis_small_left = 212;
constexpr int first_top = 24, row_step = 25;
constexpr int list_left = 242, minimap_left = 462, strips_left = 624;
// The description's text colours (a nation's map colour, most of them) on the
// grey list: bold text, so 3:1 of contrast reads.
constexpr double list_text_contrast = 3.0;

// The flag and research glyphs: one strip of five pictures each, by power.
ui::Bitmap glyph(const char* file, int power) {
    // Cuts one power's picture out of the strip. A strip 100 pixels wide gives five pictures of
    // 20, and power 2 takes the third. A file that does not load, a strip under five pixels wide
    // or a power beyond the last picture gives an empty bitmap, so a missing picture does not stop
    // the panel from being built.
    ui::Bitmap strip;
    if (!strip.load(general_data::bmp_path(file)) || strip.width() < 5) return {};
    ui::ImageList list(strip.width() / 5, strip.height(), ui::clLime);
    list.set_strip(strip);
    if (power >= list.count()) return {};
    ui::Bitmap b(list.width(), list.height(), ui::clBtnFace);
    ui::Canvas c = b.canvas();
    list.draw(c, 0, 0, power);
    return b;
}

}  // namespace

TGinfoForm::TGinfoForm()
    : ui::Form("GinfoForm"), Panel1(this), UnitInfoListBox(&Panel1), MinimapPanel(&Panel1), MiniImage(&MinimapPanel),
      NewUnitPBox(&Panel1), Panel2(&Panel1), SeaUnitPBox(&Panel2), ResUnitPBox(&Panel1), DateButton(&Panel1),
      RussianBtn(&Panel1), UKBtn(&Panel1), USABtn(&Panel1), GermanBtn(&Panel1), ItalyBtn(&Panel1),
      RussiaBitBtn(&Panel1), BritishBitBtn(&Panel1), USABitBtn(&Panel1), GermanyBitBtn(&Panel1),
      ItalyBitBtn(&Panel1) {
    set_caption("Game Information");
    set_color(panel_colour);
    set_border_style(ui::BorderStyle::Single);
    set_show_hints(true);
    set_client_size(851, 126);
    Panel1.set_name("Panel1");
    Panel1.set_bounds(0, 0, 851, 126);
    Panel1.set_color(panel_colour);

    ui::Font bold;
    bold.bold = true;
    DateButton.set_name("DateButton");
    DateButton.set_flat(true);
    DateButton.set_bounds(allied_left, 2, 227, 18);
    ui::Font navy = bold;
    navy.color = ui::clNavy;
    DateButton.set_font(navy);
    DateButton.set_caption(" Month Year Impulse");
    DateButton.on_click = [this] { DateButtonClick(); };

    struct Power {
        ui::BitButton* button;
        ui::BitButton* small;
        const char* name;
        const char* small_name;
        const char* caption;
        int left, small_left, top, power;
    };
    // clang-format off
    const Power powers[] = {
        {&UKBtn, &BritishBitBtn, "UKBtn", "BritishBitBtn", "UK", allied_left, allied_small_left, first_top, BRITAIN},
        {&RussianBtn, &RussiaBitBtn, "RussianBtn", "RussiaBitBtn", "Russia", allied_left, allied_small_left,
         first_top + row_step, RUSSIA},
        {&USABtn, &USABitBtn, "USABtn", "USABitBtn", "USA", allied_left, allied_small_left, first_top + 2 * row_step,
         USA},
        {&GermanBtn, &GermanyBitBtn, "GermanBtn", "GermanyBitBtn", "Germ", axis_left, axis_small_left, first_top,
         GERMANY},
        {&ItalyBtn, &ItalyBitBtn, "ItalyBtn", "ItalyBitBtn", "Italy", axis_left, axis_small_left,
         first_top + row_step, ITALY},
    };
    // clang-format on
    for (const Power& p : powers) {
        p.button->set_name(p.name);
        p.button->set_caption(p.caption);
        p.button->set_font(bold);
        p.button->set_bounds(p.left, p.top, power_width, power_height);
        p.button->set_glyph(glyph("powerflags.bmp", p.power));
        p.button->set_hint("Production statistics");
        // Copied so that the handlers hold the number itself. The table is local to the
        // constructor and is gone by the time a button is clicked.
        const int power = p.power;
        // UKBtnClick and BritishBitBtnClick serve all five powers; the number passed in tells them
        // apart.
        p.button->on_click = [this, power] { UKBtnClick(power); };
        p.small->set_name(p.small_name);
        p.small->set_bounds(p.small_left, p.top, small_width, power_height);
        p.small->set_glyph(glyph("researchbtn.bmp", p.power));
        p.small->set_hint("Research");
        p.small->on_click = [this, power] { BritishBitBtnClick(power); };
    }

    UnitInfoListBox.set_name("UnitInfoListBox");
    UnitInfoListBox.set_bounds(list_left, 4, 214, 100);
    UnitInfoListBox.set_color(ui::clGray);
    ui::Font list_font = bold;
    list_font.color = ui::clWhite;
    list_font.height = 13;
    UnitInfoListBox.set_font(list_font);
    UnitInfoListBox.set_item_height(16);

    MinimapPanel.set_name("MinimapPanel");
    // The panel is four pixels larger than the picture each way, a border of two on every side.
    // The picture's own origin is therefore the corner of the map, and mouse positions on it need
    // no correction.
    MinimapPanel.set_bounds(minimap_left, 4, info_panel::width + 4, info_panel::height + 4);
    MinimapPanel.set_bevel_outer(ui::Bevel::Lowered);
    MiniImage.set_name("MiniImage");
    MiniImage.set_bounds(2, 2, info_panel::width, info_panel::height);
    // Gives the picture its full size in black, ready for paint_cell to draw single cells on.
    MiniImage.set_picture(ui::Bitmap(info_panel::width, info_panel::height, ui::clBlack));
    MiniImage.set_hint("Click to scroll the map there");
    MiniImage.set_enabled(false);
    MiniImage.on_mouse_down = [this](ui::MouseButton, int x, int y) { MiniImageMouseDown(x, y); };

    NewUnitPBox.set_name("NewUnitPBox");
    NewUnitPBox.set_tag(strip_new);
    NewUnitPBox.set_bounds(strips_left, 4, 183, 28);
    NewUnitPBox.set_hint("New Units");
    Panel2.set_name("Panel2");
    Panel2.set_bounds(strips_left - 2, 36, 187, 32);
    Panel2.set_color(sea_panel_colour);
    SeaUnitPBox.set_name("SeaUnitPBox");
    SeaUnitPBox.set_tag(strip_sea);
    SeaUnitPBox.set_bounds(2, 2, 183, 28);
    SeaUnitPBox.set_hint("Units in Sea transport");
    ResUnitPBox.set_name("ResUnitPBox");
    ResUnitPBox.set_tag(strip_reserve);
    ResUnitPBox.set_bounds(strips_left - 2, 72, 187, 18);
    ResUnitPBox.set_hint("Units in Reserve");
    // The loop relies on the three tags being consecutive, with strip_new first and strip_reserve
    // last; refresh_unit_strips relies on it too.
    for (int tag = strip_new; tag <= strip_reserve; ++tag) strip(tag).on_paint = [this, tag] { paint_strip(tag); };
    on_paint = [this] { FormPaint(); };
    // Nothing can be clicked until setup has been called for a loaded game.
    disable_buttons();
}

TGinfoForm::~TGinfoForm() {
    if (GinfoForm == this) GinfoForm = nullptr;
}

// A tag that is neither sea nor reserve gives the strip of new units, so the result is a real box
// for whatever number comes in.
ui::PaintBox& TGinfoForm::strip(int tag) {
    return tag == strip_sea ? SeaUnitPBox : tag == strip_reserve ? ResUnitPBox : NewUnitPBox;
}

// Call once a game has been read, since the side to move and the place of the USA come from its
// data.
void TGinfoForm::setup() {
    UnitInfoListBox.clear();
    MiniImage.set_enabled(true);
    DateButton.set_enabled(true);
    for (ui::BitButton* b : power_buttons()) b->set_enabled(true);
    for (ui::BitButton* b : research_buttons()) b->set_enabled(true);
    // Has to follow the loop above, which enables every research button; this call then sets each
    // one as the side to move requires.
    update_research_buttons();
    const bool axis = info_panel::usa_in_axis_column();
    // Moves just the left edge, so the USA keeps the third row: in the axis column it stands below
    // Italy. Both cases are set, so that a later game puts the buttons back.
    USABtn.set_left(axis ? ItalyBtn.left() : allied_left);
    USABitBtn.set_left(axis ? ItalyBitBtn.left() : allied_small_left);
}

void TGinfoForm::disable_buttons() {
    DateButton.set_enabled(false);
    for (ui::BitButton* b : power_buttons()) b->set_enabled(false);
    for (ui::BitButton* b : research_buttons()) b->set_enabled(false);
}

void TGinfoForm::update_research_buttons() {
    const info_panel::research_buttons b = info_panel::research_buttons_for_side(game_data.side());
    RussiaBitBtn.set_enabled(b.russia);
    BritishBitBtn.set_enabled(b.british);
    USABitBtn.set_enabled(b.usa);
    GermanyBitBtn.set_enabled(b.germany);
    ItalyBitBtn.set_enabled(b.italy);
}

void TGinfoForm::update_title_and_purses() {
    set_caption(info_panel::title_line());
    const std::array<ui::BitButton*, 5> buttons = power_buttons();
    // power_buttons() must list the buttons in the order of the power numbers, because the index
    // doubles as the power whose caption is asked for.
    for (int power = 0; power < 5; ++power) buttons[std::size_t(power)]->set_caption(info_panel::power_caption(power));
}

void TGinfoForm::update_panel() {
    update_title_and_purses();
    DateButton.set_caption(info_panel::date_caption());
}

// Zero repaints all three strips, another number the strip with that tag. No tag may therefore be
// zero.
void TGinfoForm::refresh_unit_strips(int which) {
    for (int tag = strip_new; tag <= strip_reserve; ++tag)
        if (which == 0 || which == tag) strip(tag).repaint();
}

void TGinfoForm::paint_strip(int tag) {
    ui::PaintBox& box = strip(tag);
    ui::Canvas c = box.canvas();
    c.set_brush_color(strip_colour);
    // Clears the whole strip first, so units that have left it disappear.
    c.fill_rect({0, 0, box.width(), box.height()});
    const std::vector<const unit*> shown = info_panel::strip_units(tag, game_data.side());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const unit& u = *shown[k];
        const info_panel::point at = info_panel::strip_icon_place(int(k), box.width());
        // An icon that starts inside the box but runs over the edge is still drawn in part.
        if (at.x >= box.width()) continue;  // past the right edge: cut off
        // The icon goes one pixel inside its frame on each side: the frame starts at x + 1 and y,
        // the icon at x + 2 and y + 1.
        draw_framed_icon(c, at.x + 2, at.y + 1, u.type(),
                         ui::Rect{at.x + 1, at.y, at.x + unit_icon_width + 3, at.y + unit_icon_height + 2},
                         ui::TColor(info_panel::strip_frame_colour(u, strip_colour)));
    }
    // Gets the full list, including units whose icons were cut off at the right edge.
    box.set_hint(info_panel::strip_hint(tag, shown));
}

// Colours one hex of the minimap. Places off the grid are ignored, so callers may pass a unit's
// position unchecked. The picture is not marked for redrawing here; the callers do that.
void TGinfoForm::paint_cell(int column, int row, unsigned colour) {
    if (!on_grid(column, row)) return;
    const info_panel::cell_rect r = info_panel::minimap_cell(column, row);
    ui::Canvas c = MiniImage.canvas();
    c.set_brush_color(colour);
    c.set_pen_color(colour);
    c.fill_rect({r.x, r.y, r.x + r.w, r.y + r.h});
}

// Rebuilds the whole minimap. Each hex gets its own colour before its unit's mark, as the mark is
// painted over the same cell and would otherwise be covered.
void TGinfoForm::draw_minimap() {
    for (int row = 0; row < map_rows; ++row)
        for (int column = 0; column < map_columns; ++column) {
            paint_cell(column, row, info_panel::minimap_colour(column, row));
            if (const unit* u = units.find_at_hex(column, row)) draw_unit_mark(*u);
        }
    MiniImage.invalidate();
}

void TGinfoForm::draw_unit_mark(const unit& u) {
    const info_panel::mark m = info_panel::unit_mark(u);
    // info_panel::unit_mark decides which units get a mark; for the others the hex keeps its
    // colour.
    if (!m.paint) return;
    paint_cell(u.x(), u.y(), m.colour);
    MiniImage.invalidate();
}

// Gives the hex its own colour back. The unit's present position is used, so call this before the
// unit moves and draw_unit_mark afterwards. Another unit on the same hex is not looked for, and
// its mark needs drawing again.
void TGinfoForm::erase_unit_mark(const unit& u) {
    if (u.is_naval()) return;
    paint_cell(u.x(), u.y(), info_panel::minimap_colour(u.x(), u.y()));
    MiniImage.invalidate();
}

void TGinfoForm::show_hex_info(int x, int y) {
    const hex_info info = hex_info_lines(x, y);
    show_lines(info.lines, ui::TColor(info.colour));
}

void TGinfoForm::show_info(const unit_info& info) { show_lines(info.lines, info.colour); }

void TGinfoForm::show_lines(const std::vector<std::string>& lines, ui::TColor colour) {
    UnitInfoListBox.clear();
    // Works on a copy of the current font, so the weight and height stay and just the colour
    // changes. The colour applies to the whole list.
    ui::Font f = UnitInfoListBox.font();
    // The colour keeps its meaning (the controlling nation's, the unit's
    // state) in a shade that reads on the list.
    f.color = ui::legible_shade(colour, UnitInfoListBox.color(), list_text_contrast);
    UnitInfoListBox.set_font(f);
    for (const std::string& line : lines) UnitInfoListBox.add(line);
}

void TGinfoForm::FormPaint() {
    Panel2.set_color(sea_panel_colour);
    refresh_unit_strips();
}

void TGinfoForm::MiniImageMouseDown(int x, int y) {
    const info_panel::hex h = info_panel::minimap_hex(x, y);
    // The same info_panel geometry places the cells and turns the click back into a hex, so the
    // map goes to the hex that was pointed at.
    map_window().scroll_to_hex(h.x, h.y, true);
}

void TGinfoForm::DateButtonClick() { show_production_overview(this); }

void TGinfoForm::UKBtnClick(int power) { show_power_statistics(this, power); }

// Opens the research window if the nation behind the button is played by a person, and the
// standings if the computer plays it. The nation is looked up, as it need not be the button's own
// power.
void TGinfoForm::BritishBitBtnClick(int power) {
    const int nation = info_panel::research_nation_of_button(power);
    if (!is_computer_nation(nation)) {
        TResearchForm& form = research_window();
        form.show_research(nation);
        form.show_modal();
        // The research window is modal, so this runs once it has closed and brings the title and
        // the power captions up to date with what was done there.
        update_title_and_purses();
        return;
    }
    TRStandingsForm standings(this);
    standings.fill();
    standings.show_modal();
}

// The panel must exist: the pointer is followed without a check. Code that may run without a panel
// should test GinfoForm instead.
TGinfoForm& info_panel_window() { return *GinfoForm; }
