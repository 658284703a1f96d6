#pragma once

#include "gui/framework/TaveloTranslate.h"

class BCTranslate : public MainTranslate {
public:
    BCTranslate();
};

// The data window heads its two columns by the condition's column keys.
class BCETranslate : public BCTranslate {
public:
    BCETranslate();
};
