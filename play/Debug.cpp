/*
 * Runs the debug dialog, which edits diagnostic settings held in the global options. The
 * constructor builds the check boxes from a table of getters and setters, and fills the spinners
 * from the stored numbers. Clicking a spinner looks up the unit or base its row points at and puts
 * the name in the row's label, without storing anything. FormClose then copies the spinner
 * positions back into the options, so there is no way to leave the dialog and discard them.
 */
#include "play/Debug.h"

#include "model/bases.h"
#include "model/gamefile.h"
#include "model/game_options.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "play/option_boxes.h"

namespace {

// The five spinner rows begin at 320, 352, 384, 416 and 448. The last edit box ends at 448 + 21 =
// 469, inside the client height of 487.
constexpr int row_top = 320, row_step = 32;

// Sets up an edit box with its spinner directly to the right. The pair is 36 + 17 = 53 pixels
// wide, so an X pair at 160 ends at 213 and the Y pair can begin at 214. The name is a stem:
// "BaseX" gives BaseXEdit and BaseXUpDown.
void place(ui::Edit& e, ui::UpDown& u, const char* name, int left, int top, int min, int max, int position) {
    e.set_name(std::string(name) + "Edit");
    e.set_bounds(left, top, 36, 21);
    u.set_name(std::string(name) + "UpDown");
    u.set_bounds(left + 36, top, 17, 21);
    u.set_associate(&e);
    // The limits go in before the position, so that the stored number arrives when its range is
    // already in force.
    u.set_min(min);
    u.set_max(max);
    u.set_position(position);
}

// The prefix appears only when the unit exists. An id without a unit gives the fixed text instead,
// so the caller needs no null check.
std::string unit_label(const char* prefix, int id) {
    const unit* u = units.find_by_id(id);
    return u ? gamefile::format("%s %s", prefix, u->name().c_str()) : "*NO* Unit found.";
}

// Serves the base, trace and hex control rows alike. A base must stand on exactly this hex to be
// named; a neighbouring one does not count.
std::string base_label(const char* prefix, int x, int y) {
    const base* b = bases.find_at_hex(x, y);
    return b ? std::string(prefix) + gamefile::format(" %s", b->name().c_str()) : "*NO* Base found.";
}

}  // namespace

TMenuDebugForm::TMenuDebugForm(ui::Form* owner)
    : ui::Form("MenuDebugForm", owner), Divider(this), UnitLbl(this), BaseLbl(this), TraceLbl(this),
      HexCtrlLbl(this), AIUnitLbl(this), UnitEdit(this), BaseXEdit(this), BaseYEdit(this), TraceXEdit(this),
      TraceYEdit(this), HexCtrlXEdit(this), HexCtrlYEdit(this), AIUnitEdit(this), UnitUpDown(this),
      BaseXUpDown(this), BaseYUpDown(this), TraceXUpDown(this), TraceYUpDown(this), HexCtrlXUpDown(this),
      HexCtrlYUpDown(this), AIUnitUpDown(this) {
    set_caption("Debug Information");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Sizeable);
    set_show_hints(true);
    set_client_size(271, 487);
    using o = game_options;
    // Each entry ties a check box to the getter and setter of its option. FormClose does not touch
    // these options: it writes the spinner numbers alone.
    boxes_ = make_option_boxes(
        this,
        {{"BlitzChk", "Blitz", "Blitzkrieg effect on ALLIED units", &o::debug_blitz, &o::set_debug_blitz},
         {"DissolutionChk", "Dissolution", "German Units home city loss", &o::debug_dissolution,
          &o::set_debug_dissolution},
         {"BaseSupplyChk", "Base Supply", "Show base partition calculations in popup.", &o::debug_supply_messages,
          &o::set_debug_supply_messages},
         {"PartTypeChk", "Show Base Part. Type", "Show Base Partition Type in Hex Info Display",
          &o::show_base_partition_type, &o::set_show_base_partition_type},
         {"UnitSupplyChk", "Unit Supply", "Unit Supply stats", &o::debug_unit_supply, &o::set_debug_unit_supply},
         {"WinterChk", "Russian Winter", "Show units affected by Russian Winter and Partisans.",
          &o::debug_russian_winter, &o::set_debug_russian_winter},
         {"UpgradeChk", "Unit Upgrade Info", "Show Detailed Unit Upgrade info in Popup", &o::debug_unit_upgrade,
          &o::set_debug_unit_upgrade},
         {"ConvoyChk", "Convoy Info", "Show Raiding Points", &o::debug_convoy_info, &o::set_debug_convoy_info},
         {"APResetChk", "AP Reset Info", "Show Action Point allocation to units.", &o::debug_ap_reset,
          &o::set_debug_ap_reset},
         {"BaseThreatChk", "AI Base Threat", "Log City threat info in ai_log.txt file", &o::debug_base_threat,
          &o::set_debug_base_threat},
         {"NavalOddsChk", "Naval Combat Odds", "Show Naval combat odds for sea zones.", &o::debug_naval_combat_odds,
          &o::set_debug_naval_combat_odds}},
        16, 8, 26, 240, false);
    Divider.set_shape(ui::BevelBox::Shape::TopLine);
    // The line lies at 320 - 12 = 308, between the check boxes and the first spinner row.
    Divider.set_bounds(8, row_top - 12, 255, 4);
    struct Row {
        ui::Label* label;
        const char* name;
        const char* caption;
        const char* hint;
    };
    // clang-format off
    const Row rows[] = {
        {&UnitLbl, "UnitLbl", "Logging Unit", "Unit Supply to Log in HexUlist"},
        {&BaseLbl, "BaseLbl", "Logging Base", "Base Supply to Log in HexBList"},
        {&TraceLbl, "TraceLbl", "Trace to Base", "Trace to Base logged in HexTList (for isolation)"},
        {&HexCtrlLbl, "HexCtrlLbl", "Hex Control ",
         "Trace to nearest base/unit to calc hex control. In HexClist.txt."},
        {&AIUnitLbl, "AIUnitLbl", "AI Unit to log",
         "Trace from ai unit to nearest enemy controlled hex. In HexAList.txt."},
    };
    // clang-format on
    int top = row_top;
    // These captions are the starting texts. The first click on a row's spinner replaces its
    // caption with the name found, and nothing here puts the old text back. The three pixels added
    // to the top bring the label level with the text in the 21 pixel edit box.
    for (const Row& r : rows) {
        r.label->set_name(r.name);
        r.label->set_caption(r.caption);
        r.label->set_hint(r.hint);
        r.label->set_bounds(16, top + 3, 140, 16);
        top += row_step;
    }
    // Placing the spinners does not look up names, so a number stored earlier shows with the row's
    // general caption until its spinner is clicked.
    place(UnitEdit, UnitUpDown, "Unit", 160, row_top, 0, 999, options.debug_supply_unit());
    place(BaseXEdit, BaseXUpDown, "BaseX", 160, row_top + row_step, 1, 99, options.debug_base_x());
    place(BaseYEdit, BaseYUpDown, "BaseY", 214, row_top + row_step, 1, 99, options.debug_base_y());
    place(TraceXEdit, TraceXUpDown, "TraceX", 160, row_top + 2 * row_step, 1, 99, options.debug_trace_x());
    place(TraceYEdit, TraceYUpDown, "TraceY", 214, row_top + 2 * row_step, 1, 99, options.debug_trace_y());
    place(HexCtrlXEdit, HexCtrlXUpDown, "HexCtrlX", 160, row_top + 3 * row_step, 1, 99, options.debug_hexctrl_x());
    place(HexCtrlYEdit, HexCtrlYUpDown, "HexCtrlY", 214, row_top + 3 * row_step, 1, 99, options.debug_hexctrl_y());
    place(AIUnitEdit, AIUnitUpDown, "AIUnit", 160, row_top + 4 * row_step, 1, 99, options.debug_ai_unit());
    UnitUpDown.on_click = [this] { name_supply_unit(); };
    // One handler serves both spinners, because a base is found by its x and y together and a
    // change of either can point at another one.
    BaseXUpDown.on_click = BaseYUpDown.on_click = [this] { name_base(); };
    TraceXUpDown.on_click = TraceYUpDown.on_click = [this] { name_trace(); };
    HexCtrlXUpDown.on_click = HexCtrlYUpDown.on_click = [this] { name_hexctrl(); };
    AIUnitUpDown.on_click = [this] { name_ai_unit(); };
    set_close_on_escape(true);
    // The numbers are saved here whatever closed the dialog, Escape included. The close action is
    // left as it came.
    on_close = [this](ui::CloseAction&) { FormClose(); };
}

void TMenuDebugForm::name_supply_unit() { UnitLbl.set_caption(unit_label("Logging:", UnitUpDown.position())); }
void TMenuDebugForm::name_base() {
    BaseLbl.set_caption(base_label("Logging:", BaseXUpDown.position(), BaseYUpDown.position()));
}
// Reads the trace spinners, which are separate from those of the logging row, so the two rows can
// point at different bases.
void TMenuDebugForm::name_trace() {
    TraceLbl.set_caption(base_label("Tracing:", TraceXUpDown.position(), TraceYUpDown.position()));
}
void TMenuDebugForm::name_hexctrl() {
    HexCtrlLbl.set_caption(base_label("HexCtrl:", HexCtrlXUpDown.position(), HexCtrlYUpDown.position()));
}
void TMenuDebugForm::name_ai_unit() { AIUnitLbl.set_caption(unit_label("AI Unit:", AIUnitUpDown.position())); }

// Takes the numbers from the spinners and not from the text in the edit boxes. They are stored
// whether or not a unit or base was found for them. The casts to short lose nothing, as the
// largest limit set in the constructor is 999.
void TMenuDebugForm::FormClose() {
    options.set_debug_supply_unit(short(UnitUpDown.position()));
    options.set_debug_base_x(short(BaseXUpDown.position()));
    options.set_debug_base_y(short(BaseYUpDown.position()));
    options.set_debug_trace_x(short(TraceXUpDown.position()));
    options.set_debug_trace_y(short(TraceYUpDown.position()));
    options.set_debug_hexctrl_x(short(HexCtrlXUpDown.position()));
    options.set_debug_hexctrl_y(short(HexCtrlYUpDown.position()));
    options.set_debug_ai_unit(short(AIUnitUpDown.position()));
}

// The menu must not be null, since its place decides the dialog's: a menu at left 10 and 200 wide
// puts the dialog at 210. The form is destroyed on return, by which time FormClose has stored the
// numbers.
void show_debug_dialog(ui::Form* menu) {
    TMenuDebugForm form(menu);
    form.set_left(menu->left() + menu->width());
    form.set_top(50);
    form.show_modal();
}
