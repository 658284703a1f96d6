#pragma once

#include "core/model/river/RiverNode.h"
#include "core/model/tools/IdCounter.h"
#include "core/model/tools/TypeCode.h"
#include "core/model/tools/ValueTable.h"
#include "core/sql/SQLSubModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class BoundaryCondition;
class River;
using BoundaryConditionPtr = std::shared_ptr<BoundaryCondition>;

// A table of values attached to a node: hydrograph, water levels, rating
// curve or sediment inflow. One class per type code; changing the type
// builds a new object (convert). Unnamed, it shows as "B<id + 1>".
class BoundaryCondition : public ValueTable, public SQLSubModel {
public:
    using Type = TypeCode<BoundaryCondition>;

    // Every type, in the editors' order.
    static const std::vector<Type>& types();
    // A condition of the type `code`; an unknown code gives a "ND" one.
    static BoundaryConditionPtr make(
        const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status);

    static IdCounter& _id_cnt();

    // Where a node sits among the enabled reaches: where water enters the
    // network, where reaches meet, where it leaves, or on no enabled reach.
    enum class Place { Upstream, Internal, Outlet, Off };
    static Place place_of(const River& river, const RiverNode& node);
    // Whether the solver uses a condition of type `code` at a node so
    // placed: a hydrograph where a reach starts, a level or a rating curve
    // where the water leaves. Elsewhere it would be dropped, the outlet
    // falling back on normal depth. Conditions not exported fit anywhere.
    static bool applies_at(const QString& code, Place place);

    const QString& bctype() const { return _code; }
    const RiverNodePtr& node() const { return _node; }
    void set_node(RiverNodePtr node);
    bool has_node() const { return _node != nullptr; }

    // A new condition of type `code`: new id, this one's displayed name, the
    // same node, and the values of the columns whose keys match.
    BoundaryConditionPtr convert(const QString& code) const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.tab` names the sub-list.
    bool _db_save(const SqlExec& execute, SqlData& data) override;
    // Builds the condition of one "boundary_condition" row (id, name, type,
    // node, tab, d50, sigma) with its data rows `range` (ind, data0, data1,
    // bc); a node id that is not in `nodes` (-1, or a node deleted since)
    // gives no node, a grain the row does not hold leaves the defaults.
    static BoundaryConditionPtr from_rows(const SqlRows& rows, int r, const SqlRows& values, std::pair<int, int> range,
        const QHash<qint64, RiverNodePtr>& nodes, const SavedStatusPtr& status);

protected:
    BoundaryCondition(std::optional<qint64> id, const QString& name, const QString& code, QStringList header,
        Conversion column0, Conversion column1, SavedStatusPtr status);

    // A solid condition's grain (d50 in m, sigma), kept on the condition's
    // row of the file; none for the other types.
    virtual std::optional<std::pair<double, double>> grain() const { return std::nullopt; }
    virtual void restore_grain(double, double) { }

private:
    RiverNodePtr _node;
};

// The type classes; each family of type codes has its own "ND".
namespace boundary_condition {

class NotDefined : public BoundaryCondition {
public:
    NotDefined(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class PonctualContribution : public BoundaryCondition {
public:
    PonctualContribution(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class TimeOverZ : public BoundaryCondition {
public:
    TimeOverZ(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class TimeOverDischarge : public BoundaryCondition {
public:
    TimeOverDischarge(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class ZOverDischarge : public BoundaryCondition {
public:
    ZOverDischarge(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

// The solver reads d50 and sigma from the export; the study file does not
// keep them, so they are back to their defaults after a reopen.
class Solid : public BoundaryCondition {
public:
    Solid(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});

    double d50() const { return _d50; }
    void set_d50(double d50)
    {
        _d50 = d50;
        modified();
    }
    double sigma() const { return _sigma; }
    void set_sigma(double sigma)
    {
        _sigma = sigma;
        modified();
    }

protected:
    std::optional<std::pair<double, double>> grain() const override { return std::pair { _d50, _sigma }; }
    void restore_grain(double d50, double sigma) override
    {
        _d50 = d50;
        _sigma = sigma;
    }

private:
    double _d50 = 0.002;
    double _sigma = 1.0;
};

}
