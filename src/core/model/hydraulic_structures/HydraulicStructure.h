#pragma once

#include "core/model/hydraulic_structures/BasicHS.h"
#include "core/model/river/RiverReach.h"
#include "core/model/tools/IdCounter.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// A place on a reach where basic structures act in parallel.
class HydraulicStructure : public SQLSubModel {
public:
    using Less = std::function<bool(const BasicHS&, const BasicHS&)>;

    explicit HydraulicStructure(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = nullptr);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "HS<id + 1>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name);
    bool enabled() const { return _enabled; }
    void set_enabled(bool enabled);
    const RiverReachPtr& input_reach() const { return _input_reach; }
    void set_input_reach(RiverReachPtr reach);
    const std::optional<double>& input_kp() const { return _input_kp; }
    // Any number or numeric text; none unsets it.
    void set_input_kp(const std::optional<QVariant>& kp);
    // Kept and stored only.
    const RiverReachPtr& output_reach() const { return _output_reach; }
    void set_output_reach(RiverReachPtr reach);
    const std::optional<double>& output_kp() const { return _output_kp; }
    void set_output_kp(std::optional<double> kp);

    // The cross-sections of its input reach the solver puts it between,
    // upstream first (structure_place::interval); none without reach or
    // KP, or with a KP outside the reach.
    std::optional<std::pair<ProfileXYZPtr, ProfileXYZPtr>> sections() const;
    // The bed and lower bank of its upstream section, for the defaults of
    // a new basic structure; none without a section.
    std::optional<BasicHS::SectionLevels> section_levels() const;

    int len() const { return int(_basic_structures.size()); }
    std::vector<BasicHSPtr> basic_structures() const { return _basic_structures; }
    const BasicHSPtr& basic_structure(int index) const { return _basic_structures.at(size_t(index)); }
    // A "ND" basic structure.
    BasicHSPtr add(int index);
    void insert(int index, BasicHSPtr basic);
    void delete_i(const std::set<int>& indexes);
    void delete_(const std::vector<BasicHSPtr>& basics);
    // Without `less`, by displayed name.
    void sort(bool reverse = false, Less less = {});

    static const std::vector<SqlSchema>& _sub_classes();
    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;
    // Every structure with its basic structures and their values, in three
    // queries.
    static std::vector<std::shared_ptr<HydraulicStructure>> _db_load(const SqlExec& execute, SqlData& data);

private:
    void modified() const { mark_modified(_status); }

    qint64 _id;
    QString _name;
    bool _enabled = true;
    RiverReachPtr _input_reach;
    std::optional<double> _input_kp;
    RiverReachPtr _output_reach;
    std::optional<double> _output_kp;
    std::vector<BasicHSPtr> _basic_structures;
    SavedStatusPtr _status;
};

using HydraulicStructurePtr = std::shared_ptr<HydraulicStructure>;
