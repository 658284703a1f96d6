#pragma once

#include <QString>

#include <memory>

class QLockFile;

// An exclusive hold on a solver's working directory for the length of an
// export and run: copies of one study share that directory, and two runs in
// it would mix their files. Trying never waits. The system lets go of the
// hold when the process ends, however it ends.
class WorkingDirectoryLock {
public:
    explicit WorkingDirectoryLock(const QString& directory);
    ~WorkingDirectoryLock();
    WorkingDirectoryLock(const WorkingDirectoryLock&) = delete;
    WorkingDirectoryLock& operator=(const WorkingDirectoryLock&) = delete;

    bool held() const { return _held; }
    // Another export or run holds it (as opposed to a lock that could not
    // be made at all).
    bool busy() const { return _busy; }
    // Why it is not held; empty when it is.
    const QString& error() const { return _error; }

private:
    bool _held = false;
    bool _busy = false;
    QString _error;
#if defined(Q_OS_UNIX)
    int _fd = -1;
#else
    std::unique_ptr<QLockFile> _file;
#endif
};
