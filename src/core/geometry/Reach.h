#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "core/geometry/StFile.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class RiverReach;

// The geometry of one reach of the network: its cross-sections, upstream to
// downstream as the user keeps them.
class Reach : public SQLSubModel {
public:
    using GuideNames = std::set<QString>;

    explicit Reach(SavedStatusPtr status = nullptr, RiverReach* parent = nullptr);
    // Its cross-sections point back at it.
    Reach(const Reach&) = delete;
    Reach& operator=(const Reach&) = delete;

    // The owning river reach's id; 0 for a reach of its own (the 3-D view).
    qint64 id() const;
    QString name() const;
    RiverReach* parent() const { return _parent; }
    const SavedStatusPtr& status() const { return _status; }

    ProfileXYZPtr profile(int i) const;
    const std::vector<ProfileXYZPtr>& profiles() const { return _profiles; }
    // Replaces the list as it is: no renumbering, no change mark.
    void set_profiles(std::vector<ProfileXYZPtr> profiles) { _profiles = std::move(profiles); }
    int number_profiles() const { return int(_profiles.size()); }
    int len() const { return number_profiles(); }

    std::vector<ProfileXYZPtr> get_profiles_from_kp(double kp) const;
    ProfileXYZPtr insert(int i);
    void insert_profile(int i, ProfileXYZPtr profile);
    void delete_(const std::set<int>& indexes);
    void delete_profiles(const std::vector<ProfileXYZPtr>& profiles);
    void purge();
    void move_up_profile(int i);
    void move_down_profile(int i);
    // Timed; stable by KP.
    void sort(bool reversed = false);
    // Timed; the cross-section at position i goes where key indexes[i] sorts.
    void sort_with_indexes(const std::vector<int>& indexes);

    // Of the cross-sections that have points.
    std::vector<std::vector<double>> get_x() const;
    std::vector<std::vector<double>> get_y() const;
    std::vector<std::vector<double>> get_z() const;
    std::vector<double> get_z_min() const;
    std::vector<double> get_z_max() const;
    std::vector<double> get_kp() const;
    std::vector<double> get_kp_complete_profiles() const;
    double get_kp_min() const;
    double get_kp_max() const;
    // Height of layer k (row) under each cross-section (column); 0 without it.
    std::vector<std::vector<double>> get_sl() const;

    // Timed; (complete names, incomplete names), or none on failure.
    std::optional<std::pair<GuideNames, GuideNames>> compute_guidelines();
    // One list per complete guide line, in the same order for all three.
    std::vector<std::vector<double>> get_guidelines_x();
    std::vector<std::vector<double>> get_guidelines_y();
    std::vector<std::vector<double>> get_guidelines_z();

    // Timed; the cross-sections read, in front of the existing ones; an
    // empty list, the reach unchanged and the reason logged, when the file
    // is not wholly read (see read_geometry).
    std::optional<std::vector<ProfileXYZPtr>> import_geometry(const QString& path);
    // Timed; the cross-sections of an ST or M file, built for this reach but
    // not placed in it. FileFormatError, its reason naming the line where
    // there is one, for a file that cannot be read whole: not UTF-8 text,
    // no cross-section, a cross-section without its header or its end line,
    // a field that is no number. Half a file is never taken for the reach.
    std::vector<ProfileXYZPtr> read_geometry(const QString& path);

    enum class Placement {
        Front, // in front of the reach's own
        Replace, // in their stead
        Append, // after the last, their KPs moved on (appended_kps)
    };
    // Cross-sections read for this reach (read_geometry) take their place;
    // all are renumbered.
    void place_profiles(std::vector<ProfileXYZPtr> sections, Placement where);
    // The KPs `sections` take when appended, in their order: see the rule
    // in the source.
    std::vector<double> appended_kps(const std::vector<ProfileXYZPtr>& sections) const;
    // Timed; none when the file cannot be read.
    std::optional<StContent> read_file_st(const QString& path) const;
    // The mesher's layout; FileWriteError when the file cannot be written.
    void export_reach(const QString& path) const;

    // The trimmed mean bed slope; 0 (logged) when it cannot be computed.
    double get_incline_median_mean() const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // The geometry of `data.reach`; the first reach loaded reads the rows of
    // every reach at once into `data.geometry`.
    static std::shared_ptr<Reach> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    void renumber();
    template <class F> auto of_complete_profiles(F value) const;
    void modified() const { mark_modified(_status); }
    std::vector<std::vector<double>> guideline_values(double (PointXYZ::*value)() const);

    SavedStatusPtr _status;
    RiverReach* _parent;
    std::vector<ProfileXYZPtr> _profiles;
    std::map<QString, std::vector<PointXYZPtr>> _guidelines;
    GuideNames _complete_guidelines;
    GuideNames _incomplete_guidelines;
};

using ReachPtr = std::shared_ptr<Reach>;
