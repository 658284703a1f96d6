/*
 * The base versions only throw, so a derived plot must override what gets called.
 */
#include "gui/framework/plot/APlot.h"

#include "core/tools/Exceptions.h"

void APlot::draw() { throw NotImplementedMethodeError::of(*this, QStringLiteral("draw")); }

void APlot::update(std::optional<int>) { throw NotImplementedMethodeError::of(*this, QStringLiteral("update")); }
