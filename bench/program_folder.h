// A program folder of its own for a benchmark: a temporary folder holding the
// scenario and the pictures of the build's program folder (as links), so that
// the saves and logs a benchmark writes never land beside the program. The
// folder is removed when the benchmark ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/general_data.h"
#include "model/program_files.h"

namespace bench {

inline std::string temporary_program_folder() {
    static std::string folder;
    if (!folder.empty()) return folder;
    const std::filesystem::path program = general_data::exe_dir();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnholt-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern + "/";
    std::error_code ignored;
    for (const char* name : {"Poland.sce", "bmp"})
        if (std::filesystem::exists(program / name))
            std::filesystem::create_symlink(program / name, std::filesystem::path(folder) / name, ignored);
    program_files::set_exe_dir(folder);
    std::atexit([] {
        std::error_code ignored_too;
        std::filesystem::remove_all(folder, ignored_too);
    });
    return folder;
}

}  // namespace bench
