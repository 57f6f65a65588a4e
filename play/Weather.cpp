/*
 * Shows the weather report as white lines in a borderless navy list, which is filled once before
 * its modal dialog opens.
 */
#include "play/Weather.h"

#include "model/general_data.h"
#include "model/info_panel.h"

namespace {

// Where the information panel's other windows open, clear of the main
// window's title and menus.
constexpr int report_left = 160;
constexpr int report_top = 100;

}  // namespace

TWeatherForm::TWeatherForm(ui::Form* owner) : ui::Form("WeatherForm", owner), WeatherList(this) {
    set_caption("WeatherForm");
    set_color(ui::clNavy);
    set_border_style(ui::BorderStyle::Dialog);
    set_client_size(351, 132);
    set_close_on_escape(true);
    WeatherList.set_name("WeatherList");
    // The list is 321 wide in a client area of 351, which leaves 15 pixels on either side.
    WeatherList.set_bounds(15, 10, 321, 113);
    WeatherList.set_border(false);
    WeatherList.set_color(ui::clNavy);
    WeatherList.set_item_height(13);
    ui::Font f;
    f.bold = true;
    f.color = ui::clWhite;
    WeatherList.set_font(f);
}

// Clearing first makes a repeated call replace the report instead of adding it a second time.
void TWeatherForm::fill() {
    WeatherList.clear();
    for (const std::string& line : info_panel::weather_report_lines()) WeatherList.add(line);
}

void show_weather_report(ui::Form* owner) {
    TWeatherForm form(owner);
    form.set_left(report_left);
    form.set_top(report_top);
    form.fill();
    form.show_modal();
}
