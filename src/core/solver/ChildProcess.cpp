#include "core/solver/ChildProcess.h"

#include <QCoreApplication>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

ChildProcess::ChildProcess()
    : _parent(QCoreApplication::applicationPid())
{
}

// Runs in the child, between fork and exec.
void ChildProcess::setupChildProcess()
{
#if defined(Q_OS_LINUX)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request was made: then nobody
    // would send the signal.
    if (qint64(::getppid()) != _parent)
        ::_exit(127);
#endif
}
