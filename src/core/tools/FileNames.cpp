/*
 * Fits names and relative paths to the disk. A name is rewritten until it is acceptable, while a
 * path that would leave its directory is refused instead of repaired.
 */
#include "core/tools/FileNames.h"

#include <QDir>
#include <QFile>

QString safe_file_name(const QString& name, int reserved_bytes)
{
    QString safe = name;
    for (QChar& c : safe)
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("_");
    if (safe.startsWith(QLatin1Char('-')))
        safe[0] = QLatin1Char('_');

    // Counted in encoded bytes, not characters: with 4 reserved, 251 remain.
    const int limit = max_file_name_bytes - reserved_bytes;
    int bytes = QFile::encodeName(safe).size();
    while (bytes > limit && !safe.isEmpty()) {
        // A surrogate pair is one character: never split it.
        const int last = safe.size() >= 2 && safe.at(safe.size() - 1).isLowSurrogate()
                && safe.at(safe.size() - 2).isHighSurrogate()
            ? 2
            : 1;
        // Only the removed tail is encoded again, not the whole name at each step.
        bytes -= QFile::encodeName(safe.right(last)).size();
        safe.chop(last);
    }
    return safe;
}

std::optional<QString> path_inside(const QString& directory, const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return std::nullopt;
    // Cleaning comes first so that inner steps are resolved: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes.
    const QString clean = QDir::cleanPath(relative);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return std::nullopt;
    return QDir(directory).filePath(clean);
}
