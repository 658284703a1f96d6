/*
 * Holds one layer's values and maps them to a row of `sedimentary_layer_layer`. A row belongs to a
 * set through `sl` and keeps its place in the stack through `ind`, so both loading and saving need
 * `data.sl`, and saving also needs `data.ind` from the caller. Loading takes its rows either from
 * a bulk read shared by the sets or from a query for one set.
 */
#include "core/model/sediment_layer/Layer.h"

#include "core/model/sediment_layer/SedimentLayer.h"

Layer::Layer(std::optional<qint64> id, const QString& name, const QString& type, double height, double d50,
    double sigma, double critical_constraint)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _type(type)
    , _height(height)
    , _d50(d50)
    , _sigma(sigma)
    , _critical_constraint(critical_constraint)
{
}

IdCounter& Layer::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

// The id is shown plus one: an unnamed layer with id 4 appears as "Layer5". Saving writes the
// stored name, so an empty name stays empty in the file.
QString Layer::name() const { return _name.isEmpty() ? QStringLiteral("Layer%1").arg(_id + 1) : _name; }

bool Layer::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE sedimentary_layer_layer("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "ind INTEGER NOT NULL, "
                                  "name TEXT NOT NULL, "
                                  "type TEXT NOT NULL, "
                                  "height REAL NOT NULL, "
                                  "d50 REAL NOT NULL, "
                                  "sigma REAL NOT NULL, "
                                  "critical_constraint REAL NOT NULL, "
                                  "sl INTEGER, "
                                  "FOREIGN KEY(sl) REFERENCES sedimentary_layer(id))"));
}

bool Layer::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    // Studies from before release 2 get the table created here; when no release can be told from
    // the version, nothing is changed.
    if (release && *release < 2)
        return _db_create(execute);
    return true;
}

const QString& Layer::load_columns()
{
    // The order is fixed by the positions used in `_db_load` (0 to 6) and by `load_parent_column`,
    // where 8 is `sl`.
    static const QString columns = QStringLiteral("id, name, type, height, d50, sigma, critical_constraint, ind, sl");
    return columns;
}

std::vector<LayerPtr> Layer::_db_load(const SqlExec& execute, SqlData& data)
{
    SqlRows own;
    // If the query fails, both bounds stay 0 and the set loads with no layers.
    int begin = 0, end = 0;
    if (data.rows) {
        // The bulk rows hold the layers of many sets; this picks the stretch belonging to the
        // current one.
        std::tie(begin, end) = data.rows->range(data.sl->id());
    } else if (auto rows = execute.rows(QStringLiteral("SELECT ") + load_columns()
                       + QStringLiteral(" FROM sedimentary_layer_layer WHERE sl = ? ORDER BY ind"),
                   { data.sl->id() })) {
        own = std::move(*rows);
        end = own.size();
    }
    const SqlRows& rows = data.rows ? data.rows->rows() : own;
    std::vector<LayerPtr> layers;
    layers.reserve(size_t(end - begin));
    for (int r = begin; r < end; ++r)
        layers.push_back(std::make_shared<Layer>(rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(),
            rows.at(r, 2).toString(), rows.real(r, 3), rows.real(r, 4), rows.real(r, 5), rows.real(r, 6)));
    return layers;
}

bool Layer::_db_save(const SqlExec& execute, SqlData& data)
{
    return execute(QStringLiteral("INSERT INTO sedimentary_layer_layer("
                                  "id, ind, name, type, height, d50, sigma, critical_constraint, sl) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { _id, data.ind, _name, _type, _height, _d50, _sigma, _critical_constraint, data.sl->id() });
}
