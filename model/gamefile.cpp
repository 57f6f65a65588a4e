#include "model/gamefile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace gamefile {

LineReader::LineReader(const std::string& path) { open(path); }

LineReader LineReader::from_text(std::string text) {
    LineReader r;
    r.text_ = std::move(text);
    r.open_ = true;
    return r;
}

bool LineReader::open(const std::string& path) {
    text_.clear();
    pos_ = 0;
    end_ = false;
    std::ifstream in(path, std::ios::binary);
    open_ = bool(in);
    if (open_) {
        // One block read: every reader opens the whole file anew.
        std::ostringstream all;
        all << in.rdbuf();
        text_ = std::move(all).str();
    }
    return open_;
}

std::string LineReader::read_line(int limit) {
    if (!open_ || pos_ >= text_.size()) {
        end_ = true;
        return {};
    }
    std::size_t lf = text_.find('\n', pos_);
    std::size_t stop = lf == std::string::npos ? text_.size() : lf;
    std::size_t content_end = stop;
    if (lf != std::string::npos && content_end > pos_ && text_[content_end - 1] == '\r') --content_end;
    std::size_t length = content_end - pos_;
    if (limit > 0 && length > std::size_t(limit)) {
        // A long line: its first part now, the rest as the next line.
        std::string part = text_.substr(pos_, std::size_t(limit));
        pos_ += std::size_t(limit);
        return part;
    }
    std::string line = text_.substr(pos_, length);
    if (lf == std::string::npos) {
        // A last line without line end: read, and the file is consumed.
        pos_ = text_.size();
        end_ = true;
    } else {
        pos_ = lf + 1;
    }
    return line;
}

bool LineReader::find_keyword(std::string_view keyword) {
    while (!end_) {
        if (read_line() == keyword) return true;
    }
    return false;
}

bool LineReader::read_list(std::string_view closing, const std::function<void(const std::string&)>& record,
                           int limit) {
    while (!end_) {
        bool was_consumed = pos_ >= text_.size();
        std::string line = read_line(limit);
        if (was_consumed) break;  // the empty read at the end
        if (line == closing) return true;
        record(line);
    }
    return false;
}

// ---------------------------------------------------------------------------

void Fields::skip_blanks() {
    while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
}

bool Fields::integer(int& out, int width) {
    if (failed_) return false;
    skip_blanks();
    std::size_t end = line_.size();
    if (width > 0 && pos_ + std::size_t(width) < end) end = pos_ + std::size_t(width);
    std::size_t p = pos_;
    bool negative = false;
    if (p < end && (line_[p] == '+' || line_[p] == '-')) {
        negative = line_[p] == '-';
        ++p;
    }
    int base = 10;
    if (p < end && line_[p] == '0') {
        base = 8;
        if (p + 2 < end && (line_[p + 1] == 'x' || line_[p + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(line_[p + 2]))) {
            base = 16;
            p += 2;
        }
    }
    long long value = 0;
    bool any = false;
    while (p < end) {
        char c = line_[p];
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
    if (!any) {
        failed_ = true;
        return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    out = int(value);
    pos_ = p;
    ++count_;
    return true;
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

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(std::size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.assign(buf.data(), std::size_t(n));
    }
    va_end(args);
    return out;
}

std::string field(long long value, int width) { return format("%*lld", width, value); }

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
