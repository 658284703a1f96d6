/*
 * Keeps a structure's place on a reach and its list of basic structures, and moves both to and
 * from the database. Setters and list changes end in modified(), which marks the status object the
 * structure was given, whereas loading fills the fields directly. The place is a reach plus a KP:
 * sections() turns the pair into two cross-sections, and section_levels() reads bed and bank from
 * the first of them. Saving writes the structure's own row and then its basic structures under its
 * id, and loading joins them again by that id.
 */
#include "core/model/hydraulic_structures/HydraulicStructure.h"

#include "core/geometry/Reach.h"
#include "core/model/hydraulic_structures/StructurePlace.h"
#include "core/model/tools/ById.h"
#include "core/model/tools/ModelSequence.h"
#include "core/model/tools/ValueTable.h"

#include <QHash>

HydraulicStructure::HydraulicStructure(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _status(std::move(status))
{
}

IdCounter& HydraulicStructure::_id_cnt()
{
    // Shared by all structures and built on the first call, so it does not depend on the
    // initialization order of other statics.
    static IdCounter counter;
    return counter;
}

// The fallback is built on each call and not written back to _name: id 4 with an empty name shows
// as "HS5" while the stored name stays empty.
QString HydraulicStructure::name() const { return _name.isEmpty() ? QStringLiteral("HS%1").arg(_id + 1) : _name; }

void HydraulicStructure::set_name(const QString& name)
{
    _name = name;
    modified();
}

void HydraulicStructure::set_enabled(bool enabled)
{
    _enabled = enabled;
    modified();
}

void HydraulicStructure::set_input_reach(RiverReachPtr reach)
{
    _input_reach = std::move(reach);
    modified();
}

void HydraulicStructure::set_input_kp(const std::optional<QVariant>& kp)
{
    _input_kp = kp ? std::optional<double>(to_float_value(*kp).toDouble()) : std::nullopt;
    modified();
}

void HydraulicStructure::set_output_reach(RiverReachPtr reach)
{
    _output_reach = std::move(reach);
    modified();
}

void HydraulicStructure::set_output_kp(std::optional<double> kp)
{
    _output_kp = kp;
    modified();
}

std::optional<std::pair<ProfileXYZPtr, ProfileXYZPtr>> HydraulicStructure::sections() const
{
    if (!_input_reach || !_input_kp)
        return std::nullopt;
    const Reach& reach = *_input_reach->reach();
    const auto box = structure_place::interval(reach, *_input_kp);
    if (!box)
        return std::nullopt;
    // interval() returns at most the number of sections minus two, so box + 1 is a valid index
    // too.
    return std::make_pair(reach.profiles()[size_t(*box)], reach.profiles()[size_t(*box + 1)]);
}

std::optional<BasicHS::SectionLevels> HydraulicStructure::section_levels() const
{
    const auto at = sections();
    if (!at)
        return std::nullopt;
    const auto bank = structure_place::lower_bank(*at->first);
    if (!bank)
        return std::nullopt;
    // z_min() may throw for a section it finds no minimum in; that counts as having no levels, so
    // the caller falls back instead of failing.
    try {
        return BasicHS::SectionLevels { at->first->z_min(), *bank };
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

BasicHSPtr HydraulicStructure::add(int index)
{
    // The new part gets this structure's status object, so its own edits mark the same status as
    // edits made here.
    BasicHSPtr basic = std::make_shared<basic_hs::NotDefined>(std::nullopt, QString(), _status);
    insert(index, basic);
    return basic;
}

void HydraulicStructure::insert(int index, BasicHSPtr basic)
{
    model_sequence::insert(_basic_structures, index, std::move(basic));
    modified();
}

void HydraulicStructure::delete_i(const std::set<int>& indexes)
{
    // Positions are turned into objects before anything is removed, so removing one does not shift
    // the meaning of the remaining indexes.
    delete_(model_sequence::at_positions(_basic_structures, indexes));
}

void HydraulicStructure::delete_(const std::vector<BasicHSPtr>& basics)
{
    model_sequence::remove(_basic_structures, basics);
    modified();
}

void HydraulicStructure::sort(bool reverse, Less less)
{
    // Displayed names compare as text, not by number: an unnamed "S1" weir with id 9 ("S110")
    // comes before one with id 1 ("S12").
    model_sequence::sort(
        _basic_structures, reverse,
        less ? less : [](const BasicHS& a, const BasicHS& b) { return a.name() < b.name(); });
    modified();
}

const std::vector<SqlSchema>& HydraulicStructure::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<BasicHS>() };
    return classes;
}

namespace {

bool create_table(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE hydraulic_structures("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "name TEXT NOT NULL, "
                                  "enabled BOOLEAN NOT NULL, "
                                  "input_kp REAL NOT NULL, "
                                  "output_kp REAL NOT NULL, "
                                  "input_reach INTEGER, "
                                  "output_reach INTEGER, "
                                  "FOREIGN KEY(input_reach) REFERENCES river_reach(id), "
                                  "FOREIGN KEY(output_reach) REFERENCES river_reach(id))"));
}

// -1 stands for none, so a real KP of exactly -1 reads back as none.
std::optional<double> kp_of(double stored) { return stored == -1.0 ? std::nullopt : std::optional<double>(stored); }

// An id without a reach in the table, such as the -1 saved for none, gives a null pointer, because
// QHash::value returns a default-constructed value for a missing key.
RiverReachPtr reach_of(const QHash<qint64, RiverReachPtr>& reaches, const QVariant& stored)
{
    return reaches.value(stored.toLongLong());
}

}

bool HydraulicStructure::_db_create(const SqlExec& execute)
{
    const bool ok = create_table(execute);
    _create_submodel(execute, _sub_classes());
    return ok;
}

bool HydraulicStructure::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    bool ok = true;
    // Databases before release 6 get the table here: release 5 creates it, release 6 does not. A
    // version without a readable release creates nothing.
    if (release && *release < 6)
        ok = create_table(execute);
    // The call stands left of "&& ok" so that the sub-models are updated even when creating the
    // table failed.
    return _update_submodel(execute, version, _sub_classes()) && ok;
}

bool HydraulicStructure::_db_save(const SqlExec& execute, SqlData& data)
{
    const auto reach_id = [](const RiverReachPtr& reach) { return reach ? reach->id() : qint64(-1); };
    // The stored name is written, not the displayed one, so a fallback name does not become fixed.
    // Both KP columns are NOT NULL, hence -1 for an unset KP, which kp_of() turns back into none.
    bool ok = execute(QStringLiteral("INSERT INTO hydraulic_structures(id, name, enabled, input_kp, output_kp, "
                                     "input_reach, output_reach) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { _id, _name, _enabled, _input_kp.value_or(-1.0), _output_kp.value_or(-1.0), reach_id(_input_reach),
            reach_id(_output_reach) });
    // The id goes into a copy, so the caller's data keeps its own hs_id when this returns.
    SqlData own = data;
    own.hs_id = _id;
    return _save_objects(execute, _basic_structures, own) && ok;
}

std::vector<HydraulicStructurePtr> HydraulicStructure::_db_load(const SqlExec& execute, SqlData& data)
{
    std::vector<HydraulicStructurePtr> structures;
    const auto rows = execute.rows(QStringLiteral("SELECT id, name, enabled, input_kp, output_kp, input_reach, "
                                                  "output_reach FROM hydraulic_structures ORDER BY id"));
    if (!rows)
        return structures;
    // Sorting by hs first keeps the rows of one structure together, which the begin-to-end range
    // used below relies on; the value rows are sorted by bhs for the same reason.
    const auto basic_rows = execute.rows(
        QStringLiteral("SELECT id, name, type, enabled, hs FROM hydraulic_structures_basic ORDER BY hs, id"));
    const auto value_rows = execute.rows(
        QStringLiteral("SELECT name, type, value, bhs FROM hydraulic_structures_basic_value ORDER BY bhs, id"));
    // The numbers are the positions of the grouping columns in the queries above: hs is column 4
    // and bhs is column 3. Changing a SELECT list means changing them too. A failed query counts
    // as no rows, so the structures still load, without parts or without values.
    const SqlGroupedRows basics(basic_rows ? *basic_rows : SqlRows(), 4);
    const SqlGroupedRows values(value_rows ? *value_rows : SqlRows(), 3);
    const auto reaches = by_id(data.edges);

    for (int r = 0; r < rows->size(); ++r) {
        auto structure
            = std::make_shared<HydraulicStructure>(rows->at(r, 0).toLongLong(), rows->at(r, 1).toString(), data.status);
        // Fields are assigned directly rather than through the setters, which would mark the model
        // as modified just by loading it.
        structure->_enabled = rows->at(r, 2).toLongLong() == 1;
        structure->_input_kp = kp_of(rows->real(r, 3));
        structure->_output_kp = kp_of(rows->real(r, 4));
        structure->_input_reach = reach_of(reaches, rows->at(r, 5));
        structure->_output_reach = reach_of(reaches, rows->at(r, 6));
        const auto [begin, end] = basics.range(structure->_id);
        for (int b = begin; b < end; ++b)
            structure->_basic_structures.push_back(BasicHS::from_rows(
                basics.rows(), b, values.rows(), values.range(basics.rows().at(b, 0).toLongLong()), data));
        structures.push_back(std::move(structure));
    }
    return structures;
}
