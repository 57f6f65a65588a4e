// The values each number of a game file may hold. Every record or table line
// of a section has one table of ranges beside its reader, in the order of the
// line's numbers: the values the game itself holds in play. The check before a
// load refuses a file with a number outside its range, and the running game
// goes on; so no rule meets a number it cannot count or index with.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct field_range {
    const char* name;
    int low;
    int high;
    constexpr bool holds(long long value) const { return value >= low && value <= high; }
};

// Checks the numbers of one section and keeps the first that lies outside its
// range: "UNITS line 806: efficiency 300000000 is outside 0..100".
class range_check {
public:
    explicit range_check(std::string_view section) : section_(section) {}

    // One number of the file's line `line` (0: of the section as a whole).
    // A number within its range costs a comparison, unless a survey looks.
    // The fault names the number as the line wrote it (`written`, when
    // given) where the read rule made another value of it ("-1 (read as
    // 255)").
    void value(int line, const field_range& range, long long value, std::string_view written = {}) {
        if (!surveying && range.holds(value)) return;
        survey_or_refuse(line, range, value, written);
    }
    // The numbers of one record in the order of its table; a table longer
    // than the values checks the values given.
    void record(int line, std::span<const field_range> table, std::span<const int> values);
    // A fault that is no range (the section's own words), kept when it is the first.
    void fault(int line, const std::string& text);

    // A word about a number the reader reads on from (a value it holds), kept
    // for the section's notes.
    void note(int line, const std::string& text) { notes_.push_back({line, text}); }
    struct line_note {
        int line;
        std::string text;
    };
    const std::vector<line_note>& notes() const { return notes_; }
    const std::string& section() const { return section_; }

    bool ok() const { return fault_.empty(); }
    // "<section> line <n>: <what>", empty when every number was inside.
    const std::string& fault() const { return fault_; }

private:
    friend void set_range_survey(std::function<void(std::string_view, const field_range&, long long)> survey);
    // True while a survey of the numbers stands.
    static inline bool surveying = false;

    std::string section_;
    std::string fault_;
    std::vector<line_note> notes_;
    void survey_or_refuse(int line, const field_range& range, long long value, std::string_view written);
};

// A test tool's survey of every number the checks look at (the extents of the
// values of whole games); an empty function ends it.
using range_survey = std::function<void(std::string_view section, const field_range& range, long long value)>;
void set_range_survey(range_survey survey);
