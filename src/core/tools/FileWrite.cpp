#include "core/tools/FileWrite.h"

#include "core/tools/Exceptions.h"

#include <QFile>

#include <cerrno>

QString failure_reason(const QFileDevice& file)
{
    // Qt leaves its error empty where the failure came from elsewhere (a
    // folder that could not be made); errno still holds the system's word.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return qt_error_string(errno);
}

std::optional<QString> write_file(const QString& path, std::initializer_list<QByteArray> parts)
{
    QFile file(path);
    // Unbuffered, so a full disk fails the write itself instead of a close
    // that nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failure_reason(file);
    for (const QByteArray& part : parts)
        if (file.write(part) != part.size())
            return failure_reason(file);
    return std::nullopt;
}

void write_file_or_throw(const QString& path, std::initializer_list<QByteArray> parts)
{
    if (const auto reason = write_file(path, parts))
        throw FileWriteError(path, *reason);
}
