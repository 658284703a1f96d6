#pragma once

#include "gui/framework/TaveloTranslate.h"

// The words of the results window and its plots (context "Results").
class ResultsTranslate : public MainTranslate {
public:
    ResultsTranslate();

    // The text of a key this table holds.
    QString text(const QString& key) const { return (*this)[key].value_or(key); }
};

// The custom plots' choices and the titles of their axes (context "CustomPlot").
class CustomPlotTranslate : public ResultsTranslate {
public:
    CustomPlotTranslate();
};
