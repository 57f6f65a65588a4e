// The settings file's fields at their edges: every strength level the
// balance dialog steps through is taken by the check before a load, and a
// computer flag reads its own two columns when its neighbours fill theirs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/file_check.h"
#include "model/game_options.h"
#include "tests/model/model_fixture.h"

namespace {

using model_test::ModelTest;

class OptionFields : public ModelTest {
protected:
    static std::string text_of(const game_options& o) {
        std::ostringstream out;
        o.write_settings(out);
        return out.str();
    }
    // The written file of the start values with the OPTIONS line given.
    static std::string with_options_line(const std::string& line) {
        std::string text = text_of(game_options{});
        const std::string head = "OPTIONS\r\n";
        const std::size_t at = text.find(head);
        const std::size_t end = text.find("\r\n", at + head.size());
        text.replace(at + head.size(), end - at - head.size(), line);
        return text;
    }
};

// Each of the five levels, 0 the lowest, is written, taken by the check with
// no word, and read back.
TEST_F(OptionFields, EveryStrengthLevelIsTakenByTheCheckAndReadBack) {
    for (int level : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        game_options o;
        o.set_strength_level(static_cast<unsigned char>(level));
        const std::string name = file(text_of(o));
        file_findings found;
        game_options::check_file(name, found);
        EXPECT_EQ(found.refusal, "");
        EXPECT_EQ(found.notes, std::vector<std::string>{});
        game_options read;
        ASSERT_TRUE(read.read_settings(name));
        EXPECT_EQ(int(read.strength_level()), level);
    }
}

// The three computer flags stand in two columns each: a flag of -1 fills
// its columns and the next flag still reads its own.
TEST_F(OptionFields, EachComputerFlagReadsItsTwoColumnsBesideAFullNeighbour) {
    struct flags_case {
        const char* line;
        bool axis, allied, russia;
    };
    const flags_case cases[] = {
        {" 0-1 1", false, true, true},
        {"-1 0-1", true, false, true},
        {"-1-1 0", true, true, false},
        {" 0 0-1", false, false, true},
    };
    for (const flags_case& c : cases) {
        SCOPED_TRACE(c.line);
        game_options o;
        ASSERT_TRUE(o.read_settings(file(with_options_line(c.line))));
        EXPECT_EQ(o.axis_computer(), c.axis);
        EXPECT_EQ(o.allied_computer(), c.allied);
        EXPECT_EQ(o.russia_computer(), c.russia);
    }
}

}  // namespace
