#pragma once

#include "gui/framework/TaveloTranslate.h"

// The lateral-contribution list: its window word, the long names of the
// types ("long_types"), the plan view's axis words and the list columns.
class LCTranslate : public MainTranslate {
public:
    LCTranslate();

    // The long name of a type code; the code itself for an unknown one.
    QString long_name(const QString& code) const;
};

// One contribution's series: the column keys' labels replace the headers.
class LCETranslate : public LCTranslate {
public:
    LCETranslate();
};
