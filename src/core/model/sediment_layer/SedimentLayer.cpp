/*
 * Manages an ordered stack of layers and saves it as one `sedimentary_layer` row plus a row per
 * layer. Methods that edit the stack mark the shared status modified, while a move that changes
 * nothing leaves it alone. Loading reads the layers of all sets in one query and hands each set
 * its own part; saving passes each layer its set and position. Both work on a copy of the caller's
 * `SqlData`, so the set, rows and position put there do not leak back.
 */
#include "core/model/sediment_layer/SedimentLayer.h"

#include "core/model/tools/ModelSequence.h"

SedimentLayer::SedimentLayer(
    SavedStatusPtr status, std::optional<qint64> id, const QString& name, const QString& comment)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _comment(comment)
    , _status(std::move(status))
{
}

IdCounter& SedimentLayer::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

QString SedimentLayer::name() const { return _name.isEmpty() ? QStringLiteral("SL%1").arg(_id + 1) : _name; }

QString SedimentLayer::to_string() const
{
    QString text = name() + QStringLiteral(" (") + QString::number(len()) + QLatin1Char(')');
    if (!_comment.isEmpty())
        text += QStringLiteral(" - ") + _comment;
    return text;
}

std::vector<double> SedimentLayer::height() const
{
    std::vector<double> heights;
    for (const LayerPtr& layer : _layers)
        heights.push_back(layer->height());
    return heights;
}

QStringList SedimentLayer::names() const
{
    QStringList result;
    for (const LayerPtr& layer : _layers)
        result << layer->name();
    return result;
}

void SedimentLayer::set(int index, LayerPtr layer)
{
    // `at` throws on an index outside the stack, a negative one included, so the status is then
    // not marked.
    _layers.at(size_t(index)) = std::move(layer);
    mark_modified(_status);
}

void SedimentLayer::insert(int index, LayerPtr layer)
{
    model_sequence::insert(_layers, index, std::move(layer));
    mark_modified(_status);
}

LayerPtr SedimentLayer::new_(int index)
{
    auto layer = std::make_shared<Layer>();
    insert(index, layer);
    return layer;
}

void SedimentLayer::delete_(const std::vector<LayerPtr>& layers)
{
    model_sequence::remove(_layers, layers);
    mark_modified(_status);
}

// The positions are turned into layers before anything is removed, so they all refer to the stack
// as it was and removals do not shift them.
void SedimentLayer::delete_i(const std::set<int>& indexes) { delete_(model_sequence::at_positions(_layers, indexes)); }

void SedimentLayer::move_up(int index)
{
    if (model_sequence::move_up(_layers, index))
        mark_modified(_status);
}

void SedimentLayer::move_down(int index)
{
    if (model_sequence::move_down(_layers, index))
        mark_modified(_status);
}

std::vector<std::vector<double>> SedimentLayer::compute_height_from_bottom(const std::vector<double>& bed) const
{
    // Each line is the one above it lowered by a layer's height. With a bed of {10, 9} and heights
    // 1 and 2, the lines are {10, 9}, {9, 8} and {7, 6}. Without layers only the bed is returned.
    std::vector<std::vector<double>> lines { bed };
    for (const LayerPtr& layer : _layers) {
        std::vector<double> next = lines.back();
        for (double& z : next)
            z -= layer->height();
        lines.push_back(std::move(next));
    }
    return lines;
}

const std::vector<SqlSchema>& SedimentLayer::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<Layer>() };
    return classes;
}

namespace {

bool create_table(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE sedimentary_layer("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "name TEXT NOT NULL, "
                                  "comment TEXT NOT NULL)"));
}

}

bool SedimentLayer::_db_create(const SqlExec& execute)
{
    const bool ok = create_table(execute);
    _create_submodel(execute, _sub_classes());
    return ok;
}

bool SedimentLayer::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    bool ok = true;
    // Before release 2 the sets had no table; it is created ahead of the layers' table, which
    // refers to it.
    if (release && *release < 2)
        ok = create_table(execute);
    return _update_submodel(execute, version, _sub_classes()) && ok;
}

std::vector<SedimentLayerPtr> SedimentLayer::_db_load(const SqlExec& execute, SqlData& data)
{
    std::vector<SedimentLayerPtr> sets;
    const auto rows = execute.rows(QStringLiteral("SELECT id, name, comment FROM sedimentary_layer ORDER BY id"));
    if (!rows)
        return sets;
    // Sorting by `sl` keeps the layers of a set together, and `ind` then puts them in stack order.
    const auto layer_rows = execute.rows(QStringLiteral("SELECT ") + Layer::load_columns()
        + QStringLiteral(" FROM sedimentary_layer_layer ORDER BY sl, ind"));
    // If the layer query fails, the grouping is empty and the sets load without layers. `own.rows`
    // points to this local, so it has to outlive the loop.
    const SqlGroupedRows grouped(layer_rows ? *layer_rows : SqlRows(), Layer::load_parent_column);
    SqlData own = data;
    own.rows = &grouped;
    for (int r = 0; r < rows->size(); ++r) {
        auto set = std::make_shared<SedimentLayer>(
            data.status, rows->at(r, 0).toLongLong(), rows->at(r, 1).toString(), rows->at(r, 2).toString());
        own.sl = set.get();
        set->_layers = Layer::_db_load(execute, own);
        sets.push_back(std::move(set));
    }
    return sets;
}

bool SedimentLayer::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = execute(
        QStringLiteral("INSERT INTO sedimentary_layer(id, name, comment) VALUES (?, ?, ?)"), { _id, _name, _comment });
    SqlData own = data;
    own.sl = this;
    for (size_t i = 0; i < _layers.size(); ++i) {
        // The position is renumbered from 0 at each save, so the stored order follows the current
        // stack whatever was inserted, moved or deleted.
        own.ind = int(i);
        ok = _layers[i]->_db_save(execute, own) && ok;
    }
    return ok;
}
