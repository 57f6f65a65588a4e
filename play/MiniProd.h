// One power's bar chart in the production overview, 5 pixels per point: its
// cities, resource hexes, delivered convoy points and idle convoy points
// stacked in one column, its spared PP in a second.
#pragma once

#include "ui/controls.h"

class TMiniProdForm : public ui::Panel {
public:
    static constexpr int chart_width = 100;
    static constexpr int chart_height = 260;
    static constexpr int pixels_per_point = 5;
    static constexpr int bar_bottom = chart_height - 4;

    explicit TMiniProdForm(ui::Container* parent);

    // The bars of the power's figures now; a bar taller than the chart stops
    // at its top edge.
    void show_power(int power);

    ui::Shape CityRec, ResRec, ConvoyRec, InactConvoyRec, SpareRec;
};
