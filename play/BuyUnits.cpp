/*
 * Shows what a side's powers can buy and turns clicks into calls on purchase_, which holds the
 * rules, the listed units and the selection. setup prepares the side and shows a first power;
 * show_nation fills the list again when another power is chosen. Row i of UnitBox stands for
 * listed unit i, and the drawing relies on that, so the two must change together. Clicks on rows
 * and the paging buttons end in select_row, which tells both the list box and purchase_ and then
 * updates Info and Buy.
 */
#include "play/BuyUnits.h"

#include <algorithm>
#include <string>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/newunits.h"
#include "play/unit_icons.h"

namespace {

constexpr int power_button_width = 80;
constexpr int power_step = 88;
// Italy's button stands a little to the right of its place, and moves there
// when the USA's button joins the Axis row.
constexpr int italy_shift = 22;
constexpr int list_top = 80;
constexpr int text_left = 28;
constexpr ui::TColor axis_colour = ui::clGray;
constexpr ui::TColor allied_colour = ui::clSilver;
// Where the time-line opens over the window.
constexpr int timeline_top = 50;
constexpr int timeline_left = 140;

// Equal character widths keep the columns of the rows in line and let the list's width be worked
// out from a number of columns.
ui::Font mono(int height, bool bold) {
    ui::Font f;
    f.name = "Courier New";
    f.height = height;
    f.bold = bold;
    return f;
}

// The widest row the list shows: a name of 12 characters, the columns, the
// nation and the marker.
constexpr int row_columns = 42;

}  // namespace

TUnitBuyForm::TUnitBuyForm(ui::Form* owner)
    : paged_unit_form("UnitBuyForm", owner), GermanBtn(this), ItalyBtn(this), UKBtn(this), RussianBtn(this), USABtn(this),
      PPLabel1(this), PPLabel2(this), PPLabel3(this), PPLabel4(this), PPLabel5(this), PageUpBtn(this), UpBtn(this),
      DownBtn(this), PageDownBtn(this), InfoBtn(this), BuyBtn(this), ProdButton(this), CloseButton(this),
      UnitInfoPanel(this), InfoLabel(&UnitInfoPanel), OwnerLabel(&UnitInfoPanel), LocLabel(&UnitInfoPanel),
      StrLabel(&UnitInfoPanel), APLabel(&UnitInfoPanel), EffLabel(&UnitInfoPanel), CostLabel(&UnitInfoPanel),
      CloseBtn(&UnitInfoPanel) {
    set_caption("Buy Units Form");
    set_border_style(ui::BorderStyle::Dialog);
    set_color(allied_colour);

    const ui::Font list_font = mono(12, true);
    const int list_width = text_left + row_text_width(list_font, row_columns) + 28;
    const int list_height = page_rows * row_height + 2;
    ui::Font heading;
    heading.bold = true;
    heading.height = 14;
    lay_out({list_top - 22, list_top, list_width, page_rows, row_height, heading, list_font, 26},
            {{&PageUpBtn, "PageUpBtn", "Pg Up", [this] { PageUpBtnClick(); }},
             {&UpBtn, "UpBtn", "Up", [this] { UpBtnClick(); }},
             {&DownBtn, "DownBtn", "Down", [this] { DownBtnClick(); }},
             {&PageDownBtn, "PageDownBtn", "Pg Down", [this] { PageDownBtnClick(); }},
             {&InfoBtn, "InfoBtn", "Info", [this] { InfoBtnClick(); }},
             {&BuyBtn, "BuyBtn", "Buy", [this] { BuyBtnClick(); }},
             {&ProdButton, "ProdButton", "Unit Prod", [this] { BitBtn1Click(); }},
             {&CloseButton, "CloseButton", "Close", [this] { CloseButtonClick(); }}});
    UListLabel.set_caption("UNITS AVAILABLE");
    // Nothing is listed or selected yet. show_nation turns the paging buttons on when there are
    // rows, and update_buttons turns on Info and, if the rules allow it, Buy. Unit Prod and Close
    // need no row and stay enabled.
    for (ui::Button* b : {&PageUpBtn, &UpBtn, &DownBtn, &PageDownBtn, &InfoBtn, &BuyBtn}) b->set_enabled(false);
    CloseButton.set_cancel(true);
    set_cancel_button(&CloseButton);

    // The powers' buttons with their purses below them.
    struct power_place {
        ui::Button* button;
        ui::Label* purse;
        const char* name;
        const char* label_name;
        const char* caption;
        int slot;
    };
    // The slots of the two sides overlap: Germany and Britain share 0, Italy and Russia share 1.
    // setup decides for each side which of the buttons are visible.
    for (const power_place& p : {power_place{&GermanBtn, &PPLabel4, "GermanBtn", "PPLabel4", "Germany", 0},
                                 power_place{&ItalyBtn, &PPLabel5, "ItalyBtn", "PPLabel5", "Italy", 1},
                                 power_place{&UKBtn, &PPLabel1, "UKBtn", "PPLabel1", "Britain", 0},
                                 power_place{&RussianBtn, &PPLabel2, "RussianBtn", "PPLabel2", "Russia", 1},
                                 power_place{&USABtn, &PPLabel3, "USABtn", "PPLabel3", "USA", 2}}) {
        p.button->set_name(p.name);
        p.button->set_caption(p.caption);
        p.button->set_bounds(margin + power_step * p.slot, margin, power_button_width, 25);
        p.purse->set_name(p.label_name);
        p.purse->set_auto_size(false);
        p.purse->set_alignment(ui::Alignment::Center);
        p.purse->set_bounds(margin + power_step * p.slot, margin + 28, power_button_width, 16);
        ui::Font bold;
        bold.bold = true;
        p.purse->set_font(bold);
    }
    ItalyBtn.set_left(ItalyBtn.left() + italy_shift);
    PPLabel5.set_left(ItalyBtn.left());

    // The information panel over the list.
    UnitInfoPanel.set_name("UnitInfoPanel");
    UnitInfoPanel.set_bounds(margin, list_top, list_width, list_height);
    UnitInfoPanel.set_bevel_outer(ui::Bevel::Raised);
    UnitInfoPanel.set_color(ui::clTeal);
    ui::Font info_font = mono(13, true);
    info_font.color = ui::clWhite;
    int line = 0;
    // clang-format off
    for (auto [label, name] : {std::pair{&InfoLabel, "InfoLabel"}, {&OwnerLabel, "OwnerLabel"}, {&LocLabel, "LocLabel"},
                               {&StrLabel, "StrLabel"}, {&APLabel, "APLabel"}, {&EffLabel, "EffLabel"},
                               {&CostLabel, "CostLabel"}}) {
        label->set_name(name);
        label->set_font(info_font);
        label->set_auto_size(false);
        label->set_bounds(10, 10 + 20 * line++, list_width - 20, 16);
    }
    // clang-format on
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(list_width - command_width - 10, list_height - 34, command_width, 24);
    UnitInfoPanel.hide();

    // CloseBtn belongs to the panel and only hides it; CloseButton in the command row closes the
    // window.
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    GermanBtn.on_click = [this] { GermanBtnClick(); };
    ItalyBtn.on_click = [this] { ItalyBtnClick(); };
    UKBtn.on_click = [this] { UKBtnClick(); };
    RussianBtn.on_click = [this] { RussianBtnClick(); };
    USABtn.on_click = [this] { USABtnClick(); };
}

ui::Button& TUnitBuyForm::power_button(int power) {
    // Italy is the default, so a number other than the four named here gives Italy's button, and
    // in purse_label Italy's purse.
    switch (power) {
    case RUSSIA: return RussianBtn;
    case GERMANY: return GermanBtn;
    case BRITAIN: return UKBtn;
    case USA: return USABtn;
    default: return ItalyBtn;
    }
}

// Must keep the pairs of the table in the constructor, which puts each purse under its button:
// PPLabel4 is Germany's, PPLabel1 Britain's.
ui::Label& TUnitBuyForm::purse_label(int power) {
    switch (power) {
    case RUSSIA: return PPLabel2;
    case GERMANY: return PPLabel4;
    case BRITAIN: return PPLabel1;
    case USA: return PPLabel3;
    default: return PPLabel5;
    }
}

bool TUnitBuyForm::setup(int side) {
    // Has to come first, since the side, the shown power and the button states are read from
    // purchase_ below. The result is kept for the end, so the window is filled even when nothing
    // can be bought.
    const bool buyable = purchase_.setup(side);
    const ui::TColor colour = purchase_.side() == general_data::allied_side ? allied_colour : axis_colour;
    set_color(colour);
    UnitBox.set_color(colour);
    show_nation(purchase_.shown_power());
    for (int power = 0; power < general_data::powers; ++power) {
        const ::power_button& b = purchase_.buttons()[std::size_t(power)];
        power_button(power).set_visible(b.visible);
        power_button(power).set_enabled(b.enabled);
    }
    // With the shift Italy's button ends at 88 + 22 + 80 = 190 from the margin, but the USA's
    // starts at 2 x 88 = 176. Without it the button ends at 168 and leaves the usual gap of 8. The
    // place is worked out from the margin, so a second setup does not add the shift again.
    ItalyBtn.set_left(margin + power_step + (purchase_.usa_on_axis_side() ? 0 : italy_shift));
    PPLabel5.set_left(ItalyBtn.left());
    // Runs after the loop, because a purse is shown only if its button is visible.
    show_purses();
    return buyable;
}

// The purses of the powers on the side, each under its button.
void TUnitBuyForm::show_purses() {
    for (int power = 0; power < general_data::powers; ++power) {
        ui::Label& l = purse_label(power);
        l.set_visible(purchase_.shows_purse(power) && power_button(power).visible());
        l.set_caption(gamefile::format("%i PP", nations.purse(power)));
    }
}

void TUnitBuyForm::show_nation(int power) {
    purchase_.show_nation(power);
    UnitBox.clear();
    for (const unit* u : purchase_.listed()) UnitBox.add(purchase_row_text(*u));
    // No row of the new list has been chosen yet, so both are off, and a caption left from a
    // cancellable purchase goes back to Buy.
    InfoBtn.set_enabled(false);
    BuyBtn.set_enabled(false);
    BuyBtn.set_caption("Buy");
    UListLabel.set_caption(purchase_.heading());
    for (ui::Button* b : {&PageUpBtn, &UpBtn, &DownBtn, &PageDownBtn}) b->set_enabled(UnitBox.count() > 0);
}

void TUnitBuyForm::fill_list(int power, int status, int first_type, int last_type) {
    // Rows already shown are kept and only units beyond the old size are added: with 5 listed
    // before and 8 after, rows 5, 6 and 7 are new.
    const std::size_t before = purchase_.listed().size();
    purchase_.fill_list(power, status, first_type, last_type);
    for (std::size_t i = before; i < purchase_.listed().size(); ++i)
        UnitBox.add(purchase_row_text(*purchase_.listed()[i]));
}

void TUnitBuyForm::select_row(int row) {
    // An empty list has to leave here: the clamp below would get an upper limit of -1, under its
    // lower limit, which std::clamp does not allow.
    if (UnitBox.count() == 0) return;
    // The paging buttons pass a row without checking it. In a list of 15, a page down from row 8
    // asks for 20 and gets 14; a page up from row 5 asks for -7 and gets 0.
    row = std::clamp(row, 0, UnitBox.count() - 1);
    UnitBox.set_item_index(row);
    purchase_.select(row);
    update_buttons();
}

void TUnitBuyForm::update_buttons() {
    if (!purchase_.selected()) return;
    InfoBtn.set_enabled(true);
    BuyBtn.set_caption(purchase_.buy_caption());
    BuyBtn.set_enabled(purchase_.buy_enabled());
}

void TUnitBuyForm::UnitBoxClick() {
    if (UnitBox.item_index() >= 0) select_row(UnitBox.item_index());
}

void TUnitBuyForm::BuyBtnClick() {
    const int row = purchase_.selected_row();
    if (!purchase_.press_buy()) return;
    show_purses();
    // The text carries the purchase marker, so the row is written anew after buying and after
    // cancelling. Selecting it again also brings the Buy button's caption and state up to date.
    UnitBox.set_item(row, purchase_row_text(*purchase_.selected()));
    select_row(row);
}

void TUnitBuyForm::InfoBtnClick() {
    const unit* u = purchase_.selected();
    if (!u) return;
    InfoLabel.set_caption(gamefile::format("%s - %s", u->name().c_str(), unit_type_name(u->type()).c_str()));
    OwnerLabel.set_caption(gamefile::format("Owned by: %s", nations.name(u->nation()).c_str()));
    LocLabel.set_caption(gamefile::format("%s Turns:%i", unit_status_name(u->status()).c_str(), u->build_time()));
    // A naval unit shows no efficiency: its cost moves up into EffLabel, and CostLabel is blanked,
    // or it would still show the cost of a unit looked at before.
    if (u->is_naval()) {
        StrLabel.set_caption(gamefile::format("Str/Cap  %3.0f", u->full_strength()));
        APLabel.set_caption(gamefile::format("RaidVal  %3i", u->ap_max()));
        EffLabel.set_caption(gamefile::format("Cost     %3i", u->cost()));
        CostLabel.set_caption("");
    } else {
        StrLabel.set_caption(gamefile::format("Strength  %2.1f", u->full_strength()));
        APLabel.set_caption(gamefile::format("AP        %3i", u->ap_max()));
        EffLabel.set_caption(gamefile::format("Eff       %3i", u->efficiency()));
        CostLabel.set_caption(gamefile::format("Cost      %3i", u->cost()));
    }
    UnitInfoPanel.show();
    UnitInfoPanel.bring_to_front();
}

void TUnitBuyForm::CloseBtnClick() { UnitInfoPanel.hide(); }
void TUnitBuyForm::CloseButtonClick() { close(); }
void TUnitBuyForm::UpBtnClick() { select_row(purchase_.selected_row() - 1); }
void TUnitBuyForm::PageUpBtnClick() { select_row(purchase_.selected_row() - page_rows); }
void TUnitBuyForm::DownBtnClick() { select_row(purchase_.selected_row() + 1); }
void TUnitBuyForm::PageDownBtnClick() { select_row(purchase_.selected_row() + page_rows); }
void TUnitBuyForm::GermanBtnClick() { show_nation(GERMANY); }
void TUnitBuyForm::ItalyBtnClick() { show_nation(ITALY); }
void TUnitBuyForm::UKBtnClick() { show_nation(BRITAIN); }
void TUnitBuyForm::RussianBtnClick() { show_nation(RUSSIA); }
void TUnitBuyForm::USABtnClick() { show_nation(USA); }
void TUnitBuyForm::BitBtn1Click() { show_new_units_window(this, timeline_top, timeline_left); }

void TUnitBuyForm::UnitBoxDrawItem(int index, ui::Canvas& c, ui::Rect rect, bool selected) {
    const ui::TColor background = UnitBox.color();
    c.fill_rect(rect);
    if (index < 0 || index >= int(purchase_.listed().size())) return;
    const std::string row = UnitBox.item(index);
    // Nation and marker are read back from the row's text, while the icon comes from the listed
    // unit, so both must describe the same unit.
    const int nation = purchase_row_nation(row);
    draw_framed_icon(c, rect.left + 2, rect.top, purchase_.listed()[std::size_t(index)]->type(),
                     ui::Rect{rect.left + 1, rect.top, rect.left + unit_icon_width + 3, rect.bottom},
                     unit_frame_colour(nation, purchase_row_marked(row), background));
    ui::Font f = c.font();
    f.color = selected ? ui::clWhite : ui::TColor(nations.text_colour(nation));
    c.set_font(f);
    // A clear brush draws the text without a filled box behind it. It is switched back for what is
    // painted next on this canvas.
    c.set_brush_clear(true);
    c.text_out(rect.left + text_left, rect.top + 1, row);
    c.set_brush_clear(false);
}

void run_purchase_window(int side) {
    // The window is made anew for each call and ends with it, so no selection carries over. If
    // setup finds nothing to buy, it is destroyed without being shown.
    TUnitBuyForm form(Form1);
    form.set_top(100);
    form.set_left(160);
    if (form.setup(side)) form.show_modal();
}
