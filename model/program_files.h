// The program folder, which holds the executable with the scenario and
// "bmp/" beside it, and the "runtime/" folder the game writes into. The
// general data answers the rules' names of them (model/general_data.h).
#pragma once

#include <string>

namespace program_files {

// The program folder with a trailing '/'; the executable's folder unless
// set otherwise.
std::string exe_dir();
void set_exe_dir(const std::string& folder);
std::string bmp_path(const std::string& name);
std::string runtime_path(const std::string& name);
std::string stratmap_path();
// Creates the runtime folder when it is missing; false when it cannot be.
bool make_runtime_dir();
inline std::string default_scenario() { return "Poland.sce"; }

}  // namespace program_files
