#include "core/model/reservoir/Reservoir.h"

#include "core/tools/Logger.h"

#include <algorithm>

Reservoir::Reservoir(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _status(std::move(status))
{
}

IdCounter& Reservoir::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

QString Reservoir::name() const { return _name.isEmpty() ? QStringLiteral("R%1").arg(_id + 1) : _name; }

void Reservoir::set_name(const QString& name)
{
    _name = name;
    modified();
}

void Reservoir::set_node(RiverNodePtr node)
{
    _node = std::move(node);
    modified();
}

Reservoir::Row Reservoir::add(int index)
{
    const Row row { 0.0, 0.0 };
    insert(index, row);
    return row;
}

void Reservoir::insert(int index, Row row)
{
    const auto at = index < 0 ? 0 : std::min<size_t>(size_t(index), _data.size());
    _data.insert(_data.begin() + std::ptrdiff_t(at), row);
    modified();
}

void Reservoir::delete_i(const std::set<int>& indexes)
{
    std::vector<Row> kept;
    for (size_t i = 0; i < _data.size(); ++i)
        if (!indexes.count(int(i)))
            kept.push_back(_data[i]);
    _data = std::move(kept);
    modified();
}

void Reservoir::delete_(const std::vector<Row>& rows)
{
    _data.erase(std::remove_if(_data.begin(), _data.end(),
                    [&](const Row& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }),
        _data.end());
    modified();
}

void Reservoir::sort(bool reverse, Less less)
{
    if (!less)
        less = [](const Row& a, const Row& b) { return a < b; };
    std::stable_sort(
        _data.begin(), _data.end(), [&](const Row& a, const Row& b) { return reverse ? less(b, a) : less(a, b); });
    modified();
}

void Reservoir::set_i_elevation(int index, double value)
{
    _data.at(size_t(index)).first = value;
    modified();
}

void Reservoir::set_i_surface(int index, double value)
{
    _data.at(size_t(index)).second = value;
    modified();
}

void Reservoir::move_up(int index)
{
    if (index < 1 || size_t(index) >= _data.size())
        return;
    std::swap(_data[size_t(index) - 1], _data[size_t(index)]);
    modified();
}

void Reservoir::move_down(int index)
{
    if (index < 0 || size_t(index) + 1 >= _data.size())
        return;
    std::swap(_data[size_t(index)], _data[size_t(index) + 1]);
    modified();
}

std::optional<Reservoir::Row> Reservoir::new_from_data(const QStringList& cells)
{
    bool ok[2] = { false, false };
    double values[2] = { 0.0, 0.0 };
    for (int i = 0; i < 2 && i < cells.size(); ++i)
        values[i] = QString(cells[i]).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok[i]);
    if (ok[0] && ok[1])
        return Row { values[0], values[1] };
    logger::error(QStringLiteral("Reservoir: pasted cells '%1' are not two numbers").arg(cells.join(QLatin1Char(' '))));
    return std::nullopt;
}

bool Reservoir::_db_create(const SqlExec& execute)
{
    bool ok = execute(QStringLiteral("CREATE TABLE reservoir("
                                     "id INTEGER NOT NULL PRIMARY KEY, "
                                     "name TEXT NOT NULL, "
                                     "node INTEGER, "
                                     "FOREIGN KEY(node) REFERENCES river_node(id))"));
    ok = execute(QStringLiteral("CREATE TABLE reservoir_data("
                                "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                "ind INTEGER NOT NULL, "
                                "elevation REAL NOT NULL, "
                                "surface REAL NOT NULL, "
                                "reservoir INTEGER, "
                                "FOREIGN KEY(reservoir) REFERENCES reservoir(id))"))
        && ok;
    return ok;
}

bool Reservoir::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    if (release && *release < 5)
        return _db_create(execute);
    return true;
}

bool Reservoir::_db_save(const SqlExec& execute, SqlData&)
{
    bool ok = execute(QStringLiteral("INSERT INTO reservoir(id, name, node) VALUES (?, ?, ?)"),
        { _id, _name, _node ? _node->id() : qint64(-1) });
    for (size_t i = 0; i < _data.size(); ++i)
        ok = execute(
                 QStringLiteral("INSERT INTO reservoir_data(ind, elevation, surface, reservoir) VALUES (?, ?, ?, ?)"),
                 { qint64(i), _data[i].first, _data[i].second, _id })
            && ok;
    return ok;
}

std::shared_ptr<Reservoir> Reservoir::from_rows(
    const SqlRows& rows, int r, const SqlRows& values, std::pair<int, int> range, const SqlData& data)
{
    auto reservoir = std::make_shared<Reservoir>(rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(), data.status);
    const qint64 node_id = rows.at(r, 2).toLongLong();
    if (data.nodes && node_id != -1)
        for (const RiverNodePtr& node : *data.nodes)
            if (node->id() == node_id) {
                reservoir->_node = node;
                break;
            }
    for (int v = range.first; v < range.second; ++v)
        reservoir->_data.emplace_back(values.at(v, 0).toDouble(), values.at(v, 1).toDouble());
    return reservoir;
}
