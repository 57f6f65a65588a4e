// A save writes only its own file: what stands at the save's name is
// replaced only when it is a regular file, the temporary beside it is a name
// of its own, created new and never written through a link, a long name
// still saves, two saves of one name at once both land whole, and every
// failure names its cause while the save before stays whole. The Load's copy
// of the game log is written the same way, unsynced.
#include "model/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/general_data.h"
#include "model/log_file.h"
#include "sequence/game_road.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

namespace fs = std::filesystem;

// The unique parts the next writes take, as a test scripts them.
std::vector<std::string> scripted_parts;
std::size_t next_part = 0;
std::string scripted_part() { return next_part < scripted_parts.size() ? scripted_parts[next_part++] : "spare"; }

class SaveFile : public HeadlessRoadTest {
protected:
    ~SaveFile() override {
        set_save_sync(nullptr);
        set_temporary_part(nullptr);
    }
    // What the message window showed, one line.
    std::string said() const { return popups.shown.empty() ? std::string() : popups.shown.back(); }
    // The names the next writes try, in order.
    void script_parts(std::vector<std::string> parts) {
        scripted_parts = std::move(parts);
        next_part = 0;
        set_temporary_part(scripted_part);
    }
    // The names of a folder of the test's (its own by default).
    std::vector<std::string> names(const std::string& folder = "") const {
        std::vector<std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.file(folder)))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // No temporary of a save stands in the folder.
    bool no_temporary(const std::string& folder = "") const {
        for (const std::string& n : names(folder))
            if (n.rfind(".save-", 0) == 0) return false;
        return true;
    }
};

// What stands at the save's name, made by the case; the save is refused
// with its kind named, and it stands as it was.
struct standing_thing {
    const char* name;
    const char* kind;
    std::function<void(const std::string& at, const std::string& other)> make;
};

class WhatStandsAtTheName : public SaveFile, public ::testing::WithParamInterface<standing_thing> {};

TEST_P(WhatStandsAtTheName, IsRefusedWithItsKindAndLeftAsItWas) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string other = dir.write("other.txt", "not a save\r\n");
    const std::string path = dir.file("game.vhx");
    GetParam().make(path, other);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(said(), "could not create " + path + ": it names " + GetParam().kind + ", not a file");
    EXPECT_EQ(messages().caption(), "MainForm->save_to_file");
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(read_file(other), "not a save\r\n");
    EXPECT_TRUE(no_temporary());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SaveName, WhatStandsAtTheName, ::testing::Values(
    standing_thing{"NamedPipe", "a named pipe", [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
    standing_thing{"LinkToAFile", "a link to another file", [](const std::string& at, const std::string& other) { fs::create_symlink(other, at); }},
    standing_thing{"LinkToNothing", "a link to another file", [](const std::string& at, const std::string&) { fs::create_symlink("nowhere.vhx", at); }},
    standing_thing{"Folder", "a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
    standing_thing{"Device", "a device", [](const std::string& at, const std::string&) {
        if (::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) GTEST_SKIP() << "no device node can be made here";
    }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A link planted at a name the save tries is left alone, not followed: the
// file it names keeps its text, the link stays, and the save is a file of
// its own.
TEST_F(SaveFile, ALinkAtATemporaryNameIsNeverWrittenThroughNorRemoved) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string path = dir.file("game.vhx");
    fs::create_symlink(victim, temporary_save_name(path, "planted"));
    script_parts({"planted", "own"});

    ASSERT_TRUE(save_to_file(path)) << said();
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(read_file(path).substr(0, 9), "NATIONS\r\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temporary_save_name(path, "planted"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_save_name(path, "own"))));

    // The automatic save too.
    const std::string automatic = save_folder() + "Imp1.vhx";
    fs::create_symlink(victim, temporary_save_name(automatic, "planted"));
    script_parts({"planted", "own"});
    ASSERT_EQ(auto_save(1), automatic) << said();
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(automatic)));
    EXPECT_EQ(names("save"), (std::vector<std::string>{".save-planted.tmp", "Imp1.vhx"}));
}

// What a player keeps beside a save under a name that was once its
// temporary's ("keep.vhx.tmp", a folder "game.vhx.tmp", a temporary left by
// a save cut off) stands after the save as it stood.
TEST_F(SaveFile, ThePlayersFilesBesideASaveStayAsTheyWere) {
    ASSERT_TRUE(start_game(scenario()));
    dir.write("keep.vhx.tmp", "the player's own save\r\n");
    dir.write("game.vhx.tmp", "half a save");
    fs::create_directory(dir.file("other.vhx.tmp"));
    for (const char* name : {"keep.vhx", "game.vhx", "other.vhx"}) {
        ASSERT_TRUE(save_to_file(dir.file(name))) << name << ": " << said();
        std::string reason;
        EXPECT_TRUE(check_game_file(dir.file(name), reason)) << reason;
    }
    EXPECT_EQ(read_file(dir.file("keep.vhx.tmp")), "the player's own save\r\n");
    EXPECT_EQ(read_file(dir.file("game.vhx.tmp")), "half a save");
    EXPECT_TRUE(fs::is_directory(dir.file("other.vhx.tmp")));
    EXPECT_TRUE(no_temporary());
}

// Names up to 255 bytes save, whatever their length: the temporary's name
// does not grow with the save's. A name ending "~save.tmp" of 255 bytes (a
// 255-byte save's temporary once) and a save alike in its first 246 bytes
// keep their texts; a name longer than a folder takes is refused with that
// cause.
TEST_F(SaveFile, ALongNameSavesAndLeavesTheFilesOfLikeNamesWhole) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string tilde = dir.write(std::string(246, 'g') + "~save.tmp", "the player's\r\n");
    std::string before;
    for (std::size_t length : {251u, 252u, 253u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'g') + ".vhx";
        const std::string path = dir.file(name);
        ASSERT_TRUE(save_to_file(path)) << length << ": " << said();
        std::string reason;
        EXPECT_TRUE(check_game_file(path, reason)) << length << ": " << reason;
        if (length == 251u) before = read_file(path);
    }
    // Every save stands: none removed another.
    const std::vector<std::string> all = names();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& n) { return n.ends_with(".vhx"); }), 5);
    EXPECT_TRUE(read_file(dir.file(std::string(247, 'g') + ".vhx")) == before);
    EXPECT_EQ(read_file(tilde), "the player's\r\n");
    EXPECT_TRUE(no_temporary());

    const std::string too_long = dir.file(std::string(252, 'g') + ".vhx");
    EXPECT_FALSE(save_to_file(too_long));
    EXPECT_EQ(said(), "could not create " + too_long + ": its name is longer than the folder takes");
}

// Two saves of one game's name at once (two programs, or a Save and the
// automatic save of a second copy in one folder), hundreds of times over,
// their syncs held back so that they overlap: each reports success, the
// save is always one of the two whole and loads, and no other file of the
// folder changes.
int slow_sync(int) {
    std::this_thread::sleep_for(std::chrono::microseconds(100 + std::rand() % 900));
    return 0;
}

TEST_F(SaveFile, TwoSavesOfOneNameAtOnceLeaveOneWholeSaveThatLoads) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string first = dir.file("first.vhx"), second = dir.file("second.vhx");
    ASSERT_TRUE(save_to_file(first));
    game_data.set_impulse(game_data.impulse() + 1);  // the second differs
    ASSERT_TRUE(save_to_file(second));
    const std::string a = read_file(first), b = read_file(second);
    ASSERT_NE(a, b);
    dir.write("same.vhx.tmp", "the player's\r\n");
    const std::vector<std::string> others = names();
    const std::string path = dir.file("same.vhx");

    set_save_sync(slow_sync);
    constexpr int pairs = 250;
    int firsts = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        std::string said_a = "not run", said_b = "not run";
        std::thread one([&] { said_a = write_save_file(path, a); });
        std::thread other([&] { said_b = write_save_file(path, b); });
        one.join();
        other.join();
        ASSERT_EQ(said_a, "") << pair;
        ASSERT_EQ(said_b, "") << pair;
        const std::string text = read_file(path);
        ASSERT_TRUE(text == a || text == b) << pair << ": " << text.size() << " bytes";
        firsts += text == a ? 1 : 0;
        std::vector<std::string> now = names();
        now.erase(std::find(now.begin(), now.end(), "same.vhx"));
        ASSERT_EQ(now, others) << pair;
    }
    std::printf("%i pairs: the first's save stood after %i, the second's after %i\n", pairs, firsts, pairs - firsts);
    set_save_sync(nullptr);
    EXPECT_EQ(read_file(dir.file("same.vhx.tmp")), "the player's\r\n");
    ASSERT_TRUE(load_saved_game(path)) << said();
}

// The fsync's error as the cause: the save before stays whole, no temporary
// is left.
struct sync_failure {
    int error;
    const char* cause;
};
sync_failure the_failure;
int failing_sync(int) {
    errno = the_failure.error;
    return -1;
}

class FailedWrite : public SaveFile, public ::testing::WithParamInterface<sync_failure> {};

TEST_P(FailedWrite, NamesItsCauseAndLeavesTheSaveBefore) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.file("game.vhx");
    ASSERT_TRUE(save_to_file(path));
    const std::string good = read_file(path);
    game_data.set_impulse(game_data.impulse() + 1);  // the new save differs
    the_failure = GetParam();
    set_save_sync(failing_sync);
    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(said(), "could not write " + path + ": " + GetParam().cause);
    EXPECT_TRUE(read_file(path) == good) << "the save before was replaced";
    EXPECT_TRUE(no_temporary());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sync, FailedWrite, ::testing::Values(
    sync_failure{ENOSPC, "no space is left on the disk"},
    sync_failure{EDQUOT, "the disk quota is used up"},
    sync_failure{EIO, "the disk reported an error"},
    sync_failure{EROFS, "its folder is on a disk that is read-only"}));
// clang-format on

TEST_F(SaveFile, AFolderWithoutPermissionIsNamedAsTheCause) {
    if (::geteuid() == 0) GTEST_SKIP() << "every folder takes files from the superuser";
    ASSERT_TRUE(start_game(scenario()));
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string path = folder + "/game.vhx";
    ASSERT_TRUE(save_to_file(path));
    const std::string good = read_file(path);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save_to_file(path));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(said(), "could not create " + path + ": there is no permission to write in its folder");
    EXPECT_TRUE(read_file(path) == good);
}

// The log copy kept with a save is written the same way: a link at its
// name is refused, and the file it names keeps its text; a link at a name
// its temporary tries is passed over.
TEST_F(SaveFile, TheLogCopyNeverWritesThroughALink) {
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string source = dir.write("a.log", "one\r\n");
    fs::create_directories(dir.file("runtime"));
    const std::string copy = dir.file("runtime/game.log");
    fs::create_symlink(victim, copy);
    EXPECT_FALSE(copy_text_file(source, copy));
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    fs::remove(copy);
    fs::create_symlink(victim, temporary_save_name(copy, "planted"));
    script_parts({"planted", "own"});
    EXPECT_TRUE(copy_text_file(source, copy));
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_EQ(read_file(copy), "one\r\n");
}

// The Save's log copy reaches the disk before it replaces the copy before;
// the Load's copy into the game log is a working file, renamed into place as
// written (its source, the Save's copy, stays synced on the disk): a Load
// syncs nothing.
int counted_syncs = 0;
int counting_sync(int fd) {
    ++counted_syncs;
    return ::fsync(fd);
}

TEST_F(SaveFile, TheSavesLogCopyIsSyncedAndTheLoadsCopyIsNot) {
    ASSERT_TRUE(start_game(scenario()));
    game_log.write("a line of the game\n");
    const std::string path = dir.file("game1.vhx");
    set_save_sync(counting_sync);
    counted_syncs = 0;
    ASSERT_TRUE(save_to_file(path));
    save_game_log(path);
    EXPECT_EQ(counted_syncs, 2) << "the save and its log copy";
    counted_syncs = 0;
    ASSERT_TRUE(load_saved_game(path)) << said();
    EXPECT_EQ(counted_syncs, 0);
    const std::string log = log_text();
    EXPECT_NE(log.find("a line of the game\r\nSaving game log file.\r\nReopened game log file.\r\n"), std::string::npos)
        << log;
}

// A log copy that is a named pipe is no copy: the Load does not wait on it,
// and the game log starts with the Load's line alone.
TEST_F(SaveFile, ALogCopyThatIsAPipeDoesNotHoldTheLoadUp) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.file("game1.vhx");
    ASSERT_TRUE(save_to_file(path));
    fs::create_directories(dir.file("runtime"));
    ASSERT_EQ(::mkfifo(dir.file("runtime/game1.log").c_str(), 0644), 0);
    ASSERT_TRUE(load_saved_game(path)) << said();
    EXPECT_EQ(log_text(), "Reopened game log file.\r\n");
}

}  // namespace
