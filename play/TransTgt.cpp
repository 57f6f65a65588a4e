/*
 * Asks for a destination sea zone and returns the number picked. setup stores the starting zone,
 * forgets an earlier choice and enables the buttons of the open passages; a click records its
 * zone, and choose_transport_target reads the last one after the modal dialog has closed.
 */
#include "play/TransTgt.h"

#include <string>

#include "model/hexmap.h"
#include "model/unit.h"
#include "play/MainForm.h"
#include "play/placing.h"

namespace {

constexpr int button_left = 8;
constexpr int button_width = 117;
constexpr int button_height = 30;
constexpr int first_top = 36;
constexpr int step = 38;

}  // namespace

TTransTargetForm::TTransTargetForm(ui::Form* owner)
    : ui::Form("TransTargetForm", owner),
      ZoneLabel(this), BalticBtn(this), NSeaBtn(this), NAtlanticBtn(this), SAtlanticBtn(this), WMedBtn(this),
      EMedBtn(this), BlackSeaBtn(this), CloseBtn(this) {
    set_border_style(ui::BorderStyle::None);
    set_color(ui::clSilver);
    set_stay_on_top(true);
    set_client_size(133, 346);
    fixed_label(ZoneLabel, "ZoneLabel", button_left, 10, button_width, 18, "NO TARGET");
    ZoneLabel.set_alignment(ui::Alignment::Center);
    ui::Font bold;
    bold.bold = true;
    ZoneLabel.set_font(bold);
    // The position in this array is the zone number passed to is_sea_passage_blocked and
    // sea_zone_name. The names and captions below must keep the same order, or a button would pick
    // another sea than it shows.
    zone_buttons = {&BalticBtn, &NSeaBtn, &NAtlanticBtn, &SAtlanticBtn, &WMedBtn, &EMedBtn, &BlackSeaBtn};
    const char* names[zones] = {"BalticBtn", "NSeaBtn", "NAtlanticBtn", "SAtlanticBtn",
                                "WMedBtn",   "EMedBtn", "BlackSeaBtn"};
    const char* captions[zones] = {"BALTIC SEA", "N. SEA", "N. ATLANTIC", "S.ATLANTIC", "W. MED", "E. MED", "BLACK SEA"};
    for (int z = 0; z < zones; ++z) {
        ui::BitButton& b = *zone_buttons[std::size_t(z)];
        place(b, names[z], button_left, first_top + step * z, button_width, button_height, captions[z]);
        b.set_font(bold);
        b.set_enabled(false);
        b.on_click = [this, z] { ZoneBtnClick(z); };
    }
    // The zone buttons start at 36 + 38 * z, the last at 264; this one starts at 36 + 38 * 7 + 4 =
    // 306.
    place(CloseBtn, "CloseBtn", button_left, first_top + step * zones + 4, button_width, 28, "CLOSE");
    CloseBtn.set_font(bold);
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    set_cancel_button(&CloseBtn);
}

void TTransTargetForm::setup(int from_zone) {
    from_ = from_zone;
    // Closing without a pick therefore returns NO_ZONE.
    chosen_ = NO_ZONE;
    ZoneLabel.set_caption("");
    for (int z = 0; z < zones; ++z) zone_buttons[std::size_t(z)]->set_enabled(!is_sea_passage_blocked(from_, z));
}

void TTransTargetForm::ZoneBtnClick(int zone) {
    chosen_ = zone;
    ZoneLabel.set_caption(sea_zone_name(zone));
}

void TTransTargetForm::CloseBtnClick() { close(); }

int choose_transport_target(int from_zone) {
    TTransTargetForm form(Form1);
    form.set_left(300);
    form.set_top(70);
    form.setup(from_zone);
    form.show_modal();
    // The form is a local object, so the choice can still be read after it has closed.
    return form.chosen_zone();
}
