// The message window: the one place where the game tells the player what
// happened and asks its yes/no questions. Every line added also goes to the
// game log with the date, year and impulse stamp.
#pragma once

#include <string>

#include "ui/controls.h"

// The message window's usual list colour, which it starts with.
constexpr ui::TColor standard_list_colour = 0x804818;

class TPopupForm : public ui::Form {
public:
    TPopupForm();

    void clear_lines();
    void add_line(const std::string& text);
    bool has_lines() const;
    void show_if_not_empty();
    void set_question_buttons(const std::string& yes_caption, const std::string& no_caption);
    void show_question_buttons(bool show);
    unsigned char answer() const { return answer_; }
    void set_list_colour(ui::TColor colour);

    // The lines now listed, for tests and for callers that read them back.
    int line_count() const;
    std::string line(int i) const;

    ui::Panel Panel1;
    ui::ListBox PopUpListBox;
    ui::BitButton YesButton;
    ui::BitButton NoButton;
    ui::BitButton CloseBtn;

    void YesButtonClick();
    void NoButtonClick();
    void CloseBtnClick();

private:
    unsigned char answer_ = 0;
};

extern TPopupForm* PopupForm;

// The main window's two services on the message window (they become members
// of the main window, which forwards to these).
// Clears the window, adds the one line and shows it modally; the title stays.
void show_message(const std::string& text);
// Asks "Continue" or "Stop" with the text; 1 = Continue, 0 = Stop.
unsigned char confirm_continue(const std::string& text);

// The message window as every rule reaches it: created on first use when the
// start-up has not created it yet (tests, tools).
TPopupForm& popup();
