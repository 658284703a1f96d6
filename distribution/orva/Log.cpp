/*
 * Sends each message to the console and to a file that may be opened later than the first message.
 * Until then the text gathers in _pending, which open writes out first, so the file keeps the
 * order of the messages.
 */
#include "Log.h"

#include <cstdio>
#include <iostream>

namespace orva {

namespace {
constexpr std::size_t shown_per_kind = 20;
}

void Log::write(const std::string& text)
{
    // Flushing after each write keeps the file up to date while the run goes on.
    if (_file.is_open())
        _file << text << std::flush;
    else
        _pending += text;
}

void Log::line(const std::string& text)
{
    write(text + '\n');
    std::cout << text << std::endl; // a live log: the run window shows each line as it comes
}

void Log::progress(double done, double total)
{
    char text[96];
    std::snprintf(text, sizeof text, "progress: %.3f / %.3f", done, total);
    std::cout << text << std::endl;
}

void Log::warning(const std::string& kind, const std::string& text, bool limited)
{
    ++_warning_count;
    // An unlimited warning skips the count of its kind, so the summary leaves it out. Of 25
    // limited ones, 20 are shown and the summary reports 5 more.
    if (!limited || ++_kinds[kind] <= shown_per_kind)
        line("WARNING: " + text);
}

void Log::error(const std::string& text)
{
    write("ERROR: " + text + '\n');
    std::cerr << "ERROR: " << text << std::endl;
}

void Log::warning_summary()
{
    for (const auto& [kind, count] : _kinds)
        if (count > shown_per_kind)
            line("WARNING: " + std::to_string(count - shown_per_kind) + " more warnings of the kind '" + kind
                + "' are not shown (" + std::to_string(count) + " in all)");
}

bool Log::open(const std::string& path)
{
    _file.open(path, std::ios::binary | std::ios::trunc);
    write(_pending);
    _pending.clear();
    return static_cast<bool>(_file);
}

bool Log::close()
{
    _file.close();
    return !_file.fail();
}

} // namespace orva
