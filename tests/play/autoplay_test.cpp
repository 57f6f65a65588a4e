// The headless computer-versus-computer game: the scenario played by the
// computer on every side through the turn sequence, the same game from the
// same seed, and a one-line reason when it cannot play.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/game_files.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Runs the program with the arguments (each quoted); its two outputs come
// back through files in the folder, named after `name` so that runs side by
// side keep apart.
ToolRun autoplay(const test_files::ScratchDir& dir, const std::string& arguments, const std::string& name = "") {
    const std::string out = dir.file(name + "stdout.txt"), err = dir.file(name + "stderr.txt");
    const std::string command = "'" VARNHOLT_AUTOPLAY "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    ToolRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
}

// Every file below the folder, by its path inside it.
std::map<std::string, std::string> files_below(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = read_file(entry.path().string());
    return files;
}

const std::string scenario = VARNHOLT_SOURCE_DIR "/data/Poland.sce";

// Forty impulses of Poland from seed 1, twice (side by side): both runs end
// well, print a line per turn and the end line, write the same saves byte for
// byte, and the cumulative computer log holds the computer's phases impulse
// after impulse.
TEST(Autoplay, PlaysTheSameGameFromTheSameSeed) {
    test_files::ScratchDir dir;
    const char* const run_dirs[] = {"run1", "run2"};
    std::vector<std::future<ToolRun>> runs;
    for (const char* run_dir : run_dirs) {
        const std::string out = dir.file(run_dir);
        std::filesystem::create_directories(out);
        runs.push_back(std::async(std::launch::async, [&dir, out, run_dir] {
            return autoplay(dir, "'" + scenario + "' --seed 1 --max-impulses 40 --out '" + out + "'", run_dir);
        }));
    }
    std::vector<std::map<std::string, std::string>> saves;
    std::string first_output;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const char* run_dir = run_dirs[i];
        SCOPED_TRACE(run_dir);
        const std::string out = dir.file(run_dir);
        ToolRun run = runs[i].get();
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "Jul/Aug 1939: AXIS to move, units on the map AXIS 67 ALLIED 118");
        EXPECT_EQ(lines.back().rfind("ended: ", 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(" level 5 after 40 impulses"), std::string::npos) << lines.back();
        // Forty impulses of at least two in a turn.
        EXPECT_GE(lines.size(), 3u);
        EXPECT_LE(lines.size(), 22u);
        if (first_output.empty()) first_output = run.out;
        EXPECT_EQ(run.out, first_output);

        saves.push_back(files_below(out + "/save"));
        EXPECT_TRUE(saves.back().count("Imp1.vhx"));
        EXPECT_TRUE(saves.back().count("autoplay.vhx"));
        // The turn log: a line per impulse and surrender, date, hexes, alliances, land and purses.
        const std::vector<std::string> turns = lines_of(read_file(out + "/runtime/autoplay.log"));
        EXPECT_GE(turns.size(), 40u);
        for (const std::string& t : turns) {
            EXPECT_EQ(std::count(t.begin(), t.end(), '|'), 4) << t;
            EXPECT_NE(t.find("|hexes Germany "), std::string::npos) << t;
            EXPECT_NE(t.find("|land Axis "), std::string::npos) << t;
        }
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turns.front().rfind("Jul/Aug 1939|hexes Germany ", 0), 0u) << turns.front();
        EXPECT_NE(turns.front().find("|Russia allied-friendly,Germany axis,Britain allied,"), std::string::npos)
            << turns.front();
        EXPECT_NE(turns.front().find(",Poland allied,"), std::string::npos) << turns.front();
        const std::vector<std::string> trace = lines_of(read_file(out + "/runtime/ai_log_all.log"));
        EXPECT_GT(std::count(trace.begin(), trace.end(), "Setting b-priority."), 20);
        EXPECT_GT(std::count(trace.begin(), trace.end(), "Rebasing unused planes."), 20);
    }
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_TRUE(saves[0] == saves[1]);
}

// What it cannot play it says in one line on standard error.
TEST(Autoplay, GivesAOneLineReasonWhenItCannotPlay) {
    test_files::ScratchDir dir;
    struct Case {
        std::string arguments;
        int status;
        std::string reason;
    };
    const std::string missing = dir.file("missing.sce");
    const std::string notes = dir.write("notes.sce", "hello\n");
    const std::string usage =
        "usage: autoplay SCENARIO --seed N [--max-impulses K] [--out DIR] [--keep-saves] [--check-saves]\n";
    const Case cases[] = {
        {"'" + missing + "' --seed 1", 1, "autoplay: could not open " + missing + "\n"},
        {"'" + notes + "' --seed 1", 1, "autoplay: " + notes + " is not a game file\n"},
        {"'" + scenario + "'", 2, usage},
        {"'" + scenario + "' --seed x", 2, usage},
        {"'" + scenario + "' --seed 1 --max-impulses -3", 2, usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ToolRun run = autoplay(dir, c.arguments + " --out '" + dir.file("") + "'");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        ASSERT_GE(run.err.size(), c.reason.size()) << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - c.reason.size()), c.reason);
    }
}

// The serialization check: every automatic save, loaded into a game started
// anew in a program of its own and saved again, comes back byte for byte.
// Poland into 1942; the saves of played games where a nation fell while an
// ally stood on its hex, where a morale rose past what the units' line keeps,
// and where Vichy's five units wait on one hex when France falls.
TEST(Autoplay, EveryAutomaticSaveReloadsUnchanged) {
    test_files::ScratchDir dir;
    struct Case {
        std::string file;
        int seed, impulses;
    };
    const std::string saves = VARNHOLT_SOURCE_DIR "/tests/play/data/";
    const Case cases[] = {
        {scenario, 3, 80},
        {saves + "reload-takes-burgas.vhx", 1, 12},
        {saves + "efficiency-300-one-unit.vhx", 7, 30},
        {saves + "vichy-recruitable-one-hex-1940.vhx", 7, 12},
    };
    std::vector<std::future<ToolRun>> runs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string out = dir.file("run" + std::to_string(i));
        std::filesystem::create_directories(out);
        const Case& c = cases[i];
        runs.push_back(std::async(std::launch::async, [&dir, &c, out, i] {
            return autoplay(dir,
                            "'" + c.file + "' --seed " + std::to_string(c.seed) + " --max-impulses " +
                                std::to_string(c.impulses) + " --check-saves --out '" + out + "'",
                            "run" + std::to_string(i));
        }));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        const ToolRun run = runs[i].get();
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "checked: " + std::to_string(cases[i].impulses) + " saves reload unchanged");
    }
}

// One whole game of Poland from seed 3, to its end: no exception, no tripped
// loop cap, no dialog left unanswered (each would end the run with status 1);
// the war goes past 1939, ends with a victory level, and both sides still
// have units on the map in its last turn.
TEST(WholeGame, PlaysAWholeGameToItsEnd) {
    test_files::ScratchDir dir;
    const std::string out = dir.file("game");
    std::filesystem::create_directories(out);
    ToolRun run = autoplay(dir, "'" + scenario + "' --seed 3 --out '" + out + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 3u);
    const std::string& end = lines.back();
    ASSERT_EQ(end.rfind("ended: ", 0), 0u) << end;
    EXPECT_EQ(end.find(" level 5 "), std::string::npos) << "the game stopped without an end: " << end;
    EXPECT_EQ(end.find(" 1939 "), std::string::npos) << "the war ended in 1939: " << end;
    int axis = 0, allied = 0;
    const std::string& last_turn = lines[lines.size() - 2];
    ASSERT_EQ(std::sscanf(last_turn.c_str(), "%*[^:]: %*s to move, units on the map AXIS %d ALLIED %d", &axis, &allied),
              2)
        << last_turn;
    EXPECT_GT(axis, 0) << last_turn;
    EXPECT_GT(allied, 0) << last_turn;
    EXPECT_FALSE(std::filesystem::exists(out + "/save/autoplay.vhx")) << "an ended game is not saved as unfinished";
}

}  // namespace
