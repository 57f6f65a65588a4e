// The frame every game-file section shares: lines, keywords, list sections,
// field scanning and the two writer forms. Scenarios (*.sce) and saved games
// (*.vhx) are the same format: named sections of text lines.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace gamefile {

// A line as a reader sees it holds at most this many characters; a longer line
// is read as several lines, nothing is dropped.
constexpr int line_limit = 119;
// The hex grid rows are read with more room.
constexpr int grid_line_limit = 159;

// Reads a game file line by line. The whole file is read into memory when it is
// opened; each reader opens the file itself and searches from the top.
class LineReader {
public:
    LineReader() = default;
    explicit LineReader(const std::string& path);
    // A reader over text in memory (tests, fuzzing).
    static LineReader from_text(std::string text);

    bool open(const std::string& path);
    bool is_open() const { return open_; }
    // True once a read found the whole file consumed.
    bool at_end() const { return end_; }

    // The next line without its line end (LF, or CR LF), at most `limit`
    // characters; the rest of a longer line is the next line. Reading past the
    // end yields an empty line and sets the end state.
    std::string read_line(int limit = line_limit);

    // Reads lines until one equals the keyword exactly (the whole line, same
    // case, no blanks around it). True when found: the reader then stands on
    // the line after it. Reports nothing.
    bool find_keyword(std::string_view keyword);

    // Reads the records of a list section, after its keyword line: each line up
    // to the closing line (or the end of the file) is passed to `record`. The
    // empty read at the very end of the file makes no record. True when the
    // closing line was read.
    bool read_list(std::string_view closing, const std::function<void(const std::string&)>& record,
                   int limit = line_limit);

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool open_ = false;
    bool end_ = false;
};

// Scans the fields of one line in order, as formatted scanning does: once a
// field is missing or not a number, that field and every later one are left
// as they were.
class Fields {
public:
    explicit Fields(std::string_view line) : text_(line), line_(text_) {}
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // An integer with base detection (sign, then decimal, 0 octal or 0x hex),
    // leading blanks skipped; at most `width` characters after the blanks when
    // width > 0. Values beyond the range of int are clamped.
    bool integer(int& out, int width = 0);
    template <typename T>
    bool integer_as(T& out, int width = 0) {
        int v = 0;
        if (!integer(v, width)) return false;
        out = static_cast<T>(v);
        return true;
    }
    // A decimal number with optional fraction and exponent.
    bool real(double& out, int width = 0);
    // One word without blanks, at most max_len characters when max_len > 0
    // (the rest of a longer word is what the next field sees).
    bool word(std::string& out, int max_len = 0);
    // One character after skipping blanks.
    bool character(char& out);

    // Column fields: moves to a character position of the line (0-based).
    // Past the end of the line, later fields fail.
    void seek(std::size_t column);
    std::size_t position() const { return pos_; }
    // What the line holds from the current position on.
    std::string_view rest() const;
    bool failed() const { return failed_; }
    // The number of fields read so far.
    int count() const { return count_; }

private:
    std::string text_;  // its own copy: a Fields may outlive the line it was given
    std::string_view line_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    int count_ = 0;
    void skip_blanks();
};

// printf-style formatting into a string. The format is always a literal of the
// program, never text from a file.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A right-aligned field of at least `width` characters.
std::string field(long long value, int width);
// The nearest value a right-aligned field of `width` characters carries
// (0..9 in one, -9..99 in two, -99..999 in three): a value past it would run
// into the next field when read back.
int held_in_field(long long value, int width);

// Builds a line of width-limited fields without separators ("%3i%3i..."),
// so that every value within its width reads back. The reader skips a
// field's leading blanks and then takes up to the width, which would run into
// a neighbour that fills its field: such a value gets one blank before it when
// the field before it did not fill its own ("  2" then "100" is "  2 100").
class FieldLine {
public:
    FieldLine& add(long long value, int width);
    const std::string& str() const { return text_; }

private:
    std::string text_;
    bool last_padded_ = false;
};

// Appends a section to the one output file of a save. Every line ends with
// CR LF. Form A: the keyword line follows the previous text directly and the
// closing line is followed by one empty line. Form B: one empty line comes
// before the keyword line and none after the closing line.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}
    void line(std::string_view text);
    void empty_line() { line(""); }
    void keyword_a(std::string_view keyword) { line(keyword); }
    // The closing line is given whole ("ENDNATIONS", "ENDFORTS").
    void closing_a(std::string_view closing_line);
    void keyword_b(std::string_view keyword);
    void closing_b(std::string_view closing_line) { line(closing_line); }
    std::ostream& stream() { return out_; }

private:
    std::ostream& out_;
};

}  // namespace gamefile
