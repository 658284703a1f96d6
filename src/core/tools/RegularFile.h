#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

// What the program reads comes from users and other programs, and a path
// may name anything: opening a FIFO blocks until a writer comes, a device
// such as /dev/zero never ends. Only regular files are read, never beyond
// the size they had when opened.

// Why `path` cannot be read as a regular file ("it is not a regular file"),
// or nothing when it is one or does not exist: the caller's own open then
// reports what is missing.
std::optional<QString> not_regular_file(const QString& path);

// Opens `file`, whose name is set, read-only (plus `mode`, for example
// QIODevice::Unbuffered): nothing on success, else why not, the system's
// reason or "it is not a regular file". The type is checked before the open,
// so that a FIFO never blocks it, and again on the open file, so that a swap
// in between is caught. The file is opened from a descriptor, and Qt then
// forgets its name: callers keep the path for their messages.
std::optional<QString> open_regular_file(QFile& file, QIODevice::OpenMode mode = QIODevice::NotOpen);

// Reads the whole of an open regular file into `bytes`, up to its size at
// the open, so a file still growing ends where it was: nothing on success,
// else why not.
std::optional<QString> read_regular_file(QFile& file, QByteArray& bytes);

// The lines of the UTF-8 text file at `path`, as a line reader gives them
// (no line ends, no empty line after the last line end): the installation's
// small files. None when the file is missing or cannot be read.
QStringList text_lines_of(const QString& path);
