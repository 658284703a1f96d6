#pragma once

#include "core/model/river/RiverNode.h"
#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// A storage at a node: water elevations (m) and their surface areas (ha).
class Reservoir : public SQLSubModel {
public:
    using Row = std::pair<double, double>;
    using Less = std::function<bool(const Row&, const Row&)>;

    explicit Reservoir(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = nullptr);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "R<id + 1>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name);
    const RiverNodePtr& node() const { return _node; }
    void set_node(RiverNodePtr node);
    bool has_node() const { return _node != nullptr; }

    int len() const { return int(_data.size()); }
    std::vector<Row> data() const { return _data; }
    bool is_define() const { return !_data.empty(); }
    Row add(int index);
    void insert(int index, Row row);
    // Many rows at once (a paste), in their order, from `index`.
    void insert_rows(int index, std::vector<Row> rows);
    // Every row replaced, as they are (an undo of a reordering).
    void set_data(std::vector<Row> rows);
    void delete_i(const std::set<int>& indexes);
    // Removes every row equal to one of `rows`.
    void delete_(const std::vector<Row>& rows);
    // The `count` rows from `index`, as far as they exist.
    void delete_range(int index, int count);
    const Row& get_i(int index) const { return _data.at(size_t(index)); }
    // Without `less`, by elevation then area.
    void sort(bool reverse = false, Less less = {});
    void set_i_elevation(int index, double value);
    void set_i_surface(int index, double value);
    void move_up(int index);
    void move_down(int index);

    // The first two pasted cells as numbers, either decimal mark read.
    // Throws std::invalid_argument (its reason for the user) when they are
    // not two numbers, so that no row without values reaches the table.
    static Row new_from_data(const QStringList& cells);

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;
    // One "reservoir" row (id, name, node) with its rows (elevation,
    // surface, reservoir) `range` of `values`.
    static std::shared_ptr<Reservoir> from_rows(const SqlRows& rows, int r, const SqlRows& values,
        std::pair<int, int> range, const QHash<qint64, RiverNodePtr>& nodes, const SavedStatusPtr& status);

private:
    void modified() const { mark_modified(_status); }

    qint64 _id;
    QString _name;
    RiverNodePtr _node;
    std::vector<Row> _data;
    SavedStatusPtr _status;
};

using ReservoirPtr = std::shared_ptr<Reservoir>;
