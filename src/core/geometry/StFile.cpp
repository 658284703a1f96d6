/*
 * Turns cross-sections into ST text and ST text back into rows of strings. Reading goes from read,
 * which loads the bytes and insists on valid UTF-8, to parse, which splits lines into fields and
 * converts no number. Writing goes from write to format, which appends every record to one byte
 * array before it reaches the disk. File and decoding failures throw, while a section lacking its
 * header or end marker is only noted in the result, for the caller to accept or refuse. Nothing is
 * kept between calls.
 */
#include "core/geometry/StFile.h"

#include "core/tools/Exceptions.h"
#include "core/tools/FileWrite.h"
#include "core/tools/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace st_file {

namespace {

// A run of blanks and tabs is one separator, and those at either end give no empty field: " 1.0 \t
// 2.0 " yields "1.0" and "2.0", a blank line an empty list.
QStringList fields_of(const QChar* begin, const QChar* end)
{
    QStringList fields;
    const QChar* p = begin;
    while (p < end) {
        while (p < end && (*p == QLatin1Char(' ') || *p == QLatin1Char('\t')))
            ++p;
        const QChar* start = p;
        while (p < end && *p != QLatin1Char(' ') && *p != QLatin1Char('\t'))
            ++p;
        if (p > start)
            fields.append(QString(start, int(p - start)));
    }
    return fields;
}

// Needs at least two fields, which parse ensures by calling it with three or four. The substring
// match accepts the "999.9990" that end_marker writes.
bool is_end_marker(const QStringList& fields)
{
    return fields[0].contains(QLatin1String("999.999")) && fields[1].contains(QLatin1String("999.999"));
}

// Fixed notation in the C locale, then padded and cut to exactly
// `width` characters, straight into the file's text. The application object
// hands the C library the user's locale, whose decimal comma printf would
// take.
void append_fixed(QByteArray& out, double value, int decimals, int width, bool left)
{
    // A NaN keeps its sign bit ("-nan", what 0/0 gives), which no reader
    // converts back: the import would stop at that point.
    if (std::isnan(value))
        value = std::fabs(value);
    // The largest double has 309 integer digits; with a sign, a point and the 6 decimals used at
    // most here, that is 317 characters. to_chars adds no terminating zero, hence the length taken
    // from its returned pointer.
    char text[400];
    const int n = int(std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr - text);
    // The cut does not round again: 123456.789 with 6 decimals is "123456.789000", 13 characters,
    // and a width of 12 keeps "123456.78900".
    const int kept = std::min(n, width);
    if (!left)
        out.append(width - kept, ' ');
    out.append(text, kept);
    if (left)
        out.append(width - kept, ' ');
}

void append_right(QByteArray& out, qint64 value, int width)
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    if (n < width)
        out.append(width - n, ' ');
    out.append(text, n);
}

void append_header(QByteArray& out, int number, const ProfileXYZ& profile)
{
    append_right(out, number, 6);
    append_right(out, profile.code1(), 6);
    append_right(out, profile.code2(), 6);
    append_right(out, profile.number_points(), 6);
    out += ' ';
    append_fixed(out, profile.kp(), 6, 12, false);
    out += ' ';
    // An unnamed section is labelled from its id, 7 giving "p007", so the line still has a sixth
    // field when parse reads it back.
    if (profile.name().isEmpty()) {
        out += 'p';
        out += QByteArray::number(profile.id()).rightJustified(3, '0');
    } else {
        out += profile.name().toUtf8();
    }
    out += '\n';
}

void append_point(QByteArray& out, const PointXYZ& point)
{
    append_fixed(out, point.x(), 4, 12, true);
    out += ' ';
    append_fixed(out, point.y(), 4, 12, true);
    out += ' ';
    append_fixed(out, point.z(), 4, 12, true);
    out += ' ';
    // Padded by characters, not by the bytes of their UTF-8 form.
    const QString& name = point.name();
    // A character outside the basic plane takes two QChars; skipping its low surrogate counts it
    // once.
    int characters = 0;
    for (const QChar c : name)
        characters += c.isLowSurrogate() ? 0 : 1;
    out += name.toUtf8();
    if (characters < 3)
        out.append(3 - characters, ' ');
    out += '\n';
}

const char* end_marker(Variant variant)
{
    return variant == Variant::Mesher ? "    999.9990     999.9990     999.9990\n"
                                      : "     999.9990     999.9990     999.9990\n";
}

}

StContent parse(const QString& text)
{
    StContent content;
    enum class State { Header, Points } state = State::Header;
    std::vector<StRow> points;
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    if (p < end && p->unicode() == 0xFEFF)
        ++p;
    // Counted before comment lines are skipped, so it matches the line number a text editor shows.
    int line = 0;
    int section_start = 0;
    bool has_header = false;
    while (p < end) {
        const QChar* eol = p;
        while (eol < end && *eol != QLatin1Char('\n'))
            ++eol;
        const QChar* next = eol < end ? eol + 1 : eol;
        if (eol > p && *(eol - 1) == QLatin1Char('\r'))
            --eol;
        ++line;
        const QChar* begin = p;
        p = next;
        if (eol > begin && (*begin == QLatin1Char('#') || *begin == QLatin1Char('*')))
            continue;

        QStringList fields = fields_of(begin, eol);
        if (state == State::Header) {
            // The first uncommented line after an end marker is taken as the header line whatever
            // it holds, even when blank. With fewer than five fields it records no header, but the
            // points after it are still collected.
            section_start = line;
            has_header = fields.size() >= 5;
            if (fields.size() >= 6) {
                content.headers.push_back({ fields.mid(0, 6), line });
            } else if (fields.size() == 5) {
                // An empty sixth field stands for the absent name, so every recorded header has
                // exactly six.
                fields.append(QString());
                content.headers.push_back({ fields, line });
            }
            state = State::Points;
        } else if (fields.size() == 3 || fields.size() == 4) {
            if (is_end_marker(fields)) {
                // The point list is kept even without a header, so profiles and headers pair by
                // position only while headerless stays empty.
                if (!has_header)
                    content.headerless.push_back(section_start);
                content.profiles.push_back(std::move(points));
                // A moved-from vector has unspecified contents; clearing it makes the next section
                // start empty.
                points.clear();
                state = State::Header;
            } else {
                points.push_back({ std::move(fields), line });
            }
        }
    }
    // A blank line after the last end marker opens nothing.
    if (state == State::Points && (has_header || !points.empty()))
        content.unclosed = section_start;
    return content;
}

StContent read(const QString& path)
{
    QFile file(path);
    if (const auto refused = open_regular_file(file))
        throw FileFormatError(path, *refused);
    QByteArray bytes;
    if (const auto failed = read_regular_file(file, bytes))
        throw FileFormatError(path, *failed);
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // invalidChars catches malformed bytes, remainingChars a multi-byte character cut off at the
    // end of the file.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        throw FileFormatError(path, QCoreApplication::translate("StFile", "the file is not UTF-8 text"));
    return parse(text);
}

QByteArray header_line(int number, const ProfileXYZ& profile)
{
    QByteArray line;
    append_header(line, number, profile);
    return line;
}

QByteArray point_line(const PointXYZ& point)
{
    QByteArray line;
    append_point(line, point);
    return line;
}

QByteArray format(const std::vector<ProfileXYZPtr>& profiles, Variant variant)
{
    QByteArray text;
    // One for the editor's first line, then each section's points plus its header and end marker.
    // It only sizes the reservation; a longer text still grows.
    int lines = 1;
    for (const ProfileXYZPtr& profile : profiles)
        lines += profile->number_points() + 2;
    text.reserve(lines * 56);
    if (variant == Variant::Editor)
        text += "# Exported from Tavelo2\n";
    for (size_t i = 0; i < profiles.size(); ++i) {
        append_header(text, int(i), *profiles[i]);
        for (const PointXYZPtr& point : profiles[i]->points())
            append_point(text, *point);
        text += end_marker(variant);
    }
    return text;
}

// QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves an
// existing file as it was. A failed write also makes commit return false, which is why one check
// after it covers both.
void write(const QString& path, const std::vector<ProfileXYZPtr>& profiles, Variant variant)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path, failure_reason(file));
    file.write(format(profiles, variant));
    if (!file.commit())
        throw FileWriteError(path, failure_reason(file));
}

}
