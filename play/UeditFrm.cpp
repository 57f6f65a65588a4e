/*
 * Edits a copy of a template unit's values in text boxes and appends the result as a line to the
 * units file; the template itself is not written to. FormShow builds the menus and fills the boxes
 * from the template. Type, owner and status are chosen from menus and kept as numbers in the tags
 * of their read-only boxes, with the name as text. Two steps adapt the boxes: layout_for_domain by
 * the kind of unit, then show_status_fields by its status. On saving, fields() gathers tags and
 * texts for unit_editor to turn into a line.
 */
#include "play/UeditFrm.h"

#include <filesystem>

#include "model/gamefile.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"

// The destructor resets this pointer, so it does not outlive the form it points to.
TUnitEditForm* UnitEditForm = nullptr;

namespace {

// One line of the editor: a label and its box. The name is the stem of both control names, so
// "Str" gives "StrLbl" and "StrEdit".
struct Field {
    ui::Label* label;
    ui::Edit* edit;
    const char* name;
    const char* caption;
    // Limits the text and also decides the width of the box.
    int max_length;
};

// The editor's width and its right column of fields.
constexpr int editor_width = 540;
constexpr int right_column = 280;

}  // namespace

TUnitEditForm::TUnitEditForm()
    : ui::Form("UnitEditForm"), UnitEditPanel(this), NameLbl(&UnitEditPanel), IDLbl(&UnitEditPanel),
      UTypeLbl(&UnitEditPanel), OwnerLbl(&UnitEditPanel), LocLbl(&UnitEditPanel), XLbl(&UnitEditPanel),
      YLbl(&UnitEditPanel), SeaLocLbl(&UnitEditPanel), StrLbl(&UnitEditPanel), APLbl(&UnitEditPanel),
      CostLbl(&UnitEditPanel), TurnsLbl(&UnitEditPanel), TurnsLeftLbl(&UnitEditPanel), EffLbl(&UnitEditPanel),
      MoralLbl(&UnitEditPanel), SupplyLbl(&UnitEditPanel), AmphibDestLbl(&UnitEditPanel), CarrierLbl(&UnitEditPanel),
      CarrierNameLbl(&UnitEditPanel), NameEdit(&UnitEditPanel), IDEdit(&UnitEditPanel), UTypeEdit(&UnitEditPanel),
      OwnerEdit(&UnitEditPanel), LocEdit(&UnitEditPanel), XEdit(&UnitEditPanel), YEdit(&UnitEditPanel),
      StrEdit(&UnitEditPanel), APEdit(&UnitEditPanel), CostEdit(&UnitEditPanel), TurnsEdit(&UnitEditPanel),
      TurnsLeftEdit(&UnitEditPanel), EffEdit(&UnitEditPanel), MoralEdit(&UnitEditPanel), SupplyEdit(&UnitEditPanel),
      AmphibDestEdit(&UnitEditPanel), CarrierEdit(&UnitEditPanel), SaveBtn(&UnitEditPanel), CloseBtn(&UnitEditPanel) {
    set_caption("Unit Creator (can not update units during gameplay)");
    set_color(ui::clBtnFace);
    set_border_style(ui::BorderStyle::Dialog);
    set_show_hints(true);
    // Wide enough that a window manager's title bar shows the whole caption.
    set_client_size(editor_width, 300);
    UnitEditPanel.set_name("UnitEditPanel");
    UnitEditPanel.set_bounds(0, 0, editor_width, 300);
    UnitEditPanel.set_color(ui::clBtnFace);
    // The name box holds no more than the "UNITS" reader reads as the name.
    // clang-format off
    const Field left[] = {
        {&NameLbl, &NameEdit, "Name", "Name", unit_name_limit}, {&IDLbl, &IDEdit, "ID", "ID#", 3},
        {&UTypeLbl, &UTypeEdit, "UType", "Type", 20},           {&OwnerLbl, &OwnerEdit, "Owner", "Owner", 20},
        {&LocLbl, &LocEdit, "Loc", "Location", 20},             {&XLbl, &XEdit, "X", "X", 2},
        {&YLbl, &YEdit, "Y", "Y", 2},                           {&CarrierLbl, &CarrierEdit, "Carrier", "Carrier", 3},
    };
    // clang-format on
    // clang-format off
    const Field right[] = {
        {&StrLbl, &StrEdit, "Str", "Strength", 5},           {&APLbl, &APEdit, "AP", "AP", 2},
        {&CostLbl, &CostEdit, "Cost", "Cost", 2},            {&TurnsLbl, &TurnsEdit, "Turns", "Build Turns", 2},
        {&TurnsLeftLbl, &TurnsLeftEdit, "TurnsLeft", "Turns Left", 2}, {&EffLbl, &EffEdit, "Eff", "Efficiency", 3},
        {&MoralLbl, &MoralEdit, "Moral", "Moral", 3},        {&SupplyLbl, &SupplyEdit, "Supply", "Supply", 2},
        {&AmphibDestLbl, &AmphibDestEdit, "AmphibDest", "Amphib Dest.", 2},
    };
    // clang-format on
    auto place = [](const Field* fields, std::size_t n, int left) {
        int top = 10;
        for (std::size_t i = 0; i < n; ++i) {
            const Field& f = fields[i];
            f.label->set_name(std::string(f.name) + "Lbl");
            f.label->set_caption(f.caption);
            f.label->set_bounds(left, top + 3, 76, 16);
            f.edit->set_name(std::string(f.name) + "Edit");
            // A box for more than 5 characters is 112 wide, others 50: "Strength" with its limit
            // of 5 gets the narrow one, "Type" with 20 the wide one.
            f.edit->set_bounds(left + 80, top, f.max_length > 5 ? 112 : 50, 21);
            f.edit->set_max_length(f.max_length);
            top += 28;
        }
    };
    place(left, std::size(left), 8);
    place(right, std::size(right), right_column);
    // These three are saved from their tags, so text typed here would never reach the saved line.
    // The menus set tag and text together.
    for (ui::Edit* e : {&UTypeEdit, &OwnerEdit, &LocEdit}) e->set_read_only(true);
    SeaLocLbl.set_name("SeaLocLbl");
    // The label lies on the X line, the sixth of the left column (10 + 5 * 28 = 150, plus 3).
    // layout_for_domain shows either this label or XLbl, never both.
    SeaLocLbl.set_bounds(8, 10 + 5 * 28 + 3, 76, 16);
    SeaLocLbl.set_hint("Right Click for Sea Locations");
    SeaLocLbl.hide();
    CarrierLbl.set_hint("The transport the ground unit is loaded into (ground unit must be in SEA_TRANS)");
    CarrierNameLbl.set_name("CarrierNameLbl");
    // Carrier is the eighth line on the left. Its box runs from 88 to 138, so the carrier's name
    // starts 4 beyond it, at 142.
    CarrierNameLbl.set_bounds(88 + 54, 10 + 7 * 28 + 3, 64, 16);
    UTypeLbl.set_hint("Right Click for Valid Unit Types");
    OwnerLbl.set_hint("Right Click for Owner list");
    LocLbl.set_hint("Right Click for Unit Locations");
    AmphibDestLbl.set_hint(
        "Right Click for menu to change a transports destination sea zone for an amphibious landing.");
    SaveBtn.set_name("SaveBtn");
    SaveBtn.set_caption("Save");
    SaveBtn.set_hint("Append this unit to UNITS.txt");
    SaveBtn.set_bounds(editor_width - 172, 264, 75, 25);
    SaveBtn.on_click = [this] { SaveBtnClick(); };
    CloseBtn.set_name("CloseBtn");
    CloseBtn.set_caption("Close");
    CloseBtn.set_bounds(editor_width - 86, 264, 75, 25);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    CarrierEdit.on_change = [this] { CarrierEditChange(); };
    LocPopupMenu = std::make_unique<ui::PopupMenu>(this);
    UTypePopupMenu = std::make_unique<ui::PopupMenu>(this);
    SeaLocPopupMenu = std::make_unique<ui::PopupMenu>(this);
    AmphibDestPopupMenu = std::make_unique<ui::PopupMenu>(this);
    OwnerPopupMenu = std::make_unique<ui::PopupMenu>(this);
    // clang-format off
    const std::pair<ui::Label*, ui::PopupMenu*> menus[] = {{&LocLbl, LocPopupMenu.get()},
                                                          {&UTypeLbl, UTypePopupMenu.get()},
                                                          {&SeaLocLbl, SeaLocPopupMenu.get()},
                                                          {&AmphibDestLbl, AmphibDestPopupMenu.get()},
                                                          {&OwnerLbl, OwnerPopupMenu.get()}};
    // clang-format on
    for (auto [label, menu] : menus) {
        menu->set_auto_popup(true);
        label->set_popup_menu(menu);
    }
    // The fields stay out of sight until FormShow has a template to fill them from.
    UnitEditPanel.hide();
    on_show = [this] { FormShow(); };
}

TUnitEditForm::~TUnitEditForm() {
    // The test keeps the pointer intact when it refers to another editor than the one being
    // destroyed.
    if (UnitEditForm == this) UnitEditForm = nullptr;
}

// Only the pointer is kept, so the unit must stay alive until it is replaced here or dropped by
// forget_unit. The boxes take its values the next time the form is shown.
void TUnitEditForm::set_edit_unit(unit* u) { template_ = u; }

void TUnitEditForm::forget_unit() {
    // The pointer is dropped so that a later FormShow or change of status does not read a unit
    // that may be gone.
    template_ = nullptr;
    hide();
}

void TUnitEditForm::build_menus() {
    // Each menu is emptied before it is filled, because FormShow runs this at every showing and
    // the items would otherwise pile up. The item's index is itself the status, type, zone or
    // nation number, so the items must be added in numeric order from 0.
    auto fill = [](ui::PopupMenu& menu, int count, auto caption, auto choose) {
        while (menu.count() > 0) menu.remove(0);
        for (int i = 0; i < count; ++i) {
            // The handler copies choose and i, since both are gone when the item is clicked.
            ui::MenuItem* item = menu.add(caption(i), [choose, i] { choose(i); });
            item->set_tag(i);
        }
    };
    fill(
        *LocPopupMenu, 12, [](int i) { return unit_status_name(i); }, [this](int i) { choose_location(i); });
    fill(
        *UTypePopupMenu, 13, [](int i) { return unit_type_name(i); }, [this](int i) { choose_type(i); });
    fill(
        *SeaLocPopupMenu, 26, [](int i) { return sea_zone_name(i); }, [this](int i) { choose_sea_location(i); });
    // A landing can be aimed only at zones 0 to 6, while the location menu above offers the sea
    // numbers 0 to 25.
    fill(
        *AmphibDestPopupMenu, 7, [](int i) { return sea_zone_name(i); }, [this](int i) { choose_amphib_dest(i); });
    fill(
        *OwnerPopupMenu, 23, [](int i) { return gamefile::format("%s(%i)", nations.name(i).c_str(), i); },
        [this](int i) { choose_owner(i); });
}

// Fills the boxes that do not hang on the status; position, turns left, supply, destination and
// carrier come from show_status_fields. Type and owner need their tags set too, as fields() reads
// those.
void TUnitEditForm::show_fields(const unit_editor::fields& f) {
    NameEdit.set_text(f.name);
    IDEdit.set_text(f.id);
    UTypeEdit.set_tag(f.type);
    UTypeEdit.set_text(unit_type_name(f.type));
    OwnerEdit.set_tag(f.nation);
    OwnerEdit.set_text(nations.name(f.nation));
    StrEdit.set_text(f.strength);
    APEdit.set_text(f.ap);
    CostEdit.set_text(f.cost);
    EffEdit.set_text(f.efficiency);
    MoralEdit.set_text(f.morale);
    TurnsEdit.set_text(f.build_turns);
}

void TUnitEditForm::FormShow() {
    build_menus();
    // Without a template the menus are still built, but the boxes keep what they held.
    if (!template_) return;
    const unit_editor::fields f = unit_editor::from_template(*template_);
    // The layout reads the status from the tag: the template's, not the one
    // shown before.
    LocEdit.set_tag(f.status);
    layout_for_domain(template_->domain());
    // This must follow the layout, which switches the supply box on and the destination box off;
    // in the other order it would undo the choices made for the status.
    show_status_fields();
    LocEdit.set_text(unit_status_name(f.status));
    show_fields(f);
    UnitEditPanel.show();
}

// Fits captions and boxes to the kind of unit. Ships reuse boxes of the other units: strength also
// stands for capacity, AP for the raid value, supply for damage and X for the sea zone number,
// which is why Y is hidden for them. The status is read from LocEdit's tag, so callers must set
// that first.
void TUnitEditForm::layout_for_domain(int domain) {
    const bool ship = domain == NAVAL_DOMAIN;
    StrLbl.set_caption(ship ? "Str/Cap" : "Strength");
    APLbl.set_caption(ship ? "Raid value" : "AP");
    SupplyLbl.set_caption(ship ? "Damage" : "Supply");
    EffEdit.set_enabled(!ship);
    MoralEdit.set_enabled(!ship);
    SupplyEdit.set_enabled(true);
    XLbl.set_visible(!ship);
    YLbl.set_visible(!ship);
    YEdit.set_visible(!ship);
    SeaLocLbl.set_visible(ship);
    if (ship && template_) SeaLocLbl.set_caption(sea_zone_name(unit_editor::leading_number(XEdit.text())));
    AmphibDestEdit.set_enabled(false);
    AmphibDestLbl.set_caption("Amphib Dest.");
    // Only a land unit in SEA_TRANS can name a carrier; a ship or a unit with another status gets
    // a disabled box and "None".
    const bool carried = domain == LAND_DOMAIN && LocEdit.tag() == SEA_TRANS;
    CarrierEdit.set_enabled(carried);
    if (!carried) CarrierNameLbl.set_caption("None");
    const int status = LocEdit.tag();
    // One box serves three meanings: the partition in reserve, the turns until an eliminated unit
    // can be built again, and otherwise the turns left.
    TurnsLeftLbl.set_caption(status == IN_RESERVE ? "Partition" : status == ELIMINATED ? "Till Bldable" : "Turns Left");
}

void TUnitEditForm::show_status_fields() {
    const int status = LocEdit.tag();
    unit_editor::fields f;
    // With a template the values are worked out for the status now chosen, which may differ from
    // the unit's own. Without one, the boxes get zeros and a supply of 10.
    if (template_) {
        unit_editor::set_status_fields(f, *template_, status);
    } else {
        const std::string zero = "0";
        f.x = f.y = f.turns_left = f.amphib_dest = f.carrier = zero;
        f.supply = "10";
    }
    XEdit.set_text(f.x);
    YEdit.set_text(f.y);
    TurnsLeftEdit.set_text(f.turns_left);
    SupplyEdit.set_text(f.supply);
    AmphibDestEdit.set_text(f.amphib_dest);
    CarrierEdit.set_text(f.carrier);
    // These three start disabled, and the cases below switch on what their status needs. The other
    // boxes keep the state layout_for_domain gave them unless a case changes it.
    XEdit.set_enabled(false);
    TurnsLeftEdit.set_enabled(false);
    AmphibDestEdit.set_enabled(false);
    switch (status) {
    case ON_MAP:
        XEdit.set_enabled(true);
        YEdit.set_enabled(true);
        MoralEdit.set_text(f.morale);
        CarrierEdit.set_enabled(false);
        // A destination can be edited only for a transport on the map, and the label then names
        // the zone of its present order.
        if (template_ && template_->type() == TRANSPORT) {
            AmphibDestEdit.set_enabled(true);
            AmphibDestLbl.set_caption(sea_zone_name(template_->order_zone()));
        }
        break;
    case RECRUITABLE:
        XEdit.set_enabled(true);
        YEdit.set_enabled(false);
        CarrierEdit.set_enabled(false);
        MoralEdit.set_enabled(false);
        break;
    case IN_PRODUCTION:
        TurnsLeftEdit.set_enabled(true);
        for (ui::Edit* e : {&MoralEdit, &SupplyEdit, &CarrierEdit}) e->set_enabled(false);
        break;
    case IN_RESERVE:
    case ELIMINATED:
        TurnsLeftEdit.set_enabled(true);
        for (ui::Edit* e : {&SupplyEdit, &CarrierEdit, &MoralEdit}) e->set_enabled(false);
        break;
    case BUILDABLE:
        for (ui::Edit* e : {&SupplyEdit, &CarrierEdit, &MoralEdit}) e->set_enabled(false);
        break;
    // The carrier box is left alone here, so it stays open for a land unit as the layout set it.
    case SEA_TRANS:
        MoralEdit.set_enabled(false);
        SupplyEdit.set_enabled(false);
        break;
    default: break;
    }
}

void TUnitEditForm::choose_location(int status) {
    // The number is clamped before it is stored or used to look up a name. The tag must be set
    // before the two calls below, as both read the status from it.
    status = unit_editor::clamp_status(status);
    LocEdit.set_tag(status);
    LocEdit.set_text(unit_status_name(status));
    // The domain comes from the type box and not from the template, because the user may have
    // picked another type since the form was filled.
    layout_for_domain(unit_type_domain(UTypeEdit.tag()));
    show_status_fields();
}

void TUnitEditForm::choose_type(int type) {
    type = unit_editor::clamp_type(type);
    UTypeEdit.set_tag(type);
    UTypeEdit.set_text(unit_type_name(type));
    layout_for_domain(unit_type_domain(type));
}

void TUnitEditForm::choose_owner(int nation) {
    nation = unit_editor::clamp_nation(nation);
    OwnerEdit.set_tag(nation);
    OwnerEdit.set_text(nations.name(nation));
}

void TUnitEditForm::choose_sea_location(int location) {
    // fields() saves the text of the X box, so the zone number has to be written there; the label
    // only shows its name.
    XEdit.set_text(gamefile::format("%i", location));
    XEdit.set_tag(location);
    SeaLocLbl.set_caption(sea_zone_name(location));
}

void TUnitEditForm::choose_amphib_dest(int zone) {
    // The number in the box is what gets saved, and the label shows the zone it stands for.
    AmphibDestEdit.set_text(gamefile::format("%i", zone));
    AmphibDestLbl.set_caption(sea_zone_name(zone));
}

void TUnitEditForm::CarrierEditChange() {
    // The number is looked up among the units in play, with three outcomes: "No Unit." for an
    // unknown number, "Invalid" for a unit that is no transport, and otherwise the transport's
    // name. Only the label changes; the number typed stays.
    const unit* carrier = units.find_by_id(unit_editor::leading_number(CarrierEdit.text()));
    if (!carrier)
        CarrierNameLbl.set_caption("No Unit.");
    else if (carrier->type() != TRANSPORT)
        CarrierNameLbl.set_caption("Invalid");
    else
        CarrierNameLbl.set_caption(carrier->name());
}

// Takes type, owner and status from the tags, because their boxes show names, and everything else
// as the text typed, without checking it here.
unit_editor::fields TUnitEditForm::fields() const {
    unit_editor::fields f;
    f.name = NameEdit.text();
    f.id = IDEdit.text();
    f.type = UTypeEdit.tag();
    f.nation = OwnerEdit.tag();
    f.status = LocEdit.tag();
    f.strength = StrEdit.text();
    f.ap = APEdit.text();
    f.cost = CostEdit.text();
    f.build_turns = TurnsEdit.text();
    f.turns_left = TurnsLeftEdit.text();
    f.efficiency = EffEdit.text();
    f.morale = MoralEdit.text();
    f.x = XEdit.text();
    f.y = YEdit.text();
    f.supply = SupplyEdit.text();
    f.carrier = CarrierEdit.text();
    f.amphib_dest = AmphibDestEdit.text();
    return f;
}

void TUnitEditForm::SaveBtnClick() {
    // The path is built at each click from the working directory of that moment.
    const std::string path = (std::filesystem::current_path() / unit_editor::file_name).generic_string();
    // An empty result means the line was written; any other text is the message to show. The form
    // stays open either way, and a further click appends another line.
    if (const std::string fault = unit_editor::append_line(path, unit_editor::line_of(fields())); !fault.empty())
        show_message(fault);
}

void TUnitEditForm::CloseBtnClick() { close(); }

// UnitEditForm must point to a living editor when this is called, as the pointer is followed
// without a test.
TUnitEditForm& unit_editor_window() { return *UnitEditForm; }
