#pragma once

#include "gui/framework/TaveloTranslate.h"

// The words of the geometry editors (context "Geometry"); the point
// editor's table derives from it.
class GeometryTranslate : public MainTranslate {
public:
    GeometryTranslate();

    // The text of a key this table holds.
    QString text(const QString& key) const { return (*this)[key].value_or(key); }
};
