/*
 * Shows one side's research and lets the player move bulbs between the spare stock and the areas,
 * buy more, and open the technology pages and standings. The rules and figures live in the shared
 * research and techs objects; the form keeps only the power, its research side and the selected
 * area. show_research must be called first to set these and fill the window. Commands change the
 * shared state, then redraw just the parts affected and set the buttons again. The bulbs are
 * painted from the current state in paint handlers, so a change shows after a repaint.
 */
#include "play/Research.h"

#include "economy/research_purchase.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"
#include "play/RShowDev.h"
#include "play/Rstand.h"
#include "play/placing.h"
#include "play/buybulbs.h"
#include "sequence/turns.h"

TResearchForm* ResearchForm = nullptr;

// Needs a live window: the pointer starts as null and is cleared when the form is destroyed.
TResearchForm& research_window() { return *ResearchForm; }

namespace {

constexpr int row_top = 34;
constexpr int row_step = 46;
constexpr int bulb_top = 3;
constexpr int bulb_step = 12;
constexpr int group_gap = 5;
// The bulbs from which a new group begins.
constexpr int group_starts[] = {2, 4, 7, 11};
// The last bulb of the complete groups, by their number.
constexpr int complete_group_end[] = {0, 1, 3, 6, 10};
// Positions of the two pictures in the bulb strip, as passed to BulbList.draw.
constexpr int lit_bulb = 0;
constexpr int unlit_bulb = 1;

// Areas count from 1, so area a has its caption at a - 1. A new area needs an entry here in the
// same order.
const char* const area_captions[] = {"MRLS",    "Panzerfaust", "AA - Radar", "AWS - Sonar",
                                     "Rockets", "Jet Plane",   "AT Guns",    "Heavy Tanks"};

ui::Font bold_font(ui::TColor colour = ui::clBlack) {
    ui::Font f;
    f.bold = true;
    f.color = colour;
    return f;
}

}  // namespace

// The bulb box and the chance and roll labels are children of BulbPanel, so their positions are
// relative to it; the other controls are placed on the form itself.
TResearchForm::AreaRow::AreaRow(ui::Form* form)
    : Frame(form), NameLbl(form), CountLbl(form), BulbPanel(form), BulbBox(&BulbPanel), ChanceLbl(&BulbPanel),
      RollLbl(&BulbPanel), AreaBtn(form) {}

TResearchForm::TResearchForm()
    : ui::Form("ResearchForm"), TitleLbl(this), SpareLbl(this), SparePanel(this), SpareBox(&SparePanel),
      ExtrasPanel(this), InfiltrationChk(&ExtrasPanel), ExploitationChk(&ExtrasPanel), KampfgruppeChk(&ExtrasPanel),
      MobilDefenseChk(&ExtrasPanel), UpBtn(this), DownBtn(this), MoreBtn(this), LessBtn(this), BuyBtn(this),
      ViewBtn(this), CloseBtn(this), BulbList(10, 17, ui::clLime) {
    set_caption("Research Form");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_color(ui::clBtnFace);
    set_client_size(client_width, client_height);
    set_show_hints(true);

    fixed_label(TitleLbl, "TitleLbl", 8, 8, client_width - 16, 18);
    TitleLbl.set_alignment(ui::Alignment::Center);
    ui::Font title = bold_font();
    title.height = 14;
    TitleLbl.set_font(title);
    TitleLbl.set_caption("Research");

    for (int a = research_state::first_area; a <= research_state::last_area; ++a) {
        rows_[std::size_t(a - 1)] = std::make_unique<AreaRow>(this);
        AreaRow& r = row(a);
        const std::string n = std::to_string(a);
        // Area 1 starts at 34 and area 3 at 34 + 2 * 46 = 126.
        const int top = row_top + (a - 1) * row_step;
        place(r.Frame, "AreaBevel" + n, 4, top, client_width - 8, row_step - 2);
        r.Frame.set_shape(ui::BevelBox::Shape::Frame);
        r.Frame.set_style(ui::Bevel::Raised);
        // Only the selected row shows its frame; select() turns it on.
        r.Frame.hide();
        fixed_label(r.NameLbl, "AreaLbl" + n, 12, top + 5, 96, 16);
        r.NameLbl.set_font(bold_font());
        r.NameLbl.set_caption(area_captions[a - 1]);
        r.NameLbl.set_hint("Double-click: one more bulb; right button: one less.");
        fixed_label(r.CountLbl, "CountLbl" + n, 12, top + 23, 48, 16);
        r.CountLbl.set_alignment(ui::Alignment::Center);
        r.CountLbl.set_color(ui::clGray);
        r.CountLbl.set_hint("Developments of the area (researched)");
        place(r.BulbPanel, "BulbPanel" + n, 112, top + 3, 292, 36);
        r.BulbPanel.set_color(ui::clTeal);
        r.BulbPanel.set_bevel_outer(ui::Bevel::Lowered);
        place(r.BulbBox, "BulbBox" + n, 4, 6, 150, 24);
        fixed_label(r.ChanceLbl, "ChanceLbl" + n, 164, 10, 50, 16);
        r.ChanceLbl.set_transparent(true);
        r.ChanceLbl.set_font(bold_font(ui::clWhite));
        r.ChanceLbl.set_hint("Breakthrough chance");
        fixed_label(r.RollLbl, "RollLbl" + n, 222, 10, 60, 16);
        r.RollLbl.set_transparent(true);
        r.RollLbl.set_font(bold_font(ui::clYellow));
        r.RollLbl.set_hint("Last roll");
        place(r.AreaBtn, "AreaBtn" + n, 410, top + 9, 54, 25, "Techs");
        r.AreaBtn.set_hint("Show the developments of the area.");

        // A click on nearly any part of the row selects the area. The Techs button is left out,
        // because it has its own action and keeps the selection. The handlers capture the area by
        // value, as they outlive the loop.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&r.NameLbl, &r.CountLbl, &r.BulbPanel, &r.BulbBox,
                                                                  &r.ChanceLbl, &r.RollLbl})
            c->on_click = [this, a] { AreaClick(a); };
        r.NameLbl.on_dbl_click = [this, a] { NameDblClick(a); };
        r.NameLbl.on_mouse_down = [this, a](ui::MouseButton b, int, int) { NameMouseDown(a, b); };
        // Bulbs are drawn in the paint handler from the current counts, so changing a row needs
        // only a repaint of its box.
        r.BulbBox.on_paint = [this, a] { paint_bulbs(a); };
        r.AreaBtn.on_click = [this, a] { AreaBtnClick(a); };
    }

    // The foot of the rows, from which everything below is placed. With the eight areas captioned
    // above it is 34 + 8 * 46 = 402.
    const int bottom = row_top + research_state::last_area * row_step;
    place(SpareLbl, "SpareLbl", 12, bottom + 8, 40, 16, "Spare:");
    SpareLbl.set_font(bold_font());
    place(SparePanel, "SparePanel", 56, bottom + 4, 252, 24);
    SparePanel.set_color(ui::clMaroon);
    SparePanel.set_bevel_outer(ui::Bevel::Lowered);
    SparePanel.set_hint("Bulbs bought and not yet placed");
    place(SpareBox, "SpareBox", 2, 1, 248, 22);
    SpareBox.on_paint = [this] { paint_spare(); };

    place(ExtrasPanel, "ExtrasPanel", 12, bottom + 34, 296, 62);
    ExtrasPanel.set_bevel_outer(ui::Bevel::Lowered);
    // The boxes only show; their greyed captions read on the darker panel.
    ExtrasPanel.set_color(ui::clTeal);
    struct Skill {
        ui::CheckBox* box;
        const char* name;
        const char* caption;
        const char* hint;
        int left, top;
    };
    const Skill skills_shown[] = {
        {&InfiltrationChk, "InfiltrationChk", "Russian Infiltration",
         "15% chance to reduce defender strength by 20%.  Starts Jul 42.", 8, 8},
        {&ExploitationChk, "ExploitationChk", "Russian Exploitation",
         "Russian units lose random APs during an overrun. Ends in  Jan.44.", 150, 8},
        {&KampfgruppeChk, "KampfgruppeChk", "German Kampfgruppe",
         "50% chance German unit ignores strength point loss.  Starts in Mar 43.", 8, 34},
        {&MobilDefenseChk, "MobilDefenseChk", "German Mobil Defense",
         "30% chance German units ignore retreat result.  Starts Jan 42.", 150, 34},
    };
    // Disabled because they are indicators: show_skills sets them from the researched
    // developments, and the player cannot change them.
    for (const Skill& s : skills_shown) {
        place(*s.box, s.name, s.left, s.top, 140, 20, s.caption);
        s.box->set_hint(s.hint);
        s.box->set_enabled(false);
    }

    struct Command {
        ui::Button* button;
        const char* name;
        const char* caption;
        const char* hint;
        int column, line;
    };
    const Command commands[] = {
        {&UpBtn, "UpBtn", "Up", "Select the area above.", 0, 0},
        {&DownBtn, "DownBtn", "Down", "Select the area below.", 1, 0},
        {&MoreBtn, "MoreBtn", "More", "One more bulb on the selected area.", 0, 1},
        {&LessBtn, "LessBtn", "Less", "One bulb less on the selected area.", 1, 1},
        {&BuyBtn, "BuyBtn", "Buy", "Buy research points.", 0, 2},
        {&ViewBtn, "ViewBtn", "View", "Show the research standings.", 1, 2},
    };
    for (const Command& c : commands) {
        place(*c.button, c.name, 324 + c.column * 72, bottom + 4 + c.line * 32, 64, 25, c.caption);
        c.button->set_hint(c.hint);
    }
    place(CloseBtn, "CloseBtn", 0, 0, 64, 25, "Close");
    CloseBtn.set_hint("Close Form");
    // The button stays hidden, and Escape closes the window through the setting below.
    CloseBtn.hide();
    set_close_on_escape(true);

    UpBtn.on_click = [this] { UpBtnClick(); };
    DownBtn.on_click = [this] { DownBtnClick(); };
    MoreBtn.on_click = [this] { MoreBtnClick(); };
    LessBtn.on_click = [this] { LessBtnClick(); };
    BuyBtn.on_click = [this] { BuyBtnClick(); };
    ViewBtn.on_click = [this] { ViewBtnClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };

    BulbList.load_strip(general_data::bmp_path("bulb.bmp"));
}

TResearchForm::~TResearchForm() {
    // Cleared only if it still points here, so another window registered since then is kept.
    if (ResearchForm == this) ResearchForm = nullptr;
}

// --- Showing the research of a side ------------------------------------------------------

void TResearchForm::show_research(int power) {
    // The power and its research side are kept apart: bulbs and developments are looked up by
    // side, while set_buy needs the power's alliance. A side outside the valid range leaves
    // current_side_ as it was.
    power_ = power;
    const int s = nations.tech_owner(power);
    if (s >= 0 && s < research_state::sides) current_side_ = s;
    selected_area_ = research_state::first_area;
    // Russia is named; the Axis and the Allies by the side of their leader.
    const std::string who = s == RUSSIAN_RESEARCH
                                ? nations.name(power)
                                : general_data::alliance_name(alliance_side(nations.alliance(s)), true);
    TitleLbl.set_caption("Research - " + who);
    // The bulb pictures come with the game; a window made before the program
    // folder was known loads them now.
    if (BulbList.count() == 0) BulbList.load_strip(general_data::bmp_path("bulb.bmp"));
    // Moves the frame to the first area. The selection must be set before set_more_less, which
    // asks about the selected area.
    select(research_state::first_area);
    for (int a = research_state::first_area; a <= research_state::last_area; ++a) draw_area(a);
    draw_spare();
    show_skills();
    set_more_less();
    set_buy();
}

void TResearchForm::draw_area(int a) {
    // An area outside the range has no row, so it is ignored before row() is used.
    if (a < research_state::first_area || a > research_state::last_area) return;
    const int s = current_side_;
    AreaRow& r = row(a);
    // All developments of the area, then the researched ones in brackets: 5(2) means two of five
    // are done. The count turns maroon once the area is finished.
    r.CountLbl.set_caption(gamefile::format("%i(%i)", techs.count(a, s, false), techs.count(a, s, true)));
    r.CountLbl.set_font(bold_font(research.area_finished(s, a) ? ui::clMaroon : ui::clWhite));
    // The chance follows from the number of bulbs, so this row must be drawn again whenever a bulb
    // is added or removed.
    r.ChanceLbl.set_caption(gamefile::format("%i%%", research_state::breakthrough_chance(research.bulbs(s, a))));
    const int roll = research.last_roll(s, a);
    // A roll of zero or less shows as blank.
    r.RollLbl.set_caption(roll > 0 ? std::to_string(roll) : "");
    r.BulbBox.repaint();
}

void TResearchForm::draw_spare() { SpareBox.repaint(); }

// Must follow any change of the side, the selected area or the bulbs, since the answers depend on
// them.
void TResearchForm::set_more_less() {
    MoreBtn.set_enabled(research.more_enabled(current_side_, selected_area_));
    LessBtn.set_enabled(research.less_enabled(current_side_, selected_area_));
}

void TResearchForm::set_buy() {
    const int s = current_side_;
    // Three conditions must hold: the power's alliance is not played by the computer, a point is
    // buyable for the side, and the side can buy bulbs.
    BuyBtn.set_enabled(!is_computer_side(alliance_side(nations.alliance(power_))) && research_point_buyable(s) &&
                       research.can_buy_bulbs(s));
}

int TResearchForm::bulb_left(int i) {
    // Each group start reached adds a gap of 5 pixels. Bulb 1 stands at 14; bulb 4 has passed the
    // starts 2 and 4, so it stands at 12 * 4 + 2 + 10 = 60.
    int x = bulb_step * i + 2;
    for (int start : group_starts)
        if (i >= start) x += group_gap;
    return x;
}

void TResearchForm::paint_bulbs(int a) {
    const int bulbs = research.bulbs(current_side_, a);
    // Bulbs in complete groups are lit, the rest unlit. The groups end at bulbs 1, 3, 6 and 10:
    // with 5 bulbs and two complete groups lit_to is 3, so bulbs 4 and 5 are drawn unlit. The
    // table has entries for 0 to 4 groups only, so complete_groups must stay within that.
    const int lit_to = complete_group_end[research_state::complete_groups(bulbs)];
    ui::Canvas c = row(a).BulbBox.canvas();
    for (int i = 1; i <= research_state::area_bulb_limit && i <= bulbs; ++i)
        BulbList.draw(c, bulb_left(i), bulb_top, i <= lit_to ? lit_bulb : unlit_bulb);
}

void TResearchForm::paint_spare() {
    ui::Canvas c = SpareBox.canvas();
    // Spare bulbs have no groups: they stand evenly and are all drawn lit. At a width of 248 the
    // loop stops after 20, since 12 * 21 is 252; a larger stock is not visible here.
    const int spare = research.spare_bulbs(current_side_);
    // The panel shows as many as it has room for.
    for (int i = 1; i <= spare && bulb_step * i < SpareBox.width(); ++i)
        BulbList.draw(c, bulb_step * i + 2, bulb_top, lit_bulb);
}

void TResearchForm::show_skills() {
    // These flags are read without a side, so the boxes show the same for whichever side's
    // research is open.
    InfiltrationChk.set_checked(techs.is_researched(infiltration_development));
    ExploitationChk.set_checked(techs.is_researched(exploitation_development));
    KampfgruppeChk.set_checked(techs.is_researched(kampfgruppe_development));
    MobilDefenseChk.set_checked(techs.is_researched(mobile_defence_development));
}

void TResearchForm::select(int a) {
    // An invalid area keeps the old selection. The loop then sets all the frames, so exactly the
    // selected row is framed.
    if (research_state::is_bulb_area(a)) selected_area_ = a;
    for (int b = research_state::first_area; b <= research_state::last_area; ++b)
        row(b).Frame.set_visible(b == selected_area_);
}

// --- Commands -----------------------------------------------------------------------

void TResearchForm::UpBtnClick() {
    // Changing the area changes what More and Less may do, so the buttons are set again after each
    // move.
    select(research_state::previous_area(selected_area_));
    set_more_less();
}

void TResearchForm::DownBtnClick() {
    select(research_state::next_area(selected_area_));
    set_more_less();
}

void TResearchForm::MoreBtnClick() {
    // research.more applies the rule and says whether a bulb was placed. Only then are the row and
    // the spare panel redrawn, since a placed bulb comes out of the spare stock.
    if (research.more(current_side_, selected_area_)) {
        draw_area(selected_area_);
        draw_spare();
    }
    set_more_less();
}

void TResearchForm::LessBtnClick() {
    // The reverse of More: a bulb leaves the area, and both displays are redrawn only if that
    // succeeded.
    if (research.less(current_side_, selected_area_)) {
        draw_area(selected_area_);
        draw_spare();
    }
    set_more_less();
}

void TResearchForm::BuyBtnClick() {
    TBuyBulbForm dialog(this);
    dialog.set_left(200);
    dialog.set_top(100);
    // The dialog works for the research side shown, together with the side from game_data. It must
    // be set up before the modal call.
    dialog.setup(current_side_, game_data.side());
    dialog.show_modal();
    // A purchase can change the spare stock, which in turn can allow More and affect whether
    // another purchase is possible, so all three are updated. This also runs when nothing was
    // bought.
    draw_spare();
    set_more_less();
    set_buy();
}

void TResearchForm::ViewBtnClick() {
    TRStandingsForm standings(this);
    standings.set_left(120);
    standings.set_top(120);
    // Filled before it is shown, as the modal call returns only when the standings are closed.
    standings.fill();
    standings.show_modal();
}

void TResearchForm::CloseBtnClick() { close(); }

void TResearchForm::AreaClick(int a) {
    select(a);
    set_more_less();
}

void TResearchForm::AreaBtnClick(int a) {
    const int s = current_side_;
    // Starts at the area's lowest development for this side, in view mode. The selected area stays
    // as it is.
    research.announce_development(s, a, techs.lowest_id(a, s), research_state::view_mode);
}

void TResearchForm::NameDblClick(int a) {
    // More works on the selected area, so the row must be selected first for the bulb to land on
    // the one clicked.
    select(a);
    MoreBtnClick();
}

void TResearchForm::NameMouseDown(int a, ui::MouseButton button) {
    // Left presses are left to the click and double-click handlers.
    if (button != ui::MouseButton::Right) return;
    // The press works on the selected area; it does not select its own row.
    LessBtnClick();
}
