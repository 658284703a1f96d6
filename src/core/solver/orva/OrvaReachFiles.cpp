/*
 * Formats reaches as the text of the geometry, network, friction, initial condition and DEV files.
 * st_body sends each point through put_point into one growing buffer and reuses the columns of the
 * last sediment layer set. st_sections counts the lines that st_body writes without formatting
 * them, so the two must change together. The network, friction, initial condition and DEV bodies
 * go through per_reach, which numbers the reaches by position: they need the same list, or a
 * number would mean another reach from file to file.
 */
#include "core/solver/orva/OrvaReachFiles.h"

#include "core/geometry/StFile.h"
#include "core/model/friction/FrictionList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/model/stricklers/Stricklers.h"
#include "core/solver/orva/OrvaFormat.h"

#include <QDir>
#include <cstring>
#include <limits>
#include <stdexcept>

using namespace orva_format;

namespace orva_files {

namespace {

// The two arrays pair up by index, so a reordered value needs its name moved with it.
void require_numbers(const SedimentLayer& layer_set, qint64 row, const Layer& layer)
{
    const double values[] = { layer.height(), layer.d50(), layer.sigma(), layer.critical_constraint() };
    static const char* const columns[] = { "height", "d50", "sigma", "critical constraint" };
    for (int c = 0; c < 4; ++c)
        if (!is_number(values[c]))
            no_number(QStringLiteral("Sediment layers '%1'").arg(layer_set.name()), row, QLatin1String(columns[c]));
}

// A layer set's columns, formatted once per set rather than once per
// point: the geometry of a big river shares a handful of sets.
struct LayerColumns {
    // The set the columns were made from, compared by address and not owned: it must outlive this
    // object and stay unchanged meanwhile, as a change would go unnoticed.
    const SedimentLayer* set = nullptr;
    std::vector<double> heights;
    // What a cross-section's header line gets: the number of layers, then height, d50, sigma and
    // critical constraint of each.
    QByteArray header;
    // One per entry of `heights`: the text behind the height. The points reuse it behind an
    // elevation instead.
    std::vector<QByteArray> tails;
    // Bytes of all tails together, from which put_point works out the room it needs.
    qint64 tails_size = 0;

    void prepare(const SedimentLayer& layer_set)
    {
        if (set == &layer_set)
            return;
        set = &layer_set;
        heights.clear();
        tails.clear();
        tails_size = 0;
        const auto layers = layer_set.layers();
        header = ' ' + right(qint64(layers.size()), 3);
        qint64 row = 0;
        for (const LayerPtr& layer : layers) {
            require_numbers(layer_set, ++row, *layer);
            heights.push_back(layer->height());
            QByteArray tail;
            for (double value : { layer->d50(), layer->sigma(), layer->critical_constraint() }) {
                tail += ' ';
                append_plain(tail, value, 10);
            }
            header += ' ';
            append_plain(header, layer->height(), 10);
            header += tail;
            tails_size += tail.size();
            tails.push_back(tail);
        }
    }
};

// Point names are short and nearly always plain ASCII; `at` has room for
// three bytes per character and the padding. The field is three
// characters wide, however many bytes an accented name takes.
char* put_name(char* at, const QString& name)
{
    char* p = at;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            // Starts over from `at`: the UTF-8 text of the whole name overwrites the characters
            // already copied.
            const QByteArray utf8 = name.toUtf8();
            std::memcpy(at, utf8.constData(), size_t(utf8.size()));
            p = at + utf8.size();
            // Counts code points, not bytes: "é" takes two bytes and still gets two blanks, as "e"
            // would.
            for (int characters = name.toUcs4().size(); characters < 3; ++characters)
                *p++ = ' ';
            return p;
        }
        *p++ = char(c.unicode());
    }
    while (p < at + 3)
        *p++ = ' ';
    return p;
}

// The text of a big file, grown ahead of each record and written through
// a pointer rather than field by field.
class TextBuffer {
public:
    explicit TextBuffer(qint64 size_hint) { _bytes.resize(int(std::min<qint64>(size_hint, limit / 2))); }

    // The pointer holds until the next call that may grow the buffer, since resizing can move the
    // bytes. Growth at least doubles, up to the limit: with 990 of 1000 bytes used, asking for 50
    // needs 1040 and makes the buffer 2000.
    char* room(qint64 size)
    {
        // Added up in 64 bits, so that the sum cannot overflow before it is compared with the
        // limit.
        const qint64 needed = _used + size;
        if (needed > limit)
            throw std::runtime_error("an ST file of more than 2 GB cannot be written");
        if (needed > _bytes.size())
            _bytes.resize(int(std::min<qint64>(std::max<qint64>(needed, 2 * qint64(_bytes.size())), limit)));
        return _bytes.data() + _used;
    }
    // `end` must lie in the room last handed out. It sets the used length outright, so room that
    // was asked for but not filled costs nothing.
    void done(const char* end) { _used = int(end - _bytes.constData()); }
    void append(const QByteArray& text)
    {
        std::memcpy(room(text.size()), text.constData(), size_t(text.size()));
        _used += text.size();
    }
    QByteArray take()
    {
        // Cuts off the room never filled. The bytes are moved out, so this is the last call on the
        // buffer.
        _bytes.resize(_used);
        return std::move(_bytes);
    }

private:
    static constexpr qint64 limit = std::numeric_limits<int>::max() - 64;
    QByteArray _bytes;
    // Length of the text so far; the size of `_bytes` is the room, mostly larger.
    int _used = 0;
};

void put_point(TextBuffer& out, const PointXYZ& point, LayerColumns& columns)
{
    const SedimentLayerPtr sl = point.sl();
    if (sl)
        columns.prepare(*sl);
    const size_t layers = sl ? columns.heights.size() : 0;
    // The most the line can take, as the put functions write without a check: three numbers with
    // their blanks, three bytes per character of the name, then 8 for name padding (3), the blank
    // behind it, the layer count (3) and the line end. A new field needs its share here.
    char* p = out.room(3 * (max_number + 1) + 3 * qint64(point.name().size()) + 8 + qint64(layers) * (max_number + 1)
        + columns.tails_size);
    // Left-aligned and cut at 12 characters, so a long coordinate cannot push the later fields out
    // of place.
    p = put_fixed(p, point.x(), 4, 12, true, true);
    *p++ = ' ';
    p = put_fixed(p, point.y(), 4, 12, true, true);
    *p++ = ' ';
    p = put_fixed(p, point.z(), 4, 12, true, true);
    *p++ = ' ';
    p = put_name(p, point.name());
    *p++ = ' ';
    if (sl) {
        p = put_right(p, qint64(layers), 3);
        double bottom = point.z();
        for (size_t k = 0; k < layers; ++k) {
            // Layers stack downwards from the point: z 10 with heights 0.5 and 0.25 gives 9.5,
            // then 9.25. Rounding at each step keeps binary residue out of the shortest text,
            // where 0.3 less 0.1 would otherwise print as 0.19999999999999998.
            bottom = rounded(bottom - columns.heights[k], 5);
            *p++ = ' ';
            p = put_plain(p, bottom, 10);
            const QByteArray& tail = columns.tails[k];
            std::memcpy(p, tail.constData(), size_t(tail.size()));
            p += tail.size();
        }
    }
    *p++ = '\n';
    out.done(p);
}

// A reach for which `line` appends nothing still uses up its number, so the later ones keep
// theirs.
template <class F> QByteArray per_reach(const Reaches& reaches, F line)
{
    QByteArray out;
    for (size_t i = 0; i < reaches.size(); ++i)
        line(out, qint64(i + 1), reaches[i]);
    return out;
}

}

// `has_sediment` is raised here but never cleared: the caller sets it to false first, and one flag
// can then gather over several reaches.
QByteArray st_body(const Reach& reach, bool& has_sediment)
{
    qint64 points = 0;
    for (const ProfileXYZPtr& profile : reach.profiles())
        points += qint64(profile->points().size());
    // Only a starting size; a low guess costs a regrowth, not text.
    TextBuffer out(points * 48 + qint64(reach.profiles().size()) * 90);

    LayerColumns columns;
    int number = 0;
    for (const ProfileXYZPtr& profile : reach.profiles()) {
        // The geometry's own header, numbered from 1, then the sediment part.
        QByteArray header = st_file::header_line(++number, *profile);
        // A blank over the header's last character lets the sediment columns continue the same
        // line; the line end is added after them.
        header[header.size() - 1] = ' ';
        if (const auto& sl = profile->sl()) {
            has_sediment = true;
            columns.prepare(*sl);
            header += columns.header;
        }
        out.append(header + '\n');
        for (const PointXYZPtr& point : profile->points())
            put_point(out, *point, columns);
        // Closes the cross-section, even one without points; st_sections counts this line too.
        out.append(QByteArrayLiteral("     999.9990     999.9990     999.9990\n"));
    }
    return out.take();
}

std::vector<SolverMessages::Section> st_sections(const Reach& reach)
{
    std::vector<SolverMessages::Section> sections;
    // The writer puts the comment line first; then each cross-section
    // takes its header, its points and its end line.
    int line = int(comment_line(QStringLiteral(".ST")).count('\n')) + 1;
    for (const ProfileXYZPtr& profile : reach.profiles()) {
        const int last = line + int(profile->points().size()) + 1;
        sections.push_back({ profile->name(), profile->kp(), line, last });
        line = last + 1;
    }
    return sections;
}

// Id 0 gives "net/Reach_001.ST", with the platform's own separator.
QString st_path(const RiverReach& reach)
{
    return QStringLiteral("net") + QDir::separator() + reach_stem(reach.id()) + QStringLiteral(".ST");
}

QByteArray net_body(const Reaches& reaches)
{
    // The position is not used: the third reach of the list is still Reach_007 if its id is 6.
    return per_reach(reaches, [](QByteArray& out, qint64, const RiverReachPtr& reach) {
        out += reach_stem(reach->id()).toUtf8() + ' ' + node_code(reach->node1()->id()) + ' '
            + node_code(reach->node2()->id()) + ' ' + st_path(*reach).toUtf8() + '\n';
    });
}

QByteArray rug_body(const Reaches& reaches)
{
    return per_reach(reaches, [](QByteArray& out, qint64 number, const RiverReachPtr& reach) {
        qint64 row = 0;
        for (const FrictionPtr& zone : reach->frictions()->frictions()) {
            // Counted before the skip below, so that an error names the zone's place in the whole
            // list.
            ++row;
            const StricklersPtr& strickler = zone->begin_strickler();
            if (!strickler)
                continue;
            // Reach 2 starts its line with "K  2" and six blanks, ten characters before the four
            // fields of ten.
            out += 'K';
            append_right(out, number, 3);
            out += "      ";
            const double values[] = { zone->begin_kp(), zone->end_kp(), strickler->minor(), strickler->medium() };
            static const char* const columns[] = { "begin KP", "end KP", "minor", "medium" };
            for (int c = 0; c < 4; ++c) {
                if (!is_number(values[c]))
                    no_number(
                        QStringLiteral("Friction of reach '%1'").arg(reach->name()), row, QLatin1String(columns[c]));
                append_fixed(out, values[c], 3, 10);
            }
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
        // Starts again at 1 in each reach and serves twice, as the second column of the file and
        // as the row an error names.
        qint64 row = 0;
        for (const auto& data : conditions.get(reach)->data()) {
            ++row;
            const double values[] = { data->discharge(), data->elevation(), data->kp() };
            static const char* const columns[] = { "discharge", "elevation", "kp" };
            for (int c = 0; c < 3; ++c)
                if (!is_number(values[c]))
                    no_number(QStringLiteral("Initial conditions of reach '%1'").arg(reach->name()), row,
                        QLatin1String(columns[c]));
            out += QByteArray::number(number) + ' ' + QByteArray::number(row) + ' ';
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
    // Reach 2 gives the lines "YD  2" and "YG  2", which hold nothing but the number.
    return per_reach(reaches, [](QByteArray& out, qint64 number, const RiverReachPtr&) {
        const QByteArray n = right(number, 3);
        out += "YD" + n + "\nYG" + n + '\n';
    });
}

}
