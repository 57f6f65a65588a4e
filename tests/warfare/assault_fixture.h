// A land combat on the unit fixture's map: the combat tables of the Poland
// scenario, Britain to move against a German defender, and stand-ins for the
// map window and the results window that record what the combat showed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/game_options.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/platform.h"
#include "model/skills.h"
#include "model/techs.h"
#include "tests/model/unit_fixture.h"
#include "warfare/assault.h"
#include "warfare/combat.h"
#include "warfare/combat_report.h"
#include "warfare/movement.h"

namespace assault_test {

inline const std::string tables =
    "\r\nCOMBATDATA\r\n"
    " 0 0 0 1 1 4 2 2 \r\n 0 0 1 1 4 2 2 5 \r\n 0 1 1 4 2 2 5 5 \r\n 0 1 1 4 2 5 5 6 \r\n 1 1 4 2 5 5 5 6 \r\n"
    " 1 1 4 2 5 5 6 6 \r\n 1 4 2 5 5 6 6 6 \r\n 4 4 2 5 6 6 6 6 \r\n 4 2 5 6 6 6 6 6 \r\n 2 5 6 6 6 6 6 6 \r\n"
    "\r\nAMORALEDATA\r\n"
    " 80 70 60 50 45 40 35 25 \r\n 78 68 58 48 43 38 33 23 \r\n 76 66 56 46 41 36 31 21 \r\n"
    " 73 63 53 43 38 33 28 18 \r\n 71 61 51 41 36 31 26 16 \r\n 69 59 49 39 34 29 24 14 \r\n"
    " 67 57 47 37 32 27 22 12 \r\n 64 54 44 34 29 24 19  9 \r\n 62 52 42 32 27 22 17  7 \r\n"
    " 60 50 40 30 25 20 15  5 \r\n\r\n";

constexpr const char* game_log_file = "game.log";
constexpr const char* ai_log_file = "ai.log";

// What the combat showed and asked of the windows.
struct window_spy {
    std::vector<std::string> calls;  // "highlight U1 ffffff", "repaint U1", "info U2", "selection cleared", "ask"
    std::deque<bool> answers;        // the assault question's answers, yes when none is left
    std::vector<int> sleeps;
    bool shown = false;        // the results window is on the screen
    combat_report last_shown;  // what it was last given to show
    // Closes the results window after this many pauses (-1: never).
    int close_after = -1;

    void install() {
        assault_links a;
        a.highlight_counter = [this](unit& u, std::uint32_t c) {
            calls.push_back("highlight " + u.name() + gamefile::format(" %06x", unsigned(c)));
        };
        a.repaint_counter = [this](unit& u) { calls.push_back("repaint " + u.name()); };
        a.show_unit_info = [this](unit& u) { calls.push_back("info " + u.name()); };
        a.clear_selection = [this] { calls.push_back("selection cleared"); };
        a.ask_assault = [this] {
            calls.push_back("ask");
            if (answers.empty()) return true;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        links_of_assault() = std::move(a);
        results_links r;
        r.show_modal = [this](const combat_report& report) {
            calls.push_back("results modal");
            last_shown = report;
        };
        r.show = [this](const combat_report& report) {
            calls.push_back("results shown");
            last_shown = report;
            shown = true;
        };
        r.is_shown = [this] { return shown; };
        r.close = [this] {
            calls.push_back("results closed");
            shown = false;
        };
        links_of_results() = std::move(r);
        links_of_platform().sleep_ms = [this](int ms) {
            sleeps.push_back(ms);
            if (close_after >= 0 && int(sleeps.size()) >= close_after) shown = false;
        };
    }
};

// Undoes the spy: the window links and the pause empty again.
inline void clear_combat_state() {
    links_of_assault() = {};
    links_of_results() = {};
    links_of_platform().sleep_ms = nullptr;
}

class AssaultTest : public unit_test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        clear_techs();
        clear_skills();
        current_combat.reset_tables();
        ASSERT_TRUE(current_combat.read_combatdata(file(tables)));
        ASSERT_TRUE(current_combat.read_amoraledata(file(tables)));
        nation_of(GERMANY, AXIS).name = "Germany";
        nation_of(BRITAIN, ALLIED).name = "Britain";
        nation_of(RUSSIA, ALLIED).name = "Russia";
        game_data.set_side(ALLIED);
        spy.install();
        ASSERT_TRUE(game_log.open_new(game_log_file));
        ASSERT_TRUE(ai_log.open_new(ai_log_file));
    }
    void TearDown() override {
        clear_techs();
        clear_skills();
        clear_combat_state();
        UnitTest::TearDown();
    }

public:
    // A development researched with its skill slot: the kind, the chance and
    // the owning nation.
    static void skill(int development, int kind, int chance, int owner) {
        tech* t = new tech;
        t->set_id(development);
        t->set_category(9);
        t->set_owner(nations.tech_owner(owner));
        t->set_researched(true);
        t->set_effect_id(kind);
        techs.push(t);
        for (int i = 0; i < skill_slots::slot_count; ++i)
            if (skills.slot(i).kind == NO_SKILL) {
                skill_slot& s = skills.slot(i);
                s.kind = kind;
                s.chance = chance;
                s.owner = static_cast<unsigned char>(owner);
                return;
            }
    }
    window_spy spy;
    // What the steps under test narrate and mark.
    combat_report report;
};

}  // namespace assault_test
