// The check before a load: what it refuses, with a reason that names the
// cause (the running game goes on), and what it lets load with a note of what
// the file lacks and what the game keeps instead.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_loops.h"
#include "model/bases.h"
#include "model/file_check.h"
#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "sequence/game_road.h"
#include "sequence/turns.h"
#include "tests/model/damaged_text.h"
#include "tests/model/model_fixture.h"

namespace {

using model_test::ModelTest;
using namespace damaged_text;

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    // What follows "<file> is damaged: "; the Poland text makes the numbers.
    std::function<std::string(const std::string&)> reason;
};

class DamagedFile : public ModelTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedWithItsReason) {
    const std::string poland = read_text(poland_scenario);
    const std::string path = file(GetParam().damage(poland));
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is damaged: " + GetParam().reason(poland) + ".");
}

std::string line_after(const std::string& t, const std::string& keyword) {
    return std::to_string(line_of(t, keyword) + 1);
}

// The first unit record's id and the line of its copy when the records are
// written twice.
std::string units_twice_reason(const std::string& poland) {
    const int first = line_of(poland, "UNITS") + 1;
    const int records = line_of(poland, "ENDUNITS") - first;
    const std::string first_record = lines_from(poland, first, 1);
    return "UNITS: lines " + std::to_string(first) + " and " + std::to_string(first + records) +
           " both hold the unit id " + std::to_string(std::stoi(first_record.substr(12)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Poland, DamagedFile,
    ::testing::Values(
        Damage{"NulsInTheMiddle",
               [](const std::string& t) { return t.substr(0, t.size() / 2) + std::string(4096, '\0') + t.substr(t.size() / 2); },
               [](const std::string& t) {
                   return "line " + std::to_string(line_of_offset(t, t.size() / 2)) + " holds NUL bytes";
               }},
        Damage{"GdataOfHugeNumbers",
               [](const std::string& t) {
                   return replace_line_after(t, "GDATA", " 99999 99999 99999 99999 99999 99999 99999 99999 99999");
               },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": side to move 99 is outside 0..1"; }},
        Damage{"GdataAfterTheCalendar",
               [](const std::string& t) { return replace_line_after(t, "GDATA", " 0 3 9  1 0 0 0 0 1 0 5 6 30"); },
               [](const std::string& t) { return "GDATA line " + line_after(t, "GDATA") + ": year 9 is outside 0..8"; }},
        Damage{"GridCutShort",
               [](const std::string& t) { return lines_from(t, 1, line_of(t, "HEXFORTS") + 20); },
               [](const std::string& t) {
                   return "HEXFORTS (line " + std::to_string(line_of(t, "HEXFORTS")) +
                          ") ends with the file after 20 of its 46 rows";
               }},
        Damage{"GridOneRowShort",
               [](const std::string& t) { return lines_from(t, 1, line_of(t, "HEXFORTS") + 45); },
               [](const std::string& t) {
                   return "HEXFORTS (line " + std::to_string(line_of(t, "HEXFORTS")) +
                          ") ends with the file after 45 of its 46 rows";
               }},
        Damage{"UnitsWrittenTwice",
               [](const std::string& t) {
                   const int first = line_of(t, "UNITS") + 1, end = line_of(t, "ENDUNITS");
                   return lines_from(t, 1, end - 1) + lines_from(t, first, end - first) + lines_from(t, end, 1 << 20);
               },
               units_twice_reason}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ModelTest, TheScenarioAndAFileWithoutSectionsTheReadersReportAreNotDamaged) {
    const std::string poland = read_text(poland_scenario);
    std::string reason;
    EXPECT_TRUE(check_game_file(file(poland), reason)) << reason;
    // A missing "UNITS" loads with its own message; a missing river list
    // leaves a map without rivers.
    EXPECT_TRUE(check_game_file(file(without_line(without_line(poland, "UNITS"), "RIVER")), reason)) << reason;
    EXPECT_FALSE(check_game_file(missing(), reason));
    EXPECT_EQ(reason, "could not open " + missing());
}

// --- The frame of the file ------------------------------------------------------

// The Poland scenario with its UNITS list moved before its TECHS, as a save
// holds them, so that a list without its closing line runs into a section.
std::string units_before_techs(const std::string& poland) {
    const int units = line_of(poland, "UNITS"), end = line_of(poland, "ENDUNITS");
    const std::string list = lines_from(poland, units, end - units + 1);
    const std::string rest = lines_from(poland, 1, units - 1) + lines_from(poland, end + 1, 1 << 20);
    const int techs = line_of(rest, "TECHS");
    return lines_from(rest, 1, techs - 1) + list + lines_from(rest, techs, 1 << 20);
}

std::string with_line_replaced(const std::string& t, int n, const std::string& line) {
    return lines_from(t, 1, n - 1) + line + "\r\n" + lines_from(t, n + 1, 1 << 20);
}

struct Refused {
    const char* name;
    std::function<std::string(const std::string&)> damage;  // of units_before_techs(Poland)
    std::function<std::string(const std::string&)> reason;  // what follows "<file> is damaged: "
};

class RefusedFrame : public ModelTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedFrame, NamesTheCause) {
    const std::string save = units_before_techs(read_text(poland_scenario));
    const std::string path = file(GetParam().damage(save));
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is damaged: " + GetParam().reason(save) + ".");
}

std::string n(int line) { return std::to_string(line); }
std::string runs_into_techs(const std::string& t, const std::string& near_miss = "") {
    return "UNITS (line " + n(line_of(t, "UNITS")) +
           ") has no closing line ENDUNITS: the list runs into the TECHS "
           "section on line " +
           n(line_of(t, "TECHS")) + near_miss;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Save, RefusedFrame,
    ::testing::Values(
        Refused{"NoClosingLine", [](const std::string& t) { return without_line(t, "ENDUNITS"); },
                [](const std::string& t) { return runs_into_techs(without_line(t, "ENDUNITS")); }},
        Refused{"ClosingLineWithABlank",
                [](const std::string& t) { return with_line_replaced(t, line_of(t, "ENDUNITS"), "ENDUNITS "); },
                [](const std::string& t) {
                    return runs_into_techs(t, " (line " + n(line_of(t, "ENDUNITS")) + " reads \"ENDUNITS \", not \"ENDUNITS\")");
                }},
        Refused{"ClosingLineMisspelt",
                [](const std::string& t) { return with_line_replaced(t, line_of(t, "ENDUNITS"), "ENDUNIT"); },
                [](const std::string& t) {
                    return runs_into_techs(t, " (line " + n(line_of(t, "ENDUNITS")) + " reads \"ENDUNIT\", not \"ENDUNITS\")");
                }},
        Refused{"AUnitLineOf130Characters",
                [](const std::string& t) {
                    const int at = line_of(t, "UNITS") + 3;
                    return with_line_replaced(t, at, lines_from(t, at, 1).substr(0, 70) + std::string(60, ' ') + "7");
                },
                [](const std::string& t) {
                    return "UNITS line " + n(line_of(t, "UNITS") + 3) + " holds 131 characters, more than the 119 of a "
                           "line: its rest would be read as records of its own";
                }},
        Refused{"TwoNationsOfOneId",
                [](const std::string& t) {
                    const int at = line_of(t, "NATIONS") + 1;
                    return lines_from(t, 1, at) + lines_from(t, at, 1 << 20);
                },
                [](const std::string& t) {
                    const int at = line_of(t, "NATIONS") + 1;
                    return "NATIONS: lines " + n(at) + " and " + n(at + 1) + " both hold the nation id " +
                           n(std::stoi(lines_from(t, at, 1).substr(30)));
                }},
        Refused{"AnEmptiedGrid",
                [](const std::string& t) {
                    const int at = line_of(t, "HEXOWNER");
                    return lines_from(t, 1, at) + lines_from(t, at + 47, 1 << 20);
                },
                [](const std::string& t) {
                    return "HEXOWNER (line " + n(line_of(t, "HEXOWNER")) + ") holds 0 of its 46 rows: the HEXOCC "
                           "section begins on line " + n(line_of(t, "HEXOWNER") + 1);
                }},
        Refused{"MoreUnitRecordsThanUnitIds",
                [](const std::string& t) {
                    std::string empty_lines;
                    for (int i = 0; i < 10001; ++i) empty_lines += "\r\n";
                    const int at = line_of(t, "ENDUNITS");
                    return lines_from(t, 1, at - 1) + empty_lines + lines_from(t, at, 1 << 20);
                },
                [](const std::string& t) {
                    const int records = line_of(t, "ENDUNITS") - line_of(t, "UNITS") - 1 + 10001;
                    return "UNITS: the list holds " + n(records) + " records, more than the 10000 units a game can "
                           "hold";
                }},
        Refused{"NoNations",
                [](const std::string& t) {
                    return lines_from(t, 1, line_of(t, "NATIONS")) + lines_from(t, line_of(t, "ENDNATIONS"), 1 << 20);
                },
                [](const std::string&) { return std::string("NATIONS: the list holds no nation"); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ModelTest, AFileCutShortBeforeItsGeneralDataSaysWhereItEnds) {
    const std::string save = units_before_techs(read_text(poland_scenario));
    // Cut in the middle of the unit list, before the file's GDATA.
    const std::string cut = lines_from(save, 1, line_of(save, "UNITS") + 10);
    const std::string without_gdata =
        lines_from(cut, 1, line_of(cut, "GDATA") - 1) + lines_from(cut, line_of(cut, "GDATA") + 2, 1 << 20);
    const std::string path = file(without_gdata);
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is cut short: it ends on line " + std::to_string(line_of(without_gdata, "UNITS") + 10) +
                          " inside the UNITS list, before its closing line ENDUNITS, and holds no GDATA section");
}

// A save cut in the middle of a list or a line lacks what came after the
// cut: it is refused, while a file that only leaves sections out loads.
TEST_F(ModelTest, ASaveCutShortAfterItsGeneralDataSaysWhereItEnds) {
    const std::string save = units_before_techs(read_text(poland_scenario));
    const int units = line_of(save, "UNITS");
    // Everything up to ten records into the units, the general data kept.
    const std::string in_list = lines_from(save, 1, units + 10);
    std::string path = file(in_list);
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    std::string expected = path + " is cut short: it ends on line " + std::to_string(units + 10) + " inside the UNITS";
    EXPECT_EQ(reason.substr(0, expected.size()), expected);
    // Cut in the middle of the research's line.
    const int research = line_of(save, "RESEARCH");
    path = file(lines_from(save, 1, research) + lines_from(save, research + 1, 1).substr(0, 6));
    EXPECT_FALSE(check_game_file(path, reason));
    expected = path + " is cut short: its last line " + std::to_string(research + 1) +
               " has no line end, and it "
               "holds no SUPPLY section";
    EXPECT_EQ(reason, expected);
}

TEST_F(ModelTest, AFileOfCarriageReturnsAloneIsNoGameFileAndSaysWhy) {
    std::string text = read_text(poland_scenario);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    const std::string path = file(text);
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path + " is not a game file: its lines end in a carriage return alone, not in a line feed");
}

TEST_F(ModelTest, AByteOrderMarkIsReadAsNothing) {
    // A save begins with a keyword, which the mark would hide.
    const std::string path = file("\xEF\xBB\xBF" + lines_from(read_text(poland_scenario), 2, 1 << 20));
    std::string reason;
    EXPECT_TRUE(check_game_file(path, reason)) << reason;
    gamefile::LineReader in(path);
    EXPECT_TRUE(in.find_keyword("BASES"));
    EXPECT_EQ(in.line_number(), 1);
}

// Only a regular file of a game file's size is opened for reading: a named
// pipe would hold the open, a device would never end.
TEST_F(ModelTest, WhatIsNoRegularFileOfAGameFilesSizeIsRefusedBeforeItIsRead) {
    const std::string fifo = dir.file("pipe.vhx"), folder = dir.file("folder.vhx"), huge = dir.file("huge.vhx");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    std::filesystem::resize_file(file(""), 0);
    { std::ofstream(huge, std::ios::binary) << "x"; }
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);  // sparse: no disk taken
    // clang-format off
    const std::pair<std::string, std::string> cases[] = {
        {fifo,        fifo + " is a named pipe, not a game file"},
        {folder,      folder + " is a folder, not a game file"},
        {"/dev/zero", "/dev/zero is a device, not a game file"},
        {huge,        huge + " holds 1073741824 bytes, more than a game file holds (at most 4194304)"},
    };
    // clang-format on
    for (const auto& [path, expected] : cases) {
        std::string reason;
        EXPECT_FALSE(check_game_file(path, reason));
        EXPECT_EQ(reason, expected);
        std::string text = "untouched";
        EXPECT_FALSE(gamefile::read_whole_file(path, text));
        EXPECT_EQ(text, "");
    }
}

// --- What loads with a note -----------------------------------------------------

std::vector<std::string> notes_of(const std::string& path) {
    const file_findings found = check_game_file(path);
    EXPECT_EQ(found.refusal, "");
    return found.notes;
}

TEST_F(ModelTest, MissingSectionsAndEmptyUnitLinesLoadWithANote) {
    const std::string poland = read_text(poland_scenario);
    // What a missing grid leaves is the map of the game before.
    const hex_map before = hex_grid;
    ASSERT_TRUE(hex_grid.read_map(poland_scenario));
    EXPECT_EQ(notes_of(file(without_line(poland, "HEXOWNER"))),
              std::vector<std::string>{"Information: HEXOWNER: the file holds no such section; every hex keeps the "
                                       "owner it had."});
    EXPECT_EQ(notes_of(file(without_line(poland, "HEXFORTS"))),
              std::vector<std::string>{"Information: HEXFORTS: the file holds no such section; every hex keeps the "
                                       "fort it had."});
    // With no game loaded before, the note says what a fresh map holds.
    hex_grid = hex_map();
    EXPECT_EQ(notes_of(file(without_line(poland, "HEXOWNER"))),
              std::vector<std::string>{"Information: HEXOWNER: the file holds no such section, and no game was loaded "
                                       "before it: every hex has the owner Russia."});
    hex_grid = before;
    // A section written twice is read from its first place.
    const int bomber = line_of(poland, "BOMBER");
    const std::string twice = poland + lines_from(poland, bomber, 3);
    EXPECT_EQ(notes_of(file(twice)),
              std::vector<std::string>{"Information: BOMBER: the section stands on line " + std::to_string(bomber) +
                                       " and again on line " + std::to_string(line_of_offset(twice, poland.size())) +
                                       "; the first is read."});
    // Empty lines of the unit list make records of no unit: the check says
    // so, once (the reader says nothing), and nothing is refused.
    const int units = line_of(poland, "UNITS");
    const std::string empty_unit = "the line is empty: it makes a record of no unit, which keeps the start values.";
    const std::string with_empty_units =
        lines_from(poland, 1, units) + "\r\n\r\n" + lines_from(poland, units + 1, 1 << 20);
    EXPECT_EQ(notes_of(file(with_empty_units)),
              (std::vector<std::string>{"Information: UNITS line " + n(units + 1) + ": " + empty_unit,
                                        "Information: UNITS line " + n(units + 2) + ": " + empty_unit}));
    // So do empty lines of the nations' list: records of no nation.
    const int nations = line_of(poland, "NATIONS");
    const std::string empty_nation =
        "NO INIT holds 0 of the 14 values of a nation; the others keep their start values.";
    EXPECT_EQ(notes_of(file(lines_from(poland, 1, nations) + "\r\n\r\n" + lines_from(poland, nations + 1, 1 << 20))),
              (std::vector<std::string>{"Information: NATIONS line " + n(nations + 1) + ": " + empty_nation,
                                        "Information: NATIONS line " + n(nations + 2) + ": " + empty_nation}));
}

// A list line longer than a line may be is read as its first 119 characters
// and then its rest as the next lines. A rest of blanks where a line of
// blanks makes a record of nothing (a unit, a nation) loads with no word;
// elsewhere (a base, an event, an effect) it loads as a line of blanks
// standing alone does, with the long line said first; a rest that would make
// records of its own is refused.
TEST_F(ModelTest, AListLineOverTheLimitIsReadAsTheReaderReadsIt) {
    const std::string poland = read_text(poland_scenario);
    const int unit_at = line_of(poland, "UNITS") + 1, nation_at = line_of(poland, "NATIONS") + 1,
              base_at = line_of(poland, "BASES") + 1, event_at = line_of(poland, "EVENTS") + 1,
              effect_at = line_of(poland, "EFFECTS") + 1;
    auto padded_in = [&](const std::string& text, int at, const std::string& rest) {
        std::string line = lines_from(text, at, 1);
        line = line.substr(0, line.find_last_not_of("\r\n") + 1);
        return with_line_replaced(text, at, line + std::string(119 - line.size(), ' ') + rest);
    };
    auto padded = [&](int at, const std::string& rest) { return padded_in(poland, at, rest); };
    auto empty_after = [](const std::string& text, int at) {
        return lines_from(text, 1, at) + "\r\n" + lines_from(text, at + 1, 1 << 20);
    };
    const std::string unit_line = lines_from(poland, unit_at, 1);
    const std::string nation_line = lines_from(poland, nation_at, 1);
    struct Case {
        const char* name;
        std::string text;
        std::string refusal;          // after "<file> is damaged: "; empty: loads
        std::string first_note = {};  // of a file that loads; empty: with no word
    };
    auto long_blanks = [&](const char* list, int at, std::size_t length) {
        return "Information: " + std::string(list) + " line " + n(at) + ": the line holds " + std::to_string(length) +
               " characters, more than the 119 of a line; the blanks past them are read as a line of their own.";
    };
    auto over = [&](const char* list, int at, std::size_t length, const char* what) {
        return std::string(list) + " line " + n(at) + " holds " + std::to_string(length) +
               " characters, more than the 119 of a line: its rest" + what + " would be read as records of its own";
    };
    // clang-format off
    const Case cases[] = {
        {"a line of 119 characters",  padded(unit_at, ""),                      ""},
        {"one character more",        padded(unit_at, "7"),                     over("UNITS", unit_at, 120, "")},
        {"a unit's rest of blanks",   padded(unit_at, std::string(150, ' ')),   ""},
        {"a nation's rest of blanks", padded(nation_at, std::string(30, ' ')),  ""},
        {"a base's rest of blanks",   padded(base_at, std::string(5, ' ')),     "", long_blanks("BASES", base_at, 124)},
        // Each further 119 blanks, another base of the start values on 0,0:
        // they share the hex, which no bound of bases on a hex counts.
        {"a base's rest of two lines", padded(base_at, std::string(120, ' ')),  "", long_blanks("BASES", base_at, 239)},
        {"two bases' rests of blanks", padded_in(padded(base_at, std::string(9, ' ')), base_at + 1, std::string(9, ' ')),
                                      "", long_blanks("BASES", base_at, 128)},
        {"a base's rest and an empty line", empty_after(padded(base_at, std::string(9, ' ')), base_at),
                                      "", long_blanks("BASES", base_at, 128)},
        {"an event's rest of blanks", padded(event_at, std::string(11, ' ')),   "", long_blanks("EVENTS", event_at, 130)},
        {"an effect's rest of blanks", padded(effect_at, std::string(1, ' ')),  "", long_blanks("EFFECTS", effect_at, 120)},
        {"a rest that is a record",   padded(unit_at, unit_line.substr(0, unit_line.size() - 2)),
                                      over("UNITS", unit_at, 119 + unit_line.size() - 2, "")},
        {"a long name",               with_line_replaced(poland, nation_at, std::string(110, 'N') + " " + nation_line.substr(0, nation_line.size() - 2)),
                                      over("NATIONS", nation_at, 111 + nation_line.size() - 2, "")},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.text);
        const file_findings found = check_game_file(path);
        if (c.refusal.empty()) {
            EXPECT_EQ(found.refusal, "");
            if (c.first_note.empty())
                EXPECT_EQ(found.notes, std::vector<std::string>{});
            else
                EXPECT_EQ(found.notes.empty() ? std::string() : found.notes.front(), c.first_note);
            // The bases of the start values a padded line makes are said by
            // the long line's note alone, not as bases sharing a hex.
            for (const std::string& note : found.notes)
                EXPECT_EQ(note.find("stand on one hex"), std::string::npos) << note;
        } else {
            EXPECT_EQ(found.refusal, path + " is damaged: " + c.refusal + ".");
        }
    }
}

// The rules' lists and tables load without their sections, or emptied, each
// with a note of what the game has instead; the notes stand in the order of
// the load road, the game menu's first.
TEST_F(ModelTest, TheRulesListsAndTablesLoadWithANoteWhenMissingOrEmptied) {
    const std::string poland = read_text(poland_scenario);
    const int techs = line_of(poland, "TECHS"), end = line_of(poland, "ENDTECHS");
    const std::string damaged = without_line(
        without_line(lines_from(poland, 1, techs) + lines_from(poland, end, 1 << 20), "PANZERBATTLE"), "HANDICAP");
    const std::vector<std::string> notes = notes_of(file(damaged));
    const std::vector<std::string> starts = {"Information: HANDICAP: the file holds no such section; the game menu",
                                             "Information: PANZERBATTLE: the file holds no such section; the chances",
                                             "Information: TECHS: the list holds no record; the game has no"};
    ASSERT_EQ(notes.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(notes[i].substr(0, starts[i].size()), starts[i]);
}

TEST_F(ModelTest, ATerrainTableIsKeptFromTheGameBeforeButNeverMadeOfNothing) {
    const hex_map before = hex_grid;
    const std::string path = file(without_line(read_text(poland_scenario), "TERRAIN"));
    hex_grid = hex_map();
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    EXPECT_EQ(reason, path +
                          " is damaged: TERRAIN: the file holds no such section, and no game before left a "
                          "terrain table to keep (row 1 would have the move cost 0, outside 1..999).");
    ASSERT_TRUE(hex_grid.read_map(poland_scenario));
    EXPECT_EQ(notes_of(path), std::vector<std::string>{"Information: TERRAIN: the file holds no such section; the "
                                                       "terrain table of the game before stays."});
    hex_grid = before;
}

// A unit line taken apart: its name column and its eighteen numbers.
struct unit_line {
    std::string name;
    std::vector<int> v;
    explicit unit_line(const std::string& line) : name(line.substr(0, 12)) {
        std::istringstream fields(line.substr(12));
        int f = 0;
        while (v.size() < 18 && fields >> f) v.push_back(f);
    }
    std::string text() const {
        std::string out = name;
        for (int f : v) out += " " + std::to_string(f);
        return out;
    }
};

TEST_F(ModelTest, UnitsOfTheTwoSidesOnOneHexAreRefused) {
    const std::string poland = read_text(poland_scenario);
    // A German and a Polish land unit ON MAP (nation 1 and 6, status 0).
    int german = 0, polish = 0;
    for (int at = line_of(poland, "UNITS") + 1; at < line_of(poland, "ENDUNITS"); ++at) {
        const unit_line u(lines_from(poland, at, 1));
        if (u.v.size() < 18 || u.v[11] != 0 || u.v[1] >= 9) continue;
        if (u.v[2] == 1 && !german) german = at;
        if (u.v[2] == 6 && !polish) polish = at;
    }
    ASSERT_TRUE(german && polish);
    const unit_line g(lines_from(poland, german, 1));
    unit_line p(lines_from(poland, polish, 1));
    p.v[12] = g.v[12], p.v[13] = g.v[13];
    const std::string path = file(with_line_replaced(poland, polish, p.text()));
    std::string reason;
    EXPECT_FALSE(check_game_file(path, reason));
    const std::string hex = std::to_string(g.v[12]) + "," + std::to_string(g.v[13]);
    EXPECT_NE(reason.find("of the two sides stand on the hex " + hex), std::string::npos) << reason;
}

// The bound of bases on a hex takes the bases the reader makes, as the check
// of the list reads them: a base copied where it stands, and two lines of a
// name alone, which keep the start values and so stand on the hex 0,0.
TEST_F(ModelTest, TwoBasesOnOneHexAreRefusedAsTheReaderMakesThem) {
    const std::string poland = read_text(poland_scenario);
    const int first = line_of(poland, "BASES") + 1;
    const std::string base = lines_from(poland, first, 1);
    std::string name = base.substr(0, base.find(' '));
    const auto with_lines = [&](const std::string& lines) {
        return poland.substr(0, start_of_line(poland, first)) + lines + poland.substr(start_of_line(poland, first));
    };
    int x = 0, y = 0;
    {
        std::istringstream fields(base.substr(name.size()));
        fields >> x >> y;
    }
    std::string reason;
    EXPECT_FALSE(check_game_file(file(with_lines(base)), reason));
    EXPECT_NE(reason.find(gamefile::format("BASES lines %i and %i: %s and %s stand on the hex %i,%i; the most a hex "
                                           "holds is 1 base",
                                           first, first + 1, name.c_str(), name.c_str(), x, y)),
              std::string::npos)
        << reason;
    EXPECT_FALSE(check_game_file(file(with_lines("Atlantis\r\nLemuria\r\n")), reason));
    EXPECT_NE(reason.find(gamefile::format("BASES lines %i and %i: Atlantis and Lemuria stand on the hex 0,0; the most "
                                           "a hex holds is 1 base",
                                           first, first + 1)),
              std::string::npos)
        << reason;
}

// A game whose every number stands at an edge of its range, as far as the
// game can hold it: the check takes its save, the computer plays two
// impulses of it with no number running over and no loop cut short, and the
// check takes the save of the game played on.
class EdgesOfTheRanges : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        set_message_watch(nullptr);
        close_game();
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        options.set_russia_computer(false);
        headless_message_window().reset();
    }
    test_files::ScratchDir dir;
};

// The tables that have no setters, read through their own readers.
std::string edge_tables(bool top) {
    const int supply = top ? 99 : 0;
    std::string t = "\r\nSUPPLY\r\n";
    // clang-format off
    // The scenario's convoys, with their points at the edge.
    const char* const convoys[] = {
        " 2 11 30 30 30 30 30 %2i %2i  2  1 Canada ", " 4 25 30 30 30 30 30 %2i %2i  4  1 Italy ",
        " 0 10 30 30 30 30 30 %2i %2i  1  0 Sweden ", " 3  2 13 30 30 30 30 %2i %2i  2  0 Asia ",
        "29 30 30 30 30 30 30 %2i %2i  0  0 Ural ",   " 2 11 30 30 30 30 30 %2i %2i  3  0 America ",
    };
    // clang-format on
    for (const char* c : convoys) t += gamefile::format(c, supply, supply) + "\r\n";
    for (int i = 0; i < 12; ++i) t += gamefile::format("%2i ", supply);
    t += "\r\n\r\nADATA\r\n";
    gamefile::FieldLine adata;
    if (top)
        adata.add(999, 3).add(999, 3).add(9, 3).add(999, 4).add(100, 3).add(100, 3).add(999, 3);
    else
        adata.add(-99, 3).add(-99, 3).add(-99, 3).add(-999, 4).add(0, 3).add(0, 3).add(0, 3);
    for (int z = 0; z < 7; ++z) adata.add(top ? 1 : 0, 2);
    t += adata.str() + "\r\n" + adata.str() + "\r\n\r\nORDATA\r\n";
    for (int line = 0; line < 2; ++line) t += top ? "99 99 99 99 99  \r\n" : " 0  0  0  0  0  \r\n";
    t += "\r\nNAVYSEARCH\r\n";
    for (int line = 0; line < 8; ++line) t += top ? "100100100100\r\n" : "  0  0  0  0\r\n";
    t += "\r\nPRODUCTION\r\n";
    for (int line = 0; line < 5; ++line) t += top ? "99 99 99 99 99 99 99 99  \r\n" : "-9 -9 -9 -9 -9 -9 -9 -9  \r\n";
    t += "\r\nINITIATIVE\r\n";
    for (int line = 0; line < 6; ++line) t += top ? "9 9 9 9 9 9 9 9  \r\n" : "0 0 0 0 0 0 0 0  \r\n";
    return t;
}

TEST_P(EdgesOfTheRanges, AreTakenByTheCheckAndPlayTwoImpulses) {
    const bool top = GetParam();
    std::filesystem::copy_file(poland_scenario, dir.file("Poland.sce"));
    set_message_watch([](const message_window& window, bool modal) {
        if (modal && window.question_mode()) headless_message_window().answers.push_back(true);
    });
    ASSERT_TRUE(start_game(dir.file("Poland.sce")));
    for (unit& u : units) {
        u.set_full_strength_tenths(top ? 999 : 0);
        u.set_strength_tenths(top ? 999 : 0);
        u.set_ap_max(top ? (u.is_naval() ? 10 : 8) : 0);
        u.set_ap(u.ap_max());
        u.set_cost(top ? 99999 : 0);
        u.set_build_time(top ? 99 : 0);
        if (u.is_naval()) continue;
        u.set_efficiency(top ? 100 : 0);
        u.set_morale(top ? 150 : 0);
        u.set_supply(top ? 999 : 0);
    }
    for (nation* n = nations.first(); n; n = n->next) {
        n->purse = top ? 99999 : 0;
        n->upgrade_level = top ? 99 : 0;
        n->upgrade_cost = top ? 999 : 0;
        n->break_value = n->politic_value = top ? 999 : -999;
    }
    for (base& b : bases) {
        b.set_supply_value(top ? 999 : 0);
        b.set_priority(top ? 99999 : -99999);
        b.set_enemy_count(top ? 9999 : 0);
    }
    const std::string tables = dir.write("tables.sce", edge_tables(top));
    ASSERT_TRUE(supply_net.read_supply(tables));
    ASSERT_TRUE(game_data.read_adata(tables));
    ASSERT_TRUE(general_data::read_ordata(tables));
    ASSERT_TRUE(game_data.read_navysearch(tables));
    ASSERT_TRUE(general_data::read_production(tables));
    ASSERT_TRUE(general_data::read_initiative_table(tables));
    ASSERT_EQ(game_data.rockets_level(general_data::axis_side), top ? 9 : -99);
    ASSERT_TRUE(save_to_file(dir.file("edges.vhx")));

    std::string reason;
    ASSERT_TRUE(check_game_file(dir.file("edges.vhx"), reason)) << reason;
    ASSERT_TRUE(start_game(dir.file("edges.vhx")));
    options.set_axis_computer(true);
    options.set_allied_computer(true);
    options.set_russia_computer(true);
    const int tripped = tripped_loop_caps();
    for (int impulse = 0; impulse < 2; ++impulse) {
        ASSERT_TRUE(end_of_impulse_checks());
        ASSERT_FALSE(end_one_impulse());
        headless_message_window().shown.clear();
    }
    EXPECT_EQ(tripped_loop_caps(), tripped) << last_tripped_loop();
    ASSERT_TRUE(save_to_file(dir.file("played.vhx")));
    EXPECT_TRUE(check_game_file(dir.file("played.vhx"), reason)) << reason;
}

INSTANTIATE_TEST_SUITE_P(Poland, EdgesOfTheRanges, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Top" : "Bottom"); });

}  // namespace

// On a game loaded before, a file without its general data loads with a note,
// the calendar and the weather kept; with no game loaded it is refused.
TEST_F(ModelTest, AFileWithoutItsGeneralDataLoadsOnAGameLoadedBefore) {
    const std::string save = read_text(poland_scenario);
    const std::string without_gdata =
        lines_from(save, 1, line_of(save, "GDATA") - 1) + lines_from(save, line_of(save, "GDATA") + 2, 1 << 20);
    const std::string path = file(without_gdata);
    clear_nations();
    EXPECT_TRUE(check_game_file(path).refused());
    ASSERT_TRUE(nations.read(poland_scenario));
    const file_findings found = check_game_file(path);
    EXPECT_EQ(found.refusal, "");
    const std::string note =
        "Information: GDATA: the file holds no such section; the side to move, the calendar, the weather, the end of "
        "the game and the dice delay keep what the game before had.";
    EXPECT_NE(std::find(found.notes.begin(), found.notes.end(), note), found.notes.end());
    clear_nations();
}

// A file whose GDATA or NATIONS line a hand or a tool changed so that the
// game does not read it as the keyword is refused with what the line holds
// instead: blanks after the keyword, a second carriage return before each
// line feed, small letters. On a game loaded before, a file whose GDATA
// line reads so loads, and the note says why the section is not read.
TEST_F(ModelTest, AKeywordTheGameDoesNotReadAsOneIsNamedInTheRefusal) {
    const std::string poland = read_text(poland_scenario);
    const std::string gdata = std::to_string(line_of(poland, "GDATA"));
    const std::string nations_at = std::to_string(line_of(poland, "NATIONS"));
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    struct keyword_case {
        const char* name;
        std::string text;
        std::string reason;  // after "<file> "
    };
    // clang-format off
    const keyword_case cases[] = {
        {"CrCrLf",         replaced(poland, "\r\n", "\r\r\n"),
                           "is not a game file: line " + gdata + " ends in 2 carriage returns before its line feed: "
                           "the game takes the last as the end of the line, and the line as \"GDATA\" with a carriage "
                           "return after it, not as the keyword GDATA"},
        {"LowerCase",      lower(poland),
                           "is not a game file: line " + gdata + " reads \"gdata\", not the keyword GDATA: the game "
                           "takes a keyword only in capital letters"},
        {"BlankAfter",     replaced(poland, "\nGDATA\r\n", "\nGDATA \r\n"),
                           "holds no GDATA section as the game reads it: line " + gdata + " reads \"GDATA \", the "
                           "keyword GDATA with blanks after it, which the game does not take as the keyword"},
        {"BlankBefore",    replaced(poland, "\nNATIONS\r\n", "\n NATIONS\r\n"),
                           "holds no NATIONS section as the game reads it: line " + nations_at + " reads \" NATIONS\", "
                           "the keyword NATIONS with blanks before it, which the game does not take as the keyword"},
        {"BlanksAround",   replaced(poland, "\nNATIONS\r\n", "\n\tNATIONS  \r\n"),
                           "holds no NATIONS section as the game reads it: line " + nations_at + " reads \"\tNATIONS  \", "
                           "the keyword NATIONS with blanks around it, which the game does not take as the keyword"},
        {"OneLineCrCrLf",  replaced(poland, "\nNATIONS\r\n", "\nNATIONS\r\r\n"),
                           "holds no NATIONS section as the game reads it: line " + nations_at + " ends in 2 carriage "
                           "returns before its line feed: the game takes the last as the end of the line, and the line "
                           "as \"NATIONS\" with a carriage return after it, not as the keyword NATIONS"},
        {"SmallLetters",   replaced(poland, "\nNATIONS\r\n", "\nNations\r\n"),
                           "holds no NATIONS section as the game reads it: line " + nations_at + " reads \"Nations\", "
                           "not the keyword NATIONS: the game takes a keyword only in capital letters"},
        {"NoKeywordAtAll", "These are my notes.\r\n", "is not a game file"},
    };
    // clang-format on
    clear_nations();
    for (const keyword_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.text);
        std::string reason;
        EXPECT_FALSE(check_game_file(path, reason));
        EXPECT_EQ(reason, path + " " + c.reason);
    }
    ASSERT_TRUE(nations.read(poland_scenario));
    const file_findings found = check_game_file(file(replaced(poland, "\nGDATA\r\n", "\nGDATA \r\n")));
    EXPECT_EQ(found.refusal, "");
    const std::string note = "Information: GDATA: the file holds no such section (line " + gdata +
                             " reads \"GDATA \", the keyword GDATA with blanks after it, which the game does not take "
                             "as the keyword); the side to move, the calendar, the weather, the end of the game and "
                             "the dice delay keep what the game before had.";
    EXPECT_NE(std::find(found.notes.begin(), found.notes.end(), note), found.notes.end());
    clear_nations();
}
