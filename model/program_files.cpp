/*
 * Builds its paths from one program folder, which is looked up on first use and then kept unless
 * set_exe_dir replaces it.
 */
#include "model/program_files.h"

#include <filesystem>
#include <system_error>

namespace {

std::string program_folder;
bool program_folder_set = false;

// The folder of the running program, with a trailing '/'.
std::string executable_folder() {
    // The error code keeps a failed lookup from throwing; the folder is then "./", the working
    // directory.
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string dir = error ? std::string(".") : exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

namespace program_files {

std::string exe_dir() {
    if (!program_folder_set) {
        program_folder = executable_folder();
        program_folder_set = true;
    }
    return program_folder;
}

void set_exe_dir(const std::string& folder) {
    program_folder = folder;
    // An empty folder stays empty, which makes the paths relative; the flag, not the text, tells
    // that it was set.
    if (!program_folder.empty() && program_folder.back() != '/') program_folder += '/';
    program_folder_set = true;
}

std::string bmp_path(const std::string& name) { return exe_dir() + "bmp/" + name; }
std::string runtime_path(const std::string& name) { return exe_dir() + "runtime/" + name; }
std::string stratmap_path() { return runtime_path("stratmap.bmp"); }

bool make_runtime_dir() {
    std::error_code error;
    // A folder that is already there is no error.
    std::filesystem::create_directories(exe_dir() + "runtime", error);
    return !error;
}

}  // namespace program_files
