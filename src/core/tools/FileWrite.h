#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>

class QFileDevice;

// The system's reason for the last failure on `file` ("No space left on
// device", "Permission denied", "Not a directory"), never "Unknown error".
QString failure_reason(const QFileDevice& file);

// Writes `parts` one after the other into `path`, created or truncated. The
// reason when it cannot, none when written: each caller words its own error
// around it.
[[nodiscard]] std::optional<QString> write_file(const QString& path, std::initializer_list<QByteArray> parts);

// The same, as a FileWriteError "Cannot write '<path>': <reason>".
void write_file_or_throw(const QString& path, std::initializer_list<QByteArray> parts);
