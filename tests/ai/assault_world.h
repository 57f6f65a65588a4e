// The computer's attacks on the small map: the combat tables of the
// scenario, the dice fixed, stand-ins for the map and results windows, and
// the computer-opponent log read back line by line.
#pragma once

#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "model/platform.h"
#include "tests/ai/ai_fixture.h"
#include "tests/warfare/assault_fixture.h"
#include "warfare/combat.h"
#include "model/dice.h"

namespace ai_test {

class AssaultWorld : public AiWorld {
protected:
    void SetUp() override {
        AiWorld::SetUp();
        current_combat.reset_tables();
        ASSERT_TRUE(current_combat.read_combatdata(file(assault_test::tables)));
        ASSERT_TRUE(current_combat.read_amoraledata(file(assault_test::tables)));
        nation_of(GERMANY, AXIS).name = "Germany";
        nation_of(BRITAIN, ALLIED).name = "Britain";
        spy.install();
        dice::seed(7);
    }
    void TearDown() override {
        assault_test::clear_combat_state();
        rules_of_ai_phase() = game_ai_phase_rules();
        AiWorld::TearDown();
    }

    // A British defender on (x, y), its hex British.
    static unit& defender(int id, int x, int y, double strength = 1.0) {
        hex_grid.set_controller(x, y, BRITAIN);
        unit& u = unit_at(id, CORPS, BRITAIN, x, y, strength);
        u.set_morale(50);
        return u;
    }
    static unit& attacker(int id, int x, int y, double strength = 10.0) {
        unit& u = unit_at(id, ARMY, GERMANY, x, y, strength);
        u.set_morale(50);
        return u;
    }
    // An unused transport of the nation at sea (a British one in the North
    // Sea unless told) with room for two corps.
    static unit& transport(int id, int nation = BRITAIN, int zone = NORTH_SEA) {
        unit& t = add_unit(id, TRANSPORT, nation, ON_MAP, zone, TRANSPORTER);
        t.set_full_strength_tenths(40);
        t.set_strength_tenths(40);
        t.set_ap_max(3);
        t.set_ap(3);
        return t;
    }
    std::vector<std::string> ai_lines() { return log_lines(ai_log); }
    bool logged(const std::string& line) {
        for (const std::string& l : ai_lines())
            if (l == line) return true;
        return false;
    }

    assault_test::window_spy spy;
};

}  // namespace ai_test
