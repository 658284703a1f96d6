/*
 * Declares the REP line list window, a thin layer over the EnabledListWindow template, together
 * with the words it shares with the line editor.
 */
#pragma once

#include "core/model/rep_line/REPLineList.h"
#include "gui/framework/EnabledListWindow.h"
#include "gui/framework/table/ModelListOps.h"

// Inherits everything: REP lines need no field handling of their own.
template <> struct ListOps<REPLineList> : ModelListOps<REPLineList> {
};

class REPLineTranslate : public MainTranslate {
public:
    REPLineTranslate();
};

class EditREPLineWindow;

// The lines appended to the solver's REP file.
class REPLineListWindow : public EnabledListWindow<REPLineList, EditREPLineWindow> {
public:
    static constexpr const char* _tavelo_ui = "REPLineList";
    static constexpr const char* _tavelo_name = "Orva REP lines";

    REPLineListWindow(Study* study, QWidget* parent = nullptr);
};
