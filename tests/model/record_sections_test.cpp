// What the four list readers of developments, effects, skills and events
// share: a file that cannot be opened is noted and not shown; a keyword that
// is not found (a trailing blank is enough) is reported once, and nothing is
// read.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/effects.h"
#include "model/events.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/file_check.h"
#include "model_fixture.h"
#include "record_sections.h"

namespace {

struct reader_case {
    const char* keyword;
    std::function<bool(const std::string&)> read;
    std::function<bool()> is_empty;
};

class RecordSectionReaders : public model_test::ModelTest {
protected:
    void SetUp() override { close(); }
    void TearDown() override { close(); }
    static void close() {
        clear_techs();
        clear_effects();
        clear_events();
        clear_skills();
    }
};

TEST_F(RecordSectionReaders, MissingFileIsNotedUnshownAndMissingKeywordIsReported) {
    const reader_case cases[] = {
        {"TECHS", [](const std::string& f) { return techs.read(f); }, [] { return techs.first() == nullptr; }},
        {"EFFECTS", [](const std::string& f) { return effects.read(f); }, [] { return effects.first() == nullptr; }},
        {"SKILLS", [](const std::string& f) { return skills.read(f); }, [] { return skills.slot(0).kind == 0; }},
        {"EVENTS", [](const std::string& f) { return events.read(f); }, [] { return events.first() == nullptr; }},
    };
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.keyword);
        messages().clear_lines();
        popups.shown.clear();
        EXPECT_FALSE(c.read(missing()));
        EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{"could not open " + missing()});
        EXPECT_EQ(shown(), 0);

        std::string keyword = c.keyword;
        EXPECT_FALSE(c.read(file(keyword + " \n 1  1  1  1  1  1  1  1  1  1  1\nEND" + keyword + "\n")));
        EXPECT_EQ(popups.shown, std::vector<std::string>{keyword + " not found!"});
        EXPECT_TRUE(c.is_empty());
    }
}

// The check before a load of the four lists: the refusal and the notes of
// each case, a line each (the records stand from line 3 of the file on).
TEST_F(RecordSectionReaders, TheCheckRefusesANumberOutsideWhatTheGameHoldsAndNotesWhatALoadReadsOn) {
    using said = std::vector<std::string>;
    const std::map<std::string, std::function<void(const std::string&, file_findings&)>> checks = {
        {"TECHS", t_list::check_file},
        {"EFFECTS", e_list::check_file},
        {"SKILLS", [](const std::string& f, file_findings& found) { skills.check_file(f, found); }},
        {"EVENTS", ev_list::check_file},
    };
    struct check_case {
        const char* keyword;
        std::vector<const char*> lines;
        said expected;  // the refusal (empty when none), then the notes
    };
    // clang-format off
    const check_case cases[] = {
        // What the writers write, and what a load reads on from without a word.
        {"TECHS",   {"Katyusha          1  1  0   0   0  1  3", "PaK 36           71  7  1   0   0  9  0", "", ""}, {""}},
        {"EFFECTS", {" 1  6  0 30   5  0 13  2  0  0", "17  1  0 30   0  1 13  2  1 -9", ""},                {""}},
        {"SKILLS",  {" 1  50  1  1  4  5  7", "", "  3  ", " 4  15  0  3  3  5  7"},                          {""}},
        {"EVENTS",  {" 1  3  6  0  0  2 100  7 -15 -10  0", "15  1  1  1  6  0  50 18  1  0  0", ""},          {""}},
        // Numbers outside their ranges, and what a table cannot say.
        {"TECHS",   {"Katyusha          1  0  0   0   0  1  3"}, {"TECHS line 3: area 0 is outside 1..10"}},
        {"TECHS",   {"Katyusha          1  1  5   0   0  1  3"}, {"TECHS line 3: owner 5 is no research side (0..2 or 30)"}},
        {"TECHS",   {"Katyusha          1  1  0   0   0  1 100"}, {"TECHS line 3: effect id 100 is outside 0..99"}},
        {"TECHS",   {"Katyusha       2147483647"},              {"TECHS line 3: id 2147483647 is outside 0..998"}},
        {"TECHS",   {"Katyusha          1  1  0   0   0  1  3", "Nebelwerfer       1  1  1   0   0  0  1"},
                    {"TECHS: lines 3 and 4 both hold the development id 1"}},
        {"TECHS",   {"", "Zero              0  1  1   0   0  0  0"}, {"TECHS: lines 3 and 4 both hold the development id 0"}},
        {"EFFECTS", {" 1  6  0 25   5  0 13  2  0  0"},           {"EFFECTS line 3: nation 25 is no nation (0..22 or 30)"}},
        {"EFFECTS", {" 2  2  0 30   0  0  1  0  1 101"},          {"EFFECTS line 3: percent 101 is outside -100..100"}},
        // Codes to which the rules give a meaning past their names: a
        // modification type that changes no value, a skill unknown to
        // combat, a trigger that never holds, an action that does nothing;
        // bytes are their low eight bits.
        {"EFFECTS", {" 2 10  0 30   0  0  1  0  1  5"},           {""}},
        {"EFFECTS", {" 2 257 0 286  0  3  1  0  1  5"},           {""}},
        {"SKILLS",  {" 5  50  1  1  4  5  7"},                    {""}},
        {"EVENTS",  {" 1  9  6  0  0  7 100  7 -15 -10  2"},      {""}},
        {"SKILLS",  {" 1  50 25  1  4  5  7"},                    {"SKILLS line 3: owner 25 is no nation (0..22 or 30)"}},
        {"SKILLS",  {" 1  50  1  1  8  5  7"},                    {"SKILLS line 3: start year 8 is outside 0..7"}},
        {"SKILLS",  {"100  50  1  1  4  5  7"},                   {"SKILLS line 3: kind 100 is outside 0..99"}},
        {"EVENTS",  {" 1  6  6  0  0  2 100  7 -15 -10  0"},      {"EVENTS line 3: trigger date 6 is outside 0..5"}},
        {"EVENTS",  {" 7  3  6  0  0  2 100  7 -15 -10  0", "", " 7  1  1  1  6  0  50 18  1  0  0"},
                    {"EVENTS: lines 3 and 5 both hold the event id 7"}},
        {"EVENTS",  {" 1  1  1  1  8  0  50 18  1  0  0"},        {"EVENTS line 3: trigger year 8 is outside 0..7"}},
        {"EVENTS",  {" 1  3 25  0  0  2 100  7 -15 -10  0"},      {"EVENTS line 3: trigger nation 25 is no nation (0..22 or 30)"}},
        {"EVENTS",  {" 2  3  5  0  0  1  80 22  24   1  0"},      {"EVENTS line 3: winner 24 is no nation (0..22 or 30)"}},
        {"EVENTS",  {" 1  3  6  0  0  2 100  7 2147483647 -10 0"}, {"EVENTS line 3: action A 2147483647 is outside -200..200"}},
        {"EVENTS",  {" 1  4  3 51 44  1  10  4  2  0  0"},        {"EVENTS line 3: trigger A 51 is outside 0..50"}},
        // Emptied lists and lines past the ten skill slots.
        {"TECHS",   {}, {"", "Information: TECHS: the list holds no record; the game has no developments: research finds "
                             "nothing to research, and no unit is upgraded."}},
        {"EFFECTS", {}, {"", "Information: EFFECTS: the list holds no record; no development and no upkeep step (the "
                             "Russian winter, the upgrades) changes the units or the levels."}},
        {"SKILLS",  {}, {"", "Information: SKILLS: the list holds no record; no nation has a combat skill."}},
        {"EVENTS",  {}, {"", "Information: EVENTS: the list holds no record; the game has no scripted events."}},
        {"SKILLS",  {" 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7",
                     " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7",
                     " 1  50  1  1  4  5  7", " 1  50  1  1  4  5  7", " 9  50  1  1  4  5 99"},
                    {"", "Information: SKILLS: the list holds 11 records; the 10 slots keep the first 10; the others "
                         "are passed over."}},
    };
    // clang-format on
    for (const check_case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + (c.lines.empty() ? "" : c.lines[0]));
        std::string text = "\r\n" + std::string(c.keyword) + "\r\n";
        for (const char* line : c.lines) text += std::string(line) + "\r\n";
        file_findings found;
        checks.at(c.keyword)(file(text + "END" + c.keyword + "\r\n"), found);
        said got{found.refusal};
        got.insert(got.end(), found.notes.begin(), found.notes.end());
        EXPECT_EQ(got, c.expected);
    }
    // A missing section is noted with what the game has without it.
    for (const auto& [keyword, check] : checks) {
        file_findings found;
        check(file("\r\nGDATA\r\n"), found);
        EXPECT_EQ(found.refusal, "");
        ASSERT_EQ(found.notes.size(), 1u) << keyword;
        EXPECT_EQ(found.notes[0].rfind("Information: " + keyword + ": the file holds no such section; ", 0), 0u)
            << found.notes[0];
    }
}

}  // namespace
