/*
 * Reads little-endian integers, reals and bytes through a buffer of at most 1 MiB. `bytes_for`
 * measures a request against what is left of the file, then `read` copies it out of the buffer and
 * calls `fill` when that runs dry. `float_bytes` can point into the buffer instead, and a holder
 * from `holder_of` makes `fill` move on to another buffer. Between successful calls the file's own
 * position is `_pos` plus the unread bytes from `_begin` to `_end`.
 */
#include "core/solver/FortranRecordFile.h"

#include "core/tools/Exceptions.h"
#include "core/tools/RegularFile.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>

FortranRecordFile::FortranRecordFile(const QString& path)
    : _path(path)
    , _file(path)
{
    if (const auto refused = open_regular_file(_file, QIODevice::Unbuffered))
        throw FileFormatError(path, QStringLiteral("cannot be read: ") + *refused);
    // Taken once: bytes appended to the file later are not seen.
    _size = _file.size();
}

qint64 FortranRecordFile::bytes_for(qint64 count, qint64 size, const char* what) const
{
    if (count < 0)
        throw FileFormatError(
            _path, QStringLiteral("negative count %1 for %2 at byte %3").arg(count).arg(what).arg(_pos));
    // Dividing avoids a product that could overflow. With 10 bytes left and a size of 4, 10 / 4 is
    // 2, so a count of 3 is refused.
    if (count > remaining() / size)
        throw FileFormatError(_path,
            QStringLiteral("truncated record: %1 byte(s) of %2 expected at byte %3, %4 left")
                .arg(count * size)
                .arg(what)
                .arg(_pos)
                .arg(remaining()));
    return count * size;
}

namespace {

constexpr size_t buffer_capacity = size_t(1) << 20;

}

// Called only when the buffer has been read to its end. A use count above 1 means that a holder
// still needs the bytes, so the buffer is set aside among the spares and a spare held by nobody
// else, or a new one, takes its place.
void FortranRecordFile::fill()
{
    if (_buffer.use_count() > 1) {
        _spares.push_back(std::move(_buffer));
        const auto free
            = std::find_if(_spares.begin(), _spares.end(), [](const auto& b) { return b.use_count() == 1; });
        if (free == _spares.end()) {
            _buffer = std::make_shared<std::vector<char>>();
        } else {
            _buffer = std::move(*free);
            _spares.erase(free);
            // Whoever held it last has read it before letting it go.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
    }
    // Bytes handed out before are no longer where they were.
    _in_place = nullptr;
    std::vector<char>& buffer = *_buffer;
    // A small file needs no large buffer; `remaining()` is never 0 here.
    if (buffer.empty())
        buffer.resize(size_t(std::min<qint64>(buffer_capacity, remaining())));
    const qint64 got = _file.read(buffer.data(), qint64(buffer.size()));
    if (got <= 0)
        throw FileFormatError(_path, QStringLiteral("read error at byte %1: ").arg(_pos) + _file.errorString());
    _begin = 0;
    // May be less than the buffer's size; `read` calls again for the rest.
    _end = size_t(got);
}

// `bytes` was checked against what is left of the file.
void FortranRecordFile::read(char* into, qint64 bytes, const char* what)
{
    Q_UNUSED(what);
    size_t wanted = size_t(bytes);
    while (wanted > 0) {
        if (_begin == _end) {
            // The buffer is empty here, so the file stands at `_pos` and a large remainder can go
            // straight to its destination without a second copy.
            if (wanted >= buffer_capacity) {
                if (_file.read(into, qint64(wanted)) != qint64(wanted))
                    throw FileFormatError(
                        _path, QStringLiteral("read error at byte %1: ").arg(_pos) + _file.errorString());
                _pos += qint64(wanted);
                return;
            }
            fill();
        }
        const size_t n = std::min(wanted, _end - _begin);
        std::memcpy(into, _buffer->data() + _begin, n);
        _begin += n;
        into += n;
        wanted -= n;
        _pos += qint64(n);
    }
}

void FortranRecordFile::marker() { (void)int32(); }

bool FortranRecordFile::next_record()
{
    // Only an exact end counts as the end: 1 to 3 leftover bytes make `marker` throw.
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
    // Checked before the resize, so a damaged count fails before memory is requested for it.
    const qint64 bytes = bytes_for(count, qint64(sizeof(T)), what);
    out.resize(size_t(count));
    read(reinterpret_cast<char*>(out.data()), bytes, what);
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        qFromLittleEndian<T>(out.data(), count, out.data());
}

void FortranRecordFile::floats(qint64 count, std::vector<float>& out) { array(count, out, "reals"); }

const char* FortranRecordFile::float_bytes(qint64 count, std::vector<char>& scratch)
{
    const qint64 bytes = bytes_for(count, 4, "reals");
    // Reals that run past the buffered bytes are copied, since a pointer needs them in one piece.
    if (size_t(bytes) <= _end - _begin) {
        const char* in_place = _in_place = _buffer->data() + _begin;
        _begin += size_t(bytes);
        _pos += bytes;
        return in_place;
    }
    _in_place = nullptr;
    scratch.resize(size_t(bytes));
    read(scratch.data(), bytes, "reals");
    return scratch.data();
}

std::shared_ptr<const void> FortranRecordFile::holder_of(const char* data) const
{
    // Only the latest result in place is recognised; ask before the next read, which may change
    // the buffer.
    if (data != _in_place)
        return nullptr;
    return _buffer;
}

void FortranRecordFile::int32s(qint64 count, std::vector<qint32>& out) { array(count, out, "integers"); }

void FortranRecordFile::float64s(qint64 count, std::vector<double>& out) { array(count, out, "reals"); }

void FortranRecordFile::skip(qint64 count, qint64 size)
{
    const qint64 bytes = bytes_for(count, size, "skipped values");
    const qint64 buffered = qint64(_end - _begin);
    if (bytes <= buffered) {
        _begin += size_t(bytes);
        _pos += bytes;
        return;
    }
    // The file is already ahead of `_pos` by the buffered bytes, so the target is counted from
    // `_pos`. At 100 with 8 bytes buffered, skipping 20 seeks to 120, not to 128.
    _begin = _end = 0;
    if (!_file.seek(_pos + bytes))
        throw FileFormatError(_path, QStringLiteral("cannot seek to byte %1").arg(_pos + bytes));
    _pos += bytes;
}
