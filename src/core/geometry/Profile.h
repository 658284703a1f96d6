#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SavedStatus.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Reach;
class PointXYZ;
class SedimentLayer;

// What every kind of cross-section has: its place along the reach, its
// codes and its sediment layer set.
class Profile {
public:
    // Without an id the counter's value is taken; the counter always ends past
    // the id, so ids read from a file are never handed out again.
    Profile(std::optional<qint64> id, const QString& name, double kp, int num, int code1, int code2,
        const QString& profile_type, Reach* reach, SavedStatusPtr status);
    virtual ~Profile() = default;

    static IdCounter& _id_count();

    qint64 id() const { return _id; }
    int num() const { return _num; }
    void set_num(int num);
    double kp() const { return _kp; }
    void set_kp(double kp);
    const QString& name() const { return _name; }
    void set_name(const QString& name);
    int code1() const { return _code1; }
    void set_code1(int code1);
    int code2() const { return _code2; }
    void set_code2(int code2);
    const QString& profile_type() const { return _profile_type; }
    void set_profile_type(const QString& type);

    Reach* reach() const { return _reach; }
    void set_reach(Reach* reach) { _reach = reach; }
    const SavedStatusPtr& status() const { return _status; }

    const std::shared_ptr<SedimentLayer>& sl() const { return _sl; }
    void set_sl(std::shared_ptr<SedimentLayer> sl);

    // Transverse abscissa of each point; none when it cannot be computed.
    virtual std::optional<std::vector<double>> get_station() const;
    virtual double width_approximation() const;
    // Where a water surface at elevation z meets the cross-section: left, right.
    virtual std::pair<std::shared_ptr<PointXYZ>, std::shared_ptr<PointXYZ>> get_water_limits(double z) const;

protected:
    void modified() const { mark_modified(_status); }

private:
    qint64 _id;
    int _num;
    double _kp;
    QString _name;
    int _code1;
    int _code2;
    QString _profile_type;
    Reach* _reach;
    SavedStatusPtr _status;
    std::shared_ptr<SedimentLayer> _sl;
};
