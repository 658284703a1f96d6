#pragma once

#include <QString>

#include <exception>

// The program's one logger: console lines on standard error and, once
// open, the file "log.txt" in the configuration directory. Safe to call from
// any thread.
enum class LogLevel { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

namespace logger {

// Opens (and empties) the log file; on failure logs why and keeps the console only.
void open_file(const QString& path);
void close_file();
void set_level(LogLevel level);
LogLevel level();
bool enabled_for(LogLevel level);
QString level_name(LogLevel level);

void log(LogLevel level, const QString& message);
inline void debug(const QString& m) { log(LogLevel::Debug, m); }
inline void info(const QString& m) { log(LogLevel::Info, m); }
inline void warning(const QString& m) { log(LogLevel::Warning, m); }
inline void error(const QString& m) { log(LogLevel::Error, m); }
inline void critical(const QString& m) { log(LogLevel::Critical, m); }

}

QString logger_color_blue();
QString logger_color_red();
QString logger_color_green();
QString logger_color_reset();

// The call stack of the caller, one frame a line.
QString current_stack_trace();

// The error at error level, then the error and the stack at debug level.
void logger_exception(const std::exception& error);
void logger_exception(const QString& error_text);
