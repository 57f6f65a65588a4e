/*
 * Draws the production overview: five bar charts side by side, a points scale on the left, a
 * colour legend below and a button under each chart. The order of the charts comes from
 * slot_power, and chart_left turns a slot into a position, so charts and buttons stay aligned. The
 * constructor builds everything but the charts; create_mini_charts must run before the window is
 * shown for them to appear. After that FormPaint gives each chart its power again, on showing and
 * after a statistics window closes.
 */
#include "play/Product.h"

#include <string>

#include "model/platform.h"
#include "play/Status.h"

namespace {

constexpr int chart_top = 15;
constexpr int slot_step = 110;
constexpr int first_chart_left = 38;
// The rows hang from one another: buttons 6 pixels below the charts, the legend 34 below the top
// of the buttons. A change of chart height moves both.
constexpr int button_top = chart_top + TMiniProdForm::chart_height + 6;
constexpr int legend_top = button_top + 34;
// Where the statistics of a power open over the overview.
constexpr int status_top = 120;
constexpr int status_left = 220;

// Slot 0 starts at 38 and slot 4 at 110 * 4 + 38 = 478.
int chart_left(int slot) { return slot_step * slot + first_chart_left; }

}  // namespace

// The reverse of slot_power: power 4 is found in slot 1, power 0 in slot 4. An unknown power gives
// slot 0, the same answer as power 1.
int TProductionForm::slot_of(int power) {
    for (int slot = 0; slot < int(slot_power.size()); ++slot)
        if (slot_power[std::size_t(slot)] == power) return slot;
    return 0;
}

TProductionForm::TProductionForm(ui::Form* owner)
    : ui::Form("ProductionForm", owner),
      AxisBtn(this), ItalyBtn(this), AlliedBtn(this), USBtn(this), RussiaBtn(this), LossesBtn(this), CityLbl(this),
      ResourceLbl(this), ConvoysLbl(this), InactiveLbl(this), InactiveConvoysLbl(this), SpareLbl(this) {
    set_caption("Production");
    set_border_style(ui::BorderStyle::Dialog);
    set_color(ui::clBtnFace);
    set_client_size(chart_left(4) + TMiniProdForm::chart_width + 12, legend_top + 44);

    struct power_button {
        ui::Button* button;
        const char* name;
        const char* caption;
        int power;
    };
    // clang-format off
    for (const power_button& b : {power_button{&AxisBtn, "AxisBtn", "Axis", 1},
                                  power_button{&ItalyBtn, "ItalyBtn", "Italy", 4},
                                  power_button{&AlliedBtn, "AlliedBtn", "Allied", 2},
                                  power_button{&USBtn, "USBtn", "US", 3},
                                  power_button{&RussiaBtn, "RussiaBtn", "Russia", 0}}) {
        b.button->set_name(b.name);
        b.button->set_caption(b.caption);
        b.button->set_bounds(chart_left(slot_of(b.power)), button_top, TMiniProdForm::chart_width, 25);
        // The handler outlives the loop and its temporary table, so it captures a copy of the
        // number and not the entry b.
        const int power = b.power;
        b.button->on_click = [this, power] { AxisBtnClick(power); };
    }
    // clang-format on
    // The losses are not counted yet: the button stays without an action.
    LossesBtn.set_name("LossesBtn");
    LossesBtn.set_caption("Losses");
    LossesBtn.set_bounds(chart_left(4), legend_top + 8, TMiniProdForm::chart_width, 25);
    LossesBtn.set_enabled(false);

    // The scale, 50 points at 5 pixels each, beside the first chart.
    for (int points = 0; points <= 50; points += 10) {
        auto l = std::make_unique<ui::Label>(this);
        l->set_name("Scale" + std::to_string(points));
        l->set_caption(std::to_string(points));
        l->set_auto_size(false);
        l->set_alignment(ui::Alignment::Right);
        // Higher values stand higher, so the points are subtracted from the foot of the bars: at 5
        // pixels a point, 50 lies 250 pixels above 0. The label is 14 high and placed 7 above this
        // line, which centres it there.
        const int y = chart_top + TMiniProdForm::bar_bottom - points * TMiniProdForm::pixels_per_point;
        l->set_bounds(4, y - 7, first_chart_left - 10, 14);
        scale_labels.push_back(std::move(l));
    }

    struct legend {
        ui::Label* label;
        const char* name;
        const char* caption;
        ui::TColor colour;
        int left, top;
    };
    const int second = legend_top + 16;
    for (const legend& g : {legend{&CityLbl, "CityLbl", "City", ui::clNavy, 8, legend_top},
                            legend{&ResourceLbl, "ResourceLbl", "Resource", ui::clBlue, 96, legend_top},
                            legend{&ConvoysLbl, "ConvoysLbl", "Convoys", ui::clTeal, 206, legend_top},
                            legend{&InactiveLbl, "InactiveLbl", "Inactive", ui::clGray, 316, legend_top},
                            legend{&SpareLbl, "SpareLbl", "Spare", ui::clMaroon, 8, second}}) {
        auto mark = std::make_unique<ui::Shape>(this);
        // The 2 pixel offset centres the 12 pixel mark on the 16 pixel height of its label.
        mark->set_bounds(g.left, g.top + 2, 12, 12);
        mark->set_brush_color(g.colour);
        mark->set_pen_color(g.colour);
        legend_marks.push_back(std::move(mark));
        g.label->set_name(g.name);
        g.label->set_caption(g.caption);
        g.label->set_bounds(g.left + 18, g.top, 80, 16);
    }
    InactiveConvoysLbl.set_name("InactiveConvoysLbl");
    InactiveConvoysLbl.set_caption("Convoys");
    // The second line of the Inactive entry: it starts at the same text position, 334, and has no
    // mark of its own.
    InactiveConvoysLbl.set_bounds(316 + 18, second, 80, 16);

    on_show = [this] { FormPaint(); };
}

// Serves all five power buttons, despite its name. The statistics open modally, so the refresh
// below runs only after they close.
void TProductionForm::AxisBtnClick(int power) {
    show_power_statistics(this, power, status_top, status_left);
    FormPaint();
    repaint();
}

void TProductionForm::create_mini_charts() {
    for (int slot = 0; slot < int(charts_.size()); ++slot) {
        // Assigning into charts_ deletes a chart already in that slot, so a second call replaces
        // the charts and does not add more.
        auto chart = std::make_unique<TMiniProdForm>(this);
        chart->set_name("MiniProd" + std::to_string(slot));
        chart->set_bounds(chart_left(slot), chart_top, TMiniProdForm::chart_width, TMiniProdForm::chart_height);
        chart->show_power(slot_power[std::size_t(slot)]);
        charts_[std::size_t(slot)] = std::move(chart);
    }
}

void TProductionForm::FormPaint() {
    process_messages();
    // Slots without a chart are skipped, so this may run before create_mini_charts or after
    // FormDestroy.
    for (int slot = 0; slot < int(charts_.size()); ++slot)
        if (charts_[std::size_t(slot)]) charts_[std::size_t(slot)]->show_power(slot_power[std::size_t(slot)]);
    process_messages();
}

void TProductionForm::FormDestroy() {
    // Called from the destructor, while the form that owns the charts is still there. Resetting an
    // empty slot does nothing, so calling it twice is harmless.
    for (auto& chart : charts_) chart.reset();
}

void show_production_overview(ui::Form* owner) {
    // The form lives on the stack, so it and its charts go when the modal call returns.
    TProductionForm form(owner);
    form.set_top(100);
    form.set_left(160);
    form.create_mini_charts();
    form.show_modal();
}
