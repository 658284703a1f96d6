/*
 * Defines which flags count as modelling. The merged mask is computed from the list, while the
 * display names are a separate map that must be kept in step with it by hand.
 */
#include "core/tools/Modules.h"

QVector<Modules> Modules::modelling_list()
{
    return { NETWORK, GEOMETRY, BOUNDARY_CONDITION, LATERAL_CONTRIBUTION, FRICTION, INITIAL_CONDITION,
        HYDRAULIC_STRUCTURES, RESERVOIR, SEDIMENT_LAYER };
}

// The listed flags cover bits 2 to 10, so the result is 0x7FC.
Modules Modules::modelling()
{
    Modules result;
    for (Modules m : modelling_list())
        result |= m;
    return result;
}

QMap<unsigned, QString> Modules::modelling_display_name()
{
    return {
        { NETWORK, QStringLiteral("Network") },
        { GEOMETRY, QStringLiteral("Geometry") },
        { BOUNDARY_CONDITION, QStringLiteral("Boundary condition") },
        { LATERAL_CONTRIBUTION, QStringLiteral("Lateral contribution") },
        { FRICTION, QStringLiteral("Friction") },
        { INITIAL_CONDITION, QStringLiteral("Initial condition") },
        { HYDRAULIC_STRUCTURES, QStringLiteral("Hydraulic structures") },
        { RESERVOIR, QStringLiteral("Reservoir") },
        { SEDIMENT_LAYER, QStringLiteral("Sediment layer") },
    };
}
