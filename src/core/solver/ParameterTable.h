#pragma once

#include <QString>
#include <optional>
#include <vector>

// A solver parameter as a solver type starts it: its name and default text.
struct ParameterDefault {
    QString name;
    QString value;
    bool operator==(const ParameterDefault& other) const { return name == other.name && value == other.value; }
};
using ParameterDefaults = std::vector<ParameterDefault>;

// The solver classes that add parameters, from the base down.
enum class ParameterLevel { Abstract, CommandLine, Orva, Orva8 };

// The parameters known up to `level`, in the one order every type shares
// (so a class's own parameter may sit between two of its parent's).
ParameterDefaults parameter_defaults(ParameterLevel level);

// The source text the parameter editor shows instead of the name
// (translation context "SolverParameters").
std::optional<QString> parameter_label(const QString& name);
