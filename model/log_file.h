// The two text logs of a game in the runtime folder: the game log (stamped
// lines, travels with every saved game) and the computer opponent's trace.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class log_file {
public:
    log_file() = default;
    // A log whose every text also goes to a second file in the runtime folder,
    // opened for appending whenever the log opens: the cumulative copy of a
    // log that is re-created often and so holds only the latest stretch.
    explicit log_file(const char* copy_name) : copy_name_(copy_name) {}
    ~log_file() { close(); }
    log_file(const log_file&) = delete;
    log_file& operator=(const log_file&) = delete;

    // The program folder + "runtime/" + name.
    static std::string runtime_path(const std::string& name);
    // Opens the log emptied, or for appending (a missing file is created).
    // A failed opening leaves the log not open.
    bool open_new(const std::string& name);
    bool open_append(const std::string& name);
    void close();
    bool is_open() const { return file_ != nullptr; }
    // The full path last opened.
    const std::string& path() const { return path_; }
    // Empties the cumulative copy (a game begins); nothing without one.
    void clear_copy();

    // Writes the text as it stands (no stamp, no line end added); a line feed
    // is written as CR LF. A log that is not open drops the text.
    void write(std::string_view text);
    // The stamp "<date> <year> Imp<impulse>:" of the current calendar, then the
    // text directly after it.
    void log_line(std::string_view text);

private:
    bool open(const std::string& name, bool append);
    static void write_to(std::FILE* file, std::string_view text);
    std::FILE* file_ = nullptr;
    std::string path_;
    const char* copy_name_ = nullptr;
    std::FILE* copy_ = nullptr;
};

constexpr const char* game_log_name = "templog.log";
constexpr const char* ai_log_name = "ai_log.log";
// Every computer impulse of the game one after another, beside ai_log.log.
constexpr const char* ai_log_all_name = "ai_log_all.log";

extern log_file game_log;
extern log_file ai_log;
