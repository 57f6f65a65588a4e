/*
 * Sends text to a log's open file and, for a log with a cumulative copy, to that second file too,
 * both through one routine that turns line feeds into CR LF. Opening closes the earlier streams
 * first, then makes the folder and opens the new ones.
 */
#include "model/log_file.h"

#include "model/program_files.h"
#include "model/gamefile.h"
#include "model/general_data.h"
#include "model/save_file.h"

log_file game_log;
log_file ai_log{ai_log_all_name};

std::string log_file::runtime_path(const std::string& name) { return program_files::runtime_path(name); }

bool log_file::open(const std::string& name, bool append) {
    close();
    path_ = runtime_path(name);
    program_files::make_runtime_dir();
    // Never through a link planted at the log's name, nor into a pipe.
    file_ = open_written_stream(path_, append);
    // The copy is opened only once the main file is, and its failure is not reported: the log then
    // works without it.
    if (file_ && copy_name_) copy_ = open_written_stream(runtime_path(copy_name_), true);
    return file_ != nullptr;
}

bool log_file::open_new(const std::string& name) { return open(name, false); }
bool log_file::open_append(const std::string& name) { return open(name, true); }

void log_file::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (copy_) std::fclose(copy_);
    copy_ = nullptr;
}

void log_file::clear_copy() {
    if (!copy_name_) return;
    program_files::make_runtime_dir();
    // The emptied stream is opened before the old one is closed, so a failed opening leaves the
    // current copy in use. With no copy open, the stream serves only to empty the file.
    std::FILE* emptied = open_written_stream(runtime_path(copy_name_), false);
    if (!emptied) return;
    if (copy_) {
        std::fclose(copy_);
        copy_ = emptied;
    } else {
        std::fclose(emptied);
    }
}

void log_file::write(std::string_view text) {
    if (!file_) return;
    write_to(file_, text);
    if (copy_) write_to(copy_, text);
}

void log_file::write_to(std::FILE* file, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return is passed over and goes out with the
        // next stretch, so "a\nb\r\n" becomes "a\r\nb\r\n" and no pair is doubled.
        if (text[i] != '\n' || (i > 0 && text[i - 1] == '\r')) continue;
        std::fwrite(text.data() + start, 1, i - start, file);
        std::fwrite("\r\n", 1, 2, file);
        start = i + 1;
    }
    std::fwrite(text.data() + start, 1, text.size() - start, file);
}

void log_file::log_line(std::string_view text) {
    if (!file_) return;
    write(gamefile::format("%s %s Imp%i:", general_data::date_name(game_data.date()).c_str(),
                           general_data::year_name(game_data.year()).c_str(), game_data.impulse()));
    write(text);
}
