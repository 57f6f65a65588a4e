// The outcome of one combat as the combat results window shows it: the
// special effects and results marked, the rivers crossed, the narration of
// every step, and the labels and caption of the outcome. The combat's steps
// write a report of their own as they go and hand it to the window's hooks
// to be shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/hooks.h"

// The special effects a combat can mark, by id.
enum combat_special : int {
    SPECIAL_INFILTRATION = 0,
    SPECIAL_PARATROOPS = 1,
    SPECIAL_MRLS = 2,
    SPECIAL_KAMPFGRUPPE = 3,
    SPECIAL_PANZER_BATTLE = 4,
    SPECIAL_AT_BARRIER = 5,
    SPECIAL_MOBILE_DEFENCE = 6,
    SPECIAL_EXPLOITATION = 7,
    SPECIAL_RIVER = 8,
    SPECIAL_FORT = 9,
    SPECIAL_COUNT = 10,
};

// The odds ratio that stands for "no odds" (logged "Odds:N/A.").
constexpr float no_odds_ratio = 55.0f;

class combat_report {
public:
    static constexpr int result_count = 11;  // result codes 0..10
    static constexpr int picture_step = 25;  // the strip's slots lie 25 pixels apart

    // Every special and result flag cleared, no river counted.
    void reset_flags();
    // An id outside 0..9 marks nothing; a river (8) is also counted.
    void mark_special(int id);
    void mark_result(int code);
    void clear_lines() { lines_.clear(); }
    void add_line(const std::string& text) { lines_.push_back(text); }

    bool has_special(int id) const;
    bool has_result(int code) const;
    int river_count() const { return rivers_; }
    void clear_rivers() { rivers_ = 0; }
    const std::vector<std::string>& lines() const { return lines_; }

    // The outcome once the die is rolled: the labels, the game-log line
    // "Die:%i Odds:%2.2f" and the caption (the result's name and a blank,
    // also narrated).
    void fill_results(bool strike, const std::string& unit_name, float attack, float defence, int die, int column,
                      float ratio, int result, const std::string& title);
    // The losses and retreat add to the caption.
    void append_caption(const std::string& text) { caption_ += text; }

    bool filled() const { return filled_; }
    int result_code() const { return result_; }
    const std::string& caption() const { return caption_; }
    const std::string& title() const { return title_; }
    const std::string& unit_name() const { return unit_name_; }
    // The labels: "D10:" or "D6:", the die ("%2i"), the odds and the column.
    std::string die_type_text() const { return strike_ ? "D6:" : "D10:"; }
    std::string die_text() const;
    std::string odds_text() const;
    std::string column_text() const;

    // The pictures of the strip, slot by slot: the specials in id order (a
    // river once per river counted), then the results; and the names of the
    // specials, each followed by a blank.
    struct picture {
        bool special;
        int index;
    };
    std::vector<picture> strip() const;
    std::string specials_text() const;

private:
    std::array<bool, SPECIAL_COUNT> specials_{};
    std::array<bool, result_count> results_{};
    int rivers_ = 0;
    std::vector<std::string> lines_;
    bool filled_ = false;
    bool strike_ = false;
    std::string unit_name_, title_, caption_;
    float attack_ = 0, defence_ = 0, ratio_ = 0;
    int die_ = 0, column_ = 0, result_ = 4;
};

// The results window, built on top of the rules; an empty member shows
// nothing (a game without a screen).
struct results_links {
    // The report shown modally until the player closes it.
    hook<void(const combat_report& report)> show_modal{"results.show_modal"};
    // The report shown without waiting; until it closes only the results
    // window takes the player's input, so no other command starts meanwhile.
    hook<void(const combat_report& report)> show{"results.show"};
    hook<bool()> is_shown{"results.is_shown"};
    hook<void()> close{"results.close"};
};
results_links& links_of_results();

// Shows the report in the results window for the delay the options give a
// combat of the computer or of a player: below 1 not at all (the computer's
// combat then pauses for the move delay), 1 to 9 seconds without waiting, 10
// or more modally.
void show_results_pause(const combat_report& report, bool by_computer);
