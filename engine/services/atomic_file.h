#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file at path with data: writes a temporary file in the same folder, flushes it to
/// the disk and renames it over path, so that the file holds its old or its new content, never a
/// part of either, whatever happens mid-write. Creates missing folders on the way. A symbolic link
/// at path is followed: the file it leads to is replaced so, in that file's folder, and the link
/// stays. A folder, named pipe, device or socket there is refused and left as it is ("cannot
/// replace '/dev/full': it is a character device, not a regular file"). On failure returns false,
/// leaves path as it was, removes the temporary file and, when error is not null, tells why
/// ("cannot write '/data/x.dat.tmp.12.1': No space left on device").
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error);

/// Removes the temporary files that WriteFileAtomically(path, ...) left beside path when its
/// process was killed mid-write; those of another process still running are kept. Call it when
/// this process is not writing path. Files of any other name are never touched. Returns how many
/// were removed; one that cannot be removed is left quietly (it is never read).
int RemoveLeftoverTemporaryFiles(const std::string& path);

/// The same for every file of the folder (not its subfolders): for a folder whose files only
/// WriteFileAtomically writes, under names not known in advance.
int RemoveLeftoverTemporaryFilesIn(const std::string& folder);

/// While it lives, WriteFileAtomically on this thread fails as on a full disk: each temporary
/// file takes the first bytesThatFit bytes of its data, then the next write fails with
/// errorNumber. Lets tests reach the failure paths of code that saves; nothing else makes one.
class WriteFault {
public:
    explicit WriteFault(std::size_t bytesThatFit, int errorNumber = ENOSPC);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    std::size_t BytesThatFit() const { return bytesThatFit_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    std::size_t bytesThatFit_;
    int errorNumber_;
    const WriteFault* previous_;
};

/// While it lives, every file that WriteFileAtomically replaces on this thread is told to it, after
/// the replace, for a host that must copy what was written to lasting storage (a browser page keeps
/// its files in memory until it hands them to the browser). Failed writes are not told. The newest
/// watch hears the writes until it ends; then the one before it again.
class WriteWatch {
public:
    using Handler = std::function<void(const std::string& path)>;
    explicit WriteWatch(Handler handler);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    void Tell(const std::string& path) const { handler_(path); }

private:
    Handler handler_;
    const WriteWatch* previous_;
};

/// Reads a whole regular file into out. Fails (false, with the reason in error when not null) for
/// a missing, unreadable or non-regular file and for one larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string* out, std::string* error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

/// Renames path (a file, folder or link) to path + suffix, or to path + suffix + ".1", ".2", ...
/// when that name is taken: nothing is ever replaced. Returns the new path, or nullopt with the
/// reason in error when not null.
std::optional<std::string> MoveAside(const std::string& path, std::string_view suffix,
                                     std::string* error);

}  // namespace engine
