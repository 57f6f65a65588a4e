// field-survey FILE...: runs the check before a load on every file, headless,
// with a survey of every number the checks look at, and prints what the files
// hold against the ranges of the game's tables: the ranges are the values the
// game holds in play, so the automatic saves of whole games and the scenario
// must lie inside them.
//
// Standard output: one line per section, field and range, the sections in
// the order the checks first reach them and each section's fields in the
// order its checks first hand them (a record's table order): the range, the
// lowest and the highest value seen, how many values, and a mark. "OUTSIDE"
// marks a field with a value outside its range (how many, the first of them
// and its file); "wide" marks a range of which the values seen cover less
// than a quarter, by more than ten numbers (informative only: a value the game
// holds in play may be rarer than the games played). Then every file the
// check refused, with its reason, and every file noted, with every line the
// Load command shows of it (the check's notes under "Load Game", and what
// else the load shows, with its window's title): each file goes through the
// Load command's road. A game file the game wrote itself is neither.
//
// Exit 0 when no file was refused and every value lay inside its range;
// otherwise 1; 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/field_ranges.h"
#include "model/file_check.h"
#include "model/gamefile.h"
#include "sequence/game_road.h"
#include "tests/tools/headless.h"

#ifdef VARNHOLT_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VARNHOLT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

namespace {

// What the files held of one field of one section, checked against one range.
struct field_seen {
    int section_order = 0;  // the section's place in the order first reached
    int order = 0;          // the field's place in the order first handed
    std::string section, name;
    int low = 0, high = 0;
    long long lowest = 0, highest = 0, count = 0;
    long long outside = 0;
    long long first_outside = 0;
    std::string outside_file;
};

using field_key = std::tuple<std::string, std::string, int, int>;

std::map<field_key, field_seen> fields;
std::map<std::string, int, std::less<>> section_orders;
std::string current_file;

void survey(std::string_view section, const field_range& range, long long value) {
    auto [it, added] = fields.try_emplace(field_key{std::string(section), range.name, range.low, range.high});
    field_seen& f = it->second;
    if (added) {
        auto [s, first] = section_orders.try_emplace(std::string(section), int(section_orders.size()));
        f.section_order = s->second;
        f.order = int(fields.size());
        f.section = section;
        f.name = range.name;
        f.low = range.low;
        f.high = range.high;
        f.lowest = f.highest = value;
    }
    f.lowest = std::min(f.lowest, value);
    f.highest = std::max(f.highest, value);
    ++f.count;
    if (!range.holds(value) && f.outside++ == 0) {
        f.first_outside = value;
        f.outside_file = current_file;
    }
}

// The range covers much more than what was seen: the seen values fill less
// than a quarter of it, and more than ten numbers of it were never seen.
bool is_wide(const field_seen& f) {
    const long long range_width = (long long)f.high - f.low;
    const long long seen_width = f.highest - f.lowest;
    return range_width - seen_width > 10 && seen_width * 4 < range_width;
}

std::string span_text(long long low, long long high) { return std::to_string(low) + ".." + std::to_string(high); }

void print_table() {
    std::vector<const field_seen*> rows;
    for (const auto& [key, f] : fields) rows.push_back(&f);
    std::sort(rows.begin(), rows.end(), [](const field_seen* a, const field_seen* b) {
        return std::tie(a->section_order, a->order) < std::tie(b->section_order, b->order);
    });
    std::size_t section_width = 7, name_width = 5, range_width = 5;
    for (const field_seen* f : rows) {
        section_width = std::max(section_width, f->section.size());
        name_width = std::max(name_width, f->name.size());
        range_width = std::max(range_width, span_text(f->low, f->high).size());
    }
    std::printf("%-*s  %-*s  %-*s  %11s  %11s  %8s  %s\n", int(section_width), "section", int(name_width), "field",
                int(range_width), "range", "lowest", "highest", "values", "mark");
    for (const field_seen* f : rows) {
        std::string mark;
        if (f->outside > 0)
            mark = "OUTSIDE (" + std::to_string(f->outside) + ", first " + std::to_string(f->first_outside) + " in " +
                   f->outside_file + ")";
        else if (is_wide(*f))
            mark = "wide";
        std::printf("%-*s  %-*s  %-*s  %11lld  %11lld  %8lld  %s\n", int(section_width), f->section.c_str(),
                    int(name_width), f->name.c_str(), int(range_width), span_text(f->low, f->high).c_str(), f->lowest,
                    f->highest, f->count, mark.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: field-survey FILE...\n");
        return 2;
    }
    headless::start(false);
    set_range_survey(survey);
    struct finding {
        std::string file;
        file_findings found;
    };
    std::vector<finding> findings;
    int refused = 0, noted = 0;
    for (int i = 1; i < argc; ++i) {
        current_file = argv[i];
        // What the Load command shows, through its own road: the check's
        // refusal, or every line the load shows (the check's notes first).
        file_findings found;
        std::vector<std::string> shown;
        if (!headless::load_as_the_load_command(current_file, shown, found.refusal))
            found.refusal = found.refusal.empty() ? "refused" : found.refusal;
        else
            found.notes = std::move(shown);
        if (found.refused()) ++refused;
        if (!found.notes.empty()) ++noted;
        if (found.refused() || !found.notes.empty()) findings.push_back({current_file, std::move(found)});
    }
    set_range_survey(nullptr);

    print_table();
    bool outside = false;
    for (const auto& [key, f] : fields) outside = outside || f.outside > 0;
    std::printf("\n%i files: %i refused, %i noted\n", argc - 1, refused, noted);
    for (const finding& f : findings) {
        if (f.found.refused()) std::printf("refused %s: %s\n", f.file.c_str(), f.found.refusal.c_str());
        for (const std::string& note : f.found.notes) std::printf("noted %s: %s\n", f.file.c_str(), note.c_str());
    }
    return refused > 0 || outside ? 1 : 0;
}
