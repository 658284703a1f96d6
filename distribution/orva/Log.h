#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <string>

namespace orva {

// The TRA log: every line also goes to the console, where the run window
// shows it live. Warnings of one kind are shown up to a limit and counted
// beyond it, so that a long run does not bury the rest of the log.
class Log {
public:
    void line(const std::string& text);
    // `limited`: beyond a number of one kind, only counted.
    void warning(const std::string& kind, const std::string& text, bool limited = true);
    void error(const std::string& text);
    // "progress: <done> / <total>" on the console only, for a progress bar;
    // the TRA file never holds it.
    void progress(double done, double total);

    std::size_t warnings() const { return _warning_count; }
    // One line per kind of warning that was cut short.
    void warning_summary();
    // Lines logged before the file is known are kept and written when it opens;
    // later ones go straight to it. False when the file cannot be written.
    bool open(const std::string& path);
    bool is_open() const { return _file.is_open(); }
    bool close();

private:
    void write(const std::string& text);

    std::ofstream _file;
    std::string _pending;
    std::map<std::string, std::size_t> _kinds;
    std::size_t _warning_count = 0;
};

} // namespace orva
