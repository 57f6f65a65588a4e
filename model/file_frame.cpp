#include "model/file_frame.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit_list.h"
#include "model/bases.h"
#include "model/effects.h"
#include "model/events.h"
#include "model/skills.h"
#include "model/techs.h"

namespace {

// The file's lines as a reader splits them at their line feeds, without the
// carriage return before one, whatever their length.
struct file_line {
    std::string_view text;
    int number;
};

std::vector<file_line> lines_of(const std::string& text) {
    std::vector<file_line> lines;
    lines.reserve(text.size() / 32);
    std::size_t at = 0;
    int number = 1;
    while (at < text.size()) {
        std::size_t lf = text.find('\n', at);
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        std::size_t stop = end > at && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back({std::string_view(text).substr(at, stop - at), number++});
        at = lf == std::string::npos ? text.size() : lf + 1;
    }
    return lines;
}

int line_of_offset(const std::string& text, std::size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(std::min(offset, text.size())), '\n'));
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// A line that a hand or a tool meant as the closing line: the closing line
// with blanks around it, in other letters' case, or another "END" word.
bool looks_like_closing(std::string_view line, std::string_view closing) {
    std::string_view t = trimmed(line);
    if (t.empty()) return false;
    if (same_ignoring_case(t, closing)) return true;
    return t.size() >= 3 && same_ignoring_case(t.substr(0, 3), "END") && t.find(' ') == std::string_view::npos;
}

// Why a line that a hand or a tool meant as the keyword is not read as it
// (a blank after it, a second carriage return before its line feed, small
// letters); empty when no line of the file reads so.
std::string near_keyword(const std::vector<file_line>& lines, std::string_view keyword) {
    for (const file_line& l : lines) {
        std::string_view t = l.text;
        int returns = 0;
        while (!t.empty() && t.back() == '\r') {
            t.remove_suffix(1);
            ++returns;
        }
        const std::string_view bare = trimmed(t);
        if (!same_ignoring_case(bare, keyword)) continue;
        const std::string k(keyword), as_written(t);
        if (returns > 0)
            return gamefile::format(
                "line %i ends in %i carriage returns before its line feed: the game takes the "
                "last as the end of the line, and the line as \"%s\" with %s after it, not as "
                "the keyword %s",
                l.number, returns + 1, as_written.c_str(), returns == 1 ? "a carriage return" : "carriage returns",
                k.c_str());
        const bool before = bare.data() != t.data(), after = bare.data() + bare.size() != t.data() + t.size();
        if (before || after)
            return gamefile::format(
                "line %i reads \"%s\", the keyword %s with blanks %s it, which the game does "
                "not take as the keyword",
                l.number, as_written.c_str(), k.c_str(),
                before && after ? "around"
                : before        ? "before"
                                : "after");
        return gamefile::format(
            "line %i reads \"%s\", not the keyword %s: the game takes a keyword only in "
            "capital letters",
            l.number, as_written.c_str(), k.c_str());
    }
    return {};
}

// A list line longer than a line may be is read as its first characters and
// then its rest as the next lines (each at most as long). Why that would make
// records the line did not mean; empty when it makes none the list's own
// check does not take: a rest of blanks is read as a line of blanks, which
// each list's check takes as it takes one standing alone.
std::string long_line_fault(const list_frame& list, const file_line& l) {
    const std::size_t limit = std::size_t(gamefile::line_limit);
    if (l.text.size() <= limit || gamefile::is_blank(l.text.substr(limit))) return {};
    return gamefile::format(
        "%s line %i holds %zu characters, more than the %i of a line: its rest would be read as records of its "
        "own",
        list.keyword, l.number, l.text.size(), gamefile::line_limit);
}

// The lists whose reader makes of a line of blanks a record that stands for
// nothing (a unit of no type in no place, a nation of no id), as their
// writers write such a record.
bool blanks_make_no_record(const list_frame& list) {
    const std::string_view k = list.keyword;
    return k == u_list::section.keyword || k == n_list::section.keyword;
}

// A list line padded with blanks past a line's length where its rest, a line
// of blanks of its own, makes a record: said before the list's words about
// that record.
bool is_padded_past_a_line(const list_frame& list, const file_line& l) {
    const std::size_t limit = std::size_t(gamefile::line_limit);
    return l.text.size() > limit && gamefile::is_blank(l.text.substr(limit)) && !blanks_make_no_record(list);
}

// The keywords of the game, looked up by a line's text.
class keyword_table {
public:
    explicit keyword_table(const std::vector<std::string>& keywords) {
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            const std::string_view k = keywords[i];
            if (k.empty()) continue;
            sorted_.push_back({k, int(i)});
            longest_ = std::max(longest_, k.size());
            begins_[static_cast<unsigned char>(k.front())] = true;
        }
        std::sort(sorted_.begin(), sorted_.end());
    }
    // The keyword's place in the list the table was made of; -1 for a line
    // that is none. A line longer than every keyword, or that begins as
    // none does, costs a comparison or two.
    int find(std::string_view line) const {
        if (line.empty() || line.size() > longest_ || !begins_[static_cast<unsigned char>(line.front())]) return -1;
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), line,
                                   [](const auto& entry, std::string_view l) { return entry.first < l; });
        return it != sorted_.end() && it->first == line ? it->second : -1;
    }

private:
    std::vector<std::pair<std::string_view, int>> sorted_;
    std::size_t longest_ = 0;
    bool begins_[256] = {};
};

}  // namespace

const std::vector<list_frame>& game_lists() {
    // clang-format off
    static const std::vector<list_frame> lists = {
        n_list::section,        b_list::section,             u_list::section,                t_list::section,
        e_list::section,        skill_slots::section,        ev_list::section,               hex_map::terrain_section,
        hex_map::river_section, hex_map::axis_forts_section, hex_map::russian_forts_section,
    };
    // clang-format on
    return lists;
}

void check_file_frame(const std::string& path, const std::vector<std::string>& keywords, file_findings& findings) {
    gamefile::HeldFile file(path);
    if (!file.is_open()) return findings.refuse(gamefile::format("could not open %s", path.c_str()));
    const std::string& text = file.text();
    auto damaged = [&](const std::string& why) {
        findings.refuse(gamefile::format("%s is damaged: %s.", path.c_str(), why.c_str()));
    };
    // No writer and no editor puts a NUL into a text file.
    if (std::size_t nul = text.find('\0'); nul != std::string::npos)
        return damaged(gamefile::format("line %i holds NUL bytes", line_of_offset(text, nul)));

    const std::vector<file_line> lines = lines_of(text);
    const keyword_table table(keywords);
    auto is_keyword = [&](std::string_view line) { return table.find(line) >= 0; };
    // Where each keyword stands first (the readers search from the top), by
    // its place in `keywords`, and the line of a second one (0: none).
    constexpr std::size_t nowhere = std::string::npos;
    std::vector<std::size_t> first_of(keywords.size(), nowhere);
    std::vector<int> again_of(keywords.size(), 0);
    bool any_keyword = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int k = table.find(lines[i].text);
        if (k < 0) continue;
        any_keyword = true;
        if (first_of[std::size_t(k)] == nowhere)
            first_of[std::size_t(k)] = i;
        else if (again_of[std::size_t(k)] == 0)
            again_of[std::size_t(k)] = lines[i].number;
    }
    auto first_at = [&](std::string_view k) {
        const int at = table.find(k);
        return at < 0 ? nowhere : first_of[std::size_t(at)];
    };
    auto found = [&](std::string_view k) { return first_at(k) != nowhere; };

    // Each list from its keyword to its closing line; what a list that ends
    // with the file holds is read (the file may be cut short in it). One list
    // at most runs to the end: an earlier one would run into its keyword.
    const list_frame* open_at_end = nullptr;
    for (const list_frame& list : game_lists()) {
        if (!found(list.keyword)) continue;
        const std::size_t from = first_at(list.keyword);
        const std::string_view closing = list.closing;
        line_notes padded(list.keyword, findings);
        bool closed = false;
        for (std::size_t i = from + 1; i < lines.size(); ++i) {
            const file_line& l = lines[i];
            if (l.text == closing) {
                closed = true;
                break;
            }
            if (is_keyword(l.text)) {
                std::string why = gamefile::format(
                    "%s (line %i) has no closing line %s: the list runs into the %s "
                    "section on line %i",
                    list.keyword, lines[from].number, list.closing, std::string(l.text).c_str(), l.number);
                // The first line of the list that was meant as its closing one.
                const auto near_miss =
                    std::find_if(lines.begin() + std::ptrdiff_t(from + 1), lines.begin() + std::ptrdiff_t(i),
                                 [&](const file_line& m) { return looks_like_closing(m.text, closing); });
                if (near_miss != lines.begin() + std::ptrdiff_t(i))
                    why += gamefile::format(" (line %i reads \"%s\", not \"%s\")", near_miss->number,
                                            std::string(near_miss->text).c_str(), list.closing);
                return damaged(why);
            }
            if (std::string why = long_line_fault(list, l); !why.empty()) return damaged(why);
            if (is_padded_past_a_line(list, l))
                padded.add(l.number, gamefile::format("the line holds %zu characters, more than the %i of a line; "
                                                      "the blanks past them are read as a line of their own.",
                                                      l.text.size(), gamefile::line_limit));
        }
        if (!closed) open_at_end = &list;
    }

    // A grid is its 46 rows after the keyword.
    for (const char* keyword : grid_keywords) {
        if (!found(keyword)) continue;
        const std::size_t from = first_at(keyword);
        const std::size_t rows = std::min<std::size_t>(lines.size() - from - 1, map_rows);
        // A grid short of rows would take the next section's lines as its own.
        for (std::size_t row = 0; row < rows; ++row)
            if (is_keyword(lines[from + 1 + row].text))
                return damaged(
                    gamefile::format("%s (line %i) holds %zu of its %i rows: the %s section begins on line "
                                     "%i",
                                     keyword, lines[from].number, row, map_rows,
                                     std::string(lines[from + 1 + row].text).c_str(), lines[from + 1 + row].number));
        if (rows < std::size_t(map_rows))
            return damaged(gamefile::format("%s (line %i) ends with the file after %zu of its %i rows", keyword,
                                            lines[from].number, rows, map_rows));
    }
    // Every game holds its general data and its nations.
    for (const char* needed : {general_data::gdata_keyword, n_list::section.keyword}) {
        if (found(needed)) continue;
        if (text.empty()) return findings.refuse(gamefile::format("%s is empty: it holds no game", path.c_str()));
        if (!any_keyword) {
            // Lines that end in a carriage return alone read as one line.
            if (text.find('\n') == std::string::npos && text.find('\r') != std::string::npos)
                return findings.refuse(
                    gamefile::format("%s is not a game file: its lines end in a carriage return "
                                     "alone, not in a line feed",
                                     path.c_str()));
            if (const std::string why = near_keyword(lines, needed); !why.empty())
                return findings.refuse(gamefile::format("%s is not a game file: %s", path.c_str(), why.c_str()));
            return findings.refuse(gamefile::format("%s is not a game file", path.c_str()));
        }

        const int last = lines.empty() ? 0 : lines.back().number;
        if (open_at_end)
            return findings.refuse(
                gamefile::format("%s is cut short: it ends on line %i inside the %s list, before "
                                 "its closing line %s, and holds no %s section",
                                 path.c_str(), last, open_at_end->keyword, open_at_end->closing, needed));
        // On a game loaded before, a file without its general data loads:
        // its reader says the section is not found, and the calendar, the
        // weather and the end of the game stay those of the game before.
        const std::string near_miss = near_keyword(lines, needed);
        if (std::string_view(needed) == general_data::gdata_keyword && nations.first() && text.back() == '\n') {
            findings.note(needed,
                          gamefile::format("the file holds no such section%s; the side to move, the calendar, the "
                                           "weather, the end of the game and the dice delay keep what the game "
                                           "before had.",
                                           near_miss.empty() ? "" : (" (" + near_miss + ")").c_str()));
            continue;
        }
        if (!near_miss.empty())
            return findings.refuse(gamefile::format("%s holds no %s section as the game reads it: %s", path.c_str(),
                                                    needed, near_miss.c_str()));
        // The section the file ends with: a save cut there lacks the rest.
        std::size_t last_section = 0;
        for (std::size_t k = 0; k < keywords.size(); ++k)
            if (first_of[k] != nowhere && (first_of[last_section] == nowhere || first_of[k] > first_of[last_section]))
                last_section = k;
        return findings.refuse(
            gamefile::format("%s holds no %s section, which every game holds: it ends on line %i, "
                             "after its %s section, and may be cut short",
                             path.c_str(), needed, last, keywords[last_section].c_str()));
    }
    // A section written twice is read from its first place; the game never
    // writes one twice.
    for (std::size_t k = 0; k < keywords.size(); ++k)
        if (again_of[k] > 0)
            findings.note(keywords[k],
                          gamefile::format("the section stands on line %i and again on line %i; the first is read.",
                                           lines[first_of[k]].number, again_of[k]));
    // A file may leave sections out, and the game keeps what it had for
    // them; but a file that ends in the middle of a list or a line, with
    // sections missing, was cut short: what it lacks was lost, not left out.
    const auto missing =
        std::find_if(keywords.begin(), keywords.end(), [&](const std::string& k) { return !found(k); });
    const int last = lines.back().number;
    if (missing != keywords.end() && open_at_end)
        return findings.refuse(
            gamefile::format("%s is cut short: it ends on line %i inside the %s list, before its "
                             "closing line %s, and holds no %s section",
                             path.c_str(), last, open_at_end->keyword, open_at_end->closing, missing->c_str()));
    if (missing != keywords.end() && text.back() != '\n')
        return findings.refuse(
            gamefile::format("%s is cut short: its last line %i has no line end, and it holds no %s "
                             "section",
                             path.c_str(), last, missing->c_str()));
    // A list that ends with the file is read to its end.
    if (open_at_end)
        line_notes(open_at_end->keyword, findings)
            .add(last, gamefile::format("the list ends without its closing line %s; the file may be cut short.",
                                        open_at_end->closing));
}
