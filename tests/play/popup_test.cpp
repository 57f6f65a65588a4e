/*
 * Drives the message window, its helpers show_message and confirm_continue, and the assault
 * question through scripted modal runs. A test first pushes an answer, a callback that runs while
 * the window is modal, and then makes the call that shows the window. The fixture keeps a game log
 * open in a scratch folder, because lines and answers are written there as well. Most tests share
 * the one window that popup() returns, so its caption, buttons and last answer carry over from
 * test to test; the tests of the initial state build a fresh TPopupForm.
 */
#include "play/Popup.h"

#include <gtest/gtest.h>

#include <string>

#include "model/general_data.h"
#include "model/log_file.h"
#include "play/ASelect.h"
#include "tests/model/game_files.h"
#include "ui/testing.h"

using test_files::GeneralDataFile;
using test_files::sections;

namespace {

// The message window with the game log open in a scratch folder, on Sep/Oct
// 1940, impulse 3.
class MessageWindow : public GeneralDataFile {
protected:
    // The base set-up comes first, since load() and the log work in its folder. The date and
    // impulse loaded here become the stamp "Sep/Oct 1940 Imp3:" that the log checks expect.
    void SetUp() override {
        GeneralDataFile::SetUp();
        ASSERT_TRUE(load(sections(" 0 4 1  3")));
        ASSERT_TRUE(game_log.open_new(game_log_name));
        ui::test::clear_answers();
    }
    // The log is closed before the next test opens its own. The modal handler and the queued
    // answers belong to the whole test program, so one left behind would answer another test's
    // window.
    void TearDown() override {
        game_log.close();
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
    }
    // Closing the log first makes sure that all its lines are in the file when it is read. It is
    // then reopened for appending, so a test can go on showing messages after the call.
    std::string log_text() {
        game_log.close();
        std::string text = dir.read("runtime/templog.log");
        game_log.open_append(game_log_name);
        return text;
    }
    // All three buttons are tested because they can be visible together: set_question_buttons
    // alone shows Yes and No beside Close.
    bool message_mode(const TPopupForm& w) {
        return w.CloseBtn.visible() && !w.YesButton.visible() && !w.NoButton.visible();
    }
    TPopupForm& w = popup();
};

}  // namespace

TEST_F(MessageWindow, StartsInMessageModeWithItsLayout) {
    // A fresh form, since earlier tests may have changed the shared one's caption, buttons or
    // answer.
    TPopupForm fresh;
    EXPECT_EQ(fresh.caption(), "Information");
    EXPECT_EQ(fresh.answer(), 0);
    EXPECT_TRUE(message_mode(fresh));
    EXPECT_EQ(fresh.client_width(), 443);
    EXPECT_EQ(fresh.client_height(), 138);
    EXPECT_EQ(fresh.left(), 231);
    EXPECT_EQ(fresh.top(), 156);
    EXPECT_EQ(fresh.YesButton.caption(), "Do this");
    EXPECT_EQ(fresh.NoButton.caption(), "Deny");
    EXPECT_EQ(fresh.CloseBtn.caption(), "Close");
    EXPECT_EQ(fresh.PopUpListBox.color(), 0x804818u);
    fresh.set_list_colour(0x503eda);
    EXPECT_EQ(fresh.PopUpListBox.color(), 0x503edau);
}

TEST_F(MessageWindow, LongLinesShowFromTheirStartAlsoAfterAScrollSideways) {
    TPopupForm& w = popup();
    const std::string long_line = "/home/player/varnholt/save/a-long-name-of-a-saved-game.vhx is not a game file";
    // Measures how far the first text starts from the left edge of its room; a list still scrolled
    // sideways would give a negative number. The 0 for an empty list only avoids front() on
    // nothing, as the failure is already recorded.
    auto first_text_left = [&] {
        const auto texts = ui::test::shown_texts(w.PopUpListBox);
        EXPECT_FALSE(texts.empty());
        return texts.empty() ? 0 : texts.front().drawn.left - texts.front().room.left;
    };
    // Stays -1 if the callback never runs, which the check for at least 0 then catches.
    int at_start = -1;
    ui::test::push_answer([&](ui::test::ModalRun&) {
        at_start = first_text_left();
        w.PopUpListBox.scroll_sideways(200);  // the player reads on
    });
    show_message(long_line);
    EXPECT_GE(at_start, 0);
    EXPECT_LE(at_start, 4);
    // Read whole: the line goes on in the rows below, inside the list.
    const auto texts = ui::test::shown_texts(w.PopUpListBox);
    // The long line remains a single list item; it is wrapped over at least two row heights, not
    // split into several items.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LE(texts[0].drawn.right, texts[0].room.right);
    EXPECT_GE(texts[0].drawn.bottom - texts[0].drawn.top, 2 * w.PopUpListBox.item_height());
    int next = -1;
    ui::test::push_answer([&](ui::test::ModalRun&) { next = first_text_left(); });
    show_message(long_line);
    EXPECT_EQ(next, at_start);
}

TEST_F(MessageWindow, EveryLineGoesToTheGameLogShownOrNot) {
    w.clear_lines();
    // The percent signs show that the text is logged as it stands and not used as a format string.
    w.add_line("Improving %s units by 50%.");
    w.add_line("second");
    EXPECT_EQ(w.line_count(), 2);
    EXPECT_TRUE(ui::test::modal_log().empty());
    EXPECT_EQ(log_text(), "Sep/Oct 1940 Imp3:Improving %s units by 50%.\r\nSep/Oct 1940 Imp3:second\r\n");
}

TEST_F(MessageWindow, ShowIfNotEmpty) {
    w.clear_lines();
    w.show_if_not_empty();  // nothing to show: no modal run (an unanswered one would fail)
    EXPECT_TRUE(ui::test::modal_log().empty());
    w.add_line("one");
    ui::test::push_answer([](ui::test::ModalRun& run) { ui::test::click(popup().CloseBtn); });
    w.show_if_not_empty();
    ASSERT_EQ(ui::test::modal_log().size(), 1u);
    EXPECT_EQ(ui::test::modal_log()[0].form_name, "PopupForm");
    EXPECT_FALSE(w.visible());
}

TEST_F(MessageWindow, ShowMessageShowsOnlyItsLineAndKeepsTheTitle) {
    w.set_caption("Supply");
    w.clear_lines();
    // This line must be gone from the window below: show_message replaces the lines but leaves the
    // caption alone.
    w.add_line("earlier");
    std::vector<std::string> seen;
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        for (int i = 0; i < popup().line_count(); ++i) seen.push_back(popup().line(i));
        EXPECT_EQ(run.caption, "Supply");
    });
    show_message("only this");
    EXPECT_EQ(seen, std::vector<std::string>{"only this"});
    EXPECT_EQ(w.caption(), "Supply");
}

TEST_F(MessageWindow, QuestionAnsweredYesThenNextMessageIsPlain) {
    w.set_caption("Amphibious Invasion");
    w.clear_lines();
    w.set_question_buttons("Invade", "Cancel");
    w.show_question_buttons(true);
    w.add_line("Invade from the North Sea?");
    ui::test::push_answer([&](ui::test::ModalRun&) {
        EXPECT_FALSE(popup().CloseBtn.visible());
        EXPECT_EQ(popup().YesButton.caption(), "Invade");
        EXPECT_EQ(popup().NoButton.caption(), "Cancel");
        ui::test::click(popup().YesButton);
    });
    w.show_modal();
    // The answer can still be read after the window has closed, while the buttons have already
    // gone back to message mode by themselves.
    EXPECT_EQ(w.answer(), 1);
    EXPECT_TRUE(message_mode(w));
    EXPECT_NE(log_text().find("Sep/Oct 1940 Imp3:Yes selected.\r\n"), std::string::npos);

    ui::test::push_answer([&](ui::test::ModalRun&) {
        EXPECT_TRUE(message_mode(popup()));
        ui::test::click(popup().CloseBtn);
    });
    show_message("A plain message.");
}

TEST_F(MessageWindow, QuestionAnsweredNo) {
    w.set_question_buttons("Install", "No");
    w.show_question_buttons(true);
    ui::test::push_answer([](ui::test::ModalRun&) { ui::test::click(popup().NoButton); });
    w.show_modal();
    EXPECT_EQ(w.answer(), 0);
    EXPECT_TRUE(message_mode(w));
    EXPECT_NE(log_text().find("Sep/Oct 1940 Imp3:No selected.\r\n"), std::string::npos);
}

TEST_F(MessageWindow, FrameCloseIsNoEvenAfterAnEarlierYes) {
    // Leaves an answer of 1 in the shared window, the value a question closed without a button
    // could wrongly return.
    ui::test::push_answer([](ui::test::ModalRun&) { ui::test::click(popup().YesButton); });
    EXPECT_EQ(confirm_continue("Axis units left in reserve. Continue?"), 1);
    // The next question, closed by its frame, must not reuse that yes; and the
    // window returns to message mode.
    w.set_question_buttons("Invade", "Cancel");
    w.show_question_buttons(true);
    ui::test::push_answer([](ui::test::ModalRun&) { ui::test::close_by_frame(popup()); });
    w.show_modal();
    EXPECT_EQ(w.answer(), 0);
    EXPECT_TRUE(message_mode(w));
}

TEST_F(MessageWindow, ConfirmContinueAsksContinueOrStop) {
    for (bool yes : {true, false}) {
        ui::test::push_answer([yes](ui::test::ModalRun&) {
            EXPECT_EQ(popup().YesButton.caption(), "Continue");
            EXPECT_EQ(popup().NoButton.caption(), "Stop");
            // On the second pass this also shows that the first question's line was cleared.
            EXPECT_EQ(popup().line_count(), 1);
            ui::test::click(yes ? popup().YesButton : popup().NoButton);
        });
        EXPECT_EQ(confirm_continue("Units out of supply. Continue?"), yes ? 1 : 0);
    }
}

TEST_F(MessageWindow, QuestionButtonsAloneDoNotHideClose) {
    TPopupForm fresh;
    // Setting the captions also makes Yes and No visible; Close is hidden only by
    // show_question_buttons(true).
    fresh.set_question_buttons("Yes", "No");
    EXPECT_TRUE(fresh.YesButton.visible());
    EXPECT_TRUE(fresh.NoButton.visible());
    EXPECT_TRUE(fresh.CloseBtn.visible());
    fresh.show_question_buttons(true);
    EXPECT_FALSE(fresh.CloseBtn.visible());
    fresh.show_question_buttons(false);
    EXPECT_TRUE(message_mode(fresh));
}

// --- The assault question ------------------------------------------------------------

TEST_F(MessageWindow, AssaultQuestionYesNoAndFrameWithRememberedPosition) {
    general_data::set_ass_select_form_left(20);
    general_data::set_ass_select_form_top(20);
    struct Case {
        const char* how;
        bool yes;
    };
    // Each run moves the form to (moved, moved + 5), and the next run must open there. The first
    // opens at the 20, 20 set above and is moved to 40, 45; with moved now 50, the second expects
    // 50 - 10 = 40 and 50 - 5 = 45.
    int moved = 40;
    for (Case c : {Case{"YES", true}, Case{"NO", false}, Case{"frame", false}}) {
        int left = 0, top = 0;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            auto& form = static_cast<TAssSelectForm&>(*run.form);
            EXPECT_EQ(run.caption, "Assault?");
            left = form.left();
            top = form.top();
            form.set_left(moved);
            form.set_top(moved + 5);
            if (std::string(c.how) == "YES") ui::test::click(form.AssaultYes);
            else if (std::string(c.how) == "NO") ui::test::click(form.AssaultNo);
            else ui::test::close_by_frame(form);
        });
        EXPECT_EQ(ask_assault(nullptr), c.yes) << c.how;
        // Shown where the last question was left.
        EXPECT_EQ(left, moved == 40 ? 20 : moved - 10) << c.how;
        EXPECT_EQ(top, moved == 40 ? 20 : moved - 5) << c.how;
        EXPECT_EQ(general_data::ass_select_form_left(), moved) << c.how;
        EXPECT_EQ(general_data::ass_select_form_top(), moved + 5) << c.how;
        moved += 10;
    }
}
