// The bombing windows on the scenario: the bomber window of each side with
// its labels, icons and target buttons, buying bomber points, a raid at the
// start of a turn in the results window, the Axis target change through the
// turn sequence, and the "BOMBER" section through the roads. A picture of
// the three windows goes to bombing.png beside the test (and to
// VARNHOLT_BOMBING_SCREENSHOT when it is set: scripts/screenshot.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "economy/bomber.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "play/BombRes.h"
#include "play/Bomber.h"
#include "play/BuyBomb.h"
#include "play/MainForm.h"
#include "sequence/game_road.h"
#include "play/info.h"
#include "sequence/turns.h"
#include "tests/play/poland_fixture.h"
#include "ui/application.h"
#include "ui/testing.h"
#include "model/dice.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "BOMBER" keyword line and the three lines after it.
std::string bomber_block(const std::string& text) {
    std::size_t at = text.find("\r\nBOMBER\r\n");
    if (at == std::string::npos) return "";
    std::size_t end = at + 2;
    for (int i = 0; i < 4; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(at + 2, end - at - 2);
}

class BomberWindows : public map_test::NewPoland {
protected:
    BomberWindows() { ui::test::clear_answers(); }
    ~BomberWindows() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        TBomberForm& w = bomber_window();
        w.BomberImageList.load_strip(map_test::game_file("bmp/bombers.bmp"));
        w.hide();
        bombers = bomber_state();
    }
    void start_poland() {
        start(1920, 1200);
        ASSERT_FALSE(units.is_empty());
    }
    // Icon i of the strip in a colour of its own, so that a picture tells
    // which icon stands where.
    static ui::TColor probe(int i) { return ui::rgb(20 + 15 * i, 200 - 10 * i, 40 + 5 * i); }
    static void probe_icons(TBomberForm& w) {
        ui::Bitmap strip(13 * TBomberForm::icon_width, TBomberForm::icon_height, 0);
        ui::Canvas c = strip.canvas();
        for (int i = 0; i < 13; ++i) {
            c.set_brush_color(probe(i));
            c.fill_rect({i * TBomberForm::icon_width, 0, (i + 1) * TBomberForm::icon_width, TBomberForm::icon_height});
        }
        w.BomberImageList.set_strip(strip);
    }
    // The icon whose middle stands at the left edge x of a picture, or -1.
    static int icon_at(const ui::Image& picture, int left) {
        const ui::TColor c = picture.picture().pixel(left + 15, 12) & 0xFFFFFF;
        for (int i = 0; i < 13; ++i)
            if (c == (probe(i) & 0xFFFFFF)) return i;
        return -1;
    }
    // The icons of a picture of n icons, from the left.
    static std::vector<int> icons_of(const ui::Image& picture, int n) {
        std::vector<int> out;
        const int step = picture.picture().width() / (n + 1);
        for (int i = 1; i <= n; ++i) out.push_back(icon_at(picture, i * step - 15));
        return out;
    }
    // Planes of the nation that may guard put on guard, at most n.
    static int put_on_guard(int nation, int n) {
        int put = 0;
        for (unit& u : units)
            if (put < n && u.nation() == nation && u.can_guard()) {
                u.set_used(true);
                ++put;
            }
        return put;
    }
};

// The scenario's fleets come from its section, and a save writes it back as
// it was.
TEST_F(BomberWindows, TheScenariosBomberSectionIsReadAndSavedBack) {
    start_poland();
    EXPECT_EQ(bombers.bomber_points(0), 0);
    EXPECT_EQ(bombers.target_owner(0), BRITAIN);
    EXPECT_EQ(bombers.bomber_points(1), 1);
    EXPECT_EQ(bombers.target_type(1), BOMB_FACTORIES);
    EXPECT_EQ(bombers.target_owner(1), GERMANY);
    EXPECT_EQ(bombers.bomber_price(1), 10);
    ASSERT_TRUE(save_to_file(dir.file("bomber.vhx")));
    const std::string saved = bomber_block(read_file(dir.file("bomber.vhx")));
    EXPECT_EQ(saved, "BOMBER\r\n 0 0 2 10 \r\n 1 0 1 10 \r\n\r\n");
    EXPECT_EQ(saved, bomber_block(read_file(map_test::game_file("Poland.sce"))));
}

TEST_F(BomberWindows, ShowsTheFleetOfEachSide) {
    start_poland();
    TBomberForm& w = bomber_window();
    probe_icons(w);
    bombers.add_bomber_points(0, 2);
    w.show_side(general_data::allied_side);
    EXPECT_EQ(w.caption(), "ALLIED bomber information.");
    EXPECT_EQ(w.Label1.caption(), "ALLIED Strategic Bomber Fleet.");
    EXPECT_EQ(w.BcountLbl.caption(), " 1 Strategic Bomber Points");
    EXPECT_EQ(w.ObjectiveLbl.caption(), "Objective: Bomb Factories");
    EXPECT_EQ(w.TargetOwnerLbl.caption(), "Destroy: Germany");
    EXPECT_TRUE(w.TargetOwnerBtn.visible());
    EXPECT_FALSE(w.TargetOwnerBtn.enabled());
    // One icon per attack, each side's own: 2 Axis, 1 Allied.
    EXPECT_EQ(icons_of(w.AxisImage, 2), (std::vector<int>{1, 1}));
    EXPECT_EQ(icons_of(w.AlliedImage, 1), std::vector<int>{0});
    EXPECT_EQ(icon_at(w.AlliedImage, 2 * 368 / 3 - 15), -1) << "only one";

    w.show_side(general_data::axis_side);
    EXPECT_EQ(w.caption(), "AXIS bomber information.");
    EXPECT_EQ(w.BcountLbl.caption(), " 2 Strategic Bomber Points");
    EXPECT_EQ(w.TargetOwnerLbl.caption(), "Destroy: Britain");
    EXPECT_FALSE(w.TargetOwnerBtn.enabled()) << "Russia is not at war in 1939";
}

TEST_F(BomberWindows, TheTargetButtonsChooseTheKindAndTheEnemy) {
    start_poland();
    TBomberForm& w = bomber_window();
    nations.set_alliance(RUSSIA, ALLIED);
    w.show_side(general_data::axis_side);
    w.show_form();
    struct Press {
        ui::Button* button;
        int type;
        const char* objective;
    };
    for (Press p : {Press{&w.HarborsBtn, BOMB_HARBORS, "Objective: Bomb Harbors"},
                    {&w.OilBtn, BOMB_OIL, "Objective: Bomb OIL Production"},
                    {&w.FactoryBtn, BOMB_FACTORIES, "Objective: Bomb Factories"}}) {
        ui::test::click(*p.button);
        EXPECT_EQ(bombers.target_type(0), p.type);
        EXPECT_EQ(w.ObjectiveLbl.caption(), p.objective);
    }
    EXPECT_EQ(bombers.target_type(1), BOMB_FACTORIES) << "the other side keeps its target";

    ASSERT_TRUE(w.TargetOwnerBtn.enabled());
    EXPECT_EQ(w.TargetOwnerBtn.caption(), "RUSSIA");
    ui::test::click(w.TargetOwnerBtn);
    EXPECT_EQ(bombers.target_owner(0), RUSSIA);
    EXPECT_EQ(w.TargetOwnerLbl.caption(), "Destroy: Russia");
    EXPECT_EQ(w.TargetOwnerBtn.caption(), "BRITAIN");
    ui::test::click(w.TargetOwnerBtn);
    EXPECT_EQ(bombers.target_owner(0), BRITAIN);
    EXPECT_EQ(w.TargetOwnerBtn.caption(), "RUSSIA");
    ui::test::click(w.CloseBtn);
    EXPECT_FALSE(w.visible());
}

TEST_F(BomberWindows, BuyOpensTheDialogAndEachPointShowsAtOnce) {
    start_poland();
    TBomberForm& w = bomber_window();
    probe_icons(w);
    nations.add_purse(GERMANY, 15 - nations.purse(GERMANY));
    w.show_side(general_data::axis_side);
    w.show_form();
    ASSERT_TRUE(w.BuyBtn.enabled());
    bool bought = false;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "BuyBomberForm");
        auto& d = static_cast<TBuyBomberForm&>(*run.form);
        EXPECT_EQ(run.caption, "Buy Bombers");
        EXPECT_EQ(d.left(), 200);
        EXPECT_EQ(d.top(), 100);
        EXPECT_TRUE(d.AxisBtn.visible());
        EXPECT_TRUE(d.ItalyBtn.visible());
        EXPECT_FALSE(d.ItalyBtn.enabled()) << "Italy is not at war in 1939";
        EXPECT_FALSE(d.AlliedBtn.visible());
        EXPECT_FALSE(d.RussiaLbl.visible());
        EXPECT_EQ(d.AxisLbl.caption(), "Pay 10 Axis PP?");
        EXPECT_EQ(d.ItalyLbl.caption(), "Pay 10 Italian PP?");
        ui::test::click(d.AxisBtn);
        EXPECT_EQ(icons_of(w.AxisImage, 1), std::vector<int>{1}) << "the bomber window shows the new point";
        EXPECT_FALSE(d.AxisBtn.enabled()) << "5 PP left";
        bought = true;
        ui::test::click(d.CloseBtn);
    });
    ui::test::click(w.BuyBtn);
    EXPECT_TRUE(bought);
    EXPECT_EQ(nations.purse(GERMANY), 5);
    EXPECT_EQ(bombers.bomber_points(0), 1);
    EXPECT_EQ(w.BcountLbl.caption(), " 1 Strategic Bomber Points");
    EXPECT_FALSE(w.BuyBtn.enabled());

    // The Allies pay with Britain alone while the USA and Russia are at peace.
    for (int power : {BRITAIN, USA, RUSSIA}) nations.add_purse(power, 20 - nations.purse(power));
    w.show_side(general_data::allied_side);
    EXPECT_FALSE(w.BuyBtn.enabled()) << "the scenario's Allies are computer-played";
    options.set_allied_computer(false);
    w.show_side(general_data::allied_side);
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        auto& d = static_cast<TBuyBomberForm&>(*run.form);
        EXPECT_EQ(d.AlliedLbl.caption(), "Pay 10 Allied PP?");
        EXPECT_EQ(d.USLbl.caption(), "Pay 10 US PP?");
        EXPECT_EQ(d.RussiaLbl.caption(), "Pay 10 Russian PP?");
        EXPECT_TRUE(d.AlliedBtn.enabled());
        EXPECT_FALSE(d.USBtn.enabled());
        EXPECT_FALSE(d.RussiaBtn.enabled());
        EXPECT_FALSE(d.AxisBtn.visible());
        ui::test::click(d.CloseBtn);
    });
    ASSERT_TRUE(w.BuyBtn.enabled());
    ui::test::click(w.BuyBtn);
    w.hide();
}

// The raids at the start of a turn: each shows its results window at Top 50,
// Left 150 with the hits, the bombers and the damage; the game log gets the
// hits. A fleet with no point still shows its raid.
TEST_F(BomberWindows, ARaidAtTheTurnStartShowsItsResults) {
    start_poland();
    TBomberForm& w = bomber_window();
    probe_icons(w);
    bombers.add_bomber_points(1, 2);
    int shown = 0;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "BombResultsForm");
        auto& f = static_cast<TBombResultsForm&>(*run.form);
        EXPECT_EQ(f.left(), 150);
        EXPECT_EQ(f.top(), 50);
        const int hits = std::stoi(f.HitCountLbl.caption());
        EXPECT_EQ(f.ResultsListBox.count(), hits);
        if (shown == 0) {
            EXPECT_EQ(f.TitleLbl.caption(), "ALLIED Strategic Bomber Attacks");
            EXPECT_EQ(f.HitsLbl.caption(), "Bomb Hits on German  Factories");
            EXPECT_TRUE(f.FactoryImage.visible());
            EXPECT_FALSE(f.HarborImage.visible());
            EXPECT_FALSE(f.OilImage.visible());
            EXPECT_EQ(icons_of(f.ClearedImage, 3), (std::vector<int>{0, 0, 0}));
            EXPECT_GE(hits, 3);
            EXPECT_EQ(icons_of(f.BombImage, hits).front(), TBomberForm::bomb_icon);
            EXPECT_EQ(f.ResultsListBox.item(0).ends_with(" cost increase."), true) << f.ResultsListBox.item(0);
        } else {
            EXPECT_EQ(f.TitleLbl.caption(), "AXIS Strategic Bomber Attacks");
            EXPECT_EQ(f.HitsLbl.caption(), "Bomb Hits on British  Factories");
            EXPECT_EQ(hits, 0);
        }
        ++shown;
        ui::test::click(f.CloseBtn);
    });
    // No German plane on guard: all three Allied attacks get through.
    for (unit& u : units) u.set_used(false);
    // The window shows the Allied fleet; the raids, the Axis's last, leave it so.
    w.show_side(general_data::allied_side);
    rules_of_turn().strategic_bombing(general_data::allied_side);
    rules_of_turn().strategic_bombing(general_data::axis_side);
    EXPECT_EQ(w.shown_side(), general_data::allied_side);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(bombers.bomber_points(1), 3);
    game_log.close();
    const std::string log = read_file(dir.file("runtime/templog.log"));
    game_log.open_append(game_log_name);
    EXPECT_NE(log.find(" Bomb Hits on German  Factories\r\n"), std::string::npos);
    EXPECT_NE(log.find(":0 Bomb Hits on British  Factories\r\n"), std::string::npos);
}

// The interceptors stand in their own picture, nation by nation, with their
// names as its hint.
TEST_F(BomberWindows, TheInterceptorsShowWithTheirNames) {
    start_poland();
    TBomberForm& w = bomber_window();
    probe_icons(w);
    for (unit& u : units) u.set_used(false);
    const int guards = put_on_guard(GERMANY, 3);
    ASSERT_GT(guards, 0) << "the scenario has German planes at home";
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        auto& f = static_cast<TBombResultsForm&>(*run.form);
        EXPECT_EQ(icons_of(f.InterceptorImage, guards), std::vector<int>(std::size_t(guards), 8));
        // Each guard's name followed by two blanks.
        const std::string& names = f.InterceptorImage.hint();
        int named = 0;
        for (std::size_t at = names.find("  "); at != std::string::npos; at = names.find("  ", at + 2)) ++named;
        EXPECT_EQ(named, guards) << names;
        ui::test::click(f.CloseBtn);
    });
    rules_of_turn().strategic_bombing(general_data::allied_side);
    EXPECT_EQ(bombers.interceptor_counts()[GERMANY], guards);
}

// The turn sequence's target check moves the Axis bombers off a conquered
// Russia and says so.
TEST_F(BomberWindows, TheTurnSequencesTargetCheckTellsTheChange) {
    start_poland();
    bombers.set_target_owner(0, RUSSIA);
    nations.set_alliance(RUSSIA, CONQUERED);
    popups.shown.clear();
    rules_of_turn().check_bomber_target_change(general_data::axis_side);
    EXPECT_EQ(bombers.target_owner(0), BRITAIN);
    EXPECT_EQ(popups.shown, std::vector<std::string>{"BOMBER Target changed to BRITAIN."});
}

// The main window's "Info" opens the information panel, whose "Bomber" shows
// the fleet of the side to move at Left 160, Top 100; its "BUY" sells points.
TEST_F(BomberWindows, InfoThenBomberReachesTheFleetAndItsPurchase) {
    start_poland();
    nations.add_purse(GERMANY, 25 - nations.purse(GERMANY));
    ASSERT_EQ(game_data.side(), general_data::axis_side);
    ASSERT_TRUE(Form1->InfoBtn.enabled());
    std::vector<std::string> opened;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        opened.push_back(run.form_name);
        if (run.form_name == "InfoForm") {
            auto& panel = static_cast<TInfoForm&>(*run.form);
            EXPECT_EQ(run.caption, "Information");
            EXPECT_EQ(panel.left(), 140);
            EXPECT_EQ(panel.top(), 80);
            EXPECT_FALSE(panel.HistoryBtn.enabled());
            ui::test::click(panel.BomberBtn);
            ui::test::click(panel.CloseBtn);
        } else if (run.form_name == "BomberForm") {
            TBomberForm& w = bomber_window();
            EXPECT_EQ(w.left(), 160);
            EXPECT_EQ(w.top(), 100);
            EXPECT_EQ(w.caption(), "AXIS bomber information.");
            ASSERT_TRUE(w.BuyBtn.enabled());
            ui::test::click(w.BuyBtn);
            EXPECT_EQ(w.BcountLbl.caption(), " 2 Strategic Bomber Points");
            ui::test::click(w.CloseBtn);
        } else if (run.form_name == "BuyBomberForm") {
            auto& d = static_cast<TBuyBomberForm&>(*run.form);
            ui::test::click(d.AxisBtn);
            ui::test::click(d.AxisBtn);
            EXPECT_FALSE(d.AxisBtn.enabled()) << "5 PP left";
            ui::test::click(d.CloseBtn);
        }
    });
    ui::test::click(Form1->InfoBtn);
    EXPECT_EQ(opened, (std::vector<std::string>{"InfoForm", "BomberForm", "BuyBomberForm"}));
    EXPECT_EQ(bombers.bomber_points(0), 2);
    EXPECT_EQ(nations.purse(GERMANY), 5);
    EXPECT_FALSE(bomber_window().visible());
}

// ---------------------------------------------------------------------------
// A picture of the bomber window, the purchase dialog and a raid's results.

TEST_F(BomberWindows, ScreenshotOfTheBombingWindows) {
    start_poland();
    TBomberForm& w = bomber_window();
    for (unit& u : units) u.set_used(false);
    put_on_guard(GERMANY, 3);
    bombers.add_bomber_points(1, 7);
    nations.add_purse(BRITAIN, 40 - nations.purse(BRITAIN));
    options.set_allied_computer(false);
    w.set_left(16);
    w.set_top(16);
    w.show_side(general_data::allied_side);
    w.show_form();
    ui::process_messages();
    ui::Bitmap buy;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        auto& d = static_cast<TBuyBomberForm&>(*run.form);
        ui::process_messages();
        buy = d.grab();
        ui::test::click(d.CloseBtn);
    });
    ASSERT_TRUE(w.BuyBtn.enabled());
    ui::test::click(w.BuyBtn);
    ui::Bitmap results;
    ui::test::set_modal_handler([&](ui::test::ModalRun& run) {
        ui::process_messages();
        results = run.form->grab();
        ui::test::click(static_cast<TBombResultsForm&>(*run.form).CloseBtn);
    });
    dice::seed(5);
    rules_of_turn().strategic_bombing(general_data::allied_side);
    w.show_side(general_data::allied_side);
    ui::process_messages();
    const ui::Bitmap bomber = w.grab();
    ASSERT_FALSE(buy.empty());
    ASSERT_FALSE(results.empty());
    ui::Bitmap screen(bomber.width() + results.width() + 48,
                      std::max(bomber.height() + buy.height() + 48, results.height() + 32), 0x303030);
    ui::Canvas c = screen.canvas();
    c.draw(16, 16, bomber);
    c.draw(16, bomber.height() + 32, buy);
    c.draw(bomber.width() + 32, 16, results);
    ASSERT_TRUE(screen.save("bombing.png"));
    if (const char* path = std::getenv("VARNHOLT_BOMBING_SCREENSHOT")) {
        ASSERT_TRUE(screen.save(path)) << path;
    }
    w.hide();
}

}  // namespace
