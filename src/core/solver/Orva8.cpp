#include "core/solver/Orva8.h"

Orva8::Orva8(const QString& name)
    : Orva(name) {
    _type = QStringLiteral("orva8");
}

ParameterDefaults Orva8::default_parameters() {
    return parameter_defaults(ParameterLevel::Orva8);
}

OrvaFake7::OrvaFake7(const QString& name)
    : Orva8(name) {
    _type = QStringLiteral("orva_fake7");
}
