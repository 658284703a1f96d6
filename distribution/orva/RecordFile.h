#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orva {

// A file of Fortran unformatted sequential records: a 4-byte length, the
// payload and the length again, all little-endian whatever the host. A record
// is assembled in memory and written with one call.
class RecordFile {
public:
    explicit RecordFile(const std::string& path); // throws std::runtime_error
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    RecordFile& int32(std::int32_t value);
    RecordFile& float32(float value);
    RecordFile& float64(double value);
    RecordFile& byte(char value);
    void end_record(); // throws std::runtime_error when the disk refuses it
    void close(); // throws std::runtime_error

private:
    void put(std::uint64_t bits, int bytes);

    std::string _path;
    std::FILE* _file = nullptr;
    std::vector<unsigned char> _record;
};

} // namespace orva
