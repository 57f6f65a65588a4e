#include "model/save_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

save_sync_function save_sync = ::fsync;
save_sync_function folder_sync = ::fsync;

// The names a write tries before it gives up: each is new to the folder
// unless something already stands there by chance (or by a test's seam).
constexpr int temporary_attempts = 64;

std::atomic<unsigned long> writes_begun{0};

// The process, the count of its writes and 64 random bits, in hexadecimal:
// two programs, two threads or two writes of one program never share one.
std::string unique_part() {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random))
        random = std::uint64_t(::getpid()) * 0x9E3779B97F4A7C15ULL ^ std::uint64_t(::time(nullptr));
    static constexpr char digits[] = "0123456789abcdef";
    auto hex = [](std::uint64_t v) {
        std::string s;
        do {
            s.insert(s.begin(), digits[v & 15]);
            v >>= 4;
        } while (v != 0);
        return s;
    };
    return hex(std::uint64_t(::getpid())) + "-" + hex(++writes_begun) + "-" + hex(random);
}

temporary_part_function temporary_part = unique_part;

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
    return std::string("could not ") + what + " " + path + ": " + cause;
}

std::string not_a_file(const std::string& path, mode_t mode) {
    return could_not("create", path, std::string("it names ") + kind_of(mode) + ", not a file");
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

// The folder a path names its file in, with the slash after it ("" for a
// bare name).
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a temporary of this write's own beside the target: a name that
// stands already (whatever it is) is left alone and another one is tried.
// The descriptor, with the name in `temporary`; -1 with errno set.
int create_temporary(const std::string& path, std::string& temporary) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
        temporary = temporary_save_name(path, temporary_part());
        const int fd = ::open(temporary.c_str(), flags, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself reach the disk; a folder that cannot be synced
// leaves the file in place all the same.
void sync_folder_of(const std::string& path) {
    std::string folder = folder_of(path);
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)folder_sync(fd);
    ::close(fd);
}

}  // namespace

void set_save_sync(save_sync_function sync) { save_sync = sync ? sync : ::fsync; }

void set_folder_sync(save_sync_function sync) { folder_sync = sync ? sync : ::fsync; }

void set_temporary_part(temporary_part_function part) { temporary_part = part ? part : unique_part; }

std::string temporary_save_name(const std::string& path, const std::string& part) {
    return folder_of(path) + ".save-" + part + ".tmp";
}

std::string write_save_file(const std::string& path, const std::string& text, durability how) {
    // What stands at the name is known before anything is written: only a
    // regular file is replaced.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return not_a_file(path, st.st_mode);
    } else if (errno != ENOENT) {
        return could_not("create", path, cause_of(errno));
    }
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        if (errno == EEXIST) return could_not("create", path, "no name for its temporary file was free in its folder");
        return could_not("create", path, cause_of(errno));
    }
    std::string fault;
    if (!write_all(fd, text))
        fault = cause_of(errno);
    else if (how == durability::synced && save_sync(fd) != 0)
        fault = cause_of(errno);
    if (::close(fd) != 0 && fault.empty()) fault = cause_of(errno);
    if (fault.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) fault = cause_of(errno);
    if (!fault.empty()) {
        ::unlink(temporary.c_str());  // this write's own file, no other
        return could_not("write", path, fault);
    }
    if (how == durability::synced) sync_folder_of(path);
    return {};
}

std::string read_regular_file(const std::string& path, std::string& text) {
    text.clear();
    // Opened without waiting on a pipe; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::string() : could_not("read", path, cause_of(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const mode_t mode = st.st_mode;
        ::close(fd);
        return could_not("read", path, std::string("it names ") + kind_of(mode) + ", not a file");
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            text.clear();
            return could_not("read", path, cause_of(error));
        }
        if (n == 0) break;
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return {};
}

std::string append_to_file(const std::string& path, const std::string& text) {
    // Only a regular file is appended to (and read for it).
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return not_a_file(path, st.st_mode);
    std::string before;
    if (std::string fault = read_regular_file(path, before); !fault.empty()) return fault;
    return write_save_file(path, before + text);
}

std::FILE* open_written_stream(const std::string& path, bool append) {
    // Without waiting on a pipe that has no reader; the descriptor blocks
    // again once it is known to be a regular file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (!append && ::ftruncate(fd, 0) != 0) ||
        ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (!file) ::close(fd);
    return file;
}
