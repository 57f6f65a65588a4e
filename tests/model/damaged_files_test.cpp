// Damaged game files: what the readers read on from, which the check before a
// load says in an "Information:" line with the section and the line, and the
// readers do not (what the check refuses is tested with the load road,
// tests/sequence).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/bases.h"
#include "model/file_check.h"
#include "model/file_frame.h"
#include "model/hexmap.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/techs.h"
#include "model/unit_list.h"
#include "model_fixture.h"
#include "damaged_text.h"

namespace {

using model_test::ModelTest;
using namespace damaged_text;

// --- What the readers read on from --------------------------------------------

class ReadOn : public ModelTest {
protected:
    ReadOn() : map_before_(hex_grid) { hex_grid = hex_map(); }
    ~ReadOn() override {
        bases.clear();
        units.clear();
        clear_techs();
        hex_grid = map_before_;
    }
    std::vector<std::string> lines() { return model_test::popup_lines(); }

private:
    hex_map map_before_;
};

// The notes of a section's check before a load.
std::vector<std::string> notes_of(void (*check)(const std::string&, file_findings&), const std::string& path) {
    file_findings found;
    check(path, found);
    EXPECT_EQ(found.refusal, "");
    return found.notes;
}

TEST_F(ReadOn, AGarbageLineInTheBasesMakesABaseAndTheCheckSaysSo) {
    hex_grid.set_terrain(0, 0, TERRAIN_CITY);
    hex_grid.set_terrain(27, 15, TERRAIN_CITY);
    const std::string path = file(
        "BASES\r\n"
        "Warsaw 27 15 10 0 1 2 5 0 0 0 0\r\n"
        "}{ garbage, no base\r\n"
        "ENDBASES\r\n");
    EXPECT_EQ(notes_of(b_list::check_file, path),
              (std::vector<std::string>{"Information: BASES line 3: }{ holds 1 of the 12 values of a base; the "
                                        "others keep their start values."}));
    ASSERT_TRUE(bases.read(path));
    EXPECT_EQ(lines(), std::vector<std::string>{});
    EXPECT_EQ(shown(), 0);
}

// A line of 100 000 characters is read as lines of 119, as every reader
// reads a long line: the check refuses what its rest would make, and the
// section's own check says each part that is no full record, a flood of them
// counted.
TEST_F(ReadOn, AHugeLineIsReadAsLinesOfTheLimit) {
    hex_grid.set_terrain(0, 0, TERRAIN_CITY);
    const std::string path =
        file("GDATA\r\nNATIONS\r\nENDNATIONS\r\nBASES\r\n" + std::string(100000, 'x') + "\r\nENDBASES\r\n");
    file_findings frame;
    check_file_frame(path, {"GDATA", "NATIONS", "BASES"}, frame);
    EXPECT_EQ(frame.refusal, path +
                                 " is damaged: BASES line 5 holds 100000 characters, more than the 119 of a line: "
                                 "its rest would be read as records of its own.");
    const std::vector<std::string> said = notes_of(b_list::check_file, path);
    ASSERT_EQ(said.size(), 10u);  // and the note of the bases that share hex 0,0
    EXPECT_EQ(said[0], "Information: BASES line 5: " + std::string(base_name_limit, 'x') +
                           " holds 1 of the 12 values of a base; the others keep their start values.");
    // 841 parts, 8 of them said.
    EXPECT_EQ(said[9], "Information: BASES: 833 more notes like these.");
    ASSERT_TRUE(bases.read(path));
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

TEST_F(ReadOn, AUnitOffTheMapOrStrongerThanItsFullStrengthIsSaidByTheCheck) {
    const std::string path = file(
        "\r\nUNITS\r\n"
        "Good One          1  2  1 100 100  4  4 100 100 10  2  0 10 10  10  0  -1  0\r\n"
        "Strong            2  2  1 100 120  4  4 100 100 10  2  0 10 11  10  0  -1  0\r\n"
        "Far Away          3  2  1 100 100  4  4 100 100 10  2  0 50 13  10  0  -1  0\r\n"
        "Short             4  2  1 100\r\n"
        "ENDUNITS\r\n");
    EXPECT_EQ(notes_of(u_list::check_file, path),
              (std::vector<std::string>{
                  "Information: UNITS line 4: Strong (id 2) has the strength 120 tenths beside its full strength of "
                  "100.",
                  "Information: UNITS line 5: Far Away (id 3) stands ON MAP on the hex 50,13 off the map.",
                  "Information: UNITS line 6: Short (id 4) holds 4 of the 18 values of a unit; the others keep their "
                  "start values."}));
    ASSERT_TRUE(units.read(path));
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

// Records the game never writes: a land unit on the open sea, a ship beyond
// the last port, a unit at sea on a unit that is no transport. The last port
// and a unit on a transport of the list are no oddity.
TEST_F(ReadOn, RecordsTheGameNeverWritesAreSaidByTheCheck) {
    hex_grid.set_terrain(5, 5, TERRAIN_SEA);
    const std::string path = file(
        "\r\nUNITS\r\n"
        "Swimmer           1  2  1 100 100  4  4 100 100 10  2  0  5  5  10  0  -1  0\r\n"
        "Lost Ship         2 10  1  30  30  4  4 100 100 10  2  0 28  0   0  0  -1  0\r\n"
        "Port Ship         3 10  1  30  30  4  4 100 100 10  2  0 27  0   0  0  -1  0\r\n"
        "Rider             4  2  1 100 100  4  4 100 100 10  2  6  0  0  10  0   3  0\r\n"
        "Stuck             5  2  1 100 100  4  4 100 100 10  2  6  0  0  10  0   1  0\r\n"
        "ENDUNITS\r\n");
    EXPECT_EQ(notes_of(u_list::check_file, path),
              (std::vector<std::string>{
                  "Information: UNITS line 3: Swimmer (id 1) stands ON MAP on the hex 5,5, which is water.",
                  "Information: UNITS line 4: Lost Ship (id 2) is ON MAP at the location 28, neither a sea zone nor a "
                  "port.",
                  "Information: UNITS line 7: Stuck (id 5) is at sea on the transport id 1, which no transport of the "
                  "list has."}));
    ASSERT_TRUE(units.read(path));
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

TEST_F(ReadOn, AListWithoutItsClosingLineIsSaidWhereItEnded) {
    const std::string path = file(
        "GDATA\r\nNATIONS\r\nENDNATIONS\r\nTECHS\r\nMRLS              1  1  0  0   0  0  "
        "0\r\nAWS               2  1  0  1   0  0  0\r\n");
    file_findings frame;
    check_file_frame(path, {"GDATA", "NATIONS", "TECHS"}, frame);
    EXPECT_EQ(frame.refusal, "");
    EXPECT_EQ(frame.notes, (std::vector<std::string>{"Information: TECHS line 6: the list ends without its closing "
                                                     "line ENDTECHS; the file may be cut short."}));
    ASSERT_TRUE(techs.read(path));
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

// The map's reader says nothing of what it reads on from: the check before a
// load says it, once, and refuses a grid cut short (the rows after it would be
// those of the next section).
TEST_F(ReadOn, AShortGridRowIsSaidByTheCheckAndAGridCutShortRefused) {
    std::string grid = "HEXOWNER\r\n";
    for (int row = 0; row < 10; ++row) {
        for (int x = 0; x < (row == 3 ? 10 : row == 5 ? map_columns + 10 : map_columns); ++x) grid += " 30";
        grid += "\r\n";
    }
    const std::string path = file(
        "TERRAIN\r\nENDTERRAIN\r\nRIVER\r\nENDRIVER\r\nAXISFORTS\r\nENDFORTS\r\n"
        "RUSSFORTS\r\nENDFORTS\r\n" +
        grid);
    ASSERT_TRUE(hex_grid.read_map(path));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(shown(), 0);
    file_findings found;
    hex_grid.check_file(path, found);
    for (const char* note :
         {"Information: HEXOWNER: row 5 (line 15) is longer than 159 characters; the rest is read as the next row.",
          "Information: HEXOWNER: row 3 (line 13) holds 10 of its 51 values (and 1 more lines hold fewer than "
          "theirs); the others keep what the hexes had."})
        EXPECT_NE(std::find(found.notes.begin(), found.notes.end(), note), found.notes.end()) << note;
    file_findings frame;
    check_file_frame(path, {"TERRAIN", "RIVER", "AXISFORTS", "RUSSFORTS", "HEXOWNER"}, frame);
    EXPECT_NE(frame.refusal.find("HEXOWNER (line 9) ends with the file after 10 of its 46 rows"), std::string::npos)
        << frame.refusal;
}

// A row short of its last value alone is still a short row.
TEST_F(ReadOn, AGridRowOneValueShortIsSaid) {
    std::string grid = "HEXOWNER\r\n";
    for (int row = 0; row < 46; ++row) {
        for (int x = 0; x < (row == 2 ? map_columns - 1 : map_columns); ++x) grid += " 30";
        grid += "\r\n";
    }
    const std::string path = file(
        "TERRAIN\r\nENDTERRAIN\r\nRIVER\r\nENDRIVER\r\nAXISFORTS\r\nENDFORTS\r\n"
        "RUSSFORTS\r\nENDFORTS\r\n" +
        grid);
    file_findings found;
    hex_grid.check_file(path, found);
    EXPECT_NE(std::find(found.notes.begin(), found.notes.end(),
                        "Information: HEXOWNER: row 2 (line 12) holds 50 of its 51 values; the others keep what the "
                        "hexes had."),
              found.notes.end())
        << testing::PrintToString(found.notes);
}

}  // namespace
