// Landings from the sea through the real road: "New (Poland)", a German
// corps carried by a transport bound for the Baltic (or evacuated there), a
// coast hex clicked, the main window's "Amph" and "Evac" buttons enabled for
// it and clicked. The unit placement dialog is not part of the game yet: a
// stand-in takes the first unit it lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/hexmap.h"
#include "model/log_file.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/startup.h"
#include "tests/play/poland_fixture.h"
#include "warfare/naval_logistics.h"
#include "warfare/unit_insert_list.h"

namespace {

using map_test::NewPoland;

class LandingRoad : public NewPoland {
protected:
    void SetUp() override {
        start(1920, 1200);
        unit_insert_links i;
        i.choose_unit = [this](unit_insert_list& list) {
            offered = list.listed();
            return list.is_empty() ? nullptr : list.listed().front();
        };
        links_of_unit_insert() = std::move(i);
        // The invasion question is answered "Invade".
        ui::test::set_modal_handler([this](ui::test::ModalRun& run) {
            runs.push_back(run.form_name);
            if (popup().YesButton.visible()) ui::test::click(popup().YesButton);
        });
    }
    void TearDown() override {
        links_of_unit_insert() = {};
        ui::test::clear_modal_handler();
        install_hooks();
        NewPoland::TearDown();
    }
    // A German transport on the map in Kiel, and a German corps on the map.
    static unit* german(int type) {
        for (unit& u : units)
            if (u.nation() == GERMANY && u.type() == type && (u.is_on_map() || type == TRANSPORT)) return &u;
        return nullptr;
    }
    unit& ready_transport() {
        unit* t = german(TRANSPORT);
        EXPECT_NE(t, nullptr);
        t->set_status(ON_MAP);
        t->set_sea_zone(PORT_KIEL);
        t->set_fleet_role(TRANSPORTER);
        t->set_order_zone(NO_ZONE);
        t->set_used(false);
        t->set_ap(t->ap_max());
        return *t;
    }
    // An empty coast hex on the Baltic whose controller is of the alliance.
    static hex_pos baltic_coast(int alliance) {
        for (int y = 0; y < map_rows; ++y)
            for (int x = 0; x < map_columns; ++x)
                if (hex_grid.coast_type(x, y) == 2 && hex_grid.adjacent_sea_zone(x, y) == BALTIC_SEA &&
                    hex_grid.controller_alliance(x, y) == alliance && !units.has_unit_at(x, y) &&
                    nations.is_at_war(hex_grid.controller(x, y)))
                    return {x, y};
        ADD_FAILURE() << "no Baltic coast of alliance " << alliance;
        return {0, 0};
    }
    void click_hex(hex_pos h) { map_window().set_clicked_hex(h.x, h.y); }

    std::vector<unit*> offered;
    std::vector<std::string> runs;
};

TEST_F(LandingRoad, AmphLandsTheCorpsOnAPolishCoast) {
    ASSERT_EQ(game_data.side(), AXIS);
    ASSERT_LE(game_data.impulse(), 2);
    unit& t = ready_transport();
    unit* corps = german(CORPS);
    ASSERT_NE(corps, nullptr);
    const hex_pos target = baltic_coast(ALLIED);
    ASSERT_TRUE(load_unit_on_transport(t, *corps, false));
    t.set_order_zone(BALTIC_SEA);

    click_hex(target);
    Form1->update_amphib_button(target.x, target.y);
    ASSERT_TRUE(Form1->AmphibBtn.enabled());
    // No heavy losses, then a roll within Gdynia's 25 %.
    ASSERT_TRUE(test_files::seed_where(
        [] { return general_data::roll_d100() >= 11 && general_data::roll_d100() <= 25; }, "a landing"));
    ASSERT_TRUE(Form1->AmphibBtn.click());
    EXPECT_EQ(offered, std::vector<unit*>{corps});
    EXPECT_EQ(runs, std::vector<std::string>{"PopupForm"});  // the invasion's question
    EXPECT_FALSE(Form1->AmphibBtn.enabled());
    EXPECT_EQ(t.sea_zone(), BALTIC_SEA);
    EXPECT_TRUE(t.is_used());
    EXPECT_TRUE(game_data.invasion_flag(AXIS, BALTIC_SEA));
    EXPECT_EQ(corps->status(), ON_MAP);
    EXPECT_EQ(corps->x(), target.x);
    EXPECT_EQ(corps->y(), target.y);
    EXPECT_EQ(corps->aps(), 1);
    EXPECT_TRUE(corps->counter().shown);
    EXPECT_EQ(hex_grid.controller(target.x, target.y), GERMANY);
    game_log.close();
    const std::string log = dir.read("runtime/templog.log");
    EXPECT_NE(log.find(corps->name() + " conducts amphibious invasion!"), std::string::npos);
    EXPECT_NE(log.find("Invasion Successfull."), std::string::npos);
}

TEST_F(LandingRoad, AmphStaysOffWithoutATransportBoundForTheZone) {
    unit& t = ready_transport();
    unit* corps = german(CORPS);
    ASSERT_TRUE(load_unit_on_transport(t, *corps, false));
    const hex_pos target = baltic_coast(ALLIED);
    Form1->update_amphib_button(target.x, target.y);
    EXPECT_FALSE(Form1->AmphibBtn.enabled());
}

TEST_F(LandingRoad, EvacLandsTheEvacuatedCorpsOnAGermanCoast) {
    unit& t = ready_transport();
    t.set_sea_zone(BALTIC_SEA);
    unit* corps = german(CORPS);
    ASSERT_NE(corps, nullptr);
    ASSERT_TRUE(load_unit_on_transport(t, *corps, true));
    corps->set_sea_zone(BALTIC_SEA);
    corps->set_status(EVAC);
    const hex_pos target = baltic_coast(AXIS);

    click_hex(target);
    Form1->update_evac_button(target.x, target.y);
    ASSERT_TRUE(Form1->EvacBtn.enabled());
    ASSERT_TRUE(Form1->EvacBtn.click());
    EXPECT_EQ(offered, std::vector<unit*>{corps});
    EXPECT_EQ(corps->status(), ON_MAP);
    EXPECT_EQ(corps->x(), target.x);
    EXPECT_EQ(corps->y(), target.y);
    EXPECT_EQ(corps->aps(), 0);
    EXPECT_EQ(corps->morale(), 20);
    EXPECT_EQ(corps->strength_tenths(), 10);
    EXPECT_TRUE(corps->counter().shown);
    EXPECT_TRUE(t.is_used());
    EXPECT_FALSE(Form1->EvacBtn.enabled());
    EXPECT_TRUE(game_data.evacuation_flag(AXIS, BALTIC_SEA));
    Form1->update_evac_button(target.x, target.y);
    EXPECT_FALSE(Form1->EvacBtn.enabled());
}

}  // namespace
