#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// A text input read whole, walked line by line, that knows where it is so that
// every complaint names the file and the line.
class TextFile {
public:
    // `shown` is the name used in messages (the path as the REP file gives it).
    TextFile(const std::string& path, std::string shown);

    // Next line without its end (LF or CR LF); false at the end of the file.
    bool next(std::string_view& line);
    int line_number() const { return _line; }
    const std::string& name() const { return _shown; }

    [[noreturn]] void fail(const std::string& message) const;

private:
    std::string _shown;
    std::string _text;
    std::size_t _pos = 0;
    int _line = 0;
};

// Generated files start with comment lines, and comments may stand anywhere.
bool is_comment(std::string_view line);
bool is_blank(std::string_view line);
// A number as the messages write it: `decimals` digits after the point.
std::string fixed(double value, int decimals = 3);
std::string_view trim(std::string_view text);
std::vector<std::string_view> split_fields(std::string_view line);

// Numbers as the export writes them; nothing else (no locale, no trailing text,
// no infinity or NaN).
std::optional<double> to_double(std::string_view text);
std::optional<long> to_int(std::string_view text);
// A text that reads as a NaN, an infinity or a number beyond the doubles:
// a value that was missing where it was written.
bool is_non_finite(std::string_view text);

// Columns written right-aligned in `width` without separators touch when a
// value fills or overflows its width: split at blanks first, then fall back to
// the columns, the last one taking the rest of the line.
std::optional<std::vector<double>> numbers(std::string_view line, std::size_t count, std::size_t width);

} // namespace orva
