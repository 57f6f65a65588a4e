/*
 * Lists the model's message lines in a window and takes the player's answers to its yes/no
 * questions. The message_window base holds the question state; the overrides here carry its lines,
 * captions and buttons to the controls, and the Yes and No clicks go back to it through
 * answered(). The form has two modes, plain with Close and question with Yes and No, and
 * show_question_buttons switches between them. The constructor leaves it in plain mode.
 */
#include "play/Popup.h"

#include "ui/application.h"

TPopupForm* PopupForm = nullptr;

// Needs a live window: PopupForm starts as null and is null again once the form it points to is
// destroyed.
TPopupForm& popup() { return *PopupForm; }

namespace {

void make_button(ui::BitButton& b, int left, const std::string& caption, bool visible) {
    b.set_bounds(left, 111, 75, 25);
    b.set_caption(caption);
    ui::Font font;
    font.bold = true;
    font.height = 13;
    b.set_font(font);
    b.set_visible(visible);
}

}  // namespace

TPopupForm::TPopupForm()
    : ui::Form("PopupForm"), Panel1(this), PopUpListBox(&Panel1), YesButton(this), NoButton(this), CloseBtn(this) {
    set_caption("Information");
    set_border_style(ui::BorderStyle::Dialog);
    set_stay_on_top(true);
    set_client_size(443, 138);
    set_left(231);
    set_top(156);

    Panel1.set_name("Panel1");
    Panel1.set_bounds(21, 8, 400, 97);
    Panel1.set_bevel_outer(ui::Bevel::Lowered);
    PopUpListBox.set_name("PopUpListBox");
    // Positions are relative to Panel1, so the list leaves a 2 pixel edge inside the 400 by 97
    // panel.
    PopUpListBox.set_bounds(2, 2, 396, 93);
    PopUpListBox.set_item_height(16);
    ui::Font list_font;
    list_font.name = "Courier New";
    list_font.height = 13;
    list_font.bold = true;
    list_font.color = ui::clWhite;
    PopUpListBox.set_font(list_font);
    PopUpListBox.set_color(standard_list_colour);
    // A message longer than the list's width is read whole, on more rows.
    PopUpListBox.set_word_wrap(true);

    YesButton.set_name("YesButton");
    NoButton.set_name("NoButton");
    CloseBtn.set_name("CloseBtn");
    make_button(YesButton, 80, "Do this", false);
    make_button(NoButton, 300, "Deny", false);
    make_button(CloseBtn, 188, "Close", true);
    NoButton.set_default(true);
    CloseBtn.set_default(true);
    CloseBtn.set_cancel(true);
    set_default_button(&CloseBtn);
    set_cancel_button(&CloseBtn);

    YesButton.on_click = [this] { YesButtonClick(); };
    NoButton.on_click = [this] { NoButtonClick(); };
    CloseBtn.on_click = [this] { CloseBtnClick(); };
    // A line wider than the list shows from its start; the scroll bar reads on.
    on_show = [this] { PopUpListBox.scroll_sideways(0); };
    // Closed by its frame in question mode: the next message is a plain one
    // again, with its Close button.
    on_close = [this](ui::CloseAction&) {
        if (question_mode()) show_question_buttons(false);
    };
}

TPopupForm::~TPopupForm() {
    // Both pointers are cleared only if they still point here, so destroying one window does not
    // detach another that has taken its place.
    if (&messages() == this) set_message_window(nullptr);
    if (PopupForm == this) PopupForm = nullptr;
}

void TPopupForm::clear_lines() { PopUpListBox.clear(); }

void TPopupForm::list_line(const std::string& text) { PopUpListBox.add(text); }

int TPopupForm::line_count() const { return PopUpListBox.count(); }

std::string TPopupForm::line(int i) const { return PopUpListBox.item(i); }

void TPopupForm::present_modal() {
    // The name is qualified because the class's using-declaration makes a plain show_modal mean
    // the message_window one.
    ui::Form::show_modal();
    close();
}

void TPopupForm::set_question_buttons(const std::string& yes_caption, const std::string& no_caption) {
    // The base is told first, then the buttons. Close and the default and cancel buttons stay as
    // they are here; show_question_buttons changes those.
    message_window::set_question_buttons(yes_caption, no_caption);
    YesButton.set_caption(yes_caption);
    NoButton.set_caption(no_caption);
    YesButton.set_visible(true);
    NoButton.set_visible(true);
}

void TPopupForm::show_question_buttons(bool show) {
    message_window::show_question_buttons(show);
    YesButton.set_visible(show);
    NoButton.set_visible(show);
    CloseBtn.set_visible(!show);
    // In a question the default button is No, and there is no cancel button, so neither role can
    // answer Yes.
    set_default_button(show ? static_cast<ui::Control*>(&NoButton) : &CloseBtn);
    set_cancel_button(show ? nullptr : &CloseBtn);
}

void TPopupForm::set_list_colour(std::uint32_t colour) { PopUpListBox.set_color(colour); }

void TPopupForm::YesButtonClick() {
    // The answer is handed over before close(), since the close handler may end question mode.
    answered(true);
    close();
}

void TPopupForm::NoButtonClick() {
    answered(false);
    close();
}

void TPopupForm::CloseBtnClick() {
    close();
    ui::process_messages();
}
