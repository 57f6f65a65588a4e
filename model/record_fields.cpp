/*
 * Carries numbers between a line's text and the members its field table binds. Reading takes two
 * steps: scan_fields turns the text into an array of held values without touching the members,
 * then store_fields puts them there. check_line runs the same scan but only reports, through
 * check_fields, note_held_values and packed_run_on. append_fields goes the other way, from the
 * members to text. The arrays made here hold 64 values, so fields past that are not scanned.
 */
#include "model/record_fields.h"

#include "model/gamefile.h"

const char* read_rule_name(read_rule rule) {
    switch (rule) {
    case read_rule::number: return "number";
    case read_rule::flag: return "flag";
    case read_rule::low_byte: return "low byte";
    case read_rule::word16: return "16 bits";
    case read_rule::held: return "held";
    case read_rule::code: return "code";
    }
    // Each enumerator returns above; "?" answers a value outside the enumeration.
    return "?";
}

// The flag rule goes before the hold function, and the cast to the member's type comes last, so
// the result is what the member would hold after set. A low byte read as 300 gives 44 in an
// unsigned char (300 - 256), and a flag of 2 gives 1.
int field_slot::held(int read) const {
    const int v = rule_ == read_rule::flag ? read != 0 : hold_ ? hold_(read) : read;
    return std::visit(
        [v](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>)
                return int(v != 0);
            else
                return int(static_cast<T>(v));
        },
        value_);
}

int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values, std::span<int> as_read,
                std::span<std::string_view> written) {
    // Each value starts from its member, so a scan that stops early leaves the rest defined, and
    // callers may pass an uninitialised array.
    for (std::size_t i = 0; i < t.size() && i < values.size(); ++i) values[i] = t[i].get();
    int read = 0;
    for (std::size_t i = 0; i < t.size() && i < values.size(); ++i) {
        int n = 0;
        const std::string_view before = f.rest();
        // Just the packed form limits the columns; a width of 0 reads the number whole.
        if (!f.integer(n, form == line_form::packed ? t[i].read_width() : 0)) break;
        if (i < as_read.size()) as_read[i] = n;
        if (i < written.size()) {
            // The text a number took is the difference between what was left before and after it.
            // Its leading blanks are dropped, so that its size can be compared with the field's
            // width.
            std::string_view text = before.substr(0, before.size() - f.rest().size());
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
            written[i] = text;
        }
        values[i] = t[i].held(n);
        ++read;
    }
    return read;
}

int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values, std::span<int> as_read) {
    return scan_fields(f, t, form, values, as_read, {});
}

int scan_fields(gamefile::Fields& f, field_table t, line_form form, std::span<int> values) {
    return scan_fields(f, t, form, values, {});
}

int scan_fields(std::string_view line, field_table t, line_form form, std::span<int> values) {
    gamefile::Fields f(line);
    return scan_fields(f, t, form, values);
}

// Only `kept` holds a value back. One marked no_record is stored like any other, so a caller that
// honours that mark has to ask unmade_by first.
void store_fields(field_table t, std::span<const int> values) {
    for (std::size_t i = 0; i < t.size() && i < values.size(); ++i)
        if (t[i].on_invalid() != field_slot::when_invalid::kept || t[i].takes(values[i])) t[i].set(values[i]);
}

int unmade_by(field_table t, std::span<const int> values) {
    for (std::size_t i = 0; i < t.size() && i < values.size(); ++i)
        if (t[i].on_invalid() == field_slot::when_invalid::no_record && !t[i].takes(values[i])) return int(i);
    return -1;
}

namespace {

// The values of one line: no line of the game holds more.
constexpr std::size_t most_values = 64;

}  // namespace

int read_fields(std::string_view line, field_table t, line_form form) {
    int v[most_values];
    const std::span<int> values(v, std::min(t.size(), most_values));
    const int read = scan_fields(line, t, form, values);
    // Members past the last number read are left untouched.
    store_fields(t.first(std::size_t(read)), values);
    return read;
}

void check_fields(range_check& ranges, int line, field_table t, std::span<const int> values, int read,
                  bool second_layout) {
    check_fields(ranges, line, t, values, read, second_layout, {});
}

void check_fields(range_check& ranges, int line, field_table t, std::span<const int> values, int read,
                  bool second_layout, std::span<const std::string_view> written) {
    for (std::size_t i = 0; i < t.size() && i < values.size() && int(i) < read; ++i) {
        ranges.value(line, t[i].range(second_layout), values[i], i < written.size() ? written[i] : std::string_view());
        // refused_as speaks only for values within the range, so one outside it gets no second
        // finding here.
        if (const char* what = t[i].refused_as(values[i], second_layout))
            ranges.fault(line, gamefile::format("%s %i is %s", t[i].range(second_layout).name, values[i], what));
    }
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A packed line's number that fills the columns of its field with digits
// still after it, where the next number does not fill its own or where no
// field follows: the number ran on into the next field (an impulse of 1000
// is read as 100, and its 0 as the first weather), or past the line's last
// field (its digits not read). Its place and its digits as written, or -1.
// The writer pads a number that does not fill its field with blanks before
// it, and writes the last field within its columns, so no line it wrote has
// one.
std::pair<int, std::string_view> packed_run_on(std::string_view line, field_table t,
                                               std::span<const std::string_view> written, int read) {
    for (int i = 0; i < read && std::size_t(i) < written.size(); ++i) {
        const field_slot& s = t[std::size_t(i)];
        const std::string_view w = written[std::size_t(i)];
        // A number shorter than its field did not end for want of columns. At width 3, "1000"
        // gives the text "100", which fills the field, and `end` then stands on the last 0. The
        // views must point into `line` itself for that offset to hold.
        if (s.is_whole() || int(w.size()) != s.width()) continue;
        const std::size_t end = std::size_t(w.data() + w.size() - line.data());
        if (end >= line.size() || !is_digit(line[end])) continue;
        if (std::size_t(i + 1) < t.size()) {
            if (i + 1 >= read || std::size_t(i + 1) >= written.size()) continue;
            const field_slot& next = t[std::size_t(i + 1)];
            // Two full fields side by side are ordinary: at widths 3 and 3, "100200" is 100 and
            // 200. A next number that falls short of its width is the sign that its digits
            // belonged to this one.
            if (next.is_whole() || int(written[std::size_t(i + 1)].size()) == next.width()) continue;
        }
        std::size_t digits_end = end;
        while (digits_end < line.size() && is_digit(line[digits_end])) ++digits_end;
        const std::size_t from = std::size_t(w.data() - line.data());
        return {i, line.substr(from, digits_end - from)};
    }
    return {-1, {}};
}

}  // namespace

int check_line(range_check& ranges, int line, std::string_view text, field_table t, line_form form) {
    int v[most_values], as_read[most_values];
    std::string_view written[most_values];
    const std::size_t n = std::min(t.size(), most_values);
    const std::span<int> values(v, n);
    gamefile::Fields f(text);
    const int read =
        scan_fields(f, t, form, values, std::span<int>(as_read, n), std::span<std::string_view>(written, n));
    check_fields(ranges, line, t, values, read, false, std::span<const std::string_view>(written, n));
    note_held_values(ranges, line, t, values, std::span<const int>(as_read, n), read);
    // The other forms read a number whatever its width, so only a packed one can be split at its
    // columns.
    if (form == line_form::packed)
        if (const auto [at, digits] = packed_run_on(text, t, std::span<const std::string_view>(written, n), read);
            at >= 0)
            ranges.note(line, gamefile::format("the %s is written %s, wider than the %i columns of its field: it is "
                                               "read as %i, and the digits after them %s.",
                                               t[std::size_t(at)].range().name, std::string(digits).c_str(),
                                               t[std::size_t(at)].width(), as_read[at],
                                               std::size_t(at + 1) < t.size() ? "as the next number" : "are not read"));
    return read;
}

void note_held_values(range_check& ranges, int line, field_table t, std::span<const int> values,
                      std::span<const int> as_read, int read) {
    // A changed value is noted only where its slot gives a reason; a flag of 2 held as 1 passes
    // silently without one.
    for (std::size_t i = 0; i < t.size() && i < values.size() && i < as_read.size() && int(i) < read; ++i)
        if (t[i].held_note() && as_read[i] != values[i])
            ranges.note(line, gamefile::format("the %s %i is held at %i, %s.", t[i].range().name, as_read[i], values[i],
                                               t[i].held_note()));
}

void append_fields(std::string& out, field_table t, line_form form) {
    if (form == line_form::separated) {
        for (const field_slot& s : t) {
            out += ' ';
            gamefile::append_field(out, s.get(), s.width());
        }
        return;
    }
    if (form == line_form::trailing) {
        for (const field_slot& s : t) {
            gamefile::append_field(out, s.get(), s.width());
            out += ' ';
        }
        return;
    }
    if (form == line_form::spaced) {
        const std::size_t start = out.size();
        for (const field_slot& s : t) {
            const std::size_t at = out.size();
            gamefile::append_field(out, s.get(), s.width());
            // The value is written first and then looked at: a first character that is not a blank
            // means it filled its width. At width 3, 5 and 100 become "  5 100". Comparing with
            // `start` spares the first value, even when `out` already held text.
            if (at > start && out[at] != ' ') out.insert(at, 1, ' ');
        }
        return;
    }
    gamefile::FieldLine line;
    // A whole field is written in full. Any other is first brought within what its columns carry,
    // since the packed reader takes no more than the width.
    for (const field_slot& s : t)
        line.add(s.is_whole() ? s.get() : gamefile::held_in_field(s.get(), s.width()), s.width());
    out += line.str();
}

std::string line_of(field_table t, line_form form) {
    std::string out;
    append_fields(out, t, form);
    return out;
}

std::string line_of_numbers(field_table t) {
    std::string out = line_of(t, line_form::separated);
    // Only the separator goes and the padding stays: a first value of 5 at width 3 leaves "  5".
    if (!out.empty()) out.erase(0, 1);
    return out;
}
