#pragma once

#include "core/sql/SQLSubModel.h"
#include "core/sql/SavedStatus.h"

#include <QString>
#include <QVariant>
#include <memory>

class RiverReach;

namespace initial_conditions {

// One initial-condition row of a reach. The depth is stored; the elevation
// follows from the bed minimum of the cross-section at exactly that KP.
class Data : public SQLSubModel {
public:
    explicit Data(RiverReach* reach = nullptr, SavedStatusPtr status = nullptr, double kp = 0.0, double discharge = 0.0,
        double height = 0.0, const QString& name = QString(), const QString& comment = QString());

    // The lowest point of the reach's first cross-section at exactly `kp`;
    // 0.0 when there is none (or it has no point with an elevation).
    static double bed_minimum(const RiverReach* reach, double kp);

    RiverReach* reach() const { return _reach; }
    // Keys "name", "comment", "kp", "discharge", "elevation", "height",
    // "speed"; any other key reads as nothing and writes nothing.
    QVariant get(const QString& key) const;
    // Numbers accept numeric text; std::invalid_argument otherwise.
    void set(const QString& key, const QVariant& value);

    double kp() const { return _kp; }
    double discharge() const { return _discharge; }
    double height() const { return _height; }
    double elevation() const { return _elevation; }
    double speed() const { return _speed; }
    const QString& name() const { return _name; }
    const QString& comment() const { return _comment; }

    std::shared_ptr<Data> copy() const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.ind` is the position, `data.reach` the reach.
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    double bed() const { return bed_minimum(_reach, _kp); }

    QString _name;
    QString _comment;
    RiverReach* _reach;
    double _kp;
    double _discharge;
    double _height;
    double _elevation = 0.0;
    double _speed = 0.0;
    SavedStatusPtr _status;
};

using DataPtr = std::shared_ptr<Data>;

}
