/*
 * Shows the political state on a map of labelled nations and passes the player's commands to the
 * politics rules. A label click stores the selected nation, and the War and Press buttons then act
 * on it for acting_side_, which setup provides. The war question, the press result and the
 * conflict list are panels of this one window, closed by ClosePanels before another is opened.
 * Commands change the state first and then call refresh or a narrower show method, which reads the
 * state anew, so nothing shown is kept as a second copy of the rules' data.
 */
#include "play/Politics.h"

#include "economy/politics_display.h"
#include "model/events.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "play/Map.h"
#include "play/placing.h"
#include "sequence/turns.h"
#include "ui/graphics.h"
#include "warfare/combat.h"

// The constructor does not set this pointer, so whoever creates the window must; the destructor
// resets it.
TPoliticForm* PoliticForm = nullptr;

// Requires that PoliticForm points to a window, as the pointer is not tested.
TPoliticForm& politics_window() { return *PoliticForm; }

namespace {

constexpr const char* map_file = "politicsmap.bmp";
constexpr ui::TColor sea_colour = ui::rgb(0x8F, 0xB4, 0xCE);
constexpr ui::TColor panel_colour = ui::rgb(0x1E, 0x2A, 0x44);
constexpr int label_width = 24;
constexpr int label_height = 13;

// The hex each nation's label stands on: a hex inside its country (the USA's
// out in the Atlantic).
// clang-format off
constexpr ui::Point label_hexes[TPoliticForm::nations_shown] = {
    {40, 12}, {18, 16}, {8, 14},  {1, 20},  {19, 28}, {10, 21}, {25, 14}, {30, 2},  {26, 33}, {29, 23}, {12, 16}, {15, 4},
    {47, 39}, {4, 32},  {20, 4},  {28, 28}, {14, 22}, {24, 21}, {36, 33}, {23, 26}, {1, 13},  {12, 25}, {28, 7},
};
// clang-format on

const char* const conflict_names[CONFLICT_COUNT] = {"Bessarabia", "Macedonia", "Dobrucha"};
// Indexed by conflict like conflict_names, so the two lists must keep the same order.
const char* const conflict_pairs[CONFLICT_COUNT] = {"Russia - Rumania", "Bulgaria - Yugoslavia", "Rumania - Bulgaria"};

ui::Font text_font(int height, bool bold, ui::TColor colour = ui::clBlack) {
    ui::Font f;
    f.height = height;
    f.bold = bold;
    f.color = colour;
    return f;
}

void dark_panel(ui::Panel& p, const std::string& name, int left, int top, int width, int height) {
    place(p, name, left, top, width, height);
    p.set_color(panel_colour);
    p.set_bevel_outer(ui::Bevel::Raised);
    p.set_caption("");
}

}  // namespace

// The three labels share the conflict panel as parent; the row itself is only a holder and no
// control.
TPoliticForm::ConflictRow::ConflictRow(ui::Container* panel) : NameLbl(panel), PairLbl(panel), ChoiceLbl(panel) {}

// Builds the controls, leaves the three pop-up panels hidden and ends with a refresh. That refresh
// reads the global politics and nations, so these must be usable when the window is created.
TPoliticForm::TPoliticForm()
    : ui::Form("PoliticForm"), MapImage(this), VichyPanel(this), PersiaPanel(this), InfoPanel(this),
      NameLbl(&InfoPanel), BreakLbl(&InfoPanel), PolValLbl(&InfoPanel), PointsList(this), GarrisonPanel(this),
      GarrisonTitleLbl(&GarrisonPanel), GarrisonHeadLbl(&GarrisonPanel), GarrisonLbl(&GarrisonPanel), WarBtn(this),
      PressBtn(this), ConflictBtn(this), BalkanBtn(this), CloseBtn(this), WarPanel(this), WarLbl(&WarPanel),
      WarNationLbl(&WarPanel), YesBtn(&WarPanel), NoBtn(&WarPanel), PressPanel(this), PressResultLbl(&PressPanel),
      ConflictPanel(this), ConflictTitleLbl(&ConflictPanel), ChangeBtn(&ConflictPanel),
      ConflictCloseBtn(&ConflictPanel) {
    set_caption("Politics");
    set_border_style(ui::BorderStyle::Dialog);
    set_client_size(client_width, client_height);
    set_left(shown_left);
    set_top(shown_top);
    set_show_hints(true);
    on_click = [this] { ClosePanels(); };
    // Runs on closing, so that the highlight and the conflict list do not carry over to the next
    // time the window is shown.
    on_close = [this](ui::CloseAction&) {
        set_balkan_highlight(false);
        ConflictPanel.hide();
    };

    place(MapImage, "MapImage", 0, 0, client_width, client_height);
    MapImage.on_click = [this] { ClosePanels(); };
    load_map_picture();

    // The labels of the nations, Vichy's and Persia's each on a panel of its own.
    for (ui::Panel* p : {&VichyPanel, &PersiaPanel}) {
        p->set_bevel_outer(ui::Bevel::Lowered);
        p->set_color(ui::clBlack);
        p->set_caption("");
    }
    for (int n = 0; n < nations_shown; ++n) {
        // Label places come from map hexes and not from fixed pixels, so they follow the client
        // size.
        const ui::Point c = label_centre(n);
        ui::Panel* own = n == VICHY ? &VichyPanel : n == PERSIA ? &PersiaPanel : nullptr;
        ui::Container* parent = own ? static_cast<ui::Container*>(own) : this;
        NationLbl[std::size_t(n)] = std::make_unique<ui::Label>(parent);
        ui::Label& l = *NationLbl[std::size_t(n)];
        const std::string name = "NationLbl" + std::to_string(n);
        if (own) {
            // The panel is 28 by 17, two pixels larger than its label on each side. With the label
            // at (2, 2) inside it, the text lies exactly where a label placed directly on the form
            // would.
            place(*own, n == VICHY ? "VichyPanel" : "PersiaPanel", c.x - label_width / 2 - 2,
                  c.y - label_height / 2 - 2, label_width + 4, label_height + 4);
            fixed_label(l, name, 2, 2, label_width, label_height);
        } else {
            fixed_label(l, name, c.x - label_width / 2, c.y - label_height / 2, label_width, label_height);
        }
        l.set_alignment(ui::Alignment::Center);
        // The nation is captured by value, which lets one handler serve all labels.
        l.on_click = [this, n] { NationLblClick(n); };
    }
    // Only a start value: show_labels sets the panel's visibility from the political state
    // whenever it runs, first at the end of this constructor.
    VichyPanel.hide();

    dark_panel(InfoPanel, "InfoPanel", 2, 2, 140, 50);
    fixed_label(NameLbl, "NameLbl", 6, 3, 128, 14);
    NameLbl.set_font(text_font(11, true, ui::clYellow));
    fixed_label(BreakLbl, "BreakLbl", 6, 18, 128, 13);
    BreakLbl.set_font(text_font(11, false, ui::clWhite));
    BreakLbl.set_hint("How difficult to press.");
    fixed_label(PolValLbl, "PolValLbl", 6, 32, 128, 13);
    PolValLbl.set_font(text_font(11, false, ui::clWhite));
    PolValLbl.set_hint("Political points awarded for conquering.");

    place(PointsList, "PointsList", 2, 318, 96, 76);
    PointsList.set_item_height(14);
    PointsList.set_color(panel_colour);
    PointsList.set_font(text_font(11, true, ui::clWhite));
    PointsList.on_click = [this] { ClosePanels(); };

    dark_panel(GarrisonPanel, "GarrisonPanel", 102, 340, 116, 54);
    fixed_label(GarrisonTitleLbl, "GarrisonTitleLbl", 4, 3, 108, 14, "German Garrison");
    GarrisonTitleLbl.set_alignment(ui::Alignment::Center);
    GarrisonTitleLbl.set_font(text_font(11, true, ui::clYellow));
    fixed_label(GarrisonHeadLbl, "GarrisonHeadLbl", 4, 19, 108, 13, "Req|Val|Pct");
    GarrisonHeadLbl.set_alignment(ui::Alignment::Center);
    GarrisonHeadLbl.set_font(text_font(11, false, ui::clSilver));
    GarrisonHeadLbl.set_hint("Required Strength - Current Strength - Percent War  Chance");
    fixed_label(GarrisonLbl, "GarrisonLbl", 4, 35, 108, 14);
    GarrisonLbl.set_alignment(ui::Alignment::Center);
    GarrisonLbl.set_font(text_font(11, true, ui::clWhite));
    GarrisonLbl.set_hint("Total German unit strength required to lower chance for Russian war entry.");

    struct Command {
        ui::Button* button;
        const char* name;
        const char* caption;
        // A pointer to the method to run, which lets one loop wire up buttons that call different
        // methods.
        void (TPoliticForm::*click)();
    };
    const Command commands[] = {
        {&WarBtn, "WarBtn", "War", &TPoliticForm::WarBtnClick},
        {&PressBtn, "PressBtn", "Press", &TPoliticForm::PressBtnClick},
        {&ConflictBtn, "ConflictBtn", "Conflict", &TPoliticForm::ConflictBtnClick},
        {&BalkanBtn, "BalkanBtn", "Balkan", &TPoliticForm::BalkanBtnClick},
        {&CloseBtn, "CloseBtn", "Close", &TPoliticForm::CloseBtnClick},
    };
    int left = 232;
    for (const Command& c : commands) {
        place(*c.button, c.name, left, 368, 64, 25, c.caption);
        // The method pointer is copied into the handler, because c refers to a local array that is
        // gone when the constructor returns.
        c.button->on_click = [this, click = c.click] { (this->*click)(); };
        // The lefts run 232, 302, 372, 442 and 512, which leaves 6 pixels between the 64 wide
        // buttons.
        left += 70;
    }
    WarBtn.set_enabled(false);
    PressBtn.set_enabled(false);
    set_cancel_button(&CloseBtn);

    dark_panel(WarPanel, "WarPanel", 196, 150, 196, 84);
    fixed_label(WarLbl, "WarLbl", 8, 8, 180, 16, "Decare war on");
    WarLbl.set_alignment(ui::Alignment::Center);
    WarLbl.set_font(text_font(13, true, ui::clWhite));
    fixed_label(WarNationLbl, "WarNationLbl", 8, 26, 180, 16);
    WarNationLbl.set_alignment(ui::Alignment::Center);
    WarNationLbl.set_font(text_font(13, true, ui::clYellow));
    place(YesBtn, "YesBtn", 22, 50, 70, 25, "Yes");
    place(NoBtn, "NoBtn", 104, 50, 70, 25, "No");
    YesBtn.on_click = [this] { YesBtnClick(); };
    NoBtn.on_click = [this] { NoBtnClick(); };
    WarPanel.hide();

    dark_panel(PressPanel, "PressPanel", 150, 170, 288, 34);
    fixed_label(PressResultLbl, "PressResultLbl", 6, 8, 276, 18);
    PressResultLbl.set_alignment(ui::Alignment::Center);
    PressResultLbl.set_font(text_font(12, true, ui::clWhite));
    PressResultLbl.set_hint("Click to close.");
    // The label covers part of the panel and takes its own clicks, so it and the panel both get
    // the handler.
    PressResultLbl.on_click = [this] { PressResultLblClick(); };
    PressPanel.on_click = [this] { PressResultLblClick(); };
    PressPanel.hide();

    dark_panel(ConflictPanel, "ConflictPanel", 150, 84, 288, 178);
    fixed_label(ConflictTitleLbl, "ConflictTitleLbl", 8, 6, 272, 18, "CONFLICTS");
    ConflictTitleLbl.set_alignment(ui::Alignment::Center);
    ConflictTitleLbl.set_font(text_font(14, true, ui::clYellow));
    for (int c = 0; c < CONFLICT_COUNT; ++c) {
        ConflictRows[std::size_t(c)] = std::make_unique<ConflictRow>(&ConflictPanel);
        ConflictRow& r = *ConflictRows[std::size_t(c)];
        const std::string n = std::to_string(c);
        // The rows start at 30, 70 and 110, above the two buttons at 146.
        const int top = 30 + c * 40;
        fixed_label(r.NameLbl, "ConflictNameLbl" + n, 10, top, 120, 16, conflict_names[c]);
        r.NameLbl.set_font(text_font(12, true, ui::clWhite));
        fixed_label(r.PairLbl, "ConflictPairLbl" + n, 10, top + 17, 150, 14, conflict_pairs[c]);
        r.PairLbl.set_font(text_font(11, false, ui::clSilver));
        fixed_label(r.ChoiceLbl, "ConflictChoiceLbl" + n, 164, top + 8, 114, 16);
        r.ChoiceLbl.set_alignment(ui::Alignment::Right);
        // A click on any of the row's three texts selects the conflict.
        for (ui::Label* l : {&r.NameLbl, &r.PairLbl, &r.ChoiceLbl}) l->on_click = [this, c] { ConflictClick(c); };
    }
    place(ChangeBtn, "ChangeBtn", 60, 146, 76, 25, "Change");
    place(ConflictCloseBtn, "ConflictCloseBtn", 152, 146, 76, 25, "Close");
    ChangeBtn.on_click = [this] { ChangeBtnClick(); };
    ConflictCloseBtn.on_click = [this] { ConflictCloseBtnClick(); };
    ConflictPanel.hide();

    refresh();
}

TPoliticForm::~TPoliticForm() {
    // The test keeps another window's pointer intact if this one is not the registered window.
    if (PoliticForm == this) PoliticForm = nullptr;
}

// Turns a nation's hex into the pixel at the hex's centre, scaling columns and rows to the client
// size. The constructor centres the label on that point.
ui::Point TPoliticForm::label_centre(int n) {
    // A number outside the table gives the origin and never reads past the array.
    if (n < 0 || n >= nations_shown) return {};
    const ui::Point h = label_hexes[n];
    // Odd rows lie half a hex further right: hex (10, 21) has its centre 10 + 0.5 + 0.5 = 11
    // columns from the left edge, while in an even row it would be 10.5.
    const double x = (h.x + 0.5 + (h.y % 2 ? 0.5 : 0.0)) * client_width / map_columns;
    const double y = (h.y + 0.5) * client_height / map_rows;
    // Adding a half before the cut to int rounds to the nearest pixel; the values are not negative
    // here.
    return {int(x + 0.5), int(y + 0.5)};
}

void TPoliticForm::load_map_picture() {
    // Without its picture the window shows the sea and its labels.
    if (!MapImage.load(general_data::bmp_path(map_file)))
        MapImage.set_picture(ui::Bitmap(client_width, client_height, sea_colour));
    // Set for the loaded picture and the plain one alike, so either is shown over the whole client
    // area.
    MapImage.set_bounds(0, 0, client_width, client_height);
}

// ---------------------------------------------------------------------------
// Showing the state.

void TPoliticForm::setup(int side) {
    // The window acts for the side, and so do the rules it leads to (a war
    // declared from the map after it opened).
    acting_side_ = static_cast<unsigned char>(side);
    politics.set_last_side(side);
    // A picture already held is kept, so calling setup again does not reread the file.
    if (MapImage.picture().empty()) load_map_picture();
    refresh();
}

// Reads the whole state again but leaves the pop-up panels as they are. The War and Press buttons
// are set by the rules here, so a caller that wants them off must disable them afterwards.
void TPoliticForm::refresh() {
    show_labels();
    show_info();
    show_points();
    show_conflicts();
    GarrisonLbl.set_caption(garrison_line());
    update_war_button(selected_nation_);
    update_press_button(selected_nation_);
}

void TPoliticForm::show_labels() {
    for (int n = 0; n < nations_shown; ++n) {
        ui::Label& l = *NationLbl[std::size_t(n)];
        const politic_label shown = nation_label(n);
        l.set_caption(shown.text);
        // The highlight needs both the switch and membership of the pact. It replaces only the
        // background; text and font colour stay as nation_label gives them.
        const bool highlighted = balkan_highlight_ && nations.is_balkan_pact_member(n);
        l.set_color(highlighted ? ui::clWhite : ui::TColor(shown.colour));
        l.set_font(text_font(9, true, ui::TColor(shown.font_colour)));
        l.set_hint(nations.name(n));
    }
    // The nation's label lies on this panel, so both appear together once Vichy is installed.
    VichyPanel.set_visible(politics.vichy_installed());
}

void TPoliticForm::show_info() {
    const int n = selected_nation_;
    // NameLbl and the two lines below it are emptied when no valid nation is selected, so no
    // former nation's figures remain.
    const bool known = n >= 0 && n < nations_shown;
    NameLbl.set_caption(known ? nations.name(n) : "");
    BreakLbl.set_caption(known ? break_value_text(n) : "");
    PolValLbl.set_caption(known ? politic_value_text(n) : "");
}

void TPoliticForm::show_points() {
    // Lines are appended, so without clearing first each refresh would add another set.
    PointsList.clear();
    for (const std::string& line : points_lines()) PointsList.add(line);
}

void TPoliticForm::show_conflicts() {
    const int side = acting_side_;
    for (int c = 0; c < CONFLICT_COUNT; ++c) {
        ConflictRow& r = *ConflictRows[std::size_t(c)];
        // The choices belong to the acting side, so the same conflict can read differently after
        // setup with the other side.
        r.ChoiceLbl.set_caption(conflict_choice_name(politics.conflict_choice(side, c)));
        r.ChoiceLbl.set_font(text_font(12, true, c == selected_conflict_ ? ui::clRed : ui::clWhite));
    }
}

bool TPoliticForm::update_war_button(int n) {
    // The qualified name reaches the rule in politic_state; the bare name would make this method
    // call itself without end.
    const bool enabled = politic_state::update_war_button(n);
    WarBtn.set_enabled(enabled);
    return enabled;
}

void TPoliticForm::update_press_button(int n) { PressBtn.set_enabled(politics.press_enabled(n, acting_side_)); }

// Changes the fields only and draws nothing, so the window shows the old selections until a
// refresh. The conflict goes back to the first row, since some conflict is always selected.
void TPoliticForm::forget_selections() {
    balkan_highlight_ = false;
    selected_nation_ = NO_NATION;
    selected_conflict_ = 0;
}

void TPoliticForm::select_conflict(int c) {
    // An invalid number leaves the selection alone, which keeps selected_conflict_ a valid index
    // for ChangeBtnClick. The check also ensures that the cast loses nothing.
    if (c >= 0 && c < CONFLICT_COUNT) selected_conflict_ = static_cast<unsigned char>(c);
}

// ---------------------------------------------------------------------------
// The commands.

void TPoliticForm::ClosePanels() {
    WarPanel.hide();
    PressPanel.hide();
    ConflictPanel.hide();
}

void TPoliticForm::NationLblClick(int n) {
    // Stored first because show_info reads the selected nation from the field.
    set_selected_nation(n);
    show_info();
    update_war_button(n);
    update_press_button(n);
    // Closing the war question matters here: Yes declares war on the nation selected at that
    // moment, so an open question naming the former nation would no longer match.
    ClosePanels();
}

void TPoliticForm::WarBtnClick() {
    ClosePanels();
    WarNationLbl.set_caption(nations.name(selected_nation_));
    WarPanel.show();
}

void TPoliticForm::YesBtnClick() {
    // Uses the current selection, which is the nation WarBtnClick put in the question.
    politics.declare_war(selected_nation_, acting_side_);
    WarPanel.hide();
    refresh();
    // Must follow refresh, which sets both buttons from the rules again. They then stay off until
    // the next label click or refresh.
    WarBtn.set_enabled(false);
    PressBtn.set_enabled(false);
}

void TPoliticForm::NoBtnClick() { WarPanel.hide(); }

void TPoliticForm::PressBtnClick() {
    ClosePanels();
    // A press shows every label in its own colours again.
    set_balkan_highlight(false);
    // The press comes before the refresh so that the labels, points and buttons show its outcome;
    // the returned text is kept for the result panel.
    const std::string result = press_nation(selected_nation_, false);
    refresh();
    PressResultLbl.set_caption(result);
    PressPanel.show();
}

void TPoliticForm::PressResultLblClick() { PressPanel.hide(); }

void TPoliticForm::ConflictBtnClick() {
    ClosePanels();
    // Brought up to date before the panel appears, because the selection or the acting side may
    // have changed while it was hidden.
    show_conflicts();
    ConflictPanel.show();
}

void TPoliticForm::ConflictClick(int c) {
    select_conflict(c);
    show_conflicts();
}

void TPoliticForm::ChangeBtnClick() {
    // Acts on the row marked red. Only the conflict rows are drawn again afterwards, not the rest
    // of the window.
    politics.change_conflict_choice(acting_side_, selected_conflict_);
    show_conflicts();
}

void TPoliticForm::ConflictCloseBtnClick() { ConflictPanel.hide(); }

void TPoliticForm::BalkanBtnClick() {
    // The switch alone changes no label, so show_labels has to follow.
    set_balkan_highlight(!balkan_highlight_);
    show_labels();
}

void TPoliticForm::CloseBtnClick() { close(); }
