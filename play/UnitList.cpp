/*
 * Lists the units of an alliance in a modal dialog, lets the player pick one, shows its details
 * and can hand it to the unit editor. Choosing an alliance enables SHOW, which fills rows_ and the
 * list box in the same order, so an index means the same unit in both. Clicks and the four
 * movement buttons end in select(), which records the unit that the info panel and the editor work
 * on. The rows, the list box and the selection belong to one load, and clear() empties them
 * together.
 */
#include "play/UnitList.h"

#include <algorithm>

#include "model/game_options.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/UeditFrm.h"
#include "play/paged_unit_list.h"
#include "play/unit_icons.h"
#include "ui/application.h"

namespace {

// A row: the counter icon, then its 44 columns of text.
constexpr int text_left = 28;
constexpr int row_columns = 44;
constexpr int row_height = 16;
// Whole rows inside the list's frame.
constexpr int list_rows = 9;
// The list's frame and scroll bar, and a little room after the text.
constexpr int list_chrome = 15;
constexpr int text_margin = 4;
constexpr int command_gap = 11;
constexpr int right_margin = 46;
// The least contrast of a row's small text with the row.
constexpr double row_text_contrast = 4.5;
// Between the order of battle and the unit editor beside it.
constexpr int editor_gap = 8;

ui::Font list_font() {
    ui::Font f;
    f.name = "Courier New";
    f.height = 11;
    f.bold = true;
    return f;
}

}  // namespace

// The eight detail labels and the Close and Unit Editor buttons are children of UnitInfoPanel, so
// their bounds count from its corner and they appear and vanish with it.
TUnitListForm::TUnitListForm(ui::Form* owner)
    : ui::Form("UnitListForm", owner), UListLabel(this), UnitBox(this), PageUpBtn(this), UpBtn(this), DownBtn(this),
      PageDownBtn(this), UInfoBtn(this), LoadBtn(this), AllianceGroup(this), SortRadio(this), UnitInfoPanel(this),
      UNameLabel(&UnitInfoPanel), LocLabel(&UnitInfoPanel), StrLabel(&UnitInfoPanel), APLabel(&UnitInfoPanel),
      EffLabel(&UnitInfoPanel), CostLabel(&UnitInfoPanel), LocDescLabel1(&UnitInfoPanel),
      LocDescLabel2(&UnitInfoPanel), CloseBtn(&UnitInfoPanel), EditBtn(&UnitInfoPanel) {
    set_caption("UnitListForm");
    set_color(ui::clGray);
    set_border_style(ui::BorderStyle::Dialog);
    set_show_hints(true);
    // The width of 44 columns in the list's own font sets the width of the list, and the buttons,
    // the client area and the info panel are placed from it. A change of font or columns therefore
    // moves them along.
    const int list_width = text_left + row_text_width(list_font(), row_columns) + text_margin + list_chrome;
    const int commands_left = 8 + list_width + command_gap;
    set_client_size(commands_left + 75 + right_margin, 342);
    ui::Font bold;
    bold.bold = true;
    ui::Font white = bold;
    white.color = ui::clWhite;
    UListLabel.set_name("UListLabel");
    UListLabel.set_font(white);
    UListLabel.set_caption("ORDER OF BATTLE");
    UListLabel.set_bounds(8, 6, list_width, 16);
    UnitBox.set_name("UnitBox");
    // Nine rows of 16 pixels and 2 more make 146, so the list ends at 172, above the radio groups
    // at 190.
    UnitBox.set_bounds(8, 26, list_width, list_rows * row_height + 2);
    UnitBox.set_color(ui::clSilver);
    UnitBox.set_item_height(row_height);
    UnitBox.set_owner_draw(true);
    UnitBox.set_font(list_font());
    UnitBox.on_draw_item = [this](int i, ui::Canvas& c, ui::Rect r, bool s) { UnitBoxDrawItem(i, c, r, s); };
    UnitBox.on_click = [this] { UnitBoxClick(); };
    struct Btn {
        ui::Button* b;
        const char* name;
        const char* caption;
        int top;
    };
    const Btn moves[] = {{&PageUpBtn, "PageUpBtn", "Pg Up", 26},
                         {&UpBtn, "UpBtn", "Up", 58},
                         {&DownBtn, "DownBtn", "Down", 90},
                         {&PageDownBtn, "PageDownBtn", "Pg Down", 122},
                         {&UInfoBtn, "UInfoBtn", "Info", 154}};
    // The buttons start disabled because there are no rows yet. SHOW enables the first four, while
    // Info waits until select() has accepted a row.
    for (const Btn& m : moves) {
        m.b->set_name(m.name);
        m.b->set_caption(m.caption);
        m.b->set_bounds(commands_left, m.top, 75, 25);
        m.b->set_enabled(false);
    }
    PageUpBtn.on_click = [this] { PageUpBtnClick(); };
    UpBtn.on_click = [this] { UpBtnClick(); };
    DownBtn.on_click = [this] { DownBtnClick(); };
    PageDownBtn.on_click = [this] { PageDownBtnClick(); };
    UInfoBtn.on_click = [this] { UInfoBtnClick(); };
    AllianceGroup.set_name("AllianceGroup");
    AllianceGroup.set_caption("Alliance");
    AllianceGroup.set_items({"AXIS", "ALLIES", "NEUTRAL"});
    AllianceGroup.set_bounds(8, 190, 130, 90);
    // No alliance is chosen at the start, and SHOW stays disabled until AllianceGroupClick().
    AllianceGroup.set_item_index(-1);
    AllianceGroup.on_click = [this] { AllianceGroupClick(); };
    SortRadio.set_name("SortRadio");
    SortRadio.set_caption("Sort by");
    SortRadio.set_items({"LOCATION", "NATION", "TYPE"});
    SortRadio.set_bounds(150, 190, 130, 90);
    // The sort order is read when SHOW is pressed, so choosing another one leaves the rows as they
    // are until then.
    SortRadio.set_item_index(0);
    LoadBtn.set_name("LoadBtn");
    LoadBtn.set_caption("SHOW");
    LoadBtn.set_font(bold);
    LoadBtn.set_bounds(commands_left, 200, 75, 25);
    LoadBtn.set_enabled(false);
    LoadBtn.on_click = [this] { LoadBtnClick(); };
    set_close_on_escape(true);

    UnitInfoPanel.set_name("UnitInfoPanel");
    // Same left, top and width as the list box and 7 pixels taller, so the open panel covers the
    // list completely.
    UnitInfoPanel.set_bounds(8, 26, list_width, 153);
    UnitInfoPanel.set_color(ui::clSilver);
    int top = 4;
    // Eight labels 15 pixels apart from 4 onwards end at 124, exactly where the panel's buttons
    // begin.
    for (ui::Label* l : {&UNameLabel, &LocLabel, &StrLabel, &APLabel, &EffLabel, &CostLabel, &LocDescLabel1,
                         &LocDescLabel2}) {
        l->set_font(bold);
        l->set_bounds(8, top, list_width - 16, 15);
        top += 15;
    }
    UNameLabel.set_name("UNameLabel");
    LocLabel.set_name("LocLabel");
    StrLabel.set_name("StrLabel");
    APLabel.set_name("APLabel");
    EffLabel.set_name("EffLabel");
    CostLabel.set_name("CostLabel");
    LocDescLabel1.set_name("LocDescLabel1");
    LocDescLabel2.set_name("LocDescLabel2");
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(list_width - 83, 124, 75, 25);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    EditBtn.set_name("EditBtn");
    EditBtn.set_caption("Unit Editor");
    EditBtn.set_hint("Create a new unit using current unit as a template.");
    EditBtn.set_bounds(list_width - 173, 124, 85, 25);
    EditBtn.hide();
    EditBtn.on_click = [this] { EditBtnClick(); };
    UnitInfoPanel.hide();
}

// The units belong to the game and not to this form, so the selection is just let go. It goes with
// the rows, because it was found through one of them.
void TUnitListForm::clear() {
    selected_ = nullptr;
    rows_.clear();
    UnitBox.clear();
}

// Rebuilds the list from the radio groups. Info is disabled again because clear() has dropped the
// selection it would show. With no alliance chosen the index is -1 and no_alliance is passed on
// instead. Each list item also carries its index in rows_.
void TUnitListForm::LoadBtnClick() {
    clear();
    UInfoBtn.set_enabled(false);
    for (ui::Button* b : {&PageUpBtn, &UpBtn, &DownBtn, &PageDownBtn}) b->set_enabled(true);
    const int index = AllianceGroup.item_index();
    const int alliance = index < 0 ? order_of_battle::no_alliance : index;
    UListLabel.set_caption(order_of_battle::title(alliance));
    rows_ = order_of_battle::rows(alliance, SortRadio.item_index());
    for (std::size_t i = 0; i < rows_.size(); ++i) UnitBox.add(rows_[i].text, int(i));
}

void TUnitListForm::UnitBoxDrawItem(int index, ui::Canvas& c, ui::Rect r, bool selected) {
    // A request for a row that rows_ does not hold draws nothing.
    if (index < 0 || index >= int(rows_.size())) return;
    const order_of_battle::row& row = rows_[std::size_t(index)];
    const ui::TColor row_colour = selected ? ui::clNavy : ui::clSilver;
    c.set_brush_color(row_colour);
    c.fill_rect(r);
    const ui::TColor background = order_of_battle::icon_background(row.ship_mark);
    unit_icons().draw_on(c, r.left + 2, r.top, row.type, background);
    const bool was_clear = c.brush_clear();
    // With a clear brush the rectangle is just a frame and leaves the icon inside it visible. The
    // canvas gets its former brush state back at the end, since it belongs to the caller.
    c.set_brush_clear(true);
    c.set_pen_width(2);
    c.set_pen_color(unit_frame_colour(row.nation, row.german_afv, ui::clSilver));
    c.rectangle(r.left + 1, r.top + 1, r.left + 23, r.bottom - 1);
    ui::Font f = c.font();
    // The status colour, in a shade that reads on the row.
    f.color = ui::legible_shade(order_of_battle::text_colour(row.status_letter), row_colour, row_text_contrast);
    c.set_font(f);
    c.text_out(r.left + text_left, r.top, row.text);
    c.set_brush_clear(was_clear);
}

// Makes a row the current one in the list box and in selected_. An index outside the rows, such as
// -1 when nothing is chosen, keeps the earlier selection. The row holds an id and not a pointer,
// so the unit is looked up here, and the handlers test selected_ before they use it.
void TUnitListForm::select(int index) {
    if (index < 0 || index >= int(rows_.size())) return;
    UnitBox.set_item_index(index);
    selected_ = units.find_by_id(rows_[std::size_t(index)].id);
    UInfoBtn.set_enabled(true);
}

void TUnitListForm::UnitBoxClick() { select(UnitBox.item_index()); }
// Each movement button gives moved_selection() the current index, a signed step and the number of
// rows, and select() then checks the result again.
void TUnitListForm::UpBtnClick() {
    select(order_of_battle::moved_selection(UnitBox.item_index(), -1, int(rows_.size())));
}
void TUnitListForm::PageUpBtnClick() {
    select(order_of_battle::moved_selection(UnitBox.item_index(), -order_of_battle::page_step, int(rows_.size())));
}
void TUnitListForm::DownBtnClick() {
    select(order_of_battle::moved_selection(UnitBox.item_index(), 1, int(rows_.size())));
}
void TUnitListForm::PageDownBtnClick() {
    select(order_of_battle::moved_selection(UnitBox.item_index(), order_of_battle::page_step, int(rows_.size())));
}

// Copies the details into the labels at the moment of the press. A later select() does not touch
// them, so another unit's details need another press.
void TUnitListForm::UInfoBtnClick() {
    if (selected_) {
        const order_of_battle::details d = order_of_battle::details_of(*selected_);
        UNameLabel.set_caption(d.name);
        LocLabel.set_caption(d.location);
        StrLabel.set_caption(d.strength);
        APLabel.set_caption(d.ap);
        EffLabel.set_caption(d.efficiency);
        CostLabel.set_caption(d.cost);
        LocDescLabel1.set_caption(d.where1);
        LocDescLabel2.set_caption(d.where2);
    }
    // The option is read at each opening of the panel, so a change to it takes effect at the next
    // press of Info.
    EditBtn.set_visible(options.allow_unit_edit() != 0);
    UnitInfoPanel.show();
    UnitInfoPanel.bring_to_front();
}

void TUnitListForm::CloseBtnClick() { UnitInfoPanel.hide(); }

void TUnitListForm::EditBtnClick() {
    if (!selected_) return;
    TUnitEditForm& editor = unit_editor_window();
    editor.set_edit_unit(selected_);
    // Beside the order of battle, clear of the main window; over the list's
    // right part when the screen has no room beside it.
    const int beside = left() + frame_width() + editor_gap;
    // For example, with the list at 160 and 500 wide, the editor would start at 668. If it is 400
    // wide and the screen 1024, it would end at 1068, so it moves back to 624. It is not put
    // further left than the list itself.
    editor.set_left(beside + editor.frame_width() <= ui::screen_width()
                        ? beside
                        : std::max(left(), ui::screen_width() - editor.frame_width()));
    editor.set_top(top());
    editor.show_form();
}

// Choosing an alliance loads nothing by itself; the rows on show stay until SHOW is pressed.
void TUnitListForm::AllianceGroupClick() { LoadBtn.set_enabled(true); }

// The form is a local object, so its rows and selection are gone when the modal loop returns, and
// each opening starts without an alliance.
void show_order_of_battle(ui::Form* owner) {
    TUnitListForm form(owner);
    form.set_left(160);
    form.set_top(100);
    form.clear();
    form.show_modal();
}
