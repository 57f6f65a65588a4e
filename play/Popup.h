// The message window: the one place where the game tells the player what
// happened and asks its yes/no questions. It is the model's message window
// on the screen: the model writes every line to the game log, this window
// lists the lines and shows them.
#pragma once

#include <string>

#include "model/messages.h"
#include "ui/controls.h"

class TPopupForm : public ui::Form, public message_window {
public:
    TPopupForm();
    ~TPopupForm() override;

    void clear_lines() override;
    int line_count() const override;
    std::string line(int i) const override;
    void set_caption(const std::string& title) override { ui::Form::set_caption(title); }
    std::string caption() const override { return ui::Form::caption(); }
    void set_list_colour(std::uint32_t colour) override;
    using message_window::show;
    using message_window::show_modal;
    void set_question_buttons(const std::string& yes_caption, const std::string& no_caption) override;
    void show_question_buttons(bool show) override;

    ui::Panel Panel1;
    ui::ListBox PopUpListBox;
    ui::BitButton YesButton;
    ui::BitButton NoButton;
    ui::BitButton CloseBtn;

    void YesButtonClick();
    void NoButtonClick();
    void CloseBtnClick();

protected:
    void list_line(const std::string& text) override;
    void present_modal() override;
    void present() override { ui::Form::show(); }
};

extern TPopupForm* PopupForm;

// The message window made at start-up.
TPopupForm& popup();
