// What the four list readers of developments, effects, skills and events
// share: a file that cannot be opened is noted and not shown; a keyword that
// is not found (a trailing blank is enough) is reported once, and nothing is
// read; each number of their lines read as its declaration says and
// accepted by the check before a load.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/effects.h"
#include "model/events.h"
#include "model/skills.h"
#include "model/techs.h"
#include "model/file_check.h"
#include "model/record_fields.h"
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
        {"EVENTS",  {" 1  4  3 100 44  1  10  4  2  0  0"},       {"EVENTS line 3: trigger A 100 is outside 0..99"}},
        // Lines short of values keep the start values of the rest, with a
        // word; an empty line, or a skill line of five characters, is a
        // record of start values, with none.
        {"TECHS",   {"Short"}, {"", "Information: TECHS: line 3 holds 0 of its 7 values; the others keep their start "
                                    "values."}},
        {"EFFECTS", {" 9  4", "", " 1  6  0"}, {"", "Information: EFFECTS: line 3 holds 2 of its 10 values (and 1 more "
                                                    "lines hold fewer than theirs); the others keep their start values."}},
        {"SKILLS",  {"  3  ", " 1  50  1"}, {"", "Information: SKILLS: line 4 holds 3 of its 7 values; the others keep "
                                                 "their start values."}},
        {"EVENTS",  {" 9  4"}, {"", "Information: EVENTS: line 3 holds 2 of its 11 values; the others keep their start "
                                    "values."}},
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

// What the lines of a section say of its numbers, and how the test reads
// and checks one line of it.
struct declared_section {
    const char* keyword;
    // What stands before the numbers (a development's name column).
    std::string prefix;
    // The names of the numbers that are flags (set by any number but 0), and
    // of the bytes (their low eight bits).
    std::set<std::string> flags, bytes;
    // The numbers whose values past the named ones have a meaning, with
    // such values.
    std::map<std::string, std::vector<int>> other_codes;
    // The table of a record with the start values, the values of the record
    // the first line made, and the check.
    std::function<std::vector<field_slot>(void)> fresh_table;
    std::function<bool(const std::string& file)> read;
    std::function<std::vector<int>()> loaded;
    std::function<void(const std::string& file, file_findings&)> check;
};

template <typename Table>
std::vector<int> values_of(const Table& t) {
    std::vector<int> v;
    for (const field_slot& s : t) v.push_back(s.get());
    return v;
}

// Every flag written as 2, every byte as 256 + k and each code's other
// values are read as the lines say and accepted by the check; the walk goes
// over the declaration itself, which must name every flag and byte as such.
TEST_F(RecordSectionReaders, EveryFlagByteAndOtherCodeIsReadAsItsLineSaysAndLoads) {
    static tech fresh_tech;
    static effect fresh_effect;
    static skill_slot fresh_skill;
    static event fresh_event;
    auto slots = [](auto table) { return std::vector<field_slot>(table.begin(), table.end()); };
    // clang-format off
    const declared_section sections[] = {
        {"TECHS", "Katyusha       ", {"researched flag"}, {"area", "owner"}, {},
         [&] { return slots(tech::fields(fresh_tech)); }, [](const std::string& f) { return techs.read(f); },
         [] { return values_of(tech::fields(*techs.first())); }, t_list::check_file},
        {"EFFECTS", "", {"minors flag"}, {"modification type", "side", "nation", "unit class", "unit type", "type mode"},
         {{"modification type", {10, 255}}, {"unit class", {3, 255}}},
         [&] { return slots(effect::fields(fresh_effect)); }, [](const std::string& f) { return effects.read(f); },
         [] { return values_of(effect::fields(*effects.first())); }, e_list::check_file},
        {"SKILLS", "", {}, {"owner", "start date", "start year", "end date", "end year"}, {{"kind", {5, 99}}},
         [&] { return slots(skill_slot::fields(fresh_skill)); }, [](const std::string& f) { return skills.read(f); },
         [] { return values_of(skill_slot::fields(skills.slot(0))); },
         [](const std::string& f, file_findings& found) { skills.check_file(f, found); }},
        {"EVENTS", "", {"fired flag"}, {"trigger type", "action type"},
         {{"trigger type", {8, 255}}, {"action type", {4, 255}}, {"trigger A", {3, 51, 99}}},
         [&] { return slots(event::fields(fresh_event)); }, [](const std::string& f) { return events.read(f); },
         [] { return values_of(event::fields(*events.first())); }, ev_list::check_file},
    };
    // clang-format on
    struct written_case {
        std::size_t field;
        int written, read;
    };
    for (const declared_section& c : sections) {
        const std::vector<field_slot> table = c.fresh_table();
        const std::vector<int> start = values_of(table);
        std::vector<written_case> cases;
        std::set<std::string> flags, bytes, codes;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const field_slot& s = table[i];
            const std::string name = s.range().name;
            SCOPED_TRACE(std::string(c.keyword) + " " + name);
            if (s.rule() == read_rule::flag) flags.insert(name);
            // A byte that is a code is declared a code; its reading is the
            // member's, which the cases below load.
            if (s.rule() == read_rule::low_byte || (s.rule() == read_rule::code && c.bytes.count(name)))
                bytes.insert(name);
            if (s.rule() == read_rule::code) codes.insert(name);
            if (c.flags.count(name)) cases.push_back({i, 2, 1});
            if (c.bytes.count(name)) {
                // A value of the range that is not the start value, so that
                // the record shows it was read.
                const int k = s.range().low == start[i] ? s.range().low + 1 : s.range().low;
                cases.push_back({i, 256 + k, k});
            }
            if (auto other = c.other_codes.find(name); other != c.other_codes.end())
                for (int v : other->second) cases.push_back({i, v, v});
        }
        EXPECT_EQ(flags, c.flags) << c.keyword;
        EXPECT_EQ(bytes, c.bytes) << c.keyword;
        std::set<std::string> named_codes;
        for (const auto& [name, values] : c.other_codes) named_codes.insert(name);
        EXPECT_EQ(codes, named_codes) << c.keyword;

        for (const written_case& w : cases) {
            SCOPED_TRACE(std::string(c.keyword) + " " + table[w.field].range().name + " " + std::to_string(w.written));
            std::string line = c.prefix;
            for (std::size_t i = 0; i < start.size(); ++i)
                line += (i == 0 && c.prefix.empty() ? "" : " ") + std::to_string(i == w.field ? w.written : start[i]);
            const std::string path = file(model_test::section_b(c.keyword, {line.c_str()}));
            close();
            ASSERT_TRUE(c.read(path));
            std::vector<int> expected = start;
            expected[w.field] = w.read;
            EXPECT_EQ(c.loaded(), expected);
            file_findings found;
            c.check(path, found);
            EXPECT_EQ(found.refusal, "");
            EXPECT_EQ(found.notes, std::vector<std::string>{});
        }
    }
    // What the rules make of the other codes: no value changed, an unknown
    // skill, a trigger that never holds, an action that does nothing.
    EXPECT_EQ(effect_type_name(255), "NO-MOD.");
    ASSERT_TRUE(skills.read(file(model_test::section_b("SKILLS", {" 5  50  1  1  4  5  7"}))));
    EXPECT_EQ(skills.describe(5, false), "unknown skill effect.");
    ASSERT_TRUE(events.read(file(model_test::section_b("EVENTS", {" 1 255  6  0  0 255 100  7 -15 -10  0"}))));
    const event* unknown = events.find_by_id(1);
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->trigger_holds());
    EXPECT_EQ(unknown->if_line(), "1 IF TTYPE NOT FOUND n/a NOT DEFINED (100%)");
    EXPECT_EQ(unknown->then_line(), "1 THEN FTYPE NOT FOUND NOT DEFINED n/a   (F)");
}

}  // namespace
