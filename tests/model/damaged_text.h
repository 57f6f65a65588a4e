// Game file texts taken apart by their lines, to damage them as a disk, a
// transfer or an editor would: the tests of damaged files use these.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace damaged_text {

inline const std::string poland_scenario = VARNHOLT_SOURCE_DIR "/data/Poland.sce";

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number (from 1) of the line holding the byte at the offset.
inline int line_of_offset(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// The offset where line n (from 1) begins; the text's size past its end.
inline std::size_t start_of_line(const std::string& text, int n) {
    std::size_t at = 0;
    for (int line = 1; line < n && at < text.size(); ++line) {
        std::size_t lf = text.find('\n', at);
        at = lf == std::string::npos ? text.size() : lf + 1;
    }
    return at;
}

// The number of the first line that is the keyword (CR LF ends), 0 when none.
inline int line_of(const std::string& text, const std::string& keyword) {
    const std::string whole = "\n" + keyword + "\r\n";
    if (text.compare(0, keyword.size() + 2, keyword + "\r\n") == 0) return 1;
    const std::size_t at = text.find(whole);
    return at == std::string::npos ? 0 : line_of_offset(text, at + 1);
}

// `count` lines from line `first` on, with their line ends.
inline std::string lines_from(const std::string& text, int first, int count) {
    const std::size_t from = start_of_line(text, first);
    return text.substr(from, start_of_line(text, first + count) - from);
}

// The text without the keyword's line (the section's data stays).
inline std::string without_line(const std::string& text, const std::string& keyword) {
    const int n = line_of(text, keyword);
    if (n == 0) return text;
    return text.substr(0, start_of_line(text, n)) + text.substr(start_of_line(text, n + 1));
}

// The line after the keyword's line replaced by `line`.
inline std::string replace_line_after(const std::string& text, const std::string& keyword, const std::string& line) {
    const int n = line_of(text, keyword) + 1;
    return text.substr(0, start_of_line(text, n)) + line + "\r\n" + text.substr(start_of_line(text, n + 1));
}

}  // namespace damaged_text
