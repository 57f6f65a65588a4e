// Writing a save file: the whole text goes into a temporary file beside the
// target, created new (never through a link or whatever else stands at its
// name), reaches the disk, and then takes the target's place in one rename.
// A target that is no regular file (a named pipe, a device, a link, a folder)
// is refused before anything is written, and every failure names its cause,
// so that the save before stays whole and the player knows why.
#pragma once

#include <string>

// The call that makes a written save reach the disk (fsync) before it takes
// the old save's place; 0 when it did. Tests put their own in its place to
// see when it runs or to make it fail; null puts the real one back.
using save_sync_function = int (*)(int fd);
void set_save_sync(save_sync_function sync);

// The temporary file a save of `path` is written to: "<path>.tmp", or, when
// that name would be longer than a folder takes, the name cut short (on a
// whole character) with "~save.tmp" after it.
std::string temporary_save_name(const std::string& path);

// Writes `text` as the file `path`. Empty when it was written; otherwise
// the words for the player, "could not create <path>: <cause>" or "could not
// write <path>: <cause>", and what stood at `path` is as it was.
std::string write_save_file(const std::string& path, const std::string& text);
