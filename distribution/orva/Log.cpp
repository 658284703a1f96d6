#include "Log.h"

#include <fstream>
#include <iostream>

namespace orva {

namespace {
    constexpr std::size_t shown_per_kind = 20;
}

void Log::line(const std::string& text) {
    _text += text;
    _text += '\n';
    std::cout << text << '\n';
}

void Log::warning(const std::string& kind, const std::string& text) {
    ++_warning_count;
    if (++_kinds[kind] <= shown_per_kind) line("WARNING: " + text);
}

void Log::error(const std::string& text) {
    line("ERROR: " + text);
    std::cerr << "ERROR: " << text << '\n';
}

void Log::warning_summary() {
    for (const auto& [kind, count] : _kinds)
        if (count > shown_per_kind)
            line("WARNING: " + std::to_string(count - shown_per_kind)
                + " more warnings of the kind '" + kind + "' are not shown ("
                + std::to_string(count) + " in all)");
}

bool Log::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << _text;
    return static_cast<bool>(out.flush());
}

} // namespace orva
