/*
 * Reads a reach from a blank-separated text file into a Bief and writes one back in fixed columns.
 * Reading goes line by line through StReader, which switches between expecting a cross-section
 * header and collecting points until an end marker; what it cannot accept is thrown as a
 * MeshError. Writing builds the text of one cross-section at a time and removes the file when the
 * stream fails. The writer and written_coordinate format coordinates through the same function, so
 * callers can learn beforehand which value the file will hold.
 */
#include "StFile.h"

#include "Numbers.h"
#include "RegularFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace mesher {

namespace {

// The views point into the text behind the line, so they are valid only while that text lives. A
// line of blanks and tabs gives an empty list.
std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos)
            return fields;
        // The last field may run to the end of the line, where find_first_of gives npos; the cap
        // turns that into the line's size.
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
}

// Reads two fields without checking, so the caller tests the count first. The search is for a
// substring, which lets "999.9990" match as well as "999.999".
bool is_end_marker(const std::vector<std::string_view>& fields)
{
    return fields[0].find("999.999") != std::string_view::npos && fields[1].find("999.999") != std::string_view::npos;
}

// Meant for one read: the line and point counters are never reset. It keeps a reference to the
// path, which must outlive the reader.
class StReader {
public:
    explicit StReader(const std::string& path)
        : _path(path)
    {
    }

    Bief read()
    {
        const std::string text = whole_file();
        Bief bief;
        bool in_section = false;
        std::size_t section_line = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            // A last line without a newline ends at the text's size; pos then becomes size + 1 and
            // the loop stops.
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            std::string_view line(text.data() + pos, end - pos);
            pos = end + 1;
            // Counted before any line is skipped, so that reported numbers match the file with its
            // comments and blank lines.
            ++_line;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Comment marks count only in the first column, also between the points of a
            // cross-section.
            if (line.empty() || line[0] == '#' || line[0] == '*')
                continue;
            const auto fields = split_fields(line);
            if (fields.empty())
                continue;
            if (!in_section) {
                // Tested before adding, so exactly max_sections_per_reach cross-sections are still
                // accepted.
                if (bief.sections.size() == max_sections_per_reach)
                    fail("more than " + std::to_string(max_sections_per_reach) + " cross-sections");
                bief.sections.push_back(header(fields));
                in_section = true;
                section_line = _line;
            } else if ((fields.size() == 3 || fields.size() == 4) && is_end_marker(fields)) {
                in_section = false;
            } else {
                bief.sections.back().points.push_back(point(fields));
                // The limit applies to the points of all cross-sections together, not to each one.
                if (++_points > max_points_per_reach)
                    fail("more than " + std::to_string(max_points_per_reach) + " points");
            }
        }
        if (in_section) {
            // Makes fail point at the header of the unclosed cross-section instead of the last
            // line of the file.
            _line = section_line;
            fail("the cross-section has no end line (999.999 999.999 999.999)");
        }
        if (bief.sections.empty())
            throw MeshError("the geometry file '" + _path + "' holds no cross-section");
        return bief;
    }

private:
    std::string whole_file() const
    {
        std::string text;
        const auto fault = distribution::read_regular_file(_path, text);
        if (!fault)
            return text;
        switch (fault->kind) {
        case distribution::ReadFault::cannot_open:
            throw MeshError("cannot open the geometry file '" + _path + "': " + fault->reason);
        case distribution::ReadFault::not_regular:
            throw MeshError("the geometry file '" + _path + "' is " + fault->reason + ", not a regular file");
        case distribution::ReadFault::cannot_read:
            break;
        }
        throw MeshError("cannot read the geometry file '" + _path + "': " + fault->reason);
    }

    Section header(const std::vector<std::string_view>& fields)
    {
        if (fields.size() < 5)
            fail("a cross-section header (number, code1, code2, point count, KP, name) is "
                 "expected");
        Section section;
        // The number and the point count must be integers, but their values are dropped: file
        // order and the end marker decide instead.
        integer(fields[0], "cross-section number");
        section.code1 = integer(fields[1], "code1");
        section.code2 = integer(fields[2], "code2");
        integer(fields[3], "point count");
        section.kp = real(fields[4], "KP");
        // Only the first word of the name is kept; later fields are ignored.
        if (fields.size() > 5)
            section.name = std::string(fields[5]);
        return section;
    }

    Point point(const std::vector<std::string_view>& fields)
    {
        if (fields.size() != 3 && fields.size() != 4)
            fail("a point (x y z and an optional name without blanks) is expected");
        Point p;
        p.x = real(fields[0], "x");
        p.y = real(fields[1], "y");
        p.z = real(fields[2], "z");
        if (fields.size() == 4)
            p.name = std::string(fields[3]);
        return p;
    }

    int integer(std::string_view field, const char* what)
    {
        const auto value = parse_int(field);
        if (!value)
            fail(std::string(what) + " '" + std::string(field) + "' is not an integer");
        return *value;
    }

    double real(std::string_view field, const char* what)
    {
        const auto value = parse_double(field);
        if (!value)
            fail(std::string(what) + " '" + std::string(field) + "' is not a number");
        if (std::abs(*value) > max_coordinate)
            fail(std::string(what) + " '" + std::string(field) + "' is out of range");
        return *value;
    }

    // Reports the current _line, so it must be called while that still is the line at fault.
    [[noreturn]] void fail(const std::string& message) const
    {
        throw MeshError(_path + ":" + std::to_string(_line) + ": " + message);
    }

    const std::string& _path;
    std::size_t _line = 0;
    std::size_t _points = 0;
};

// Text wider than the column is written whole and pushes the rest of the line right.
void put_right(std::string& out, std::string_view text, std::size_t width)
{
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out.append(text);
}

void put_left(std::string& out, std::string_view text, std::size_t width)
{
    out.append(text);
    if (text.size() < width)
        out.append(width - text.size(), ' ');
}

constexpr std::size_t number_width = 12;
constexpr int coordinate_decimals = 4;

// Numbers wider than their column are cut, as Tavelo's own writer does.
std::string_view number_text(std::array<char, 400>& buffer, double value, int decimals)
{
    // The largest double has 309 digits before the point; with sign, point and at most 6 decimals
    // it fits in 400 characters, so the error code needs no check.
    const auto end
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals).ptr;
    // With 4 decimals, 12345678.1234 takes 13 characters and is cut to "12345678.123". The view
    // points into the caller's buffer.
    return std::string_view(buffer.data(), std::min<std::size_t>(end - buffer.data(), number_width));
}

void put_number(std::string& out, double value, int decimals, bool right)
{
    std::array<char, 400> buffer;
    const std::string_view text = number_text(buffer, value, decimals);
    right ? put_right(out, text, number_width) : put_left(out, text, number_width);
}

// Writes the header fields in the order StReader::header takes them, with the actual number of
// points as the count.
void append_section(std::string& out, std::size_t number, const Section& section)
{
    put_right(out, std::to_string(number), 6);
    put_right(out, std::to_string(section.code1), 6);
    put_right(out, std::to_string(section.code2), 6);
    put_right(out, std::to_string(section.points.size()), 6);
    out += ' ';
    put_number(out, section.kp, 6, true);
    out += ' ';
    out += section.name;
    out += '\n';
    for (const Point& p : section.points) {
        for (double value : { p.x, p.y, p.z }) {
            put_number(out, value, coordinate_decimals, false);
            // Keeps two coordinates apart when the first fills all 12 characters.
            out += ' ';
        }
        // An empty name becomes three blanks, which the reader skips, so the point comes back with
        // three fields and no name.
        put_left(out, p.name, 3);
        out += '\n';
    }
    out += "    999.9990     999.9990     999.9990\n";
}

} // namespace

Bief read_st_file(const std::string& path) { return StReader(path).read(); }

// Formats and parses back: 123.45678 becomes "123.4568" and returns 123.4568. Text that does not
// parse leaves the value unchanged.
double written_coordinate(double value)
{
    std::array<char, 400> buffer;
    return parse_double(number_text(buffer, value, coordinate_decimals)).value_or(value);
}

void write_st_file(const Bief& bief, const std::string& path)
{
    // Binary mode keeps line ends as a single '\n' on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw MeshError("cannot create the meshed geometry file '" + path + "'");
    // One buffer per cross-section keeps a meshed reach of millions of points
    // from being held twice, as points and as text.
    std::string text;
    // The test of the stream stops the loop at the first failed write.
    for (std::size_t i = 0; i < bief.sections.size() && out; ++i) {
        text.clear();
        append_section(text, i, bief.sections[i]);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // therefore tested afterwards.
    out.close();
    if (!out) {
        // A half-written M file would be imported as a shorter reach.
        std::remove(path.c_str());
        throw MeshError("cannot write the meshed geometry file '" + path + "'");
    }
}

} // namespace mesher
