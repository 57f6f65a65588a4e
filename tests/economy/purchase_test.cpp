// Unit purchase: prices, purchases and cancellations, the list of a power,
// the Polish and French rule, the power buttons, and the guarantee the
// computer's buying rests on: a loop over these rules ends and no purse pays
// for more than it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/purchase.h"
#include "tests/economy/economy_fixture.h"
#include "tests/found.h"
#include "model/dice.h"

namespace {

class Purchase : public economy_test::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        add_nations_of_1940();
    }
    static std::vector<std::string> names(const std::vector<unit*>& listed) {
        std::vector<std::string> out;
        for (const unit* u : listed) out.push_back(u->name());
        return out;
    }
};

// --- prices ------------------------------------------------------------------------

struct cost_case {
    const char* name;
    bool computer, favoured;
    int status, cost, price;
};

void PrintTo(const cost_case& c, std::ostream* os) { *os << c.name; }

class UnitCost : public Purchase, public ::testing::WithParamInterface<cost_case> {};

TEST_P(UnitCost, ByPlayerOptionAndStatus) {
    const cost_case& c = GetParam();
    options.set_axis_computer(c.computer);
    options.set_computer_favored(c.favoured ? 1 : 0);
    const unit& u = add_unit(1, CORPS, GERMANY, c.status, c.cost);
    EXPECT_EQ(unit_cost(u), c.price);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, UnitCost,
    ::testing::Values(cost_case{"HumanNew", false, true, BUILDABLE, 10, 10},
                      cost_case{"HumanRebuild", false, true, DISSOLVED, 10, 5},
                      cost_case{"FavouredComputerNew", true, true, BUILDABLE, 10, 7},
                      cost_case{"FavouredComputerRebuild", true, true, DISSOLVED, 10, 4},
                      cost_case{"FavouredComputerBoughtNew", true, true, IN_PRODUCTION, 10, 7},
                      cost_case{"FavouredComputerBoughtRebuild", true, true, IN_PROD_DIS, 10, 4},
                      cost_case{"ComputerNotFavouredNew", true, false, BUILDABLE, 10, 10},
                      cost_case{"ComputerNotFavouredRebuild", true, false, DISSOLVED, 10, 5},
                      cost_case{"HumanOddRebuild", false, false, DISSOLVED, 7, 3},
                      cost_case{"FavouredOddNew", true, true, BUILDABLE, 7, 5},
                      cost_case{"FavouredOddRebuild", true, true, DISSOLVED, 7, 2},
                      cost_case{"FavouredRebuildOf15", true, true, DISSOLVED, 15, 6}),
    [](const ::testing::TestParamInfo<cost_case>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Purchase, EachUnitIsPaidByItsPower) {
    struct row {
        int nation, payer;
    };
    for (row r : {row{GERMANY, GERMANY}, row{HUNGARY, GERMANY}, row{BRITAIN, BRITAIN}, row{POLAND, BRITAIN},
                  row{FRANCE, BRITAIN}, row{ITALY, ITALY}, row{USA, USA}, row{RUSSIA, RUSSIA}})
        EXPECT_EQ(paying_power(add_unit(r.nation, CORPS, r.nation, BUILDABLE)), r.payer) << r.nation;
}

// --- buying and cancelling ------------------------------------------------------------

TEST_F(Purchase, BuyAndCancelRoundTripsPurseStatusAndCountdown) {
    struct row {
        int status, bought_status, price;
    };
    for (row r : {row{BUILDABLE, IN_PRODUCTION, 12}, row{DISSOLVED, IN_PROD_DIS, 6}}) {
        units.clear();
        set_purse(BRITAIN, 20);
        unit& u = add_unit(7, ARMY, FRANCE, r.status, 12);
        ASSERT_TRUE(buy_unit(u));
        EXPECT_EQ(nations.purse(BRITAIN), 20 - r.price);
        EXPECT_EQ(u.status(), r.bought_status);
        EXPECT_EQ(u.countdown(), COUNTDOWN_BOUGHT);
        EXPECT_TRUE(u.is_bought());
        cancel_purchase(u);
        EXPECT_EQ(nations.purse(BRITAIN), 20);
        EXPECT_EQ(u.status(), r.status);
        EXPECT_EQ(u.countdown(), 0);
        EXPECT_FALSE(u.is_bought());
    }
}

TEST_F(Purchase, AUnitThePurseCannotPayForIsNotBought) {
    set_purse(GERMANY, 9);
    unit& u = add_unit(1, AFV, GERMANY, BUILDABLE, 10);
    EXPECT_FALSE(can_afford(u));
    EXPECT_FALSE(buy_unit(u));
    EXPECT_EQ(nations.purse(GERMANY), 9);
    EXPECT_EQ(u.status(), BUILDABLE);
    set_purse(GERMANY, 10);
    EXPECT_TRUE(buy_unit(u));
    EXPECT_EQ(nations.purse(GERMANY), 0);
}

// --- rows ----------------------------------------------------------------------------

TEST_F(Purchase, RowsKeepTheirColumnsAndReadTheirNationBack) {
    unit& afv = add_unit(1, AFV, GERMANY, BUILDABLE, 25, 4);
    afv.set_name("7.Pz.Div");
    unit& ship = add_unit(2, ESCORT, POLAND, DISSOLVED, 8, 2);
    ship.set_name("Blyskawica12");
    EXPECT_EQ(purchase_row_text(afv), "7.Pz.Div       25  4                    1*");
    EXPECT_EQ(purchase_row_text(ship), "Blyskawica12    4  1                    6 ");
    set_purse(BRITAIN, 10);
    ASSERT_TRUE(buy_unit(ship));
    EXPECT_EQ(purchase_row_text(ship), "Blyskawica12  PURCHASED                 6 ");
    for (const unit* u : {&afv, &ship}) {
        const std::string row = purchase_row_text(*u);
        ASSERT_EQ(row.size(), 42u);
        EXPECT_EQ(purchase_row_nation(row), u->nation());
        EXPECT_EQ(purchase_row_marked(row), u->is_german_afv());
    }
    // A row too short or with no number where the nation stands names none.
    for (const char* bad :
         {"", "short", "U1                                     xx ", "U1                                        "})
        EXPECT_EQ(purchase_row_nation(bad), NO_NATION) << bad;
    // A row that ends with the nation's two characters still names it.
    EXPECT_EQ(purchase_row_nation(std::string(39, ' ') + " 6"), 6);
    EXPECT_FALSE(purchase_row_marked("short"));
}

// --- the list ------------------------------------------------------------------------

TEST_F(Purchase, RebuildsComeFirstThenNewUnitsThenShipsByNationAndType) {
    add_unit(1, SUB, FRANCE, BUILDABLE).set_name("FrSub");
    add_unit(2, CORPS, BRITAIN, BUILDABLE).set_name("BrCorps");
    add_unit(3, ARMY_GROUP, FRANCE, BUILDABLE).set_name("FrAG");
    add_unit(4, ESCORT, BRITAIN, BUILDABLE).set_name("BrEscort");
    add_unit(5, PLANE, POLAND, DISSOLVED).set_name("PlPlane");
    add_unit(6, AFV, BRITAIN, BUILDABLE).set_name("BrAFV");
    add_unit(7, CORPS, FRANCE, DISSOLVED).set_name("FrCorpsD");
    add_unit(8, AFV, BRITAIN, BUILDABLE).set_name("BrAFV2");
    // Not for Britain's list: another power's, another side's, not buyable.
    add_unit(9, CORPS, USA, BUILDABLE).set_name("UsCorps");
    add_unit(10, CORPS, GERMANY, BUILDABLE).set_name("GeCorps");
    add_unit(11, CORPS, BRITAIN, ON_MAP).set_name("BrOnMap");
    add_unit(12, CORPS, BRITAIN, IN_PRODUCTION).set_name("BrInProd");
    unit_purchase p;
    p.setup(ALLIED);
    p.show_nation(BRITAIN);
    EXPECT_EQ(p.heading(), "ALLIED UNITS AVAILABLE");
    // Among the units of one nation and type, the unit list's order (the last
    // pushed first).
    EXPECT_EQ(names(p.listed()), (std::vector<std::string>{"FrCorpsD", "PlPlane", "BrAFV2", "BrAFV", "BrCorps", "FrAG",
                                                           "BrEscort", "FrSub"}));
}

TEST_F(Purchase, EachPowerListsWhatItPaysForOnItsSideWhileAligned) {
    add_unit(1, CORPS, GERMANY, BUILDABLE).set_name("Ge");
    add_unit(2, CORPS, HUNGARY, BUILDABLE).set_name("Hu");
    add_unit(3, CORPS, ITALY, BUILDABLE).set_name("It");
    add_unit(4, CORPS, USA, BUILDABLE).set_name("Us");
    add_unit(5, CORPS, RUSSIA, BUILDABLE).set_name("Ru");
    unit_purchase axis;
    axis.setup(AXIS);
    EXPECT_EQ(axis.shown_power(), GERMANY);
    EXPECT_EQ(names(axis.listed()), (std::vector<std::string>{"Ge", "Hu"}));
    axis.show_nation(ITALY);
    EXPECT_EQ(names(axis.listed()), (std::vector<std::string>{"It"}));
    // A neutral Hungary is not aligned: its units wait.
    nation_record(HUNGARY).alliance = NEUTRAL;
    axis.show_nation(GERMANY);
    EXPECT_EQ(names(axis.listed()), (std::vector<std::string>{"Ge"}));

    unit_purchase allied;
    allied.setup(ALLIED);
    allied.show_nation(USA);
    EXPECT_TRUE(allied.listed().empty());  // the USA buys only while at war
    nation_record(USA).alliance = ALLIED;
    allied.show_nation(USA);
    EXPECT_EQ(names(allied.listed()), (std::vector<std::string>{"Us"}));
    nation_record(RUSSIA).alliance = ALLIED_FRIENDLY;
    allied.show_nation(RUSSIA);
    EXPECT_EQ(names(allied.listed()), (std::vector<std::string>{"Ru"}));
    allied.show_nation(BRITAIN);
    EXPECT_TRUE(allied.listed().empty());
}

TEST_F(Purchase, TheSelectionStaysWithinTheList) {
    for (int id = 1; id <= 3; ++id) add_unit(id, CORPS, GERMANY, BUILDABLE);
    unit_purchase p;
    p.setup(AXIS);
    EXPECT_EQ(p.selected(), nullptr);
    EXPECT_EQ(p.buy_caption(), "BUY");
    EXPECT_FALSE(p.buy_enabled());
    p.select(12);
    EXPECT_EQ(p.selected_row(), 2);
    p.select(-5);
    EXPECT_EQ(p.selected(), nullptr);
    p.select(0);
    ASSERT_FALSE(p.listed().empty());
    EXPECT_EQ(p.selected(), p.listed()[0]);
}

TEST_F(Purchase, PressingBuyBuysThenCancels) {
    set_purse(GERMANY, 15);
    add_unit(1, CORPS, GERMANY, BUILDABLE, 10);
    add_unit(2, CORPS, GERMANY, BUILDABLE, 10);
    unit_purchase p;
    p.setup(AXIS);
    p.select(0);
    ASSERT_TRUE(p.buy_enabled());
    ASSERT_TRUE(p.press_buy());
    EXPECT_EQ(nations.purse(GERMANY), 5);
    EXPECT_EQ(p.buy_caption(), "CANX");
    p.select(1);
    EXPECT_EQ(p.buy_caption(), "BUY");
    EXPECT_FALSE(p.buy_enabled());  // 5 PP left
    EXPECT_FALSE(p.press_buy());
    p.select(0);
    ASSERT_TRUE(p.press_buy());
    EXPECT_EQ(nations.purse(GERMANY), 15);
    EXPECT_EQ(p.buy_caption(), "BUY");
}

// --- the Polish and French rule ---------------------------------------------------------

enum { none_conquered, poland_conquered, france_conquered, both_conquered };

struct pol_fra_case {
    const char* name;
    bool rule;
    int side;
    int conquered;        // none, Poland alone, France alone or both CONQUERED
    bool pole_bought;     // the listed Polish unit is bought
    bool british_bought;  // the other listed British unit is bought
    bool british_buy;     // "BUY" of an unbought British unit
    bool pole_cancel;     // "CANX" of the Polish unit, when bought
};

void PrintTo(const pol_fra_case& c, std::ostream* os) { *os << c.name; }

class PolFraRule : public Purchase, public ::testing::WithParamInterface<pol_fra_case> {};

TEST_P(PolFraRule, DecidesWhatBritainMayBuyAndCancel) {
    const pol_fra_case& c = GetParam();
    options.set_must_buy_pol_fra(c.rule ? 1 : 0);
    set_purse(BRITAIN, 100);
    set_purse(GERMANY, 100);
    const int pole_nation = c.side == AXIS ? HUNGARY : POLAND;
    const int own = c.side == AXIS ? GERMANY : BRITAIN;
    unit& pole = add_unit(1, CORPS, pole_nation, BUILDABLE);
    unit& other = add_unit(2, CORPS, own, BUILDABLE);
    unit& british = add_unit(3, CORPS, own, BUILDABLE);
    if (c.side == AXIS) {
        // An Axis window never lists Polish units: a French unit of an Axis
        // France stands in for it.
        nation_record(FRANCE).alliance = AXIS;
        pole.set_nation(FRANCE);
    }
    if (c.conquered == poland_conquered) {
        // France still stands: its listed unit must be bought first.
        nation_record(POLAND).alliance = CONQUERED;
        pole.set_nation(FRANCE);
    }
    if (c.conquered == france_conquered) nation_record(FRANCE).alliance = CONQUERED;
    if (c.conquered == both_conquered) {
        // Conquered countries' units are not listed; the rule asks nothing
        // more.
        nation_record(POLAND).alliance = CONQUERED;
        nation_record(FRANCE).alliance = CONQUERED;
        pole.set_nation(own);
    }
    unit_purchase p;
    p.setup(c.side);
    // Bought while the list is shown: a list made again shows only what is
    // still to buy.
    if (c.pole_bought) {
        ASSERT_TRUE(buy_unit(pole));
    }
    if (c.british_bought) {
        ASSERT_TRUE(buy_unit(other));
    }
    auto row_of = [&](const unit& u) {
        for (std::size_t i = 0; i < p.listed().size(); ++i)
            if (p.listed()[i] == &u) return int(i);
        return -1;
    };
    ASSERT_GE(row_of(british), 0);
    p.select(row_of(british));
    EXPECT_EQ(p.buy_enabled(), c.british_buy);
    if (c.pole_bought && c.conquered != both_conquered) {
        p.select(row_of(pole));
        EXPECT_EQ(p.buy_caption(), "CANX");
        EXPECT_EQ(p.buy_enabled(), c.pole_cancel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PolFraRule,
    ::testing::Values(
        pol_fra_case{"RuleOff", false, ALLIED, none_conquered, false, false, true, true},
        pol_fra_case{"PolishUnitUnbought", true, ALLIED, none_conquered, false, false, false, true},
        pol_fra_case{"PolishUnitBought", true, ALLIED, none_conquered, true, false, true, true},
        pol_fra_case{"PolishCancelWhileABritishUnitIsBought", true, ALLIED, none_conquered, true, true, true, false},
        pol_fra_case{"RuleOffCancelWhileABritishUnitIsBought", false, ALLIED, none_conquered, true, true, true, true},
        pol_fra_case{"BothConquered", true, ALLIED, both_conquered, false, false, true, true},
        pol_fra_case{"PolandAloneConquered", true, ALLIED, poland_conquered, false, false, false, true},
        pol_fra_case{"FranceAloneConquered", true, ALLIED, france_conquered, false, false, false, true},
        pol_fra_case{"AxisSide", true, AXIS, none_conquered, false, false, true, true}),
    [](const ::testing::TestParamInfo<pol_fra_case>& info) { return std::string(info.param.name); });

// --- the power buttons ---------------------------------------------------------------------

struct button_case {
    const char* name;
    int side;
    int usa_code;
    bool axis_computer, allied_computer, russia_computer;
    const char* visible;  // one letter per power 0..4: v visible, - hidden
    const char* enabled;  // e enabled, - disabled
    bool buyable;
    int first;
};

void PrintTo(const button_case& c, std::ostream* os) { *os << c.name; }

class PowerButtons : public Purchase, public ::testing::WithParamInterface<button_case> {};

TEST_P(PowerButtons, FollowTheSideTheAlliancesAndThePlayers) {
    const button_case& c = GetParam();
    nation_record(RUSSIA).alliance = ALLIED;
    nation_record(USA).alliance = static_cast<unsigned char>(c.usa_code);
    options.set_axis_computer(c.axis_computer);
    options.set_allied_computer(c.allied_computer);
    options.set_russia_computer(c.russia_computer);
    unit_purchase p;
    EXPECT_EQ(p.setup(c.side), c.buyable);
    std::string visible, enabled;
    for (const power_button& b : p.buttons()) {
        visible += b.visible ? 'v' : '-';
        enabled += b.enabled ? 'e' : '-';
    }
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(p.first_power(), c.first);
    EXPECT_EQ(p.shown_power(), c.first);
    EXPECT_EQ(p.usa_on_axis_side(), c.side == AXIS && c.usa_code == AXIS);
}

// Powers in the order Russia, Germany, Britain, USA, Italy.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PowerButtons,
    ::testing::Values(button_case{"AxisHuman", AXIS, NEUTRAL, false, false, false, "-v--v", "eee-e", true, GERMANY},
                      button_case{"AlliedHumanUsaNeutral", ALLIED, NEUTRAL, false, false, false, "v-vv-", "eee-e",
                                  true, BRITAIN},
                      button_case{"AlliedHumanUsaAtWar", ALLIED, ALLIED, false, false, false, "v-vv-", "eeeee", true,
                                  BRITAIN},
                      button_case{"AlliedComputerRussiaHuman", ALLIED, ALLIED, false, true, false, "v-vv-", "ee--e",
                                  true, RUSSIA},
                      button_case{"AllAlliedComputer", ALLIED, ALLIED, false, true, true, "v-vv-", "-e--e", false,
                                  RUSSIA},
                      button_case{"AxisComputer", AXIS, NEUTRAL, true, false, false, "-v--v", "e-e--", false,
                                  GERMANY},
                      button_case{"AxisWithAnAxisUsa", AXIS, AXIS, false, false, false, "-v-vv", "eeeee", true,
                                  GERMANY}),
    [](const ::testing::TestParamInfo<button_case>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Purchase, ThePursesShownAreThoseOfThePowersOnTheSide) {
    nation_record(RUSSIA).alliance = ALLIED_FRIENDLY;
    unit_purchase p;
    p.setup(ALLIED);
    std::string shown;
    for (int power = 0; power < 5; ++power) shown += p.shows_purse(power) ? 's' : '-';
    EXPECT_EQ(shown, "s-s--");
    p.setup(AXIS);
    shown.clear();
    for (int power = 0; power < 5; ++power) shown += p.shows_purse(power) ? 's' : '-';
    EXPECT_EQ(shown, "-s--s");
}

// --- what the computer's buying rests on -----------------------------------------------------

TEST_F(Purchase, TheCheapestIsTheLowestPriceNowAndNeverOneOf999) {
    options.set_axis_computer(true);
    options.set_computer_favored(1);
    add_unit(1, CORPS, GERMANY, BUILDABLE, 999).set_name("Never");
    add_unit(2, CORPS, GERMANY, BUILDABLE, 8).set_name("Eight");    // 6 PP favoured
    add_unit(3, ARMY, GERMANY, BUILDABLE, 6).set_name("FirstSix");  // 4 PP
    add_unit(4, AFV, GERMANY, BUILDABLE, 6).set_name("LaterSix");
    unit_purchase p;
    p.setup(AXIS);
    p.fill_computer_list(GERMANY);
    ASSERT_NE(p.cheapest_listed(), nullptr);
    EXPECT_EQ(found(p.cheapest_listed(), "cheapest_listed").name(), "LaterSix");  // type AFV is listed before ARMY
    // A rebuild is listed alone while there is one, and is cheaper still.
    add_unit(5, CORPS, GERMANY, DISSOLVED, 20).set_name("Rebuild");
    p.fill_computer_list(GERMANY);
    EXPECT_EQ(names(p.listed()), (std::vector<std::string>{"Rebuild"}));
    EXPECT_EQ(unit_cost(*p.cheapest_listed()), 8);
    // Nothing under 999: no cheapest.
    units.clear();
    add_unit(6, CORPS, GERMANY, BUILDABLE, 1332);  // 999 PP favoured
    add_unit(7, CORPS, GERMANY, BUILDABLE, 2000);
    p.fill_computer_list(GERMANY);
    EXPECT_EQ(p.listed().size(), 2u);
    EXPECT_EQ(p.cheapest_listed(), nullptr);
}

// The computer's purchases for one power as they run over these rules: list
// the rebuilds or the new units, stop when nothing is listed or the purse is
// below the cheapest price, pick at random and buy what the purse covers,
// and after more than 20 misses in a row buy the cheapest and stop. Returns
// the passes it took; every purchase is recorded with its price.
struct computer_run {
    int passes = 0;
    int purchases = 0;
    int paid = 0;
    bool purse_never_short = true;
};

computer_run run_computer_purchases(int side, int power, int pass_limit) {
    computer_run run;
    unit_purchase p;
    p.setup(side);
    int misses = 0;
    auto buy = [&](unit& u) {
        const int purse = nations.purse(paying_power(u));
        const int price = unit_cost(u);
        if (!buy_unit(u)) return false;
        if (price > purse) run.purse_never_short = false;
        run.paid += purse - nations.purse(paying_power(u));
        ++run.purchases;
        return true;
    };
    while (run.passes++ < pass_limit) {
        p.fill_computer_list(power);
        const unit* cheapest = p.cheapest_listed();
        if (p.listed().empty() || !cheapest || nations.purse(power) < unit_cost(*cheapest)) break;
        unit& pick = *p.listed()[std::size_t(general_data::random(int(p.listed().size()) - 1))];
        if (can_afford(pick) && buy(pick)) {
            misses = 0;
            continue;
        }
        if (++misses > 20) {
            buy(*p.cheapest_listed());
            break;
        }
    }
    return run;
}

TEST_F(Purchase, ALoopOverTheBuyingRulesStopsBelowTheCheapestPrice) {
    options.set_axis_computer(true);
    options.set_computer_favored(1);
    set_purse(GERMANY, 6);
    add_unit(1, CORPS, GERMANY, BUILDABLE, 10);  // 7 PP
    add_unit(2, ARMY, GERMANY, BUILDABLE, 14);   // 10 PP
    dice::seed(1);
    const computer_run run = run_computer_purchases(AXIS, GERMANY, 1000);
    EXPECT_EQ(run.passes, 1);
    EXPECT_EQ(run.purchases, 0);
    EXPECT_EQ(nations.purse(GERMANY), 6);
    set_purse(GERMANY, 7);
    const computer_run second = run_computer_purchases(AXIS, GERMANY, 1000);
    EXPECT_EQ(second.purchases, 1);
    EXPECT_EQ(nations.purse(GERMANY), 0);
}

TEST_F(Purchase, ALoopOverTheBuyingRulesEndsAndNeverSpendsMoreThanThePurse) {
    options.set_axis_computer(true);
    options.set_computer_favored(1);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        units.clear();
        set_purse(GERMANY, 37);
        // Favoured prices 0, 1, 3, 7, 15, 22, 750 and 749.
        const int costs[] = {0, 2, 4, 10, 20, 30, 1000, 999};
        for (int i = 0; i < 8; ++i) add_unit(i + 1, CORPS, GERMANY, BUILDABLE, costs[i]);
        add_unit(20, ARMY, GERMANY, DISSOLVED, 12);  // 4 PP, bought first
        dice::seed(seed);
        const computer_run run = run_computer_purchases(AXIS, GERMANY, 1000);
        EXPECT_LT(run.passes, 1000) << "seed " << seed;
        EXPECT_TRUE(run.purse_never_short) << "seed " << seed;
        EXPECT_EQ(run.paid, 37 - nations.purse(GERMANY)) << "seed " << seed;
        EXPECT_GE(nations.purse(GERMANY), 0);
    }
}

// The computer buys while its purse reaches the cheapest unit's undiscounted
// cost: a favoured corps of cost 10 costs it 7, yet a purse of 9 buys nothing.
TEST_F(Purchase, TheComputerBuysWhileItsPurseReachesTheCheapestUndiscountedCost) {
    options.set_axis_computer(true);
    options.set_computer_favored(1);
    for (const auto& [purse, bought] : {std::pair{9, false}, std::pair{10, true}}) {
        SCOPED_TRACE(purse);
        units.clear();
        set_purse(GERMANY, purse);
        unit& u = add_unit(1, CORPS, GERMANY, BUILDABLE, 10);
        unit_purchase p;
        p.setup(AXIS);
        p.ai_buy_units(GERMANY);
        EXPECT_EQ(u.status(), bought ? IN_PRODUCTION : BUILDABLE);
        EXPECT_EQ(nations.purse(GERMANY), bought ? purse - 7 : purse);
        EXPECT_TRUE(p.listed().empty());
    }
}

// The fallback after the misses once bought the cheapest unit whether the
// purse covered it or not (the purse stopped at 0 and the unit came free):
// the purchase is refused now.
TEST_F(Purchase, TheFallbackPurchaseOfTheCheapestIsRefusedWhenThePurseIsShort) {
    set_purse(GERMANY, 3);
    unit& u = add_unit(1, CORPS, GERMANY, BUILDABLE, 10);
    unit_purchase p;
    p.setup(AXIS);
    p.fill_computer_list(GERMANY);
    ASSERT_EQ(p.cheapest_listed(), &u);
    EXPECT_FALSE(buy_unit(*p.cheapest_listed()));
    EXPECT_EQ(nations.purse(GERMANY), 3);
    EXPECT_EQ(u.status(), BUILDABLE);
}

// After buying the cheapest unit the computer looks for the cheapest again:
// a favoured corps of cost 4 bought from a purse of 10 leaves 7, short of the
// army's undiscounted 8, so the army (6 PP to it) stays unbought.
TEST_F(Purchase, TheComputerLooksForTheCheapestAgainOnceItBoughtIt) {
    options.set_axis_computer(true);
    options.set_computer_favored(1);
    set_purse(GERMANY, 10);
    unit& corps = add_unit(1, CORPS, GERMANY, BUILDABLE, 4);  // 3 PP
    unit& army = add_unit(2, ARMY, GERMANY, BUILDABLE, 8);    // 6 PP
    unit_purchase p;
    p.setup(AXIS);
    p.fill_computer_list(GERMANY);
    ASSERT_EQ(p.listed().size(), 2u);
    const int corps_row = p.listed()[0] == &corps ? 0 : 1;
    ASSERT_TRUE(test_files::seed_where([&] { return general_data::random(1) == corps_row; }, "the corps first"));
    p.ai_buy_units(GERMANY);
    EXPECT_EQ(corps.status(), IN_PRODUCTION);
    EXPECT_EQ(army.status(), BUILDABLE);
    EXPECT_EQ(nations.purse(GERMANY), 7);
}

// The fallback buys the cheapest only after 21 picks in a row that the purse
// could not pay for: a 21st pick of an affordable unit is bought as picked.
TEST_F(Purchase, TheFallbackToTheCheapestComesAfterTheTwentyFirstFailedPick) {
    options.set_axis_computer(true);
    set_purse(GERMANY, 6);
    unit& cheap = add_unit(1, CORPS, GERMANY, BUILDABLE, 2);
    unit& other = add_unit(2, CORPS, GERMANY, BUILDABLE, 5);
    for (int i = 0; i < 40; ++i) add_unit(10 + i, CORPS, GERMANY, BUILDABLE, 50);
    unit_purchase p;
    p.setup(AXIS);
    p.fill_computer_list(GERMANY);
    const std::vector<unit*> listed = p.listed();
    ASSERT_EQ(listed.size(), 42u);
    const int last = int(listed.size()) - 1;
    auto pick = [&] { return listed[std::size_t(general_data::random(last))]; };
    ASSERT_TRUE(test_files::seed_where(
        [&] {
            for (int i = 0; i < 20; ++i)
                if (pick()->cost() < 50) return false;
            return pick() == &other;
        },
        "20 unaffordable picks, then the corps of 5"));
    p.ai_buy_units(GERMANY);
    EXPECT_EQ(other.status(), IN_PRODUCTION);
    EXPECT_EQ(cheap.status(), BUILDABLE);
    EXPECT_EQ(nations.purse(GERMANY), 1);
}

}  // namespace
