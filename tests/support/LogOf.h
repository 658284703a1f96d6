/*
 * Sends the log to a temporary file while a callable runs and returns its text; the file is closed
 * before reading, and the level ends at Info.
 */
#pragma once

#include "core/tools/Logger.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The log written while `body` runs, debug lines included.
template <class F> QString log_of(F&& body)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    logger::open_file(path);
    logger::set_level(LogLevel::Debug);
    body();
    logger::set_level(LogLevel::Info);
    logger::close_file();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
