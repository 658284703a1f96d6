#include "core/solver/orva/OrvaReachFiles.h"

#include "core/model/friction/FrictionList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/model/stricklers/Stricklers.h"
#include "core/solver/orva/OrvaFormat.h"

#include <QDir>
#include <charconv>

using namespace orva_format;

namespace orva_files {

namespace {

// A layer set's columns, formatted once per set rather than once per
// point: the geometry of a big river shares a handful of sets.
struct LayerColumns {
    const SedimentLayer* set = nullptr;
    std::vector<double> heights;
    QByteArray header;
    std::vector<QByteArray> tails;

    void prepare(const SedimentLayer& layer_set)
    {
        if (set == &layer_set)
            return;
        set = &layer_set;
        heights.clear();
        tails.clear();
        const auto layers = layer_set.layers();
        header = ' ' + right(qint64(layers.size()), 3);
        for (const LayerPtr& layer : layers) {
            heights.push_back(layer->height());
            QByteArray tail;
            for (double value : { layer->d50(), layer->sigma(), layer->critical_constraint() }) {
                tail += ' ';
                append_plain(tail, value, 10);
            }
            header += ' ';
            append_plain(header, layer->height(), 10);
            header += tail;
            tails.push_back(tail);
        }
    }
};

// The correctly rounded decimal value, as the text form would give it.
double round5(double value)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5).ptr;
    double rounded = value;
    std::from_chars(text, end, rounded);
    return rounded;
}

void append_header(QByteArray& out, int number, const ProfileXYZ& profile)
{
    for (qint64 value :
        { qint64(number), qint64(profile.code1()), qint64(profile.code2()), qint64(profile.number_points()) })
        append_right(out, value, 6);
    out += ' ';
    append_fixed(out, profile.kp(), 6, 12, false, true);
    out += ' ';
    if (profile.name().isEmpty())
        out += 'p' + QByteArray::number(profile.id()).rightJustified(3, '0');
    else
        out += profile.name().toUtf8();
    out += ' ';
}

void append_point(QByteArray& out, const PointXYZ& point, LayerColumns& columns)
{
    append_fixed(out, point.x(), 4, 12, true, true);
    out += ' ';
    append_fixed(out, point.y(), 4, 12, true, true);
    out += ' ';
    append_fixed(out, point.z(), 4, 12, true, true);
    out += ' ';
    const QByteArray name = point.name().toUtf8();
    out += name;
    if (name.size() < 3)
        out.append(3 - name.size(), ' ');
    out += ' ';
    if (const SedimentLayerPtr sl = point.sl()) {
        columns.prepare(*sl);
        append_right(out, qint64(columns.heights.size()), 3);
        double bottom = point.z();
        for (size_t k = 0; k < columns.heights.size(); ++k) {
            bottom = round5(bottom - columns.heights[k]);
            out += ' ';
            append_plain(out, bottom, 10);
            out += columns.tails[k];
        }
    }
    out += '\n';
}

template <class F> QByteArray per_reach(const Reaches& reaches, F line)
{
    QByteArray out;
    for (size_t i = 0; i < reaches.size(); ++i)
        line(out, qint64(i + 1), reaches[i]);
    return out;
}

}

QByteArray st_body(const Reach& reach, bool& has_sediment)
{
    size_t points = 0;
    for (const ProfileXYZPtr& profile : reach.profiles())
        points += profile->points().size();
    QByteArray out;
    out.reserve(int(std::min<size_t>(points * 48 + reach.profiles().size() * 90, 1u << 30)));

    LayerColumns columns;
    int number = 0;
    for (const ProfileXYZPtr& profile : reach.profiles()) {
        append_header(out, ++number, *profile);
        if (const auto& sl = profile->sl()) {
            has_sediment = true;
            columns.prepare(*sl);
            out += columns.header;
        }
        out += '\n';
        for (const PointXYZPtr& point : profile->points())
            append_point(out, *point, columns);
        out += "     999.9990     999.9990     999.9990\n";
    }
    return out;
}

QString st_path(const RiverReach& reach)
{
    return QStringLiteral("net") + QDir::separator() + reach_stem(reach.id()) + QStringLiteral(".ST");
}

QByteArray net_body(const Reaches& reaches)
{
    return per_reach(reaches, [](QByteArray& out, qint64, const RiverReachPtr& reach) {
        out += reach_stem(reach->id()).toUtf8() + ' ' + node_code(reach->node1()->id()) + ' '
            + node_code(reach->node2()->id()) + ' ' + st_path(*reach).toUtf8() + '\n';
    });
}

QByteArray rug_body(const Reaches& reaches)
{
    return per_reach(reaches, [](QByteArray& out, qint64 number, const RiverReachPtr& reach) {
        for (const FrictionPtr& zone : reach->frictions()->frictions()) {
            const StricklersPtr& strickler = zone->begin_strickler();
            if (!strickler)
                continue;
            out += 'K';
            append_right(out, number, 3);
            out += "      ";
            for (double value : { zone->begin_kp(), zone->end_kp(), strickler->minor(), strickler->medium() })
                append_fixed(out, value, 3, 10);
            out += '\n';
        }
    });
}

QByteArray ini_header() { return "$ date en minutes :       0.00\n* IB IS    discharge  elevation         kp\n"; }

QByteArray ini_rows(const Reaches& reaches, InitialConditionsDict& conditions)
{
    return per_reach(reaches, [&](QByteArray& out, qint64 number, const RiverReachPtr& reach) {
        if (!conditions.contains(reach))
            return;
        qint64 row = 0;
        for (const auto& data : conditions.get(reach)->data()) {
            out += QByteArray::number(number) + ' ' + QByteArray::number(++row) + ' ';
            append_fixed(out, data->discharge(), 5, 10);
            out += ' ';
            append_fixed(out, data->elevation(), 6, 11);
            out += ' ';
            append_fixed(out, data->kp(), 2, 9);
            out += '\n';
        }
    });
}

QByteArray dev_body(const Reaches& reaches)
{
    return per_reach(reaches, [](QByteArray& out, qint64 number, const RiverReachPtr&) {
        const QByteArray n = right(number, 3);
        out += "YD" + n + "\nYG" + n + '\n';
    });
}

}
