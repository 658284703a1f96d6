#pragma once

#include "core/geometry/ProfileXYZ.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One record of an ST file: its blank-separated fields and its line number
// (from 1), so a conversion fault can name the line.
struct StRow {
    QStringList fields;
    int line = 0;
};

// What an ST file holds: the closed point lists and the recorded headers,
// each in file order; they pair by position.
struct StContent {
    std::vector<std::vector<StRow>> profiles;
    std::vector<StRow> headers;
    // What the lenient reading passes over, for a reader that refuses it:
    // the line where each closed cross-section without a header began, and
    // the line where a cross-section left open at the end of the text began.
    std::vector<int> headerless;
    std::optional<int> unclosed;
};

namespace st_file {

// The two-state reading of ST text (also the meshed M file). A leading
// byte-order mark is not part of the text.
StContent parse(const QString& text);
// Reads and parses a file; FileFormatError when it cannot be opened or is
// not UTF-8 text.
StContent read(const QString& path);

// The two record layouts differ only in their first line and end marker.
enum class Variant {
    Mesher, // the reach's own export, read back by the mesher
    Editor, // the geometry editor's export
};

QByteArray header_line(int number, const ProfileXYZ& profile);
QByteArray point_line(const PointXYZ& point);
QByteArray format(const std::vector<ProfileXYZPtr>& profiles, Variant variant);
// FileWriteError when the file cannot be written.
void write(const QString& path, const std::vector<ProfileXYZPtr>& profiles, Variant variant);

}
