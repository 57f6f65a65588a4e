/*
 * Keeps what the steps of a combat mark and narrate, and turns it into the texts and pictures of
 * the results window. Marks and lines gather first, `fill_results` then stores the outcome, and
 * the text functions only read it. `show_results_pause` hands the finished report to the window
 * through the shared hooks and decides how long the game waits.
 */
#include "warfare/combat_report.h"

#include "model/game_options.h"
#include "model/gamefile.h"
#include "model/log_file.h"
#include "model/platform.h"
#include "model/skills.h"
#include "warfare/combat.h"

namespace {

results_links the_links;

constexpr int second_ms = 1000;
constexpr int modal_delay = 10;

}  // namespace

results_links& links_of_results() { return the_links; }

// The narration, labels and caption stay as they are; lines are dropped separately by
// `clear_lines`.
void combat_report::reset_flags() {
    specials_.fill(false);
    results_.fill(false);
    rivers_ = 0;
}

void combat_report::mark_special(int id) {
    if (id < 0 || id >= SPECIAL_COUNT) return;
    specials_[std::size_t(id)] = true;
    // The flag stays a single bool, so each further river mark shows only in this count.
    if (id == SPECIAL_RIVER) ++rivers_;
}

void combat_report::mark_result(int code) {
    if (code >= 0 && code < result_count) results_[std::size_t(code)] = true;
}

bool combat_report::has_special(int id) const { return id >= 0 && id < SPECIAL_COUNT && specials_[std::size_t(id)]; }

bool combat_report::has_result(int code) const {
    return code >= 0 && code < result_count && results_[std::size_t(code)];
}

// The result's flag is not set here: `strip` shows its picture only after a `mark_result` call.
void combat_report::fill_results(bool strike, const std::string& unit_name, float attack, float defence, int die,
                                 int column, float ratio, int result, const std::string& title) {
    filled_ = true;
    strike_ = strike;
    unit_name_ = unit_name;
    attack_ = attack;
    defence_ = defence;
    die_ = die;
    column_ = column;
    ratio_ = ratio;
    title_ = title;
    game_log.log_line(gamefile::format("Die:%i ", die) +
                      (ratio == no_odds_ratio ? std::string("Odds:N/A.\n") : gamefile::format("Odds:%2.2f\n", ratio)));
    result_ = result;
    // The blank separates what `append_caption` adds later; the narrated line is a copy and does
    // not grow with it.
    caption_ = combat_result_name(result, strike) + " ";
    add_line(caption_);
}

std::string combat_report::die_text() const { return gamefile::format("%2i", die_); }

std::string combat_report::odds_text() const {
    if (strike_) return gamefile::format("%2.2f", attack_);
    return gamefile::format("%2.2f / %2.2f    %2.2f", attack_, defence_, ratio_);
}

std::string combat_report::column_text() const {
    // Truncated, not rounded: a strike value of 3.8 gives " 3", while `odds_text` shows 3.80.
    if (strike_) return gamefile::format(" %i", static_cast<int>(attack_));
    return combat::odds_label(column_);
}

std::vector<combat_report::picture> combat_report::strip() const {
    std::vector<picture> slots;
    for (int id = 0; id < SPECIAL_COUNT; ++id) {
        if (!has_special(id)) continue;
        // After `clear_rivers` the flag may still be set, but a count of 0 adds no picture.
        const int times = id == SPECIAL_RIVER ? rivers_ : 1;
        for (int i = 0; i < times; ++i) slots.push_back({true, id});
    }
    for (int code = 0; code < result_count; ++code)
        if (has_result(code)) slots.push_back({false, code});
    return slots;
}

std::string combat_report::specials_text() const {
    std::string text;
    for (int id = 0; id < SPECIAL_COUNT; ++id) {
        if (!has_special(id)) continue;
        if (id != SPECIAL_RIVER || rivers_ > 0) text += combat_skill_name(id);
        text += " ";
    }
    return text;
}

void show_results_pause(const combat_report& report, bool by_computer) {
    const int delay = options.results_delay(by_computer);
    if (delay < 1) {
        if (by_computer) {
            process_messages();
            sleep_ms(options.comp_move_delay());
        }
        return;
    }
    if (delay >= modal_delay) {
        call_hook(the_links.show_modal, report);
        return;
    }
    call_hook(the_links.show, report);
    process_messages();
    // A delay of 3 waits at most three seconds. Messages are handled after each second, so a
    // window closed early ends the loop at the next check; an empty `is_shown` hook ends it at
    // once.
    for (int s = 0; s < delay && the_links.is_shown.call_or(false); ++s) {
        sleep_ms(second_ms);
        process_messages();
    }
    call_hook(the_links.close);
}
