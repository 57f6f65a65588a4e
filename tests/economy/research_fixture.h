// Shared helpers of the research tests: a fresh research state, the three
// leading powers, developments made in place, the calendar, the game log and
// the computer-opponent log read back, and the technology pages the rules
// asked to be shown.
#pragma once

#include <string>
#include <vector>

#include "economy/research.h"
#include "model/effects.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "model/skills.h"
#include "model/techs.h"
#include "tests/model/model_fixture.h"
#include "model/program_files.h"

namespace research_test {

// A page the research rules asked the window to show.
struct shown_page {
    int side, area, id, mode;
    bool operator==(const shown_page&) const = default;
};

class ResearchTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        reset();
        links_of_research().show_development = [this](int side, int area, int id, int mode) {
            pages.push_back({side, area, id, mode});
        };
        program_files::make_runtime_dir();
        game_log.open_new(game_log_name);
        ai_log.open_new(ai_log_name);
    }
    void TearDown() override {
        game_log.close();
        ai_log.close();
        links_of_research().show_development = nullptr;
        reset();
    }
    static void reset() {
        research = research_state();
        clear_nations();
        clear_techs();
        clear_effects();
        clear_skills();
        game_data.set_side(general_data::axis_side);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
    }

    // Russia neutral, Germany AXIS and Britain ALLIED, with their names.
    static void add_powers(int russia = NEUTRAL, int germany = AXIS, int britain = ALLIED) {
        model_test::add_nation(RUSSIA, russia).name = "Russia";
        model_test::add_nation(GERMANY, germany).name = "Germany";
        model_test::add_nation(BRITAIN, britain).name = "Britain";
        nations.find_by_id(RUSSIA)->adjective = "Russian";
        nations.find_by_id(GERMANY)->adjective = "German";
        nations.find_by_id(BRITAIN)->adjective = "British";
    }

    // A development at the head of the list.
    static tech& add_tech(int id, int area, int owner, bool researched = false, int prereq = 0, int effect = 0) {
        tech* t = new tech;
        t->set_name("Dev " + std::to_string(id));
        t->set_id(id);
        t->set_category(area);
        t->set_owner(owner);
        t->set_researched(researched);
        t->set_prereqs(prereq, 0);
        t->set_effect_id(effect);
        techs.push(t);
        return *t;
    }
    // A chain of n developments of the area, each requiring the one before.
    static void add_chain(int first_id, int area, int owner, int n) {
        for (int i = 0; i < n; ++i) add_tech(first_id + i, area, owner, false, i == 0 ? 0 : first_id + i - 1);
    }

    // An effect record that raises a side's MRLS level by the points.
    static void add_mrls_effect(int id, int side, int points) {
        effect* e = new effect;
        e->id = id;
        e->type = EFFECT_MRLS;
        e->side = static_cast<unsigned char>(side);
        e->points = points;
        effects.push(e);
    }

    // The calendar at a date and year index, side to move AXIS, impulse 1.
    void set_calendar(int date, int year) {
        ASSERT_TRUE(game_data.read(file(test_files::sections(
            gamefile::format("%2i%2i%2i%3i 0 0 0 0 0 0 5 6 50", 0, date, year, 1)))));
    }

    // The lines of a log written so far, without their line ends.
    std::vector<std::string> log_lines(log_file& log, const char* name) {
        log.close();
        std::string text = dir.read("runtime/" + std::string(name));
        log.open_append(name);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    std::vector<std::string> game_log_lines() { return log_lines(game_log, game_log_name); }
    std::vector<std::string> ai_log_lines() { return log_lines(ai_log, ai_log_name); }

    // The side's areas set to the given bulbs (areas 1..8), with no spare bulb.
    static void place(int side, const std::vector<int>& bulbs) {
        research.add_spare_bulbs(side, -research.spare_bulbs(side));
        for (std::size_t i = 0; i < bulbs.size(); ++i) {
            const int a = int(i) + 1;
            research.add_spare_bulbs(side, bulbs[i] - research.bulbs(side, a));
            research.add_bulbs(bulbs[i] - research.bulbs(side, a), side, a, false);
        }
    }

    std::vector<shown_page> pages;
};

}  // namespace research_test
