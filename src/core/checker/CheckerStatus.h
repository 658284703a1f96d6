#pragma once

#include <QString>

namespace checker {

// The outcome of a check (not the solver's run status).
class STATUS {
public:
    static const STATUS OK;
    static const STATUS WARNING;
    static const STATUS ERROR;
    static const STATUS UNKNOWN;

    int value() const { return _value; }
    QString name() const;

    bool operator==(const STATUS& other) const { return _value == other._value; }
    bool operator!=(const STATUS& other) const { return _value != other._value; }
    bool operator>(const STATUS& other) const { return _value > other._value; }
    // The status of a table cell of several checks. A warning outranks an
    // error: no cell holds checks that can give both.
    STATUS operator|(const STATUS& other) const;

private:
    explicit constexpr STATUS(int value)
        : _value(value)
    {
    }
    int _value;
};

}
