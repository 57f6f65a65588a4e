// The settings file of the options: every option written and read back, the
// ranges a read value is held to, the fields a short line keeps, and the
// chain of sections that a missing one ends.
#include "model/game_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/file_check.h"

#include "tests/model/model_fixture.h"

namespace {

using model_test::ModelTest;

class OptionsFile : public ModelTest {
protected:
    // Every option set, flags alternating, the numbers each its own value.
    static game_options all_set() {
        game_options o;
        int i = 0;
#define VARNHOLT_SET_OPTION(type, name) o.set_##name(static_cast<type>(++i % 2));
        VARNHOLT_GAME_OPTIONS(VARNHOLT_SET_OPTION)
#undef VARNHOLT_SET_OPTION
        o.set_strength_level(3);
        o.set_computer_results_delay(7);
        o.set_human_results_delay(3);
        o.set_comp_move_delay(850);
        o.set_debug_supply_unit(1234);
        o.set_debug_base_x(12);
        o.set_debug_base_y(345);
        o.set_debug_trace_x(-10);
        o.set_debug_trace_y(99);
        o.set_debug_hexctrl_x(7);
        o.set_debug_hexctrl_y(8);
        o.set_debug_ai_unit(-1);
        o.set_russia_computer(true);
        o.set_ignore_amphib_weather(1);
        return o;
    }
    static std::string text_of(const game_options& o) {
        std::ostringstream out;
        o.write_settings(out);
        return out.str();
    }
    static void expect_same(const game_options& got, const game_options& wanted) {
#define VARNHOLT_SAME_OPTION(type, name) EXPECT_EQ(int(got.name()), int(wanted.name())) << #name;
        VARNHOLT_GAME_OPTIONS(VARNHOLT_SAME_OPTION)
#undef VARNHOLT_SAME_OPTION
    }
};

// A value that fills its field gets a blank before it only after another
// value: the DEBUG line starts with its first value as written.
TEST_F(OptionsFile, TheDebugLineStartsWithItsFirstValueWhenThatFillsItsField) {
    game_options o;
    o.set_debug_blitz(10);
    const std::string text = text_of(o);
    const std::size_t at = text.find("DEBUG\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + 7, 4), "10 0");
}

TEST_F(OptionsFile, EveryOptionReadsBackAsItWasWritten) {
    const game_options written = all_set();
    game_options read;
    ASSERT_TRUE(read.read_settings(file(text_of(written))));
    expect_same(read, written);
    // And the other way round: all flags flipped.
    game_options flipped = written;
#define VARNHOLT_FLIP_OPTION(type, name) \
    if (written.name() == 0 || written.name() == 1) flipped.set_##name(static_cast<type>(written.name() == 0 ? 1 : 0));
    VARNHOLT_GAME_OPTIONS(VARNHOLT_FLIP_OPTION)
#undef VARNHOLT_FLIP_OPTION
    game_options again;
    ASSERT_TRUE(again.read_settings(file(text_of(flipped))));
    expect_same(again, flipped);
    EXPECT_EQ(again.results_delay(true), flipped.computer_results_delay());
    EXPECT_EQ(again.results_delay(false), flipped.human_results_delay());
}

// Flags are 0 or 1 whatever the number; the strength level is a byte, the
// delays and the debug numbers are 16-bit values, none held to a dialog's
// range.
TEST_F(OptionsFile, ReadValuesTakeTheirReadRules) {
    struct range_case {
        const char* balance;
        const char* settings;
        int strength, computer_delay, human_delay, move_delay;
    };
    const range_case cases[] = {
        // A pause of four digits is held at 999; a longer one than the
        // settings offer but of three digits is taken.
        {" 7 0 9 5", " 3 0 0 0 0 0 0 0 0 0 2 -5 99 5000", 9, -5, 99, 999},
        {" 0 1 -2 0", " 0 0 0 0 0 0 0 0 0 0 0 10  0  900", 254, 10, 0, 900},
        {" 0 1 -2 0", " 0 0 0 0 0 0 0 0 0 0 0 10  0  999", 254, 10, 0, 999},
        {" 0 0 4 1", " 0 0 0 0 0 0 0 0 0 0 0  9  1  899", 4, 9, 1, 899},
        {" 0 0 5 0", " 0 0 0 0 0 0 0 0 0 0 0 11 -1 -900", 5, 11, -1, -900},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.settings);
        game_options o;
        const std::string text = std::string("\r\nOPTIONS\r\n 5 0 -1\r\n\r\nHANDICAP\r\n 2-1 0 0 0 0 0 0 0\r\n") +
                                 "\r\nBALANCE\r\n" + c.balance + "\r\n\r\nGAMESETTINGS\r\n" + c.settings +
                                 "\r\n\r\nDEBUG\r\n 3 0 0 0 0 0 0 0 -77 500 -4 0 0 0 0 12 1 0 0\r\n";
        ASSERT_TRUE(o.read_settings(file(text)));
        EXPECT_TRUE(o.axis_computer());
        EXPECT_FALSE(o.allied_computer());
        EXPECT_TRUE(o.russia_computer());
        EXPECT_EQ(o.chaos_at_okw(), 1);
        EXPECT_EQ(o.hold_stand_and_die(), 1);
        EXPECT_EQ(o.partisans(), 0);
        EXPECT_EQ(o.strength_level(), c.strength);
        EXPECT_EQ(o.computer_results_delay(), c.computer_delay);
        EXPECT_EQ(o.human_results_delay(), c.human_delay);
        EXPECT_EQ(o.comp_move_delay(), c.move_delay);
        EXPECT_EQ(o.debug_blitz(), 1);
        EXPECT_EQ(o.debug_supply_unit(), -77);
        EXPECT_EQ(o.debug_base_x(), 500);
        EXPECT_EQ(o.debug_base_y(), -4);
        EXPECT_EQ(o.debug_ai_unit(), 12);
        EXPECT_EQ(o.debug_base_threat(), 1);
    }
}

// Every number of the five sections written as 2: each option set to 1 and
// written, then every 1 of the sections made a 2 (no keyword holds one). A
// flag is set by any number but 0 and reads 1, the level, the delays and the
// traced ids and hexes read 2, and the check takes the file with no word.
TEST_F(OptionsFile, EveryNumberWrittenAsTwoReadsAsItsRuleSaysAndTheCheckTakesIt) {
    game_options ones;
#define VARNHOLT_SET_ONE(type, name) ones.set_##name(static_cast<type>(1));
    VARNHOLT_GAME_OPTIONS(VARNHOLT_SET_ONE)
#undef VARNHOLT_SET_ONE
    std::string text = text_of(ones);
    std::replace(text.begin(), text.end(), '1', '2');
    file_findings found;
    game_options::check_file(file(text), found);
    EXPECT_EQ(found.refusal, "");
    EXPECT_EQ(found.notes, std::vector<std::string>{});
    game_options read;
    ASSERT_TRUE(read.read_settings(file(text)));
    const auto is_flag = [](bool is_short, std::string_view name) { return !is_short && name != "strength_level"; };
#define VARNHOLT_EXPECT_TWO(type, name) \
    EXPECT_EQ(int(read.name()), is_flag(std::is_same_v<type, short>, #name) ? 1 : 2) << #name;
    VARNHOLT_GAME_OPTIONS(VARNHOLT_EXPECT_TWO)
#undef VARNHOLT_EXPECT_TWO
}

// The strength level is a byte and the traced ids and hexes 16-bit values:
// each takes the low bits of the number read, while a flag is set by any
// number but 0, also by 256. The check takes each of them.
TEST_F(OptionsFile, TheLevelIsAByteAndTheTracedNumbersSixteenBits) {
    const std::string text =
        "\r\nOPTIONS\r\n 0 0 0\r\n\r\nHANDICAP\r\n 0 0 0 0 0 0 0 0 0\r\n\r\nBALANCE\r\n 0 0-1 0\r\n"
        "\r\nGAMESETTINGS\r\n 0 0 0 0 0 0 0 0 0 0 0  0  0   0\r\n"
        "\r\nDEBUG\r\n 256 0 0 0 0 0 0 0 65543 -1 32768 -32769 0 0 0 70000 512 0 0\r\n";
    file_findings found;
    game_options::check_file(file(text), found);
    EXPECT_EQ(found.refusal, "");
    EXPECT_EQ(found.notes, std::vector<std::string>{});
    game_options o;
    ASSERT_TRUE(o.read_settings(file(text)));
    EXPECT_EQ(o.strength_level(), 255);
    EXPECT_EQ(o.debug_blitz(), 1);
    EXPECT_EQ(o.debug_supply_unit(), 7);
    EXPECT_EQ(o.debug_base_x(), -1);
    EXPECT_EQ(o.debug_base_y(), -32768);
    EXPECT_EQ(o.debug_trace_x(), 32767);
    EXPECT_EQ(o.debug_ai_unit(), 70000 - 65536);
    EXPECT_EQ(o.debug_base_threat(), 1);
}

// A flag takes at most two characters: figures run together split into
// flags of two, as a field of the line is two wide.
TEST_F(OptionsFile, AFlagFieldIsTwoCharactersWide) {
    game_options o;
    const std::string text = "\r\nOPTIONS\r\n 0 0 0\r\n\r\nHANDICAP\r\n 100 1 1 1 1 1 1 1\r\n";
    o.read_settings(file(text));
    EXPECT_EQ(o.chaos_at_okw(), 1);
    EXPECT_EQ(o.hold_stand_and_die(), 0);
    EXPECT_EQ(o.partisans(), 1);
}

// The boxes of each section in their order; a line that ends early keeps
// the fields it lacks.
TEST_F(OptionsFile, EachNumberGoesToItsOptionAndAShortLineKeepsTheRest) {
    game_options o = all_set();
    // Each option the line sets holds the other value before.
    o.set_axis_computer(true);
    o.set_chaos_at_okw(1);
    o.set_allow_vichy_units(0);
    o.set_computer_hidden(1);
    o.set_computer_favored(0);
    o.set_select_assault(0);
    o.set_show_hex_grid(0);
    o.set_debug_ap_reset(0);
    const game_options before = o;
    const std::string text =
        "\r\nOPTIONS\r\n 0\r\n"
        "\r\nHANDICAP\r\n 0 0 0 1\r\n"
        "\r\nBALANCE\r\n 0 1\r\n"
        "\r\nGAMESETTINGS\r\n 1 0 0 0 0 0 0 0 0 0 1  2\r\n"
        "\r\nDEBUG\r\n 0 0 0 0 0 0 0 1\r\n";
    ASSERT_TRUE(o.read_settings(file(text)));
    EXPECT_FALSE(o.axis_computer());
    EXPECT_EQ(o.allied_computer(), before.allied_computer());
    EXPECT_EQ(o.russia_computer(), before.russia_computer());
    EXPECT_EQ(o.chaos_at_okw(), 0);
    EXPECT_EQ(o.allow_vichy_units(), 1);
    EXPECT_EQ(o.auto_defend_england_air(), before.auto_defend_england_air());
    EXPECT_EQ(o.ignore_amphib_weather(), before.ignore_amphib_weather());
    EXPECT_EQ(o.computer_hidden(), 0);
    EXPECT_EQ(o.computer_favored(), 1);
    EXPECT_EQ(o.strength_level(), before.strength_level());
    EXPECT_EQ(o.allied_improved(), before.allied_improved());
    EXPECT_EQ(o.select_assault(), 1);
    EXPECT_EQ(o.show_hex_grid(), 1);
    EXPECT_EQ(o.computer_results_delay(), 2);
    EXPECT_EQ(o.human_results_delay(), before.human_results_delay());
    EXPECT_EQ(o.comp_move_delay(), before.comp_move_delay());
    EXPECT_EQ(o.debug_ap_reset(), 1);
    EXPECT_EQ(o.debug_supply_unit(), before.debug_supply_unit());
    EXPECT_EQ(o.show_base_partition_type(), before.show_base_partition_type());
}

// The chain reads OPTIONS, HANDICAP, BALANCE, GAMESETTINGS, DEBUG: a
// missing section ends it there, and the sections after it are not read.
TEST_F(OptionsFile, AMissingSectionEndsTheChain) {
    const std::string full = text_of(all_set());
    const auto without = [&](const std::string& keyword) {
        const std::size_t at = full.find("\r\n" + keyword + "\r\n");
        const std::size_t end = full.find("\r\n", at + keyword.size() + 4);
        return full.substr(0, at) + full.substr(end);
    };
    struct chain_case {
        const char* missing;
        bool options, handicap, balance, settings, debug;
    };
    // clang-format off
    const chain_case cases[] = {
        {"OPTIONS", false, false, false, false, false},   {"HANDICAP", true, false, false, false, false},
        {"BALANCE", true, true, false, false, false},     {"GAMESETTINGS", true, true, true, false, false},
        {"DEBUG", true, true, true, true, false},
    };
    // clang-format on
    const game_options wanted = all_set();
    for (const chain_case& c : cases) {
        SCOPED_TRACE(c.missing);
        game_options o;
        const std::string text = without(c.missing);
        ASSERT_EQ(text.find(std::string("\r\n") + c.missing + "\r\n"), std::string::npos);
        EXPECT_FALSE(o.read_settings(file(text)));
        EXPECT_EQ(o.russia_computer(), c.options && wanted.russia_computer());
        EXPECT_EQ(o.ignore_amphib_weather(), c.handicap ? wanted.ignore_amphib_weather() : 0);
        EXPECT_EQ(o.strength_level(), c.balance ? wanted.strength_level() : 0);
        EXPECT_EQ(o.comp_move_delay(), c.settings ? wanted.comp_move_delay() : 0);
        EXPECT_EQ(o.debug_supply_unit(), c.debug ? wanted.debug_supply_unit() : 0);
    }
    game_options untouched = all_set();
    EXPECT_FALSE(untouched.read_settings(missing()));
    expect_same(untouched, all_set());
}

// The check before a load follows the chain: it holds each number of the
// sections read to its range (the readers' own rules first: any number but 0
// sets a flag, the level is a byte, the delays and the traced ids and hexes
// are 16-bit values) and notes the first missing section with those it
// leaves unread.
TEST_F(OptionsFile, TheCheckHoldsTheNumbersOfTheChainToTheirRanges) {
    // The sections of the scenario, in the order of the writer; the data
    // lines stand on the lines 3, 6, 9, 12 and 15.
    const std::vector<std::pair<std::string, std::string>> scenario = {
        {"OPTIONS", " 0 1 1"},
        {"BALANCE", " 0 0 2 0"},
        {"HANDICAP", " 0 0 1 1 1 0 1 0 0"},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 300"},
        {"DEBUG", " 0 0 0 0 0 0 0 0   0  0  0  0  0  0  0   0 0 0 0"},
    };
    // The scenario with one section's line changed, or the section left out
    // (null).
    auto with = [&](const std::string& keyword, const char* line) {
        std::string text;
        for (const auto& [k, data] : scenario) {
            if (k == keyword && !line) continue;
            text += "\r\n" + k + "\r\n" + (k == keyword ? std::string(line) : data) + "\r\n";
        }
        return text;
    };
    const std::string kept = " keep what they had (from the game before, or their start values).";
    struct check_case {
        const char* keyword;
        const char* line;
        std::vector<std::string> expected;  // the refusal (empty when none), then the notes
    };
    // clang-format off
    const check_case cases[] = {
        {"OPTIONS",      " 0 1 1",                                       {""}},
        // A level past the five is the normal one; -1 is the byte 255.
        {"BALANCE",      " 1 1 9 1",                                     {""}},
        {"BALANCE",      " 1 1-1 1",                                     {""}},
        // A flag of 5; the results delays -59 and 999 (no window, and one
        // that waits), a pause of 99 ms; the writer pads the pause, so its
        // digits right after the 999 are said.
        {"GAMESETTINGS", " 5 0 0 1 0 0 0 1 0 0 1 -5999999",
                         {"", "Information: GAMESETTINGS line 12: the human results delay is written 99999, wider "
                              "than the 3 columns of its field: it is read as 999, and the digits after them as the "
                              "next number."}},
        {"GAMESETTINGS", " 5 0 0 1 0 0 0 1 0 0 1 -59999  99",            {""}},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10-999",             {""}},
        // The computer pauses this at every unit it moves: a pause of four
        // digits is held at 999 as it is read; 901..999, longer than the
        // settings offer, is only a slower pause.
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 901",             {""}},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 999",             {""}},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 1000",
                         {"", "Information: GAMESETTINGS line 12: the computer move delay 1000 is held at 999, the "
                              "longest pause of three digits."}},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 9999",
                         {"", "Information: GAMESETTINGS line 12: the computer move delay 9999 is held at 999, the "
                              "longest pause of three digits."}},
        {"GAMESETTINGS", " 0 0 0 1 0 0 0 1 0 0 1  2 10 900",             {""}},
        {"DEBUG",        " 7 0 0 0 0 0 0 0 999 99 99 99 99 99 99 99 0 0 -3",  {""}},
        // The traced ids and hexes are 16-bit values: one that names no unit
        // or hex traces nothing, and 70000 is read as its low sixteen bits.
        {"DEBUG",        " 0 0 0 0 0 0 0 0 1000 0 0 0 0 0 0 0 0 0 0",    {""}},
        {"DEBUG",        " 0 0 0 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0",      {""}},
        {"DEBUG",        " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 70000 0 0 0",   {""}},
        {"DEBUG",        " 0 0 0 0",
                         {"", "Information: DEBUG: line 15 holds 4 of its 19 values; the others keep what they had."}},
        {"DEBUG",        " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                         {"", "Information: DEBUG: line 15 holds 18 of its 19 values; the others keep what they had."}},
        {"DEBUG",        nullptr,                                        {"", "Information: DEBUG: the file holds no such "
                                                                              "section; its options" + kept}},
        {"BALANCE",      nullptr,
                         {"", "Information: BALANCE: the file holds no such section; the game menu reads its sections "
                              "as a chain, so GAMESETTINGS and DEBUG are not read either: their options and those of "
                              "BALANCE" + kept}},
        {"OPTIONS",      nullptr,
                         {"", "Information: OPTIONS: the file holds no such section; the game menu reads its sections "
                              "as a chain, so HANDICAP, BALANCE, GAMESETTINGS and DEBUG are not read either: their "
                              "options and those of OPTIONS" + kept}},
    };
    // clang-format on
    for (const check_case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + (c.line ? c.line : " missing"));
        file_findings found;
        game_options::check_file(file(with(c.keyword, c.line)), found);
        std::vector<std::string> got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, c.expected);
    }
    // A section the chain does not reach is not read, and so not checked.
    std::string text = with("HANDICAP", nullptr);
    text.replace(text.rfind(" 0 0 0 0 0 0 0 0   0"), 20, " 0 0 0 0 0 0 0 0 99999");
    file_findings found;
    game_options::check_file(file(text), found);
    EXPECT_EQ(found.refusal, "");
    EXPECT_EQ(found.notes.size(), 1u);
}

}  // namespace
