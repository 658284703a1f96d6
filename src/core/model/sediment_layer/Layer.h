#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One layer of a sediment layer set.
class Layer : public SQLSubModel {
public:
    explicit Layer(std::optional<qint64> id = std::nullopt, const QString& name = QString(),
        const QString& type = QString(), double height = 0.0, double d50 = 0.0, double sigma = 0.0,
        double critical_constraint = 0.0);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "Layer<id + 1>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name) { _name = name; }
    const QString& type() const { return _type; }
    void set_type(const QString& type) { _type = type; }
    double height() const { return _height; }
    void set_height(double height) { _height = height; }
    double d50() const { return _d50; }
    void set_d50(double d50) { _d50 = d50; }
    double sigma() const { return _sigma; }
    void set_sigma(double sigma) { _sigma = sigma; }
    double critical_constraint() const { return _critical_constraint; }
    void set_critical_constraint(double value) { _critical_constraint = value; }

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // The layers of `data.sl`, in order; from `data.rows` when the set list
    // read them for every set at once.
    static std::vector<std::shared_ptr<Layer>> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    // The columns _db_load reads, in order, for a caller that reads them in bulk.
    static const QString& load_columns();
    static constexpr int load_parent_column = 8;

private:
    qint64 _id;
    QString _name;
    QString _type;
    double _height;
    double _d50;
    double _sigma;
    double _critical_constraint;
};

using LayerPtr = std::shared_ptr<Layer>;
