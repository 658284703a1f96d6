/*
 * Writes each message that passes the level to standard error and, while a log file is open, a
 * second time with a time stamp to that file. One state object holds the level, the file handle
 * and the mutex that guards both, so lines from different threads do not mix. The colour helpers
 * yield escape codes on Unix and empty strings elsewhere; logger_exception() combines them with
 * the error and debug shortcuts.
 */
#include "core/tools/Logger.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

#include <cstdio>
#include <cstring>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <execinfo.h>
#endif

namespace {

struct LoggerState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
};

// Built on first use, so logging also works from the constructors of other static objects; the
// language makes this first construction thread-safe.
LoggerState& state()
{
    static LoggerState s;
    return s;
}

QString ansi(const char* code)
{
#if defined(Q_OS_UNIX)
    return QString::fromLatin1(code);
#else
    Q_UNUSED(code);
    return QString();
#endif
}

}

namespace logger {

void open_file(const QString& path)
{
    LoggerState& s = state();
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!file) {
        // The lock is not yet taken here: error() ends in log(), which locks the same
        // non-recursive mutex and would deadlock.
        error(QStringLiteral("Failed to create logfile... %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    // Swapping under the lock keeps log() from writing to a handle that was just closed.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = file;
}

void close_file()
{
    LoggerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    // Back to null, so log() skips the file and a second close does nothing.
    s.file = nullptr;
}

void set_level(LogLevel level)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().level = level;
}

LogLevel level()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().level;
}

// With the level at Warning (30), Error (40) passes and Info (20) does not. level() takes the
// lock, so never call this while holding it.
bool enabled_for(LogLevel l) { return static_cast<int>(l) >= static_cast<int>(level()); }

QString level_name(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return QStringLiteral("DEBUG");
    case LogLevel::Info:
        return QStringLiteral("INFO");
    case LogLevel::Warning:
        return QStringLiteral("WARNING");
    case LogLevel::Error:
        return QStringLiteral("ERROR");
    case LogLevel::Critical:
        return QStringLiteral("CRITICAL");
    }
    return QString();
}

void log(LogLevel level, const QString& message)
{
    LoggerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (static_cast<int>(level) < static_cast<int>(s.level))
        return;
    const QString name = level_name(level);
    const QByteArray console = (QStringLiteral("[") + logger_color_blue() + QStringLiteral("TAVELO")
        + logger_color_reset() + QStringLiteral("][") + logger_color_green() + name + logger_color_reset()
        + QStringLiteral("] ") + message + QLatin1Char('\n'))
                                   .toUtf8();
    std::fwrite(console.constData(), 1, size_t(console.size()), stderr);
    std::fflush(stderr);
    if (s.file) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz"));
        const QByteArray line = (QStringLiteral("[") + stamp + QStringLiteral("][") + name + QStringLiteral("] ")
            + message + QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), s.file);
        // Flushed line by line, so the last messages reach the file even if the program crashes
        // next.
        std::fflush(s.file);
    }
}

}

QString logger_color_blue() { return ansi("\033[1m\033[34m"); }
QString logger_color_red() { return ansi("\033[1m\033[31m"); }
QString logger_color_green() { return ansi("\033[1m\033[32m"); }
QString logger_color_reset() { return ansi("\033[0m"); }

QString current_stack_trace()
{
#if defined(Q_OS_UNIX)
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    // Starts at 1 to leave out this function's own frame; a null symbols gives an empty trace.
    for (int i = 1; symbols && i < count; ++i)
        lines << QString::fromLocal8Bit(symbols[i]);
    // backtrace_symbols() allocates one block for the array and its strings, so a single free
    // releases them.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#else
    return QString();
#endif
}

void logger_exception(const QString& error_text)
{
    // The line's level already says "ERROR": a tag of its own in the text would say it twice.
    logger::error(logger_color_red() + error_text + logger_color_reset());
    // Checked first so that the stack is not collected for a line log() would drop.
    if (logger::enabled_for(LogLevel::Debug))
        logger::debug(logger_color_blue() + error_text + logger_color_reset() + QLatin1Char('\n') + logger_color_red()
            + current_stack_trace() + logger_color_reset());
}

void logger_exception(const std::exception& error) { logger_exception(QString::fromUtf8(error.what())); }
