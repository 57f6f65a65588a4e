#include "model/gamefile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gamefile {

namespace {

HeldFile* innermost_hold = nullptr;

}  // namespace

namespace {

// What kind of file the mode names, for a refusal.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

std::string fault_of(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return format("%s is %s, not a game file", path.c_str(), kind_of(st.st_mode));
    if (st.st_size > file_size_limit)
        return format("%s holds %lld bytes, more than a game file holds (at most %lld)", path.c_str(),
                      static_cast<long long>(st.st_size), static_cast<long long>(file_size_limit));
    return {};
}

// Opens the file for reading without waiting on it: a named pipe would
// otherwise hold the open until something writes into it.
int open_for_reading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

}  // namespace

std::string read_fault(const std::string& path) {
    // What the path names is known before anything opens it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return format("could not open %s", path.c_str());
    if (std::string fault = fault_of(path, st); !fault.empty()) return fault;
    int fd = open_for_reading(path);
    if (fd < 0) return format("could not open %s", path.c_str());
    ::close(fd);
    return {};
}

bool read_whole_file(const std::string& path, std::string& text) {
    text.clear();
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !fault_of(path, named).empty()) return false;
    int fd = open_for_reading(path);
    if (fd < 0) return false;
    // Only a regular file of a game file's size is read: a device may never
    // end, a pipe never begin.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !fault_of(path, st).empty()) {
        ::close(fd);
        return false;
    }
    // Read straight into the text: its size as the file's, and room for a
    // file that grows while it is read, up to what a game file holds.
    std::size_t size = 0;
    text.resize(std::size_t(st.st_size) + 1);
    for (;;) {
        if (size == text.size()) {
            if (size > std::size_t(file_size_limit)) break;  // grown while read
            text.resize(std::min(2 * size, std::size_t(file_size_limit) + 1));
        }
        ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end, or a file that cannot be read: what was read stands
        size += std::size_t(n);
    }
    text.resize(size);
    ::close(fd);
    // A byte order mark that an editor put in front is read as nothing.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return true;
}

HeldFile::HeldFile(const std::string& path) : path_(path), outer_(innermost_hold) {
    // A hold within another of the same path takes the text it holds, not a
    // copy of it: the outer one stands as long as this one.
    if (const HeldFile* earlier = holding(path)) {
        source_ = earlier->source_;
        text_ = &source_->own_;
        open_ = true;
    } else {
        open_ = read_whole_file(path, own_);
    }
    innermost_hold = this;
}

HeldFile::~HeldFile() {
    // Holds end in the reverse order of their making.
    if (innermost_hold == this) innermost_hold = outer_;
}

const HeldFile* HeldFile::holding(const std::string& path) {
    for (HeldFile* h = innermost_hold; h; h = h->outer_)
        if (h->open_ && h->path_ == path) return h;
    return nullptr;
}

const std::string* HeldFile::held(const std::string& path) {
    const HeldFile* h = holding(path);
    return h ? h->text_ : nullptr;
}

namespace {

// No keyword of the game is longer.
constexpr std::size_t keyword_length_limit = 24;

// Every keyword of the game begins with a capital letter: the lines a hold
// indexes for the searches of one.
bool begins_as_keyword(std::string_view line) { return !line.empty() && line.front() >= 'A' && line.front() <= 'Z'; }

}  // namespace

namespace {

// The order of the index: by length, then by the characters.
bool shorter_or_before(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

void HeldFile::index() const {
    // One search through the whole text, as a reader's from the top reads
    // it, taking a view only of the lines that can be keywords: a line of at
    // most the keyword's length that begins as one, or such a last part of a
    // longer line than a reader reads at once. The reader reads that one
    // alone from where it starts, as its search would reach it.
    const std::string& text = own_;
    LineReader r;
    r.text_ = &text;
    r.open_ = true;
    const std::size_t limit = std::size_t(line_limit);
    std::size_t at = 0;
    int line = 1;
    LineReader::scan_position last{};  // where the last line's last part starts
    while (at < text.size()) {
        const std::size_t lf = text.find('\n', at);
        const std::size_t stop = lf == std::string::npos ? text.size() : lf;
        const std::size_t content = lf != std::string::npos && stop > at && text[stop - 1] == '\r' ? stop - 1 : stop;
        const std::size_t length = content - at;
        // A longer line is read in parts of the limit; its last part starts here.
        const bool parted = length > limit;
        const std::size_t last_part = parted ? at + limit * ((length - 1) / limit) : at;
        last = {};
        last.pos = last_part;
        last.next_line = line;
        last.continues = parted;
        if (content - last_part <= keyword_length_limit &&
            begins_as_keyword({text.data() + last_part, content - last_part})) {
            r.at_ = last;
            const std::string_view view = r.next_view(line_limit);
            first_lines_.push_back({view, r.at_});
        }
        if (lf == std::string::npos) break;
        at = lf + 1;
        ++line;
    }
    // The end a search that finds nothing reaches: the last line read, then
    // the empty read.
    r.at_ = last;
    while (!r.at_.end) r.next_view(line_limit);
    not_found_ = r.at_;
    // Each text at its first place.
    std::stable_sort(first_lines_.begin(), first_lines_.end(),
                     [](const first_line& a, const first_line& b) { return shorter_or_before(a.text, b.text); });
    first_lines_.erase(std::unique(first_lines_.begin(), first_lines_.end(),
                                   [](const first_line& a, const first_line& b) { return a.text == b.text; }),
                       first_lines_.end());
    indexed_ = true;
}

const HeldFile::search_end& HeldFile::searched(std::string_view keyword) const {
    const HeldFile& source = *source_;
    if (!source.indexed_) source.index();
    const std::vector<first_line>& lines = source.first_lines_;
    auto it = std::lower_bound(lines.begin(), lines.end(), keyword,
                               [](const first_line& a, std::string_view k) { return shorter_or_before(a.text, k); });
    return it == lines.end() || it->text != keyword ? source.not_found_ : it->end;
}

LineReader::LineReader(const std::string& path) { open(path); }

LineReader::LineReader(const LineReader& other) { *this = other; }

LineReader& LineReader::operator=(const LineReader& other) {
    if (this == &other) return *this;
    own_ = other.own_;
    text_ = other.text_ == &other.own_ ? &own_ : other.text_;
    hold_ = other.hold_;
    at_ = other.at_;
    open_ = other.open_;
    return *this;
}

LineReader LineReader::from_text(std::string text) {
    LineReader r;
    r.own_ = std::move(text);
    r.text_ = &r.own_;
    r.open_ = true;
    return r;
}

bool LineReader::open(const std::string& path) {
    rewind();
    own_.clear();
    hold_ = HeldFile::holding(path);
    text_ = hold_ ? &hold_->text() : nullptr;
    if (text_) {
        open_ = true;
    } else {
        open_ = read_whole_file(path, own_);
        text_ = &own_;
    }
    return open_;
}

void LineReader::rewind() { at_ = {}; }

std::string_view LineReader::next_view(int limit) {
    if (!open_ || at_.pos >= size()) {
        at_.end = true;
        return {};
    }
    const std::string& text = *text_;
    at_.last_line = at_.next_line;
    at_.cut = false;
    at_.rest = at_.continues;
    std::size_t lf = text.find('\n', at_.pos);
    std::size_t stop = lf == std::string::npos ? text.size() : lf;
    std::size_t content_end = stop;
    if (lf != std::string::npos && content_end > at_.pos && text[content_end - 1] == '\r') --content_end;
    std::size_t length = content_end - at_.pos;
    std::string_view all(text);
    if (limit > 0 && length > std::size_t(limit)) {
        // A long line: its first part now, the rest as the next line.
        std::string_view part = all.substr(at_.pos, std::size_t(limit));
        at_.pos += std::size_t(limit);
        at_.cut = !at_.continues;
        at_.continues = true;
        return part;
    }
    std::string_view line = all.substr(at_.pos, length);
    at_.continues = false;
    if (lf == std::string::npos) {
        // A last line without line end: read, and the file is consumed.
        at_.pos = text.size();
        at_.end = true;
    } else {
        at_.pos = lf + 1;
        ++at_.next_line;
    }
    return line;
}

std::string LineReader::read_line(int limit) { return std::string(next_view(limit)); }

bool LineReader::find_keyword(std::string_view keyword) {
    // From the top of a held text, the hold knows where the search ends.
    if (hold_ && open_ && at_.pos == 0 && at_.next_line == 1 && !at_.continues && !at_.end &&
        keyword.size() <= keyword_length_limit && begins_as_keyword(keyword)) {
        const HeldFile::search_end& e = hold_->searched(keyword);
        at_ = e;
        return &e != &hold_->source_->not_found_;
    }
    while (!at_.end) {
        if (next_view(line_limit) == keyword) return true;
    }
    return false;
}

bool LineReader::read_list(std::string_view closing, const std::function<void(const std::string&)>& record, int limit) {
    std::string line;  // one buffer for every line of the list
    while (!at_.end) {
        bool was_consumed = at_.pos >= size();
        std::string_view view = next_view(limit);
        if (was_consumed) break;  // the empty read at the end
        if (view == closing) return true;
        line.assign(view);
        record(line);
    }
    return false;
}

// ---------------------------------------------------------------------------

namespace {

// The blanks of the "C" locale, which the game's files are read in.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void Fields::skip_blanks() {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
}

namespace {

// An integer with base detection from `pos` (blanks skipped), at most `width`
// characters after the blanks when width > 0; `pos` moves past it.
bool scan_integer(std::string_view line, std::size_t& pos, int width, int& out) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    std::size_t end = line.size();
    if (width > 0 && pos + std::size_t(width) < end) end = pos + std::size_t(width);
    std::size_t p = pos;
    bool negative = false;
    if (p < end && (line[p] == '+' || line[p] == '-')) {
        negative = line[p] == '-';
        ++p;
    }
    int base = 10;
    if (p < end && line[p] == '0') {
        base = 8;
        if (p + 2 < end && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(line[p + 2]))) {
            base = 16;
            p += 2;
        }
    }
    long long value = 0;
    bool any = false;
    while (p < end) {
        char c = line[p];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            break;
        if (d >= base) break;
        if (value < (1LL << 40)) value = value * base + d;
        any = true;
        ++p;
    }
    if (!any) return false;
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    out = int(value);
    pos = p;
    return true;
}

}  // namespace

bool Fields::integer(int& out, int width) {
    if (failed_) return false;
    if (!scan_integer(line_, pos_, width, out)) {
        failed_ = true;
        return false;
    }
    ++count_;
    return true;
}

bool Fields::integer_at(std::string_view line, std::size_t column, int& out) {
    if (column > line.size()) return false;
    return scan_integer(line, column, 0, out);
}

bool Fields::real(double& out, int width) {
    if (failed_) return false;
    skip_blanks();
    std::size_t end = line_.size();
    if (width > 0 && pos_ + std::size_t(width) < end) end = pos_ + std::size_t(width);
    std::string text(line_.substr(pos_, end - pos_));
    char* stop = nullptr;
    double v = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str() || !std::isfinite(v)) {
        failed_ = true;
        return false;
    }
    out = v;
    pos_ += std::size_t(stop - text.c_str());
    ++count_;
    return true;
}

bool Fields::word(std::string& out, int max_len) {
    if (failed_) return false;
    skip_blanks();
    std::size_t p = pos_;
    while (p < line_.size() && !std::isspace(static_cast<unsigned char>(line_[p])) &&
           (max_len <= 0 || p - pos_ < std::size_t(max_len)))
        ++p;
    if (p == pos_) {
        failed_ = true;
        return false;
    }
    out.assign(line_.substr(pos_, p - pos_));
    pos_ = p;
    ++count_;
    return true;
}

bool Fields::character(char& out) {
    if (failed_) return false;
    skip_blanks();
    if (pos_ >= line_.size()) {
        failed_ = true;
        return false;
    }
    out = line_[pos_++];
    ++count_;
    return true;
}

void Fields::seek(std::size_t column) {
    if (column > line_.size()) {
        failed_ = true;
        column = line_.size();
    }
    pos_ = column;
}

std::string_view Fields::rest() const { return pos_ < line_.size() ? line_.substr(pos_) : std::string_view(); }

// ---------------------------------------------------------------------------

bool is_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return is_blank(c); });
}

std::string as_word(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name.empty() ? "_" : name;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Most texts fit a line: one formatting into a buffer on the stack.
    char line[256];
    int n = std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::string out;
    if (n > 0 && std::size_t(n) < sizeof line) {
        out.assign(line, std::size_t(n));
    } else if (n > 0) {
        out.resize(std::size_t(n));
        std::vsnprintf(out.data(), std::size_t(n) + 1, fmt, copy);
    }
    va_end(copy);
    return out;
}

void append_field(std::string& out, long long value, int width) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    const int length = n + (negative ? 1 : 0);
    if (width > length) out.append(std::size_t(width - length), ' ');
    if (negative) out += '-';
    while (n > 0) out += digits[--n];
    if (-width > length) out.append(std::size_t(-width - length), ' ');
}

std::string field(long long value, int width) {
    std::string out;
    append_field(out, value, width);
    return out;
}

int held_in_field(long long value, int width) {
    long long high = 9, low = 0;
    for (int i = 1; i < width; ++i) high = high * 10 + 9;
    for (int i = 1; i < width; ++i) low = low * 10 - 9;
    return int(std::clamp(value, low, high));
}

FieldLine& FieldLine::add(long long value, int width) {
    std::string f = field(value, width);
    bool padded = f.size() > 0 && f[0] == ' ';
    if (!padded && last_padded_) text_ += ' ';
    text_ += f;
    last_padded_ = padded;
    return *this;
}

void Writer::line(std::string_view text) {
    out_.write(text.data(), std::streamsize(text.size()));
    out_.write("\r\n", 2);
}

void Writer::closing_a(std::string_view closing_line) {
    line(closing_line);
    empty_line();
}

void Writer::keyword_b(std::string_view keyword) {
    empty_line();
    line(keyword);
}

}  // namespace gamefile
