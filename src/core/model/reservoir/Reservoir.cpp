/*
 * Keeps a reservoir's table of elevation and surface pairs, its name and its node, and moves them
 * to and from two SQL tables. The edits hand the row work to the row_sequence helpers and then
 * mark the study's shared status as modified. Loading goes through from_rows, which fills the
 * members directly instead of using the setters, so reading a study makes no such mark. Row order
 * is part of the data: saving writes each row's position beside its values.
 */
#include "core/model/reservoir/Reservoir.h"

#include "core/model/tools/RowSequence.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <stdexcept>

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

// The label counts from one while ids may start at zero: an unnamed reservoir with id 4 shows as
// "R5". It is built on each call and not stored, so _name stays empty.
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

// The returned row is a copy; changing it does not touch the table.
Reservoir::Row Reservoir::add(int index)
{
    const Row row { 0.0, 0.0 };
    insert(index, row);
    return row;
}

void Reservoir::insert(int index, Row row)
{
    row_sequence::insert(_data, index, row);
    modified();
}

void Reservoir::insert_rows(int index, std::vector<Row> rows)
{
    row_sequence::insert_all(_data, index, std::move(rows));
    modified();
}

void Reservoir::delete_i(const std::set<int>& indexes)
{
    row_sequence::remove_positions(_data, indexes);
    modified();
}

void Reservoir::delete_(const std::vector<Row>& rows)
{
    row_sequence::remove_equal(_data, rows);
    modified();
}

void Reservoir::delete_range(int index, int count)
{
    row_sequence::remove_range(_data, index, count);
    modified();
}

void Reservoir::sort(bool reverse, Less less)
{
    // Pairs compare by first, then second, so (10, 2) comes before (10, 3), and both before (11,
    // 1).
    row_sequence::sort(
        _data, reverse, less ? less : [](const Row& a, const Row& b) { return a < b; });
    modified();
}

void Reservoir::set_data(std::vector<Row> rows)
{
    _data = std::move(rows);
    modified();
}

void Reservoir::set_i_elevation(int index, double value)
{
    // An index out of range, a negative one included since it turns into a huge size_t, throws
    // std::out_of_range before anything is marked. The row keeps its place even if the new
    // elevation breaks the sorted order.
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
    // A move that the helper reports as not done leaves the status untouched.
    if (row_sequence::move_up(_data, index))
        modified();
}

void Reservoir::move_down(int index)
{
    if (row_sequence::move_down(_data, index))
        modified();
}

Reservoir::Row Reservoir::new_from_data(const QStringList& cells)
{
    // Checked before the cells are indexed; cells past the second are ignored.
    if (cells.size() < 2)
        throw std::invalid_argument(
            QCoreApplication::translate("Series", "one cell where two are needed").toStdString());
    return { decimal_value(cells[0]), decimal_value(cells[1]) };
}

bool Reservoir::_db_create(const SqlExec& execute)
{
    bool ok = execute(QStringLiteral("CREATE TABLE reservoir("
                                     "id INTEGER NOT NULL PRIMARY KEY, "
                                     "name TEXT NOT NULL, "
                                     "node INTEGER, "
                                     "FOREIGN KEY(node) REFERENCES river_node(id))"));
    // With `&& ok` last, this statement runs even when the first failed, and the result is true
    // only if both succeeded.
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
    // Release 4 gets the tables created, release 5 is left as it is; a version that yields no
    // release also changes nothing and counts as success.
    if (release && *release < 5)
        return _db_create(execute);
    return true;
}

bool Reservoir::_db_save(const SqlExec& execute, SqlData&)
{
    // The stored name is written, not the label, so an unnamed reservoir stays unnamed. A missing
    // node is written as -1.
    bool ok = execute(QStringLiteral("INSERT INTO reservoir(id, name, node) VALUES (?, ?, ?)"),
        { _id, _name, _node ? _node->id() : qint64(-1) });
    for (size_t i = 0; i < _data.size(); ++i)
        ok = execute(
                 QStringLiteral("INSERT INTO reservoir_data(ind, elevation, surface, reservoir) VALUES (?, ?, ?, ?)"),
                 { qint64(i), _data[i].first, _data[i].second, _id })
            && ok;
    return ok;
}

std::shared_ptr<Reservoir> Reservoir::from_rows(const SqlRows& rows, int r, const SqlRows& values,
    std::pair<int, int> range, const QHash<qint64, RiverNodePtr>& nodes, const SavedStatusPtr& status)
{
    auto reservoir = std::make_shared<Reservoir>(rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(), status);
    // An id absent from `nodes` gives a null pointer, hence a reservoir without a node.
    reservoir->_node = nodes.value(rows.at(r, 2).toLongLong());
    // The range is half-open: (3, 5) reads rows 3 and 4. Its end must not precede its start, as
    // the difference becomes an unsigned size.
    reservoir->_data.reserve(size_t(range.second - range.first));
    for (int v = range.first; v < range.second; ++v)
        reservoir->_data.emplace_back(values.real(v, 0), values.real(v, 1));
    return reservoir;
}
