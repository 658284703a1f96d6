/*
 * Builds the text bodies of three solver input files from the study's river and reservoirs.
 * sin_body and var_body walk the same list of hydraulic structures and keep those whose input
 * reach is enabled; cas_body walks the reservoirs that have a node. Each call appends line by line
 * to its own QByteArray and returns it, so the calls share no buffer, but cas_body reorders the
 * rows of the reservoirs it writes.
 */
#include "core/solver/orva/OrvaStructureFiles.h"

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/river/River.h"
#include "core/solver/orva/OrvaFormat.h"
#include "core/tools/Logger.h"

#include <array>

using namespace orva_format;

namespace orva_files {

namespace {

// S2 and S3 share a letter, as do OR and CV, so the type cannot be read back from it. ND and any
// unlisted type give '*', the mark that also opens the heading lines below.
char letter(const QString& type)
{
    static const std::pair<const char*, char> letters[]
        = { { "ND", '*' }, { "S1", 'D' }, { "S2", 'T' }, { "S3", 'T' }, { "OR", 'O' }, { "OC", 'B' }, { "OV", 'F' },
              { "CV", 'O' }, { "V1", 'V' }, { "V2", 'W' }, { "BO", 'A' }, { "UD", 'X' }, { "PO", 'P' } };
    for (const auto& [code, l] : letters)
        if (type == QLatin1String(code))
            return l;
    return '*';
}

// The solver's five places: each type leaves out or adds its own.
std::array<double, 5> places(const BasicHS& basic)
{
    std::vector<double> p;
    for (const BHSValuePtr& value : basic.parameters())
        p.push_back(value->value().toDouble());
    const QString& type = basic.type();
    // Five parameters pass through in order whatever the type; shorter lists are placed by count
    // and type together.
    if (p.size() == 5)
        return { p[0], p[1], p[2], p[3], p[4] };
    if (p.size() == 4 && type == QLatin1String("S3"))
        return { 0.0, p[0], p[1], p[2], p[3] };
    if (p.size() == 4 && type == QLatin1String("OC"))
        return { p[0], p[1], p[2], p[3], 0.0 };
    // Parameters 1, 2, 3 become 1, 2, 0, 3, 9999.99: the third moves to the fourth place.
    if (p.size() == 3 && type == QLatin1String("S1"))
        return { p[0], p[1], 0.0, p[2], 9999.99 };
    if (p.size() == 3 && type == QLatin1String("BO"))
        return { p[0], p[1], p[2], 0.0, 0.0 };
    // Reached by any other pairing, such as an S1 with four parameters; all five columns are still
    // filled.
    return { 9999.999, 9999.999, 9999.999, 9999.999, 9999.999 };
}

bool on_enabled_reach(const HydraulicStructure& structure)
{
    return structure.input_reach() && structure.input_reach()->is_enable();
}

}

QByteArray sin_body(const River& river)
{
    QByteArray out;
    for (const HydraulicStructurePtr& structure : river.hydraulic_structures()->lst()) {
        if (!on_enabled_reach(*structure) || !structure->input_kp())
            continue;
        const double kp = *structure->input_kp();
        out += "* ouvrage au pk " + fixed(kp, 1, 12) + ' ' + structure->name().toUtf8() + '\n';
        const QByteArray reach = QByteArray::number(river.get_edge_id(*structure->input_reach()) + 1);
        for (const BasicHSPtr& basic : structure->basic_structures()) {
            out += letter(basic->type());
            out += ' ' + reach + ' ' + fixed(kp, 3, 12);
            for (double value : places(*basic)) {
                out += ' ';
                append_fixed(out, value, 3, 10);
            }
            // Spaces separate the columns, so "Gate 1" is written as Gate_1 to stay one field.
            out += ' ' + basic->name().replace(QLatin1Char(' '), QLatin1Char('_')).toUtf8() + '\n';
        }
    }
    return out;
}

QByteArray var_body(const River& river)
{
    QByteArray out;
    for (const HydraulicStructurePtr& structure : river.hydraulic_structures()->lst()) {
        if (!on_enabled_reach(*structure))
            continue;
        for (const BasicHSPtr& basic : structure->basic_structures()) {
            logger::info(basic->type());
            if (basic->type() == QLatin1String("CV"))
                out += '$' + basic->name().toUtf8() + " clapet\n";
        }
    }
    return out;
}

QByteArray cas_body(const ReservoirList& reservoirs)
{
    QByteArray out;
    for (const ReservoirPtr& reservoir : reservoirs.lst()) {
        const RiverNodePtr& node = reservoir->node();
        if (!node)
            continue;
        reservoir->sort();
        const QByteArray code = node_code(node->id());
        out += "* " + node->name().toUtf8() + " (" + code + ") Reservoir\n$" + code + "\n*  Elev(m)|  Area(ha)\n";
        // Counts from 1 after the sort, so a reported row number is the place in the sorted table.
        qint64 row = 0;
        for (const auto& [elevation, area] : reservoir->data()) {
            ++row;
            // When neither cell holds a number, the elevation is the one named.
            if (!is_number(elevation) || !is_number(area))
                no_number(QStringLiteral("Reservoir '%1'").arg(reservoir->name()), row,
                    is_number(elevation) ? QStringLiteral("surface") : QStringLiteral("elevation"));
            append_fixed(out, elevation, 3, 10);
            append_fixed(out, area, 3, 10);
            out += '\n';
        }
    }
    return out;
}

}
