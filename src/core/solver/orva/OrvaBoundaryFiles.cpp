/*
 * Turns a river's boundary conditions and lateral contributions into the text of the solver's
 * input files. boundary_files() sorts the node conditions into four lists by type;
 * conditions_body() and qso_body() then write such a list, while lat_body() reads the
 * contributions from the river directly. Each series is checked for numbers first, then written as
 * a title comment, a '$' line that says where it applies, a column header and its rows. A bad
 * value ends the export with an exception, so no partial text is returned.
 */
#include "core/solver/orva/OrvaBoundaryFiles.h"

#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/river/River.h"
#include "core/solver/orva/OrvaFormat.h"

#include <cmath>
#include <stdexcept>

using namespace orva_format;

namespace orva_files {

namespace {

// Integer times stay integers; every other value is a real.
void append_value(QByteArray& out, const QVariant& value)
{
    // Decided by the stored type, not by the value: an integer 3600 is written "3600", a double
    // 3600 as "3600.0".
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        append_right(out, value.toLongLong(), 10);
        return;
    default:
        append_plain(out, value.toDouble(), 10);
    }
}

// Before a line is written: a half-written series is no use to anyone.
void require_numbers(const char* kind, const ValueTable& table)
{
    const std::vector<ValueTable::Row> rows = table.data();
    for (size_t r = 0; r < rows.size(); ++r) {
        const QVariant* cells[] = { &rows[r].first, &rows[r].second };
        for (int c = 0; c < 2; ++c) {
            bool ok = false;
            // Two tests, because a cell that does not convert gives 0 with ok false, which
            // is_number() alone would accept. The row is reported from 1.
            if (!is_number(cells[c]->toDouble(&ok)) || !ok)
                no_number(QStringLiteral("%1 '%2'").arg(QLatin1String(kind), table.name()), qint64(r + 1),
                    table.header().value(c));
        }
    }
}

const char condition_kind[] = "Boundary condition";

QByteArray column_header(const QStringList& header)
{
    // The star takes the first of the ten columns of the first field, hence 9 for the first title
    // and 10 for the second. A longer title is not cut.
    return '*' + right(header.value(0).toUtf8(), 9) + '|' + right(header.value(1).toUtf8(), 10) + '\n';
}

QByteArray title(const BoundaryCondition& condition)
{
    const RiverNodePtr& node = condition.node();
    return "* " + node->name().toUtf8() + " (" + node_code(node->id()) + ") " + condition.bctype().toUtf8() + '\n';
}

// A first value wider than its field of 10 would run into an unpadded
// second one, and no reader could tell the two numbers apart: only then a
// blank goes between them.
void keep_apart(QByteArray& out, int first, int second)
{
    // Example: "1234567.000" has 11 characters, so a second field "123456.789", which fills its
    // 10, gets a blank before it. A second field "     2.500" already starts with one and stays as
    // it is.
    if (second - first > 10 && second < out.size() && out[second] != ' ')
        out.insert(second, ' ');
}

// Three decimals in two fields of 10. `sign` turns the values only, never the times.
void append_fixed_rows(QByteArray& out, const std::vector<ValueTable::Row>& rows, double sign = 1.0)
{
    for (const auto& [time, value] : rows) {
        const int first = out.size();
        append_fixed(out, time.toDouble(), 3, 10);
        const int second = out.size();
        append_fixed(out, sign * value.toDouble(), 3, 10);
        keep_apart(out, first, second);
        out += '\n';
    }
}

}

// Keeps the order of the tabs, and the order within each tab, in every list. A type that none of
// the branches names goes into no file.
BoundaryFiles boundary_files(const River& river)
{
    BoundaryFiles files;
    const auto& list = *river.boundary_condition();
    for (const QString& tab : BoundaryConditionList::_tabs_list()) {
        for (const BoundaryConditionPtr& condition : list.get_tab(tab)) {
            // has_node() comes first because the node is dereferenced right after it; title() and
            // the '$' lines also rely on each kept condition having a node.
            if (!condition->has_node() || !river.is_enable_node(*condition->node()))
                continue;
            const QString& type = condition->bctype();
            if (type == QLatin1String("ZD"))
                files.ava.push_back(condition);
            else if (type == QLatin1String("TD") || type == QLatin1String("PC"))
                files.hyd.push_back(condition);
            else if (type == QLatin1String("TZ"))
                files.lim.push_back(condition);
            else if (type == QLatin1String("SL"))
                files.qso.push_back(condition);
        }
    }
    return files;
}

// Only the first column depends on `minutes`: 5400 seconds become "90.0", a real even when the
// stored time is an integer. The second column is written by its own type in both cases.
QByteArray conditions_body(const Conditions& conditions, bool minutes)
{
    QByteArray out;
    for (const BoundaryConditionPtr& condition : conditions) {
        require_numbers(condition_kind, *condition);
        out += title(*condition) + '$' + node_code(condition->node()->id()) + '\n' + column_header(condition->header());
        for (const auto& [x, y] : condition->data()) {
            const int first = out.size();
            if (minutes)
                append_plain(out, x.toDouble() / 60.0, 10);
            else
                append_value(out, x);
            const int second = out.size();
            append_value(out, y);
            keep_apart(out, first, second);
            out += '\n';
        }
    }
    return out;
}

QByteArray qso_body(const Conditions& conditions)
{
    QByteArray out;
    for (const BoundaryConditionPtr& condition : conditions) {
        // The grain sizes exist only in the Solid class. The "SL" type that picked the condition
        // is just a string, so the class is checked here and a mismatch throws instead of being
        // read wrongly.
        const auto* found = dynamic_cast<const boundary_condition::Solid*>(condition.get());
        if (!found)
            throw std::logic_error("a solid condition without grain sizes");
        const auto& solid = *found;
        require_numbers(condition_kind, solid);
        // d50 and sigma follow the node code on the '$' line. A condition without rows gets "
        // default" after them, and then a column header with nothing below it.
        out += title(solid) + '$' + node_code(solid.node()->id()) + ' ' + plain(solid.d50()) + ' '
            + plain(solid.sigma()) + (solid.len() == 0 ? " default\n" : "\n") + column_header(solid.header());
        append_fixed_rows(out, solid.data());
    }
    return out;
}

// Goes through the contributions tab by tab and leaves out those with no reach or with a disabled
// one.
QByteArray lat_body(const River& river)
{
    QByteArray out;
    const auto& list = *river.lateral_contribution();
    for (const QString& tab : LateralContributionList::_tabs_list()) {
        for (const LateralContributionPtr& contribution : list.get_tab(tab)) {
            const RiverReachPtr& reach = contribution->edge();
            if (!reach || !reach->is_enable())
                continue;
            const QString owner = QStringLiteral("Lateral contribution '%1'").arg(contribution->name());
            // The two KPs are not part of the table, so require_numbers() does not cover them;
            // they are checked here before anything of this contribution is written.
            if (!is_number(contribution->begin_kp()))
                no_number(owner, QStringLiteral("begin KP"));
            if (!is_number(contribution->end_kp()))
                no_number(owner, QStringLiteral("end KP"));
            require_numbers("Lateral contribution", *contribution);
            // The edge id counts from 0 and the file from 1: id 0 is written "  1".
            const QByteArray number = right(qint64(river.get_edge_id(*reach) + 1), 3);
            out += "* " + reach->name().toUtf8() + " (" + number + ") " + contribution->lctype().toUtf8() + '\n';
            out += '$' + number + "    " + fixed(contribution->begin_kp(), 4, 10) + ' '
                + fixed(contribution->end_kp(), 4, 10) + '\n';
            out += column_header(contribution->header());
            // An "EV" contribution is written with its sign turned: 2.5 becomes "-2.500". Other
            // types keep theirs.
            append_fixed_rows(out, contribution->data(), contribution->lctype() == QLatin1String("EV") ? -1.0 : 1.0);
        }
    }
    return out;
}

}
