// The headless round-trip program and hostile game files: every file in
// tests/play/data (the fuzzer's finds among them) goes through the load road
// and the save road, and the save reads back the same.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game_road_fixture.h"
#include "sequence/game_road.h"

using namespace road_test;

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // standard error
};

// Runs the round-trip program; what it writes to standard error comes back.
ToolRun roundtrip(const std::string& in, const std::string& out) {
    std::string command = "'" VARNHOLT_ROUNDTRIP "' '" + in + "' '" + out + "' 2>&1 >/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class RoundTripProgram : public GameRoadTest {};

TEST_F(RoundTripProgram, WritesWhatTheSaveRoadWritesAndExitsZero) {
    ToolRun run = roundtrip(scenario(), dir.file("out.vhx"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    close_game();
    load_game_file(scenario());
    ASSERT_TRUE(save_to_file(dir.file("here.vhx")));
    EXPECT_EQ(read_file(dir.file("out.vhx")), read_file(dir.file("here.vhx")));
}

TEST_F(RoundTripProgram, GivesAOneLineReasonWhenItCannotLoadOrSave) {
    struct Case {
        std::string in, out, reason;
    };
    std::string missing = dir.file("missing.vhx"), unwritable = dir.file("no/folder/out.vhx");
    std::string notes = dir.write("notes.vhx", "hello\n");
    for (const Case& c : {Case{missing, dir.file("a.vhx"), "gamefile-roundtrip: could not open " + missing + "\n"},
                          Case{notes, dir.file("a.vhx"), "gamefile-roundtrip: " + notes + " is not a game file\n"},
                          Case{scenario(), unwritable, "gamefile-roundtrip: could not create " + unwritable + ": its folder does not exist\n"}}) {
        ToolRun run = roundtrip(c.in, c.out);
        EXPECT_EQ(run.status, 1);
        ASSERT_GE(run.output.size(), c.reason.size());
        EXPECT_EQ(run.output.substr(run.output.size() - c.reason.size()), c.reason) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("a.vhx")));
    }
}

// The program shows what the Load command shows: the check's notes, each
// once, under "Load Game", and no word of the readers.
TEST_F(RoundTripProgram, ShowsWhatTheLoadCommandShows) {
    std::string text = read_file(scenario());
    const std::size_t units = text.find("\r\nUNITS\r\n") + 9;
    text.insert(units, "\r\n\r\n");
    const std::string path = dir.write("empty_lines.vhx", text);
    const file_findings found = check_game_file(path);
    ASSERT_EQ(found.notes.size(), 2u);
    std::string expected;
    for (const std::string& note : found.notes) expected += "Load Game: " + note + "\n";
    const ToolRun run = roundtrip(path, dir.file("out.vhx"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, expected);
}

// A list that ends with the file before its closing line is said once,
// whichever list it is: the map's lists as the units'.
TEST_F(RoundTripProgram, AListEndingTheFileIsSaidOnce) {
    const std::string scenario_text = read_file(scenario());
    for (const char* keyword : {"TERRAIN", "RIVER", "RUSSFORTS", "UNITS"}) {
        SCOPED_TRACE(keyword);
        std::string text = scenario_text;
        const std::size_t from = text.find("\r\n" + std::string(keyword) + "\r\n") + 2;
        const std::size_t closing = text.find("\r\nEND", from) + 2;
        const std::size_t end = text.find("\r\n", closing) + 2;
        const std::string list = text.substr(from, closing - from);
        text.erase(from, end - from);
        text += list;
        const file_findings found = check_game_file(dir.write("open_list.vhx", text));
        ASSERT_TRUE(found.refusal.empty()) << found.refusal;
        int said = 0;
        for (const std::string& note : found.notes) said += note.find("without its closing line") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

// A unit line and a nation line longer than a line, their rests blanks:
// what the readers make of the rests are records of nothing, so the file
// loads with no word, and so does its save.
TEST_F(RoundTripProgram, ListLinesWithARestOfBlanksLoadWithNoWord) {
    std::string text = read_file(scenario());
    for (const char* keyword : {"\r\nUNITS\r\n", "\r\nNATIONS\r\n"}) {
        const std::size_t end = text.find("\r\n", text.find(keyword) + std::string(keyword).size());
        text.insert(end, std::string(200, ' '));
    }
    const std::string path = dir.write("long_lines.vhx", text);
    ToolRun run = roundtrip(path, dir.file("out.vhx"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    run = roundtrip(dir.file("out.vhx"), dir.file("out2.vhx"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

// Files that once broke a reader, or that hold what no writer writes: the
// check refuses them with a reason, and the readers get through them all the
// same; or it takes them, and the first save of what was read loads back to
// the same save.
TEST_F(RoundTripProgram, HostileFilesAreRefusedOrLoadAndSaveBackStably) {
    int files = 0, taken = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VARNHOLT_SOURCE_DIR "/tests/play/data")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        std::string reason;
        if (!check_game_file(path, reason)) {
            EXPECT_NE(reason, "");
            close_game();
            load_game_file(path);
            continue;
        }
        ++taken;
        // The save of what was read, loaded and saved again, is the same
        // file.
        std::vector<std::string> saves = save_rounds(path, 2);
        EXPECT_TRUE(saves[1] == saves[0]);
    }
    EXPECT_GE(files, 3);
    EXPECT_GE(taken, 1);
}

}  // namespace
