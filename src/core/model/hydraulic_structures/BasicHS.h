#pragma once

#include "core/model/hydraulic_structures/BHSValue.h"
#include "core/model/tools/IdCounter.h"
#include "core/model/tools/TypeCode.h"
#include "core/sql/SQLSubModel.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BasicHS;
using BasicHSPtr = std::shared_ptr<BasicHS>;

// One part of a hydraulic structure: a weir, an orifice, a gate, ... with
// its type's numeric parameters.
class BasicHS : public SQLSubModel {
public:
    using Type = TypeCode<BasicHS>;
    using Defaults = std::vector<std::pair<QString, double>>;
    // The levels of the cross-section a structure stands at.
    struct SectionLevels {
        double bed;
        double bank; // the lower bank
    };

    // The types the editor offers, in its order.
    static const std::vector<Type>& types();
    // An unknown code (the vaulted orifice's "OV" too) gives a "ND" one.
    static BasicHSPtr make(const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status);

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or the type code and id + 1 ("S13") when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    void set_name(const QString& name);
    const QString& type() const { return _type; }
    void set_type(const QString& type);
    bool enabled() const { return _enabled; }
    void set_enabled(bool enabled);

    int len() const { return int(_parameters.size()); }
    const std::vector<BHSValuePtr>& parameters() const { return _parameters; }

    // A basic structure of type `code` with the same id, this one's
    // displayed name and the new type's default parameters; at a section,
    // a weir's crest is at its lower bank and an orifice's or a gate's sill
    // on its bed, where a fixed default would lie anywhere on a real river.
    BasicHSPtr convert(const QString& code, const std::optional<SectionLevels>& at = std::nullopt) const;
    // The number of the parameter of that stored name; none when it has
    // none or holds no number.
    std::optional<double> number(const QString& parameter) const;
    // The "elevation" parameter: a weir's crest, an orifice's or a gate's sill.
    std::optional<double> elevation() const { return number(QStringLiteral("elevation")); }
    // Of the discharge weir and the trapezoidal and triangular weirs.
    bool is_weir() const;
    bool is_gate() const;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.hs_id` is the structure.
    bool _db_save(const SqlExec& execute, SqlData& data) override;
    // One "hydraulic_structures_basic" row (id, name, type, enabled) with its
    // value rows (name, type, value) `range` of `values`.
    static BasicHSPtr from_rows(
        const SqlRows& rows, int r, const SqlRows& values, std::pair<int, int> range, const SqlData& data);

protected:
    BasicHS(std::optional<qint64> id, const QString& name, const QString& code, const Defaults& parameters,
        SavedStatusPtr status);

private:
    void modified() const { mark_modified(_status); }

    qint64 _id;
    QString _name;
    QString _type;
    bool _enabled = true;
    std::vector<BHSValuePtr> _parameters;
    SavedStatusPtr _status;
};

// The type classes; each family of type codes has its own "ND".
namespace basic_hs {

// One class per code, told apart only by code and defaults.
template <const char* Code, const BasicHS::Defaults& (*Parameters)()> class Typed : public BasicHS {
public:
    explicit Typed(
        std::optional<qint64> id = std::nullopt, const QString& name = QString(), SavedStatusPtr status = nullptr)
        : BasicHS(id, name, QString::fromLatin1(Code), Parameters(), std::move(status))
    {
    }
};

extern const char nd[], s1[], s2[], s3[], or_[], oc[], v1[], v2[], bo[], cv[], ud[], ov[];
const BasicHS::Defaults& no_parameters();
const BasicHS::Defaults& discharge_weir();
const BasicHS::Defaults& trapezoidal_weir();
const BasicHS::Defaults& triangular_weir();
const BasicHS::Defaults& rectangular_orifice();
const BasicHS::Defaults& circular_orifice();
const BasicHS::Defaults& gate();
const BasicHS::Defaults& borda();
const BasicHS::Defaults& user_defined();
const BasicHS::Defaults& vaulted_orifice();

using NotDefined = Typed<nd, no_parameters>;
using DischargeWeir = Typed<s1, discharge_weir>;
using TrapezoidalWeir = Typed<s2, trapezoidal_weir>;
using TriangularWeir = Typed<s3, triangular_weir>;
using RectangularOrifice = Typed<or_, rectangular_orifice>;
using CircularOrifice = Typed<oc, circular_orifice>;
using RectangularGate = Typed<v1, gate>;
using SimplifiedRectangularGate = Typed<v2, gate>;
using Borda = Typed<bo, borda>;
// Same parameters as the rectangular orifice.
using CheckValve = Typed<cv, rectangular_orifice>;
using UserDefined = Typed<ud, user_defined>;
// Known to the export, but not offered and not loaded as such.
using VaultedOrifice = Typed<ov, vaulted_orifice>;

}
