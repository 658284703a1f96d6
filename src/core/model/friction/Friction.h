#pragma once

#include "core/model/stricklers/Stricklers.h"
#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"
#include "core/sql/SavedStatus.h"

#include <QString>
#include <memory>

class RiverReach;

// A KP interval of a reach with the Strickler coefficients at its ends.
// Its KPs are only ever kept within the reach's cross-sections by refusal.
class Friction : public SQLSubModel {
public:
    explicit Friction(SavedStatusPtr status = nullptr);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // Kept in memory only.
    const QString& name() const { return _name; }
    void set_name(const QString& name);

    RiverReach* edge() const { return _edge; }
    RiverReach* reach() const { return _edge; }
    bool has_edge() const { return _edge != nullptr; }
    // While both KPs are 0.0, a reach also sets them to its range.
    void set_edge(RiverReach* edge);
    double begin_kp() const { return _begin_kp; }
    double end_kp() const { return _end_kp; }
    // On a reach, a KP outside its range is dropped silently; NaN is kept.
    void set_begin_kp(double kp);
    void set_end_kp(double kp);

    const StricklersPtr& begin_strickler() const { return _begin_strickler; }
    const StricklersPtr& end_strickler() const { return _end_strickler; }
    void set_begin_strickler(StricklersPtr strickler);
    void set_end_strickler(StricklersPtr strickler);

    bool has_coefficient() const { return _begin_strickler && _end_strickler; }
    bool is_full_defined() const { return has_edge() && has_coefficient(); }

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.reach` is the reach, `data.ind` the position.
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    bool in_range(double kp) const;
    void modified() const { mark_modified(_status); }

    qint64 _id;
    QString _name;
    RiverReach* _edge = nullptr;
    double _begin_kp = 0.0;
    double _end_kp = 0.0;
    StricklersPtr _begin_strickler;
    StricklersPtr _end_strickler;
    SavedStatusPtr _status;
};

using FrictionPtr = std::shared_ptr<Friction>;
