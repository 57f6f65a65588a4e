// The one road by which the game's rules tell the player what happened and
// ask their yes/no questions: a list of lines with a title, shown when the
// rule asks for it. Every line added also goes to the game log with the date,
// year and impulse stamp; the log is written here, by the model.
//
// The message window is one implementation; the headless one below is
// another (model tests, tools, the game without a screen). The start-up
// installs the window; until then, and without a screen, the headless one
// answers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The message window's usual list colour (0x00BBGGRR), which it starts with.
constexpr std::uint32_t standard_list_colour = 0x804818;

class message_window {
public:
    virtual ~message_window() = default;

    // Lists the line and writes it to the game log.
    void add_line(const std::string& text);
    virtual void clear_lines() = 0;
    virtual int line_count() const = 0;
    virtual std::string line(int i) const = 0;
    bool has_lines() const { return line_count() > 0; }

    virtual void set_caption(const std::string& title) = 0;
    virtual std::string caption() const = 0;
    virtual void set_list_colour(std::uint32_t colour) = 0;

    // Shows the lines and returns when the player closed them.
    void show_modal();
    // Shows the lines and returns at once.
    void show();
    // Shows the window only when it holds lines.
    void show_if_not_empty();

    // The two-button mode: the captions, then the buttons shown in place of
    // "Close". A new question starts unanswered: closing it any other way is
    // a no, never the answer to an earlier question.
    virtual void set_question_buttons(const std::string& yes_caption, const std::string& no_caption);
    virtual void show_question_buttons(bool show);
    bool question_mode() const { return question_mode_; }
    unsigned char answer() const { return answer_; }

protected:
    virtual void list_line(const std::string& text) = 0;
    virtual void present_modal() = 0;
    virtual void present() = 0;
    // The player chose: the answer is kept and logged, and the window leaves
    // question mode.
    void answered(bool yes);

private:
    unsigned char answer_ = 0;
    bool question_mode_ = false;
};

// The messages without a screen: the lines are kept, every showing is
// recorded, and a question is answered from a queue of answers (no when the
// queue is empty).
class headless_messages : public message_window {
public:
    struct showing {
        std::string caption;
        std::vector<std::string> lines;
        bool modal = true;  // false: shown without waiting
    };

    void clear_lines() override { lines_.clear(); }
    int line_count() const override { return int(lines_.size()); }
    std::string line(int i) const override;
    void set_caption(const std::string& title) override { caption_ = title; }
    std::string caption() const override { return caption_; }
    void set_list_colour(std::uint32_t colour) override { colour_ = colour; }
    std::uint32_t list_colour() const { return colour_; }
    // Empty, as at the start of the program: no lines, nothing shown, no
    // answers waiting, the first title and colour.
    void reset();

    // What was shown, oldest first.
    std::vector<showing> shown;
    // The answers the next questions get, in order.
    std::deque<bool> answers;
    // Called at every showing (a tool prints the lines).
    std::function<void(const showing&)> on_show;

protected:
    void list_line(const std::string& text) override { lines_.push_back(text); }
    void present_modal() override;
    void present() override { shown.push_back({caption_, lines_, false}); }

private:
    std::vector<std::string> lines_;
    std::string caption_ = "Information";
    std::uint32_t colour_ = standard_list_colour;
};

// The message window every rule reports through.
message_window& messages();
// Installs the window; nullptr puts the headless one back.
void set_message_window(message_window* window);
// The headless one, whether installed or not.
headless_messages& headless_message_window();
// A watch on every showing of whichever window is installed (modal or not),
// called before the window shows; nullptr ends it. Tests and tools read the
// messages through it.
void set_message_watch(std::function<void(const message_window& window, bool modal)> watch);

// The main window's two services on the message window.
// Clears the window, adds the one line and shows it; the title stays.
void show_message(const std::string& text);
// Asks "Continue" or "Stop" with the text; 1 = Continue, 0 = Stop.
unsigned char confirm_continue(const std::string& text);
// The same question with lines below it that tell more.
unsigned char confirm_continue(const std::string& text, const std::vector<std::string>& notes);
