// The message window's own rules, on the headless window: every line goes to
// the game log, a question is answered from the queue (no when it is empty)
// and leaves question mode, and confirm_continue shows its text and notes.
#include "model/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/log_file.h"
#include "tests/model/game_files.h"

namespace {

using strings = std::vector<std::string>;

class MessageWindow : public test_files::GeneralDataFile {
protected:
    void SetUp() override {
        test_files::GeneralDataFile::SetUp();
        ASSERT_TRUE(load(test_files::sections(" 0 4 1  3")));  // Sep/Oct 1940, impulse 3
        ASSERT_TRUE(game_log.open_new(game_log_name));
        window().reset();
    }
    void TearDown() override {
        window().reset();
        game_log.close();
        test_files::GeneralDataFile::TearDown();
    }
    static headless_messages& window() { return headless_message_window(); }
    std::string log() {
        game_log.close();
        const std::string text = dir.read("runtime/templog.log");
        game_log.open_append(game_log_name);
        return text;
    }
    // Asks the question and returns the answer the window kept.
    static int ask() {
        message_window& w = messages();
        w.set_question_buttons("Yes", "No");
        w.show_question_buttons(true);
        w.clear_lines();
        w.add_line("Sure?");
        w.show_modal();
        return w.answer();
    }
};

TEST_F(MessageWindow, EveryLineListedGoesToTheGameLogWithItsStamp) {
    messages().add_line("Warsaw falls.");
    EXPECT_EQ(window().line(0), "Warsaw falls.");
    EXPECT_EQ(log(), "Sep/Oct 1940 Imp3:Warsaw falls.\r\n");
}

TEST_F(MessageWindow, AnEmptyWindowIsNotShownAndOneWithLinesIs) {
    messages().show_if_not_empty();
    EXPECT_TRUE(window().shown.empty());
    messages().add_line("x");
    messages().show_if_not_empty();
    ASSERT_EQ(window().shown.size(), 1u);
    EXPECT_EQ(window().shown[0].lines, strings{"x"});
}

TEST_F(MessageWindow, QuestionsTakeTheQueuedAnswersInOrderThenNo) {
    window().answers = {true, false, true};
    EXPECT_EQ(ask(), 1);
    // Answered, the window leaves question mode: a message shown next is no
    // question and takes no answer from the queue.
    EXPECT_FALSE(messages().question_mode());
    show_message("Only a message.");
    EXPECT_EQ(window().answers.size(), 2u);
    EXPECT_EQ(ask(), 0);
    EXPECT_EQ(ask(), 1);
    EXPECT_TRUE(window().answers.empty());
    EXPECT_EQ(ask(), 0);  // nothing queued: no
    const std::string text = log();
    std::vector<std::string> answers;
    for (std::size_t at = 0; (at = text.find(" selected.", at)) != std::string::npos; ++at)
        answers.push_back(text.substr(text.rfind(':', at) + 1, at - text.rfind(':', at) - 1));
    EXPECT_EQ(answers, (strings{"Yes", "No", "Yes", "No"}));
}

TEST_F(MessageWindow, ConfirmContinueShowsItsTextAndNotesAndReturnsTheAnswer) {
    window().answers = {true};
    EXPECT_EQ(confirm_continue("Go on?", {"first note", "second note"}), 1);
    ASSERT_EQ(window().shown.size(), 1u);
    EXPECT_EQ(window().shown[0].lines, (strings{"Go on?", "first note", "second note"}));
    EXPECT_FALSE(messages().question_mode());
    EXPECT_EQ(confirm_continue("Again?"), 0);
    EXPECT_EQ(window().shown.back().lines, strings{"Again?"});
}

}  // namespace
