// The purchase window of a side ("Buy Units Form"): the units its powers can
// buy or rebuild, one power's list at a time, with their prices and build
// times; "BUY" takes the selected unit into production, "CANX" cancels a
// purchase of this turn for a full refund. The rules and the state are the
// economy's (economy/purchase.h); the window shows them and passes the
// player's choices on.
#pragma once

#include <array>

#include "economy/purchase.h"
#include "play/paged_unit_list.h"

class TUnitBuyForm : public paged_unit_form {
public:
    static constexpr int page_rows = 12;
    static constexpr int row_height = 16;

    explicit TUnitBuyForm(ui::Form* owner = nullptr);

    // Prepares the window for the side; true when any of its powers may buy.
    bool setup(int side);
    static int unit_cost(const unit& u) { return ::unit_cost(u); }
    static bool buy_unit(unit& u) { return ::buy_unit(u); }
    void show_nation(int power);
    void fill_list(int power, int status, int first_type, int last_type);
    unit* cheapest_listed() const { return purchase_.cheapest_listed(); }
    void ai_buy_units(int power) { purchase_.ai_buy_units(power); }
    const unit_purchase& purchase() const { return purchase_; }
    int selected_row() const override { return purchase_.selected_row(); }

    void BuyBtnClick();
    void UnitBoxClick() override;
    void InfoBtnClick();
    void CloseBtnClick();
    void CloseButtonClick();
    void UpBtnClick();
    void PageUpBtnClick();
    void DownBtnClick();
    void PageDownBtnClick();
    void GermanBtnClick();
    void ItalyBtnClick();
    void UKBtnClick();
    void RussianBtnClick();
    void USABtnClick();
    // "Unit Prod": the reinforcement time-line.
    void BitBtn1Click();
    void UnitBoxDrawItem(int index, ui::Canvas& canvas, ui::Rect rect, bool selected);

    ui::Button GermanBtn, ItalyBtn, UKBtn, RussianBtn, USABtn;
    // The purses: Britain, Russia, the USA, Germany, Italy.
    ui::Label PPLabel1, PPLabel2, PPLabel3, PPLabel4, PPLabel5;
    ui::Button PageUpBtn, UpBtn, DownBtn, PageDownBtn, InfoBtn, BuyBtn, ProdButton, CloseButton;
    ui::Panel UnitInfoPanel;
    ui::Label InfoLabel, OwnerLabel, LocLabel, StrLabel, APLabel, EffLabel, CostLabel;
    ui::Button CloseBtn;

    // The button and the purse label of a power.
    ui::Button& power_button(int power);
    ui::Label& purse_label(int power);

private:
    // Selects the row (brought within the list) as a click does.
    void select_row(int row) override;
    void draw_row(int index, ui::Canvas& c, ui::Rect rect, bool selected) override {
        UnitBoxDrawItem(index, c, rect, selected);
    }
    void update_buttons();
    void show_purses();
    unit_purchase purchase_;
};

// The production phase's window for a side: made owned by the main window at
// Top 100, Left 160, set up, and shown modally when anything can be bought.
void run_purchase_window(int side);
