// The frame every game-file section shares: lines, keywords, list sections,
// field scanning and the two writer forms. Scenarios (*.sce) and saved games
// (*.vhx) are the same format: named sections of text lines.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gamefile {

// A line as a reader sees it holds at most this many characters; a longer line
// is read as several lines, nothing is dropped.
constexpr int line_limit = 119;
// The hex grid rows are read with more room.
constexpr int grid_line_limit = 159;

class HeldFile;

// Reads a game file line by line. The whole file is read into memory when it is
// opened; each reader opens the file itself and searches from the top. While a
// `HeldFile` of the same path stands, opening takes the text it read instead of
// reading the file again.
class LineReader {
public:
    LineReader() = default;
    explicit LineReader(const std::string& path);
    LineReader(const LineReader& other);
    LineReader& operator=(const LineReader& other);
    // A reader over text in memory (tests, fuzzing).
    static LineReader from_text(std::string text);

    bool open(const std::string& path);
    bool is_open() const { return open_; }
    // Back to the first line, as just opened.
    void rewind();
    // True once a read found the whole file consumed.
    bool at_end() const { return at_.end; }
    // True when no line is left: the next read finds the end.
    bool all_read() const { return at_.pos >= size(); }

    // The next line without its line end (LF, or CR LF), at most `limit`
    // characters; the rest of a longer line is the next line. Reading past the
    // end yields an empty line and sets the end state.
    std::string read_line(int limit = line_limit);
    // The same line as a view into the text, which stands as long as the
    // reader (or the hold whose text it reads) does.
    std::string_view read_view(int limit = line_limit) { return next_view(limit); }

    // The number of the file's line (from 1) that the last line read came
    // from; the parts of a long line share their line's number. 0 before the
    // first read.
    int line_number() const { return at_.last_line; }
    // The last line read was the first part of a line longer than the limit
    // it was read with (its rest is read as the next lines).
    bool last_was_cut() const { return at_.cut; }
    // The last line read was the rest of a line longer than the limit.
    bool last_was_rest() const { return at_.rest; }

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
    friend class HeldFile;
    // Where the scan stands: all a copy of the reader, a rewind and the end
    // of a keyword search that a hold keeps set at once.
    struct scan_position {
        std::size_t pos = 0;
        int next_line = 1;  // the file's line the next read starts on
        int last_line = 0;
        bool cut = false;
        bool continues = false;  // the next read starts inside a line
        bool rest = false;       // the last read started inside a line
        bool end = false;
    };
    std::string own_;                    // the text when no hold has it
    const std::string* text_ = nullptr;  // own_, or the text of a hold
    const HeldFile* hold_ = nullptr;     // the hold whose text this reads, if any
    scan_position at_;
    bool open_ = false;
    std::string_view next_view(int limit);
    std::size_t size() const { return text_ ? text_->size() : 0; }
};

// Reads a game file once for all the readers that open it while this stands
// (the load road runs some forty readers over one file). Holds of the same
// path may nest; the text is the one read when the first of them was made.
class HeldFile {
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False when the file could not be opened.
    bool is_open() const { return open_; }
    // The text of the file (empty when it could not be opened).
    const std::string& text() const { return *text_; }

    // The text of the innermost hold of the path that opened it, or null.
    static const std::string* held(const std::string& path);
    // The innermost hold of the path, or null.
    static const HeldFile* holding(const std::string& path);

    // What one check read of the held text that a later one takes too (the
    // records of a list), kept by name while the hold that read the text
    // stands; nothing is kept without a hold of the path.
    template <typename T>
    static void keep(const std::string& path, std::string_view name, T value) {
        if (const HeldFile* h = holding(path)) h->source_->kept_.insert_or_assign(std::string(name), std::move(value));
    }
    // What was kept by the name, if it is a T.
    template <typename T>
    static const T* kept(const std::string& path, std::string_view name) {
        const HeldFile* h = holding(path);
        if (!h) return nullptr;
        auto it = h->source_->kept_.find(name);
        return it == h->source_->kept_.end() ? nullptr : std::any_cast<T>(&it->second);
    }

private:
    friend class LineReader;
    // Where a reader from the top stands once its keyword search ends: the
    // keyword's line read, or the whole file.
    using search_end = LineReader::scan_position;
    // The end of the search of each line short enough to be a keyword, at its
    // first place, made at the first search, and the end of a search that
    // finds nothing: every reader of the text searches from the top.
    const search_end& searched(std::string_view keyword) const;
    void index() const;
    struct first_line {
        std::string_view text;  // within the text of the hold that read it
        search_end end;
    };
    // Each line that can be a keyword (short enough, beginning with a
    // capital letter as every keyword does) at its first place, by length
    // and text.
    mutable std::vector<first_line> first_lines_;
    mutable search_end not_found_{};
    mutable std::map<std::string, std::any, std::less<>> kept_;
    mutable bool indexed_ = false;
    const HeldFile* source_ = this;  // the hold that read the text
    std::string path_;
    std::string own_;                  // the text, when this hold read it
    const std::string* text_ = &own_;  // own_, or the text of an outer hold
    bool open_ = false;
    HeldFile* outer_;
};

// The largest game file the roads read: a save is about 110 KB.
constexpr long long file_size_limit = 4 * 1024 * 1024;
// Why the path cannot be read as a game file, before anything is read: it
// cannot be opened, or it is a folder, a named pipe or a device, or larger
// than any game file. Empty when it can be read.
std::string read_fault(const std::string& path);
// Reads the whole file into `text`, less a byte order mark in front; false
// when it cannot be opened or `read_fault` finds it no game file.
bool read_whole_file(const std::string& path, std::string& text);

// Scans the fields of one line in order, as formatted scanning does: once a
// field is missing or not a number, that field and every later one are left
// as they were.
class Fields {
public:
    // The scan reads the line where it stands, which outlives the scan.
    explicit Fields(std::string_view line) : line_(line) {}
    explicit Fields(const char* line) : Fields(std::string_view(line)) {}
    // A line read for this scan alone is taken over, not copied.
    explicit Fields(std::string&& line) : text_(std::move(line)), line_(text_) {}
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
    // The integer at a character position of a line, as a scan that moved
    // there would read it; false when there is none.
    static bool integer_at(std::string_view line, std::size_t column, int& out);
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
    std::string text_;  // a line taken over
    std::string_view line_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    int count_ = 0;
    void skip_blanks();
};

// True when the text holds blanks only (or nothing).
bool is_blank(std::string_view text);

// printf-style formatting into a string. The format is always a literal of the
// program, never text from a file.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A name as a writer writes it where a reader reads one word: a blank in it
// (as in a record's start name "NO INIT") as an underscore, and an empty
// name as "_", so that the line reads back as it was written.
std::string as_word(std::string name);

// A right-aligned field of at least `width` characters ("%*lld"); a negative
// width left-aligns it ("%-8lld").
std::string field(long long value, int width);
// The same field added to the end of `out`.
void append_field(std::string& out, long long value, int width);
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

private:
    std::ostream& out_;
};

}  // namespace gamefile
