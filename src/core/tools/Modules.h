#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// Flags naming the areas of the model, merged and handed between windows to
// tell them what changed.
class Modules {
public:
    enum Flag : unsigned {
        NONE = 0,
        STUDY = 1u << 0,
        CONFIG = 1u << 1,
        NETWORK = 1u << 2,
        GEOMETRY = 1u << 3,
        BOUNDARY_CONDITION = 1u << 4,
        LATERAL_CONTRIBUTION = 1u << 5,
        FRICTION = 1u << 6,
        INITIAL_CONDITION = 1u << 7,
        HYDRAULIC_STRUCTURES = 1u << 8,
        RESERVOIR = 1u << 9,
        SEDIMENT_LAYER = 1u << 10,
        ADDITIONAL_FILES = 1u << 11,
        RESULTS = 1u << 12,
        WINDOW_LIST = 1u << 13,
        // The solver parameters of a study: not a modelling area, but
        // their checks rerun when they change.
        SOLVER_PARAMETERS = 1u << 14,
    };

    constexpr Modules(unsigned value = NONE)
        : _value(value)
    {
    }

    // Sets every bit, including those without a flag, so it is not equal to the named flags merged
    // together.
    static Modules all() { return Modules(~0u); }
    static Modules modelling();
    static QVector<Modules> modelling_list();
    static QMap<unsigned, QString> modelling_display_name();

    constexpr unsigned value() const { return _value; }
    // Needs all bits of other: STUDY alone does not contain STUDY | CONFIG. An empty other gives
    // false, although no bit of it is missing.
    constexpr bool contains(Modules other) const { return (_value & other._value) == other._value && other._value; }
    constexpr explicit operator bool() const { return _value != 0; }
    constexpr Modules operator|(Modules other) const { return Modules(_value | other._value); }
    constexpr Modules operator&(Modules other) const { return Modules(_value & other._value); }
    Modules& operator|=(Modules other)
    {
        _value |= other._value;
        return *this;
    }
    constexpr bool operator==(Modules other) const { return _value == other._value; }
    constexpr bool operator!=(Modules other) const { return _value != other._value; }

private:
    unsigned _value;
};
