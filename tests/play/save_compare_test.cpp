// The serialization check's comparison: where two game files first part
// (the section above, the line and column, the field in each), and the
// check of a save through a round-trip program, which names a field that
// came back changed, a load that said something and a round trip that failed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/model/game_files.h"
#include "tests/tools/save_compare.h"

namespace {

const std::vector<std::string> keywords = {"GDATA", "BASES", "UNITS"};

TEST(SaveCompare, NamesTheFirstFieldThatDiffers) {
    struct Case {
        const char* name;
        std::string before, after;
        std::string described;
    };
    const std::string file = "GDATA\r\n 1 2 3\r\nBASES\r\nWarsaw  30  4\r\nKrakow  28  6\r\n";
    // clang-format off
    const Case cases[] = {
        {"the same", file, file, ""},
        {"the same with LF line ends", file, "GDATA\n 1 2 3\nBASES\nWarsaw  30  4\nKrakow  28  6\n", ""},
        {"a number in a later section", file, "GDATA\r\n 1 2 3\r\nBASES\r\nWarsaw  30  4\r\nKrakow  28  7\r\n",
         "section BASES, line 5, column 13: 6 before, 7 after"},
        {"the first of two changes", file, "GDATA\r\n 1 9 3\r\nBASES\r\nWarsaw  30  4\r\nKrakow  28  7\r\n",
         "section GDATA, line 2, column 4: 2 before, 9 after"},
        {"a line gone at the end", file, "GDATA\r\n 1 2 3\r\nBASES\r\nWarsaw  30  4\r\n",
         "section BASES, line 5, column 1: Krakow before, (end of file) after"},
        {"a line more", "x\r\n", "x\r\ny\r\n", "section (before any section), line 2, column 1: (end of file) before, y after"},
        {"a longer line", "Warsaw  30\r\n", "Warsaw  30  4\r\n", "section (before any section), line 1, column 11: (end of line) before, ' ' after"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const save_compare::difference d = save_compare::first_difference(c.before, c.after, keywords);
        EXPECT_EQ(d.found, !c.described.empty());
        EXPECT_EQ(save_compare::describe(d), c.described);
    }
}

// A round-trip program of the test's own writes what the case says: the
// check passes the save only when the program writes it back unchanged and
// says nothing.
TEST(SaveCompare, TheCheckNamesWhatTheRoundTripChangedSaidOrFailed) {
    test_files::ScratchDir dir;
    const std::string save = dir.write("Imp3.vhx", "GDATA\r\n 1 2 3\r\nBASES\r\nWarsaw  30  4\r\n");
    struct Case {
        const char* name;
        std::string script;  // the body of the program; $4 is the file it writes
        std::string found;
    };
    // clang-format off
    const Case cases[] = {
        {"unchanged", "cp \"$3\" \"$4\"", ""},
        {"a field changed", "sed 's/30  4/30  7/' \"$3\" > \"$4\"", "section BASES, line 4, column 13: 4 before, 7 after"},
        {"the load spoke", "cp \"$3\" \"$4\"; echo 'UNITS line 9: a note' >&2; echo more >&2", "the load said: UNITS line 9: a note"},
        {"the round trip failed", "echo 'could not open it' >&2; exit 3", "the round trip failed (3): could not open it"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tool = dir.write("roundtrip.sh", "#!/bin/sh\n" + c.script + "\n");
        ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
        EXPECT_EQ(save_compare::check_save(tool, dir.file(""), save, keywords), c.found);
    }
}

}  // namespace
