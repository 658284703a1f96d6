/*
 * Builds each record in a byte buffer that opens with four placeholder bytes, then fills in the
 * length, repeats it at the end and writes the whole buffer. The value methods only append and
 * return the object, so calls chain until end_record, which also opens the next record. Values
 * with no end_record after them do not reach the disk, and close comes last.
 */
#include "RecordFile.h"

#include <cstring>
#include <stdexcept>

namespace orva {

RecordFile::RecordFile(const std::string& path)
    : _path(path)
    , _file(std::fopen(path.c_str(), "wb"))
{
    if (!_file)
        throw std::runtime_error("cannot write the file '" + path + "'");
    _record.reserve(1 << 16);
    put(0, 4);
}

RecordFile::~RecordFile()
{
    if (_file)
        std::fclose(_file);
}

void RecordFile::put(std::uint64_t bits, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        _record.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

RecordFile& RecordFile::int32(std::int32_t value)
{
    put(static_cast<std::uint32_t>(value), 4);
    return *this;
}

RecordFile& RecordFile::float32(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bits, 4);
    return *this;
}

RecordFile& RecordFile::float64(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bits, 8);
    return *this;
}

RecordFile& RecordFile::byte(char value)
{
    _record.push_back(static_cast<unsigned char>(value));
    return *this;
}

void RecordFile::end_record()
{
    // The leading marker was reserved when the record began.
    const std::uint32_t length = static_cast<std::uint32_t>(_record.size() - 4);
    // The length leaves out its own marker: a record of one int32 holds 8 bytes here and stores 4.
    for (int i = 0; i < 4; ++i)
        _record[i] = static_cast<unsigned char>(length >> (8 * i));
    put(length, 4);
    if (std::fwrite(_record.data(), 1, _record.size(), _file) != _record.size())
        throw std::runtime_error("cannot write the file '" + _path + "'");
    _record.clear();
    put(0, 4);
}

void RecordFile::close()
{
    const bool ok = std::fclose(_file) == 0;
    // Cleared before the throw, or the destructor would close the file a second time.
    _file = nullptr;
    if (!ok)
        throw std::runtime_error("cannot write the file '" + _path + "'");
}

} // namespace orva
