#pragma once

#include "core/model/river/RiverReach.h"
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

class LateralContribution;
using LateralContributionPtr = std::shared_ptr<LateralContribution>;

// A discharge series entering (or leaving) a reach between two KPs. The
// KPs stay within the reach's cross-sections, except those read from a file. Unnamed, it shows as "L<id + 1>".
class LateralContribution : public ValueTable, public SQLSubModel {
public:
    using Type = TypeCode<LateralContribution>;

    static const std::vector<Type>& types();
    // An unknown code gives a "ND" contribution.
    static LateralContributionPtr make(
        const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status);

    static IdCounter& _id_cnt();

    const QString& lctype() const { return _code; }

    const RiverReachPtr& edge() const { return _edge; }
    bool has_edge() const { return _edge != nullptr; }
    // A reach resets both KPs to its cross-sections' range; none keeps them.
    void set_edge(RiverReachPtr edge);
    double begin_kp() const { return _begin_kp; }
    double end_kp() const { return _end_kp; }
    // Within the reach's KPs, or no reach.
    bool in_range(double kp) const;
    // On a reach, a KP outside its range is dropped: the editors refuse it
    // first, with a word (in_range).
    void set_begin_kp(double kp);
    void set_end_kp(double kp);

    // A new contribution of type `code` with a new id, this one's displayed
    // name, the values of matching columns, the same reach and KPs.
    LateralContributionPtr convert(const QString& code) const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;
    // One "lateral_contribution" row (id, name, type, edge, begin_kp, end_kp)
    // with its data rows (ind, data0, data1, lc).
    static LateralContributionPtr from_rows(const SqlRows& rows, int r, const SqlRows& values,
        std::pair<int, int> range, const QHash<qint64, RiverReachPtr>& edges, const SavedStatusPtr& status);

protected:
    LateralContribution(std::optional<qint64> id, const QString& name, const QString& code, QStringList header,
        Conversion column0, Conversion column1, SavedStatusPtr status);

private:
    RiverReachPtr _edge;
    double _begin_kp = 0.0;
    double _end_kp = 0.0;
};

namespace lateral_contribution {

class NotDefined : public LateralContribution {
public:
    NotDefined(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class LateralContrib : public LateralContribution {
public:
    LateralContrib(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

class Rain : public LateralContribution {
public:
    Rain(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

// Entered as positive discharges; the export negates them.
class Evaporation : public LateralContribution {
public:
    Evaporation(std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = {});
};

}
