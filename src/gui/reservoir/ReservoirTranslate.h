#pragma once

#include "gui/framework/TaveloTranslate.h"

class ReservoirTranslate : public MainTranslate {
public:
    ReservoirTranslate();
};

// The elevation and area table of one reservoir replaces the list's headers.
class EditReservoirTranslate : public ReservoirTranslate {
public:
    EditReservoirTranslate();
};
