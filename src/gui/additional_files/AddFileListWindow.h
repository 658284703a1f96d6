/*
 * Declares the additional files list window, its texts and the table operations its list type
 * needs.
 */
#pragma once

#include "core/model/additional_file/AddFileList.h"
#include "gui/framework/EnabledListWindow.h"
#include "gui/framework/table/ModelListOps.h"

// Must be seen before any use of ListOps<AddFileList>, or the general template would be
// instantiated first.
template <> struct ListOps<AddFileList> : ModelListOps<AddFileList> {
};

class AddFileTranslate : public MainTranslate {
public:
    AddFileTranslate();
};

// A declaration is enough to name the template argument here.
class EditAddFileWindow;

// The study's additional files, written beside the solver's input.
class AddFileListWindow : public EnabledListWindow<AddFileList, EditAddFileWindow> {
public:
    static constexpr const char* _tavelo_ui = "AdditionalFileList";
    static constexpr const char* _tavelo_name = "Additional files";

    AddFileListWindow(Study* study, QWidget* parent = nullptr);
};
