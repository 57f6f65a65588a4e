// Writing a file of the game (a save, the log's copies, the weather dump, the
// unit editor's UNITS.txt): the whole text goes into a temporary file of its
// own in the target's folder, created new under a name made for this one
// write (never a name that stands, never through a link, never removing what
// stands there), and then takes the target's place in one rename. A target
// that is no regular file (a named pipe, a device, a link, a folder) is
// refused before anything is written, and every failure names its cause, so
// that the file before stays whole and the player knows why. Two writes of
// one name at once each land whole; the later rename wins.
#pragma once

#include <cstdio>
#include <string>

// The call that makes a written file reach the disk (fsync) before it takes
// the old file's place; 0 when it did. Tests put their own in its place to
// see when it runs, to make it fail or to hold it back; null puts the real
// one back.
using save_sync_function = int (*)(int fd);
void set_save_sync(save_sync_function sync);
// The call that makes a synced write's rename reach the disk (fsync of its
// folder; a folder that cannot be synced leaves the file in place all the
// same). Tests count it the same way; null puts the real one back.
void set_folder_sync(save_sync_function sync);

// The part of a temporary's name that makes it one write's own: the process,
// a count of its writes and random bits. Tests put their own in its place to
// know the names a write tries; null puts the real one back.
using temporary_part_function = std::string (*)();
void set_temporary_part(temporary_part_function part);

// The temporary a write of `path` tries with the unique part `part`: a hidden
// name in the same folder, ".save-<part>.tmp", whatever the length of the
// target's own name.
std::string temporary_save_name(const std::string& path, const std::string& part);

// Whether a write waits for the disk: a save and the copies kept with it are
// synced before they replace the file before, and the rename after them; a
// working copy whose source stays on the disk (the game log a Load copies
// from its save's copy) is renamed into place as written.
enum class durability : bool { synced, as_written };

// Writes `text` as the file `path`. Empty when it was written; otherwise
// the words for the player, "could not create <path>: <cause>" or "could not
// write <path>: <cause>", and what stood at `path` is as it was.
std::string write_save_file(const std::string& path, const std::string& text, durability how = durability::synced);

// Reads the whole of the regular file `path` (through a link) into `text`,
// never waiting on a pipe: empty words when it was read or stands nowhere
// (`text` empty then), else "could not read <path>: <cause>".
std::string read_regular_file(const std::string& path, std::string& text);

// Appends `text` to the file `path` (created when missing) as safely as a
// replace: what stands there is read only when it is a regular file, and the
// longer text is written as `write_save_file` writes, so that a failure
// leaves the file as it was. The same words; also "could not read <path>:
// <cause>".
std::string append_to_file(const std::string& path, const std::string& text);

// Opens a file the game writes bit by bit as it plays (the logs, the search
// traces), emptied or for appending, created when missing: only a regular
// file or a new one, never through a link nor into a pipe or a device. Null
// when it cannot be opened so.
std::FILE* open_written_stream(const std::string& path, bool append);
