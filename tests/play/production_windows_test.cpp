// The production and purchase windows on the scenario: what they show, what
// their buttons do, the layout check in the states that show their longest
// texts, and their pictures for docs/ (written to the test's folder, and to
// the paths in VARNHOLT_PRODUCTION_SCREENSHOT, VARNHOLT_STATS_SCREENSHOT and
// VARNHOLT_PURCHASE_SCREENSHOT when they are set: scripts/screenshot.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "economy/politics.h"
#include "economy/production.h"
#include "economy/purchase.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"
#include "play/BuyUnits.h"
#include "play/MainForm.h"
#include "play/Product.h"
#include "play/Status.h"
#include "play/newunits.h"
#include "sequence/turns.h"
#include "tests/play/layout_check.h"
#include "tests/play/poland_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::NewPoland;

// Reports without stopping the test, so the remaining checks still run; the state's name tells
// which of a window's layouts had the faults.
void expect_sound_layout(const ui::Form& f, const std::string& state) {
    const std::vector<std::string> faults = layout_check::faults(f);
    EXPECT_TRUE(faults.empty()) << state << layout_check::joined(faults);
}

// An ASSERT in here ends only this function, and the caller goes on. The copy named by the
// environment variable is extra: the picture under `name` is written in either case.
void save_picture(const ui::Form& f, const char* name, const char* variable) {
    const ui::Bitmap picture = f.grab();
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(picture.save(name));
    if (const char* path = std::getenv(variable)) {
        ASSERT_TRUE(picture.save(path)) << path;
    }
}

// --- the purchase window ----------------------------------------------------------------

class PurchaseWindow : public NewPoland {
protected:
    // The options are global and would carry over into other tests, so they are reset here, as are
    // answers that no window has used up. The base class then closes the game.
    void TearDown() override {
        ui::test::clear_answers();
        options.set_must_buy_pol_fra(0);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        NewPoland::TearDown();
    }
    // "New (Poland)" with both sides played by humans.
    void start_human() {
        // The options are set after the new game is up, so nothing done while starting it can hand
        // a side to the computer, whose purchase window would not open.
        start(1920, 1200);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
    }
    // Runs the side's purchase window with `answer` in it.
    bool run(int side, std::function<void(TUnitBuyForm&)> answer) {
        // Returns whether the window was shown at all, which callers assert; otherwise checks
        // inside `answer` could be skipped unnoticed. The callback may use locals by reference
        // because run_purchase_window does not return before the modal run is over.
        bool shown = false;
        ui::test::push_answer([&](ui::test::ModalRun& r) {
            EXPECT_EQ(r.form_name, "UnitBuyForm");
            shown = true;
            answer(static_cast<TUnitBuyForm&>(*r.form));
        });
        run_purchase_window(side);
        return shown;
    }
    // The first row whose text purchase_row_nation assigns to the nation, or -1 if there is none.
    static int row_of_nation(const TUnitBuyForm& w, int nation) {
        for (int i = 0; i < w.UnitBox.count(); ++i)
            if (purchase_row_nation(w.UnitBox.item(i)) == nation) return i;
        return -1;
    }
};

TEST_F(PurchaseWindow, ListsBritainsUnitsAndBuysAndCancelsOne) {
    start_human();
    // The purse is read before the window opens, so that the later figures can be checked as
    // differences from it and not as the scenario's fixed amounts.
    const int purse = nations.purse(BRITAIN);
    // The checks run inside the callback, where a failing ASSERT leaves only the callback and not
    // the test body.
    ASSERT_TRUE(run(ALLIED, [&](TUnitBuyForm& w) {
        EXPECT_EQ(w.caption(), "Buy Units Form");
        EXPECT_EQ(w.UListLabel.caption(), "ALLIED UNITS AVAILABLE");
        EXPECT_TRUE(w.UKBtn.visible() && w.UKBtn.enabled());
        EXPECT_TRUE(w.RussianBtn.visible());
        EXPECT_TRUE(w.USABtn.visible());
        EXPECT_FALSE(w.USABtn.enabled());  // the USA buys only at war
        EXPECT_FALSE(w.GermanBtn.visible() || w.ItalyBtn.visible());
        EXPECT_EQ(w.PPLabel1.caption(), std::to_string(purse) + " PP");
        // The USA leans to the Allies: its purse is shown, though it may not buy yet.
        EXPECT_TRUE(w.PPLabel3.visible());
        EXPECT_EQ(w.PPLabel3.caption(), std::to_string(nations.purse(USA)) + " PP");
        ASSERT_GT(w.UnitBox.count(), 0);
        // Rows and listed units correspond one to one, so an index found in listed() can be
        // clicked as a row.
        ASSERT_EQ(std::size_t(w.UnitBox.count()), w.purchase().listed().size());
        EXPECT_FALSE(w.BuyBtn.enabled());
        EXPECT_FALSE(w.InfoBtn.enabled());
        expect_sound_layout(w, "Britain's list");

        // The cheapest unit: bought, then cancelled.
        const unit* cheapest = w.cheapest_listed();
        ASSERT_NE(cheapest, nullptr);
        // The search has no bound of its own: it ends because the cheapest unit, checked above for
        // null, comes from the same list.
        int row = 0;
        while (w.purchase().listed()[std::size_t(row)] != cheapest) ++row;
        w.UnitBox.click_item(row);
        EXPECT_TRUE(w.InfoBtn.enabled());
        EXPECT_EQ(w.BuyBtn.caption(), "BUY");
        ASSERT_TRUE(w.BuyBtn.enabled());
        ui::test::click(w.BuyBtn);
        const int price = unit_cost(*cheapest);
        EXPECT_EQ(nations.purse(BRITAIN), purse - price);
        EXPECT_EQ(w.PPLabel1.caption(), std::to_string(purse - price) + " PP");
        EXPECT_NE(w.UnitBox.item(row).find("PURCHASED"), std::string::npos);
        // The selection must survive the rewriting of the row, since the next click on the same
        // button acts on the selected unit and cancels it.
        EXPECT_EQ(w.UnitBox.item_index(), row);
        EXPECT_EQ(w.BuyBtn.caption(), "CANX");
        ui::test::click(w.BuyBtn);
        // Cancelling gives back the full price and makes the unit buildable again, so the button
        // returns from CANX to BUY.
        EXPECT_EQ(nations.purse(BRITAIN), purse);
        EXPECT_EQ(cheapest->status(), BUILDABLE);
        EXPECT_EQ(w.BuyBtn.caption(), "BUY");

        // The unit's facts over the list.
        ui::test::click(w.InfoBtn);
        EXPECT_TRUE(w.UnitInfoPanel.visible());
        EXPECT_EQ(w.OwnerLabel.caption(), "Owned by: " + nations.name(cheapest->nation()));
        expect_sound_layout(w, "information");
        ui::test::click(w.CloseBtn);
        EXPECT_FALSE(w.UnitInfoPanel.visible());

        // Russia's list, then the scrolling to the ends.
        ui::test::click(w.RussianBtn);
        EXPECT_EQ(w.purchase().shown_power(), RUSSIA);
        for (const unit* u : w.purchase().listed()) EXPECT_EQ(u->nation(), RUSSIA);
        // With no rows there is no last index to compare with, so the scrolling is tried only on a
        // list that has some.
        if (w.UnitBox.count() > 0) {
            ui::test::click(w.PageDownBtn);
            ui::test::click(w.PageDownBtn);
            EXPECT_LE(w.UnitBox.item_index(), w.UnitBox.count() - 1);
            // As many steps down as there are rows reach the last one from any starting row; the
            // surplus clicks must stay there.
            for (int i = 0; i < w.UnitBox.count(); ++i) ui::test::click(w.DownBtn);
            EXPECT_EQ(w.UnitBox.item_index(), w.UnitBox.count() - 1);
            ui::test::click(w.PageUpBtn);
            // One page up from the last row, but not above the first: with a single row the sum is
            // 0 - page_rows, which the maximum raises to 0.
            EXPECT_EQ(w.UnitBox.item_index(), std::max(0, w.UnitBox.count() - 1 - TUnitBuyForm::page_rows));
        }
        ui::test::click(w.CloseButton);
    }));
}

TEST_F(PurchaseWindow, WithTheOptionBritainBuysItsPolishUnitsFirst) {
    start_human();
    options.set_must_buy_pol_fra(1);
    // Plenty of money, so that the disabled button below can come only from the option and not
    // from the price.
    nations.add_purse(BRITAIN, 500);
    ASSERT_TRUE(run(ALLIED, [&](TUnitBuyForm& w) {
        const int polish = row_of_nation(w, POLAND);
        const int british = row_of_nation(w, BRITAIN);
        // The skip marks the test as skipped and returns from the callback at once, before a row
        // of -1 could be clicked.
        if (polish < 0 || british < 0) GTEST_SKIP() << "the scenario lists no Polish or no British unit";
        // The British unit is refused while a Polish one is still to be had; choosing the Polish
        // row enables the button again.
        w.UnitBox.click_item(british);
        EXPECT_FALSE(w.BuyBtn.enabled());
        w.UnitBox.click_item(polish);
        EXPECT_TRUE(w.BuyBtn.enabled());
        ui::test::click(w.CloseButton);
    }));
}

TEST_F(PurchaseWindow, TheAxisWindowShowsGermanyAndItaly) {
    start_human();
    ASSERT_TRUE(run(AXIS, [&](TUnitBuyForm& w) {
        EXPECT_EQ(w.UListLabel.caption(), "AXIS UNITS AVAILABLE");
        EXPECT_TRUE(w.GermanBtn.visible() && w.ItalyBtn.visible());
        EXPECT_FALSE(w.UKBtn.visible() || w.RussianBtn.visible() || w.USABtn.visible());
        EXPECT_EQ(w.purchase().shown_power(), GERMANY);
        EXPECT_EQ(w.color(), ui::clGray);
        expect_sound_layout(w, "Germany's list");
        ui::test::click(w.ItalyBtn);
        for (const unit* u : w.purchase().listed()) EXPECT_EQ(u->nation(), ITALY);
        // "Unit Prod": the time-line over the window.
        bool timeline = false;
        // The time-line runs modally on top of the purchase window, so its answer has to be queued
        // from inside this callback, before the click that opens it.
        ui::test::push_answer([&](ui::test::ModalRun& r) {
            timeline = r.form_name == "NewUnitsForm";
            EXPECT_EQ(r.form->top(), 50);
            EXPECT_EQ(r.form->left(), 140);
        });
        ui::test::click(w.ProdButton);
        EXPECT_TRUE(timeline);
        ui::test::click(w.CloseButton);
    }));
}

TEST_F(PurchaseWindow, IsNotShownWhenNoPowerOfTheSideMayBuy) {
    start_human();
    // A side played by the computer has no power that a player may buy for, so the window is not
    // opened.
    options.set_axis_computer(true);
    // Emptied after the start of the game, so that an entry found below can come only from the
    // purchase call.
    ui::test::clear_modal_log();
    run_purchase_window(AXIS);
    EXPECT_TRUE(ui::test::modal_log().empty());
    options.set_axis_computer(false);
}

// The production phase of a human side opens the window; the units bought
// there go into production with the side's other purchases.
TEST_F(PurchaseWindow, TheProductionPhaseBuysThroughTheWindow) {
    start_human();
    game_data.advance_date();  // Sep/Oct 1939: the first turn that produces
    // These are filled in by the callback and checked after the phase, when the form is no longer
    // at hand.
    unit* bought = nullptr;
    int turns = 0;
    bool shown = false;
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        ASSERT_EQ(r.form_name, "UnitBuyForm");
        auto& w = static_cast<TUnitBuyForm&>(*r.form);
        shown = true;
        w.UnitBox.click_item(0);
        ASSERT_TRUE(w.BuyBtn.enabled());
        bought = w.purchase().selected();
        // Read before the purchase, while the unit is still in the state that decides between a
        // rebuild and a full build.
        turns = bought->build_time();  // one turn for a rebuild
        ui::test::click(w.BuyBtn);
        ui::test::click(w.CloseButton);
    });
    production_phase(AXIS);
    ASSERT_TRUE(shown);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->status(), IN_PRODUCTION);
    // The countdown still holds the whole build time: the phase in which a unit is bought does not
    // use up one of its turns.
    EXPECT_EQ(bought->countdown(), turns);
}

TEST_F(PurchaseWindow, ScreenshotOfThePurchaseWindow) {
    start_human();
    ASSERT_TRUE(run(ALLIED, [&](TUnitBuyForm& w) {
        const unit* cheapest = w.cheapest_listed();
        ASSERT_NE(cheapest, nullptr);
        int row = 0;
        while (w.purchase().listed()[std::size_t(row)] != cheapest) ++row;
        w.UnitBox.click_item(row);
        ui::test::click(w.BuyBtn);
        // The purchase stays selected: the row reads "PURCHASED", the button "CANX".
        EXPECT_EQ(w.BuyBtn.caption(), "CANX");
        // Lets the pending repaints run, so that the picture shows the row and button as they are
        // after the purchase.
        ui::process_messages();
        save_picture(w, "purchase.png", "VARNHOLT_PURCHASE_SCREENSHOT");
        ui::test::click(w.CloseButton);
    }));
}

// --- the production windows -----------------------------------------------------------------

TEST_F(NewPoland, TheOverviewChartsEachPowerAndOpensItsStatistics) {
    start(1920, 1200);
    bool stats = false;
    // Two answers are nested: this one serves the overview and queues a second for the statistics,
    // which open when AxisBtn is clicked.
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        ASSERT_EQ(r.form_name, "ProductionForm");
        auto& w = static_cast<TProductionForm&>(*r.form);
        EXPECT_EQ(w.caption(), "Production");
        EXPECT_EQ(w.top(), 100);
        EXPECT_EQ(w.left(), 160);
        EXPECT_FALSE(w.LossesBtn.enabled());
        // Germany first, Russia last, each chart 110 pixels from the last.
        for (int power = 0; power < 5; ++power) {
            const TMiniProdForm* chart = w.chart_of(power);
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->top(), 15);
            // Slot 0 gives Germany 38 and slot 4 gives Russia 4 * 110 + 38 = 478. The slot, not
            // the power's number, decides the place.
            EXPECT_EQ(chart->left(), 110 * TProductionForm::slot_of(power) + 38);
            const production_figures f = production_figures_of(power);
            // Five pixels for each city, cut off 2 pixels short of the full bar height; 6 cities
            // make a bar of 30.
            const int cities = std::min(f.cities * 5, TMiniProdForm::bar_bottom - 2);
            // A hidden rectangle counts as height 0, whatever height it still holds.
            EXPECT_EQ(chart->CityRec.visible() ? chart->CityRec.height() : 0, cities) << power;
            // Bars grow upwards from a common base line: top and height change together, and their
            // sum stays at bar_bottom.
            EXPECT_EQ(chart->CityRec.top() + chart->CityRec.height(), TMiniProdForm::bar_bottom) << power;
            if (chart->ResRec.visible()) {
                // The resources are stacked on the cities: their bottom edge is the top edge of
                // the city bar.
                EXPECT_EQ(chart->ResRec.top() + chart->ResRec.height(), chart->CityRec.top()) << power;
            }
            // Five pixels for each point spared, limited to 254: 50 points give 250, while 51
            // would give 255 and are cut to 254.
            EXPECT_EQ(chart->SpareRec.visible() ? chart->SpareRec.height() : 0, std::min(f.spared * 5, 254)) << power;
        }
        EXPECT_EQ(TProductionForm::slot_of(GERMANY), 0);
        EXPECT_EQ(TProductionForm::slot_of(RUSSIA), 4);
        expect_sound_layout(w, "overview");
        save_picture(w, "production.png", "VARNHOLT_PRODUCTION_SCREENSHOT");
        ui::test::push_answer([&](ui::test::ModalRun& s) {
            ASSERT_EQ(s.form_name, "StatusForm");
            auto& status = static_cast<TStatusForm&>(*s.form);
            EXPECT_EQ(status.top(), 120);
            EXPECT_EQ(status.left(), 220);
            EXPECT_EQ(status.caption(), "German Production - Stats");
            const power_status expected = status_of_power(GERMANY);
            ASSERT_EQ(status.StatusLst.count(), int(expected.lines.size()));
            for (int i = 0; i < status.StatusLst.count(); ++i) EXPECT_EQ(status.StatusLst.item(i), expected.lines[std::size_t(i)]);
            EXPECT_EQ(status.CostLabel.caption(), expected.cost_text);
            expect_sound_layout(status, "Germany's statistics");
            save_picture(status, "production-stats.png", "VARNHOLT_STATS_SCREENSHOT");
            // Set last, so that an ASSERT that leaves this callback early also fails the check
            // after the overview has closed.
            stats = true;
        });
        ui::test::click(w.AxisBtn);
    });
    show_production_overview(Form1);
    EXPECT_TRUE(stats);
}

TEST_F(NewPoland, TheStatisticsWindowBuysAnUpgradeAndRemembersItsPlace) {
    start(1920, 1200);
    // A reference to the live nation, not a copy: the window must work with the purse and cost set
    // here, which make the balance after an upgrade 100 - 20 = 80.
    nation& germany = *nations.find_by_id(GERMANY);
    germany.purse = 100;
    germany.upgrade_cost = 20;
    const int level = germany.upgrade_level;
    // Asked after the purse and cost are set, and before the window opens. If the rules refuse the
    // upgrade, the test checks only that the button is disabled.
    const bool may = may_buy_upgrade(GERMANY);
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        auto& status = static_cast<TStatusForm&>(*r.form);
        EXPECT_EQ(status.UpgradeBtn.enabled(), may);
        if (may) {
            ui::test::click(status.UpgradeBtn);
            EXPECT_EQ(nations.upgrade_level(GERMANY), level + 1);
            EXPECT_EQ(nations.purse(GERMANY), 80);
            EXPECT_EQ(status.StatusLst.item(4), "80 Spared PP");
        }
        // Moves the window as a player would; its place must be in general_data once the call has
        // returned.
        status.set_top(133);
        status.set_left(144);
    });
    show_power_statistics(Form1, GERMANY);
    EXPECT_EQ(general_data::status_form_top(), 133);
    EXPECT_EQ(general_data::status_form_left(), 144);
    show_power_statistics(Form1, GERMANY, 300, 300);
    // The remembered place is shared by the whole program, so it is set again to keep 133 and 144
    // from reaching later tests.
    general_data::set_status_form_top(300);
    general_data::set_status_form_left(300);
}

TEST_F(NewPoland, TheStatisticsOfRussiaShowTheirLongestLines) {
    start(1920, 1200);
    // Makes the label show the date of the war entry in place of the break value.
    politics.set_russia_preparing(true);
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        auto& status = static_cast<TStatusForm&>(*r.form);
        EXPECT_EQ(status.BreakLbl.caption(), "War entry on Nov/Dec 1945");
        expect_sound_layout(status, "Russia preparing");
        // The caption is written by hand to try the layout with a three-digit break value, without
        // bringing the game into such a state.
        status.BreakLbl.set_caption("Russian Break Value is at 999");
        expect_sound_layout(status, "Russia's break value");
    });
    show_power_statistics(Form1, RUSSIA);
    // The political state is global and the fixture's TearDown does not reset it itself, so
    // Russia's preparation is undone here.
    politics = politic_state();
    politics_flags = {};
}

// --- the time-line ----------------------------------------------------------------------

TEST_F(NewPoland, ProductionShowsTheUnitsInProductionByTheTurnTheyAreReady) {
    start(1920, 1200);
    ASSERT_TRUE(Form1->ProductBtn.enabled());
    // A German unit bought for two turns, a British one for twelve.
    unit* german = nullptr;
    unit* british = nullptr;
    for (unit& u : units) {
        // Only buildable units qualify, as one with another status would already have a place in
        // the game; the first of each nation is taken.
        if (u.status() != BUILDABLE) continue;
        if (!german && u.nation() == GERMANY) german = &u;
        if (!british && u.nation() == BRITAIN) british = &u;
    }
    ASSERT_TRUE(german && british);
    for (auto [u, turns] : {std::pair{german, 2}, {british, 12}}) {
        // Status and countdown are set directly, bypassing the purchase, so that the turns are
        // known whatever the units' own build times are.
        u->set_status(IN_PRODUCTION);
        u->set_countdown(turns);
    }
    bool shown = false;
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        ASSERT_EQ(r.form_name, "NewUnitsForm");
        auto& w = static_cast<TNewUnitsForm&>(*r.form);
        shown = true;
        EXPECT_EQ(w.NowLbl.caption(), "Now");
        EXPECT_EQ(w.Next1Lbl.caption(), "Sep/Oct");  // the scenario starts in Jul/Aug
        // A turn is two months, so the sixth after Jul/Aug is Jul/Aug again, a year later.
        EXPECT_EQ(w.Next6Lbl.caption(), "Jul/Aug");
        EXPECT_EQ(w.Next7Lbl.caption(), "later");
        // The column is the countdown and the row the side, 0 for the Axis and 1 for the Allies: 2
        // turns give column 2, while 12 lie beyond the six named turns and fall into column 7,
        // "later". The space after the name keeps it from matching the beginning of a longer one.
        EXPECT_NE(w.cell_at(2, 0).picture->hint().find(german->name() + " "), std::string::npos);
        EXPECT_NE(w.cell_at(7, 1).picture->hint().find(british->name() + " "), std::string::npos);
        EXPECT_EQ(w.cell_at(2, 1).picture->hint().find(german->name() + " "), std::string::npos);
        expect_sound_layout(w, "time-line");
        ui::test::click(w.CloseBtn);
    });
    ui::test::click(Form1->ProductBtn);
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// A "later" cell with more units than its two lines hold keeps its icons
// inside its frame; its hint names them all.
TEST_F(NewPoland, ACrowdedTimelineCellKeepsItsIconsInsideItsFrame) {
    start(1920, 1200);
    std::vector<std::string> names;
    for (unit& u : units) {
        // Takes the first 20 buildable units of all nations on the Allied side, not of one nation,
        // since they share a row of the time-line.
        if (u.status() != BUILDABLE || alliance_side(nations.alliance(u.nation())) != ALLIED || names.size() >= 20)
            continue;
        u.set_status(IN_PRODUCTION);
        u.set_countdown(12);
        names.push_back(u.name());
    }
    // Guards the premise: with fewer units the cell might not be crowded, and the test would pass
    // without showing anything.
    ASSERT_EQ(names.size(), 20u);
    bool shown = false;
    ui::test::push_answer([&](ui::test::ModalRun& r) {
        auto& w = static_cast<TNewUnitsForm&>(*r.form);
        shown = true;
        const TNewUnitsForm::cell& later = w.cell_at(7, 1);
        for (const std::string& name : names) EXPECT_NE(later.picture->hint().find(name + " "), std::string::npos);
        const ui::Bitmap picture = later.picture->picture();
        // Every pixel from 4 short of the cell's width to the picture's right edge must have the
        // background colour, as an icon drawn too far would show there. The mask leaves the top
        // byte out of the comparison, and the ASSERT stops at the first wrong pixel instead of
        // reporting each one.
        for (int x = TNewUnitsForm::cell_width - 4; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, ui::clSilver) << x << "," << y;
        if (const char* path = std::getenv("VARNHOLT_TIMELINE_SCREENSHOT")) {
            ASSERT_TRUE(w.grab().save(path)) << path;
        }
        ui::test::click(w.CloseBtn);
    });
    ui::test::click(Form1->ProductBtn);
    EXPECT_TRUE(shown);
}

}  // namespace
