#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/atomic_file.h"

namespace engine::testing {

/// Runs write in a child process that the kernel kills when a file it writes passes 16 bytes: a
/// crash in the middle of the write. Returns the child's pid; status is how it ended.
inline pid_t CrashWhileWriting(const std::function<void()>& write, int* status) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        write();
        _exit(0);
    }
    EXPECT_GE(child, 0);
    EXPECT_EQ(waitpid(child, status, 0), child);
    return child;
}

/// Writes 300 bytes to path so.
inline pid_t CrashWhileWriting(const std::string& path, int* status) {
    return CrashWhileWriting([&path] { WriteFileAtomically(path, std::string(300, 'n'), nullptr); },
                             status);
}

}  // namespace engine::testing
