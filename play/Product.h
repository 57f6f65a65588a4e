// The production overview: a bar chart per power (Germany, Italy, Britain,
// the USA, Russia from left to right) with the scale and the legend, and a
// button per power that opens its production statistics.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "play/MiniProd.h"
#include "ui/controls.h"

class TProductionForm : public ui::Form {
public:
    // The chart of each power, by its place from the left.
    static constexpr std::array<int, 5> slot_power = {1, 4, 2, 3, 0};
    static int slot_of(int power);

    explicit TProductionForm(ui::Form* owner = nullptr);
    ~TProductionForm() override { FormDestroy(); }

    // The statistics of the power modally, then the charts again.
    void AxisBtnClick(int power);
    void create_mini_charts();
    // The charts show the figures of now.
    void FormPaint();
    // The charts deleted, as the window goes.
    void FormDestroy();
    TMiniProdForm* chart_of(int power) const { return charts_[std::size_t(slot_of(power))].get(); }

    ui::Button AxisBtn, ItalyBtn, AlliedBtn, USBtn, RussiaBtn, LossesBtn;
    // "0" to "50", from the foot of the charts up.
    std::vector<std::unique_ptr<ui::Label>> scale_labels;
    ui::Label CityLbl, ResourceLbl, ConvoysLbl, InactiveLbl, InactiveConvoysLbl, SpareLbl;
    // A mark in each bar's colour beside its label.
    std::vector<std::unique_ptr<ui::Shape>> legend_marks;

private:
    std::array<std::unique_ptr<TMiniProdForm>, 5> charts_;
};

// Opens the overview modally, owned by `owner`, at Top 100, Left 160.
void show_production_overview(ui::Form* owner);
