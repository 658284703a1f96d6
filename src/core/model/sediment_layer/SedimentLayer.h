#pragma once

#include "core/model/sediment_layer/Layer.h"
#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"
#include "core/sql/SavedStatus.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// A named stack of sediment layers, top first, that cross-sections and
// points refer to.
class SedimentLayer : public SQLSubModel {
public:
    explicit SedimentLayer(SavedStatusPtr status, std::optional<qint64> id = std::nullopt,
        const QString& name = QString(), const QString& comment = QString());

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "SL<id + 1>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name) { _name = name; }
    const QString& comment() const { return _comment; }
    void set_comment(const QString& comment) { _comment = comment; }
    // "<name> (<layers>)", then " - <comment>" when there is one.
    QString to_string() const;

    int len() const { return int(_layers.size()); }
    std::vector<LayerPtr> layers() const { return _layers; }
    std::vector<double> height() const;
    QStringList names() const;
    const LayerPtr& get(int index) const { return _layers.at(size_t(index)); }
    void set(int index, LayerPtr layer);
    void insert(int index, LayerPtr layer);
    LayerPtr new_(int index);
    void delete_(const std::vector<LayerPtr>& layers);
    void delete_i(const std::set<int>& indexes);
    void move_up(int index);
    void move_down(int index);

    // The bed elevations under each point, then the bottom of each layer
    // under each point: N layers give N + 1 lines.
    std::vector<std::vector<double>> compute_height_from_bottom(const std::vector<double>& bed) const;

    static const std::vector<SqlSchema>& _sub_classes();
    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // Every set, by ascending id, with its layers (read in one query).
    static std::vector<std::shared_ptr<SedimentLayer>> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    qint64 _id;
    QString _name;
    QString _comment;
    std::vector<LayerPtr> _layers;
    SavedStatusPtr _status;
};

using SedimentLayerPtr = std::shared_ptr<SedimentLayer>;
