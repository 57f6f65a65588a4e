// One declaration for each number of a game file's record or fixed line: its
// member, its write width, its read rule and its range. The reader, the check
// before a load, the writer and the field survey are all made from the one
// table of a line, so they cannot disagree about where a number stands, how
// it is read or what it may hold.
//
// A table is made for one record at a time (`fields(record)`, a function
// beside the owner), its slots bound to the record's members, in the order
// of the line. The check makes the table of a scratch record and reads into
// it as the reader would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/field_ranges.h"
#include "model/gamefile.h"

namespace gamefile {
class Fields;
}

// How a reader takes the number of a field. What the check holds to the
// range is the value after the rule, as the reader stores it.
enum class read_rule : unsigned char {
    number,    // as written
    flag,      // set by any number but 0 (a flag of 2 is set)
    low_byte,  // a byte field: the low eight bits (256 + k is k); signed when the member is
    word16,    // a 16-bit field: the low sixteen bits, signed
    held,      // a value the reader holds within its rule (morale below 0 is 1)
    code,      // a code whose values outside the named ones have a meaning the rules give
};

// The name of a rule, for the survey.
const char* read_rule_name(read_rule rule);

// How a line lays out its numbers.
enum class line_form : unsigned char {
    // Separated by blanks, read in order whatever their widths; written
    // " %*i" each, a value wider than its width widening the line.
    separated,
    // Separated by blanks as above, written "%*i " each (a blank after).
    trailing,
    // Separated by blanks as above, written "%*i" each with a blank before a
    // value that fills its width (but the first), so that none runs into
    // the one before it.
    spaced,
    // Width-limited fields: each read with at most its width after blanks,
    // written within what its width carries and with a blank before a value
    // that fills its field after one that did not, so that no value runs into
    // its neighbour when read back.
    packed,
};

// One number of a line, bound to its member.
class field_slot {
public:
    using hold_function = int (*)(int);
    using value_test = bool (*)(int);
    // What the reader does with a value the slot does not take (outside its
    // range, or refused by its test): the check refuses it either way.
    enum class when_invalid : unsigned char {
        stored,     // the member takes it
        kept,       // the member keeps its value
        no_record,  // the line makes no record (or leaves the record as it was)
    };

    field_slot(int& v, int width, field_range range) : value_(&v), width_(width), range_(range) {}
    field_slot(bool& v, int width, field_range range)
        : value_(&v), width_(width), rule_(read_rule::flag), range_(range) {}
    field_slot(unsigned char& v, int width, field_range range)
        : value_(&v), width_(width), rule_(read_rule::low_byte), range_(range) {}
    field_slot(signed char& v, int width, field_range range)
        : value_(&v), width_(width), rule_(read_rule::low_byte), range_(range) {}
    field_slot(std::int16_t& v, int width, field_range range)
        : value_(&v), width_(width), rule_(read_rule::word16), range_(range) {}

    // The reader holds the value within its own rule (applied before the
    // member's type takes it).
    field_slot&& held_by(hold_function hold) && {
        hold_ = hold;
        rule_ = read_rule::held;
        return std::move(*this);
    }
    // The same, for a value the rules could not use safely as written: the
    // check notes each value the hold changes, with `why` ("the longest
    // pause the settings offer").
    field_slot&& held_by(hold_function hold, const char* why) && {
        held_note_ = why;
        return std::move(*this).held_by(hold);
    }
    // A byte member that holds a flag: set by any number but 0.
    field_slot&& as_flag() && {
        rule_ = read_rule::flag;
        return std::move(*this);
    }
    // The field is a code whose values outside the named ones the rules give
    // a meaning (an "any other" case): the range is what the writer's
    // columns carry, not the named codes.
    field_slot&& as_code() && {
        rule_ = read_rule::code;
        return std::move(*this);
    }
    // The field is read whole, whatever its width (the last field of a
    // line), and written in full.
    field_slot&& read_whole() && {
        whole_ = true;
        return std::move(*this);
    }
    // Of the range, only the values `test` accepts are of the field's kind
    // (a nation or none: 0..22 and 30); the check refuses another, saying
    // "<name> <value> is <what>" ("nation 25 is no nation (0..22 or 30)").
    field_slot&& valid_if(value_test test, const char* what) && {
        test_ = test;
        test_words_ = what;
        return std::move(*this);
    }
    // A value the field does not take keeps the member's value (the start
    // value of a record the reader makes), or makes no record of the line.
    field_slot&& invalid_keeps_value() && { return std::move(*this).when_not_taken(when_invalid::kept); }
    field_slot&& invalid_makes_no_record() && { return std::move(*this).when_not_taken(when_invalid::no_record); }
    // The range of the record's second layout (a ship's line), where it
    // differs from the first.
    field_slot&& second_layout(field_range range) && {
        second_ = range;
        has_second_ = true;
        return std::move(*this);
    }

    int width() const { return width_; }
    // The width a packed line reads it with (0: whole).
    int read_width() const { return whole_ ? 0 : width_; }
    bool is_whole() const { return whole_; }
    read_rule rule() const { return rule_; }
    const field_range& range(bool second = false) const { return second && has_second_ ? second_ : range_; }

    // Why the check notes a value the hold changed; null when it says nothing.
    const char* held_note() const { return held_note_; }
    // The value is of the field: within its range and accepted by its test.
    bool takes(int v, bool second = false) const { return range(second).holds(v) && (!test_ || test_(v)); }
    // Within the range, a value the test refuses; null when none is.
    const char* refused_as(int v, bool second = false) const {
        return test_ && range(second).holds(v) && !test_(v) ? test_words_ : nullptr;
    }
    when_invalid on_invalid() const { return invalid_; }

    int get() const {
        return std::visit([](auto* p) { return int(*p); }, value_);
    }
    // The value as the reader holds it, from the number read.
    int held(int read) const;
    // Stores a value as held.
    void set(int v) const {
        std::visit([v](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(v); }, value_);
    }

private:
    field_slot&& when_not_taken(when_invalid what) && {
        invalid_ = what;
        return std::move(*this);
    }

    std::variant<int*, bool*, unsigned char*, signed char*, std::int16_t*> value_;
    int width_;
    read_rule rule_ = read_rule::number;
    hold_function hold_ = nullptr;
    const char* held_note_ = nullptr;
    value_test test_ = nullptr;
    const char* test_words_ = nullptr;
    when_invalid invalid_ = when_invalid::stored;
    field_range range_;
    field_range second_{};
    bool has_second_ = false;
    bool whole_ = false;
};

using field_table = std::span<const field_slot>;

// The values a line holds for the table, as the reader reads them: each
// starts as the member holds it, and the numbers of the line replace them in
// order, each held by its rule; the first number that does not scan ends the
// scan. The number of values read.
int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values);
// The same, keeping each number as the line gave it (before its read rule)
// in `as_read`.
int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values, std::span<int> as_read);
// The same, keeping also each number's text as the line wrote it (a view
// into the line) in `written`.
int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values, std::span<int> as_read,
                std::span<std::string_view> written);
// The same of a whole line.
int scan_fields(std::string_view line, field_table t, line_form form, std::span<int> values);
// Stores the values into the members; a member whose slot keeps its value
// for a value it does not take keeps it.
void store_fields(field_table t, std::span<const int> values);
// The first field whose value makes no record of the line
// (`invalid_makes_no_record`); -1 when the values make one.
int unmade_by(field_table t, std::span<const int> values);
// Reads the line into the members; the number of values read.
int read_fields(std::string_view line, field_table t, line_form form);
// Holds the first `read` values to their ranges (of the second layout when
// asked) and their slots' tests.
void check_fields(range_check& ranges, int line, field_table t, std::span<const int> values, int read,
                  bool second_layout = false);
// The same, naming a number outside its range as the line wrote it.
void check_fields(range_check& ranges, int line, field_table t, std::span<const int> values, int read,
                  bool second_layout, std::span<const std::string_view> written);
// Notes each of the first `read` values that its slot's hold changed from
// what the line gave (`as_read`), where the slot says why.
void note_held_values(range_check& ranges, int line, field_table t, std::span<const int> values,
                      std::span<const int> as_read, int read);
// Scans a line of the table as the reader does and holds what it read to the
// ranges, noting the values held; the number of values read.
int check_line(range_check& ranges, int line, std::string_view text, field_table t, line_form form);
// The check before a load of a record line of separated numbers: scans it
// as the reader does and holds what it read to the table's ranges. The
// number of values read, and the values (what the line does not hold, the
// table's record's).
template <std::size_t N>
std::pair<int, std::array<int, N>> checked_record(range_check& ranges, int line, std::string_view text,
                                                  const std::array<field_slot, N>& t) {
    std::array<int, N> v{}, as_read{};
    std::array<std::string_view, N> written{};
    gamefile::Fields f(text);
    const int read = scan_fields(f, t, line_form::separated, v, as_read, written);
    check_fields(ranges, line, t, v, read, false, written);
    return {read, v};
}

// Appends the members' values as the line form writes them.
void append_fields(std::string& out, field_table t, line_form form);
// The members' values as one line of the form.
std::string line_of(field_table t, line_form form);
// The separated form's line without the blank before its first value: a
// line that starts with its first number (" %2i %3i" is "%2i %3i").
std::string line_of_numbers(field_table t);

// A list section of the game file and its closing line.
struct list_frame {
    const char* keyword;
    const char* closing;
};
