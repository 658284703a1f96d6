/*
 * Basic hydraulic structures are defined by a type code and an ordered list of named parameters,
 * and are built, converted and stored here. Each type has a list of default parameters, which the
 * constructor turns into BHSValue objects; make() picks the class from the code. Converting builds
 * a new object under the same id, with the new type's defaults and, if section levels are given, a
 * fitting elevation. Saving writes the structure's row and then one row per parameter. Loading
 * makes the object from its code and replaces the default parameters with those of the file.
 */
#include "core/model/hydraulic_structures/BasicHS.h"

#include "core/tools/Logger.h"

#include <QtGlobal>
#include <algorithm>

namespace basic_hs {

const char nd[] = "ND", s1[] = "S1", s2[] = "S2", s3[] = "S3", or_[] = "OR", oc[] = "OC", v1[] = "V1", v2[] = "V2",
           bo[] = "BO", cv[] = "CV", ud[] = "UD", ov[] = "OV";

namespace {

// These names are stored with each value and looked up again by number(), convert() and
// from_rows(), so they belong to the file format: a changed spelling would no longer match saved
// parameters.
const QString width = QStringLiteral("width");
const QString elevation = QStringLiteral("elevation");
const QString loading_elevation = QStringLiteral("loading_elevation");
const QString discharge_coefficient = QStringLiteral("discharge_coefficient");
const QString half_angle_tangent = QStringLiteral("half-angle_tangent");
const QString maximal_loading_elevation = QStringLiteral("maximal_loading_elevation");

}

// An empty list is valid: the constructor then creates no parameters.
const BasicHS::Defaults& no_parameters()
{
    static const BasicHS::Defaults p;
    return p;
}

// In this and the following lists the order counts as much as the names: the constructor creates
// the parameters in this order and _db_save() writes them in it.
const BasicHS::Defaults& discharge_weir()
{
    static const BasicHS::Defaults p { { width, 1.0 }, { elevation, 1.0 }, { discharge_coefficient, 0.4 } };
    return p;
}

const BasicHS::Defaults& trapezoidal_weir()
{
    static const BasicHS::Defaults p { { width, 1.0 }, { elevation, 1.0 }, { loading_elevation, 9999.999 },
        { discharge_coefficient, 0.4 }, { half_angle_tangent, 0.0 } };
    return p;
}

const BasicHS::Defaults& triangular_weir()
{
    static const BasicHS::Defaults p { { elevation, 1.0 }, { loading_elevation, 9999.999 },
        { discharge_coefficient, 0.4 }, { half_angle_tangent, 0.0 } };
    return p;
}

const BasicHS::Defaults& rectangular_orifice()
{
    static const BasicHS::Defaults p { { width, 0.0 }, { elevation, 0.0 }, { loading_elevation, 9999.999 },
        { discharge_coefficient, 0.4 }, { maximal_loading_elevation, 9999.999 } };
    return p;
}

const BasicHS::Defaults& circular_orifice()
{
    static const BasicHS::Defaults p { { QStringLiteral("diameter"), 0.0 }, { elevation, 0.0 },
        { QStringLiteral("siltation_height"), 0.0 }, { discharge_coefficient, 0.4 } };
    return p;
}

// The gates' third parameter is spelled with a blank, as files store it.
const BasicHS::Defaults& gate()
{
    // number("discharge_coefficient") finds nothing on a gate; a lookup needs the spelling with
    // the blank.
    static const BasicHS::Defaults p { { width, 1.0 }, { elevation, 0.0 },
        { QStringLiteral("discharge coefficient"), 0.4 }, { QStringLiteral("opening"), 1.0 },
        { QStringLiteral("maximal_opening"), 1.0 } };
    return p;
}

const BasicHS::Defaults& borda()
{
    static const BasicHS::Defaults p { { QStringLiteral("step_space"), 0.1 }, { QStringLiteral("weir"), 0.15 },
        { QStringLiteral("coefficient"), 0.4 } };
    return p;
}

const BasicHS::Defaults& user_defined()
{
    static const BasicHS::Defaults p { { QStringLiteral("parameter_1"), 0.0 }, { QStringLiteral("parameter_2"), 0.0 },
        { QStringLiteral("parameter_3"), 0.0 }, { QStringLiteral("parameter_4"), 0.0 },
        { QStringLiteral("parameter_5"), 0.0 } };
    return p;
}

const BasicHS::Defaults& vaulted_orifice()
{
    // Elevation comes before width here, the reverse of the other lists that hold both, so code
    // working by position cannot treat them alike.
    static const BasicHS::Defaults p { { elevation, 1.0 }, { width, 1.0 }, { QStringLiteral("top_of_the_vault"), 0.0 },
        { QStringLiteral("bottom_of_the_vault"), 0.0 }, { discharge_coefficient, 0.4 } };
    return p;
}

}

using namespace basic_hs;

namespace {

template <class T> constexpr auto typed = &make_typed<T, BasicHS>;

}

// Each entry pairs the stored code with a label marked for translation and the builder that make()
// calls. The code is what the "type" column holds, so it has to stay stable across releases.
const std::vector<BasicHS::Type>& BasicHS::types()
{
    static const std::vector<Type> table = {
        { QStringLiteral("ND"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Not defined"), typed<NotDefined> },
        { QStringLiteral("S1"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Discharge weir"), typed<DischargeWeir> },
        { QStringLiteral("S2"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Trapezoidal weir"),
            typed<TrapezoidalWeir> },
        { QStringLiteral("S3"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Triangular weir"),
            typed<TriangularWeir> },
        { QStringLiteral("OR"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Rectangular orifice"),
            typed<RectangularOrifice> },
        { QStringLiteral("OC"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Circular orifice"),
            typed<CircularOrifice> },
        { QStringLiteral("V1"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Rectangular gate"),
            typed<RectangularGate> },
        { QStringLiteral("V2"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Simplified rectangular gate"),
            typed<SimplifiedRectangularGate> },
        { QStringLiteral("BO"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Borda-type head loss"), typed<Borda> },
        { QStringLiteral("CV"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "Check valve"), typed<CheckValve> },
        { QStringLiteral("UD"), QT_TRANSLATE_NOOP("BasicHydraulicStructures", "User defined"), typed<UserDefined> },
    };
    return table;
}

BasicHSPtr BasicHS::make(const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status)
{
    return make_of_code(types(), code, id, name, std::move(status));
}

IdCounter& BasicHS::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

BasicHS::BasicHS(std::optional<qint64> id, const QString& name, const QString& code, const Defaults& parameters,
    SavedStatusPtr status)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _type(code)
    , _status(std::move(status))
{
    // Parameters start out as Float whatever the structure's type; other value types come in only
    // through from_rows(). Each shares the structure's status object.
    for (const auto& [parameter, value] : parameters)
        _parameters.push_back(std::make_shared<BHSValue>(parameter, BHSValue::Type::Float, value, _status));
}

// An unnamed structure shows its type code followed by id + 1: type "S1" with id 3 gives "S14".
// The text is worked out at each call, so it follows a change of type.
QString BasicHS::name() const { return _name.isEmpty() ? _type + QString::number(_id + 1) : _name; }

void BasicHS::set_name(const QString& name)
{
    _name = name;
    modified();
}

// Only the code changes: the parameters stay as they are, while is_weir(), is_gate() and the
// default name follow the new code at once. convert() is the way to get the parameters of another
// type.
void BasicHS::set_type(const QString& type)
{
    _type = type;
    modified();
}

void BasicHS::set_enabled(bool enabled)
{
    _enabled = enabled;
    modified();
}

// The id is reused, so the result is meant to take this structure's place, not to stand beside it.
// The displayed name becomes a real one: an unnamed "S1" with id 3 is still called "S14" after
// turning into an "S2". Parameter values are not carried over.
BasicHSPtr BasicHS::convert(const QString& code, const std::optional<SectionLevels>& at) const
{
    BasicHSPtr converted = make(code, _id, name(), _status);
    if (!at)
        return converted;
    // Openings and gates start from the bed, weirs from the bank. With a bed at 100.0 and a bank
    // at 103.5, a new "S1" gets elevation 103.5 and a new "OR" gets 100.0. Other types, such as
    // "BO" or "UD", keep their defaults.
    const bool sill = code == QLatin1String("OR") || code == QLatin1String("CV") || code == QLatin1String("OC")
        || code == QLatin1String("V1") || code == QLatin1String("V2");
    if (!converted->is_weir() && !sill)
        return converted;
    // The elevation is found by name because its position differs between types; a type without
    // that parameter is left unchanged.
    for (const BHSValuePtr& value : converted->_parameters)
        if (value->name() == basic_hs::elevation)
            value->set_value(converted->is_weir() ? at->bank : at->bed);
    return converted;
}

// Gives nothing when the parameter is missing or does not read as a number. A text parameter is
// refused even if it holds "3.5", whereas a true Bool counts as 1.0.
std::optional<double> BasicHS::number(const QString& parameter) const
{
    for (const BHSValuePtr& value : _parameters)
        if (value->name() == parameter) {
            bool ok = false;
            const double number = value->value().toDouble(&ok);
            if (ok && value->type() != BHSValue::Type::Str)
                return number;
        }
    return std::nullopt;
}

bool BasicHS::is_weir() const
{
    return _type == QLatin1String("S1") || _type == QLatin1String("S2") || _type == QLatin1String("S3");
}

bool BasicHS::is_gate() const { return _type == QLatin1String("V1") || _type == QLatin1String("V2"); }

bool BasicHS::_db_create(const SqlExec& execute)
{
    bool ok = execute(QStringLiteral("CREATE TABLE hydraulic_structures_basic("
                                     "id INTEGER NOT NULL PRIMARY KEY, "
                                     "name TEXT NOT NULL, "
                                     "type TEXT NOT NULL, "
                                     "enabled BOOLEAN NOT NULL, "
                                     "hs INTEGER, "
                                     "FOREIGN KEY(hs) REFERENCES hydraulic_structures(id))"));
    // Attempted even if the first table failed, since the call comes before "&& ok"; one failure
    // is enough for a false result.
    ok = execute(QStringLiteral("CREATE TABLE hydraulic_structures_basic_value("
                                "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                "name TEXT NOT NULL, "
                                "type TEXT NOT NULL, "
                                "value TEXT NOT NULL, "
                                "bhs INTEGER, "
                                "FOREIGN KEY(bhs) REFERENCES hydraulic_structures_basic(id))"))
        && ok;
    return ok;
}

// Files older than release 6 get both tables, empty. From release 6 on, or when the version gives
// no release number, nothing is done and the result is true.
bool BasicHS::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    if (release && *release < 6)
        return _db_create(execute);
    return true;
}

bool BasicHS::_db_save(const SqlExec& execute, SqlData& data)
{
    // The structure's row comes first because the value rows refer to its id. Without an owning
    // structure in data.hs_id, -1 is stored.
    bool ok = execute(QStringLiteral("INSERT INTO hydraulic_structures_basic(id, name, type, enabled, hs) "
                                     "VALUES (?, ?, ?, ?, ?)"),
        { _id, _name, _type, _enabled, data.hs_id ? *data.hs_id : qint64(-1) });
    // The value table has no position column, so the growing automatic id is the only record of
    // the parameters' order; they must be inserted in list order. A failed insert does not stop
    // the remaining ones, but makes the result false.
    for (const BHSValuePtr& value : _parameters)
        ok = execute(QStringLiteral("INSERT INTO hydraulic_structures_basic_value(name, type, value, bhs) "
                                    "VALUES (?, ?, ?, ?)"),
                 { value->name(), BHSValue::type_name(value->type()), value->stored_value(), _id })
            && ok;
    return ok;
}

// The columns are expected as id, name, type, enabled for the structure and name, type, value for
// its parameters, with range covering this structure's value rows, end excluded.
BasicHSPtr BasicHS::from_rows(
    const SqlRows& rows, int r, const SqlRows& values, std::pair<int, int> range, const SqlData& data)
{
    auto basic = make(rows.at(r, 2).toString(), rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(), data.status);
    // Set directly rather than through set_enabled(), which would mark the study as modified while
    // loading. Any stored number but 1 reads as disabled.
    basic->_enabled = rows.at(r, 3).toLongLong() == 1;
    // The defaults that make() created are set aside as a fallback for unreadable values. The
    // final list comes from the file alone: an empty range leaves the structure without
    // parameters, and a default missing from the file is not added.
    const std::vector<BHSValuePtr> defaults = std::move(basic->_parameters);
    basic->_parameters.clear();
    for (int v = range.first; v < range.second; ++v) {
        const QString name = values.at(v, 0).toString();
        const BHSValue::Type type = BHSValue::type_of(values.at(v, 1).toString());
        try {
            basic->_parameters.push_back(std::make_shared<BHSValue>(name, type, values.at(v, 2), data.status));
        } catch (const std::exception& e) {
            // The export reads parameters by position: an unreadable value
            // keeps its place, with the type's default.
            logger_exception(e);
            // On an "S1", a float "width" stored as "abc" comes back as 1.0, the default of that
            // type; a float whose name the type does not know becomes 0.0.
            const auto known = std::find_if(
                defaults.begin(), defaults.end(), [&](const BHSValuePtr& p) { return p->name() == name; });
            basic->_parameters.push_back(std::make_shared<BHSValue>(
                name, type, known != defaults.end() ? (*known)->value() : BHSValue::default_value(type), data.status));
        }
    }
    return basic;
}
