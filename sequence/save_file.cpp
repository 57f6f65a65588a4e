#include "sequence/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "model/gamefile.h"

namespace {

save_sync_function save_sync = ::fsync;

// The longest name of one file in a folder.
constexpr std::size_t longest_name = NAME_MAX;

// The cause of a failed call, in the player's words.
std::string cause_of(int error) {
    switch (error) {
    case ENOSPC: return "no space is left on the disk";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than the system lets a file grow";
    case EACCES:
    case EPERM: return "there is no permission to write in its folder";
    case EROFS: return "its folder is on a disk that is read-only";
    case ENAMETOOLONG: return "its name is longer than the folder takes";
    case ENOENT: return "its folder does not exist";
    case ENOTDIR: return "a part of its folder is no folder";
    case EIO: return "the disk reported an error";
    case ELOOP: return "its folder's path runs through too many links";
    default: return std::strerror(error);
    }
}

// What kind of file stands at a name, for a refusal.
const char* kind_of(mode_t mode) {
    if (S_ISLNK(mode)) return "a link to another file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

std::string could_not(const char* what, const std::string& path, const std::string& cause) {
    return gamefile::format("could not %s %s: %s", what, path.c_str(), cause.c_str());
}

// Writes the whole text; false with errno set when it could not.
bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// Creates the temporary new, never opening what stands at its name: a file
// left by a save that was cut off, or a link planted there, is removed (the
// link, not what it names) and the name created afresh. -1 with errno set.
int create_temporary(const std::string& temporary) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), flags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(temporary.c_str(), flags, 0644);
}

// Makes the rename itself reach the disk; a folder that cannot be synced
// leaves the save in place all the same.
void sync_folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

void set_save_sync(save_sync_function sync) { save_sync = sync ? sync : ::fsync; }

std::string temporary_save_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = path.substr(name_at);
    if (name.size() + 4 <= longest_name) return path + ".tmp";
    static constexpr char tail[] = "~save.tmp";
    std::size_t keep = longest_name - (sizeof tail - 1);
    // A character of several bytes is kept whole or not at all.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return path.substr(0, name_at) + name.substr(0, keep) + tail;
}

std::string write_save_file(const std::string& path, const std::string& text) {
    // What stands at the name is known before anything is written: only a
    // regular file is replaced.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return could_not("create", path, gamefile::format("it names %s, not a file", kind_of(st.st_mode)));
    } else if (errno != ENOENT) {
        return could_not("create", path, cause_of(errno));
    }
    const std::string temporary = temporary_save_name(path);
    const int fd = create_temporary(temporary);
    if (fd < 0) {
        if (errno == EISDIR)
            return could_not("create", path,
                             gamefile::format("a folder stands at its temporary name %s", temporary.c_str()));
        return could_not("create", path, cause_of(errno));
    }
    std::string fault;
    if (!write_all(fd, text))
        fault = cause_of(errno);
    else if (save_sync(fd) != 0)
        fault = cause_of(errno);
    if (::close(fd) != 0 && fault.empty()) fault = cause_of(errno);
    if (fault.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) fault = cause_of(errno);
    if (!fault.empty()) {
        ::unlink(temporary.c_str());
        return could_not("write", path, fault);
    }
    sync_folder_of(path);
    return {};
}
