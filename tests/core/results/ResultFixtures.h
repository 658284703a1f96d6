/*
 * Builds the inputs that the result readers and the CSV export are tested with: a small in-memory
 * study and solver files held as bytes. Values are appended to a Payload, RecordFile frames each
 * payload between length markers, and result_header joins the four opening records, after which a
 * test adds its own time records. The section counts given to study_with and the spans given to
 * result_header are set independently, so a test can make them agree or clash. Spans count
 * cross-sections from 1 through the whole network, while study_with counts them from 0 within a
 * reach.
 */
#pragma once

#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/study/Study.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <initializer_list>
#include <memory>
#include <vector>

// A study whose enabled reaches have the given numbers of V-shaped
// cross-sections: banks at elevation 10, x = 0 and 20, bottom 0 at x = 10.
inline std::unique_ptr<Study> study_with(const std::vector<int>& sections, bool sediment = false)
{
    auto study = Study::new_(QStringLiteral("my study"), QString());
    River& river = *study->river();
    auto node = river.add_node();
    std::shared_ptr<SedimentLayer> layer;
    if (sediment) {
        layer = std::make_shared<SedimentLayer>(study->status());
        river.sediment_layers()->insert(0, layer);
    }
    for (size_t r = 0; r < sections.size(); ++r) {
        auto next = river.add_node();
        auto reach = river.add_edge(node, next);
        // The end node starts the next reach, so the reaches form one chain: sizes { 10, 15 } add
        // three nodes and two edges.
        node = next;
        for (int i = 0; i < sections[r]; ++i) {
            ProfileXYZPtr profile = reach->reach()->insert(i);
            profile->set_name(QStringLiteral("r%1s%2").arg(r).arg(i));
            profile->set_kp(100.0 * i);
            std::vector<PointXYZPtr> points;
            for (const auto& [x, z] : { std::pair { 0.0, 10.0 }, { 10.0, 0.0 }, { 20.0, 10.0 } })
                points.push_back(std::make_shared<PointXYZ>(x, 0.0, z, QString(), profile.get(), study->status()));
            profile->set_points(std::move(points));
            // Only the first cross-section of a reach gets the layer, and one SedimentLayer object
            // is shared between the reaches.
            if (layer && i == 0)
                profile->set_sl(layer);
        }
    }
    return study;
}

// One record's payload, little-endian.
class Payload {
public:
    Payload& i32(qint32 v) { return put(v); }
    Payload& f32(float v) { return put(v); }
    Payload& f64(double v) { return put(v); }
    Payload& ch(char c)
    {
        _bytes.append(c);
        return *this;
    }
    Payload& i32s(const std::vector<qint32>& vs)
    {
        for (qint32 v : vs)
            i32(v);
        return *this;
    }
    Payload& f32s(const std::vector<float>& vs)
    {
        for (float v : vs)
            f32(v);
        return *this;
    }
    Payload& f64s(const std::vector<double>& vs)
    {
        for (double v : vs)
            f64(v);
        return *this;
    }
    const QByteArray& bytes() const { return _bytes; }

private:
    template <class T> Payload& put(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        _bytes.append(raw, int(sizeof(T)));
        return *this;
    }
    QByteArray _bytes;
};

// A file of Fortran sequential records as the solver writes them.
class RecordFile {
public:
    RecordFile& record(const Payload& p)
    {
        Payload marker;
        // The marker is the payload's size in bytes without the markers themselves: a bin_values
        // record of 25 floats makes 4 + 8 + 1 + 100 = 113, and takes 121 bytes of the file.
        marker.i32(p.bytes().size());
        _bytes += marker.bytes() + p.bytes() + marker.bytes();
        _ends.push_back(_bytes.size());
        return *this;
    }
    const QByteArray& bytes() const { return _bytes; }
    // Where each record ends, to cut the file between or inside records.
    const std::vector<int>& record_ends() const { return _ends; }
    void write(const QString& path) const
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(_bytes);
    }

private:
    QByteArray _bytes;
    std::vector<int> _ends;
};

using Bounds = std::vector<std::pair<qint32, qint32>>;

// Records 1 to 4 of a BIN file (`gra`: of a GRA file).
inline RecordFile result_header(const Bounds& reaches, qint32 version = 81, bool gra = false)
{
    qint32 sections = 0;
    Payload bounds;
    for (const auto& [first, last] : reaches) {
        bounds.i32(first).i32(last);
        // The total is the highest last section, not the sum of the span lengths, so overlapping
        // spans { 1, 10 } and { 5, 25 } still give 25.
        sections = std::max(sections, last);
    }
    RecordFile file;
    file.record(Payload().i32(qint32(reaches.size())).i32(sections).i32(version)).record(bounds);
    file.record(Payload().f32s(std::vector<float>(size_t(sections), 1.0f)));
    if (gra)
        file.record(Payload().i32s(std::vector<qint32>(size_t(sections), 0)));
    else
        file.record(Payload().f32s(std::vector<float>(3 * size_t(sections), 2.0f)));
    return file;
}

// The count written is the length of `values`, so a record may cover fewer cross-sections than the
// header announced.
inline Payload bin_values(double time, char key, const std::vector<float>& values)
{
    return Payload().i32(qint32(values.size())).f64(time).ch(key).f32s(values);
}

// 0, 1, 2, ... plus `base`.
inline std::vector<float> ramp(int n, float base)
{
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = base + float(i);
    return v;
}
