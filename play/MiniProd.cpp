/*
 * Draws one power's production as a small bar chart. show_power fetches the figures and stacks
 * four bars in the left column, each starting where the one below ended, with the spared points in
 * a separate column beside them. Until it is called the bars have colours but no figures.
 */
#include "play/MiniProd.h"

#include <algorithm>

#include "economy/production.h"

namespace {

constexpr int column_left = 10;
constexpr int column_width = 40;
// The main column ends at 10 + 40 = 50, which leaves a gap of 8 pixels.
constexpr int spare_left = 58;
constexpr int spare_width = 32;
// The highest a bar reaches: the chart's frame.
constexpr int chart_top = 2;

void colour_bar(ui::Shape& s, const char* name, ui::TColor colour) {
    s.set_name(name);
    s.set_kind(ui::Shape::Kind::Rectangle);
    s.set_brush_color(colour);
    // The outline takes the fill's colour, so stacked bars meet without a visible border.
    s.set_pen_color(colour);
}

// Sets the bar of `points` on top of `bottom`; answers the bar's top.
int stack_bar(ui::Shape& s, int left, int width, int bottom, int points) {
    // If a point were 2 pixels, 30 points on a bottom of 100 would give top 40 and height 60. 60
    // points would reach -20, so the top is held at 2 and the height becomes 98.
    const int top = std::max(chart_top, bottom - points * TMiniProdForm::pixels_per_point);
    const int height = std::max(0, bottom - top);
    s.set_bounds(left, top, width, height);
    // A bar without height is hidden. Zero points return the bottom unchanged, so the next bar
    // closes the gap.
    s.set_visible(height > 0);
    return top;
}

}  // namespace

TMiniProdForm::TMiniProdForm(ui::Container* parent)
    : ui::Panel(parent), CityRec(this), ResRec(this), ConvoyRec(this), InactConvoyRec(this), SpareRec(this) {
    set_name("MiniProdForm");
    set_bevel_outer(ui::Bevel::Lowered);
    set_color(ui::clWhite);
    set_bounds(0, 0, chart_width, chart_height);
    colour_bar(CityRec, "CityRec", ui::clNavy);
    colour_bar(ResRec, "ResRec", ui::clBlue);
    colour_bar(ConvoyRec, "ConvoyRec", ui::clTeal);
    colour_bar(InactConvoyRec, "InactConvoyRec", ui::clGray);
    colour_bar(SpareRec, "SpareRec", ui::clMaroon);
}

void TMiniProdForm::show_power(int power) {
    const production_figures f = production_figures_of(power);
    int top = stack_bar(CityRec, column_left, column_width, bar_bottom, f.cities);
    top = stack_bar(ResRec, column_left, column_width, top, f.resources);
    top = stack_bar(ConvoyRec, column_left, column_width, top, f.convoys);
    stack_bar(InactConvoyRec, column_left, column_width, top, f.inactive_convoys);
    // Starts from the chart's base again, not from the stack's top.
    stack_bar(SpareRec, spare_left, spare_width, bar_bottom, f.spared);
}
