// The order of battle: every unit of an alliance in rows grouped by status,
// nation or type, each row keeping its unit's id, status letter, nation and
// marks beside its text (so the drawing never parses them back out of the
// text, whose columns move once a strength reaches 100 points); the details
// of one unit; the reinforcement rows of the time-line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class unit;

namespace order_of_battle {

enum grouping : int { by_location = 0, by_nation = 1, by_type = 2 };
constexpr int no_alliance = 6;
constexpr int page_step = 6;

struct row {
    int id = 0;
    std::string text;
    char status_letter = 'X';
    int nation = 30;
    bool german_afv = false;
    char ship_mark = ' ';  // 'D' damaged, 'S' sunk
    int type = 13;
};
row row_of(const unit& u);
// "%-s OB" with the alliance's name.
std::string title(int alliance);
// The rows of the alliance by the grouping; none for alliance 6.
std::vector<row> rows(int alliance, int grouping);
// The text colour of a status letter, and the icon's background by the
// ship mark (0x00BBGGRR).
std::uint32_t text_colour(char status_letter);
std::uint32_t icon_background(char ship_mark);
// The selection after a move of `step` rows from `index`, kept on the rows.
int moved_selection(int index, int step, int count);

// The details panel's lines, in the order of its labels: name, location,
// strength, action points, efficiency, cost, the two location lines.
struct details {
    std::string name, location, strength, ap, efficiency, cost, where1, where2;
};
details details_of(const unit& u);

// The time-line's row of a unit: 0 for NEW or IN RESERVE, the countdown
// (0..7) for one in production, -1 for any other.
int timeline_row(const unit& u);

}  // namespace order_of_battle
