#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr int kMaxTemporaryNameTries = 100;
constexpr int kMaxAsideNameTries = 1000;
// As many as the system itself follows in one path.
constexpr int kMaxLinksFollowed = 40;
// A temporary file is named path + ".tmp." + the writer's process id + "." + a counter.
constexpr std::string_view kTemporaryInfix = ".tmp.";

thread_local const WriteFault* activeFault = nullptr;
thread_local const WriteWatch* activeWatch = nullptr;

std::string Reason(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// Owns a file descriptor; closing it by hand reports the close's own error.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    /// Closes now; false (with errno set) when the close failed, which can be a delayed write
    /// error.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    const WriteFault* fault = activeFault;
    const bool fails = fault && data.size() > fault->BytesThatFit();
    if (fails) data = data.substr(0, fault->BytesThatFit());
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    if (fails) {
        errno = fault->ErrorNumber();
        return false;
    }
    return true;
}

/// Creates a new file next to path that no one else uses; its name goes to tempPath. Returns its
/// descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::string& path, std::string* tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
        *tempPath = path;
        tempPath->append(kTemporaryInfix)
            .append(std::to_string(::getpid()))
            .append(".")
            .append(std::to_string(++counter));
        const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is still EEXIST
}

bool WriteTemporaryFile(int fd, const std::string& tempPath, std::string_view data,
                        std::string* error) {
    if (!WriteAll(fd, data))
        return Fail(error, "cannot write " + Quoted(tempPath) + ": " + Reason(errno));
    if (::fsync(fd) != 0)
        return Fail(error, "cannot flush " + Quoted(tempPath) + ": " + Reason(errno));
    return true;
}

// Makes the rename itself last through a power cut. The new content is already in place when this
// runs, and some file systems cannot flush a folder, so a failure here is not reported.
void FlushFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) ::fsync(fd.Get());
}

/// Whether the temporary file of this name tail ("PID.N") may still be written to: its writer is
/// another process that is alive. Nullopt when the tail is not of that form.
std::optional<bool> WriterMayBeRunning(std::string_view tail) {
    pid_t pid = 0;
    const char* end = tail.data() + tail.size();
    const auto [afterPid, failure] = std::from_chars(tail.data(), end, pid);
    if (failure != std::errc() || pid <= 0 || afterPid == end || *afterPid != '.')
        return std::nullopt;
    unsigned counter = 0;
    const auto [afterCounter, counterFailure] = std::from_chars(afterPid + 1, end, counter);
    if (counterFailure != std::errc() || afterCounter != end) return std::nullopt;
    if (pid == ::getpid()) return false;
    // EPERM: alive, only not ours to signal. A reused id keeps a file until a later clean-up.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// What the file at path is, when it is no regular file: for a message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

/// The file that writing path replaces, in target: path itself, or the end of its chain of
/// symbolic links, so that a link stays a link. Fails for anything there but a regular file.
bool FileToReplace(const std::string& path, std::string* target, std::string* error) {
    const std::string failure = "cannot replace " + Quoted(path) + ": ";
    *target = path;
    for (int link = 0;; ++link) {
        struct stat info {};
        if (::lstat(target->c_str(), &info) != 0) {
            if (errno == ENOENT) return true;  // a new file, perhaps at the end of a link
            return Fail(error, failure + Reason(errno));
        }
        if (S_ISREG(info.st_mode)) return true;
        if (!S_ISLNK(info.st_mode)) {
            std::string what = *target == path ? "it is " : "it links to " + Quoted(*target) + ", ";
            return Fail(error, failure + what + KindOf(info.st_mode) + ", not a regular file");
        }
        if (link == kMaxLinksFollowed) return Fail(error, failure + Reason(ELOOP));
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(*target, ec);
        if (ec) return Fail(error, failure + ec.message());
        *target = next.is_absolute() ? next.string() : FolderOf(*target) + "/" + next.string();
    }
}

/// Removes the folder's temporary files of writers no longer running whose file's name passes ours.
int RemoveLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& ours) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    int removed = 0;
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t infix = name.rfind(kTemporaryInfix);
        if (infix == std::string::npos || !ours(std::string_view(name).substr(0, infix))) continue;
        const std::optional<bool> running =
            WriterMayBeRunning(std::string_view(name).substr(infix + kTemporaryInfix.size()));
        if (running.value_or(true)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool NameTaken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    const std::string folder = FolderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot create the folder " + Quoted(folder) + ": " + ec.message());
    std::string target;
    if (!FileToReplace(path, &target, error)) return false;

    // Beside the file replaced, as a rename cannot leave its file system.
    std::string tempPath;
    Descriptor fd(CreateTemporaryFile(target, &tempPath));
    if (!fd.Valid()) return Fail(error, "cannot create " + Quoted(tempPath) + ": " + Reason(errno));
    bool written = WriteTemporaryFile(fd.Get(), tempPath, data, error);
    if (!fd.Close() && written)
        written = Fail(error, "cannot write " + Quoted(tempPath) + ": " + Reason(errno));
    if (written && std::rename(tempPath.c_str(), target.c_str()) != 0)
        written = Fail(error, "cannot replace " + Quoted(target) + ": " + Reason(errno));
    if (!written) {
        ::unlink(tempPath.c_str());
        return false;
    }
    FlushFolder(FolderOf(target));
    if (activeWatch) activeWatch->Tell(path);
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return RemoveLeftovers(FolderOf(path), [&name](std::string_view of) { return of == name; });
}

int RemoveLeftoverTemporaryFilesIn(const std::string& folder) {
    return RemoveLeftovers(folder, [](std::string_view of) { return !of.empty(); });
}

WriteFault::WriteFault(std::size_t bytesThatFit, int errorNumber)
    : bytesThatFit_(bytesThatFit), errorNumber_(errorNumber), previous_(activeFault) {
    activeFault = this;
}

WriteFault::~WriteFault() {
    activeFault = previous_;
}

WriteWatch::WriteWatch(Handler handler) : handler_(std::move(handler)), previous_(activeWatch) {
    activeWatch = this;
}

WriteWatch::~WriteWatch() {
    activeWatch = previous_;
}

bool ReadWholeFile(const std::string& path, std::string* out, std::string* error,
                   std::size_t maxBytes) {
    // Non-blocking, so that a named pipe at path fails the regular-file test instead of waiting.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid()) return Fail(error, "cannot open " + Quoted(path) + ": " + Reason(errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return Fail(error, "cannot read " + Quoted(path) + ": " + Reason(errno));
    if (!S_ISREG(info.st_mode)) {
        const char* kind = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
        return Fail(error, "cannot read " + Quoted(path) + ": it is " + kind);
    }
    const std::string tooLarge =
        "cannot read " + Quoted(path) + ": larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Fail(error, tooLarge);

    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(error, "cannot read " + Quoted(path) + ": " + Reason(errno));
        }
        if (n == 0) break;
        if (static_cast<size_t>(n) > maxBytes - text.size()) return Fail(error, tooLarge);
        text.append(buffer, static_cast<size_t>(n));
    }
    *out = std::move(text);
    return true;
}

std::optional<std::string> MoveAside(const std::string& path, std::string_view suffix,
                                     std::string* error) {
    // The free-name test and the rename are two steps: the game is the only writer of its folder.
    const std::string base = path + std::string(suffix);
    for (int n = 0; n < kMaxAsideNameTries; ++n) {
        std::string target = n == 0 ? base : base + "." + std::to_string(n);
        if (NameTaken(target)) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) {
            Fail(error,
                 "cannot rename " + Quoted(path) + " to " + Quoted(target) + ": " + Reason(errno));
            return std::nullopt;
        }
        return target;
    }
    Fail(error, "cannot move " + Quoted(path) + " aside: every name from " + Quoted(base) + " to " +
                    Quoted(base + "." + std::to_string(kMaxAsideNameTries - 1)) + " is taken");
    return std::nullopt;
}

}  // namespace engine
