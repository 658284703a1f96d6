#pragma once

#include <QString>

#include <optional>

// The longest file name the file systems we write on accept, in bytes of
// their encoding.
constexpr int max_file_name_bytes = 255;

// `name` as one file-name component that cannot leave its folder, hide or
// read as an option: blanks, "/", "\\" and control characters become "_",
// "", "." and ".." become "_", a leading "-" becomes "_", and the name is cut
// at a character boundary to leave `reserved_bytes` of the file system's
// limit for what the caller adds to it (an extension, a prefix). Ordinary
// names only get their blanks replaced.
QString safe_file_name(const QString& name, int reserved_bytes = 0);

// The place of `relative` in `directory`, or none when it is absolute or
// would leave the directory: a study's own text never names a file elsewhere.
std::optional<QString> path_inside(const QString& directory, const QString& relative);
