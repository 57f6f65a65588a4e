// Shared helpers of the economy's tests: the nations of a small war, units
// made in place, and a small world of cities, resource hexes and convoys read
// through the model's own sections.
#pragma once

#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/bases.h"
#include "model/game_options.h"
#include "model/general_data.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/techs.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "tests/model/map_fixture.h"
#include "tests/model/model_fixture.h"
#include "tests/model/supply_fixture.h"
#include "tests/model/unit_records.h"

namespace economy_test {

class EconomyTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        reset();
        test_files::restore_links();
    }
    void TearDown() override {
        reset();
        test_files::restore_links();
    }
    static void reset() {
        units.clear();
        bases.clear();
        clear_nations();
        clear_techs();
        politics = politic_state();
        politics_flags = {};
        game_data.set_side(general_data::axis_side);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        options.set_computer_favored(0);
        options.set_must_buy_pol_fra(0);
    }

    // Germany, Italy and Hungary AXIS; Britain, France and Poland ALLIED;
    // Russia and the USA neutral.
    static void add_nations_of_1940() {
        using model_test::add_nation;
        // clang-format off
        for (auto [id, code] : {std::pair{RUSSIA, NEUTRAL}, {GERMANY, AXIS}, {BRITAIN, ALLIED}, {USA, NEUTRAL},
                                {ITALY, AXIS}, {FRANCE, ALLIED}, {POLAND, ALLIED}, {HUNGARY, AXIS}})
            add_nation(id, code);
        // clang-format on
    }
    static nation& nation_record(int id) { return *nations.find_by_id(id); }
    static void set_purse(int id, int purse) { nation_record(id).purse = purse; }

    // A unit of the given cost and build time, pushed at the head of the list.
    static unit& add_unit(int id, int type, int nation, int status, int cost = 10, int build_time = 3) {
        model_test::unit_spec s = model_test::ready(status, 0, 0);
        s.ap = 0;
        s.morale = 1;
        s.cost = cost;
        s.build_time = build_time;
        return model_test::push_unit(model_test::unit_name(id), id, type, nation, s);
    }

    // The general data of a turn of the given year, with the production
    // multipliers of that year for powers 0..4; every other year's are 1.
    void read_turn(int year, const std::vector<int>& multipliers) {
        ASSERT_TRUE(game_data.read(file(test_files::sections(
            gamefile::format("%2i%2i%2i%3i 0 0 0 0 0 0 5 6 50", 0, 1, year, 1)))));
        std::string table = "PRODUCTION\r\n";
        for (int power = 0; power < general_data::powers; ++power) {
            for (int y = 0; y < general_data::years; ++y)
                table += gamefile::format("%2i ", y == year ? multipliers[std::size_t(power)] : 1);
            table += " \r\n";
        }
        ASSERT_TRUE(general_data::read_production(file(table)));
    }

    // Researched developments of an area for a research side.
    static void add_researched(int category, int owner, int count) {
        for (int i = 0; i < count; ++i) {
            tech* t = new tech;
            t->set_category(category);
            t->set_owner(owner);
            t->set_researched(true);
            techs.push(t);
        }
    }
};

}  // namespace economy_test
