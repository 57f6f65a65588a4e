/*
 * Runs the round-trip tool as a process of its own on a saved game and reports where the file it
 * wrote departs from the one it read. The tool's exit status is judged first, then what it said on
 * standard error, and the two files are compared when both are in order. The comparison walks them
 * line by line in step and stops at the first difference, so nothing is realigned after an
 * inserted or missing line. An empty string stands for success all the way up to the caller.
 */
#include "tests/tools/save_compare.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace save_compare {
namespace {

// A final line break adds no empty line, but empty lines in between count: "a\n\nb\n" gives "a",
// "", "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The blank-free word of the line that holds the column (from 0); the blank
// itself where the column is one, "(end of line)" past the line's end.
std::string field_at(const std::string& line, std::size_t column) {
    if (column >= line.size()) return "(end of line)";
    if (line[column] == ' ') return "' '";
    // The column may point into the middle of a word, so both ends are widened: in "UNIT 150"
    // column 6 gives "150".
    std::size_t from = column, to = column;
    while (from > 0 && line[from - 1] != ' ') --from;
    while (to < line.size() && line[to] != ' ') ++to;
    return line.substr(from, to - from);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the tool with the arguments, its standard error into `err`; its exit
// status, or -1 when it could not run or did not end by itself.
int run(const std::vector<std::string>& arguments, const std::string& err) {
    std::vector<char*> argv;
    // The pointers refer into `arguments`, which outlives the call; the array must end with a
    // null.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would be left unreaped and its
    // status lost.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

difference first_difference(const std::string& before, const std::string& after,
                            const std::vector<std::string>& keywords) {
    const std::vector<std::string> a = lines_of(before), b = lines_of(after);
    difference d;
    std::string section = "(before any section)";
    const std::size_t lines = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const bool in_a = i < a.size(), in_b = i < b.size();
        if (in_a && in_b && a[i] == b[i]) {
            // The section moves on only over equal lines, so a keyword line that itself differs is
            // reported under the section above it.
            if (std::find(keywords.begin(), keywords.end(), a[i]) != keywords.end()) section = a[i];
            continue;
        }
        d.found = true;
        d.section = section;
        d.line = int(i) + 1;
        // Stays 0 when one file has run out of lines, which is reported as column 1. For "UNIT
        // 150" against "UNIT 160" it stops at 6, reported as column 7 with the whole words 150 and
        // 160.
        std::size_t column = 0;
        if (in_a && in_b)
            while (column < a[i].size() && column < b[i].size() && a[i][column] == b[i][column]) ++column;
        d.column = int(column) + 1;
        d.before = in_a ? field_at(a[i], column) : "(end of file)";
        d.after = in_b ? field_at(b[i], column) : "(end of file)";
        return d;
    }
    return d;
}

std::string describe(const difference& d) {
    if (!d.found) return "";
    return "section " + d.section + ", line " + std::to_string(d.line) + ", column " + std::to_string(d.column) +
           ": " + d.before + " before, " + d.after + " after";
}

std::string check_save(const std::string& roundtrip, const std::string& folder, const std::string& save,
                       const std::vector<std::string>& keywords) {
    const std::string again = folder + "/again.vhx", err = folder + "/roundtrip.err";
    const int status = run({roundtrip, "--folder", folder, save, again}, err);
    const std::string said = read_file(err);
    if (status != 0) return "the round trip failed (" + std::to_string(status) + "): " + first_line(said);
    // A save the game wrote loads without a word of the check.
    if (!said.empty()) return "the load said: " + first_line(said);
    return describe(first_difference(read_file(save), read_file(again), keywords));
}

}  // namespace save_compare
