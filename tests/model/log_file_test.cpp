/*
 * Runs log_file against real files in the fixture's scratch folder: opening anew or appending,
 * writing plain or stamped text, closing, and keeping a cumulative copy. A test opens a log by a
 * bare name, writes, closes it, and only then reads the file back below runtime/ to compare the
 * whole text. Expected texts end their lines in \r\n although most writes end in \n, since the log
 * converts line ends. Stamps come from game_data, so a calendar is loaded before log_line is
 * tested.
 */
#include "model/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/general_data.h"
#include "tests/model/game_files.h"

using test_files::GeneralDataFile;
using test_files::sections;

TEST_F(GeneralDataFile, StampedLinesCarryTheCalendarAndPercentSigns) {
    // Sep/Oct 1940, impulse 3.
    ASSERT_TRUE(load(sections(" 0 4 1  3")));
    log_file log;
    ASSERT_TRUE(log.open_new(game_log_name));
    EXPECT_EQ(log.path(), dir.file("runtime/templog.log"));
    // The % signs here have no arguments to match: the log must treat what it is given as plain
    // text, not as a format.
    log.log_line("Improving %s units by 50%.\n");
    log.write("100% %i %n\n");
    // The stamp is made anew for each log_line, so the change from 3 to 0 shows without reopening
    // the log.
    game_data.set_impulse(0);
    log.log_line("x");
    log.close();
    EXPECT_EQ(dir.read("runtime/templog.log"),
              "Sep/Oct 1940 Imp3:Improving %s units by 50%.\r\n100% %i %n\r\nSep/Oct 1940 Imp0:x");
}

TEST_F(GeneralDataFile, ClosedLogDropsWhatItIsGiven) {
    log_file never_opened;
    never_opened.log_line("lost\n");
    never_opened.write("lost\n");
    EXPECT_FALSE(never_opened.is_open());

    log_file log;
    ASSERT_TRUE(log.open_new(ai_log_name));
    log.write("first\n");
    log.close();
    log.write("dropped\n");
    EXPECT_EQ(dir.read("runtime/ai_log.log"), "first\r\n");
    ASSERT_TRUE(log.open_new(ai_log_name));
    // This text already ends in \r\n and must not come out as \r\r\n.
    log.write("second\r\n");
    log.close();
    EXPECT_EQ(dir.read("runtime/ai_log.log"), "second\r\n");
}

TEST_F(GeneralDataFile, AppendCreatesAMissingFileAndKeepsAnExistingOne) {
    log_file log;
    ASSERT_TRUE(log.open_append("new.log"));
    log.write("a\n");
    log.close();
    ASSERT_TRUE(log.open_append("new.log"));
    log.write("b\n");
    log.close();
    EXPECT_EQ(dir.read("runtime/new.log"), "a\r\nb\r\n");
}

TEST_F(GeneralDataFile, FailedOpeningLeavesTheLogClosed) {
    log_file log;
    EXPECT_FALSE(log.open_new("no/such/folder/x.log"));
    EXPECT_FALSE(log.is_open());
    log.write("dropped\n");
}

// The computer-opponent log holds the latest impulse only; its cumulative
// copy keeps every impulse after another until a game begins again, and
// takes nothing while the log is closed.
TEST_F(GeneralDataFile, CumulativeCopyKeepsEveryReCreationOfTheLog) {
    log_file log("all.log");
    log.clear_copy();
    ASSERT_TRUE(log.open_new(ai_log_name));
    log.write("impulse 1\n");
    log.close();
    log.write("dropped\n");
    ASSERT_TRUE(log.open_new(ai_log_name));
    log.write("impulse 2\n");
    log.close();
    EXPECT_EQ(dir.read("runtime/ai_log.log"), "impulse 2\r\n");
    EXPECT_EQ(dir.read("runtime/all.log"), "impulse 1\r\nimpulse 2\r\n");

    // Appending keeps "impulse 2" in the log itself, while clear_copy, called with the log open,
    // empties only the copy.
    ASSERT_TRUE(log.open_append(ai_log_name));
    log.clear_copy();
    log.write("next game\n");
    log.close();
    EXPECT_EQ(dir.read("runtime/all.log"), "next game\r\n");
    EXPECT_EQ(dir.read("runtime/ai_log.log"), "impulse 2\r\nnext game\r\n");
}

TEST_F(GeneralDataFile, TheComputerLogsCopyLiesBesideIt) {
    ai_log.clear_copy();
    ASSERT_TRUE(ai_log.open_new(ai_log_name));
    ai_log.write("x\n");
    ai_log.close();
    EXPECT_EQ(dir.read("runtime/ai_log_all.log"), "x\r\n");
    EXPECT_EQ(dir.read("runtime/ai_log.log"), "x\r\n");
}

// A log never writes through a link planted at its name: it stays closed,
// and the file the link names keeps its text.
TEST_F(GeneralDataFile, ALogIsNeverOpenedThroughALink) {
    const std::string victim = dir.write("victim.txt", "keep me\r\n");
    // No log has been opened yet, so the folder that is to hold the link is made here.
    std::filesystem::create_directories(dir.file("runtime"));
    std::filesystem::create_symlink(victim, dir.file("runtime/templog.log"));
    log_file log;
    EXPECT_FALSE(log.open_new(game_log_name));
    EXPECT_FALSE(log.open_append(game_log_name));
    log.write("lost\n");
    EXPECT_EQ(dir.read("victim.txt"), "keep me\r\n");
}
