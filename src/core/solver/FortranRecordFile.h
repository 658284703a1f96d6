#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

// A file of Fortran unformatted sequential records, little-endian: each
// record is a 4-byte length, the payload and the length again. The lengths
// are read and not trusted: the payload is read as its content says. Every
// read first checks what is left of the file, so a short file or a count
// beyond it is a FileFormatError and never an allocation.
class FortranRecordFile {
public:
    // FileFormatError when the file cannot be opened or is not a regular file.
    explicit FortranRecordFile(const QString& path);

    const QString& path() const { return _path; }
    qint64 remaining() const { return _size - _pos; }

    // A leading or trailing length.
    void marker();
    // The leading length of a next record; false at the end of the file.
    bool next_record();

    qint32 int32();
    double float64();
    char byte();
    // `count` values in one read into `out`, resized to them.
    void floats(qint64 count, std::vector<float>& out);
    // The little-endian bytes of `count` reals: in place when the buffer
    // holds them all, else copied into `scratch`. Valid until the next read.
    const char* float_bytes(qint64 count, std::vector<char>& scratch);
    // What keeps the bytes at `data`, just returned by `float_bytes`, valid
    // beyond the next read: the buffer they lie in, which is never filled
    // again while it is held. Null for bytes copied into a scratch.
    std::shared_ptr<const void> holder_of(const char* data) const;
    void int32s(qint64 count, std::vector<qint32>& out);
    void float64s(qint64 count, std::vector<double>& out);
    void skip(qint64 count, qint64 size);

private:
    // A count of `size`-byte items that must fit in what is left.
    qint64 bytes_for(qint64 count, qint64 size, const char* what) const;
    void read(char* into, qint64 bytes, const char* what);
    template <class T> void array(qint64 count, std::vector<T>& out, const char* what);

    // Records are read through a buffer of their own: the file is opened
    // unbuffered, so each byte is copied once on its way in.
    void fill();

    QString _path;
    QFile _file;
    std::shared_ptr<std::vector<char>> _buffer = std::make_shared<std::vector<char>>();
    // Buffers that were held when they were to be filled again.
    std::vector<std::shared_ptr<std::vector<char>>> _spares;
    // The last bytes `float_bytes` gave in place.
    const char* _in_place = nullptr;
    size_t _begin = 0;
    size_t _end = 0;
    qint64 _size = 0;
    qint64 _pos = 0;
};
