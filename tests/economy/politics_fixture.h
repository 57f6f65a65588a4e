// The politics tests' world: every nation 0..22 neutral in list order, a map
// of German land, a calendar, bases made from lines, and what the message
// window showed.
#pragma once

#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/events.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "tests/economy/economy_fixture.h"
#include "tests/model/map_fixture.h"
#include "tests/model/supply_fixture.h"
#include "model/dice.h"

namespace politics_test {

using strings = std::vector<std::string>;

class PoliticsTest : public economy_test::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        reset_politics();
        load_map(model_test::test_map());
        calendar(0, 1, 1);
        // Pushed at the head: the list holds them in id order.
        for (int n = politic_state::last_nation; n >= 0; --n) model_test::add_nation(n, NEUTRAL);
        headless_message_window().reset();
    }
    void TearDown() override {
        reset_politics();
        clear_events();
        links_of_events() = {};
        headless_message_window().reset();
        EconomyTest::TearDown();
    }
    static void reset_politics() {
        politics = politic_state();
        politics_flags = {};
        links_of_politics() = politics_links();
    }

    void load_map(const model_test::test_map& m) { ASSERT_TRUE(hex_grid.read_map(file(m.text()))); }
    // Date index, year index and impulse; the weather of zones 0..3; the
    // game decided at the end date and year. The dice are seeded anew.
    void calendar(int date, int year, int impulse, int side = 0, std::vector<int> weather = {0, 0, 0, 0},
                  int end_date = 5, int end_year = 6) {
        const std::string gdata = gamefile::format("%2i%2i%2i%3i %i %i %i %i 0 0 %i %i 50", side, date, year, impulse,
                                                   weather[0], weather[1], weather[2], weather[3], end_date, end_year);
        ASSERT_TRUE(game_data.read(file(test_files::sections(gdata))));
        dice::seed(1);
    }
    // A base line: supply 10, not a port, bmod 1, value 1.
    static std::string base_at(const std::string& name, int x, int y, bool critical) {
        return gamefile::format("%-12s %3i %3i  10   0 %3i   1   1   0   1   0   0", name.c_str(), x, y,
                                critical ? 1 : 0);
    }
    void read_bases(const std::vector<std::string>& lines) {
        ASSERT_TRUE(bases.read(file(model_test::bases_text(lines))));
    }

    static void set_nation(int id, int code, int attitude = 0, int break_value = 0, int politic_value = 0) {
        nation& n = nation_record(id);
        n.alliance = static_cast<unsigned char>(code);
        n.attitude = attitude;
        n.break_value = break_value;
        n.politic_value = politic_value;
    }
    static unit& unit_at(int id, int type, int nation, int x, int y, int status = ON_MAP) {
        unit& u = add_unit(id, type, nation, status);
        u.set_position(x, y);
        return u;
    }

    // The captions of the message window's showings, oldest first.
    static strings captions() {
        strings out;
        for (const auto& s : headless_message_window().shown) out.push_back(s.caption);
        return out;
    }
    // Every line shown, oldest first.
    static strings shown_lines() {
        strings out;
        for (const auto& s : headless_message_window().shown) out.insert(out.end(), s.lines.begin(), s.lines.end());
        return out;
    }
    static int times_shown(const std::string& line) {
        int n = 0;
        for (const std::string& l : shown_lines()) n += l == line ? 1 : 0;
        return n;
    }
    // The rules' operations as the start-up gives them to the events.
    static void install_event_actions() { links_of_events() = politics_event_actions(); }
};

}  // namespace politics_test
