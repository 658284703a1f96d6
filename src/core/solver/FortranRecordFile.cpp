#include "core/solver/FortranRecordFile.h"

#include "core/tools/Exceptions.h"

#include <QtEndian>

FortranRecordFile::FortranRecordFile(const QString& path)
    : _path(path)
    , _file(path)
{
    if (!_file.open(QIODevice::ReadOnly))
        throw FileFormatError(path, QStringLiteral("cannot be read: ") + _file.errorString());
    _size = _file.size();
}

qint64 FortranRecordFile::bytes_for(qint64 count, qint64 size, const char* what) const
{
    if (count < 0)
        throw FileFormatError(
            _path, QStringLiteral("negative count %1 for %2 at byte %3").arg(count).arg(what).arg(_pos));
    if (count > remaining() / size)
        throw FileFormatError(_path,
            QStringLiteral("truncated record: %1 byte(s) of %2 expected at byte %3, %4 left")
                .arg(count * size)
                .arg(what)
                .arg(_pos)
                .arg(remaining()));
    return count * size;
}

void FortranRecordFile::read(char* into, qint64 bytes, const char* what)
{
    if (_file.read(into, bytes) != bytes)
        throw FileFormatError(
            _path, QStringLiteral("read error for %1 at byte %2: ").arg(what).arg(_pos) + _file.errorString());
    _pos += bytes;
}

void FortranRecordFile::marker() { (void)int32(); }

bool FortranRecordFile::next_record()
{
    if (remaining() == 0)
        return false;
    marker();
    return true;
}

qint32 FortranRecordFile::int32()
{
    char raw[4];
    read(raw, bytes_for(1, 4, "an integer"), "an integer");
    return qFromLittleEndian<qint32>(raw);
}

double FortranRecordFile::float64()
{
    char raw[8];
    read(raw, bytes_for(1, 8, "a real"), "a real");
    return qFromLittleEndian<double>(raw);
}

char FortranRecordFile::byte()
{
    char raw;
    read(&raw, bytes_for(1, 1, "a byte"), "a byte");
    return raw;
}

template <class T> void FortranRecordFile::array(qint64 count, std::vector<T>& out, const char* what)
{
    const qint64 bytes = bytes_for(count, qint64(sizeof(T)), what);
    out.resize(size_t(count));
    read(reinterpret_cast<char*>(out.data()), bytes, what);
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        qFromLittleEndian<T>(out.data(), count, out.data());
}

void FortranRecordFile::floats(qint64 count, std::vector<float>& out) { array(count, out, "reals"); }

void FortranRecordFile::int32s(qint64 count, std::vector<qint32>& out) { array(count, out, "integers"); }

void FortranRecordFile::float64s(qint64 count, std::vector<double>& out) { array(count, out, "reals"); }

void FortranRecordFile::skip(qint64 count, qint64 size)
{
    const qint64 bytes = bytes_for(count, size, "skipped values");
    if (!_file.seek(_pos + bytes))
        throw FileFormatError(_path, QStringLiteral("cannot seek to byte %1").arg(_pos + bytes));
    _pos += bytes;
}
