/*
 * Lays out the model and the computed values as the records of two result files. Each constructor
 * writes the shared header and one block of its own, and each write call then appends the records
 * of one output time. Records carry no names, so their order and the order of values inside them
 * are the format. GraWriter rereads the model at every write, so the model must outlive it.
 */
#include "ResultWriters.h"

namespace orva {

namespace {
void write_header(RecordFile& file, const Model& model)
{
    file.int32(static_cast<std::int32_t>(model.reaches.size()))
        .int32(static_cast<std::int32_t>(model.section_count))
        .int32(solver_version)
        .end_record();
    // Section numbers are one-based and inclusive: a reach with first 0 and 5 sections gives 1 and
    // 5, and the next one starts at 6.
    for (const auto& reach : model.reaches)
        file.int32(static_cast<std::int32_t>(reach.first + 1))
            .int32(static_cast<std::int32_t>(reach.first + reach.sections.size()));
    file.end_record();
    for (const auto& reach : model.reaches)
        for (const auto& section : reach.sections)
            file.float32(static_cast<float>(section.kp()));
    file.end_record();
}
}

BinWriter::BinWriter(const std::string& path, const Model& model)
    : _file(path)
{
    write_header(_file, model);
    for (const auto& reach : model.reaches)
        for (const auto& section : reach.sections)
            _file.float32(static_cast<float>(section.lowest().x))
                .float32(static_cast<float>(section.lowest().y))
                .float32(static_cast<float>(section.lowest().z));
    _file.end_record();
}

void BinWriter::values(double time, char key, const std::vector<double>& values)
{
    // The payload is 13 bytes and then 4 per value, so 10 values make 53.
    _file.int32(static_cast<std::int32_t>(values.size())).float64(time).byte(key);
    for (double value : values)
        _file.float32(static_cast<float>(value));
    _file.end_record();
}

void BinWriter::write(double time, const std::vector<double>& levels, const std::vector<double>& discharges)
{
    values(time, 'Z', levels);
    values(time, 'Q', discharges);
}

GraWriter::GraWriter(const std::string& path, const Model& model)
    : _file(path)
    , _model(model)
{
    write_header(_file, model);
    for (const auto& points : model.sediment)
        _file.int32(static_cast<std::int32_t>(points.size()));
    _file.end_record();
}

void GraWriter::write(double time)
{
    const auto& sediment = _model.sediment;
    _file.int32(static_cast<std::int32_t>(sediment.size())).float64(time).int32(1).end_record();
    // The layers follow as one flat list, so a reader needs both count records to cut it up. All
    // three loops must walk the model in the same order.
    for (const auto& points : sediment)
        _file.int32(static_cast<std::int32_t>(points.size()));
    _file.end_record();
    for (const auto& points : sediment)
        for (const auto& layers : points)
            _file.int32(static_cast<std::int32_t>(layers.size()));
    _file.end_record();
    for (const auto& points : sediment)
        for (const auto& layers : points)
            for (const auto& layer : layers)
                _file.float64(layer.height).float64(layer.d50).float64(layer.sigma);
    _file.end_record();
}

} // namespace orva
