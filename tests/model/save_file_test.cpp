// The writer of the game's files on its own: each write's temporary is a
// name of its own, created new and never one that stands, so that it touches
// no other file of the folder (a player's "keep.vhx.tmp", a link planted at a
// name it might try; two saves at once: tests/sequence/save_file_test.cpp); an
// append is as safe as a replace; a file written bit by bit (the logs) is
// opened only as a regular file; whatever stands at a name that is no regular
// file is never read or written through.
#include "model/save_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/model/game_files.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of a folder with their texts (a link as "-> target", a folder
// as "/").
std::map<std::string, std::string> folder_of(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink())
            out[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            out[name] = "/";
        else if (e.is_regular_file())
            out[name] = read_text(e.path().string());
        else
            out[name] = "?";
    }
    return out;
}

// The unique parts a write takes, as the test scripts them.
std::vector<std::string> scripted_parts;
std::size_t next_part = 0;
std::string scripted_part() { return next_part < scripted_parts.size() ? scripted_parts[next_part++] : "spare"; }

int syncs = 0, folder_syncs = 0;
int counted_sync(int fd) {
    ++syncs;
    return ::fsync(fd);
}
int counted_folder_sync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ++folder_syncs;
    return ::fsync(fd);
}
int failing_sync(int) {
    errno = ENOSPC;
    return -1;
}

class SaveWriter : public ::testing::Test {
protected:
    ~SaveWriter() override {
        set_save_sync(nullptr);
        set_folder_sync(nullptr);
        set_temporary_part(nullptr);
    }
    // Scripts the unique parts the next writes take, in order.
    void script_parts(std::vector<std::string> parts) {
        scripted_parts = std::move(parts);
        next_part = 0;
        set_temporary_part(scripted_part);
    }
    std::string folder() const { return dir.file("").substr(0, dir.file("").size() - 1); }
    test_files::ScratchDir dir;
};

TEST_F(SaveWriter, TheTemporaryIsAHiddenNameOfItsOwnInTheTargetsFolderWhateverTheTargetsLength) {
    EXPECT_EQ(temporary_save_name("save/Imp3.vhx", "1f-2-abc"), "save/.save-1f-2-abc.tmp");
    EXPECT_EQ(temporary_save_name("game.vhx", "7"), ".save-7.tmp");
    const std::string long_name = dir.file(std::string(251, 'g') + ".vhx");
    const std::string temporary = temporary_save_name(long_name, "1f-2-abc");
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(long_name).parent_path());
    EXPECT_LT(fs::path(temporary).filename().string().size(), 64u);
}

// Whatever stands at the names a write tries (a player's file, a link to
// another file, a folder, a temporary left by a write cut off) is passed
// over and left as it was; the write takes the first free name and leaves
// no temporary behind.
TEST_F(SaveWriter, WhatStandsAtANameItTriesIsLeftAsItWas) {
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    const std::string path = dir.file("game.vhx");
    fs::create_symlink(victim, temporary_save_name(path, "link"));
    dir.write(".save-file.tmp", "half a save");
    fs::create_directory(temporary_save_name(path, "folder"));
    const auto before = folder_of(folder());
    script_parts({"link", "file", "folder", "own"});

    EXPECT_EQ(write_save_file(path, "the save\r\n"), "");
    EXPECT_EQ(next_part, 4u);
    auto after = folder_of(folder());
    EXPECT_EQ(after[fs::path(path).filename().string()], "the save\r\n");
    after.erase(fs::path(path).filename().string());
    EXPECT_EQ(after, before);
}

TEST_F(SaveWriter, AFolderWhoseEveryNameStandsIsNamedAsTheCauseAndTheFileBeforeStays) {
    const std::string path = dir.write("game.vhx", "the save before\r\n");
    dir.write(".save-taken.tmp", "a player's");
    scripted_parts.assign(100, "taken");
    next_part = 0;
    set_temporary_part(scripted_part);
    EXPECT_EQ(write_save_file(path, "new\r\n"),
              "could not create " + path + ": no name for its temporary file was free in its folder");
    EXPECT_EQ(read_text(path), "the save before\r\n");
    EXPECT_EQ(dir.read(".save-taken.tmp"), "a player's");
}

// Point 2 of the saves that removed other files: a save's name with ".tmp"
// after it, a 255-byte name ending "~save.tmp" (what a 255-byte save's
// temporary was called), and two 255-byte saves alike in their first 246
// bytes: each save leaves the others whole.
TEST_F(SaveWriter, ASaveLeavesThePlayersFilesOfLikeNamesWhole) {
    const std::string prefix(246, 'k');
    const std::string keep = dir.write("keep.vhx.tmp", "the player's keep\r\n");
    const std::string tilde = dir.write(prefix + "~save.tmp", "the player's tilde\r\n");
    const std::string first = dir.file(prefix + "aaaaa.vhx"), second = dir.file(prefix + "bbbbb.vhx");
    ASSERT_EQ(fs::path(first).filename().string().size(), 255u);
    ASSERT_EQ(fs::path(tilde).filename().string().size(), 255u);

    EXPECT_EQ(write_save_file(dir.file("keep.vhx"), "keep\r\n"), "");
    EXPECT_EQ(write_save_file(first, "first\r\n"), "");
    EXPECT_EQ(write_save_file(second, "second\r\n"), "");
    EXPECT_EQ(write_save_file(first, "first again\r\n"), "");

    EXPECT_EQ(folder_of(folder()), (std::map<std::string, std::string>{
                                       {"keep.vhx", "keep\r\n"},
                                       {"keep.vhx.tmp", "the player's keep\r\n"},
                                       {prefix + "~save.tmp", "the player's tilde\r\n"},
                                       {prefix + "aaaaa.vhx", "first again\r\n"},
                                       {prefix + "bbbbb.vhx", "second\r\n"},
                                   }));
    const std::string too_long = dir.file(std::string(252, 'g') + ".vhx");
    EXPECT_EQ(write_save_file(too_long, "x"),
              "could not create " + too_long + ": its name is longer than the folder takes");
}

TEST_F(SaveWriter, AWorkingCopyIsNotSyncedAndASaveIsSyncedOnce) {
    set_save_sync(counted_sync);
    set_folder_sync(counted_folder_sync);
    syncs = folder_syncs = 0;
    EXPECT_EQ(write_save_file(dir.file("templog.log"), "a log\r\n", durability::as_written), "");
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(folder_syncs, 0);
    EXPECT_EQ(dir.read("templog.log"), "a log\r\n");
    // A save: its file before the rename, its folder after it.
    EXPECT_EQ(write_save_file(dir.file("game.vhx"), "a save\r\n"), "");
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(folder_syncs, 1);
    // Neither writes through a link at its name.
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    fs::create_symlink(victim, dir.file("linked.log"));
    EXPECT_EQ(write_save_file(dir.file("linked.log"), "x", durability::as_written),
              "could not create " + dir.file("linked.log") + ": it names a link to another file, not a file");
    EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
}

// An append takes only a regular file (or none) and keeps it as it was when
// the write fails.
TEST_F(SaveWriter, AnAppendAddsToARegularFileOnlyAndAFailedOneLeavesItAsItWas) {
    const std::string path = dir.file("UNITS.txt");
    EXPECT_EQ(append_to_file(path, "one\r\n"), "");
    EXPECT_EQ(append_to_file(path, "two\r\n"), "");
    EXPECT_EQ(dir.read("UNITS.txt"), "one\r\ntwo\r\n");

    set_save_sync(failing_sync);
    EXPECT_EQ(append_to_file(path, "three\r\n"), "could not write " + path + ": no space is left on the disk");
    EXPECT_EQ(dir.read("UNITS.txt"), "one\r\ntwo\r\n");
    set_save_sync(nullptr);

    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    struct kind {
        const char* name;
        const char* words;
        std::function<void(const std::string&)> make;
    };
    const kind kinds[] = {
        {"link.txt", "a link to another file", [&](const std::string& at) { fs::create_symlink(victim, at); }},
        {"pipe.txt", "a named pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"folder.txt", "a folder", [](const std::string& at) { fs::create_directory(at); }},
    };
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string at = dir.file(k.name);
        k.make(at);
        EXPECT_EQ(append_to_file(at, "line\r\n"), "could not create " + at + ": it names " + k.words + ", not a file");
        EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
        struct stat st {};
        EXPECT_EQ(::lstat(at.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
}

// A file read for a copy or an append is read only when it is a regular
// file: a named pipe is named, not waited on.
TEST_F(SaveWriter, ReadingANamedPipeNamesItAndDoesNotWait) {
    const std::string pipe = dir.file("game.log");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string text = "stale";
    EXPECT_EQ(read_regular_file(pipe, text), "could not read " + pipe + ": it names a named pipe, not a file");
    EXPECT_EQ(text, "");
    EXPECT_EQ(read_regular_file(dir.file("none.log"), text), "");
    EXPECT_EQ(text, "");
    dir.write("some.log", "some\r\n");
    EXPECT_EQ(read_regular_file(dir.file("some.log"), text), "");
    EXPECT_EQ(text, "some\r\n");
}

// The logs and the search traces are opened only as a regular file or a
// new one: emptied or appended to, never through a link, never into a pipe.
TEST_F(SaveWriter, AFileWrittenBitByBitOpensOnlyAsARegularFile) {
    const std::string path = dir.write("templog.log", "before\r\n");
    std::FILE* f = open_written_stream(path, true);
    ASSERT_NE(f, nullptr);
    std::fputs("after\r\n", f);
    std::fclose(f);
    EXPECT_EQ(dir.read("templog.log"), "before\r\nafter\r\n");
    f = open_written_stream(path, false);
    ASSERT_NE(f, nullptr);
    std::fputs("new\r\n", f);
    std::fclose(f);
    EXPECT_EQ(dir.read("templog.log"), "new\r\n");

    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    fs::create_symlink(victim, dir.file("linked.log"));
    const std::string pipe = dir.file("pipe.log");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A reader holds the pipe open, so that an opening for writing would
    // go through.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (bool append : {true, false}) {
        EXPECT_EQ(open_written_stream(dir.file("linked.log"), append), nullptr);
        EXPECT_EQ(open_written_stream(pipe, append), nullptr);
    }
    ::close(reader);
    EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
}

}  // namespace
