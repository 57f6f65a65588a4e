// Test helpers for game files: a scratch folder, writing a fixture file, and
// answering the message window's modal runs while a file is read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/bases.h"
#include "model/events.h"
#include "model/general_data.h"
#include "model/messages.h"
#include "model/nations.h"
#include "model/politics_flags.h"
#include "model/supply.h"
#include "model/unit.h"
#include "model/upkeep.h"
#include "tests/model/record_sections.h"
#include "model/dice.h"
#include "model/program_files.h"

namespace test_files {

// A fresh folder, removed at the end of the test; also the program folder, so
// that the runtime files of the test go there.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "varnholt-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
        program_files::set_exe_dir(path_ + "/");
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

// Where the message window is a window on the screen (the game's tests), the
// test program sets this: while a watch stands, the window's modal runs are
// answered as its Close button would (true), and no longer after (false).
inline std::function<void(bool)>& answer_message_window() {
    static std::function<void(bool)> answer;
    return answer;
}

// How the test program installs its links: every hook of the game (the
// game's tests); none where the model is tested alone, whose hooks stay empty.
inline std::function<void()>& install_links() {
    static std::function<void()> install;
    return install;
}

// Puts back the links as the test program started with them, after a test
// put stand-ins of its own in their place.
inline void restore_links() {
    // The politics' flags that stood in for the politics.
    politics_flags = {};
    links_of_units() = {};
    links_of_supply() = {};
    links_of_upkeep() = {};
    links_of_bases() = {};
    links_of_events() = {};
    if (install_links()) install_links()();
}

// Records every modal showing of the message window with the last line it
// showed (its title when it holds none).
class PopupWatch {
public:
    PopupWatch() {
        set_message_watch([this](const message_window& w, bool modal) {
            if (modal) shown.push_back(w.line_count() > 0 ? w.line(w.line_count() - 1) : w.caption());
        });
        if (answer_message_window()) answer_message_window()(true);
    }
    ~PopupWatch() {
        set_message_watch(nullptr);
        if (answer_message_window()) answer_message_window()(false);
    }
    PopupWatch(const PopupWatch&) = delete;
    PopupWatch& operator=(const PopupWatch&) = delete;

    std::vector<std::string> shown;
};

// The general data and its rule tables exactly as the writers lay them out.
inline const std::string gdata_line = " 1 4 1  3 1 0 2 1 1 0 5 6 50";

inline std::string sections(const std::string& gdata = gdata_line) {
    return "\r\nGDATA\r\n" + gdata +
           "\r\n"
           "\r\nADATA\r\n"
           "  2  1  0  12 100100  3 1 0 0 1 0 0 0\r\n"
           "  0  3  1 100 45  0  6 0 0 1 0 0 0 1\r\n"
           "\r\nORDATA\r\n"
           " 1  1  1  1  0  \r\n"
           " 3  3  2  3  1  \r\n"
           "\r\nNAVYSEARCH\r\n"
           " 50 40 30 20\r\n 45 35 25 15\r\n 40 30 20 10\r\n 35 100 15  5\r\n"
           " 60 50 40 30\r\n 55 45 35 25\r\n 50 40 30 20\r\n100 90 80 70\r\n"
           "\r\nPRODUCTION\r\n"
           "10 10 12 14 15 15 12 10  \r\n"
           "10 12 14 16 14 12 10  8  \r\n"
           "10 10 11 12 13 14 15 15  \r\n"
           " 0  0 10 20 25 30 30 30  \r\n"
           " 8  8  7  6 -5 -9  0  0  \r\n"
           "\r\nACIRCLE\r\n"
           "2 2 1 0 1 2  \r\n2 2 1 0 1 2  \r\n2 2 2 0 2 2  \r\n2 2 2 1 2 2  \r\n2 2 2 1 2 2  \r\n2 2 2 2 2 2  \r\n"
           "\r\n"
           "\r\nARCTIC\r\n"
           "2 1 0 0 0 1  \r\n2 1 1 0 0 1  \r\n2 2 1 0 1 2  \r\n2 2 1 0 1 2  \r\n2 2 1 1 1 2  \r\n2 2 2 1 2 2  \r\n"
           "\r\n"
           "\r\nTEMPERATE\r\n"
           "1 0 0 0 0 0  \r\n1 1 0 0 0 0  \r\n2 1 0 0 0 1  \r\n2 1 0 0 1 1  \r\n2 1 1 0 1 2  \r\n2 2 1 0 1 2  \r\n"
           "\r\n"
           "\r\nMED\r\n"
           "0 0 0 0 0 0  \r\n0 0 0 0 0 0  \r\n0 0 0 0 0 0  \r\n1 0 0 0 0 0  \r\n1 1 0 0 0 1  \r\n1 1 0 0 1 1  \r\n"
           "\r\n"
           "\r\nIMPULSE\r\n"
           "6 6 5 5 4 4 3 3 2 1  \r\n"
           "5 5 4 4 3 3 2 2 1 0  \r\n"
           "4 4 3 3 2 2 1 1 0 0  \r\n"
           "\r\n"
           "\r\nINITIATIVE\r\n"
           "4 4 3 3 4 4 5 5  \r\n4 4 3 3 4 4 5 5  \r\n3 3 4 4 4 5 5 5  \r\n"
           "4 4 3 3 4 4 5 5  \r\n4 3 3 4 4 5 5 6  \r\n2 3 3 3 4 5 5 5  \r\n"
           "\r\n";
}

// Seeds the dice with the first seed from which `wanted` comes true. The
// search tries at most `seed_search_limit` seeds (every roll the tests ask
// for is found within a few thousand); dice that can no longer give the
// rolls fail the test instead of searching for ever. False when none was
// found.
inline constexpr std::uint32_t seed_search_limit = 1000000;
inline bool seed_where(const std::function<bool()>& wanted, const std::string& what) {
    for (std::uint32_t s = 1; s <= seed_search_limit; ++s) {
        dice::seed(s);
        if (wanted()) {
            dice::seed(s);
            return true;
        }
    }
    ADD_FAILURE() << "no seed up to " << seed_search_limit << " gives " << what;
    return false;
}

// The lines of a text the game wrote, without their CR LF ends.
inline std::vector<std::string> text_lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The test programs' clock for the reseed of every game read: one number, so
// that no test's dice depend on the second it runs in.
inline std::uint32_t fixed_clock_seed() { return 1939; }

// Seeds the dice so that the next roll of `roll` gives `value`.
inline bool seed_for(int (*roll)(), int value) {
    return seed_where([&] { return roll() == value; }, "a roll of " + std::to_string(value));
}

inline std::string general_data_text(const general_data& g) { return model_test::written(g); }

// A test that reads general data files from its own scratch folder.
class GeneralDataFile : public ::testing::Test {
protected:
    void SetUp() override { messages().clear_lines(); }
    // Reads a file made of the text; any message shown fails the test.
    bool load(const std::string& text) {
        watch.shown.clear();
        bool ok = game_data.read(dir.write("game.sce", text));
        EXPECT_TRUE(watch.shown.empty());
        return ok;
    }
    ScratchDir dir;
    PopupWatch watch;
};

}  // namespace test_files
