#pragma once
// A full data folder while the object lives: no file may grow past the
// given size (what a full disk does, and it stops root as well). Files
// that stay below it are written as usual; a write past it fails with
// EFBIG ("File too large") instead of ending the process.

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

struct FullDisk {
    rlimit before{};
    void (*signalBefore)(int) = nullptr;
    explicit FullDisk(rlim_t size)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = size;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};
