// The world of the computer's purchase and politics tests: every nation
// 0..22 (the five powers at war or on a side as each test sets them), a map
// of German land without resources, no cities, each power's base production
// given by a convoy of its own, every check box on the computer, and the
// computer-opponent log read back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/log_file.h"
#include "model/supply.h"
#include "tests/economy/politics_fixture.h"
#include "tests/model/supply_fixture.h"
#include "model/program_files.h"

namespace ai_test {

using strings = std::vector<std::string>;

class ComputerTest : public politics_test::PoliticsTest {
protected:
    void SetUp() override {
        PoliticsTest::SetUp();
        // clang-format off
        for (auto [id, code] : {std::pair{RUSSIA, ALLIED}, {GERMANY, AXIS}, {BRITAIN, ALLIED}, {USA, ALLIED},
                                {ITALY, AXIS}, {FRANCE, ALLIED}})
            set_nation(id, code);
        // clang-format on
        const char* adjectives[] = {"Russian", "German", "British", "American", "Italian"};
        for (int power = 0; power < 5; ++power) nation_record(power).adjective = adjectives[power];
        computer(true, true, true);
        production({0, 0, 0, 0, 0});
        program_files::make_runtime_dir();
        ai_log.open_new(ai_log_name);
    }
    void TearDown() override {
        ai_log.close();
        computer(false, false, false);
        PoliticsTest::TearDown();
    }

    static void computer(bool axis, bool allied, bool russia) {
        options.set_axis_computer(axis);
        options.set_allied_computer(allied);
        options.set_russia_computer(russia);
    }

    // The base production of the five powers (each at most 99): the points
    // of a convoy each owns.
    void production(const std::array<int, 5>& base) {
        std::vector<std::string> convoys;
        for (int power = 0; power < 5; ++power)
            convoys.push_back(model_test::convoy_line({}, base[std::size_t(power)], base[std::size_t(power)], power, 0,
                                                      "C" + std::to_string(power)));
        convoys.push_back(model_test::convoy_line({}, 0, 0, USA, 0, "Spare"));
        ASSERT_TRUE(supply_net.read_supply(file(model_test::supply_text(convoys))));
    }

    // The computer-opponent log so far; it goes on.
    strings ai_lines() {
        ai_log.close();
        strings lines = test_files::text_lines(dir.read("runtime/" + std::string(ai_log_name)));
        ai_log.open_append(ai_log_name);
        return lines;
    }
    // How many lines of the log begin with the prefix.
    int logged(const std::string& prefix) {
        int n = 0;
        for (const std::string& line : ai_lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace ai_test
