#pragma once

#include "core/solver/Orva.h"

// The registered solver type: version 8 of Orva, with sediment parameters.
class Orva8 : public Orva {
public:
    explicit Orva8(const QString& name);

    static ParameterDefaults default_parameters();
    static Checkers checkers() { return checkers_of(QStringLiteral("orva8")); }
};

// Orva 8 answering as version 7.
class OrvaFake7 : public Orva8 {
public:
    explicit OrvaFake7(const QString& name);
    static Checkers checkers() { return checkers_of(QStringLiteral("orva_fake7")); }
};
