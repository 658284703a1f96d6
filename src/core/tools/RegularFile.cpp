/*
 * Opens and reads regular files, reporting a refusal as a reason text and success as an empty
 * optional. open_regular_file() has to succeed before read_regular_file() is called;
 * text_lines_of() chains the two and cuts the result into lines.
 */
#include "core/tools/RegularFile.h"

#include <QFileInfo>

#include <limits>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString not_regular() { return QStringLiteral("it is not a regular file"); }

}

std::optional<QString> not_regular_file(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return not_regular();
}

std::optional<QString> open_regular_file(QFile& file, QIODevice::OpenMode mode)
{
    if (const auto refused = not_regular_file(file.fileName()))
        return refused;
#if defined(Q_OS_UNIX)
    // O_NONBLOCK lets the open return at once if a FIFO took the file's place after the check;
    // O_CLOEXEC keeps the descriptor from programs started later.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return not_regular();
    }
    // O_NONBLOCK means nothing to a regular file, but is cleared all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once this succeeds, AutoCloseHandle makes the QFile close the descriptor.
    if (!file.open(fd, QIODevice::ReadOnly | mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
#else
    if (!file.open(QIODevice::ReadOnly | mode))
        return file.errorString();
#endif
    return std::nullopt;
}

std::optional<QString> read_regular_file(QFile& file, QByteArray& bytes)
{
    const qint64 size = file.size();
    // The size is cast to int below, so anything above 2147483647 bytes is refused first.
    if (size > qint64(std::numeric_limits<int>::max()))
        return QStringLiteral("it is too large (%1 bytes)").arg(size);
    bytes = QByteArray(int(size), Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0)
            return file.errorString();
        // The file got shorter after its size was taken: what was read is kept, and truncate()
        // drops the uninitialized rest.
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(int(got));
    return std::nullopt;
}

QStringList text_lines_of(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (open_regular_file(file) || read_regular_file(file, bytes))
        return {};
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // split() gives at least one element even for empty text, so last() is valid here.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}
