// Buying bomber points: the pay buttons of each side by the powers' purses,
// wars and players, the purchase itself and the most points a fleet holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/bomber.h"
#include "economy/bomber_purchase.h"
#include "tests/economy/economy_fixture.h"

namespace {

class BomberPurchase : public economy_test::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        bombers = bomber_state();
        ASSERT_TRUE(bombers.read_bomber(file("BOMBER\r\n 2 0 2 25 \r\n 1 0 1 30 \r\n")));
        add_nations_of_1940();
        for (int power = 0; power < general_data::powers; ++power) set_purse(power, 100);
    }
    void TearDown() override {
        bombers = bomber_state();
        EconomyTest::TearDown();
    }
    // The enabled pay buttons, by power, for the side.
    static std::vector<int> enabled(int side) {
        bomber_purchase p;
        p.set_side(side);
        std::vector<int> out;
        for (int power = 0; power < general_data::powers; ++power)
            if (p.row(power).enabled) out.push_back(power);
        return out;
    }
};

TEST_F(BomberPurchase, EachSideShowsItsPowersWithTheSidesPrice) {
    bomber_purchase axis;
    axis.set_side(general_data::axis_side);
    EXPECT_EQ(axis.row(GERMANY).label, "Pay 25 Axis PP?");
    EXPECT_EQ(axis.row(ITALY).label, "Pay 25 Italian PP?");
    for (int power : {GERMANY, ITALY}) EXPECT_TRUE(axis.row(power).visible) << power;
    for (int power : {RUSSIA, BRITAIN, USA}) EXPECT_FALSE(axis.row(power).visible) << power;

    bomber_purchase allies;
    allies.set_side(general_data::allied_side);
    EXPECT_EQ(allies.row(BRITAIN).label, "Pay 30 Allied PP?");
    EXPECT_EQ(allies.row(USA).label, "Pay 30 US PP?");
    EXPECT_EQ(allies.row(RUSSIA).label, "Pay 30 Russian PP?");
    for (int power : {RUSSIA, BRITAIN, USA}) EXPECT_TRUE(allies.row(power).visible) << power;
    for (int power : {GERMANY, ITALY}) EXPECT_FALSE(allies.row(power).visible) << power;
    EXPECT_FALSE(allies.row(9).visible);
}

// Each power needs the price in its purse; Italy, the USA and Russia must be
// at war; Britain's player buys for Britain and the USA, Russia's for Russia.
TEST_F(BomberPurchase, ThePayButtonsFollowPursesWarsAndPlayers) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<int> axis, allies;
    };
    const std::vector<Case> cases = {
        {"1940: the USA and Russia neutral", [] {}, {GERMANY, ITALY}, {BRITAIN}},
        {"all at war",
         [] {
             nation_record(USA).alliance = ALLIED;
             nation_record(RUSSIA).alliance = ALLIED;
         },
         {GERMANY, ITALY},
         {RUSSIA, BRITAIN, USA}},
        {"purses short of the price",
         [] {
             nation_record(USA).alliance = ALLIED;
             set_purse(GERMANY, 24);
             set_purse(ITALY, 25);
             set_purse(BRITAIN, 29);
             set_purse(USA, 30);
         },
         {ITALY},
         {USA}},
        {"Italy neutral", [] { nation_record(ITALY).alliance = NEUTRAL; }, {GERMANY}, {BRITAIN}},
        {"Britain played by the computer",
         [] {
             nation_record(USA).alliance = ALLIED;
             nation_record(RUSSIA).alliance = ALLIED;
             options.set_allied_computer(true);
         },
         {GERMANY, ITALY},
         {RUSSIA}},
        {"Russia played by the computer",
         [] {
             nation_record(RUSSIA).alliance = ALLIED;
             options.set_russia_computer(true);
         },
         {GERMANY, ITALY},
         {BRITAIN}},
        {"the USA on the Axis side: its points are still bought by Britain's player",
         [] {
             nation_record(USA).alliance = AXIS;
             options.set_axis_computer(true);
         },
         {GERMANY, ITALY},
         {BRITAIN, USA}},
    };
    for (const Case& c : cases) {
        clear_nations();
        add_nations_of_1940();
        for (int power = 0; power < general_data::powers; ++power) set_purse(power, 100);
        options.set_allied_computer(false);
        options.set_axis_computer(false);
        options.set_russia_computer(false);
        c.setup();
        EXPECT_EQ(enabled(general_data::axis_side), c.axis) << c.name;
        EXPECT_EQ(enabled(general_data::allied_side), c.allies) << c.name;
        EXPECT_EQ(bomber_point_buyable(general_data::axis_side), !c.axis.empty()) << c.name;
        EXPECT_EQ(bomber_point_buyable(general_data::allied_side), !c.allies.empty()) << c.name;
    }
}

// A press pays the price and adds a point; the buttons follow the purse, so
// several points can be bought in a row until the money runs out.
TEST_F(BomberPurchase, PressingBuysPointsWhileThePurseLasts) {
    set_purse(ITALY, 60);
    bomber_purchase p;
    p.set_side(general_data::axis_side);
    EXPECT_TRUE(p.press(ITALY));
    EXPECT_TRUE(p.press(ITALY));
    EXPECT_EQ(nation_record(ITALY).purse, 10);
    EXPECT_EQ(bombers.bomber_points(general_data::axis_side), 4);
    EXPECT_FALSE(p.row(ITALY).enabled);
    EXPECT_FALSE(p.press(ITALY));
    EXPECT_FALSE(p.press(BRITAIN)) << "not a button of the Axis";
    EXPECT_EQ(bombers.bomber_points(general_data::axis_side), 4);
    EXPECT_EQ(bombers.bomber_points(general_data::allied_side), 1);
}

TEST_F(BomberPurchase, ThePurseNeverFallsBelowZero) {
    set_purse(GERMANY, 5);
    EXPECT_TRUE(buy_bomber_point(GERMANY, general_data::axis_side));
    EXPECT_EQ(nation_record(GERMANY).purse, 0);
    EXPECT_EQ(bombers.bomber_points(general_data::axis_side), 3);
}

// A fleet holds at most the 99 points its field in the game file carries: a
// hundredth is refused and costs nothing, so no saved game loses a point.
TEST_F(BomberPurchase, AFullFleetBuysNoMore) {
    bombers.add_bomber_points(general_data::allied_side, 97);
    ASSERT_EQ(bombers.bomber_points(general_data::allied_side), 98);
    set_purse(BRITAIN, 1000);
    EXPECT_TRUE(buy_bomber_point(BRITAIN, general_data::allied_side));
    EXPECT_FALSE(buy_bomber_point(BRITAIN, general_data::allied_side));
    EXPECT_EQ(bombers.bomber_points(general_data::allied_side), bomber_state::point_limit);
    EXPECT_EQ(nation_record(BRITAIN).purse, 970);
    EXPECT_EQ(enabled(general_data::allied_side), std::vector<int>{});
    EXPECT_FALSE(bomber_point_buyable(general_data::allied_side));
}

}  // namespace
