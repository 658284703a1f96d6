/*
 * Loads a whole text input into memory, hands it out line by line, and turns pieces of a line into
 * numbers. The constructor reads the text or throws InputError, next() moves through it, and
 * fail() names the line next() last gave. The free functions keep no state: split_fields() and
 * trim() cut views, to_double() converts them, and numbers() combines the three for rows of
 * columns. The views point into the text they were cut from and must not outlive it.
 */
#include "TextFile.h"

#include <cstdio>

#include "InputError.h"
#include "RegularFile.h"

#include <charconv>
#include <cmath>

namespace orva {

TextFile::TextFile(const std::string& path, std::string shown)
    : _shown(std::move(shown))
{
    if (const auto fault = distribution::read_regular_file(path, _text)) {
        switch (fault->kind) {
        case distribution::ReadFault::cannot_open:
            throw InputError(_shown, 0, "cannot open the file: " + fault->reason);
        case distribution::ReadFault::not_regular:
            throw InputError(_shown, 0, "this is " + fault->reason + ", not a regular file");
        case distribution::ReadFault::cannot_read:
            throw InputError(_shown, 0, "cannot read the file: " + fault->reason);
        }
    }
}

bool TextFile::next(std::string_view& line)
{
    // A final newline gives no extra empty line: after "a\n" yields "a", _pos equals the size and
    // the next call returns false. Empty lines in between are returned and counted.
    if (_pos >= _text.size())
        return false;
    std::size_t end = _text.find('\n', _pos);
    if (end == std::string::npos)
        end = _text.size();
    line = std::string_view(_text).substr(_pos, end - _pos);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    _pos = end + 1;
    ++_line;
    return true;
}

void TextFile::fail(const std::string& message) const { throw InputError(_shown, _line, message); }

bool is_comment(std::string_view line) { return !line.empty() && (line[0] == '#' || line[0] == '*'); }

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

bool is_blank(std::string_view line) { return trim(line).empty(); }

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", pos);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

std::optional<double> to_double(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    // from_chars takes no leading plus, hence its removal above. It stops at the first character
    // it cannot use, so the end test refuses "12abc"; it also reads "inf" and "nan", which
    // isfinite() turns away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool is_non_finite(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    double value = 0;
    // For 1e999 from_chars still moves end past the whole number and reports result_out_of_range,
    // so that text counts here, while "abc" does not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && end == text.data() + text.size()
        && (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value)));
}

std::optional<long> to_int(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::vector<double>> numbers(std::string_view line, std::size_t count, std::size_t width)
{
    std::vector<double> values;
    const auto fields = split_fields(line);
    // A matching count of blank-separated fields settles the reading: if one is not a number the
    // line is refused, without trying the columns.
    if (fields.size() == count) {
        for (auto field : fields) {
            const auto value = to_double(field);
            if (!value)
                return std::nullopt;
            values.push_back(*value);
        }
        return values;
    }
    // Right-aligned fields are never cut: the last one takes what is left.
    if (count == 0 || line.size() <= (count - 1) * width)
        return std::nullopt;
    values.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // With count 2 and width 8, "  123.45-1234.56" is one field to split_fields(), but its
        // columns read 123.45 and -1234.56.
        const auto field = i + 1 < count ? line.substr(i * width, width) : line.substr(i * width);
        const auto value = to_double(trim(field));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

} // namespace orva
