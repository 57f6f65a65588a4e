// What the combat results window shows of the combat being fought: the
// special effects and results marked, the rivers crossed and the narration
// of every step. The combat rules write it as they go; the window reads it.
#pragma once

#include <array>
#include <string>
#include <vector>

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

class combat_report {
public:
    static constexpr int result_count = 11;  // result codes 0..10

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
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::array<bool, SPECIAL_COUNT> specials_{};
    std::array<bool, result_count> results_{};
    int rivers_ = 0;
    std::vector<std::string> lines_;
};

// The report of the combat being fought, one for the whole run.
extern combat_report combat_results;
