#pragma once

#include "core/model/additional_file/AddFile.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

// One additional file; OK hands all its fields to the list window's undo
// stack as one command.
class EditAddFileWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "AdditionalFile";
    static constexpr const char* _tavelo_name = "Edit additional file";
    static QVector<FormObject> form_objects();

    EditAddFileWindow(Study* study, AddFilePtr file, TaveloWindow* list_window);

    const AddFilePtr& file() const { return _file; }

    void accept();

private:
    AddFilePtr _file;
    TaveloWindow* _list_window;
};
