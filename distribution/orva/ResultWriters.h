#pragma once

#include "Model.h"
#include "RecordFile.h"

#include <string>
#include <vector>

namespace orva {

// Written into the result files' headers; readers warn about 80 and below.
constexpr int solver_version = 81;

// BIN: counts, each reach's first and last section, the sections' KPs and
// lowest points, then one Z and one Q record per output time.
class BinWriter {
public:
    BinWriter(const std::string& path, const Model& model);
    void write(double time, const std::vector<double>& levels, const std::vector<double>& discharges);
    void close() { _file.close(); }

private:
    void values(double time, char key, const std::vector<double>& values);
    RecordFile _file;
};

// GRA: the same header, then the bed layers of every point per output time.
// This solver does not move sediment, so every time carries the layers read.
class GraWriter {
public:
    GraWriter(const std::string& path, const Model& model);
    void write(double time);
    void close() { _file.close(); }

private:
    RecordFile _file;
    const Model& _model;
};

} // namespace orva
