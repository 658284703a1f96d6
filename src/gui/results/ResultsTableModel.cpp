/*
 * Answers each cell request straight from the shared PlotData, so no value is copied into the
 * model. The kind decides what a row is: a reach for "reach", otherwise a cross-section of the
 * current reach. A new reach or new data resets the model, while a new time only announces changed
 * cells.
 */
#include "gui/results/ResultsTableModel.h"

#include "gui/results/ResultsTranslate.h"

namespace {

const OrderedTexts& headers_of(const std::shared_ptr<const TaveloTranslate>& trad, const QString& kind)
{
    // Static, so that the reference returned for a kind without headers outlives the call.
    static const OrderedTexts none;
    const OrderedTexts* table = trad->get_dict(QStringLiteral("table_headers_") + kind);
    return table ? *table : none;
}

QString fixed4(double v) { return QString::number(v, 'f', 4); }

}

ResultsTableModel::ResultsTableModel(QTableView* view, results::PlotDataPtr data, const QString& kind,
    std::shared_ptr<const TaveloTranslate> trad, QUndoStack* undo, QObject* parent)
    : TaveloTableModel(view, headers_of(trad, kind), {}, {}, trad, undo, kind, { QStringLiteral("rows_selection") },
        parent)
    , _data(std::move(data))
{
    const int count = _data->time_count();
    _time = count - 1;
    _timestamp = count > 0 ? _data->times().back() : 0.0;
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell has no child rows.
    if (parent.isValid())
        return 0;
    if (kind() == QLatin1String("reach"))
        return _data->results() ? _data->results()->river().len() : 0;
    const results::ReachPtr r = _data->reach(_reach);
    return r ? r->len() : 0;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const QString key = column_key(index.column());
    if (kind() == QLatin1String("reach")) {
        const results::ReachPtr r = _data->reach(index.row());
        return r ? QVariant(r->name()) : QVariant();
    }
    const results::ProfilePtr p = _data->profile(_reach, index.row());
    if (!p)
        return QVariant();
    if (kind() == QLatin1String("profile"))
        return key == QLatin1String("kp") ? fixed4(p->kp()) : p->name();
    // A cross-section without a name is shown by its KP with four decimals, such as "1250.0000".
    if (key == QLatin1String("name"))
        return p->name().isEmpty() ? fixed4(p->kp()) : p->name();
    // Any key other than the name and "water_elevation" is read as discharge. A missing value
    // gives an empty cell, not a zero.
    const std::optional<double> v
        = key == QLatin1String("water_elevation") ? _data->z(*p, _time) : _data->q(*p, _time);
    return v ? QVariant(fixed4(*v)) : QVariant();
}

void ResultsTableModel::set_data(results::PlotDataPtr data)
{
    // The row count may change with the data, so the swap has to happen between the two reset
    // calls.
    beginResetModel();
    _data = std::move(data);
    if (!_data->reach(_reach))
        _reach = 0;
    _time = _data->time_count() - 1;
    _timestamp = _time >= 0 ? _data->times().back() : 0.0;
    endResetModel();
}

void ResultsTableModel::set_reach(int reach)
{
    beginResetModel();
    _reach = reach;
    endResetModel();
}

void ResultsTableModel::set_timestamp(double timestamp)
{
    _timestamp = timestamp;
    // For a time the results do not hold, the cells show the last saved time while _timestamp
    // keeps the value asked for.
    _time = _data->index_of(timestamp).value_or(-1);
    const int rows = rowCount();
    // Column 0 is left out because names do not depend on the time. An empty table has no last row
    // to build an index from.
    if (rows > 0)
        emit dataChanged(index(0, 1), index(rows - 1, columnCount() - 1), { Qt::DisplayRole });
}
