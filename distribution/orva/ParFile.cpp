/*
 * Reads the settings into a map from name to text and converts a value only when it is asked for.
 * The line number is stored with the text, so that a conversion failing later can still point at
 * its place in the file.
 */
#include "ParFile.h"

#include "InputError.h"
#include "TextFile.h"

namespace orva {

ParFile::ParFile(const std::string& path, const std::string& shown)
    : _shown(shown)
{
    TextFile file(path, shown);
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        line = trim(line);
        // A line without a blank is a name alone: substr takes all of it and the value stays
        // empty.
        const auto blank = line.find_first_of(" \t");
        const std::string name(line.substr(0, blank));
        const std::string value(blank == std::string_view::npos ? std::string_view() : trim(line.substr(blank)));
        // A repeated name keeps its last value, together with the line of that one.
        _values.insert_or_assign(name, Entry { value, file.line_number() });
    }
}

double ParFile::duration(const std::string& name, double fallback) const
{
    const auto it = _values.find(name);
    if (it == _values.end() || it->second.value.empty())
        return fallback;
    const std::string& text = it->second.value;
    if (text.find(':') == std::string::npos) {
        if (const auto seconds = to_double(text))
            return *seconds;
    } else {
        long parts[4];
        std::size_t count = 0;
        std::size_t pos = 0;
        bool ok = true;
        while (ok && pos <= text.size()) {
            // The last field has no colon after it, so npos is cut to the text's end; pos then
            // passes the size and ends the loop.
            const std::size_t end = std::min(text.find(':', pos), text.size());
            const auto part = to_int(std::string_view(text).substr(pos, end - pos));
            // The count is tested before the write, so a fifth field is refused and never stored
            // past the array.
            ok = part && count < 4;
            if (ok)
                parts[count++] = *part;
            pos = end + 1;
        }
        // For example 001:02:03:04 gives 86400 + 7200 + 180 + 4 = 93784 seconds.
        if (ok && count == 4)
            return parts[0] * 86400.0 + parts[1] * 3600.0 + parts[2] * 60.0 + parts[3];
    }
    throw InputError(_shown, it->second.line, "'" + text + "' is not a duration DDD:HH:MM:SS");
}

double ParFile::number(const std::string& name, double fallback) const
{
    const auto it = _values.find(name);
    if (it == _values.end() || it->second.value.empty())
        return fallback;
    const auto value = to_double(it->second.value);
    if (!value)
        throw InputError(_shown, it->second.line, "'" + it->second.value + "' is not a number");
    return *value;
}

std::string ParFile::text(const std::string& name) const
{
    const auto it = _values.find(name);
    return it == _values.end() ? std::string() : it->second.value;
}

void ParFile::fail(const std::string& name, const std::string& message) const
{
    const auto it = _values.find(name);
    // A setting the file does not give has no line to name, so the message stands alone.
    if (it == _values.end())
        throw InputError(message);
    throw InputError(_shown, it->second.line, message);
}

} // namespace orva
