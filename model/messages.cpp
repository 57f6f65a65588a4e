/*
 * Carries the rules' messages and questions to whichever window is installed, or to a built-in one
 * without a screen. The shared steps, logging each line, calling the watch and keeping the answer,
 * are done in the base class, which leaves listing and showing to the window itself.
 */
#include "model/messages.h"

#include "model/log_file.h"

namespace {

headless_messages& headless() {
    static headless_messages window;
    return window;
}

// Kept but not owned: a window has to be uninstalled with nullptr before it is destroyed, since
// messages() hands this pointer out.
message_window* installed = nullptr;
std::function<void(const message_window&, bool)> watch;

}  // namespace

void message_window::add_line(const std::string& text) {
    list_line(text);
    game_log.log_line(text + "\n");
}

void message_window::show_modal() {
    if (watch) watch(*this, true);
    present_modal();
}

void message_window::show() {
    if (watch) watch(*this, false);
    present();
}

void message_window::show_if_not_empty() {
    if (has_lines()) show_modal();
}

// The answer is private, so an override that shows captions has to call this version too, or the
// previous question's answer would stay.
void message_window::set_question_buttons(const std::string&, const std::string&) { answer_ = 0; }

void message_window::show_question_buttons(bool show) { question_mode_ = show; }

void message_window::answered(bool yes) {
    answer_ = yes ? 1 : 0;
    show_question_buttons(false);
    game_log.log_line(yes ? "Yes selected.\n" : "No selected.\n");
}

std::string headless_messages::line(int i) const {
    return i >= 0 && i < line_count() ? lines_[std::size_t(i)] : std::string();
}

void headless_messages::reset() {
    lines_.clear();
    shown.clear();
    answers.clear();
    caption_ = "Information";
    colour_ = standard_list_colour;
    if (question_mode()) show_question_buttons(false);
}

void headless_messages::present_modal() {
    // The showing is recorded and on_show called before the queue is read, so a callback can still
    // supply the answer to this very question.
    shown.push_back({caption_, lines_, true});
    if (on_show) on_show(shown.back());
    if (!question_mode()) return;
    bool yes = false;
    if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
    }
    answered(yes);
}

message_window& messages() { return installed ? *installed : headless(); }

void set_message_window(message_window* window) { installed = window; }

headless_messages& headless_message_window() { return headless(); }

void set_message_watch(std::function<void(const message_window& window, bool modal)> w) { watch = std::move(w); }

void show_message(const std::string& text) {
    message_window& window = messages();
    window.clear_lines();
    window.add_line(text);
    window.show_modal();
}

unsigned char confirm_continue(const std::string& text) { return confirm_continue(text, {}); }

unsigned char confirm_continue(const std::string& text, const std::vector<std::string>& notes) {
    message_window& window = messages();
    // This comes first because it sets the answer back to 0; the answer is read only after the
    // modal showing has returned.
    window.set_question_buttons("Continue", "Stop");
    window.show_question_buttons(true);
    window.clear_lines();
    window.add_line(text);
    for (const std::string& note : notes) window.add_line(note);
    window.show_modal();
    return window.answer();
}
