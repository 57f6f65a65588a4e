// The research purchase walked on both sides of its conditions on the small
// map: each power's button of the Buy Research Points dialog for the side to
// move, by its purse against the price, by who plays its research side and by
// the bulbs the side holds; and the research window's Buy.
#include <gtest/gtest.h>

#include <string>

#include "economy/research.h"
#include "model/nations.h"
#include "play/Research.h"
#include "play/buybulbs.h"
#include "tests/play/window_states_fixture.h"

namespace {

using namespace window_states;

class ResearchPurchase : public WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        saved_ = research;
        fresh_research();
    }
    void TearDown() override {
        research = saved_;
        WindowStates::TearDown();
    }
    // No bulb held by any side, and each side's price 12.
    static void fresh_research() {
        research = research_state();
        for (int s : {RUSSIAN_RESEARCH, AXIS_RESEARCH, ALLIED_RESEARCH}) {
            research.add_spare_bulbs(s, -research.spare_bulbs(s));
            research.add_to_price_base(s, 10 - research.price_base(s));
        }
    }
    // The power's purse made the amount.
    static void purse(int power, int amount) { nations.add_purse(power, amount - nations.purse(power)); }
    research_state saved_;
};

struct buy_states {
    bool germany, italy, britain, usa, russia;
    bool operator==(const buy_states&) const = default;
};

std::ostream& operator<<(std::ostream& out, const buy_states& s) {
    return out << "Germany " << s.germany << " Italy " << s.italy << " Britain " << s.britain << " USA " << s.usa
               << " Russia " << s.russia;
}

struct buy_case {
    const char* what;
    int research_side, side_to_move;
    int germany, italy, britain, usa, russia;  // the purses less the price
    bool axis_computer, allied_computer, russia_computer;
    bool full;  // the research side holds its 20 bulbs
    buy_states enabled;
};

// A power's button is enabled for a power of the side to move whose purse
// holds its research side's price, unless the computer plays that side's
// leader (Germany, Britain or Russia) or the side holds 20 bulbs; the
// buttons of the research side's powers alone are shown, and a press buys
// exactly when its button is enabled.
TEST_F(ResearchPurchase, EachPowersButtonFollowsItsPurseAndWhoPlaysTheSide) {
    // clang-format off
    const buy_case cases[] = {
        {"Axis research, the Axis to move, purses at the price", AXIS_RESEARCH, AXIS, 0, 0, 7, 7, 7, false, false, false, false, {true, true, false, false, false}},
        {"Germany a point short",          AXIS_RESEARCH, AXIS, -1, 0, 7, 7, 7, false, false, false, false, {false, true, false, false, false}},
        {"Italy a point short",            AXIS_RESEARCH, AXIS, 0, -1, 7, 7, 7, false, false, false, false, {true, false, false, false, false}},
        {"the Axis the computer's",        AXIS_RESEARCH, AXIS, 7, 7, 7, 7, 7, true,  false, false, false, {false, false, false, false, false}},
        {"the Allies the computer's",      AXIS_RESEARCH, AXIS, 7, 7, 7, 7, 7, false, true,  true,  false, {true, true, false, false, false}},
        {"20 bulbs held",                  AXIS_RESEARCH, AXIS, 7, 7, 7, 7, 7, false, false, false, true,  {false, false, false, false, false}},
        {"the Allies to move",             AXIS_RESEARCH, ALLIED, 7, 7, 7, 7, 7, false, false, false, false, {false, false, true, true, true}},
        {"Allied research, the Allies to move", ALLIED_RESEARCH, ALLIED, 7, 7, 0, 0, 7, false, false, false, false, {false, false, true, true, true}},
        {"the USA a point short",          ALLIED_RESEARCH, ALLIED, 7, 7, 0, -1, 7, false, false, false, false, {false, false, true, false, true}},
        {"the Allies the computer's",      ALLIED_RESEARCH, ALLIED, 7, 7, 7, 7, 7, false, true,  false, false, {false, false, false, false, true}},
        {"Russia the computer's",          ALLIED_RESEARCH, ALLIED, 7, 7, 7, 7, 7, false, false, true,  false, {false, false, true, true, false}},
        {"Russian research",               RUSSIAN_RESEARCH, ALLIED, 7, 7, 7, 7, 0, false, false, false, false, {false, false, true, true, true}},
        {"Russia a point short",           RUSSIAN_RESEARCH, ALLIED, 7, 7, 7, 7, -1, false, false, false, false, {false, false, true, true, false}},
        {"Russia the computer's",          RUSSIAN_RESEARCH, ALLIED, 7, 7, 7, 7, 7, false, false, true,  false, {false, false, true, true, false}},
        {"the Allies the computer's, not Russia", RUSSIAN_RESEARCH, ALLIED, 7, 7, 7, 7, 7, false, true, false, false, {false, false, false, false, true}},
    };
    // clang-format on
    for (const buy_case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_research();
        if (c.full) research.add_spare_bulbs(c.research_side, 20);
        const int price = research.bulb_price(c.research_side);
        purse(GERMANY, price + c.germany);
        purse(ITALY, price + c.italy);
        purse(BRITAIN, price + c.britain);
        purse(USA, price + c.usa);
        purse(RUSSIA, price + c.russia);
        options.set_axis_computer(c.axis_computer);
        options.set_allied_computer(c.allied_computer);
        options.set_russia_computer(c.russia_computer);
        game_data.set_side(c.side_to_move);
        TBuyBulbForm dialog(Form1);
        dialog.setup(c.research_side, c.side_to_move);
        const buy_states shown{dialog.GermanyBtn.enabled(), dialog.ItalyBtn.enabled(), dialog.BritainBtn.enabled(),
                               dialog.USBtn.enabled(), dialog.RussiaBtn.enabled()};
        EXPECT_EQ(shown, c.enabled);
        EXPECT_EQ(dialog.GermanyBtn.visible(), c.research_side == AXIS_RESEARCH);
        EXPECT_EQ(dialog.ItalyBtn.visible(), c.research_side == AXIS_RESEARCH);
        EXPECT_EQ(dialog.BritainBtn.visible(), c.research_side == ALLIED_RESEARCH);
        EXPECT_EQ(dialog.USBtn.visible(), c.research_side == ALLIED_RESEARCH);
        EXPECT_EQ(dialog.RussiaBtn.visible(), c.research_side == RUSSIAN_RESEARCH);
        for (auto [power, on] : {std::pair{GERMANY, shown.germany},
                                 {ITALY, shown.italy},
                                 {BRITAIN, shown.britain},
                                 {USA, shown.usa},
                                 {RUSSIA, shown.russia}}) {
            const int before = nations.purse(power);
            dialog.buy(power);
            EXPECT_EQ(nations.purse(power) < before, on) << "power " << power;
            fresh_research();
            if (c.full) research.add_spare_bulbs(c.research_side, 20);
            purse(power, before);
            dialog.setup(c.research_side, c.side_to_move);
        }
    }
}

// The research window's Buy: for a research side the player plays that may
// buy a point now.
TEST_F(ResearchPurchase, TheResearchWindowsBuyIsForThePlayersSideThatMayBuy) {
    struct window_case {
        const char* what;
        int power, side_to_move, purse;  // less the price
        bool axis_computer, full, enabled;
    };
    // clang-format off
    const window_case cases[] = {
        {"Germany's, the Axis to move",   GERMANY, AXIS,   0,  false, false, true},
        {"Germany a point short",         GERMANY, AXIS,   -1, false, false, false},
        {"the Axis the computer's",       GERMANY, AXIS,   7,  true,  false, false},
        {"20 bulbs held",                 GERMANY, AXIS,   7,  false, true,  false},
        {"the Allies to move",            GERMANY, ALLIED, 7,  false, false, false},
    };
    // clang-format on
    TResearchForm& window = research_window();
    for (const window_case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_research();
        if (c.full) research.add_spare_bulbs(AXIS_RESEARCH, 20);
        purse(GERMANY, research.bulb_price(AXIS_RESEARCH) + c.purse);
        purse(ITALY, 0);
        options.set_axis_computer(c.axis_computer);
        game_data.set_side(c.side_to_move);
        window.show_research(c.power);
        EXPECT_EQ(window.BuyBtn.enabled(), c.enabled);
    }
}

}  // namespace
