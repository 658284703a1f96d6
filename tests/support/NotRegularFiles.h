#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

// Things a path may name that are no regular file: opening a FIFO for
// reading waits for a writer, /dev/zero never ends.
struct NotRegularFile {
    const char* what;
    // Makes the thing at `path`; false when it could not be made.
    bool (*make)(const QString& path);
};

inline const std::vector<NotRegularFile>& not_regular_files()
{
    static const std::vector<NotRegularFile> kinds = {
        { "FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; } },
        { "directory", [](const QString& p) { return QDir().mkpath(p); } },
        { "link to the zero device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); } },
    };
    return kinds;
}

// Runs `body`, and ends the whole test program with a message when it has not
// returned after `seconds`: a blocked read would otherwise hang the run.
template <class F> void within_seconds(int seconds, const char* what, F&& body)
{
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done_signal.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) {
            std::fprintf(stderr, "%s: still blocked after %d s\n", what, seconds);
            std::_Exit(1);
        }
    });
    body();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    done_signal.notify_one();
    watchdog.join();
}
