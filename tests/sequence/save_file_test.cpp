// A save writes only its own file: what stands at the save's name is
// replaced only when it is a regular file, the temporary beside it is
// created new and never written through a link, a name too long for its
// temporary still saves, and every failure names its cause while the save
// before stays whole.
#include "sequence/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/general_data.h"
#include "sequence/game_road.h"
#include "tests/sequence/road_fixture.h"

using namespace road_test;

namespace {

namespace fs = std::filesystem;

class SaveFile : public HeadlessRoadTest {
protected:
    ~SaveFile() override { set_save_sync(nullptr); }
    // What the message window showed, one line.
    std::string said() const { return popups.shown.empty() ? std::string() : popups.shown.back(); }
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
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_save_name(path))));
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

// A link planted at the temporary's name is taken away, not followed: the
// file it names keeps its text, and the save is a file of its own.
TEST_F(SaveFile, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string path = dir.file("game.vhx");
    fs::create_symlink(victim, temporary_save_name(path));

    ASSERT_TRUE(save_to_file(path)) << said();
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(read_file(path).substr(0, 9), "NATIONS\r\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_save_name(path))));

    // The automatic save too.
    const std::string automatic = save_folder() + "Imp1.vhx";
    fs::create_symlink(victim, temporary_save_name(automatic));
    ASSERT_EQ(auto_save(1), automatic) << said();
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(automatic)));
}

// A temporary left by a save that was cut off does not stand in the way.
TEST_F(SaveFile, ATemporaryLeftByASaveCutOffIsReplaced) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.file("game.vhx");
    dir.write("game.vhx.tmp", "half a save");
    ASSERT_TRUE(save_to_file(path)) << said();
    std::string reason;
    EXPECT_TRUE(check_game_file(path, reason)) << reason;
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SaveFile, AFolderAtTheTemporaryNameIsNamedAndTheSaveBeforeStays) {
    ASSERT_TRUE(start_game(scenario()));
    const std::string path = dir.file("game.vhx");
    ASSERT_TRUE(save_to_file(path));
    const std::string good = read_file(path);
    fs::create_directory(path + ".tmp");
    EXPECT_FALSE(save_to_file(path));
    EXPECT_EQ(said(), "could not create " + path + ": a folder stands at its temporary name " + path + ".tmp");
    EXPECT_TRUE(read_file(path) == good);
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
}

// Names of 252 to 255 bytes leave no room for ".tmp": the temporary's name
// is cut short, and the save goes through; a name longer than a folder takes
// is refused with that cause.
TEST_F(SaveFile, ANameTooLongForItsTemporarySavesAndOneTooLongForTheFolderIsNamed) {
    ASSERT_TRUE(start_game(scenario()));
    for (std::size_t length : {251u, 252u, 253u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'g') + ".vhx";
        const std::string path = dir.file(name);
        const std::string temporary = temporary_save_name(path);
        EXPECT_LE(fs::path(temporary).filename().string().size(), 255u) << length;
        EXPECT_NE(temporary, path) << length;
        ASSERT_TRUE(save_to_file(path)) << length << ": " << said();
        std::string reason;
        EXPECT_TRUE(check_game_file(path, reason)) << length << ": " << reason;
        EXPECT_FALSE(fs::exists(temporary)) << length;
    }
    // A character of several bytes is kept whole or not at all: the cut
    // falls in the first of four two-byte letters.
    const std::string wide = std::string(245, 'g') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.vhx";
    EXPECT_EQ(fs::path(temporary_save_name(dir.file(wide))).filename().string(), std::string(245, 'g') + "~save.tmp");

    const std::string too_long = dir.file(std::string(252, 'g') + ".vhx");
    EXPECT_FALSE(save_to_file(too_long));
    EXPECT_EQ(said(), "could not create " + too_long + ": its name is longer than the folder takes");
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
    EXPECT_FALSE(fs::exists(path + ".tmp"));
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
// name is refused, and the file it names keeps its text.
TEST_F(SaveFile, TheLogCopyNeverWritesThroughALink) {
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string source = dir.write("a.log", "one\r\n");
    fs::create_directories(dir.file("runtime"));
    const std::string copy = dir.file("runtime/game.log");
    fs::create_symlink(victim, copy);
    EXPECT_FALSE(copy_text_file(source, copy));
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    fs::remove(copy);
    fs::create_symlink(victim, copy + ".tmp");
    EXPECT_TRUE(copy_text_file(source, copy));
    EXPECT_EQ(read_file(victim), "keep me\r\n");
    EXPECT_EQ(read_file(copy), "one\r\n");
}

}  // namespace
