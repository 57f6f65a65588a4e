// The weather report: one sentence per weather zone, each followed by an
// empty line.
#pragma once

#include "ui/controls.h"

class TWeatherForm : public ui::Form {
public:
    explicit TWeatherForm(ui::Form* owner = nullptr);
    void fill();
    ui::ListBox WeatherList;
};

void show_weather_report(ui::Form* owner);
