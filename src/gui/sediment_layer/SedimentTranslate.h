#pragma once

#include "gui/framework/TaveloTranslate.h"

// The sediment windows' words; each window's table adds its own headers.
class SedimentTranslate : public MainTranslate {
public:
    SedimentTranslate();
};

// A global word of a window's table; empty for a key it lacks.
inline QString word(const TaveloTranslate& trad, const char* key)
{
    return trad[QString::fromLatin1(key)].value_or(QString());
}

class SedimentLayersTranslate : public SedimentTranslate {
public:
    SedimentLayersTranslate();
};

class EditSedimentLayersTranslate : public SedimentTranslate {
public:
    EditSedimentLayersTranslate();
};

class ReachSedimentLayersTranslate : public SedimentTranslate {
public:
    ReachSedimentLayersTranslate();
};

class ProfileSedimentLayersTranslate : public SedimentTranslate {
public:
    ProfileSedimentLayersTranslate();
};
