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

// How a parameter's text is read: a duration (the initial and final
// times), a number of seconds (the time steps), one of its choices, or as
// it is.
enum class ParameterKind { Text, Duration, Seconds, Choice };
ParameterKind parameter_kind(const QString& name);

// One value a parameter of the kind Choice takes: the stored text and the
// source of the words the editor shows (context "SolverParameters").
struct ParameterChoice {
    const char* value;
    const char* label;
};
// The choices of a parameter in the editor's order; empty for any other kind.
std::vector<ParameterChoice> parameter_choices(const QString& name);

// The row that chooses between an unsteady run and steady profiles, and
// the solver option that its "steady" value stands for.
inline const char* const computation_parameter = "orva_computation";
inline const char* const steady_argument = "--steady";

// The seconds of a duration as the solver reads it: "DDD:HH:MM:SS" with
// whole, possibly signed fields of any size ("999:99:00:00"), or a plain
// number of seconds. None for any other text, the empty one included.
std::optional<double> duration_seconds(const QString& text);

// The text stored for a value typed as `text`: a number of seconds typed
// with a decimal comma takes the point the solver's file reads.
QString parameter_text(const QString& name, const QString& text);

// Why `text` cannot be the value of the parameter `name`, in the user's
// words (context "SolverParameters"); none when it can.
std::optional<QString> parameter_refusal(const QString& name, const QString& text);
